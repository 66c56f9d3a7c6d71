#include "cea/codec/cea_unknownextended.h"

#include "cea/codec/cea_bytes.h"

#include <algorithm>

void DecodeUnknownExtendedBlock(std::span<const uint8_t> Block, _CEAUNKNOWNEXTENDEDBLOCK* pElement_X) {
  pElement_X->ExtendedTag_UB = cea_kind::ByteAt(Block, 1);
  pElement_X->Length_UB = cea_kind::CopyExtendedBody(Block, pElement_X->Payload_UB, sizeof pElement_X->Payload_UB);
}

void EncodeUnknownExtendedBlock(const _CEAUNKNOWNEXTENDEDBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  cea_kind::AppendExtended(pElement_X->ExtendedTag_UB, pElement_X->Payload_UB, pElement_X->Length_UB,
                           kCEAMaxExtendedPayload, Out);
}

void DefaultUnknownExtendedBlock(_CEAUNKNOWNEXTENDEDBLOCK* pElement_X) { *pElement_X = {}; }

uint8_t EmptySpaceUnknownExtendedBlock(const _CEAUNKNOWNEXTENDEDBLOCK* pElement_X) {
  return static_cast<uint8_t>(std::min(2 + pElement_X->Length_UB, 255));
}
