#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Video data block (tag code 2) and YCbCr 4:2:0 video data block (tag code 7, extended
// tag 14): one short video descriptor (SVD) per byte.

// One SVD: VICs 1..64 carry the native flag in bit 7; other codes are plain bytes.
struct _CEASHORTVIDEODESCRIPTOR {
  int32_t Native_B;
  uint8_t VIC_UB;
  bool operator==(const _CEASHORTVIDEODESCRIPTOR&) const = default;
};

// The 5-bit length field holds at most 31 SVDs.
inline constexpr uint8_t kCEAVideoMaxSVD = 31;
// The 4:2:0 block's length field also counts its extended tag byte.
inline constexpr uint8_t kCEAYCbCr420VideoMaxSVD = 30;
inline constexpr uint8_t kCEAExtTagYCbCr420Video = 14;

struct _CEAVIDEOBLOCK {
  uint8_t SVDNb_UB;
  _CEASHORTVIDEODESCRIPTOR SVD_X[kCEAVideoMaxSVD];
  bool operator==(const _CEAVIDEOBLOCK&) const = default;
};

struct _CEAYCBCR420VIDEOBLOCK {
  uint8_t SVDNb_UB;
  _CEASHORTVIDEODESCRIPTOR SVD_X[kCEAYCbCr420VideoMaxSVD];
  bool operator==(const _CEAYCBCR420VIDEOBLOCK&) const = default;
};

// SVD byte <-> entry, shared with the editors that show a code box.
_CEASHORTVIDEODESCRIPTOR DecodeSVD(uint8_t Byte_UB);
uint8_t EncodeSVD(const _CEASHORTVIDEODESCRIPTOR& SVD_X);

void DecodeVideoBlock(std::span<const uint8_t> Block, _CEAVIDEOBLOCK* pElement_X);
void EncodeVideoBlock(const _CEAVIDEOBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVideoBlock(_CEAVIDEOBLOCK* pElement_X);
uint8_t EmptySpaceVideoBlock(const _CEAVIDEOBLOCK* pElement_X);
// Whether the encoder can write the element as it stands (code 15 refuses more SVDs first).
inline bool VideoBlockFits(const _CEAVIDEOBLOCK* pElement_X) { return pElement_X->SVDNb_UB <= kCEAVideoMaxSVD; }

void DecodeYCbCr420VideoBlock(std::span<const uint8_t> Block, _CEAYCBCR420VIDEOBLOCK* pElement_X);
void EncodeYCbCr420VideoBlock(const _CEAYCBCR420VIDEOBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultYCbCr420VideoBlock(_CEAYCBCR420VIDEOBLOCK* pElement_X);
uint8_t EmptySpaceYCbCr420VideoBlock(const _CEAYCBCR420VIDEOBLOCK* pElement_X);
inline bool YCbCr420VideoBlockFits(const _CEAYCBCR420VIDEOBLOCK* pElement_X) {
  return pElement_X->SVDNb_UB <= kCEAYCbCr420VideoMaxSVD;
}
