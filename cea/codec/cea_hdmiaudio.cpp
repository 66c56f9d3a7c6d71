#include "cea/codec/cea_hdmiaudio.h"

#include "cea/codec/cea_audio_bits.h"
#include "cea/codec/cea_bytes.h"
#include "edid/edid_bits.h"

#include <algorithm>

using edid_bits::Bit;
using edid_bits::Flag;

namespace {

// Header, extended tag and the two payload bytes come before the first descriptor.
constexpr std::size_t kFirstDescriptor = 4;
// The speaker allocation descriptor has this size too.
constexpr std::size_t kDescriptorSize = 4;

void DecodeDescriptor(const uint8_t* p, _CEAHDMI3DAUDIODESCRIPTOR& d) {
  d.AudioFormatCode_UB = p[0] & 0x0F;
  d.Reserved_UB[0] = p[0] & 0xF0;
  d.Reserved_UB[1] = p[1] & 0xE0;
  d.Reserved_UB[2] = p[2] & 0x80;
  d.Reserved_UB[3] = d.AudioFormatCode_UB == 1 ? p[3] & 0xF8 : 0;
  d.MaxChannelNb_UB = static_cast<uint8_t>((p[1] & 0x1F) + 1);
  cea_audio::DecodeRates(p[2], d);
  if (d.AudioFormatCode_UB == 1) {
    cea_audio::DecodeSizes(p[3], d);
  } else {
    d.FormatDependent_UB = p[3];
  }
}

void EncodeDescriptor(const _CEAHDMI3DAUDIODESCRIPTOR& d, std::vector<uint8_t>& Out) {
  const uint8_t Format = d.AudioFormatCode_UB & 0x0F;
  Out.push_back(static_cast<uint8_t>(Format | (d.Reserved_UB[0] & 0xF0)));
  Out.push_back(static_cast<uint8_t>(((d.MaxChannelNb_UB > 0 ? d.MaxChannelNb_UB - 1u : 0u) & 0x1F) |
                                     (d.Reserved_UB[1] & 0xE0)));
  Out.push_back(static_cast<uint8_t>(cea_audio::EncodeRates(d) | (d.Reserved_UB[2] & 0x80)));
  Out.push_back(Format == 1 ? static_cast<uint8_t>(cea_audio::EncodeSizes(d) | (d.Reserved_UB[3] & 0xF8))
                            : d.FormatDependent_UB);
}

// Whether the speaker descriptor goes out after the descriptors.
bool WritesSpeakerDesc(const _CEAHDMIAUDIOBLOCK& e) {
  if (e.SpeakerDescAbsent_B == 0) return true;
  const bool Default = e.SpeakerAllocType == CEA_HDMI3D_SPEAKER_10_2 && e.SpeakerAllocReserved_UB == 0 &&
                       e.SpeakerAlloc_UB[0] == 0 && e.SpeakerAlloc_UB[1] == 0 && e.SpeakerAlloc_UB[2] == 0;
  return !Default;
}

}  // namespace

void DecodeHDMIAudioBlock(std::span<const uint8_t> Block, _CEAHDMIAUDIOBLOCK* pElement_X) {
  _CEAHDMIAUDIOBLOCK& e = *pElement_X;
  const uint8_t P1 = cea_kind::ByteAt(Block, 2), P2 = cea_kind::ByteAt(Block, 3);
  e.MaxStreamCount_UB = P1 & 3;
  e.NonMixed_B = Bit(P1, 2);
  e.Reserved_UB[0] = P1 & 0xF8;
  e.Reserved_UB[1] = P2 & 0xF8;
  const uint8_t Length = cea_kind::HeaderLength(Block);
  e.ShortLength_UB = Length >= 1 && Length < 3 ? Length : 0;
  // Only descriptors that are wholly inside the block, and at most what the element holds.
  const std::size_t End = 1 + cea_kind::BodySize(Block);
  const std::size_t Room = End > kFirstDescriptor ? (End - kFirstDescriptor) / kDescriptorSize : 0;
  const std::size_t Count = std::min<std::size_t>({std::size_t{P2 & 7u}, kCEAHDMIAudioMaxDesc, Room});
  e.HDMI3DAudioDescNb_UB = static_cast<uint8_t>(Count);
  e.ReadCount_UB = P2 & 7;
  e.ReadDescNb_UB = static_cast<uint8_t>(Count);
  for (std::size_t i = 0; i < Count; ++i)
    DecodeDescriptor(Block.data() + kFirstDescriptor + kDescriptorSize * i, e.HDMI3DAudioDesc_X[i]);
  std::size_t Read = std::min(End, kFirstDescriptor + kDescriptorSize * Count);
  if (Count > 0 && Read + kDescriptorSize <= End) {
    std::copy_n(Block.begin() + static_cast<std::ptrdiff_t>(Read), 3, e.SpeakerAlloc_UB);
    const uint8_t Type = Block[Read + 3] >> 4;
    e.SpeakerAllocType = static_cast<_CEAHDMI3DSPEACKERALLOCTYPE>(Type - 1);
    e.SpeakerAllocReserved_UB = Block[Read + 3] & 0x0F;
    Read += kDescriptorSize;
  } else if (Count > 0) {
    e.SpeakerDescAbsent_B = 1;
  }
  const std::size_t Rest = std::min<std::size_t>(End - Read, kCEAHDMIAudioMaxRest);
  e.RestLength_UB = static_cast<uint8_t>(Rest);
  std::copy_n(Block.begin() + static_cast<std::ptrdiff_t>(Read), Rest, e.Rest_UB);
}

void EncodeHDMIAudioBlock(const _CEAHDMIAUDIOBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const _CEAHDMIAUDIOBLOCK& e = *pElement_X;
  const std::size_t Count = std::min<std::size_t>(e.HDMI3DAudioDescNb_UB, kCEAHDMIAudioMaxDesc);
  const uint8_t CountBits = e.HDMI3DAudioDescNb_UB == e.ReadDescNb_UB ? e.ReadCount_UB & 7 : static_cast<uint8_t>(Count);
  const uint8_t P1 = static_cast<uint8_t>(Flag(e.NonMixed_B) << 2 | (e.MaxStreamCount_UB & 3) | (e.Reserved_UB[0] & 0xF8));
  const uint8_t P2 = static_cast<uint8_t>(CountBits | (e.Reserved_UB[1] & 0xF8));
  if (Count == 0 && e.ShortLength_UB >= 1 && e.ShortLength_UB < 3) {
    // A short block grows only as far as a non-zero payload byte needs.
    const std::size_t Length = std::max<std::size_t>({e.ShortLength_UB, P1 != 0 ? 2u : 1u, P2 != 0 ? 3u : 1u});
    Out.push_back(cea_kind::ExtendedHeader(Length));
    Out.push_back(kCEAExtTagHDMIAudio);
    if (Length > 1) Out.push_back(P1);
    if (Length > 2) Out.push_back(P2);
    return;
  }
  const std::size_t Header = Out.size();
  Out.push_back(0);
  Out.push_back(kCEAExtTagHDMIAudio);
  Out.push_back(P1);
  Out.push_back(P2);
  for (std::size_t i = 0; i < Count; ++i) EncodeDescriptor(e.HDMI3DAudioDesc_X[i], Out);
  if (Count > 0 && WritesSpeakerDesc(e)) {
    Out.insert(Out.end(), e.SpeakerAlloc_UB, e.SpeakerAlloc_UB + 3);
    // Any nibble the block was read with is written back, a reserved one included.
    const bool Representable = e.SpeakerAllocType >= -1 && e.SpeakerAllocType <= 14;
    const uint8_t Nibble = Representable ? static_cast<uint8_t>(e.SpeakerAllocType + 1) : 0;
    Out.push_back(static_cast<uint8_t>(Nibble << 4 | (e.SpeakerAllocReserved_UB & 0x0F)));
  }
  const std::size_t Written = Out.size() - Header - 1;
  const std::size_t Room = Written < kCEAMaxBlockLength ? kCEAMaxBlockLength - Written : 0;
  const std::size_t Rest = std::min<std::size_t>({e.RestLength_UB, kCEAHDMIAudioMaxRest, Room});
  Out.insert(Out.end(), e.Rest_UB, e.Rest_UB + Rest);
  Out[Header] = cea_kind::ExtendedHeader(Out.size() - Header - 1);
}

void DefaultHDMIAudioBlock(_CEAHDMIAUDIOBLOCK* pElement_X) { *pElement_X = {}; }

uint8_t EmptySpaceHDMIAudioBlock(const _CEAHDMIAUDIOBLOCK* pElement_X) {
  const unsigned n = pElement_X->HDMI3DAudioDescNb_UB;
  // An element over the limit is refused by the writer; its term still grows with it.
  if (n > kCEAHDMIAudioMaxDesc) return static_cast<uint8_t>(std::min(4 + 4 * n + 4, 255u));
  std::vector<uint8_t> Bytes;
  EncodeHDMIAudioBlock(pElement_X, Bytes);
  return static_cast<uint8_t>(Bytes.size());
}
