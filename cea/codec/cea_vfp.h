#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Video format preference data block (tag code 7, extended tag 13) and YCbCr 4:2:0
// capability map data block (tag code 7, extended tag 15): bytes copied unchanged.

// Both length fields also count the extended tag byte.
inline constexpr uint8_t kCEAVFPMaxSVR = 30;
inline constexpr uint8_t kCEAY420CMMaxMapBytes = 30;
inline constexpr uint8_t kCEAExtTagVFP = 13;
inline constexpr uint8_t kCEAExtTagY420CM = 15;

struct _CEAVFPBLOCK {
  uint8_t SVRNb_UB;
  uint8_t SVR_UB[kCEAVFPMaxSVR];  // 1..127, 193..219 VICs; 129..144 the DTDs 1..16
  bool operator==(const _CEAVFPBLOCK&) const = default;
};

struct _CEAY420CMBLOCK {
  uint8_t MapLength_UB;
  uint8_t Map_UB[kCEAY420CMMaxMapBytes];  // bit b of byte j: SVD position 8j + b
  bool operator==(const _CEAY420CMBLOCK&) const = default;
};

void DecodeVFPBlock(std::span<const uint8_t> Block, _CEAVFPBLOCK* pElement_X);
void EncodeVFPBlock(const _CEAVFPBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVFPBlock(_CEAVFPBLOCK* pElement_X);
uint8_t EmptySpaceVFPBlock(const _CEAVFPBLOCK* pElement_X);
// Whether the encoder can write the element as it stands.
inline bool VFPBlockFits(const _CEAVFPBLOCK* pElement_X) { return pElement_X->SVRNb_UB <= kCEAVFPMaxSVR; }

void DecodeY420CMBlock(std::span<const uint8_t> Block, _CEAY420CMBLOCK* pElement_X);
void EncodeY420CMBlock(const _CEAY420CMBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultY420CMBlock(_CEAY420CMBLOCK* pElement_X);
uint8_t EmptySpaceY420CMBlock(const _CEAY420CMBLOCK* pElement_X);
inline bool Y420CMBlockFits(const _CEAY420CMBLOCK* pElement_X) {
  return pElement_X->MapLength_UB <= kCEAY420CMMaxMapBytes;
}
