#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "cea/codec/cea_bytes.h"

// Vendor-specific data block (tag code 3), also the layout of the HDMI 1.4b and HDMI Forum
// blocks and of the vendor-specific video and audio blocks: a 24-bit IEEE OUI, stored least
// significant byte first, followed by the vendor's own bytes.

// The OUI takes three bytes of the length.
inline constexpr uint8_t kVendorSpecOUISize = 3;
// 5-bit header length: a tag-3 block holds at most 31 bytes, the OUI and 28 more.
inline constexpr uint8_t kVendorSpecMaxLength = 31;
// The header length of an extended block counts the extended tag too, so one byte less.
inline constexpr uint8_t kVendorSpecExtMaxLength = 30;
// Room for the largest tag-3 payload (31 - 3).
inline constexpr uint8_t kVendorSpecPayloadSize = 28;

struct _CEAVENDORSPECBLOCK {
  uint8_t Length_UB;    // bytes after the header, OUI included
  uint32_t IEEEId_UL;   // 24-bit OUI; bits 31..24 zero
  uint8_t Payload_UB[kVendorSpecPayloadSize];  // the bytes after the OUI; Length_UB - 3 in use
};

void DecodeVendorSpecBlock(std::span<const uint8_t> Block, _CEAVENDORSPECBLOCK* pElement_X);
void EncodeVendorSpecBlock(const _CEAVENDORSPECBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVendorSpecBlock(_CEAVENDORSPECBLOCK* pElement_X);
uint8_t EmptySpaceVendorSpecBlock(const _CEAVENDORSPECBLOCK* pElement_X);

// Whether the encoder can write the element as it stands: above 31 is the serializer's code 17.
inline bool VendorSpecBlockFits(const _CEAVENDORSPECBLOCK* pElement_X) {
  return pElement_X->Length_UB <= kVendorSpecMaxLength;
}

struct _CEAEXTENSION;

// The payload bytes that belong to a tag-3 element: Length_UB - 3, within the record.
std::span<const uint8_t> VendorSpecPayload(const _CEAVENDORSPECBLOCK& Element);
// Gives the element OUI and Payload, its length following; false (nothing written) when the
// payload is longer than the record holds.
bool WriteVendorSpecPayload(uint32_t OUI, const std::vector<uint8_t>& Payload, _CEAVENDORSPECBLOCK* pElement_X);
// Appends the element Default makes to the record's tag-3 list; false when the list is full.
bool AppendVendorSpecElement(_CEAEXTENSION* pCEAExtension_X, void (*Default)(_CEAVENDORSPECBLOCK*));

// Bit helpers of the field editors.
inline bool VSDBBit(uint8_t Byte, uint8_t Mask) { return (Byte & Mask) != 0; }
inline void SetVSDBBit(uint8_t& Byte, uint8_t Mask, bool On) {
  Byte = static_cast<uint8_t>(On ? (Byte | Mask) : (Byte & ~Mask));
}
// Replaces the bits of Mask in Byte with Value shifted to Mask's lowest bit.
inline void SetVSDBBits(uint8_t& Byte, uint8_t Mask, uint8_t Value) {
  uint8_t Shift = 0;
  while (Shift < 8 && ((Mask >> Shift) & 1) == 0) ++Shift;
  Byte = static_cast<uint8_t>((Byte & ~Mask) | ((Value << Shift) & Mask));
}
inline uint8_t VSDBBits(uint8_t Byte, uint8_t Mask) {
  uint8_t Shift = 0;
  while (Shift < 8 && ((Mask >> Shift) & 1) == 0) ++Shift;
  return static_cast<uint8_t>((Byte & Mask) >> Shift);
}

// The layout the three vendor-specific kinds share, for their decoders and encoders.
namespace cea_vendorspecific {

// The OUI and payload as they follow the header (tag 3) or the extended tag (video, audio). A
// length below 3 keeps only the OUI bytes that were there, so the block is written back as read.
template <typename Element>
void DecodeOUIAndPayload(std::span<const uint8_t> Bytes, Element* pElement_X) {
  pElement_X->Length_UB = static_cast<uint8_t>(Bytes.size());
  const size_t OUIBytes = std::min<size_t>(Bytes.size(), kVendorSpecOUISize);
  for (size_t i = 0; i < OUIBytes; ++i) {
    pElement_X->IEEEId_UL |= static_cast<uint32_t>(Bytes[i]) << (8 * i);
  }
  if (Bytes.size() > kVendorSpecOUISize) {
    const size_t PayloadBytes = std::min<size_t>(Bytes.size() - kVendorSpecOUISize, kVendorSpecPayloadSize);
    std::copy_n(Bytes.begin() + kVendorSpecOUISize, PayloadBytes, pElement_X->Payload_UB);
  }
}

template <typename Element>
void EncodeOUIAndPayload(const Element* pElement_X, uint8_t Length, std::vector<uint8_t>& Out) {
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
  Out.push_back(cea_kind::ExtendedHeader(Length + 1u));
  Out.push_back(ExtTag);
  EncodeOUIAndPayload(pElement_X, Length, Out);
}

// A new element: the OUI 0 and nothing after it.
template <typename Element>
void DefaultElement(Element* pElement_X) {
  *pElement_X = Element{};
  pElement_X->Length_UB = kVendorSpecOUISize;
}

}  // namespace cea_vendorspecific
