#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cea/codec/cea_vendorspecific.h"

// Vendor-specific video data block (tag code 7, extended tag 1): the vendor-specific layout
// after the extended tag.

inline constexpr uint8_t kCEAExtTagVendorSpecVideo = 1;

struct _CEAVENDORSPECVIDEOBLOCK {
  uint8_t Length_UB;    // bytes after the extended tag, OUI included
  uint32_t IEEEId_UL;
  uint8_t Payload_UB[kVendorSpecPayloadSize];  // the last entry is never in use
};

void DecodeVendorSpecVideoBlock(std::span<const uint8_t> Block, _CEAVENDORSPECVIDEOBLOCK* pElement_X);
void EncodeVendorSpecVideoBlock(const _CEAVENDORSPECVIDEOBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVendorSpecVideoBlock(_CEAVENDORSPECVIDEOBLOCK* pElement_X);
uint8_t EmptySpaceVendorSpecVideoBlock(const _CEAVENDORSPECVIDEOBLOCK* pElement_X);

// Whether the encoder can write the element as it stands: above 30 would overflow the header length.
inline bool VendorSpecVideoBlockFits(const _CEAVENDORSPECVIDEOBLOCK* pElement_X) {
  return pElement_X->Length_UB <= kVendorSpecExtMaxLength;
}
