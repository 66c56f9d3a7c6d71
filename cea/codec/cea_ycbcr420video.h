#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cea/codec/cea_video.h"

// YCbCr 4:2:0 video data block (tag code 7, extended tag 14): one short video descriptor (SVD)
// per byte, as in the video data block.

// The length field also counts the extended tag byte.
inline constexpr uint8_t kCEAYCbCr420VideoMaxSVD = 30;
inline constexpr uint8_t kCEAExtTagYCbCr420Video = 14;

struct _CEAYCBCR420VIDEOBLOCK {
  uint8_t SVDNb_UB;
  _CEASHORTVIDEODESCRIPTOR SVD_X[kCEAYCbCr420VideoMaxSVD];
  bool operator==(const _CEAYCBCR420VIDEOBLOCK&) const = default;
};

void DecodeYCbCr420VideoBlock(std::span<const uint8_t> Block, _CEAYCBCR420VIDEOBLOCK* pElement_X);
void EncodeYCbCr420VideoBlock(const _CEAYCBCR420VIDEOBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultYCbCr420VideoBlock(_CEAYCBCR420VIDEOBLOCK* pElement_X);
uint8_t EmptySpaceYCbCr420VideoBlock(const _CEAYCBCR420VIDEOBLOCK* pElement_X);
inline bool YCbCr420VideoBlockFits(const _CEAYCBCR420VIDEOBLOCK* pElement_X) {
  return pElement_X->SVDNb_UB <= kCEAYCbCr420VideoMaxSVD;
}
