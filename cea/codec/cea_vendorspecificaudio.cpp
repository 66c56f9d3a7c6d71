/*
 * Handles the vendor-specific audio block by passing the shared extended-block templates its own
 * extended tag.
 */
#include "cea/codec/cea_vendorspecificaudio.h"

void DecodeVendorSpecAudioBlock(std::span<const uint8_t> Block, _CEAVENDORSPECAUDIOBLOCK* pElement_X) {
  cea_vendorspecific::DecodeExtended(Block, pElement_X);
}

void EncodeVendorSpecAudioBlock(const _CEAVENDORSPECAUDIOBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  cea_vendorspecific::EncodeExtended(pElement_X, kCEAExtTagVendorSpecAudio, Out);
}

void DefaultVendorSpecAudioBlock(_CEAVENDORSPECAUDIOBLOCK* pElement_X) { cea_vendorspecific::DefaultElement(pElement_X); }

uint8_t EmptySpaceVendorSpecAudioBlock(const _CEAVENDORSPECAUDIOBLOCK* pElement_X) {
  // Counts header and extended tag besides Length_UB, which covers neither: length 3 takes 5
  // bytes.
  return cea_kind::SaturatedTerm(2u + pElement_X->Length_UB);
}
