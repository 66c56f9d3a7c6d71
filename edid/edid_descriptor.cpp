#include "edid/edid_descriptor.h"

#include <cstring>

#include "edid/edid_bits.h"
#include "edid/edid_block.h"
#include "edid/edid_detailed.h"

using edid_bits::Bit;
using edid_bits::Bits;
using edid_bits::Code;
using edid_bits::Flag;

namespace {

// The tags 0xF7 to 0xFF are contiguous, and the comparisons with kTagEstablishedIII rely on that
// to accept all nine at once.
constexpr uint8_t kTagSerialNumber = 0xFF;
constexpr uint8_t kTagDataString = 0xFE;
constexpr uint8_t kTagRangeLimits = 0xFD;
constexpr uint8_t kTagProductName = 0xFC;
constexpr uint8_t kTagColorPoint = 0xFB;
constexpr uint8_t kTagStandardTimings = 0xFA;
constexpr uint8_t kTagColorManagement = 0xF9;
constexpr uint8_t kTagCVTCodes = 0xF8;
constexpr uint8_t kTagEstablishedIII = 0xF7;
constexpr uint8_t kTagDummy = 0x10;

// The payload d5 to d17.
constexpr int kPayloadSize = 13;

bool IsSlot(uint8_t BlockNumber_UB) noexcept { return BlockNumber_UB >= 1 && BlockNumber_UB <= 4; }

// Code of the slot number, shared by Get and Set: 1 no slot, 2 the preferred-timing slot.
uint8_t SlotCode(uint8_t BlockNumber_UB) noexcept {
  // Slot 1 passes IsSlot but still gets code 2, so only slots 2 to 4 give 0. GetDisplayRangeLimits
  // tests IsSlot alone and therefore reads slot 1 too.
  if (!IsSlot(BlockNumber_UB)) return 1;
  return BlockNumber_UB == 1 ? 2 : 0;
}

// The slot being written, copied into `Copy`, when it already holds a display descriptor of the
// record's tag; null otherwise (a detailed timing, another kind, or a tag chosen afresh). The
// bytes no field names come from there, so they always belong to the image and slot written.
const uint8_t* SlotOfTag(const uint8_t* pDataTable_UB, const _DISPLAYDESCRIPTOR& x, uint8_t BlockNumber_UB,
                         uint8_t (&Copy)[kDescriptorSize]) noexcept {
  const uint8_t* d = pDataTable_UB + DescriptorSlotOffset(BlockNumber_UB);
  if (d[0] != 0 || d[1] != 0 || d[3] != x.DescriptorTag_UB) return nullptr;
  std::memcpy(Copy, d, kDescriptorSize);
  return Copy;
}

// The slot's range-limit support bytes (d10 to d17) count only while the support is unchanged.
const uint8_t* StoredSupport(const _DISPLAYDESCRIPTOR& x, const uint8_t* s) noexcept {
  // The mask matches the one used when decoding. Without it a stored d10 of 0x0C would not equal
  // the decoded code 4, and its support bytes would be dropped although nothing had changed.
  return s != nullptr && s[3] == kTagRangeLimits && (s[10] & 7) == x.TimingSupport ? s : nullptr;
}

// Range-limit refusals, before anything is written: 6 timing support, 7 CVT without refresh. A
// refresh of 0 the slot already holds is written back as it is.
uint8_t CheckRangeLimits(const _DISPLAYDESCRIPTOR& x, const uint8_t* s) noexcept {
  const int32_t Support_i = x.TimingSupport;
  // Decoding passes on any 3-bit code, so a record read with 3, 5, 6 or 7 is refused here even
  // when unchanged.
  if (Support_i != 0 && Support_i != 1 && Support_i != 2 && Support_i != 4) return 6;
  const uint8_t* Kept_UB = StoredSupport(x, s);
  if (Support_i == 4 && x.CVTPreferredRefresh_UB == 0 && (Kept_UB == nullptr || Kept_UB[17] != 0)) return 7;
  return 0;
}

// Any tag other than the first two selects the product name, so callers pass only the three text
// tags.
char* TextField(_DISPLAYDESCRIPTOR* x, uint8_t Tag_UB) noexcept {
  if (Tag_UB == kTagSerialNumber) return x->SerialNumber_c;
  if (Tag_UB == kTagDataString) return x->DataString_c;
  return x->ProductName_c;
}

const char* TextField(const _DISPLAYDESCRIPTOR* x, uint8_t Tag_UB) noexcept {
  return TextField(const_cast<_DISPLAYDESCRIPTOR*>(x), Tag_UB);
}

// Reading stops at 0x0A; the spaces after it are padding.
void DecodeText(const uint8_t* d, char* pText_c) noexcept {
  // Clearing the whole field ends a shorter text with NUL and removes what is left of a longer one
  // from an earlier read.
  std::memset(pText_c, 0, kDescriptorTextSize);
  for (int i = 0; i < kPayloadSize && d[5 + i] != 0x0A; ++i) pText_c[i] = static_cast<char>(d[5 + i]);
}

// Up to 13 characters; a shorter text ends with 0x0A and is padded with 0x20.
void EncodeText(const char* pText_c, uint8_t* d) noexcept {
  int i = 0;
  for (; i < kPayloadSize && pText_c[i] != '\0'; ++i) d[5 + i] = static_cast<uint8_t>(pText_c[i]);
  // "ABC" becomes 41 42 43 0A followed by nine 20 bytes. A text of 13 characters fills the payload
  // and gets no 0x0A.
  if (i < kPayloadSize) d[5 + i++] = 0x0A;
  for (; i < kPayloadSize; ++i) d[5 + i] = 0x20;
}

// Each 10-bit coordinate has its high eight bits in a byte of its own and its low two bits in
// p[1], X in bits 3-2 and Y in bits 1-0. With p[1] = 0x09 and p[2] = 0x50, X is 320 + 2 = 322.
void DecodeWhitePoint(const uint8_t* p, uint8_t* pIndex_UB, uint16_t* pX_UW, uint16_t* pY_UW,
                      uint8_t* pGamma_UB) noexcept {
  *pIndex_UB = p[0];
  *pX_UW = static_cast<uint16_t>(p[2] << 2 | Bits(p[1], 2, 2));
  *pY_UW = static_cast<uint16_t>(p[3] << 2 | Bits(p[1], 0, 2));
  *pGamma_UB = p[4];
}

// The upper four bits of p[1] come out as zero, which lets SetDisplayDescriptor OR the stored ones
// back in. A coordinate above 1023 keeps only its low ten bits.
void EncodeWhitePoint(uint8_t Index_UB, uint16_t X_UW, uint16_t Y_UW, uint8_t Gamma_UB, uint8_t* p) noexcept {
  p[0] = Index_UB;
  p[1] = static_cast<uint8_t>((X_UW & 3) << 2 | (Y_UW & 3));
  p[2] = static_cast<uint8_t>(Code(X_UW, 10) >> 2);
  p[3] = static_cast<uint8_t>(Code(Y_UW, 10) >> 2);
  p[4] = Gamma_UB;
}

void DecodeCVTCode(const uint8_t* c, _CVTCODE* x) noexcept {
  x->LinesCode_UW = static_cast<uint16_t>(c[0] | Bits(c[1], 4, 4) << 8);
  x->CodeAspectRatio = static_cast<_CVTCODEASPECTRATIO>(Bits(c[1], 2, 2));
  x->PreferredVRate = static_cast<_VERTICALRATE>(Bits(c[2], 5, 2));
  x->Rate50_B = Bit(c[2], 4);
  x->Rate60_B = Bit(c[2], 3);
  x->Rate75_B = Bit(c[2], 2);
  x->Rate85_B = Bit(c[2], 1);
  x->Rate60RB_B = Bit(c[2], 0);
}

// Overwrites all three bytes and leaves c[1] bits 1-0 and c[2] bit 7 at zero, so a caller that
// wants to keep those bits must save them first.
void EncodeCVTCode(const _CVTCODE& x, uint8_t* c) noexcept {
  c[0] = static_cast<uint8_t>(x.LinesCode_UW);
  c[1] = static_cast<uint8_t>(Code(x.LinesCode_UW >> 8, 4) << 4 | Code(x.CodeAspectRatio, 2) << 2);
  c[2] = static_cast<uint8_t>(Code(x.PreferredVRate, 2) << 5 | Flag(x.Rate50_B) << 4 | Flag(x.Rate60_B) << 3 |
                              Flag(x.Rate75_B) << 2 | Flag(x.Rate85_B) << 1 | Flag(x.Rate60RB_B));
}

// Writes d4 to d17 of range limits that passed CheckRangeLimits; `s`, the slot's own bytes or null,
// gives the bits no field names and, while the support is unchanged, its byte and fill.
void EncodeRangeLimits(const _DISPLAYDESCRIPTOR& x, const uint8_t* s, uint8_t* d) noexcept {
  static constexpr uint8_t kNone[kDescriptorSize] = {};
  const uint8_t* Kept_UB = StoredSupport(x, s);
  // This has to be taken before Kept_UB is pointed at kNone, because the pointer is not null
  // afterwards.
  const bool Same_b = Kept_UB != nullptr;
  // With zeros as the source, the merges of unnamed bits below need no null test.
  if (Kept_UB == nullptr) Kept_UB = kNone;
  // The upper four bits depend on `s` and not on Kept_UB, so they survive a change of timing
  // support. Offsets of 3 for horizontal and 2 for vertical give 0x0E in the lower half.
  d[4] = static_cast<uint8_t>((s != nullptr ? s[4] & 0xF0 : 0) | Code(x.HRateOffset, 2) << 2 | Code(x.VRateOffset, 2));
  d[5] = x.MinVRate_UB;
  d[6] = x.MaxVRate_UB;
  d[7] = x.MinHRate_UB;
  d[8] = x.MaxHRate_UB;
  d[9] = x.MaxPixelClock_UB;
  // An unchanged support keeps the whole byte, including the bits above the 3-bit code.
  d[10] = Same_b ? Kept_UB[10] : static_cast<uint8_t>(x.TimingSupport);
  switch (x.TimingSupport) {
    case TimingSupportSecondaryGTF:
      d[11] = Kept_UB[11];  // 0x00 when written afresh
      d[12] = x.GTFStartFreq_UB;
      d[13] = x.GTFC_UB;
      // Low byte first: 600 is 0x0258, so d14 is 0x58 and d15 is 0x02.
      d[14] = static_cast<uint8_t>(x.GTFM_UW);
      d[15] = static_cast<uint8_t>(x.GTFM_UW >> 8);
      d[16] = x.GTFK_UB;
      d[17] = x.GTFJ_UB;
      break;
    case TimingSupportCVT:
      d[11] = static_cast<uint8_t>(Code(x.CVTVersion_UB, 4) << 4 | Code(x.CVTRevision_UB, 4));
      // The pixel count is cut to ten bits, with bits 9-8 sharing d12 with the clock precision. A
      // precision of 5 and a count of 300 (0x12C) give d12 = 0x15 and d13 = 0x2C.
      d[12] = static_cast<uint8_t>(Code(x.CVTClockPrecision_UB, 6) << 2 | Code(x.CVTMaxActivePixels_UW >> 8, 2));
      d[13] = static_cast<uint8_t>(x.CVTMaxActivePixels_UW);
      // The low three bits of d14 and d15 and the low four of d16 have no field in the record, so
      // they come from the stored slot, or are zero when the support changed.
      d[14] = static_cast<uint8_t>((Kept_UB[14] & 0x07) | Flag(x.CVTAR43_B) << 7 | Flag(x.CVTAR169_B) << 6 |
                                   Flag(x.CVTAR1610_B) << 5 | Flag(x.CVTAR54_B) << 4 | Flag(x.CVTAR159_B) << 3);
      d[15] = static_cast<uint8_t>((Kept_UB[15] & 0x07) | Code(x.CVTPreferredAR, 3) << 5 |
                                   Flag(x.CVTReducedBlanking_B) << 4 | Flag(x.CVTStdBlanking_B) << 3);
      d[16] = static_cast<uint8_t>((Kept_UB[16] & 0x0F) | Flag(x.CVTHShrink_B) << 7 | Flag(x.CVTHStretch_B) << 6 |
                                   Flag(x.CVTVShrink_B) << 5 | Flag(x.CVTVStretch_B) << 4);
      d[17] = x.CVTPreferredRefresh_UB;
      break;
    default:  // 0 and 1: no secondary curve, line feed and padding, unless kept as read
      if (Same_b) {
        std::memcpy(d + 11, Kept_UB + 11, 7);
      } else {
        d[11] = 0x0A;
        std::memset(d + 12, 0x20, 6);
      }
      break;
  }
}

}  // namespace

void GetDisplayRangeLimits(const uint8_t* pDataTable_UB, _DISPLAYDESCRIPTOR* pDisplayDescriptor_X,
                           uint8_t BlockNumber_UB) noexcept {
  if (!IsSlot(BlockNumber_UB)) return;
  const uint8_t* d = pDataTable_UB + DescriptorSlotOffset(BlockNumber_UB);
  _DISPLAYDESCRIPTOR& x = *pDisplayDescriptor_X;
  x.VRateOffset = static_cast<_RATEOFFSETS>(Bits(d[4], 0, 2));
  x.HRateOffset = static_cast<_RATEOFFSETS>(Bits(d[4], 2, 2));
  x.MinVRate_UB = d[5];
  x.MaxVRate_UB = d[6];
  x.MinHRate_UB = d[7];
  x.MaxHRate_UB = d[8];
  x.MaxPixelClock_UB = d[9];
  x.TimingSupport = static_cast<_VIDEOTIMINGSUPPORT>(d[10] & 7);
  if (x.TimingSupport == TimingSupportSecondaryGTF) {
    x.GTFStartFreq_UB = d[12];
    x.GTFC_UB = d[13];
    x.GTFM_UW = static_cast<uint16_t>(d[14] | d[15] << 8);
    x.GTFK_UB = d[16];
    x.GTFJ_UB = d[17];
  } else if (x.TimingSupport == TimingSupportCVT) {
    x.CVTVersion_UB = static_cast<uint8_t>(Bits(d[11], 4, 4));
    x.CVTRevision_UB = static_cast<uint8_t>(Bits(d[11], 0, 4));
    x.CVTClockPrecision_UB = static_cast<uint8_t>(Bits(d[12], 2, 6));
    x.CVTMaxActivePixels_UW = static_cast<uint16_t>(Bits(d[12], 0, 2) << 8 | d[13]);
    x.CVTAR43_B = Bit(d[14], 7);
    x.CVTAR169_B = Bit(d[14], 6);
    x.CVTAR1610_B = Bit(d[14], 5);
    x.CVTAR54_B = Bit(d[14], 4);
    x.CVTAR159_B = Bit(d[14], 3);
    x.CVTPreferredAR = static_cast<_CVTASPECTRATIO>(Bits(d[15], 5, 3));
    x.CVTReducedBlanking_B = Bit(d[15], 4);
    x.CVTStdBlanking_B = Bit(d[15], 3);
    x.CVTHShrink_B = Bit(d[16], 7);
    x.CVTHStretch_B = Bit(d[16], 6);
    x.CVTVShrink_B = Bit(d[16], 5);
    x.CVTVStretch_B = Bit(d[16], 4);
    x.CVTPreferredRefresh_UB = d[17];
  }
}

uint8_t SetDisplayRangeLimits(uint8_t* pDataTable_UB, const _DISPLAYDESCRIPTOR* pDisplayDescriptor_X,
                              uint8_t BlockNumber_UB, uint32_t TableSize_UL) noexcept {
  if (const uint8_t Code_UB = SlotCode(BlockNumber_UB); Code_UB != 0) return Code_UB;
  uint8_t Copy[kDescriptorSize];
  const uint8_t* s = SlotOfTag(pDataTable_UB, *pDisplayDescriptor_X, BlockNumber_UB, Copy);
  if (const uint8_t Code_UB = CheckRangeLimits(*pDisplayDescriptor_X, s); Code_UB != 0) return Code_UB;
  EncodeRangeLimits(*pDisplayDescriptor_X, s, pDataTable_UB + DescriptorSlotOffset(BlockNumber_UB));
  SetChecksum(pDataTable_UB, TableSize_UL);
  return 0;
}

uint8_t GetDisplayDescriptor(const uint8_t* pDataTable_UB, _DISPLAYDESCRIPTOR* pDisplayDescriptor_X,
                             uint8_t BlockNumber_UB) noexcept {
  if (const uint8_t Code_UB = SlotCode(BlockNumber_UB); Code_UB != 0) return Code_UB;
  const uint8_t* d = pDataTable_UB + DescriptorSlotOffset(BlockNumber_UB);
  if (d[0] != 0 || d[1] != 0) return 3;
  _DISPLAYDESCRIPTOR& x = *pDisplayDescriptor_X;
  x.DescriptorTag_UB = d[3];
  switch (d[3]) {
    case kTagSerialNumber:
    case kTagDataString:
    case kTagProductName:
      DecodeText(d, TextField(&x, d[3]));
      break;
    case kTagRangeLimits:
      GetDisplayRangeLimits(pDataTable_UB, &x, BlockNumber_UB);
      break;
    case kTagColorPoint:
      DecodeWhitePoint(d + 5, &x.WhitePointIndex1_UB, &x.White1X_UW, &x.White1Y_UW, &x.White1Gamma_UB);
      DecodeWhitePoint(d + 10, &x.WhitePointIndex2_UB, &x.White2X_UW, &x.White2Y_UW, &x.White2Gamma_UB);
      break;
    case kTagStandardTimings:
      for (int i = 0; i < 6; ++i) DecodeStandardTimingCode(d[5 + 2 * i], d[6 + 2 * i], &x.StandardTiming_X[i]);
      break;
    case kTagColorManagement:
      for (int i = 0; i < 6; ++i) x.ColorManagement_UW[i] = static_cast<uint16_t>(d[6 + 2 * i] | d[7 + 2 * i] << 8);
      break;
    case kTagCVTCodes:
      for (int i = 0; i < 4; ++i) DecodeCVTCode(d + 6 + 3 * i, &x.CVTCode_X[i]);
      break;
    case kTagEstablishedIII:
      for (int i = 0; i < 44; ++i) x.EstablishedIII_B[i] = Bit(d[6 + i / 8], 7 - i % 8);
      break;
    default:  // any other tag: the tag alone
      break;
  }
  return 0;
}

uint8_t SetDisplayDescriptor(uint8_t* pDataTable_UB, const _DISPLAYDESCRIPTOR* pDisplayDescriptor_X,
                             uint8_t BlockNumber_UB, uint32_t TableSize_UL) noexcept {
  const _DISPLAYDESCRIPTOR& x = *pDisplayDescriptor_X;
  const uint8_t Tag_UB = x.DescriptorTag_UB;
  if (const uint8_t Code_UB = SlotCode(BlockNumber_UB); Code_UB != 0) return Code_UB;
  if (Tag_UB < kTagEstablishedIII && Tag_UB != kTagDummy) return 3;
  uint8_t Copy[kDescriptorSize];
  const uint8_t* s = SlotOfTag(pDataTable_UB, x, BlockNumber_UB, Copy);
  // The range-limit refusals come before the slot is cleared, so a code leaves it as it was.
  if (Tag_UB == kTagRangeLimits)
    if (const uint8_t Code_UB = CheckRangeLimits(x, s); Code_UB != 0) return static_cast<uint8_t>(Code_UB + 10);

  // A dummy descriptor carries nothing: it is written as zeros whatever it held.
  if (Tag_UB == kTagDummy) s = nullptr;
  uint8_t* d = pDataTable_UB + DescriptorSlotOffset(BlockNumber_UB);
  // Starting from the slot's own bytes keeps every bit the fields below do not write.
  if (s != nullptr)
    std::memcpy(d, s, kDescriptorSize);
  else
    std::memset(d, 0, kDescriptorSize);
  d[3] = Tag_UB;
  switch (Tag_UB) {
    case kTagSerialNumber:
    case kTagDataString:
    case kTagProductName: {
      // An unchanged text keeps its payload, line feed and padding included.
      char Read_c[kDescriptorTextSize];
      if (s != nullptr) DecodeText(s, Read_c);
      if (s == nullptr || std::strncmp(Read_c, TextField(&x, Tag_UB), kPayloadSize) != 0)
        EncodeText(TextField(&x, Tag_UB), d);
      break;
    }
    case kTagRangeLimits:
      EncodeRangeLimits(x, s, d);
      break;
    case kTagColorPoint:
      EncodeWhitePoint(x.WhitePointIndex1_UB, x.White1X_UW, x.White1Y_UW, x.White1Gamma_UB, d + 5);
      EncodeWhitePoint(x.WhitePointIndex2_UB, x.White2X_UW, x.White2Y_UW, x.White2Gamma_UB, d + 10);
      if (s != nullptr) {
        d[6] = static_cast<uint8_t>((s[6] & 0xF0) | d[6]);
        d[11] = static_cast<uint8_t>((s[11] & 0xF0) | d[11]);
      } else {
        d[15] = 0x0A;
        d[16] = 0x20;
        d[17] = 0x20;
      }
      break;
    case kTagStandardTimings:
      for (int i = 0; i < 6; ++i) EncodeStandardTimingCode(&x.StandardTiming_X[i], d + 5 + 2 * i);
      if (s == nullptr) d[17] = 0x0A;
      break;
    case kTagColorManagement:
      if (s == nullptr) d[5] = 0x03;
      for (int i = 0; i < 6; ++i) {
        d[6 + 2 * i] = static_cast<uint8_t>(x.ColorManagement_UW[i]);
        d[7 + 2 * i] = static_cast<uint8_t>(x.ColorManagement_UW[i] >> 8);
      }
      break;
    case kTagCVTCodes:
      if (s == nullptr) d[5] = 0x01;
      for (int i = 0; i < 4; ++i) {
        uint8_t* c = d + 6 + 3 * i;
        const uint8_t Reserved1_UB = static_cast<uint8_t>(c[1] & 0x03), Reserved2_UB = static_cast<uint8_t>(c[2] & 0x80);
        EncodeCVTCode(x.CVTCode_X[i], c);
        c[1] = static_cast<uint8_t>(c[1] | Reserved1_UB);
        c[2] = static_cast<uint8_t>(c[2] | Reserved2_UB);
      }
      break;
    case kTagEstablishedIII:
      if (s == nullptr) d[5] = 0x0A;
      for (int i = 6; i <= 10; ++i) d[i] = 0;
      d[11] = static_cast<uint8_t>(d[11] & 0x0F);  // bits 3-0 name no timing
      for (int i = 0; i < 44; ++i)
        d[6 + i / 8] = static_cast<uint8_t>(d[6 + i / 8] | Flag(x.EstablishedIII_B[i]) << (7 - i % 8));
      break;
    default:  // the dummy descriptor 0x10: its payload stays zero
      break;
  }
  SetChecksum(pDataTable_UB, TableSize_UL);
  return 0;
}
