#include "cea/codec/cea_displayidtypeviii.h"

#include <algorithm>
#include <cstring>

#include "cea/codec/cea_bytes.h"

namespace {

// Type VIII flags byte: bits 2..0 carry 1 when written.
constexpr uint8_t kTypeVIIIRevision = 0x01;
constexpr uint8_t kTypeVIIIYCbCr420Bit = 0x20;
constexpr uint8_t kTypeVIIITwoByteBit = 0x08;

}  // namespace

void DecodeDisplayIDTypeVIIIBlock(std::span<const uint8_t> Block, _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X) {
  const std::span<const uint8_t> Body = cea_kind::Body(Block);
  pElement_X->ReadLength_UB = cea_kind::ShortReadLength(Block, 2);
  // Without a flags byte the block is written back without one until a field needs it.
  const uint8_t Flags = Body.size() >= 2 ? Body[1] : 0;
  pElement_X->YCbCr420_B = (Flags & kTypeVIIIYCbCr420Bit) != 0 ? 1 : 0;
  pElement_X->TwoByteCodes_B = (Flags & kTypeVIIITwoByteBit) != 0 ? 1 : 0;
  if (Body.size() < 2) {
    return;
  }
  pElement_X->FlagsDelta_UB = static_cast<uint8_t>((Flags & ~(kTypeVIIIYCbCr420Bit | kTypeVIIITwoByteBit)) ^ kTypeVIIIRevision);
  const size_t Present = Body.size() - 2;
  const size_t Bytes = std::min<size_t>(Present, kDisplayIDTypeVIIIMaxCodeBytes);
  const size_t CodeSize = pElement_X->TwoByteCodes_B != 0 ? 2 : 1;
  pElement_X->CodeNb_UB = static_cast<uint8_t>(Bytes / CodeSize);
  const size_t Whole = pElement_X->CodeNb_UB * CodeSize;
  std::memcpy(pElement_X->Code_UB, Body.data() + 2, Whole);
  // What is left is at most one byte: an odd one after two-byte codes, or a 29th code.
  if (Present > Whole) {
    pElement_X->RestLength_UB = 1;
    pElement_X->Rest_UB = Body[2 + Whole];
  }
}

namespace {

// The byte after the codes goes out only where it cannot read as one more code.
bool WritesTypeVIIIRest(const _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X, unsigned Bytes) {
  if (pElement_X->RestLength_UB == 0 || 2u + Bytes + 1u > kCEAMaxBlockLength) return false;
  return pElement_X->TwoByteCodes_B != 0 || Bytes == kDisplayIDTypeVIIIMaxCodeBytes;
}

}  // namespace

void EncodeDisplayIDTypeVIIIBlock(const _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const unsigned Bytes = std::min<unsigned>(DisplayIDTypeVIIICodeBytes(pElement_X), kDisplayIDTypeVIIIMaxCodeBytes);
  const bool Rest = WritesTypeVIIIRest(pElement_X, Bytes);
  const size_t Start = Out.size();
  Out.push_back(cea_kind::ExtendedHeader(2u + Bytes + (Rest ? 1u : 0u)));
  Out.push_back(kCEAExtTagDisplayIDTypeVIII);
  const uint8_t Flags = static_cast<uint8_t>((pElement_X->YCbCr420_B != 0 ? kTypeVIIIYCbCr420Bit : 0) |
                                             (pElement_X->TwoByteCodes_B != 0 ? kTypeVIIITwoByteBit : 0) |
                                             kTypeVIIIRevision);
  Out.push_back(static_cast<uint8_t>(Flags ^ (pElement_X->FlagsDelta_UB & ~(kTypeVIIIYCbCr420Bit | kTypeVIIITwoByteBit))));
  Out.insert(Out.end(), pElement_X->Code_UB, pElement_X->Code_UB + Bytes);
  if (Rest) Out.push_back(pElement_X->Rest_UB);
  // A block read without its flags byte gets one only when a code or a flag needs it.
  if (pElement_X->ReadLength_UB != 0 && Bytes == 0 && !Rest && pElement_X->YCbCr420_B == 0 &&
      pElement_X->TwoByteCodes_B == 0 && pElement_X->FlagsDelta_UB == 0) {
    Out.resize(Start + 2);
    Out[Start] = cea_kind::ExtendedHeader(1);
  }
}

void DefaultDisplayIDTypeVIIIBlock(_CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X) {
  *pElement_X = _CEADISPLAYIDTYPEVIIIDATABLOCK{};
  pElement_X->CodeNb_UB = 1;  // one one-byte code of value 0
}

uint8_t EmptySpaceDisplayIDTypeVIIIBlock(const _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X) {
  // An element over its capacity is refused by the writer; its term still grows with it.
  if (!DisplayIDTypeVIIIBlockFits(pElement_X)) return cea_kind::SaturatedTerm(3u + DisplayIDTypeVIIICodeBytes(pElement_X));
  std::vector<uint8_t> Bytes;
  EncodeDisplayIDTypeVIIIBlock(pElement_X, Bytes);
  return cea_kind::SaturatedTerm(Bytes.size());
}
