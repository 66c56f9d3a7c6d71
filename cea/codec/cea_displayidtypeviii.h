#pragma once

#include <cstdint>
#include <span>
#include <vector>

// DisplayID type VIII video timing data block carried in a CTA extension (tag code 7, extended
// tag 35): timing codes. Every value is the block's raw code (counts and sizes minus 1).

inline constexpr uint8_t kCEAExtTagDisplayIDTypeVIII = 0x23;

// 5-bit header length less the extended tag and the flags byte leaves 29; the record holds 28.
inline constexpr uint8_t kDisplayIDTypeVIIIMaxCodeBytes = 28;

struct _CEADISPLAYIDTYPEVIIIDATABLOCK {
  int32_t TwoByteCodes_B;
  int32_t YCbCr420_B;
  uint8_t CodeNb_UB;         // at most 28 one-byte or 14 two-byte codes
  uint8_t Code_UB[kDisplayIDTypeVIIIMaxCodeBytes];
  // The flags byte as read XOR the one this program writes for the fields above (0 for a new
  // block), so that its other bits come back.
  uint8_t FlagsDelta_UB;
  // A byte after the whole codes the record holds (an odd byte after two-byte codes, or a 29th
  // one-byte code), kept as read and written back while it cannot read as a code.
  uint8_t RestLength_UB;  // 0 or 1
  uint8_t Rest_UB;
  uint8_t ReadLength_UB;  // 1 for a block read without its flags byte, else 0
};

void DecodeDisplayIDTypeVIIIBlock(std::span<const uint8_t> Block, _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X);
void EncodeDisplayIDTypeVIIIBlock(const _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultDisplayIDTypeVIIIBlock(_CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X);
uint8_t EmptySpaceDisplayIDTypeVIIIBlock(const _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X);

// Code bytes the element's codes take.
inline unsigned DisplayIDTypeVIIICodeBytes(const _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X) {
  return pElement_X->CodeNb_UB * (pElement_X->TwoByteCodes_B != 0 ? 2u : 1u);
}

// Whether the encoder can write the element exactly as it stands.
inline bool DisplayIDTypeVIIIBlockFits(const _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X) {
  return DisplayIDTypeVIIICodeBytes(pElement_X) <= kDisplayIDTypeVIIIMaxCodeBytes;
}
