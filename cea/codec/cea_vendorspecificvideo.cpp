/*
 * Handles the vendor-specific video block through the shared extended-block templates, supplying
 * only its extended tag.
 */
#include "cea/codec/cea_vendorspecificvideo.h"

void DecodeVendorSpecVideoBlock(std::span<const uint8_t> Block, _CEAVENDORSPECVIDEOBLOCK* pElement_X) {
  cea_vendorspecific::DecodeExtended(Block, pElement_X);
}

void EncodeVendorSpecVideoBlock(const _CEAVENDORSPECVIDEOBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  cea_vendorspecific::EncodeExtended(pElement_X, kCEAExtTagVendorSpecVideo, Out);
}

void DefaultVendorSpecVideoBlock(_CEAVENDORSPECVIDEOBLOCK* pElement_X) { cea_vendorspecific::DefaultElement(pElement_X); }

uint8_t EmptySpaceVendorSpecVideoBlock(const _CEAVENDORSPECVIDEOBLOCK* pElement_X) {
  // Length_UB starts counting after the extended tag, so 2 is added for that tag and the header.
  return cea_kind::SaturatedTerm(2u + pElement_X->Length_UB);
}
