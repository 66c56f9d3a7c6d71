#include "cea/codec/cea_speakeralloc.h"

#include "cea/codec/cea_bytes.h"
#include "edid/edid_bits.h"

#include <algorithm>

using edid_bits::Bit;
using edid_bits::Flag;

namespace {

// The bits that carry a flag, per payload byte.
constexpr uint8_t kAssigned[3] = {0xBF, 0xFF, 0x07};
// Payload bytes of the layout.
constexpr std::size_t kLayoutLength = 3;

// The length field the element is written with: the layout's, or the longer one it was read with.
std::size_t WrittenLength(const _CEASPEAKERALLOCBLOCK& e) {
  return e.Short_B == 0 && e.Length_UB > kLayoutLength
             ? std::min<std::size_t>(e.Length_UB, kLayoutLength + sizeof e.Extra_UB)
             : kLayoutLength;
}

void Payload(const _CEASPEAKERALLOCBLOCK& e, uint8_t (&Out)[kLayoutLength]) {
  Out[0] = static_cast<uint8_t>(Flag(e.FLwFRw_B) << 7 | Flag(e.FLcFRc_B) << 5 | Flag(e.BC_B) << 4 | Flag(e.BLBR_B) << 3 |
                                Flag(e.FC_B) << 2 | Flag(e.LFE1_B) << 1 | Flag(e.FLFR_B) |
                                (e.Reserved_UB[0] & ~kAssigned[0]));
  Out[1] = static_cast<uint8_t>(Flag(e.TpSiLTpSiR_B) << 7 | Flag(e.SiLSiR_B) << 6 | Flag(e.TpBC_B) << 5 |
                                Flag(e.LFE2_B) << 4 | Flag(e.LSRS_B) << 3 | Flag(e.TpFC_B) << 2 | Flag(e.TpC_B) << 1 |
                                Flag(e.TpFLTpFR_B));
  Out[2] = static_cast<uint8_t>(Flag(e.BtFLBtFR_B) << 2 | Flag(e.BtFC_B) << 1 | Flag(e.TpBLTpBR_B) |
                                (e.Reserved_UB[2] & ~kAssigned[2]));
}

// A block read short goes back at its read length, plus the payload bytes up to the last one
// that carries a bit.
std::size_t ShortLength(const _CEASPEAKERALLOCBLOCK& e, const uint8_t (&Payload)[kLayoutLength]) {
  std::size_t Length = kLayoutLength;
  while (Length > e.Length_UB && Payload[Length - 1] == 0) --Length;
  return Length;
}

// The payload length the element is written with.
std::size_t PayloadLength(const _CEASPEAKERALLOCBLOCK& e) {
  if (e.Short_B == 0) return WrittenLength(e);
  uint8_t Bytes[kLayoutLength];
  Payload(e, Bytes);
  return ShortLength(e, Bytes);
}

}  // namespace

void DecodeSpeakerAllocBlock(std::span<const uint8_t> Block, _CEASPEAKERALLOCBLOCK* pElement_X) {
  // A block shorter than three payload bytes leaves the missing flags clear.
  const uint8_t B1 = cea_kind::ByteAt(Block, 1), B2 = cea_kind::ByteAt(Block, 2), B3 = cea_kind::ByteAt(Block, 3);
  _CEASPEAKERALLOCBLOCK& e = *pElement_X;
  e.FLwFRw_B = Bit(B1, 7);
  e.FLcFRc_B = Bit(B1, 5);
  e.BC_B = Bit(B1, 4);
  e.BLBR_B = Bit(B1, 3);
  e.FC_B = Bit(B1, 2);
  e.LFE1_B = Bit(B1, 1);
  e.FLFR_B = Bit(B1, 0);
  e.TpFLTpFR_B = Bit(B2, 0);
  e.TpC_B = Bit(B2, 1);
  e.TpFC_B = Bit(B2, 2);
  e.LSRS_B = Bit(B2, 3);
  e.LFE2_B = Bit(B2, 4);
  e.TpBC_B = Bit(B2, 5);
  e.SiLSiR_B = Bit(B2, 6);
  e.TpSiLTpSiR_B = Bit(B2, 7);
  e.TpBLTpBR_B = Bit(B3, 0);
  e.BtFC_B = Bit(B3, 1);
  e.BtFLBtFR_B = Bit(B3, 2);
  e.Reserved_UB[0] = B1 & ~kAssigned[0];
  e.Reserved_UB[1] = B2 & ~kAssigned[1];
  e.Reserved_UB[2] = B3 & ~kAssigned[2];
  const std::size_t Length = cea_kind::BodySize(Block);
  e.Short_B = Length < kLayoutLength ? 1 : 0;
  e.Length_UB = Length != kLayoutLength ? static_cast<uint8_t>(Length) : 0;
  for (std::size_t i = kLayoutLength + 1; i <= Length && i - kLayoutLength - 1 < sizeof e.Extra_UB; ++i)
    e.Extra_UB[i - kLayoutLength - 1] = Block[i];
}

void EncodeSpeakerAllocBlock(const _CEASPEAKERALLOCBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const _CEASPEAKERALLOCBLOCK& e = *pElement_X;
  uint8_t Bytes[kLayoutLength];
  Payload(e, Bytes);
  if (e.Short_B != 0) {
    const std::size_t Length = ShortLength(e, Bytes);
    Out.push_back(cea_kind::Header(4, Length));
    Out.insert(Out.end(), Bytes, Bytes + Length);
    return;
  }
  const std::size_t Length = WrittenLength(e);
  Out.push_back(cea_kind::Header(4, Length));
  Out.insert(Out.end(), Bytes, Bytes + kLayoutLength);
  Out.insert(Out.end(), e.Extra_UB, e.Extra_UB + (Length - kLayoutLength));
}

void DefaultSpeakerAllocBlock(_CEASPEAKERALLOCBLOCK* pElement_X) { *pElement_X = {}; }

uint8_t EmptySpaceSpeakerAllocBlock(const _CEASPEAKERALLOCBLOCK* pElement_X) {
  return static_cast<uint8_t>(1 + PayloadLength(*pElement_X));
}
