/*
 * Converts an HDR static metadata data block to an element of flags, luminance bytes and kept
 * leftovers, and back. Length_UB ties the two directions together: the decoder derives it from the
 * bytes present, and the encoder uses it to decide which bytes go out. Reserved bits and bytes
 * past the layout travel along, so an unedited block keeps them.
 */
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
  // A block that ends early reads its missing bytes as zero; Length_UB below records how short it
  // was.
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
  // Listed in block order, so a block with a single luminance byte fills the maximum and leaves
  // the other two alone.
  uint8_t* const Targets[3] = {&pElement_X->MaxLuminance_UB, &pElement_X->MaxFrameAvgLuminance_UB,
                               &pElement_X->MinLuminance_UB};
  for (std::size_t i = 0; i < Luminance; ++i) *Targets[i] = Block[4 + i];
  // A payload of 0 or 1 gives length 1 or 2, a payload of 4 gives 3 + 2 = 5, and anything from 5
  // up gives 6.
  pElement_X->Length_UB = static_cast<uint8_t>(Payload >= 2 ? kCEAHDRStaticMinLength + Luminance : 1 + Payload);
  const std::size_t Extra = Payload > 5 ? std::min<std::size_t>(Payload - 5, kCEAHDRStaticMaxExtra) : 0;
  pElement_X->ExtraLength_UB = static_cast<uint8_t>(Extra);
  std::copy_n(Block.begin() + 7, Extra, pElement_X->Extra_UB);
}

void EncodeHDRStaticMetadataBlock(const _CEAHDRSTATICMETADATABLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const _CEAHDRSTATICMETADATABLOCK& e = *pElement_X;
  // An element with length 0 is written as 1 and one with 9 as 6, so the optional bytes below
  // follow a length the layout knows.
  const uint8_t Length = std::clamp(e.Length_UB, kCEAHDRStaticShortestLength, kCEAHDRStaticMaxLength);
  const std::size_t Extra = StaticExtra(e, Length);
  Out.push_back(cea_kind::ExtendedHeader(Length + Extra));
  Out.push_back(kCEAExtTagHDRStaticMetadata);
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
  // Computed without encoding, so it has to stay in step with the encoder: header byte, Length and
  // extra bytes, at most 1 + 6 + 25 = 32.
  return static_cast<uint8_t>(1 + Length + StaticExtra(*pElement_X, Length));
}
