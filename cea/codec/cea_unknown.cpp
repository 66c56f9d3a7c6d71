#include "cea/codec/cea_unknown.h"

#include "cea/codec/cea_bytes.h"

#include <algorithm>

void DecodeUnknownBlock(std::span<const uint8_t> Block, _CEAUNKNOWNBLOCK* pElement_X) {
  // A block clipped at the end of the extension keeps what is there, and its rewritten
  // header says so.
  const std::span<const uint8_t> Body = cea_kind::Body(Block);
  pElement_X->TagCode_UB = cea_kind::ByteAt(Block, 0) >> 5;
  pElement_X->Length_UB = static_cast<uint8_t>(Body.size());
  std::copy(Body.begin(), Body.end(), pElement_X->Payload_UB);
}

void EncodeUnknownBlock(const _CEAUNKNOWNBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const std::size_t Length = std::min<std::size_t>(pElement_X->Length_UB, kCEAMaxBlockLength);
  Out.push_back(cea_kind::Header(pElement_X->TagCode_UB & 7, Length));
  Out.insert(Out.end(), pElement_X->Payload_UB, pElement_X->Payload_UB + Length);
}

void DefaultUnknownBlock(_CEAUNKNOWNBLOCK* pElement_X) { *pElement_X = {}; }

uint8_t EmptySpaceUnknownBlock(const _CEAUNKNOWNBLOCK* pElement_X) {
  // The sum is an int, so a Length_UB of 255 gives 255 here instead of wrapping to 0.
  return static_cast<uint8_t>(std::min(1 + pElement_X->Length_UB, 255));
}
