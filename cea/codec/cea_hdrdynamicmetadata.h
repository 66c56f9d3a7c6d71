#pragma once

#include <cstdint>
#include <span>
#include <vector>

// HDR dynamic metadata data block (tag code 7, extended tag 7): up to five descriptors of a
// metadata type and its support flags.

inline constexpr uint8_t kCEAExtTagHDRDynamicMetadata = 7;
inline constexpr uint8_t kCEAHDRDynamicMaxDesc = 5;
// A descriptor's length byte may claim more than the type and one support-flags byte: the
// 30 bytes after the extended tag leave at most 26 more.
inline constexpr uint8_t kCEAHDRDynamicMaxDescExtra = 26;
// Bytes after the extended tag: 5-bit length less the tag itself.
inline constexpr uint8_t kCEAHDRDynamicMaxRest = 30;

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

void DecodeHDRDynamicMetadataBlock(std::span<const uint8_t> Block, _CEAHDRDYNAMICMETADATABLOCK* pElement_X);
void EncodeHDRDynamicMetadataBlock(const _CEAHDRDYNAMICMETADATABLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultHDRDynamicMetadataBlock(_CEAHDRDYNAMICMETADATABLOCK* pElement_X);
uint8_t EmptySpaceHDRDynamicMetadataBlock(const _CEAHDRDYNAMICMETADATABLOCK* pElement_X);
// Whether the descriptors fit the 5-bit length (the bytes after them are cut to the room left).
bool HDRDynamicMetadataBlockFits(const _CEAHDRDYNAMICMETADATABLOCK* pElement_X);
