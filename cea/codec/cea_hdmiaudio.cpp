/*
 * Converts the HDMI audio data block between its bytes and an element record, and tells how many
 * bytes an element takes up. Decoding caps the descriptor count by what the block holds before it
 * reads any descriptor, then looks for the speaker descriptor right behind the last one. Bits
 * without a field of their own are kept in reserved members and merged back on encoding. The size
 * function has to agree with the encoder, so for short blocks it runs the encoder and counts the
 * bytes.
 */
#include "cea/codec/cea_hdmiaudio.h"

#include "cea/codec/cea_bytes.h"

#include <algorithm>

namespace {

int32_t Bit(uint8_t Byte_UB, int Bit_i) { return (Byte_UB >> Bit_i) & 1; }
// Only bit 0 of the field counts, so flags must hold 0 or 1: a 2 would be written as 0.
uint8_t Flag(int32_t Flag_B, int Bit_i) { return static_cast<uint8_t>((Flag_B & 1) << Bit_i); }

// Header, extended tag and the two payload bytes come before the first descriptor.
constexpr std::size_t kFirstDescriptor = 4;
// The speaker allocation descriptor has this size too.
constexpr std::size_t kDescriptorSize = 4;

void DecodeDescriptor(const uint8_t* p, _CEAHDMI3DAUDIODESCRIPTOR& d) {
  d.AudioFormatCode_UB = p[0] & 0x0F;
  d.Reserved_UB[0] = p[0] & 0xF0;
  d.Reserved_UB[1] = p[1] & 0xE0;
  d.Reserved_UB[2] = p[2] & 0x80;
  // For other formats the whole fourth byte goes to FormatDependent_UB, so nothing is kept here.
  d.Reserved_UB[3] = d.AudioFormatCode_UB == 1 ? p[3] & 0xF8 : 0;
  d.MaxChannelNb_UB = static_cast<uint8_t>((p[1] & 0x1F) + 1);
  d.Freq192kHz_B = Bit(p[2], 6);
  d.Freq176kHz_B = Bit(p[2], 5);
  d.Freq96kHz_B = Bit(p[2], 4);
  d.Freq88kHz_B = Bit(p[2], 3);
  d.Freq48kHz_B = Bit(p[2], 2);
  d.Freq44kHz_B = Bit(p[2], 1);
  d.Freq32kHz_B = Bit(p[2], 0);
  if (d.AudioFormatCode_UB == 1) {
    d.Size24Bit_B = Bit(p[3], 2);
    d.Size20Bit_B = Bit(p[3], 1);
    d.Size16Bit_B = Bit(p[3], 0);
  } else {
    d.FormatDependent_UB = p[3];
  }
}

void EncodeDescriptor(const _CEAHDMI3DAUDIODESCRIPTOR& d, std::vector<uint8_t>& Out) {
  const uint8_t Format = d.AudioFormatCode_UB & 0x0F;
  Out.push_back(static_cast<uint8_t>(Format | (d.Reserved_UB[0] & 0xF0)));
  // The byte holds channels minus one, so 8 channels are written as 7. A count of 0 is written
  // like 1 instead of wrapping to 31.
  Out.push_back(static_cast<uint8_t>(((d.MaxChannelNb_UB > 0 ? d.MaxChannelNb_UB - 1u : 0u) & 0x1F) |
                                     (d.Reserved_UB[1] & 0xE0)));
  Out.push_back(Flag(d.Freq192kHz_B, 6) | Flag(d.Freq176kHz_B, 5) | Flag(d.Freq96kHz_B, 4) | Flag(d.Freq88kHz_B, 3) |
                Flag(d.Freq48kHz_B, 2) | Flag(d.Freq44kHz_B, 1) | Flag(d.Freq32kHz_B, 0) | (d.Reserved_UB[2] & 0x80));
  Out.push_back(Format == 1 ? Flag(d.Size24Bit_B, 2) | Flag(d.Size20Bit_B, 1) | Flag(d.Size16Bit_B, 0) |
                                  (d.Reserved_UB[3] & 0xF8)
                            : d.FormatDependent_UB);
}

}  // namespace

// Fields whose bytes are absent are not assigned and keep what the element held before the call.
void DecodeHDMIAudioBlock(std::span<const uint8_t> Block, _CEAHDMIAUDIOBLOCK* pElement_X) {
  _CEAHDMIAUDIOBLOCK& e = *pElement_X;
  const uint8_t P1 = CEAByteAt(Block, 2), P2 = CEAByteAt(Block, 3);
  e.MaxStreamCount_UB = P1 & 3;
  e.NonMixed_B = Bit(P1, 2);
  e.Reserved_UB[0] = P1 & 0xF8;
  e.Reserved_UB[1] = P2 & 0xF8;
  const uint8_t Length = CEAHeaderLength(Block);
  e.ShortLength_UB = Length >= 1 && Length < 3 ? Length : 0;
  // Only descriptors that are wholly inside the block, and at most what the element holds.
  const std::size_t Room = CEABytesAfter(Block, kFirstDescriptor) / kDescriptorSize;
  // A block of 12 bytes that claims 3 descriptors has room for (12 - 4) / 4 = 2, so 2 are decoded.
  const std::size_t Count = std::min<std::size_t>({std::size_t{P2 & 7u}, kCEAHDMIAudioMaxDesc, Room});
  e.HDMI3DAudioDescNb_UB = static_cast<uint8_t>(Count);
  for (std::size_t i = 0; i < Count; ++i)
    DecodeDescriptor(Block.data() + kFirstDescriptor + kDescriptorSize * i, e.HDMI3DAudioDesc_X[i]);
  const std::size_t Speaker = kFirstDescriptor + kDescriptorSize * Count;
  if (Count > 0 && Speaker + kDescriptorSize <= Block.size()) {
    std::copy_n(Block.begin() + Speaker, 3, e.SpeakerAlloc_UB);
    const uint8_t Type = Block[Speaker + 3] >> 4;
    e.SpeakerAllocType = static_cast<_CEAHDMI3DSPEACKERALLOCTYPE>(Type - 1);
    e.SpeakerAllocReserved_UB = Block[Speaker + 3] & 0x0F;
  }
}

void EncodeHDMIAudioBlock(const _CEAHDMIAUDIOBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const _CEAHDMIAUDIOBLOCK& e = *pElement_X;
  const std::size_t Count = std::min<std::size_t>(e.HDMI3DAudioDescNb_UB, kCEAHDMIAudioMaxDesc);
  const uint8_t P1 = static_cast<uint8_t>(Flag(e.NonMixed_B, 2) | (e.MaxStreamCount_UB & 3) | (e.Reserved_UB[0] & 0xF8));
  const uint8_t P2 = static_cast<uint8_t>(Count | (e.Reserved_UB[1] & 0xF8));
  if (Count == 0 && e.ShortLength_UB >= 1 && e.ShortLength_UB < 3) {
    // A short block grows only as far as a non-zero payload byte needs.
    const std::size_t Length = std::max<std::size_t>({e.ShortLength_UB, P1 != 0 ? 2u : 1u, P2 != 0 ? 3u : 1u});
    // The length counts the extended tag but not the header. With ShortLength_UB 1, P1 0 and P2 8
    // it becomes 3, so the zero P1 is written as well to keep P2 in its place.
    Out.push_back(CEAHeader(7, Length));
    Out.push_back(kCEAExtTagHDMIAudio);
    if (Length > 1) Out.push_back(P1);
    if (Length > 2) Out.push_back(P2);
    return;
  }
  // Six descriptors give 3 + 24 + 4 = 31, the largest value the header's five length bits can
  // hold.
  Out.push_back(CEAHeader(7, 3 + kDescriptorSize * Count + (Count > 0 ? kDescriptorSize : 0)));
  Out.push_back(kCEAExtTagHDMIAudio);
  Out.push_back(P1);
  Out.push_back(P2);
  for (std::size_t i = 0; i < Count; ++i) EncodeDescriptor(e.HDMI3DAudioDesc_X[i], Out);
  // Without audio descriptors the speaker fields are not written, whatever they contain.
  if (Count == 0) return;
  Out.insert(Out.end(), e.SpeakerAlloc_UB, e.SpeakerAlloc_UB + 3);
  // Any nibble the block was read with is written back, a reserved one included.
  const bool Representable = e.SpeakerAllocType >= -1 && e.SpeakerAllocType <= 14;
  // Undoes the decoder's minus 1: -1 becomes nibble 0 and 14 becomes 15.
  const uint8_t Nibble = Representable ? static_cast<uint8_t>(e.SpeakerAllocType + 1) : 0;
  Out.push_back(static_cast<uint8_t>(Nibble << 4 | (e.SpeakerAllocReserved_UB & 0x0F)));
}

void DefaultHDMIAudioBlock(_CEAHDMIAUDIOBLOCK* pElement_X) { *pElement_X = {}; }

uint8_t EmptySpaceHDMIAudioBlock(const _CEAHDMIAUDIOBLOCK* pElement_X) {
  const unsigned n = pElement_X->HDMI3DAudioDescNb_UB;
  if (n == 0 && pElement_X->ShortLength_UB >= 1 && pElement_X->ShortLength_UB < 3) {
    std::vector<uint8_t> Bytes;
    EncodeHDMIAudioBlock(pElement_X, Bytes);
    return static_cast<uint8_t>(Bytes.size());
  }
  // Two descriptors take 4 + 8 + 4 = 16 bytes, header included. The count is not capped at six
  // here, so the sum is limited to 255 to fit the return type.
  return static_cast<uint8_t>(std::min(4 + 4 * n + (n > 0 ? 4 : 0), 255u));
}
