/*
 * Reads and edits the fields in bytes 8 to 34 of an EDID base block, directly in the caller's
 * table. Getters decode into a struct or string and leave the table alone; setters encode the
 * value and then call SetChecksum, which has to come last because it depends on the bytes just
 * written. Functions with an int32_t result return 0 on success and 1 when a field is undefined or
 * a value is refused, and a refused value leaves the table unchanged.
 */
#include "edid/edid_base.h"

#include "edid/edid_bits.h"
#include "edid/edid_block.h"

using edid_bits::Bit;
using edid_bits::Bits;
using edid_bits::Code;
using edid_bits::Flag;
using edid_bits::RoundHalfUp;

namespace {

// -1 for a character that is no upper-case hex digit.
int HexValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The low and high 2-bit fractions of the chromaticity bytes 25 and 26.
uint16_t Chroma(const uint8_t* pDataTable_UB, int Index_i) noexcept {
  // Bytes 25 and 26 each hold the low bits of four coordinates, the first in bits 7..6. Index 5
  // (BlueY) takes its low bits from byte 26, bits 5..4, and its high bits from byte 32: 0x0F there
  // with low bits 2 gives 62.
  const uint8_t Low_UB = pDataTable_UB[25 + Index_i / 4];
  return static_cast<uint16_t>(pDataTable_UB[27 + Index_i] << 2 | Bits(Low_UB, 6 - 2 * (Index_i % 4), 2));
}

}  // namespace

// Three 5-bit letters are packed from the top of byte 8 down, with 1 standing for 'A': bytes 0x04
// 0x43 give "ABC". The middle letter straddles both bytes. The buffer needs room for four
// characters.
void GetIdManufacturerName(const uint8_t* pDataTable_UB, char* pIdManuName_c) noexcept {
  const uint8_t B8_UB = pDataTable_UB[8], B9_UB = pDataTable_UB[9];
  pIdManuName_c[0] = static_cast<char>(Bits(B8_UB, 2, 5) + 64);
  pIdManuName_c[1] = static_cast<char>((Bits(B8_UB, 0, 2) << 3 | Bits(B9_UB, 5, 3)) + 64);
  pIdManuName_c[2] = static_cast<char>(Bits(B9_UB, 0, 5) + 64);
  pIdManuName_c[3] = '\0';
}

int32_t SetIdManufacturerName(uint8_t* pDataTable_UB, const char* pIdManuName_c, uint32_t TableSize_UL) noexcept {
  uint32_t c[3];
  // Checked one by one, so a short string stops at its NUL and nothing past it is read.
  for (int i = 0; i < 3; ++i) {
    const auto Char_UB = static_cast<uint8_t>(pIdManuName_c[i]);
    // Accepts the whole 5-bit range and not just letters, so whatever GetIdManufacturerName
    // returns, '@' or '_' included, can be written back.
    if (Char_UB < 64 || Char_UB > 95) return 1;
    c[i] = Char_UB - 64u;
  }
  // Bit 7 of byte 8 names no letter: it is kept as read.
  pDataTable_UB[8] = static_cast<uint8_t>((pDataTable_UB[8] & 0x80) | c[0] << 2 | c[1] >> 3);
  // The middle letter's low three bits go here; its top two went into byte 8.
  pDataTable_UB[9] = static_cast<uint8_t>((c[1] & 7) << 5 | c[2]);
  SetChecksum(pDataTable_UB, TableSize_UL);
  return 0;
}

// The code is stored low byte first, so byte 11 supplies the leading digits: bytes 0x34 0x12 read
// as "1234". The buffer needs five characters.
void GetIdProductCode(const uint8_t* pDataTable_UB, char* pIdProductCode_c) noexcept {
  pIdProductCode_c[0] = kHexDigits[pDataTable_UB[11] >> 4];
  pIdProductCode_c[1] = kHexDigits[pDataTable_UB[11] & 15];
  pIdProductCode_c[2] = kHexDigits[pDataTable_UB[10] >> 4];
  pIdProductCode_c[3] = kHexDigits[pDataTable_UB[10] & 15];
  pIdProductCode_c[4] = '\0';
}

int32_t SetIdProductCode(uint8_t* pDataTable_UB, const char* pIdProductCode_c, uint32_t TableSize_UL) noexcept {
  int Digit_i[4];
  for (int i = 0; i < 4; ++i) {
    Digit_i[i] = HexValue(pIdProductCode_c[i]);
    // A NUL is refused as well, so a short string ends the loop at its terminator. Both bytes are
    // written only after all four digits have passed.
    if (Digit_i[i] < 0) return 1;
  }
  pDataTable_UB[11] = static_cast<uint8_t>(Digit_i[0] << 4 | Digit_i[1]);
  pDataTable_UB[10] = static_cast<uint8_t>(Digit_i[2] << 4 | Digit_i[3]);
  SetChecksum(pDataTable_UB, TableSize_UL);
  return 0;
}

// Little-endian, byte 12 lowest. Each byte is widened before its shift so that the top one does
// not land in the sign bit of an int.
void GetIdSerialNumber(const uint8_t* pDataTable_UB, uint32_t* pSerialNumber_UL) noexcept {
  *pSerialNumber_UL = static_cast<uint32_t>(pDataTable_UB[12]) | static_cast<uint32_t>(pDataTable_UB[13]) << 8 |
                      static_cast<uint32_t>(pDataTable_UB[14]) << 16 | static_cast<uint32_t>(pDataTable_UB[15]) << 24;
}

void SetIdSerialNumber(uint8_t* pDataTable_UB, const uint32_t* pSerialNumber_UL, uint32_t TableSize_UL) noexcept {
  for (int i = 0; i < 4; ++i) pDataTable_UB[12 + i] = static_cast<uint8_t>(*pSerialNumber_UL >> (8 * i));
  SetChecksum(pDataTable_UB, TableSize_UL);
}

void GetTimeManufacture(const uint8_t* pDataTable_UB, _MANUFACTURETIME* pManuTime_X) noexcept {
  // A week byte of 0xFF is a marker that the year is a model year, so the week is reported as 0 in
  // that case.
  pManuTime_X->ModelYear_B = pDataTable_UB[16] == 0xFF ? 1 : 0;
  pManuTime_X->Week_UB = pDataTable_UB[16] == 0xFF ? 0 : pDataTable_UB[16];
  pManuTime_X->Year_UB = pDataTable_UB[17];
}

int32_t SetTimeManufacture(uint8_t* pDataTable_UB, const _MANUFACTURETIME* pManuTime_X,
                           uint32_t TableSize_UL) noexcept {
  if (Flag(pManuTime_X->ModelYear_B)) {
    pDataTable_UB[16] = 0xFF;
  } else {
    // Weeks 0 to 54 are accepted. This also keeps 0xFF out of the byte, which would otherwise read
    // back as the model year marker. Week_UB is ignored when ModelYear_B is set.
    if (pManuTime_X->Week_UB >= 55) return 1;
    pDataTable_UB[16] = pManuTime_X->Week_UB;
  }
  pDataTable_UB[17] = pManuTime_X->Year_UB;
  SetChecksum(pDataTable_UB, TableSize_UL);
  return 0;
}

void GetEDIDVersion(const uint8_t* pDataTable_UB, _EDIDSTRUCTURE* pEDIDStruct_X) noexcept {
  pEDIDStruct_X->Version_UB = pDataTable_UB[18];
  pEDIDStruct_X->Revision_UB = pDataTable_UB[19];
}

void SetEDIDVersion(uint8_t* pDataTable_UB, const _EDIDSTRUCTURE* pEDIDStruct_X, uint32_t TableSize_UL) noexcept {
  pDataTable_UB[18] = pEDIDStruct_X->Version_UB;
  pDataTable_UB[19] = pEDIDStruct_X->Revision_UB;
  SetChecksum(pDataTable_UB, TableSize_UL);
}

void GetVideoInputDef(const uint8_t* pDataTable_UB, _VIDEOINPUTDEF* pVideoInput_X) noexcept {
  const uint8_t B_UB = pDataTable_UB[20];
  pVideoInput_X->Digital_B = Bit(B_UB, 7);
  // Bit 7 decides how the other seven bits are read. Only the chosen branch's fields are written,
  // so callers must look at Digital_B before using the rest.
  if (pVideoInput_X->Digital_B == 0) {
    pVideoInput_X->SignalLevel = static_cast<_SIGNALLEVEL>(Bits(B_UB, 5, 2));
    pVideoInput_X->Setup_B = Bit(B_UB, 4);
    pVideoInput_X->SeparateSync_B = Bit(B_UB, 3);
    pVideoInput_X->CompositeSyncOnH_B = Bit(B_UB, 2);
    pVideoInput_X->SyncOnGreen_B = Bit(B_UB, 1);
    pVideoInput_X->Serration_B = Bit(B_UB, 0);
  } else {
    pVideoInput_X->ColorBitDepth = static_cast<_COLORBIT>(Bits(B_UB, 4, 3));
    pVideoInput_X->VideoInterface = static_cast<_VIDEOINTERFACE>(Bits(B_UB, 0, 4));
  }
}

void SetVideoInputDef(uint8_t* pDataTable_UB, const _VIDEOINPUTDEF* pVideoInput_X, uint32_t TableSize_UL) noexcept {
  const _VIDEOINPUTDEF& v = *pVideoInput_X;
  uint32_t B_UL;
  // The byte is built anew from the fields of one branch; the other branch's fields are ignored.
  // Digital with colour depth code 2 and interface code 5 gives 0xA5.
  if (!Flag(v.Digital_B))
    B_UL = Code(v.SignalLevel, 2) << 5 | Flag(v.Setup_B) << 4 | Flag(v.SeparateSync_B) << 3 |
           Flag(v.CompositeSyncOnH_B) << 2 | Flag(v.SyncOnGreen_B) << 1 | Flag(v.Serration_B);
  else
    B_UL = 0x80 | Code(v.ColorBitDepth, 3) << 4 | Code(v.VideoInterface, 4);
  pDataTable_UB[20] = static_cast<uint8_t>(B_UL);
  SetChecksum(pDataTable_UB, TableSize_UL);
}

int32_t GetScreenSize(const uint8_t* pDataTable_UB, _SCREENSIZE* pScreenSize_X) noexcept {
  const uint8_t H_UB = pDataTable_UB[21], V_UB = pDataTable_UB[22];
  // Neither a size nor a ratio is defined; the struct is left as it was.
  if (H_UB == 0 && V_UB == 0) return 1;
  // A single zero byte turns the other byte into an aspect ratio. A vertical byte of 79 gives 100
  // / 178, about 0.56; a horizontal byte of 79 gives 1.78. The size fields are not written in
  // these two modes.
  if (H_UB == 0) {
    pScreenSize_X->Ratio = RatioPortrait;
    pScreenSize_X->AspectRatio_f = static_cast<float>(100.0 / (V_UB + 99));
  } else if (V_UB == 0) {
    pScreenSize_X->Ratio = RatioLandscape;
    pScreenSize_X->AspectRatio_f = static_cast<float>((H_UB + 99) / 100.0);
  } else {
    pScreenSize_X->Ratio = RatioScreenSize;
    pScreenSize_X->HSize_UB = H_UB;
    pScreenSize_X->VSize_UB = V_UB;
  }
  return 0;
}

int32_t SetScreenSize(uint8_t* pDataTable_UB, const _SCREENSIZE* pScreenSize_X, uint32_t TableSize_UL) noexcept {
  // Ratio tests are written so that they accept, so a NaN fails them; they run in double on the
  // float value, which lets the typed limits 3.54 and 0.28 pass.
  const double r = pScreenSize_X->AspectRatio_f;
  switch (pScreenSize_X->Ratio) {
    case RatioScreenSize: {
      // A size with one zero side would read back as an aspect ratio, so both bytes are cleared
      // and the size becomes undefined.
      const bool Defined_b = pScreenSize_X->HSize_UB != 0 && pScreenSize_X->VSize_UB != 0;
      pDataTable_UB[21] = Defined_b ? pScreenSize_X->HSize_UB : 0;
      pDataTable_UB[22] = Defined_b ? pScreenSize_X->VSize_UB : 0;
      break;
    }
    case RatioLandscape:
      if (!(r >= 1.0 && r < 3.54)) return 1;
      // 1.7778 gives 78.78 and is stored as 79. The accepted range maps to 1..255, so the byte
      // cannot be 0, which would mean undefined.
      pDataTable_UB[21] = static_cast<uint8_t>(RoundHalfUp(r * 100.0 - 99.0));
      pDataTable_UB[22] = 0;
      break;
    case RatioPortrait: {
      if (!(r > 0.28 && r <= 1.0)) return 1;
      const double Byte_d = RoundHalfUp(100.0 / r - 99.0);
      pDataTable_UB[21] = 0;
      // Ratios just above 0.28 come out past a byte, 0.281 giving 257, so they are capped before
      // the cast; converting an out-of-range double to uint8_t is undefined behaviour.
      pDataTable_UB[22] = static_cast<uint8_t>(Byte_d > 255.0 ? 255.0 : Byte_d);
      break;
    }
    default:  // no such mode: nothing to write
      break;
  }
  SetChecksum(pDataTable_UB, TableSize_UL);
  return 0;
}

int32_t GetGamma(const uint8_t* pDataTable_UB, float* pGamma_f) noexcept {
  // 0xFF marks a gamma that is not given in this byte; *pGamma_f is left untouched.
  if (pDataTable_UB[23] == 0xFF) return 1;
  *pGamma_f = static_cast<float>((pDataTable_UB[23] + 100) / 100.0);
  return 0;
}

int32_t SetGamma(uint8_t* pDataTable_UB, const float* pGamma_f, uint32_t TableSize_UL) noexcept {
  const double g = *pGamma_f;
  // A gamma of 0 is the caller's way to store the undefined marker, though GetGamma reports that
  // marker by returning 1 and not by a value of 0.
  if (g == 0.0) {
    pDataTable_UB[23] = 0xFF;
  } else {
    // The upper limit maps to 254, which keeps 0xFF free as the marker; 2.2 is stored as 120. The
    // test is phrased to accept, so a NaN is refused.
    if (!(g >= 1.0 && g <= 3.54)) return 1;
    pDataTable_UB[23] = static_cast<uint8_t>(RoundHalfUp(g * 100.0 - 100.0));
  }
  SetChecksum(pDataTable_UB, TableSize_UL);
  return 0;
}

void GetFeatureSupport(const uint8_t* pDataTable_UB, _FEATURESUPPORT* pFeatureSupport_X) noexcept {
  const uint8_t B_UB = pDataTable_UB[24];
  pFeatureSupport_X->Standby_B = Bit(B_UB, 7);
  pFeatureSupport_X->Suspend_B = Bit(B_UB, 6);
  pFeatureSupport_X->ActiveOff_B = Bit(B_UB, 5);
  // Bits 4..3 mean a colour type or a set of colour encodings depending on the signal type and
  // revision, which this function is not given. Both fields receive the same code and the caller
  // picks the one that applies.
  pFeatureSupport_X->ColorType = static_cast<_COLORTYPE>(Bits(B_UB, 3, 2));
  pFeatureSupport_X->ColorEncFormat = static_cast<_COLORENCFORMAT>(Bits(B_UB, 3, 2));
  pFeatureSupport_X->sRGB_B = Bit(B_UB, 2);
  pFeatureSupport_X->PreferredTiming_B = Bit(B_UB, 1);
  pFeatureSupport_X->ContinuousFreq_B = Bit(B_UB, 0);
}

void SetFeatureSupport(uint8_t* pDataTable_UB, const _FEATURESUPPORT* pFeatureSupport_X, int32_t DigitalSignal_B,
                       uint32_t TableSize_UL, uint8_t Revision_UB) noexcept {
  const _FEATURESUPPORT& f = *pFeatureSupport_X;
  // Chooses which of the two readings of bits 4..3 to store: the encoding format only for a
  // digital signal at revision 4 exactly, the colour type otherwise. DigitalSignal_B and
  // Revision_UB come from the caller and are not read from the table, so they must agree with it.
  const uint32_t Color_UL =
      Flag(DigitalSignal_B) && Revision_UB == 4 ? Code(f.ColorEncFormat, 2) : Code(f.ColorType, 2);
  pDataTable_UB[24] = static_cast<uint8_t>(Flag(f.Standby_B) << 7 | Flag(f.Suspend_B) << 6 |
                                           Flag(f.ActiveOff_B) << 5 | Color_UL << 3 | Flag(f.sRGB_B) << 2 |
                                           Flag(f.PreferredTiming_B) << 1 | Flag(f.ContinuousFreq_B));
  SetChecksum(pDataTable_UB, TableSize_UL);
}

void GetChromaticity(const uint8_t* pDataTable_UB, _CHROMAPOINT* pChromaPoint_X) noexcept {
  // The order matches the index Chroma expects and the array in SetChromaticity; changing one
  // alone would swap coordinates.
  uint16_t* Fields_UW[8] = {&pChromaPoint_X->RedX_UW,   &pChromaPoint_X->RedY_UW,   &pChromaPoint_X->GreenX_UW,
                            &pChromaPoint_X->GreenY_UW, &pChromaPoint_X->BlueX_UW,  &pChromaPoint_X->BlueY_UW,
                            &pChromaPoint_X->WhiteX_UW, &pChromaPoint_X->WhiteY_UW};
  for (int i = 0; i < 8; ++i) *Fields_UW[i] = Chroma(pDataTable_UB, i);
}

void SetChromaticity(uint8_t* pDataTable_UB, const _CHROMAPOINT* pChromaPoint_X, uint32_t TableSize_UL) noexcept {
  const uint16_t Fields_UW[8] = {pChromaPoint_X->RedX_UW,   pChromaPoint_X->RedY_UW,   pChromaPoint_X->GreenX_UW,
                                 pChromaPoint_X->GreenY_UW, pChromaPoint_X->BlueX_UW,  pChromaPoint_X->BlueY_UW,
                                 pChromaPoint_X->WhiteX_UW, pChromaPoint_X->WhiteY_UW};
  uint32_t Low_UL[2] = {0, 0};
  for (int i = 0; i < 8; ++i) {
    const uint32_t Value_UL = Code(Fields_UW[i], 10);  // a value past 1023 would reach the next field
    // Gathers the low bits of four coordinates per byte, so bytes 25 and 26 are stored only after
    // the loop. A RedX of 641 puts 160 in byte 27 and 1 in bits 7..6 of byte 25.
    Low_UL[i / 4] |= (Value_UL & 3) << (6 - 2 * (i % 4));
    pDataTable_UB[27 + i] = static_cast<uint8_t>(Value_UL >> 2);
  }
  pDataTable_UB[25] = static_cast<uint8_t>(Low_UL[0]);
  pDataTable_UB[26] = static_cast<uint8_t>(Low_UL[1]);
  SetChecksum(pDataTable_UB, TableSize_UL);
}
