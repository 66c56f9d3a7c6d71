#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Video capability data block (tag code 7, extended tag 0): a fixed one-byte payload.

inline constexpr uint8_t kCEAExtTagVideoCap = 0;

struct _CEAVIDEOCAPBLOCK {
  uint8_t QY_UB;    // bit 7
  uint8_t QS_UB;    // bit 6
  uint8_t S_PT_UB;  // bits 5..4
  uint8_t S_IT_UB;  // bits 3..2
  uint8_t S_CE_UB;  // bits 1..0
  // The length field as read (0 for a new element: the layout's 2); bytes past the layout's
  // one payload byte are kept as read.
  uint8_t Length_UB;
  uint8_t Extra_UB[29];
  bool operator==(const _CEAVIDEOCAPBLOCK&) const = default;
};

void DecodeVideoCapBlock(std::span<const uint8_t> Block, _CEAVIDEOCAPBLOCK* pElement_X);
void EncodeVideoCapBlock(const _CEAVIDEOCAPBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVideoCapBlock(_CEAVIDEOCAPBLOCK* pElement_X);
uint8_t EmptySpaceVideoCapBlock(const _CEAVIDEOCAPBLOCK* pElement_X);
// A fixed layout: every element fits.
inline bool VideoCapBlockFits(const _CEAVIDEOCAPBLOCK*) { return true; }
