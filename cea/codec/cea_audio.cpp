#include "cea/codec/cea_audio.h"

#include "cea/codec/cea_audio_bits.h"
#include "cea/codec/cea_bytes.h"
#include "edid/edid_bits.h"

#include <algorithm>
#include <array>

using edid_bits::Bit;
using edid_bits::Flag;

namespace {

// AC-4 has only four rates: 192, 96, 48 and 44.1 kHz.
constexpr uint8_t kAC4Rates = 0x56;

// Channels - 1, with a channel count of 0 taken as 1 rather than wrapping to the maximum.
unsigned ChannelCode(const _CEASHORTAUDIODESCRIPTOR& d) {
  return d.MaxChannelNb_UB > 0 ? d.MaxChannelNb_UB - 1u : 0u;
}

// The bits of the three bytes that a field of this format code and extension holds.
std::array<uint8_t, 3> AssignedBits(uint8_t Code, uint8_t Ext) {
  // Code 0 has no meaning for the third byte, so all of it is kept as reserved.
  if (Code == 0) return {0x7F, 0x7F, 0x00};
  if (Code < 15) {
    const uint8_t B3 = Code == 1 || Code == 14 ? 0x07 : 0xFF;
    return {0x7F, 0x7F, B3};
  }
  switch (Ext) {
    // Five extension bits plus the two frame length flags; bit 0 stays reserved.
    case 4: case 5: case 6: return {0x7F, 0x7F, 0xFE};
    case 8: case 10: return {0x7F, 0x7F, 0xFF};
    case 11: return {0x7F, 0x7F, 0xFB};
    // No channel bits in the first byte, and 0x56 covers just the rate bits 6, 4, 2 and 1.
    case 12: return {0x78, 0x56, 0xFF};
    case 13: return {0xFF, 0xFF, 0xFF};
    // Only the extension code is known in the third byte; its low three bits are preserved as they
    // came.
    default: return {0x7F, 0x7F, 0xF8};
  }
}

}  // namespace

void DecodeShortAudioDescriptor(const uint8_t* pBytes_UB, _CEASHORTAUDIODESCRIPTOR* pDesc_X) {
  const uint8_t B1 = pBytes_UB[0], B2 = pBytes_UB[1], B3 = pBytes_UB[2];
  _CEASHORTAUDIODESCRIPTOR& d = *pDesc_X;
  d.AudioFormatCode_UB = (B1 >> 3) & 0x0F;
  const std::array<uint8_t, 3> Assigned = AssignedBits(d.AudioFormatCode_UB, static_cast<uint8_t>(B3 >> 3));
  for (std::size_t i = 0; i < 3; ++i) d.Reserved_UB[i] = pBytes_UB[i] & ~Assigned[i];
  if (d.AudioFormatCode_UB < 15) {
    d.MaxChannelNb_UB = static_cast<uint8_t>((B1 & 7) + 1);
    cea_audio::DecodeRates(B2, d);
    if (d.AudioFormatCode_UB == 1) cea_audio::DecodeSizes(B3, d);
    else if (d.AudioFormatCode_UB >= 2 && d.AudioFormatCode_UB <= 8) d.MaxBitRate_UB = B3;
    else if (d.AudioFormatCode_UB >= 9 && d.AudioFormatCode_UB <= 13) d.FormatDependent_UB = B3;
    else if (d.AudioFormatCode_UB == 14) d.Profile_UB = B3 & 7;
    return;
  }
  d.AudioFormatCodeExt_UB = B3 >> 3;
  switch (d.AudioFormatCodeExt_UB) {
    case 11:  // MPEG-H 3D Audio
      d.MaxChannelNb_UB = 1;
      d.MPEGHLevel_UB = B1 & 7;
      cea_audio::DecodeRates(B2, d);
      d.MPEGH_BP_B = Bit(B3, 1);
      d.MPEGH_LCP_B = Bit(B3, 0);
      break;
    case 12:  // AC-4 has only four rates
      d.MaxChannelNb_UB = 1;
      cea_audio::DecodeRates(B2 & kAC4Rates, d);
      d.FormatDependent_UB = B3 & 7;
      break;
    case 13:  // L-PCM 3D Audio: five channel bits spread over B1 and B2
      d.MaxChannelNb_UB = static_cast<uint8_t>(((B1 >> 7) & 1) * 8 + ((B2 >> 7) & 1) * 16 + (B1 & 7) + 1);
      cea_audio::DecodeRates(B2, d);
      cea_audio::DecodeSizes(B3, d);
      break;
    default:
      // Extensions 0..10 and the reserved 14..31 share the channel and rate bytes, so a
      // reserved descriptor keeps its first two bytes through a rewrite.
      d.MaxChannelNb_UB = static_cast<uint8_t>((B1 & 7) + 1);
      cea_audio::DecodeRates(B2, d);
      if (d.AudioFormatCodeExt_UB >= 4 && d.AudioFormatCodeExt_UB <= 10 && d.AudioFormatCodeExt_UB != 7 &&
          d.AudioFormatCodeExt_UB != 9) {
        d.FrameLength960_B = Bit(B3, 1);
        d.FrameLength1024_B = Bit(B3, 2);
        if (d.AudioFormatCodeExt_UB == 8 || d.AudioFormatCodeExt_UB == 10) d.MPS_B = Bit(B3, 0);
      }
      break;
  }
}

void EncodeShortAudioDescriptor(const _CEASHORTAUDIODESCRIPTOR* pDesc_X, uint8_t* pBytes_UB) {
  const _CEASHORTAUDIODESCRIPTOR& d = *pDesc_X;
  const uint8_t Code = d.AudioFormatCode_UB & 0x0F;
  uint8_t B1 = static_cast<uint8_t>(Code << 3 | (ChannelCode(d) & 7));
  uint8_t B2 = cea_audio::EncodeRates(d);
  uint8_t B3 = 0;
  if (Code < 15) {
    if (Code == 1) B3 = cea_audio::EncodeSizes(d);
    else if (Code >= 2 && Code <= 8) B3 = d.MaxBitRate_UB;
    else if (Code >= 9 && Code <= 13) B3 = d.FormatDependent_UB;
    else if (Code == 14) B3 = d.Profile_UB & 7;
  } else {
    const uint8_t Ext = d.AudioFormatCodeExt_UB & 0x1F;
    B3 = static_cast<uint8_t>(Ext << 3);
    switch (Ext) {
      case 4: case 5: case 6:
        B3 = static_cast<uint8_t>(B3 | Flag(d.FrameLength1024_B) << 2 | Flag(d.FrameLength960_B) << 1);
        break;
      case 8: case 10:
        B3 = static_cast<uint8_t>(B3 | Flag(d.FrameLength1024_B) << 2 | Flag(d.FrameLength960_B) << 1 | Flag(d.MPS_B));
        break;
      case 11:
        B1 = static_cast<uint8_t>(0x78 | (d.MPEGHLevel_UB & 7));
        B3 = static_cast<uint8_t>(B3 | Flag(d.MPEGH_BP_B) << 1 | Flag(d.MPEGH_LCP_B));
        break;
      case 12:
        B1 = 0x78;
        B2 = static_cast<uint8_t>(cea_audio::EncodeRates(d) & kAC4Rates);
        B3 |= d.FormatDependent_UB & 7;
        break;
      case 13: {
        const unsigned Channels = ChannelCode(d) & 0x1F;
        B1 = static_cast<uint8_t>(((Channels >> 3) & 1) << 7 | 0x78 | (Channels & 7));
        B2 = static_cast<uint8_t>(((Channels >> 4) & 1) << 7 | B2);
        B3 |= cea_audio::EncodeSizes(d);
        break;
      }
      default:
        break;
    }
  }
  const std::array<uint8_t, 3> Assigned = AssignedBits(Code, d.AudioFormatCodeExt_UB & 0x1F);
  pBytes_UB[0] = static_cast<uint8_t>(B1 | (d.Reserved_UB[0] & ~Assigned[0]));
  pBytes_UB[1] = static_cast<uint8_t>(B2 | (d.Reserved_UB[1] & ~Assigned[1]));
  pBytes_UB[2] = static_cast<uint8_t>(B3 | (d.Reserved_UB[2] & ~Assigned[2]));
}

namespace {

// The partial descriptor's bytes that go out after Count descriptors: all of them while the
// 5-bit length holds them, none once the descriptors need that room.
std::size_t WrittenPartial(const _CEAAUDIOBLOCK& e, std::size_t Count) {
  const std::size_t Partial = std::min<std::size_t>(e.PartialLength_UB, kCEAAudioMaxPartial);
  return 3 * Count + Partial <= kCEAMaxBlockLength ? Partial : 0;
}

}  // namespace

void DecodeAudioBlock(std::span<const uint8_t> Block, _CEAAUDIOBLOCK* pElement_X) {
  // Whole descriptors are decoded; the bytes of a partial one after them are kept as they are.
  const std::size_t Present = cea_kind::BodySize(Block);
  const std::size_t Count = std::min<std::size_t>(Present / 3, kCEAAudioMaxSAD);
  pElement_X->ShortAudioDescNb_UB = static_cast<uint8_t>(Count);
  for (std::size_t i = 0; i < Count; ++i)
    DecodeShortAudioDescriptor(Block.data() + 1 + 3 * i, &pElement_X->ShortAudioDesc_X[i]);
  const std::size_t Partial = std::min<std::size_t>(Present - 3 * Count, kCEAAudioMaxPartial);
  pElement_X->PartialLength_UB = static_cast<uint8_t>(Partial);
  std::copy_n(Block.begin() + static_cast<std::ptrdiff_t>(1 + 3 * Count), Partial, pElement_X->Partial_UB);
}

void EncodeAudioBlock(const _CEAAUDIOBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const std::size_t Count = std::min<std::size_t>(pElement_X->ShortAudioDescNb_UB, kCEAAudioMaxSAD);
  const std::size_t Partial = WrittenPartial(*pElement_X, Count);
  Out.push_back(cea_kind::Header(1, 3 * Count + Partial));
  for (std::size_t i = 0; i < Count; ++i) {
    uint8_t Bytes[3];
    EncodeShortAudioDescriptor(&pElement_X->ShortAudioDesc_X[i], Bytes);
    Out.insert(Out.end(), Bytes, Bytes + 3);
  }
  Out.insert(Out.end(), pElement_X->Partial_UB, pElement_X->Partial_UB + Partial);
}

// One L-PCM descriptor with one channel and no rate or size chosen, which encodes as 08 00 00.
void DefaultAudioBlock(_CEAAUDIOBLOCK* pElement_X) {
  *pElement_X = {};
  pElement_X->ShortAudioDescNb_UB = 1;
  pElement_X->ShortAudioDesc_X[0].AudioFormatCode_UB = 1;
  pElement_X->ShortAudioDesc_X[0].MaxChannelNb_UB = 1;
}

uint8_t EmptySpaceAudioBlock(const _CEAAUDIOBLOCK* pElement_X) {
  const std::size_t Count = std::min<std::size_t>(pElement_X->ShortAudioDescNb_UB, kCEAAudioMaxSAD);
  // An element over the limit is refused by the writer (code 16); its term still grows with it.
  return cea_kind::SaturatedTerm(1 + 3 * std::size_t{pElement_X->ShortAudioDescNb_UB} + WrittenPartial(*pElement_X, Count));
}
