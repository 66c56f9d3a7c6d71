#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Audio data block (tag code 1): three bytes per short audio descriptor.

// 31 length bytes hold ten whole descriptors.
inline constexpr uint8_t kCEAAudioMaxSAD = 10;

struct _CEASHORTAUDIODESCRIPTOR {
  uint8_t AudioFormatCode_UB;     // 0..15; 15: the extension names the format
  uint8_t AudioFormatCodeExt_UB;  // 0..31, looked at only with format code 15
  uint8_t MaxChannelNb_UB;        // 1..32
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
  uint8_t MaxBitRate_UB;       // units of 8 kHz (format codes 2..8)
  uint8_t FormatDependent_UB;  // format codes 9..13; extension 12 (3 bits)
  uint8_t Profile_UB;          // format code 14, 0..7
  int32_t FrameLength960_B;
  int32_t FrameLength1024_B;
  int32_t MPS_B;
  int32_t MPEGH_BP_B;
  int32_t MPEGH_LCP_B;
  uint8_t MPEGHLevel_UB;  // 0..7
  // Bits that no field of this format holds (bit 7 of bytes 1 and 2, a reserved extension's
  // byte 3 bits 2..0 and the like), kept as read and written back while the format keeps
  // them unassigned.
  uint8_t Reserved_UB[3];
  bool operator==(const _CEASHORTAUDIODESCRIPTOR&) const = default;
};

// A length that is not a multiple of 3 leaves one or two bytes after the last descriptor.
inline constexpr uint8_t kCEAAudioMaxPartial = 2;

struct _CEAAUDIOBLOCK {
  uint8_t ShortAudioDescNb_UB;
  _CEASHORTAUDIODESCRIPTOR ShortAudioDesc_X[kCEAAudioMaxSAD];
  // The bytes of a partial descriptor after the last whole one, kept as read and written after
  // the descriptors while the header's length leaves them room.
  uint8_t PartialLength_UB;
  uint8_t Partial_UB[kCEAAudioMaxPartial];
  bool operator==(const _CEAAUDIOBLOCK&) const = default;
};

// One descriptor <-> its three bytes.
void DecodeShortAudioDescriptor(const uint8_t* pBytes_UB, _CEASHORTAUDIODESCRIPTOR* pDesc_X);
void EncodeShortAudioDescriptor(const _CEASHORTAUDIODESCRIPTOR* pDesc_X, uint8_t* pBytes_UB);

void DecodeAudioBlock(std::span<const uint8_t> Block, _CEAAUDIOBLOCK* pElement_X);
void EncodeAudioBlock(const _CEAAUDIOBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultAudioBlock(_CEAAUDIOBLOCK* pElement_X);
uint8_t EmptySpaceAudioBlock(const _CEAAUDIOBLOCK* pElement_X);
// Whether the encoder can write the element as it stands (code 16 refuses more SADs first).
inline bool AudioBlockFits(const _CEAAUDIOBLOCK* pElement_X) {
  return pElement_X->ShortAudioDescNb_UB <= kCEAAudioMaxSAD;
}
