/*
 * Converts vendor-specific data blocks between raw bytes and their element structs, for the plain
 * tag-3 kind and the extended video and audio kinds. The public functions are thin: decoders and
 * encoders deal with the header, then share one pair of templates for the OUI and payload. An
 * extended block differs by one tag byte ahead of the OUI, which DecodeExtended skips and
 * EncodeExtended writes. Encoders append to Out, so blocks can be written one after another.
 */
#include "cea/codec/cea_vendorspec.h"

#include <algorithm>
#include <cstring>

#include "cea/codec/cea_bytes.h"

namespace {

// The OUI and payload as they follow the header (tag 3) or the extended tag (video, audio). A
// length below 3 keeps only the OUI bytes that were there, so the block is written back as read.
template <typename Element>
void DecodeOUIAndPayload(std::span<const uint8_t> Bytes, Element* pElement_X) {
  pElement_X->Length_UB = static_cast<uint8_t>(Bytes.size());
  const size_t OUIBytes = std::min<size_t>(Bytes.size(), kVendorSpecOUISize);
  for (size_t i = 0; i < OUIBytes; ++i) {
    // The OUI is assembled with OR, so IEEEId_UL must be 0 on entry. Bytes 03 0C 00 give 0x000C03.
    pElement_X->IEEEId_UL |= static_cast<uint32_t>(Bytes[i]) << (8 * i);
  }
  if (Bytes.size() > kVendorSpecOUISize) {
    // The copy stops at the array's 28 bytes, whatever the span holds; entries past the copied
    // bytes are left untouched.
    const size_t PayloadBytes = std::min<size_t>(Bytes.size() - kVendorSpecOUISize, kVendorSpecPayloadSize);
    std::memcpy(pElement_X->Payload_UB, Bytes.data() + kVendorSpecOUISize, PayloadBytes);
  }
}

template <typename Element>
void EncodeOUIAndPayload(const Element* pElement_X, uint8_t Length, std::vector<uint8_t>& Out) {
  // Callers cap Length first: at 31 the payload loop ends at index 27, the last entry of
  // Payload_UB. A Length of 2 writes two OUI bytes and no payload.
  const uint8_t OUIBytes = std::min(Length, kVendorSpecOUISize);
  for (uint8_t i = 0; i < OUIBytes; ++i) {
    Out.push_back(static_cast<uint8_t>((pElement_X->IEEEId_UL >> (8 * i)) & 0xFF));
  }
  for (uint8_t i = kVendorSpecOUISize; i < Length; ++i) {
    Out.push_back(pElement_X->Payload_UB[i - kVendorSpecOUISize]);
  }
}

template <typename Element>
void DecodeExtended(std::span<const uint8_t> Block, Element* pElement_X) {
  const std::span<const uint8_t> Body = cea_kind::Body(Block);
  if (Body.empty()) {
    return;  // not even the extended tag: nothing of the block to keep
  }
  DecodeOUIAndPayload(Body.subspan(1), pElement_X);
}

template <typename Element>
void EncodeExtended(const Element* pElement_X, uint8_t ExtTag, std::vector<uint8_t>& Out) {
  const uint8_t Length = std::min(pElement_X->Length_UB, kVendorSpecExtMaxLength);
  // The header length includes the extended tag, so the cap of 30 gives 31, the most five bits can
  // hold.
  Out.push_back(cea_kind::ExtendedHeader(Length + 1u));
  Out.push_back(ExtTag);
  EncodeOUIAndPayload(pElement_X, Length, Out);
}

template <typename Element>
void DefaultElement(Element* pElement_X) {
  *pElement_X = Element{};
  // Length 3 makes the encoder write three zero OUI bytes; with 0 it would write none.
  pElement_X->Length_UB = kVendorSpecOUISize;
}

}  // namespace

void DecodeVendorSpecBlock(std::span<const uint8_t> Block, _CEAVENDORSPECBLOCK* pElement_X) {
  DecodeOUIAndPayload(cea_kind::Body(Block), pElement_X);
}

void EncodeVendorSpecBlock(const _CEAVENDORSPECBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const uint8_t Length = std::min(pElement_X->Length_UB, kVendorSpecMaxLength);
  Out.push_back(cea_kind::Header(3, Length));
  EncodeOUIAndPayload(pElement_X, Length, Out);
}

void DefaultVendorSpecBlock(_CEAVENDORSPECBLOCK* pElement_X) { DefaultElement(pElement_X); }

uint8_t EmptySpaceVendorSpecBlock(const _CEAVENDORSPECBLOCK* pElement_X) {
  // The header byte plus Length_UB, so a default element takes 4. The sum is unsigned int, so 255
  // gives 256 here instead of wrapping to 0.
  return cea_kind::SaturatedTerm(1u + pElement_X->Length_UB);
}

void DecodeVendorSpecVideoBlock(std::span<const uint8_t> Block, _CEAVENDORSPECVIDEOBLOCK* pElement_X) {
  DecodeExtended(Block, pElement_X);
}

void EncodeVendorSpecVideoBlock(const _CEAVENDORSPECVIDEOBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  EncodeExtended(pElement_X, kVendorSpecVideoExtTag, Out);
}

void DefaultVendorSpecVideoBlock(_CEAVENDORSPECVIDEOBLOCK* pElement_X) { DefaultElement(pElement_X); }

uint8_t EmptySpaceVendorSpecVideoBlock(const _CEAVENDORSPECVIDEOBLOCK* pElement_X) {
  // Two bytes precede the counted ones, the header and the extended tag, so a default element
  // takes 5.
  return cea_kind::SaturatedTerm(2u + pElement_X->Length_UB);
}

void DecodeVendorSpecAudioBlock(std::span<const uint8_t> Block, _CEAVENDORSPECAUDIOBLOCK* pElement_X) {
  DecodeExtended(Block, pElement_X);
}

void EncodeVendorSpecAudioBlock(const _CEAVENDORSPECAUDIOBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  EncodeExtended(pElement_X, kVendorSpecAudioExtTag, Out);
}

void DefaultVendorSpecAudioBlock(_CEAVENDORSPECAUDIOBLOCK* pElement_X) { DefaultElement(pElement_X); }

uint8_t EmptySpaceVendorSpecAudioBlock(const _CEAVENDORSPECAUDIOBLOCK* pElement_X) {
  return cea_kind::SaturatedTerm(2u + pElement_X->Length_UB);
}
