#pragma once

#include <cstdint>
#include <span>
#include <vector>

// HDMI audio data block (tag code 7, extended tag 18): multi-stream capability, up to six
// HDMI 3D audio descriptors and, with them, one 3D speaker allocation descriptor.

inline constexpr uint8_t kCEAExtTagHDMIAudio = 18;
// Three count bits could say 7; six descriptors and the speaker descriptor fill the block.
inline constexpr uint8_t kCEAHDMIAudioMaxDesc = 6;
// Bytes after the extended tag and the two payload bytes, under a 5-bit length.
inline constexpr uint8_t kCEAHDMIAudioMaxRest = 28;

enum _CEAHDMI3DSPEACKERALLOCTYPE : int32_t {
  CEA_HDMI3D_SPEAKER_10_2 = 0,
  CEA_HDMI3D_SPEAKER_22_2 = 1,
  CEA_HDMI3D_SPEAKER_30_2 = 2,
};

struct _CEAHDMI3DAUDIODESCRIPTOR {
  uint8_t AudioFormatCode_UB;  // 1 L-PCM, 9 One Bit Audio
  uint8_t MaxChannelNb_UB;     // 1..32
  int32_t Freq192kHz_B;
  int32_t Freq176kHz_B;
  int32_t Freq96kHz_B;
  int32_t Freq88kHz_B;
  int32_t Freq48kHz_B;
  int32_t Freq44kHz_B;
  int32_t Freq32kHz_B;
  int32_t Size24Bit_B;
  int32_t Size20Bit_B;
  int32_t Size16Bit_B;
  uint8_t FormatDependent_UB;  // fourth byte when the format is not L-PCM
  // Bits without a field in the first three bytes (7..4, 7..5, 7) and, for L-PCM, the
  // fourth byte's bits 7..3, as read.
  uint8_t Reserved_UB[4];
  bool operator==(const _CEAHDMI3DAUDIODESCRIPTOR&) const = default;
};

struct _CEAHDMIAUDIOBLOCK {
  uint8_t MaxStreamCount_UB;  // Max_Stream_Count - 1, 0..3
  int32_t NonMixed_B;
  uint8_t HDMI3DAudioDescNb_UB;
  _CEAHDMI3DAUDIODESCRIPTOR HDMI3DAudioDesc_X[kCEAHDMIAudioMaxDesc];
  // The type nibble minus 1: a nibble that names no type is kept as it is (-1 for 0).
  _CEAHDMI3DSPEACKERALLOCTYPE SpeakerAllocType;
  uint8_t SpeakerAlloc_UB[3];
  uint8_t SpeakerAllocReserved_UB;  // bits 3..0 of the speaker descriptor's fourth byte
  uint8_t Reserved_UB[2];           // bits 7..3 of both payload bytes, as read
  // The length field of a block read without its full fixed part (1 or 2), else 0: such a
  // block keeps its length until a field needs more.
  uint8_t ShortLength_UB;
  // The count bits as read and the descriptors read with them: while the element holds that
  // many descriptors, the bits go back as read (a count the block has no room for included).
  uint8_t ReadCount_UB;
  uint8_t ReadDescNb_UB;
  // Read with descriptors but without the speaker descriptor after them: it is written only
  // once it holds something other than the 10.2 type with no speaker.
  int32_t SpeakerDescAbsent_B;
  // The bytes after what the layout reads, kept as read and written last while the length has room.
  uint8_t RestLength_UB;
  uint8_t Rest_UB[kCEAHDMIAudioMaxRest];
  bool operator==(const _CEAHDMIAUDIOBLOCK&) const = default;
};

void DecodeHDMIAudioBlock(std::span<const uint8_t> Block, _CEAHDMIAUDIOBLOCK* pElement_X);
void EncodeHDMIAudioBlock(const _CEAHDMIAUDIOBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultHDMIAudioBlock(_CEAHDMIAUDIOBLOCK* pElement_X);
uint8_t EmptySpaceHDMIAudioBlock(const _CEAHDMIAUDIOBLOCK* pElement_X);
// Whether the encoder can write the element as it stands.
inline bool HDMIAudioBlockFits(const _CEAHDMIAUDIOBLOCK* pElement_X) {
  return pElement_X->HDMI3DAudioDescNb_UB <= kCEAHDMIAudioMaxDesc;
}
