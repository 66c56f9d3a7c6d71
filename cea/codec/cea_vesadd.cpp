/*
 * Converts the VESA display device data block between its fixed byte layout and an element with
 * one member per field. Decoding also keeps what the fields do not express: reserved bits, primary
 * bytes beyond the announced count, and the length of a short block. Encoding rebuilds the
 * full-size block, merges those kept bits back in, and hands the result to KeepReadLength. The
 * primary tables and PrimaryMask serve both directions, so a layout change there affects decoder
 * and encoder alike.
 */
#include "cea/codec/cea_vesadd.h"

#include "cea/codec/cea_bytes.h"
#include "edid/edid_bits.h"

using cea_kind::ByteAt;
using cea_kind::LE16;
using edid_bits::Bit;
using edid_bits::Flag;

namespace {

constexpr uint8_t kAudioDelayPositive = 0x80;
constexpr uint8_t kAudioDelayMagnitude = 0x7F;

// Primary k (0 = primary 4) of offsets 22..29: high eight bits at 24 + 2k (x) and 25 + 2k (y), the
// two low bits of the six codes packed two by two from bit 7 of offset 22 down to bit 4 of 23.
struct PrimaryBits {
  uint8_t LowOffset;
  uint8_t LowShift;
};
// Indexed like PrimaryCode: 4x, 4y, 5x, 5y, 6x, 6y. Entry i holds the place of the two low bits;
// the high eight are at offset 24 + i.
constexpr PrimaryBits kPrimaryLow[6] = {{22, 6}, {22, 4}, {22, 2}, {22, 0}, {23, 6}, {23, 4}};

uint16_t* PrimaryCode(_CEAVESADDBLOCK* p, int i) {
  // The order must match kPrimaryLow, or codes land in the wrong coordinate. The index is not
  // checked and must be 0..5.
  uint16_t* Codes[6] = {&p->Primary4X_UW, &p->Primary4Y_UW, &p->Primary5X_UW,
                        &p->Primary5Y_UW, &p->Primary6X_UW, &p->Primary6Y_UW};
  return Codes[i];
}

uint16_t PrimaryCode(const _CEAVESADDBLOCK* p, int i) {
  const uint16_t Codes[6] = {p->Primary4X_UW, p->Primary4Y_UW, p->Primary5X_UW,
                             p->Primary5Y_UW, p->Primary6X_UW, p->Primary6Y_UW};
  return Codes[i];
}

// Bits of bytes 22..29 that hold the first 2 * Count primary codes, plus byte 23's bits 3..0 (the
// count and reserved bits, kept on their own).
void PrimaryMask(uint8_t Count, uint8_t (&Mask)[8]) {
  for (uint8_t& m : Mask) m = 0;
  // Byte 23's low nibble is marked as used so that it never enters UnusedPrimary_UB; the count and
  // Reserved_UB carry it. For Count 1 the mask is F0 0F FF FF 00 00 00 00.
  Mask[1] = 0x0F;
  for (int i = 0; i < 2 * Count; ++i) {
    Mask[kPrimaryLow[i].LowOffset - 22] |= static_cast<uint8_t>(0x03 << kPrimaryLow[i].LowShift);
    Mask[2 + i] = 0xFF;
  }
}

// Paired with kReservedMask by index: the bits of these three bytes that no named field covers.
// Decoder and encoder both apply the masks, so a stray bit in Reserved_UB cannot reach a
// neighbouring field.
constexpr uint8_t kReservedOffset[3] = {16, 17, 23};
constexpr uint8_t kReservedMask[3] = {0x07, 0x1F, 0x0C};

}  // namespace

void DecodeVESADDBlock(std::span<const uint8_t> Block, _CEAVESADDBLOCK* pElement_X) {
  // Offsets count from the header; bytes the block does not hold read as 0.
  const std::span<const uint8_t> B = cea_kind::Bounded(Block);
  _CEAVESADDBLOCK& E = *pElement_X;
  E.InterfaceType = static_cast<_CEAVESADDINTERFACETYPE>(ByteAt(B, 2) >> 4);
  E.LaneNb_UB = ByteAt(B, 2) & 0x0F;
  E.StdVersion_UB = ByteAt(B, 3) >> 4;
  E.StdRelease_UB = ByteAt(B, 3) & 0x0F;
  E.ContentProtection = static_cast<_CEAVESADDCONTENTPROTECTION>(ByteAt(B, 4));
  E.MinClock_UB = ByteAt(B, 5) >> 2;
  // Ten bits: the low two of byte 5 on top of byte 6. With 2 and 0x58 the value is 0x258, or 600.
  E.MaxClock_UW = static_cast<uint16_t>(((ByteAt(B, 5) & 0x03) << 8) | ByteAt(B, 6));
  E.HPixelNb_UW = LE16(B, 7);
  E.VPixelNb_UW = LE16(B, 9);
  E.AspectRatio_UB = ByteAt(B, 11);
  E.Orientation = static_cast<_CEAVESADDORIENTATION>(ByteAt(B, 12) >> 6);
  E.RotationCap = static_cast<_CEAVESADDROTATIONCAP>((ByteAt(B, 12) >> 4) & 0x03);
  E.ZeroPixelLocation = static_cast<_CEAVESADDZEROPXLLOCATION>((ByteAt(B, 12) >> 2) & 0x03);
  E.ScanDirection = static_cast<_CEAVESADDSCANDIRECTION>(ByteAt(B, 12) & 0x03);
  E.SubpixelLayout_UB = ByteAt(B, 13);
  E.HPitch_UB = ByteAt(B, 14);
  E.VPitch_UB = ByteAt(B, 15);
  E.Dithering = static_cast<_CEAVESADDDITHERING>(ByteAt(B, 16) >> 6);
  E.DirectDrive_B = Bit(ByteAt(B, 16), 5);
  E.OverdriveNotRecom_B = Bit(ByteAt(B, 16), 4);
  E.Deinterlacing_B = Bit(ByteAt(B, 16), 3);
  E.AudioOnVideoInterface_B = Bit(ByteAt(B, 17), 7);
  E.SeparateAudioInputs_B = Bit(ByteAt(B, 17), 6);
  E.AudioInputOverride_B = Bit(ByteAt(B, 17), 5);
  const int32_t Magnitude = (ByteAt(B, 18) & kAudioDelayMagnitude) * 2;
  // A set top bit means a positive delay: 0x85 gives +10 and 0x05 gives -10.
  E.AudioDelay_i = (ByteAt(B, 18) & kAudioDelayPositive) != 0 ? Magnitude : -Magnitude;
  // 0x80 and 0x00 both decode to a delay of 0; this flag keeps them apart so the encoder can
  // restore the sign bit.
  E.AudioDelayPlusZero_B = ByteAt(B, 18) == kAudioDelayPositive ? 1 : 0;
  E.FrameRateConversion = static_cast<_CEAVESADDFRAMERATECONVERSIONMODE>(ByteAt(B, 19) >> 6);
  E.FrameRateRange_UB = ByteAt(B, 19) & 0x3F;
  E.NativeRate_UB = ByteAt(B, 20);
  E.InterfaceColorDepth_UB = ByteAt(B, 21) >> 4;
  E.DeviceColorDepth_UB = ByteAt(B, 21) & 0x0F;
  // Two bits, so at most 3 primaries and 6 codes, which is what the tables hold. Codes past the
  // count are not assigned below, so they are 0 only if the element came in zeroed.
  E.AddPrimaryNb_UB = ByteAt(B, 23) & 0x03;
  // Primaries beyond the count stay 0.
  for (int i = 0; i < 2 * E.AddPrimaryNb_UB; ++i) {
    // High byte 0xA0 with low bits 2 makes the code 0x282.
    const uint8_t Low = (ByteAt(B, kPrimaryLow[i].LowOffset) >> kPrimaryLow[i].LowShift) & 0x03;
    *PrimaryCode(&E, i) = static_cast<uint16_t>((ByteAt(B, 24 + i) << 2) | Low);
  }
  for (int i = 0; i < 3; ++i) E.Reserved_UB[i] = ByteAt(B, kReservedOffset[i]) & kReservedMask[i];
  uint8_t Used[8];
  PrimaryMask(E.AddPrimaryNb_UB, Used);
  // Keeps the raw bits of primaries outside the count, for the encoder to put back.
  for (int i = 0; i < 8; ++i) E.UnusedPrimary_UB[i] = ByteAt(B, 22 + i) & ~Used[i];
  E.WhiteToBlack_B = Bit(ByteAt(B, 30), 7);
  E.ResponseTime_UB = ByteAt(B, 30) & 0x7F;
  E.HOverscan_UB = ByteAt(B, 31) >> 4;
  E.VOverscan_UB = ByteAt(B, 31) & 0x0F;
  // EmptySpaceVESADDBlock takes 0 here to mean a full-size block.
  E.ReadLength_UB = cea_kind::ShortReadLength(Block, kVESADDBlockSize - 1);
}

void EncodeVESADDBlock(const _CEAVESADDBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const _CEAVESADDBLOCK& E = *pElement_X;
  // Must start zeroed, because bytes 16, 17, 22, 23 and the primary bytes are completed with OR
  // further down.
  uint8_t B[kVESADDBlockSize] = {};
  B[0] = cea_kind::ExtendedHeader(kVESADDBlockSize - 1);
  B[1] = kCEAExtTagVESADD;
  B[2] = static_cast<uint8_t>(((E.InterfaceType & 0x0F) << 4) | (E.LaneNb_UB & 0x0F));
  B[3] = static_cast<uint8_t>(((E.StdVersion_UB & 0x0F) << 4) | (E.StdRelease_UB & 0x0F));
  B[4] = static_cast<uint8_t>(E.ContentProtection & 0xFF);
  // Masking keeps an oversized value from spilling into the field that shares its byte; the same
  // holds for the other packed bytes.
  B[5] = static_cast<uint8_t>(((E.MinClock_UB & 0x3F) << 2) | ((E.MaxClock_UW >> 8) & 0x03));
  B[6] = static_cast<uint8_t>(E.MaxClock_UW & 0xFF);
  B[7] = static_cast<uint8_t>(E.HPixelNb_UW & 0xFF);
  B[8] = static_cast<uint8_t>(E.HPixelNb_UW >> 8);
  B[9] = static_cast<uint8_t>(E.VPixelNb_UW & 0xFF);
  B[10] = static_cast<uint8_t>(E.VPixelNb_UW >> 8);
  B[11] = E.AspectRatio_UB;
  B[12] = static_cast<uint8_t>(((E.Orientation & 0x03) << 6) | ((E.RotationCap & 0x03) << 4) |
                               ((E.ZeroPixelLocation & 0x03) << 2) | (E.ScanDirection & 0x03));
  B[13] = E.SubpixelLayout_UB;
  B[14] = E.HPitch_UB;
  B[15] = E.VPitch_UB;
  B[16] = static_cast<uint8_t>(((E.Dithering & 0x03) << 6) | Flag(E.DirectDrive_B) << 5 |
                               Flag(E.OverdriveNotRecom_B) << 4 | Flag(E.Deinterlacing_B) << 3);
  B[17] = static_cast<uint8_t>(Flag(E.AudioOnVideoInterface_B) << 7 | Flag(E.SeparateAudioInputs_B) << 6 |
                               Flag(E.AudioInputOverride_B) << 5);
  // Sign and magnitude in 2 ms steps; 64-bit so that no 32-bit value can overflow on negation.
  const int64_t Delay = E.AudioDelay_i;
  const bool Positive = Delay > 0 || (Delay == 0 && E.AudioDelayPlusZero_B != 0);
  // Halving drops an odd millisecond: 11 is stored as 5 and reads back as 10. The seven magnitude
  // bits reach 127 steps, or 254 ms.
  B[18] = Positive ? static_cast<uint8_t>(kAudioDelayPositive | ((Delay / 2) & kAudioDelayMagnitude))
                   : static_cast<uint8_t>((-Delay / 2) & kAudioDelayMagnitude);
  B[19] = static_cast<uint8_t>(((E.FrameRateConversion & 0x03) << 6) | (E.FrameRateRange_UB & 0x3F));
  B[20] = E.NativeRate_UB;
  B[21] = static_cast<uint8_t>(((E.InterfaceColorDepth_UB & 0x0F) << 4) | (E.DeviceColorDepth_UB & 0x0F));
  // The mask bounds the loop to the six table entries, and the same masked count is written to
  // byte 23.
  const uint8_t Count = E.AddPrimaryNb_UB & 0x03;
  for (int i = 0; i < 2 * Count; ++i) {
    const uint16_t Code = PrimaryCode(&E, i) & 0x3FF;
    B[kPrimaryLow[i].LowOffset] |= static_cast<uint8_t>((Code & 0x03) << kPrimaryLow[i].LowShift);
    B[24 + i] = static_cast<uint8_t>(Code >> 2);
  }
  // OR, not assignment: bits 7..4 may already hold the low bits of primary 6.
  B[23] |= Count;
  for (int i = 0; i < 3; ++i) B[kReservedOffset[i]] |= E.Reserved_UB[i] & kReservedMask[i];
  // Bytes a smaller count leaves unused come back as read; a larger count's codes win.
  uint8_t Used[8];
  PrimaryMask(Count, Used);
  // If a block read with count 1 is raised to 2, bytes 26 and 27 are now in Used, so their old
  // contents are dropped instead of being mixed into the new codes.
  for (int i = 0; i < 8; ++i) B[22 + i] |= E.UnusedPrimary_UB[i] & ~Used[i];
  B[30] = static_cast<uint8_t>(Flag(E.WhiteToBlack_B) << 7 | (E.ResponseTime_UB & 0x7F));
  B[31] = static_cast<uint8_t>(((E.HOverscan_UB & 0x0F) << 4) | (E.VOverscan_UB & 0x0F));
  // Out may already hold other blocks, so KeepReadLength is told where this one begins.
  const size_t Start = Out.size();
  Out.insert(Out.end(), B, B + kVESADDBlockSize);
  cea_kind::KeepReadLength(Out, Start, E.ReadLength_UB);
}

// Replaces the whole element, including the kept raw bits and read length of an earlier decode.
void DefaultVESADDBlock(_CEAVESADDBLOCK* pElement_X) { *pElement_X = _CEAVESADDBLOCK{}; }

uint8_t EmptySpaceVESADDBlock(const _CEAVESADDBLOCK* pElement_X) {
  if (pElement_X->ReadLength_UB == 0) return kVESADDBlockSize;
  // A short block is encoded into a scratch vector and measured, so the size reported follows what
  // the encoder really writes.
  std::vector<uint8_t> Bytes;
  EncodeVESADDBlock(pElement_X, Bytes);
  return cea_kind::SaturatedTerm(Bytes.size());
}
