/*
 * Converts an HDR dynamic metadata data block to a fixed-size element and back. The decoder splits
 * the bytes into at most five descriptors and keeps whatever follows them as a tail; the encoder
 * clamps each descriptor's length and sets the header last, from the bytes it wrote. The fit check
 * and the size query run that same encoder into a scratch vector, so a layout change needs no
 * second length formula.
 */
#include "cea/codec/cea_hdrdynamicmetadata.h"

#include "cea/codec/cea_bytes.h"

#include <algorithm>

// Fields of descriptors that are not read stay untouched, so the element has to arrive
// zero-filled.
void DecodeHDRDynamicMetadataBlock(std::span<const uint8_t> Block, _CEAHDRDYNAMICMETADATABLOCK* pElement_X) {
  std::size_t Remaining = cea_kind::ExtendedBody(Block).size();
  std::size_t Pos = 2;
  uint8_t Taken = 0;
  for (std::size_t i = 0; i < kCEAHDRDynamicMaxDesc && Remaining >= 3; ++i) {
    const uint8_t k = Block[Pos];
    // A descriptor too short for its type, or running past the block, ends the list.
    if (k < 2 || std::size_t{k} + 1 > Remaining) break;
    pElement_X->DescLength_UB[i] = k;
    pElement_X->MetadataType_UW[i] = static_cast<uint16_t>(Block[Pos + 1] | Block[Pos + 2] << 8);
    if (k >= 3) pElement_X->SupportFlags_UB[i] = Block[Pos + 3];
    // With at most 30 bytes after the tag, k is at most 29 here, so the copy stays within the 26
    // bytes of DescExtra_UB.
    if (k > 3) std::copy_n(Block.begin() + static_cast<std::ptrdiff_t>(Pos + 4), k - 3, pElement_X->DescExtra_UB[i]);
    Taken = static_cast<uint8_t>(Taken + 1 + k);
    Remaining -= std::size_t{k} + 1;
    Pos += std::size_t{k} + 1;
  }
  // Two descriptors with k = 3 take 8 bytes and give 9; no descriptor gives 1.
  pElement_X->Length_UB = static_cast<uint8_t>(1 + Taken);
  const std::size_t Rest = std::min<std::size_t>(Remaining, kCEAHDRDynamicMaxRest);
  pElement_X->RestLength_UB = static_cast<uint8_t>(Rest);
  std::copy_n(Block.begin() + static_cast<std::ptrdiff_t>(Pos), Rest, pElement_X->Rest_UB);
}

void EncodeHDRDynamicMetadataBlock(const _CEAHDRDYNAMICMETADATABLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const _CEAHDRDYNAMICMETADATABLOCK& e = *pElement_X;
  const std::size_t Header = Out.size();
  Out.push_back(0);
  Out.push_back(kCEAExtTagHDRDynamicMetadata);
  // Descriptors are written while at least three bytes of the length field remain.
  unsigned Counted = 2;
  // With Length_UB 9 and two descriptors of length 3 the tests are 9 > 3, 9 > 7 and then 9 > 11,
  // which stops the loop.
  for (std::size_t i = 0; i < kCEAHDRDynamicMaxDesc && e.Length_UB > Counted + 1; ++i) {
    const uint8_t k = HDRDynamicDescLength(e.DescLength_UB[i]);
    Out.push_back(k);
    Out.push_back(static_cast<uint8_t>(e.MetadataType_UW[i] & 0xFF));
    Out.push_back(static_cast<uint8_t>(e.MetadataType_UW[i] >> 8));
    if (k >= 3) Out.push_back(e.SupportFlags_UB[i]);
    if (k > 3) Out.insert(Out.end(), e.DescExtra_UB[i], e.DescExtra_UB[i] + (k - 3));
    Counted += k + 1u;
  }
  // What followed the descriptors comes after them, as far as the 5-bit length has room.
  const std::size_t Room = Header + 1 + kCEAMaxBlockLength > Out.size() ? Header + 1 + kCEAMaxBlockLength - Out.size() : 0;
  const std::size_t Rest = std::min<std::size_t>({e.RestLength_UB, kCEAHDRDynamicMaxRest, Room});
  Out.insert(Out.end(), e.Rest_UB, e.Rest_UB + Rest);
  // The header tells what was written, so the next block never loses its first byte.
  Out[Header] = cea_kind::ExtendedHeader(Out.size() - Header - 1);
}

bool HDRDynamicMetadataBlockFits(const _CEAHDRDYNAMICMETADATABLOCK* pElement_X) {
  _CEAHDRDYNAMICMETADATABLOCK Descriptors = *pElement_X;
  // The encoder cuts only the tail to the room left, not the descriptors, so without a tail an
  // oversized result can only come from the descriptors.
  Descriptors.RestLength_UB = 0;
  std::vector<uint8_t> Bytes;
  EncodeHDRDynamicMetadataBlock(&Descriptors, Bytes);
  return Bytes.size() <= 1u + kCEAMaxBlockLength;
}

void DefaultHDRDynamicMetadataBlock(_CEAHDRDYNAMICMETADATABLOCK* pElement_X) {
  *pElement_X = {};
  pElement_X->Length_UB = 1;
  // Not written yet: Length_UB 1 covers no descriptor, and the flags byte also needs a
  // DescLength_UB of 3 or more.
  pElement_X->SupportFlags_UB[0] = 1;
}

uint8_t EmptySpaceHDRDynamicMetadataBlock(const _CEAHDRDYNAMICMETADATABLOCK* pElement_X) {
  std::vector<uint8_t> Bytes;
  EncodeHDRDynamicMetadataBlock(pElement_X, Bytes);
  return cea_kind::SaturatedTerm(Bytes.size());
}
