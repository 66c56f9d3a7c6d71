#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cea/codec/cea_bytes.h"

// Room configuration data block (tag code 7, extended tag 19).

inline constexpr uint8_t kCEAExtTagRoomConfig = 19;

// The extended tag and the ten payload bytes of the block's layout.
inline constexpr uint8_t kRoomConfigDataSize = 11;
// Bytes a block longer than its layout can carry past it, under a 5-bit length field.
inline constexpr uint8_t kRoomConfigMaxExtra = kCEAMaxBlockLength - kRoomConfigDataSize;
// Data_UB[1] bit 6: the block describes speakers.
inline constexpr uint8_t kRoomConfigSpeakerFlag = 0x40;

struct _CEAROOMCONFIGDATABLOCK {
  uint8_t Length_UB;                     // bytes after the header held in Data_UB, 0..11
  uint8_t Data_UB[kRoomConfigDataSize];  // extended tag, then the ten payload bytes
  // The bytes a block read longer than its layout carries past it, kept as read and written
  // back after the full layout.
  uint8_t ExtraLength_UB;                // 0..20
  uint8_t Extra_UB[kRoomConfigMaxExtra];
};

void DecodeRoomConfigBlock(std::span<const uint8_t> Block, _CEAROOMCONFIGDATABLOCK* pElement_X);
void EncodeRoomConfigBlock(const _CEAROOMCONFIGDATABLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultRoomConfigBlock(_CEAROOMCONFIGDATABLOCK* pElement_X);
uint8_t EmptySpaceRoomConfigBlock(const _CEAROOMCONFIGDATABLOCK* pElement_X);

// Whether the encoder can write the element exactly as it stands.
inline bool RoomConfigBlockFits(const _CEAROOMCONFIGDATABLOCK* pElement_X) {
  return pElement_X->Length_UB <= kRoomConfigDataSize && pElement_X->ExtraLength_UB <= kRoomConfigMaxExtra;
}
