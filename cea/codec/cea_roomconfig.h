#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cea/codec/cea_bytes.h"

// Room configuration (extended tag 19) and speaker location (extended tag 20) data blocks.

inline constexpr uint8_t kRoomConfigExtTag = 19;
inline constexpr uint8_t kSpeakerLocationExtTag = 20;

// The extended tag and the ten payload bytes of the block's layout.
inline constexpr uint8_t kRoomConfigDataSize = 11;
// Bytes a block longer than its layout can carry past it, under a 5-bit length field.
inline constexpr uint8_t kRoomConfigMaxExtra = kCEAMaxBlockLength - kRoomConfigDataSize;
// Data_UB[1] bit 6: the block describes speakers.
inline constexpr uint8_t kRoomConfigSpeakerFlag = 0x40;

// 5-bit header length less the extended tag: the descriptors of one block take at most 30 bytes.
inline constexpr uint8_t kSpeakerLocationMaxDescBytes = 30;
// The record's array; more than a block can hold (15 two-byte descriptors).
inline constexpr uint8_t kSpeakerLocationMaxDesc = 32;
// Descriptor sizes without and with the X, Y, Z coordinates.
inline constexpr uint8_t kSpeakerLocationDescSize = 2;
inline constexpr uint8_t kSpeakerLocationDescSizeXYZ = 5;
// First descriptor byte bit 6: coordinates follow.
inline constexpr uint8_t kSpeakerLocationCoordinatesBit = 0x40;

struct _CEAROOMCONFIGDATABLOCK {
  uint8_t Length_UB;                     // bytes after the header held in Data_UB, 0..11
  uint8_t Data_UB[kRoomConfigDataSize];  // extended tag, then the ten payload bytes
  // The bytes a block read longer than its layout carries past it, kept as read and written
  // back after the full layout.
  uint8_t ExtraLength_UB;                // 0..20
  uint8_t Extra_UB[kRoomConfigMaxExtra];
};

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

void DecodeRoomConfigBlock(std::span<const uint8_t> Block, _CEAROOMCONFIGDATABLOCK* pElement_X);
void EncodeRoomConfigBlock(const _CEAROOMCONFIGDATABLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultRoomConfigBlock(_CEAROOMCONFIGDATABLOCK* pElement_X);
uint8_t EmptySpaceRoomConfigBlock(const _CEAROOMCONFIGDATABLOCK* pElement_X);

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
inline bool RoomConfigBlockFits(const _CEAROOMCONFIGDATABLOCK* pElement_X) {
  return pElement_X->Length_UB <= kRoomConfigDataSize && pElement_X->ExtraLength_UB <= kRoomConfigMaxExtra;
}
inline bool SpeakerLocationBlockFits(const _CEASPEAKERLOCATIONDATABLOCK* pElement_X) {
  return pElement_X->SpeakerLocationDescNb_UB <= kSpeakerLocationMaxDesc &&
         SpeakerLocationDescBytes(pElement_X) <= kSpeakerLocationMaxDescBytes;
}
