/*
 * Translates video descriptors between single bytes and native flag/VIC pairs, then builds the
 * video data block on top of that. The run functions take a plain array and a limit, so blocks
 * with another header or capacity can use them.
 */
#include "cea/codec/cea_video.h"

#include "cea/codec/cea_bytes.h"

#include <algorithm>

namespace {

// Bytes 1..64 and 129..192 are VICs 1..64, bit 7 being the native flag.
bool CarriesNativeFlag(uint8_t Byte_UB) {
  // Byte 144 (0x90) gives 16, so it is VIC 16 with the native flag. Byte 193 gives 65 and byte 128
  // gives 0, so both stay plain codes.
  const uint8_t Vic = Byte_UB & 0x7F;
  return Vic >= 1 && Vic <= 64;
}

}  // namespace

_CEASHORTVIDEODESCRIPTOR DecodeSVD(uint8_t Byte_UB) {
  if (CarriesNativeFlag(Byte_UB)) return {Byte_UB >> 7, static_cast<uint8_t>(Byte_UB & 0x7F)};
  return {0, Byte_UB};
}

uint8_t EncodeSVD(const _CEASHORTVIDEODESCRIPTOR& SVD_X) {
  // Codes above 64 use bit 7 as part of the number, so Native_B is ignored for them.
  if (SVD_X.VIC_UB > 64) return SVD_X.VIC_UB;
  return static_cast<uint8_t>((SVD_X.Native_B != 0 ? 0x80 : 0) | SVD_X.VIC_UB);
}

uint8_t DecodeSVDs(std::span<const uint8_t> Bytes, std::size_t Capacity, _CEASHORTVIDEODESCRIPTOR* pSVD_X) {
  const std::size_t Count = std::min(Bytes.size(), Capacity);
  for (std::size_t i = 0; i < Count; ++i) pSVD_X[i] = DecodeSVD(Bytes[i]);
  return static_cast<uint8_t>(Count);
}

void EncodeSVDs(const _CEASHORTVIDEODESCRIPTOR* pSVD_X, std::size_t Count, std::vector<uint8_t>& Out) {
  for (std::size_t i = 0; i < Count; ++i) Out.push_back(EncodeSVD(pSVD_X[i]));
}

void DecodeVideoBlock(std::span<const uint8_t> Block, _CEAVIDEOBLOCK* pElement_X) {
  pElement_X->SVDNb_UB = DecodeSVDs(cea_kind::Body(Block), kCEAVideoMaxSVD, pElement_X->SVD_X);
}

void EncodeVideoBlock(const _CEAVIDEOBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const std::size_t Count = std::min<std::size_t>(pElement_X->SVDNb_UB, kCEAVideoMaxSVD);
  Out.push_back(cea_kind::Header(2, Count));
  EncodeSVDs(pElement_X->SVD_X, Count, Out);
}

void DefaultVideoBlock(_CEAVIDEOBLOCK* pElement_X) {
  *pElement_X = {};
  pElement_X->SVDNb_UB = 1;
  pElement_X->SVD_X[0] = {0, 1};
}

uint8_t EmptySpaceVideoBlock(const _CEAVIDEOBLOCK* pElement_X) {
  // Header byte plus one byte per SVD, computed in int and capped: a count of 255 would make 256
  // and wrap to 0.
  return static_cast<uint8_t>(std::min(1 + pElement_X->SVDNb_UB, 255));
}
