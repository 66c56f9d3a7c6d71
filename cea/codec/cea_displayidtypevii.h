#pragma once

#include <cstdint>
#include <span>
#include <vector>

// DisplayID type VII video timing data block carried in a CTA extension (tag code 7, extended
// tag 34): one detailed timing. Every value is the block's raw code (counts and sizes minus 1).

inline constexpr uint8_t kCEAExtTagDisplayIDTypeVII = 0x22;

// Header, extended tag, revision byte and the 20-byte type VII descriptor.
inline constexpr uint8_t kDisplayIDTypeVIIBlockSize = 23;
// What a 5-bit length leaves after the layout's 22 bytes.
inline constexpr uint8_t kDisplayIDTypeVIIMaxExtra = 31 - (kDisplayIDTypeVIIBlockSize - 1);

struct _CEADISPLAYIDTYPEVIIDATABLOCK {
  uint32_t PixelClock_UL;    // kHz - 1, 24 bits
  uint16_t HActive_UW;
  uint16_t HBlank_UW;
  uint16_t HFrontPorch_UW;   // 15 bits
  uint16_t HSyncWidth_UW;
  uint16_t VActive_UW;
  uint16_t VBlank_UW;
  uint16_t VFrontPorch_UW;   // 15 bits
  uint16_t VSyncWidth_UW;
  uint8_t AspectCode_UB;     // 4 bits
  int32_t Interlaced_B;
  uint8_t Stereo3D_UB;       // 0 mono, 1 stereo, 2 mono or stereo (2 bits)
  int32_t YCbCr420_B;
  int32_t HSyncPolarity_B;   // 1 positive
  int32_t VSyncPolarity_B;   // 1 positive
  // The revision byte as read XOR the revision this program writes (0 for a new block), so
  // that its reserved bits come back.
  uint8_t RevisionDelta_UB;
  uint8_t ReadLength_UB;  // the length field of a block read short, else 0 (whole layout)
  // The bytes a block read longer than its layout carries after it, kept as read and written
  // back after the whole layout.
  uint8_t ExtraLength_UB;
  uint8_t Extra_UB[kDisplayIDTypeVIIMaxExtra];
};

void DecodeDisplayIDTypeVIIBlock(std::span<const uint8_t> Block, _CEADISPLAYIDTYPEVIIDATABLOCK* pElement_X);
void EncodeDisplayIDTypeVIIBlock(const _CEADISPLAYIDTYPEVIIDATABLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultDisplayIDTypeVIIBlock(_CEADISPLAYIDTYPEVIIDATABLOCK* pElement_X);
uint8_t EmptySpaceDisplayIDTypeVIIBlock(const _CEADISPLAYIDTYPEVIIDATABLOCK* pElement_X);

// A fixed layout: every element fits.
inline bool DisplayIDTypeVIIBlockFits(const _CEADISPLAYIDTYPEVIIDATABLOCK*) { return true; }
