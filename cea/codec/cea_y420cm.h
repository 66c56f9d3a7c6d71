#pragma once

#include <cstdint>
#include <span>
#include <vector>

// YCbCr 4:2:0 capability map data block (tag code 7, extended tag 15): a bitmap over the
// video data block's SVDs, copied unchanged.

// The length field also counts the extended tag byte.
inline constexpr uint8_t kCEAY420CMMaxMapBytes = 30;
inline constexpr uint8_t kCEAExtTagY420CM = 15;

struct _CEAY420CMBLOCK {
  uint8_t MapLength_UB;
  uint8_t Map_UB[kCEAY420CMMaxMapBytes];  // bit b of byte j: SVD position 8j + b
  bool operator==(const _CEAY420CMBLOCK&) const = default;
};

void DecodeY420CMBlock(std::span<const uint8_t> Block, _CEAY420CMBLOCK* pElement_X);
void EncodeY420CMBlock(const _CEAY420CMBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultY420CMBlock(_CEAY420CMBLOCK* pElement_X);
uint8_t EmptySpaceY420CMBlock(const _CEAY420CMBLOCK* pElement_X);
inline bool Y420CMBlockFits(const _CEAY420CMBLOCK* pElement_X) {
  return pElement_X->MapLength_UB <= kCEAY420CMMaxMapBytes;
}
