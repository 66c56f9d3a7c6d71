#pragma once

#include <cstdint>
#include <span>
#include <vector>

// HDR static metadata data block (tag code 7, extended tag 6): the EOTFs, the static metadata
// descriptors and up to three luminance bytes.

inline constexpr uint8_t kCEAExtTagHDRStaticMetadata = 6;
// Extended tag, EOTF byte and descriptor byte, then up to three luminance bytes.
inline constexpr uint8_t kCEAHDRStaticMinLength = 3;
// A block read shorter (the extended tag alone, or with the EOTF byte) keeps its length.
inline constexpr uint8_t kCEAHDRStaticShortestLength = 1;
inline constexpr uint8_t kCEAHDRStaticMaxLength = 6;
// Bytes a block longer than its layout carries past the luminance bytes, under a 5-bit length.
inline constexpr uint8_t kCEAHDRStaticMaxExtra = 31 - kCEAHDRStaticMaxLength;
struct _CEAHDRSTATICMETADATABLOCK {
  uint8_t Length_UB;  // the length field, 3..6 (1 or 2 for a block read that short)
  int32_t SDR_B;
  int32_t HDR_B;
  int32_t PQST2084_B;
  int32_t HLGBT2100_B;
  int32_t SMType1_B;
  uint8_t MaxLuminance_UB;          // present when Length_UB >= 4
  uint8_t MaxFrameAvgLuminance_UB;  // present when Length_UB >= 5
  uint8_t MinLuminance_UB;          // present when Length_UB = 6
  uint8_t EOTFReserved_UB;          // EOTF byte bits 7..4 as read
  uint8_t DescriptorReserved_UB;    // descriptor byte bits 7..1 as read
  // The bytes a block read longer than its layout carries after the min luminance byte, kept as
  // read and written back while all three luminance bytes are.
  uint8_t ExtraLength_UB;
  uint8_t Extra_UB[kCEAHDRStaticMaxExtra];
  bool operator==(const _CEAHDRSTATICMETADATABLOCK&) const = default;
};

void DecodeHDRStaticMetadataBlock(std::span<const uint8_t> Block, _CEAHDRSTATICMETADATABLOCK* pElement_X);
void EncodeHDRStaticMetadataBlock(const _CEAHDRSTATICMETADATABLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultHDRStaticMetadataBlock(_CEAHDRSTATICMETADATABLOCK* pElement_X);
uint8_t EmptySpaceHDRStaticMetadataBlock(const _CEAHDRSTATICMETADATABLOCK* pElement_X);
// Whether the encoder can write the element as it stands.
inline bool HDRStaticMetadataBlockFits(const _CEAHDRSTATICMETADATABLOCK* pElement_X) {
  return pElement_X->Length_UB <= kCEAHDRStaticMaxLength && pElement_X->ExtraLength_UB <= kCEAHDRStaticMaxExtra;
}
