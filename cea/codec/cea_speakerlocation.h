#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Speaker location data block (tag code 7, extended tag 20): two- or five-byte descriptors.

inline constexpr uint8_t kCEAExtTagSpeakerLocation = 20;

// 5-bit header length less the extended tag: the descriptors of one block take at most 30 bytes.
inline constexpr uint8_t kSpeakerLocationMaxDescBytes = 30;
// The record's array; more than a block can hold (15 two-byte descriptors).
inline constexpr uint8_t kSpeakerLocationMaxDesc = 32;
// Descriptor sizes without and with the X, Y, Z coordinates.
inline constexpr uint8_t kSpeakerLocationDescSize = 2;
inline constexpr uint8_t kSpeakerLocationDescSizeXYZ = 5;
// First descriptor byte bit 6: coordinates follow.
inline constexpr uint8_t kSpeakerLocationCoordinatesBit = 0x40;

struct _CEASPEAKERLOCATIONDESCRIPTOR {
  int32_t Coordinates_B;  // 1: the descriptor carries X, Y, Z (five bytes instead of two)
  uint8_t Data_UB[5];     // the descriptor's bytes as in the block
};

struct _CEASPEAKERLOCATIONDATABLOCK {
  uint8_t SpeakerLocationDescNb_UB;  // 0..32
  _CEASPEAKERLOCATIONDESCRIPTOR SpeakerLocationDesc_X[kSpeakerLocationMaxDesc];
  // The bytes of a last descriptor cut short by the block's end, kept as read and written after
  // the descriptors while the block has room for them.
  uint8_t RestLength_UB;
  uint8_t Rest_UB[kSpeakerLocationMaxDescBytes - 1];
};

void DecodeSpeakerLocationBlock(std::span<const uint8_t> Block, _CEASPEAKERLOCATIONDATABLOCK* pElement_X);
void EncodeSpeakerLocationBlock(const _CEASPEAKERLOCATIONDATABLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultSpeakerLocationBlock(_CEASPEAKERLOCATIONDATABLOCK* pElement_X);
uint8_t EmptySpaceSpeakerLocationBlock(const _CEASPEAKERLOCATIONDATABLOCK* pElement_X);

// Bytes one descriptor takes in the block.
inline uint8_t SpeakerLocationDescBytes(const _CEASPEAKERLOCATIONDESCRIPTOR& Desc) {
  return Desc.Coordinates_B != 0 ? kSpeakerLocationDescSizeXYZ : kSpeakerLocationDescSize;
}

// Bytes the element's descriptors take together (its count bounded by the array).
inline unsigned SpeakerLocationDescBytes(const _CEASPEAKERLOCATIONDATABLOCK* pElement_X) {
  unsigned Bytes = 0;
  const unsigned Count = pElement_X->SpeakerLocationDescNb_UB < kSpeakerLocationMaxDesc
                             ? pElement_X->SpeakerLocationDescNb_UB
                             : kSpeakerLocationMaxDesc;
  for (unsigned i = 0; i < Count; ++i) {
    Bytes += SpeakerLocationDescBytes(pElement_X->SpeakerLocationDesc_X[i]);
  }
  return Bytes;
}

// Whether the encoder can write the element exactly as it stands.
inline bool SpeakerLocationBlockFits(const _CEASPEAKERLOCATIONDATABLOCK* pElement_X) {
  return pElement_X->SpeakerLocationDescNb_UB <= kSpeakerLocationMaxDesc &&
         SpeakerLocationDescBytes(pElement_X) <= kSpeakerLocationMaxDescBytes;
}
