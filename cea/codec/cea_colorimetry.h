#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Colorimetry data block (tag code 7, extended tag 5): a fixed two-byte payload.

inline constexpr uint8_t kCEAExtTagColorimetry = 5;

struct _CEACOLORIMETRYBLOCK {
  int32_t xvYCC601_B;   // byte 2 bit 0
  int32_t xvYCC709_B;   // byte 2 bit 1
  int32_t sYCC601_B;    // byte 2 bit 2
  int32_t opYCC601_B;   // byte 2 bit 3
  int32_t opRGB_B;      // byte 2 bit 4
  int32_t BT2020cYCC_B; // byte 2 bit 5
  int32_t BT2020YCC_B;  // byte 2 bit 6
  int32_t BT2020RGB_B;  // byte 2 bit 7
  int32_t MD0_B;        // byte 3 bit 0
  int32_t MD1_B;        // byte 3 bit 1
  int32_t MD2_B;        // byte 3 bit 2
  int32_t MD3_B;        // byte 3 bit 3
  int32_t ICtCp_B;      // byte 3 bit 6
  int32_t ST2113RGB_B;  // byte 3 bit 7
  uint8_t Reserved_UB;  // byte 3 bits 5..4 as read
  // The length field as read (0 for a new element: the layout's 3). A shorter block keeps its
  // length until a flag needs the byte; bytes past the layout's two payload bytes are kept as read.
  uint8_t Length_UB;
  uint8_t Extra_UB[28];
  bool operator==(const _CEACOLORIMETRYBLOCK&) const = default;
};

void DecodeColorimetryBlock(std::span<const uint8_t> Block, _CEACOLORIMETRYBLOCK* pElement_X);
void EncodeColorimetryBlock(const _CEACOLORIMETRYBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultColorimetryBlock(_CEACOLORIMETRYBLOCK* pElement_X);
uint8_t EmptySpaceColorimetryBlock(const _CEACOLORIMETRYBLOCK* pElement_X);
// A fixed layout: every element fits.
inline bool ColorimetryBlockFits(const _CEACOLORIMETRYBLOCK*) { return true; }
