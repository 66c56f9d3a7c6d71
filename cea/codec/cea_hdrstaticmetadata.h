#pragma once

#include <cstdint>
#include <span>
#include <vector>

// HDR static metadata data block (tag code 7, extended tag 6) and HDR dynamic metadata
// data block (tag code 7, extended tag 7).

inline constexpr uint8_t kCEAExtTagHDRStatic = 6;
inline constexpr uint8_t kCEAExtTagHDRDynamic = 7;
// Extended tag, EOTF byte and descriptor byte, then up to three luminance bytes.
inline constexpr uint8_t kCEAHDRStaticMinLength = 3;
// A block read shorter (the extended tag alone, or with the EOTF byte) keeps its length.
inline constexpr uint8_t kCEAHDRStaticShortestLength = 1;
inline constexpr uint8_t kCEAHDRStaticMaxLength = 6;
// Bytes a block longer than its layout carries past the luminance bytes, under a 5-bit length.
inline constexpr uint8_t kCEAHDRStaticMaxExtra = 31 - kCEAHDRStaticMaxLength;
inline constexpr uint8_t kCEAHDRDynamicMaxDesc = 5;
// A descriptor's length byte may claim more than the type and one support-flags byte: the
// 30 bytes after the extended tag leave at most 26 more.
inline constexpr uint8_t kCEAHDRDynamicMaxDescExtra = 26;
// Bytes after the extended tag: 5-bit length less the tag itself.
inline constexpr uint8_t kCEAHDRDynamicMaxRest = 30;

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

struct _CEAHDRDYNAMICMETADATABLOCK {
  uint8_t Length_UB;  // 1 + the bytes of all descriptors (the length field, less RestLength_UB)
  // Bytes after the descriptor's length byte: 2 or 3 as the types have them, or more as read.
  uint8_t DescLength_UB[kCEAHDRDynamicMaxDesc];
  uint16_t MetadataType_UW[kCEAHDRDynamicMaxDesc];
  uint8_t SupportFlags_UB[kCEAHDRDynamicMaxDesc];  // used when DescLength_UB is 3 or more
  // The bytes of a descriptor read longer than 3, after its support-flags byte, as read.
  uint8_t DescExtra_UB[kCEAHDRDynamicMaxDesc][kCEAHDRDynamicMaxDescExtra];
  // What follows the descriptors the element holds (a sixth one, or one too short for its type
  // or running past the block), kept as read and written after them while the length has room.
  uint8_t RestLength_UB;
  uint8_t Rest_UB[kCEAHDRDynamicMaxRest];
  bool operator==(const _CEAHDRDYNAMICMETADATABLOCK&) const = default;
};

// Bytes after a descriptor's length byte as the encoder writes them.
inline uint8_t HDRDynamicDescLength(uint8_t DescLength_UB) {
  return DescLength_UB < 2 ? 2 : DescLength_UB > 3 + kCEAHDRDynamicMaxDescExtra ? 3 + kCEAHDRDynamicMaxDescExtra
                                                                                 : DescLength_UB;
}

void DecodeHDRStaticMetadataBlock(std::span<const uint8_t> Block, _CEAHDRSTATICMETADATABLOCK* pElement_X);
void EncodeHDRStaticMetadataBlock(const _CEAHDRSTATICMETADATABLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultHDRStaticMetadataBlock(_CEAHDRSTATICMETADATABLOCK* pElement_X);
uint8_t EmptySpaceHDRStaticMetadataBlock(const _CEAHDRSTATICMETADATABLOCK* pElement_X);
// Whether the encoder can write the element as it stands.
inline bool HDRStaticMetadataBlockFits(const _CEAHDRSTATICMETADATABLOCK* pElement_X) {
  return pElement_X->Length_UB <= kCEAHDRStaticMaxLength && pElement_X->ExtraLength_UB <= kCEAHDRStaticMaxExtra;
}

void DecodeHDRDynamicMetadataBlock(std::span<const uint8_t> Block, _CEAHDRDYNAMICMETADATABLOCK* pElement_X);
void EncodeHDRDynamicMetadataBlock(const _CEAHDRDYNAMICMETADATABLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultHDRDynamicMetadataBlock(_CEAHDRDYNAMICMETADATABLOCK* pElement_X);
uint8_t EmptySpaceHDRDynamicMetadataBlock(const _CEAHDRDYNAMICMETADATABLOCK* pElement_X);
// Whether the descriptors fit the 5-bit length (the bytes after them are cut to the room left).
bool HDRDynamicMetadataBlockFits(const _CEAHDRDYNAMICMETADATABLOCK* pElement_X);
