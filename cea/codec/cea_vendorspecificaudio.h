#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cea/codec/cea_vendorspecific.h"

// Vendor-specific audio data block (tag code 7, extended tag 17): the vendor-specific layout
// after the extended tag.

inline constexpr uint8_t kCEAExtTagVendorSpecAudio = 17;

struct _CEAVENDORSPECAUDIOBLOCK {
  uint8_t Length_UB;    // bytes after the extended tag, OUI included
  uint32_t IEEEId_UL;
  uint8_t Payload_UB[kVendorSpecPayloadSize];  // the last entry is never in use
};

void DecodeVendorSpecAudioBlock(std::span<const uint8_t> Block, _CEAVENDORSPECAUDIOBLOCK* pElement_X);
void EncodeVendorSpecAudioBlock(const _CEAVENDORSPECAUDIOBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVendorSpecAudioBlock(_CEAVENDORSPECAUDIOBLOCK* pElement_X);
uint8_t EmptySpaceVendorSpecAudioBlock(const _CEAVENDORSPECAUDIOBLOCK* pElement_X);

// Whether the encoder can write the element as it stands: above 30 would overflow the header length.
inline bool VendorSpecAudioBlockFits(const _CEAVENDORSPECAUDIOBLOCK* pElement_X) {
  return pElement_X->Length_UB <= kVendorSpecExtMaxLength;
}
