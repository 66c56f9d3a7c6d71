#include "cea/codec/cea_colorimetry.h"

#include "cea/codec/cea_bytes.h"
#include "edid/edid_bits.h"

#include <algorithm>

using edid_bits::Bit;
using edid_bits::Flag;

namespace {

// The extended tag and the two flag bytes.
constexpr std::size_t kLayoutLength = 3;

// Payload byte n (1-based) follows the extended tag, byte 0 of the body; one beyond the
// block's length field is absent and reads as 0.
uint8_t PayloadByte(std::span<const uint8_t> Block, std::size_t n) {
  return cea_kind::ByteAt(cea_kind::Body(Block), n);
}

}  // namespace

void DecodeColorimetryBlock(std::span<const uint8_t> Block, _CEACOLORIMETRYBLOCK* pElement_X) {
  const uint8_t B2 = PayloadByte(Block, 1);
  const uint8_t B3 = PayloadByte(Block, 2);
  _CEACOLORIMETRYBLOCK& e = *pElement_X;
  e.xvYCC601_B = Bit(B2, 0);
  e.xvYCC709_B = Bit(B2, 1);
  e.sYCC601_B = Bit(B2, 2);
  e.opYCC601_B = Bit(B2, 3);
  e.opRGB_B = Bit(B2, 4);
  e.BT2020cYCC_B = Bit(B2, 5);
  e.BT2020YCC_B = Bit(B2, 6);
  e.BT2020RGB_B = Bit(B2, 7);
  e.MD0_B = Bit(B3, 0);
  e.MD1_B = Bit(B3, 1);
  e.MD2_B = Bit(B3, 2);
  e.MD3_B = Bit(B3, 3);
  e.ICtCp_B = Bit(B3, 6);
  e.ST2113RGB_B = Bit(B3, 7);
  e.Reserved_UB = B3 & 0x30;
  const std::size_t Length = cea_kind::BodySize(Block);
  e.Length_UB = static_cast<uint8_t>(Length);
  for (std::size_t i = kLayoutLength + 1; i <= Length && i - kLayoutLength - 1 < sizeof e.Extra_UB; ++i)
    e.Extra_UB[i - kLayoutLength - 1] = Block[i];
}

void EncodeColorimetryBlock(const _CEACOLORIMETRYBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const _CEACOLORIMETRYBLOCK& e = *pElement_X;
  const std::size_t Start = Out.size();
  const std::size_t Length =
      e.Length_UB == 0 ? kLayoutLength : std::min<std::size_t>(e.Length_UB, kLayoutLength + sizeof e.Extra_UB);
  Out.push_back(cea_kind::ExtendedHeader(std::max(Length, kLayoutLength)));
  Out.push_back(kCEAExtTagColorimetry);
  Out.push_back(static_cast<uint8_t>(Flag(e.xvYCC601_B) | Flag(e.xvYCC709_B) << 1 | Flag(e.sYCC601_B) << 2 |
                                     Flag(e.opYCC601_B) << 3 | Flag(e.opRGB_B) << 4 | Flag(e.BT2020cYCC_B) << 5 |
                                     Flag(e.BT2020YCC_B) << 6 | Flag(e.BT2020RGB_B) << 7));
  Out.push_back(static_cast<uint8_t>(Flag(e.MD0_B) | Flag(e.MD1_B) << 1 | Flag(e.MD2_B) << 2 | Flag(e.MD3_B) << 3 |
                                     Flag(e.ICtCp_B) << 6 | Flag(e.ST2113RGB_B) << 7 | (e.Reserved_UB & 0x30)));
  for (std::size_t i = kLayoutLength; i < Length; ++i) Out.push_back(e.Extra_UB[i - kLayoutLength]);
  // A block read without its flag bytes stays that short until a flag is set.
  if (Length < kLayoutLength) cea_kind::KeepReadLength(Out, Start, static_cast<uint8_t>(Length));
}

void DefaultColorimetryBlock(_CEACOLORIMETRYBLOCK* pElement_X) { *pElement_X = {}; }

uint8_t EmptySpaceColorimetryBlock(const _CEACOLORIMETRYBLOCK* pElement_X) {
  std::vector<uint8_t> Bytes;
  EncodeColorimetryBlock(pElement_X, Bytes);
  return static_cast<uint8_t>(Bytes.size());
}
