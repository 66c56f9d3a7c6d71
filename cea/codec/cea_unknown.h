#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Data blocks of tag codes that no kind claims (0 and 6, and 7 without room for an extended
// tag). They are kept byte for byte and written back after every known kind, so that no data
// block is ever lost.

struct _CEAUNKNOWNBLOCK {
  uint8_t Length_UB;   // header bits 4..0, as far as the block is there
  uint8_t TagCode_UB;  // header bits 7..5: 0 or 6, or 7 for a header without extended tag
  uint8_t Payload_UB[31];
  bool operator==(const _CEAUNKNOWNBLOCK&) const = default;
};

void DecodeUnknownBlock(std::span<const uint8_t> Block, _CEAUNKNOWNBLOCK* pElement_X);
void EncodeUnknownBlock(const _CEAUNKNOWNBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultUnknownBlock(_CEAUNKNOWNBLOCK* pElement_X);
uint8_t EmptySpaceUnknownBlock(const _CEAUNKNOWNBLOCK* pElement_X);
// Whether the encoder can write the element as it stands.
inline bool UnknownBlockFits(const _CEAUNKNOWNBLOCK* pElement_X) {
  return pElement_X->Length_UB <= sizeof pElement_X->Payload_UB && pElement_X->TagCode_UB <= 7;
}
