#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Video data block (tag code 2): one short video descriptor (SVD) per byte.

// One SVD: VICs 1..64 carry the native flag in bit 7; other codes are plain bytes.
struct _CEASHORTVIDEODESCRIPTOR {
  int32_t Native_B;
  uint8_t VIC_UB;
  bool operator==(const _CEASHORTVIDEODESCRIPTOR&) const = default;
};

// The 5-bit length field holds at most 31 SVDs.
inline constexpr uint8_t kCEAVideoMaxSVD = 31;

struct _CEAVIDEOBLOCK {
  uint8_t SVDNb_UB;
  _CEASHORTVIDEODESCRIPTOR SVD_X[kCEAVideoMaxSVD];
  bool operator==(const _CEAVIDEOBLOCK&) const = default;
};

// SVD byte <-> entry, shared with the editors that show a code box.
_CEASHORTVIDEODESCRIPTOR DecodeSVD(uint8_t Byte_UB);
uint8_t EncodeSVD(const _CEASHORTVIDEODESCRIPTOR& SVD_X);
// A run of SVD bytes <-> entries, shared with the YCbCr 4:2:0 video block: DecodeSVDs reads at
// most Capacity of them and returns how many.
uint8_t DecodeSVDs(std::span<const uint8_t> Bytes, std::size_t Capacity, _CEASHORTVIDEODESCRIPTOR* pSVD_X);
void EncodeSVDs(const _CEASHORTVIDEODESCRIPTOR* pSVD_X, std::size_t Count, std::vector<uint8_t>& Out);

void DecodeVideoBlock(std::span<const uint8_t> Block, _CEAVIDEOBLOCK* pElement_X);
void EncodeVideoBlock(const _CEAVIDEOBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVideoBlock(_CEAVIDEOBLOCK* pElement_X);
uint8_t EmptySpaceVideoBlock(const _CEAVIDEOBLOCK* pElement_X);
// Whether the encoder can write the element as it stands (code 15 refuses more SVDs first).
inline bool VideoBlockFits(const _CEAVIDEOBLOCK* pElement_X) { return pElement_X->SVDNb_UB <= kCEAVideoMaxSVD; }
