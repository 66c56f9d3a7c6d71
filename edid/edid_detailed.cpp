#include "edid/edid_detailed.h"

#include <cstring>

#include "edid/edid_bits.h"
#include "edid/edid_block.h"

using edid_bits::Bit;
using edid_bits::Bits;
using edid_bits::Code;
using edid_bits::Flag;

namespace {

// Guards the offset arithmetic: slot 0 would give byte 36 and slot 5 byte 126, both outside the
// slots' bytes 54 to 125.
bool IsSlot(uint8_t BlockNumber_UB) noexcept { return BlockNumber_UB >= 1 && BlockNumber_UB <= 4; }

// d17 bits 6, 5 and 0 for each stereo code; bit 0 alone (0 0 1) reads as no stereo.
constexpr uint8_t kStereoBits[7] = {0x00, 0x20, 0x40, 0x21, 0x41, 0x60, 0x61};

// Masks away the interlace and sync bits, then searches the table the encoder indexes, so both
// directions share one mapping. For d17 = 0x5E the mask leaves 0x40, which is code 2.
_STEREOVIEWINGSUPPORT StereoFromBits(uint8_t D17_UB) noexcept {
  const uint8_t Bits_UB = D17_UB & 0x61;
  for (int32_t Code_i = 1; Code_i < 7; ++Code_i)
    if (kStereoBits[Code_i] == Bits_UB) return static_cast<_STEREOVIEWINGSUPPORT>(Code_i);
  return StereoNone;
}

}  // namespace

void DecodeDetailedTiming18(const uint8_t* d, _DETAILEDTIMING* t) noexcept {
  t->PixelClock_UW = static_cast<uint16_t>(d[0] | d[1] << 8);
  t->HActive_UW = static_cast<uint16_t>(d[2] | Bits(d[4], 4, 4) << 8);
  t->HBlank_UW = static_cast<uint16_t>(d[3] | Bits(d[4], 0, 4) << 8);
  t->VActive_UW = static_cast<uint16_t>(d[5] | Bits(d[7], 4, 4) << 8);
  t->VBlank_UW = static_cast<uint16_t>(d[6] | Bits(d[7], 0, 4) << 8);
  t->HFrontPorch_UW = static_cast<uint16_t>(d[8] | Bits(d[11], 6, 2) << 8);
  t->HSyncWidth_UW = static_cast<uint16_t>(d[9] | Bits(d[11], 4, 2) << 8);
  t->VFrontPorch_UB = static_cast<uint8_t>(Bits(d[10], 4, 4) | Bits(d[11], 2, 2) << 4);
  t->VSyncWidth_UB = static_cast<uint8_t>(Bits(d[10], 0, 4) | Bits(d[11], 0, 2) << 4);
  t->HImageSize_UW = static_cast<uint16_t>(d[12] | Bits(d[14], 4, 4) << 8);
  t->VImageSize_UW = static_cast<uint16_t>(d[13] | Bits(d[14], 0, 4) << 8);
  t->HBorder_UB = d[15];
  t->VBorder_UB = d[16];
  const uint8_t D17_UB = d[17];
  t->Interlaced_B = Bit(D17_UB, 7);
  t->Stereo = StereoFromBits(D17_UB);
  t->SignalDef = static_cast<_SIGNALDEF>(Bits(D17_UB, 3, 2));
  if (t->SignalDef == SignalDigitalSeparate)
    t->VSyncPolarity_B = Bit(D17_UB, 2);
  else
    t->Serration_B = Bit(D17_UB, 2);
  if (t->SignalDef == SignalAnalogComposite || t->SignalDef == SignalBipolarAnalogComposite)
    t->SyncOnRGB_B = Bit(D17_UB, 1);
  else
    t->HSyncPolarity_B = Bit(D17_UB, 1);
}

// The limits are the largest values the bit fields hold. Borders fill a whole byte and need no
// test; the stereo and sync codes are not tested here, and the encoder adds no bits for unknown
// ones.
uint8_t CheckDetailedTiming(const _DETAILEDTIMING* t) noexcept {
  // A clock of 0 would make d0 = d1 = 0, and the slot would then read back as a display
  // descriptor.
  if (t->PixelClock_UW == 0) return 1;
  if (t->HActive_UW > 4095) return 2;
  if (t->HBlank_UW > 4095) return 3;
  if (t->VActive_UW > 4095) return 4;
  if (t->VBlank_UW > 4095) return 5;
  if (t->HFrontPorch_UW > 1023) return 6;
  if (t->HSyncWidth_UW > 1023) return 7;
  if (t->VFrontPorch_UB > 63) return 8;
  if (t->VSyncWidth_UB > 63) return 9;
  if (t->HImageSize_UW > 4095) return 10;
  if (t->VImageSize_UW > 4095) return 11;
  return 0;
}

// Relies on CheckDetailedTiming having passed: masking stops a value from spilling into its
// neighbour but does not preserve it. An HActive of 5000 (0x1388) would be stored as 0x388 = 904.
void EncodeDetailedTiming18(const _DETAILEDTIMING* t, uint8_t* d) noexcept {
  std::memset(d, 0, kDescriptorSize);
  d[0] = static_cast<uint8_t>(t->PixelClock_UW);
  d[1] = static_cast<uint8_t>(t->PixelClock_UW >> 8);
  d[2] = static_cast<uint8_t>(t->HActive_UW);
  d[3] = static_cast<uint8_t>(t->HBlank_UW);
  d[4] = static_cast<uint8_t>(Code(t->HActive_UW >> 8, 4) << 4 | Code(t->HBlank_UW >> 8, 4));
  d[5] = static_cast<uint8_t>(t->VActive_UW);
  d[6] = static_cast<uint8_t>(t->VBlank_UW);
  d[7] = static_cast<uint8_t>(Code(t->VActive_UW >> 8, 4) << 4 | Code(t->VBlank_UW >> 8, 4));
  d[8] = static_cast<uint8_t>(t->HFrontPorch_UW);
  d[9] = static_cast<uint8_t>(t->HSyncWidth_UW);
  d[10] = static_cast<uint8_t>(Code(t->VFrontPorch_UB, 4) << 4 | Code(t->VSyncWidth_UB, 4));
  // A porch of 20 and a sync width of 5 give d10 = 0x45, and the porch's remaining bit goes into
  // d11 as 0x04.
  d[11] = static_cast<uint8_t>(Code(t->HFrontPorch_UW >> 8, 2) << 6 | Code(t->HSyncWidth_UW >> 8, 2) << 4 |
                               Code(t->VFrontPorch_UB >> 4, 2) << 2 | Code(t->VSyncWidth_UB >> 4, 2));
  d[12] = static_cast<uint8_t>(t->HImageSize_UW);
  d[13] = static_cast<uint8_t>(t->VImageSize_UW);
  d[14] = static_cast<uint8_t>(Code(t->HImageSize_UW >> 8, 4) << 4 | Code(t->VImageSize_UW >> 8, 4));
  d[15] = t->HBorder_UB;
  d[16] = t->VBorder_UB;

  uint32_t D17_UL = Flag(t->Interlaced_B) << 7;
  // The range test protects the table index; a code outside 0 to 6 is written like no stereo.
  if (t->Stereo >= 0 && t->Stereo < 7) D17_UL |= kStereoBits[t->Stereo];
  // Only the two flags that belong to the sync kind are written, whatever the other two hold.
  // Separate digital sync with both polarity flags set gives 0x18 | 0x04 | 0x02 = 0x1E.
  switch (t->SignalDef) {
    case SignalAnalogComposite:
      D17_UL |= Flag(t->Serration_B) << 2 | Flag(t->SyncOnRGB_B) << 1;
      break;
    case SignalBipolarAnalogComposite:
      D17_UL |= 0x08 | Flag(t->Serration_B) << 2 | Flag(t->SyncOnRGB_B) << 1;
      break;
    case SignalDigitalComposite:
      D17_UL |= 0x10 | Flag(t->Serration_B) << 2 | Flag(t->HSyncPolarity_B) << 1;
      break;
    case SignalDigitalSeparate:
      D17_UL |= 0x18 | Flag(t->VSyncPolarity_B) << 2 | Flag(t->HSyncPolarity_B) << 1;
      break;
    default:  // an unknown kind adds no bits
      break;
  }
  d[17] = static_cast<uint8_t>(D17_UL);
}

// Both bytes must be 0 for a display descriptor: d0 = 0 with d1 = 1 is a clock of 256 units, still
// a timing.
uint8_t GetBlockType(const uint8_t* pDataTable_UB, uint8_t BlockNumber_UB) noexcept {
  if (!IsSlot(BlockNumber_UB)) return 2;
  const uint8_t* d = pDataTable_UB + DescriptorSlotOffset(BlockNumber_UB);
  return d[0] == 0 && d[1] == 0 ? 1 : 0;
}

int32_t GetDetailedTimingDescriptor(const uint8_t* pDataTable_UB, _DETAILEDTIMING* pDetailedTiming_X,
                                    uint8_t BlockNumber_UB) noexcept {
  if (!IsSlot(BlockNumber_UB)) return 2;
  const uint8_t* d = pDataTable_UB + DescriptorSlotOffset(BlockNumber_UB);
  if (d[0] == 0 && d[1] == 0) return 1;
  DecodeDetailedTiming18(d, pDetailedTiming_X);
  return 0;
}

uint8_t SetDetailedTimingDescriptor(uint8_t* pDataTable_UB, const _DETAILEDTIMING* pDetailedTiming_X,
                                    uint8_t BlockNumber_UB, uint32_t TableSize_UL) noexcept {
  if (!IsSlot(BlockNumber_UB)) return 12;
  if (const uint8_t Code_UB = CheckDetailedTiming(pDetailedTiming_X); Code_UB != 0) return Code_UB;
  EncodeDetailedTiming18(pDetailedTiming_X, pDataTable_UB + DescriptorSlotOffset(BlockNumber_UB));
  // Comes last because the checksum depends on the bytes just written.
  SetChecksum(pDataTable_UB, TableSize_UL);
  return 0;
}
