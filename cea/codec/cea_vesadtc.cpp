/*
 * Converts between the raw bytes of a transfer characteristic block and its struct. The stored
 * payload length drives both directions: it decides whether the colour byte exists and how many
 * increments follow. Values stay raw codes.
 */
#include "cea/codec/cea_vesadtc.h"

#include <algorithm>
#include <cstring>

#include "cea/codec/cea_bytes.h"

void DecodeVESADTCBlock(std::span<const uint8_t> Block, _CEAVESADTCBLOCK* pElement_X) {
  const std::span<const uint8_t> Body = cea_kind::Body(Block);
  pElement_X->Length_UB = static_cast<uint8_t>(Body.size());
  if (Body.empty()) {
    // Colour, first value and increments keep what the caller had in them; only the length is set.
    return;  // no colour byte: an empty block, written back as its bare header
  }
  // Byte 0x8F splits into colour 2 (green) and first value 15.
  pElement_X->Color = static_cast<_CEAVESADTCCOLOR>(Body[0] >> 6);
  pElement_X->FirstValue_UB = Body[0] & 0x3F;
  std::memcpy(pElement_X->Increment_UB, Body.data() + 1, Body.size() - 1);
}

void EncodeVESADTCBlock(const _CEAVESADTCBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const uint8_t Length = std::min(pElement_X->Length_UB, kVESADTCMaxLength);
  Out.push_back(cea_kind::Header(5, Length));
  // Must return here: the increment count below is Length - 1, which would be -1 for an empty
  // payload.
  if (Length == 0) {
    return;
  }
  Out.push_back(static_cast<uint8_t>(((pElement_X->Color & 0x03) << 6) | (pElement_X->FirstValue_UB & 0x3F)));
  Out.insert(Out.end(), pElement_X->Increment_UB, pElement_X->Increment_UB + (Length - 1));
}

void DefaultVESADTCBlock(_CEAVESADTCBLOCK* pElement_X) {
  *pElement_X = _CEAVESADTCBLOCK{};
  pElement_X->Color = VESADTCColorWhite;
  pElement_X->Length_UB = kVESADTCDefaultLength;
}

uint8_t EmptySpaceVESADTCBlock(const _CEAVESADTCBLOCK* pElement_X) {
  return cea_kind::SaturatedTerm(1u + pElement_X->Length_UB);
}
