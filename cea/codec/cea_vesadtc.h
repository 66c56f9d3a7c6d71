#pragma once

#include <cstdint>
#include <span>
#include <vector>

// VESA display transfer characteristic data block (tag code 5): one colour's luminance response as
// a 6-bit first sample followed by the increments between normalised samples.

// 5-bit header length: the colour byte and at most 30 increments.
inline constexpr uint8_t kVESADTCMaxLength = 31;
inline constexpr uint8_t kVESADTCMaxIncrement = kVESADTCMaxLength - 1;
// A fresh block holds 8 samples: the colour byte and 6 increments (the last sample is implied).
inline constexpr uint8_t kVESADTCDefaultLength = 7;

enum _CEAVESADTCCOLOR : int32_t {
  VESADTCColorWhite = 0,
  VESADTCColorRed = 1,
  VESADTCColorGreen = 2,
  VESADTCColorBlue = 3,
};

struct _CEAVESADTCBLOCK {
  _CEAVESADTCCOLOR Color;     // 2 bits
  uint8_t Length_UB;          // payload length L, 1..31 (0 for a block without its colour byte)
  uint8_t FirstValue_UB;      // 6 bits
  uint8_t Increment_UB[kVESADTCMaxIncrement];  // L - 1 in use
};

void DecodeVESADTCBlock(std::span<const uint8_t> Block, _CEAVESADTCBLOCK* pElement_X);
void EncodeVESADTCBlock(const _CEAVESADTCBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVESADTCBlock(_CEAVESADTCBLOCK* pElement_X);
uint8_t EmptySpaceVESADTCBlock(const _CEAVESADTCBLOCK* pElement_X);

inline bool VESADTCBlockFits(const _CEAVESADTCBLOCK* pElement_X) {
  return pElement_X->Length_UB <= kVESADTCMaxLength;
}
