#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Extended data blocks (tag code 7) of extended tags that no kind claims. Like the blocks of
// unclaimed tag codes they are kept byte for byte and written back after every known kind.

struct _CEAUNKNOWNEXTENDEDBLOCK {
  uint8_t Length_UB;  // bytes after the extended tag code
  uint8_t ExtendedTag_UB;
  uint8_t Payload_UB[30];
  bool operator==(const _CEAUNKNOWNEXTENDEDBLOCK&) const = default;
};

void DecodeUnknownExtendedBlock(std::span<const uint8_t> Block, _CEAUNKNOWNEXTENDEDBLOCK* pElement_X);
void EncodeUnknownExtendedBlock(const _CEAUNKNOWNEXTENDEDBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultUnknownExtendedBlock(_CEAUNKNOWNEXTENDEDBLOCK* pElement_X);
uint8_t EmptySpaceUnknownExtendedBlock(const _CEAUNKNOWNEXTENDEDBLOCK* pElement_X);
// Whether the encoder can write the element as it stands.
inline bool UnknownExtendedBlockFits(const _CEAUNKNOWNEXTENDEDBLOCK* pElement_X) {
  return pElement_X->Length_UB <= sizeof pElement_X->Payload_UB;
}
