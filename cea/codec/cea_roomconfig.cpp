#include "cea/codec/cea_roomconfig.h"

#include <algorithm>

#include "cea/codec/cea_bytes.h"

void DecodeRoomConfigBlock(std::span<const uint8_t> Block, _CEAROOMCONFIGDATABLOCK* pElement_X) {
  const std::span<const uint8_t> Body = cea_kind::Body(Block);
  // The layout has exactly 11 bytes; a longer block keeps the rest beside them.
  const size_t Kept = std::min<size_t>(Body.size(), kRoomConfigDataSize);
  pElement_X->Length_UB = static_cast<uint8_t>(Kept);
  std::copy_n(Body.begin(), Kept, pElement_X->Data_UB);
  const size_t Extra = std::min<size_t>(Body.size() - Kept, kRoomConfigMaxExtra);
  pElement_X->ExtraLength_UB = static_cast<uint8_t>(Extra);
  std::copy_n(Body.begin() + Kept, Extra, pElement_X->Extra_UB);
}

namespace {

// Bytes past the layout that go out: only after the whole layout, so that they keep their place.
size_t WrittenExtra(const _CEAROOMCONFIGDATABLOCK* pElement_X, uint8_t Length) {
  return Length == kRoomConfigDataSize ? std::min<uint8_t>(pElement_X->ExtraLength_UB, kRoomConfigMaxExtra) : 0;
}

}  // namespace

void EncodeRoomConfigBlock(const _CEAROOMCONFIGDATABLOCK* pElement_X, std::vector<uint8_t>& Out) {
  // Written whatever its Speaker flag says, so a block carrying only display data survives; the
  // extended tag is always 19, so a zeroed record cannot turn into another kind on reload.
  const uint8_t Length = std::clamp<uint8_t>(pElement_X->Length_UB, 1, kRoomConfigDataSize);
  const size_t Extra = WrittenExtra(pElement_X, Length);
  Out.push_back(cea_kind::ExtendedHeader(Length + Extra));
  Out.push_back(kCEAExtTagRoomConfig);
  Out.insert(Out.end(), pElement_X->Data_UB + 1, pElement_X->Data_UB + Length);
  Out.insert(Out.end(), pElement_X->Extra_UB, pElement_X->Extra_UB + Extra);
}

void DefaultRoomConfigBlock(_CEAROOMCONFIGDATABLOCK* pElement_X) {
  *pElement_X = _CEAROOMCONFIGDATABLOCK{};
  pElement_X->Length_UB = kRoomConfigDataSize;
  pElement_X->Data_UB[0] = kCEAExtTagRoomConfig;  // as a reload of the written block holds it
}

uint8_t EmptySpaceRoomConfigBlock(const _CEAROOMCONFIGDATABLOCK* pElement_X) {
  // The header and the bytes after it, as the encoder writes them.
  const uint8_t Length = std::clamp<uint8_t>(pElement_X->Length_UB, 1, kRoomConfigDataSize);
  return static_cast<uint8_t>(1u + Length + WrittenExtra(pElement_X, Length));
}
