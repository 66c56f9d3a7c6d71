#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Vendor-specific data blocks: tag code 3 (also the HDMI 1.4b and HDMI Forum blocks), and the
// vendor-specific video (extended tag 1) and audio (extended tag 17) blocks. All three carry a
// 24-bit IEEE OUI, stored least significant byte first, followed by the vendor's own bytes.

// The OUI takes three bytes of the length.
inline constexpr uint8_t kVendorSpecOUISize = 3;
// 5-bit header length: a tag-3 block holds at most 31 bytes, the OUI and 28 more.
inline constexpr uint8_t kVendorSpecMaxLength = 31;
// The header length of an extended block counts the extended tag too, so one byte less.
inline constexpr uint8_t kVendorSpecExtMaxLength = 30;
// Room for the largest tag-3 payload (31 - 3).
inline constexpr uint8_t kVendorSpecPayloadSize = 28;

inline constexpr uint8_t kVendorSpecVideoExtTag = 1;
inline constexpr uint8_t kVendorSpecAudioExtTag = 17;

struct _CEAVENDORSPECBLOCK {
  uint8_t Length_UB;    // bytes after the header, OUI included
  uint32_t IEEEId_UL;   // 24-bit OUI; bits 31..24 zero
  uint8_t Payload_UB[kVendorSpecPayloadSize];  // the bytes after the OUI; Length_UB - 3 in use
};

struct _CEAVENDORSPECVIDEOBLOCK {
  uint8_t Length_UB;    // bytes after the extended tag, OUI included
  uint32_t IEEEId_UL;
  uint8_t Payload_UB[kVendorSpecPayloadSize];  // the last entry is never in use
};

struct _CEAVENDORSPECAUDIOBLOCK {
  uint8_t Length_UB;    // bytes after the extended tag, OUI included
  uint32_t IEEEId_UL;
  uint8_t Payload_UB[kVendorSpecPayloadSize];  // the last entry is never in use
};

void DecodeVendorSpecBlock(std::span<const uint8_t> Block, _CEAVENDORSPECBLOCK* pElement_X);
void EncodeVendorSpecBlock(const _CEAVENDORSPECBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVendorSpecBlock(_CEAVENDORSPECBLOCK* pElement_X);
uint8_t EmptySpaceVendorSpecBlock(const _CEAVENDORSPECBLOCK* pElement_X);

void DecodeVendorSpecVideoBlock(std::span<const uint8_t> Block, _CEAVENDORSPECVIDEOBLOCK* pElement_X);
void EncodeVendorSpecVideoBlock(const _CEAVENDORSPECVIDEOBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVendorSpecVideoBlock(_CEAVENDORSPECVIDEOBLOCK* pElement_X);
uint8_t EmptySpaceVendorSpecVideoBlock(const _CEAVENDORSPECVIDEOBLOCK* pElement_X);

void DecodeVendorSpecAudioBlock(std::span<const uint8_t> Block, _CEAVENDORSPECAUDIOBLOCK* pElement_X);
void EncodeVendorSpecAudioBlock(const _CEAVENDORSPECAUDIOBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVendorSpecAudioBlock(_CEAVENDORSPECAUDIOBLOCK* pElement_X);
uint8_t EmptySpaceVendorSpecAudioBlock(const _CEAVENDORSPECAUDIOBLOCK* pElement_X);

// Whether the encoder can write the element as it stands. A tag-3 element above 31 is the
// serializer's code 17; the extended ones above 30 would overflow their header length.
inline bool VendorSpecBlockFits(const _CEAVENDORSPECBLOCK* pElement_X) {
  return pElement_X->Length_UB <= kVendorSpecMaxLength;
}
inline bool VendorSpecVideoBlockFits(const _CEAVENDORSPECVIDEOBLOCK* pElement_X) {
  return pElement_X->Length_UB <= kVendorSpecExtMaxLength;
}
inline bool VendorSpecAudioBlockFits(const _CEAVENDORSPECAUDIOBLOCK* pElement_X) {
  return pElement_X->Length_UB <= kVendorSpecExtMaxLength;
}
