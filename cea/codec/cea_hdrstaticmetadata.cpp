#include "cea/codec/cea_hdrstaticmetadata.h"

#include "cea/codec/cea_bytes.h"
#include "edid/edid_bits.h"

#include <algorithm>

using edid_bits::Bit;
using edid_bits::Flag;

namespace {

// Bytes past the layout go out only after the whole layout, so that they keep their place.
std::size_t StaticExtra(const _CEAHDRSTATICMETADATABLOCK& e, uint8_t Length) {
  return Length == kCEAHDRStaticMaxLength ? std::min<std::size_t>(e.ExtraLength_UB, kCEAHDRStaticMaxExtra) : 0;
}

}  // namespace

void DecodeHDRStaticMetadataBlock(std::span<const uint8_t> Block, _CEAHDRSTATICMETADATABLOCK* pElement_X) {
  const std::size_t Payload = cea_kind::ExtendedBody(Block).size();
  const uint8_t Eotf = Payload >= 1 ? Block[2] : 0;
  const uint8_t Descriptor = Payload >= 2 ? Block[3] : 0;
  pElement_X->SDR_B = Bit(Eotf, 0);
  pElement_X->HDR_B = Bit(Eotf, 1);
  pElement_X->PQST2084_B = Bit(Eotf, 2);
  pElement_X->HLGBT2100_B = Bit(Eotf, 3);
  pElement_X->SMType1_B = Bit(Descriptor, 0);
  pElement_X->EOTFReserved_UB = Eotf & 0xF0;
  pElement_X->DescriptorReserved_UB = Descriptor & 0xFE;
  // Keep only the luminance bytes that are there; the two fixed bytes are always written.
  const std::size_t Luminance = Payload > 2 ? std::min<std::size_t>(Payload - 2, 3) : 0;
  uint8_t* const Targets[3] = {&pElement_X->MaxLuminance_UB, &pElement_X->MaxFrameAvgLuminance_UB,
                               &pElement_X->MinLuminance_UB};
  for (std::size_t i = 0; i < Luminance; ++i) *Targets[i] = Block[4 + i];
  pElement_X->Length_UB = static_cast<uint8_t>(Payload >= 2 ? kCEAHDRStaticMinLength + Luminance : 1 + Payload);
  const std::size_t Extra = Payload > 5 ? std::min<std::size_t>(Payload - 5, kCEAHDRStaticMaxExtra) : 0;
  pElement_X->ExtraLength_UB = static_cast<uint8_t>(Extra);
  std::copy_n(Block.begin() + 7, Extra, pElement_X->Extra_UB);
}

void EncodeHDRStaticMetadataBlock(const _CEAHDRSTATICMETADATABLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const _CEAHDRSTATICMETADATABLOCK& e = *pElement_X;
  const uint8_t Length = std::clamp(e.Length_UB, kCEAHDRStaticShortestLength, kCEAHDRStaticMaxLength);
  const std::size_t Extra = StaticExtra(e, Length);
  Out.push_back(cea_kind::ExtendedHeader(Length + Extra));
  Out.push_back(kCEAExtTagHDRStatic);
  if (Length > 1)
    Out.push_back(static_cast<uint8_t>(Flag(e.SDR_B) | Flag(e.HDR_B) << 1 | Flag(e.PQST2084_B) << 2 |
                                       Flag(e.HLGBT2100_B) << 3 | (e.EOTFReserved_UB & 0xF0)));
  if (Length > 2) Out.push_back(static_cast<uint8_t>(Flag(e.SMType1_B) | (e.DescriptorReserved_UB & 0xFE)));
  if (Length > 3) Out.push_back(e.MaxLuminance_UB);
  if (Length > 4) Out.push_back(e.MaxFrameAvgLuminance_UB);
  if (Length > 5) Out.push_back(e.MinLuminance_UB);
  Out.insert(Out.end(), e.Extra_UB, e.Extra_UB + Extra);
}

void DefaultHDRStaticMetadataBlock(_CEAHDRSTATICMETADATABLOCK* pElement_X) {
  *pElement_X = {};
  pElement_X->Length_UB = kCEAHDRStaticMinLength;
}

uint8_t EmptySpaceHDRStaticMetadataBlock(const _CEAHDRSTATICMETADATABLOCK* pElement_X) {
  const uint8_t Length = std::clamp(pElement_X->Length_UB, kCEAHDRStaticShortestLength, kCEAHDRStaticMaxLength);
  return static_cast<uint8_t>(1 + Length + StaticExtra(*pElement_X, Length));
}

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
    if (k > 3) std::copy_n(Block.begin() + static_cast<std::ptrdiff_t>(Pos + 4), k - 3, pElement_X->DescExtra_UB[i]);
    Taken = static_cast<uint8_t>(Taken + 1 + k);
    Remaining -= std::size_t{k} + 1;
    Pos += std::size_t{k} + 1;
  }
  pElement_X->Length_UB = static_cast<uint8_t>(1 + Taken);
  const std::size_t Rest = std::min<std::size_t>(Remaining, kCEAHDRDynamicMaxRest);
  pElement_X->RestLength_UB = static_cast<uint8_t>(Rest);
  std::copy_n(Block.begin() + static_cast<std::ptrdiff_t>(Pos), Rest, pElement_X->Rest_UB);
}

void EncodeHDRDynamicMetadataBlock(const _CEAHDRDYNAMICMETADATABLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const _CEAHDRDYNAMICMETADATABLOCK& e = *pElement_X;
  const std::size_t Header = Out.size();
  Out.push_back(0);
  Out.push_back(kCEAExtTagHDRDynamic);
  // Descriptors are written while at least three bytes of the length field remain.
  unsigned Counted = 2;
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
  Descriptors.RestLength_UB = 0;
  std::vector<uint8_t> Bytes;
  EncodeHDRDynamicMetadataBlock(&Descriptors, Bytes);
  return Bytes.size() <= 1u + kCEAMaxBlockLength;
}

void DefaultHDRDynamicMetadataBlock(_CEAHDRDYNAMICMETADATABLOCK* pElement_X) {
  *pElement_X = {};
  pElement_X->Length_UB = 1;
  pElement_X->SupportFlags_UB[0] = 1;
}

uint8_t EmptySpaceHDRDynamicMetadataBlock(const _CEAHDRDYNAMICMETADATABLOCK* pElement_X) {
  std::vector<uint8_t> Bytes;
  EncodeHDRDynamicMetadataBlock(pElement_X, Bytes);
  return cea_kind::SaturatedTerm(Bytes.size());
}
