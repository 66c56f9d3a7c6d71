#pragma once

#include <cstdint>
#include <span>
#include <vector>

// DisplayID type X video timing data block carried in a CTA extension (tag code 7, extended
// tag 42): formula-based timings. Every value is the block's raw code (counts and sizes less 1).

inline constexpr uint8_t kCEAExtTagDisplayIDTypeX = 0x2A;

// Four 7-byte descriptors (28 bytes) fill the block's 29 bytes after the flags byte.
inline constexpr uint8_t kDisplayIDTypeXMaxDesc = 4;
inline constexpr uint8_t kDisplayIDTypeXDescSize6 = 6;
inline constexpr uint8_t kDisplayIDTypeXDescSize7 = 7;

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

void DecodeDisplayIDTypeXBlock(std::span<const uint8_t> Block, _CEADISPLAYIDTYPEXDATABLOCK* pElement_X);
void EncodeDisplayIDTypeXBlock(const _CEADISPLAYIDTYPEXDATABLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultDisplayIDTypeXBlock(_CEADISPLAYIDTYPEXDATABLOCK* pElement_X);
uint8_t EmptySpaceDisplayIDTypeXBlock(const _CEADISPLAYIDTYPEXDATABLOCK* pElement_X);

// Every descriptor of a type X block takes 7 bytes when its size says 7, else 6.
inline uint8_t DisplayIDTypeXDescSize(const _CEADISPLAYIDTYPEXDATABLOCK* pElement_X) {
  return pElement_X->DescSize_UB == kDisplayIDTypeXDescSize7 ? kDisplayIDTypeXDescSize7 : kDisplayIDTypeXDescSize6;
}

// Whether the encoder can write the element exactly as it stands.
inline bool DisplayIDTypeXBlockFits(const _CEADISPLAYIDTYPEXDATABLOCK* pElement_X) {
  return pElement_X->DescNb_UB <= kDisplayIDTypeXMaxDesc;
}
