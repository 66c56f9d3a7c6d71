/*
 * Reads and writes the 4:2:0 video block by wrapping the SVD run functions of the video data block
 * in an extended header, so both blocks treat the native flag alike.
 */
#include "cea/codec/cea_ycbcr420video.h"

#include "cea/codec/cea_bytes.h"

#include <algorithm>

void DecodeYCbCr420VideoBlock(std::span<const uint8_t> Block, _CEAYCBCR420VIDEOBLOCK* pElement_X) {
  // The length field counts the extended tag; a field of 0 leaves no SVD at all.
  pElement_X->SVDNb_UB = DecodeSVDs(cea_kind::ExtendedBody(Block), kCEAYCbCr420VideoMaxSVD, pElement_X->SVD_X);
}

void EncodeYCbCr420VideoBlock(const _CEAYCBCR420VIDEOBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const std::size_t Count = std::min<std::size_t>(pElement_X->SVDNb_UB, kCEAYCbCr420VideoMaxSVD);
  // The extra 1 is the extended tag: 30 SVDs give 31, the largest value a 5-bit length holds.
  Out.push_back(cea_kind::ExtendedHeader(Count + 1));
  Out.push_back(kCEAExtTagYCbCr420Video);
  EncodeSVDs(pElement_X->SVD_X, Count, Out);
}

void DefaultYCbCr420VideoBlock(_CEAYCBCR420VIDEOBLOCK* pElement_X) {
  *pElement_X = {};
  pElement_X->SVDNb_UB = 1;
  // Starts with one non-native SVD of VIC 1, the same as a new video data block.
  pElement_X->SVD_X[0] = {0, 1};
}

uint8_t EmptySpaceYCbCr420VideoBlock(const _CEAYCBCR420VIDEOBLOCK* pElement_X) {
  return static_cast<uint8_t>(std::min(2 + pElement_X->SVDNb_UB, 255));
}
