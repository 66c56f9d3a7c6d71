#include "cea/codec/cea_speakerlocation.h"

#include <algorithm>
#include <cstring>

#include "cea/codec/cea_bytes.h"

void DecodeSpeakerLocationBlock(std::span<const uint8_t> Block, _CEASPEAKERLOCATIONDATABLOCK* pElement_X) {
  const std::span<const uint8_t> Body = cea_kind::Body(Block);
  if (Body.empty()) {
    return;
  }
  const std::span<const uint8_t> Descs = Body.subspan(1);
  size_t Pos = 0;
  uint8_t Count = 0;
  while (Pos < Descs.size() && Count < kSpeakerLocationMaxDesc) {
    const bool WithXYZ = (Descs[Pos] & kSpeakerLocationCoordinatesBit) != 0;
    const size_t Size = WithXYZ ? kSpeakerLocationDescSizeXYZ : kSpeakerLocationDescSize;
    if (Pos + Size > Descs.size()) {
      break;  // a last descriptor cut off by the block's end is not a descriptor
    }
    _CEASPEAKERLOCATIONDESCRIPTOR& Desc = pElement_X->SpeakerLocationDesc_X[Count];
    Desc.Coordinates_B = WithXYZ ? 1 : 0;
    std::memcpy(Desc.Data_UB, Descs.data() + Pos, Size);
    Pos += Size;
    ++Count;
  }
  pElement_X->SpeakerLocationDescNb_UB = Count;
  const size_t Rest = std::min<size_t>(Descs.size() - Pos, sizeof pElement_X->Rest_UB);
  pElement_X->RestLength_UB = static_cast<uint8_t>(Rest);
  std::copy_n(Descs.begin() + static_cast<std::ptrdiff_t>(Pos), Rest, pElement_X->Rest_UB);
}

namespace {

// The descriptors the encoder writes (as many as fit the block's 30 bytes) and their bytes.
struct WrittenDescriptors {
  unsigned Count = 0;
  unsigned Bytes = 0;
  unsigned Rest = 0;  // bytes of the cut-short descriptor that still fit after them
};

WrittenDescriptors Written(const _CEASPEAKERLOCATIONDATABLOCK* pElement_X) {
  const unsigned Count = std::min<unsigned>(pElement_X->SpeakerLocationDescNb_UB, kSpeakerLocationMaxDesc);
  WrittenDescriptors W;
  while (W.Count < Count &&
         W.Bytes + SpeakerLocationDescBytes(pElement_X->SpeakerLocationDesc_X[W.Count]) <= kSpeakerLocationMaxDescBytes) {
    W.Bytes += SpeakerLocationDescBytes(pElement_X->SpeakerLocationDesc_X[W.Count]);
    ++W.Count;
  }
  const unsigned Rest = std::min<unsigned>(pElement_X->RestLength_UB, sizeof pElement_X->Rest_UB);
  W.Rest = W.Bytes + Rest <= kSpeakerLocationMaxDescBytes ? Rest : 0;
  return W;
}

}  // namespace

void EncodeSpeakerLocationBlock(const _CEASPEAKERLOCATIONDATABLOCK* pElement_X, std::vector<uint8_t>& Out) {
  // The header is built from the descriptors that fit its 5-bit length, never from the count alone.
  const WrittenDescriptors W = Written(pElement_X);
  // An element without descriptors is still written as its bare header: a loaded block must
  // never vanish on a rewrite, and the two bytes are what the empty-space term reserves.
  Out.push_back(cea_kind::ExtendedHeader(1u + W.Bytes + W.Rest));
  Out.push_back(kCEAExtTagSpeakerLocation);
  for (unsigned i = 0; i < W.Count; ++i) {
    const _CEASPEAKERLOCATIONDESCRIPTOR& Desc = pElement_X->SpeakerLocationDesc_X[i];
    // Bit 6 must agree with the size written, or the next reader would split the bytes elsewhere.
    const uint8_t First = static_cast<uint8_t>((Desc.Data_UB[0] & ~kSpeakerLocationCoordinatesBit) |
                                               (Desc.Coordinates_B != 0 ? kSpeakerLocationCoordinatesBit : 0));
    Out.push_back(First);
    Out.insert(Out.end(), Desc.Data_UB + 1, Desc.Data_UB + SpeakerLocationDescBytes(Desc));
  }
  Out.insert(Out.end(), pElement_X->Rest_UB, pElement_X->Rest_UB + W.Rest);
}

void DefaultSpeakerLocationBlock(_CEASPEAKERLOCATIONDATABLOCK* pElement_X) {
  *pElement_X = _CEASPEAKERLOCATIONDATABLOCK{};
}

uint8_t EmptySpaceSpeakerLocationBlock(const _CEASPEAKERLOCATIONDATABLOCK* pElement_X) {
  const WrittenDescriptors W = Written(pElement_X);
  // Descriptors past the block's room are not written, but they count, as the editor adds them.
  return cea_kind::SaturatedTerm(2u + SpeakerLocationDescBytes(pElement_X) + W.Rest);
}
