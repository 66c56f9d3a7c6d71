#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Video format preference data block (tag code 7, extended tag 13): short video references,
// copied unchanged.

// The length field also counts the extended tag byte.
inline constexpr uint8_t kCEAVFPMaxSVR = 30;
inline constexpr uint8_t kCEAExtTagVFP = 13;

struct _CEAVFPBLOCK {
  uint8_t SVRNb_UB;
  uint8_t SVR_UB[kCEAVFPMaxSVR];  // 1..127, 193..219 VICs; 129..144 the DTDs 1..16
  bool operator==(const _CEAVFPBLOCK&) const = default;
};

void DecodeVFPBlock(std::span<const uint8_t> Block, _CEAVFPBLOCK* pElement_X);
void EncodeVFPBlock(const _CEAVFPBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVFPBlock(_CEAVFPBLOCK* pElement_X);
uint8_t EmptySpaceVFPBlock(const _CEAVFPBLOCK* pElement_X);
// Whether the encoder can write the element as it stands.
inline bool VFPBlockFits(const _CEAVFPBLOCK* pElement_X) { return pElement_X->SVRNb_UB <= kCEAVFPMaxSVR; }
