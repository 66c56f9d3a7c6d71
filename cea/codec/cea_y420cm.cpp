/*
 * Carries the capability map between block bytes and struct as opaque bytes, through the shared
 * extended-block helpers; the bits are not checked against the SVDs they refer to.
 */
#include "cea/codec/cea_y420cm.h"

#include "cea/codec/cea_bytes.h"

#include <algorithm>

void DecodeY420CMBlock(std::span<const uint8_t> Block, _CEAY420CMBLOCK* pElement_X) {
  pElement_X->MapLength_UB = cea_kind::CopyExtendedBody(Block, pElement_X->Map_UB, kCEAY420CMMaxMapBytes);
}

void EncodeY420CMBlock(const _CEAY420CMBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  cea_kind::AppendExtended(kCEAExtTagY420CM, pElement_X->Map_UB, pElement_X->MapLength_UB, kCEAY420CMMaxMapBytes, Out);
}

void DefaultY420CMBlock(_CEAY420CMBLOCK* pElement_X) { *pElement_X = {}; }

uint8_t EmptySpaceY420CMBlock(const _CEAY420CMBLOCK* pElement_X) {
  // Header, extended tag and map bytes: a full map of 30 gives 32. The cap stops large counts from
  // wrapping in uint8_t.
  return static_cast<uint8_t>(std::min(2 + pElement_X->MapLength_UB, 255));
}
