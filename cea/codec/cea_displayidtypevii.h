#pragma once

#include <cstdint>
#include <span>
#include <vector>

// DisplayID video timing data blocks carried in a CTA extension: type VII (extended tag 34, one
// detailed timing), type VIII (extended tag 35, timing codes) and type X (extended tag 42,
// formula-based timings). Every value is the block's raw code (counts and sizes minus 1).

inline constexpr uint8_t kDisplayIDTypeVIIExtTag = 0x22;
inline constexpr uint8_t kDisplayIDTypeVIIIExtTag = 0x23;
inline constexpr uint8_t kDisplayIDTypeXExtTag = 0x2A;

// Header, extended tag, revision byte and the 20-byte type VII descriptor.
inline constexpr uint8_t kDisplayIDTypeVIIBlockSize = 23;
// What a 5-bit length leaves after the layout's 22 bytes.
inline constexpr uint8_t kDisplayIDTypeVIIMaxExtra = 31 - (kDisplayIDTypeVIIBlockSize - 1);
// 5-bit header length less the extended tag and the flags byte leaves 29; the record holds 28.
inline constexpr uint8_t kDisplayIDTypeVIIIMaxCodeBytes = 28;
// Four 7-byte descriptors (28 bytes) fill the block's 29 bytes after the flags byte.
inline constexpr uint8_t kDisplayIDTypeXMaxDesc = 4;
inline constexpr uint8_t kDisplayIDTypeXDescSize6 = 6;
inline constexpr uint8_t kDisplayIDTypeXDescSize7 = 7;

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

struct _CEADISPLAYIDTYPEVIIIDATABLOCK {
  int32_t TwoByteCodes_B;
  int32_t YCbCr420_B;
  uint8_t CodeNb_UB;         // at most 28 one-byte or 14 two-byte codes
  uint8_t Code_UB[kDisplayIDTypeVIIIMaxCodeBytes];
  // The flags byte as read XOR the one this program writes for the fields above (0 for a new
  // block), so that its other bits come back.
  uint8_t FlagsDelta_UB;
  // A byte after the whole codes the record holds (an odd byte after two-byte codes, or a 29th
  // one-byte code), kept as read and written back while it cannot read as a code.
  uint8_t RestLength_UB;  // 0 or 1
  uint8_t Rest_UB;
  uint8_t ReadLength_UB;  // 1 for a block read without its flags byte, else 0
};

struct _CEADISPLAYIDTYPEXDESCRIPTOR {
  int32_t YCbCr420_B;
  uint8_t Stereo3D_UB;       // 2 bits
  int32_t CVTOption_B;
  uint8_t Formula_UB;        // 0..3 (3 bits read)
  uint16_t HActive_UW;
  uint16_t VActive_UW;
  uint16_t RefreshRate_UW;   // Hz - 1; 8 bits in 6-byte, 10 bits in 7-byte descriptors
  // Bits no field holds, as read: byte 0 bit 3, and byte 6 bits 7..2 of a 7-byte descriptor.
  uint8_t Reserved_UB[2];
};

struct _CEADISPLAYIDTYPEXDATABLOCK {
  uint8_t DescNb_UB;         // 0..4
  uint8_t DescSize_UB;       // 6 or 7
  _CEADISPLAYIDTYPEXDESCRIPTOR Desc_X[kDisplayIDTypeXMaxDesc];
  // The flags byte as read: its size code (written back while it gives the same size) and the
  // bits outside it (0 for a new block).
  uint8_t SizeCode_UB;
  uint8_t FlagsReserved_UB;
  // The bytes after the whole descriptors (fewer than one descriptor's), kept as read and
  // written back while they cannot read as a descriptor.
  uint8_t RestLength_UB;
  uint8_t Rest_UB[kDisplayIDTypeXDescSize7 - 1];
  uint8_t ReadLength_UB;  // 1 for a block read without its flags byte, else 0
};

void DecodeDisplayIDTypeVIIBlock(std::span<const uint8_t> Block, _CEADISPLAYIDTYPEVIIDATABLOCK* pElement_X);
void EncodeDisplayIDTypeVIIBlock(const _CEADISPLAYIDTYPEVIIDATABLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultDisplayIDTypeVIIBlock(_CEADISPLAYIDTYPEVIIDATABLOCK* pElement_X);
uint8_t EmptySpaceDisplayIDTypeVIIBlock(const _CEADISPLAYIDTYPEVIIDATABLOCK* pElement_X);

void DecodeDisplayIDTypeVIIIBlock(std::span<const uint8_t> Block, _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X);
void EncodeDisplayIDTypeVIIIBlock(const _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultDisplayIDTypeVIIIBlock(_CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X);
uint8_t EmptySpaceDisplayIDTypeVIIIBlock(const _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X);

void DecodeDisplayIDTypeXBlock(std::span<const uint8_t> Block, _CEADISPLAYIDTYPEXDATABLOCK* pElement_X);
void EncodeDisplayIDTypeXBlock(const _CEADISPLAYIDTYPEXDATABLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultDisplayIDTypeXBlock(_CEADISPLAYIDTYPEXDATABLOCK* pElement_X);
uint8_t EmptySpaceDisplayIDTypeXBlock(const _CEADISPLAYIDTYPEXDATABLOCK* pElement_X);

// Code bytes the element's codes take.
inline unsigned DisplayIDTypeVIIICodeBytes(const _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X) {
  return pElement_X->CodeNb_UB * (pElement_X->TwoByteCodes_B != 0 ? 2u : 1u);
}
// Every descriptor of a type X block takes 7 bytes when its size says 7, else 6.
inline uint8_t DisplayIDTypeXDescSize(const _CEADISPLAYIDTYPEXDATABLOCK* pElement_X) {
  return pElement_X->DescSize_UB == kDisplayIDTypeXDescSize7 ? kDisplayIDTypeXDescSize7 : kDisplayIDTypeXDescSize6;
}

// Whether the encoder can write the element exactly as it stands (type VII always can: fixed layout).
inline bool DisplayIDTypeVIIBlockFits(const _CEADISPLAYIDTYPEVIIDATABLOCK*) { return true; }
inline bool DisplayIDTypeVIIIBlockFits(const _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X) {
  return DisplayIDTypeVIIICodeBytes(pElement_X) <= kDisplayIDTypeVIIIMaxCodeBytes;
}
inline bool DisplayIDTypeXBlockFits(const _CEADISPLAYIDTYPEXDATABLOCK* pElement_X) {
  return pElement_X->DescNb_UB <= kDisplayIDTypeXMaxDesc;
}
