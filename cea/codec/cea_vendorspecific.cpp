/*
 * Implements the tag-3 block on top of the shared vendor-specific templates, and adds helpers for
 * code that edits a block's payload. VendorSpecPayload gives a view of the bytes in use,
 * WriteVendorSpecPayload replaces OUI, length and payload together, and AppendVendorSpecElement
 * adds a new element to an extension's list.
 */
#include "cea/codec/cea_vendorspecific.h"

#include <algorithm>
#include <cstring>

#include "cea/codec/cea_extension.h"

void DecodeVendorSpecBlock(std::span<const uint8_t> Block, _CEAVENDORSPECBLOCK* pElement_X) {
  cea_vendorspecific::DecodeOUIAndPayload(cea_kind::Body(Block), pElement_X);
}

void EncodeVendorSpecBlock(const _CEAVENDORSPECBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const uint8_t Length = std::min(pElement_X->Length_UB, kVendorSpecMaxLength);
  Out.push_back(cea_kind::Header(3, Length));
  cea_vendorspecific::EncodeOUIAndPayload(pElement_X, Length, Out);
}

void DefaultVendorSpecBlock(_CEAVENDORSPECBLOCK* pElement_X) { cea_vendorspecific::DefaultElement(pElement_X); }

uint8_t EmptySpaceVendorSpecBlock(const _CEAVENDORSPECBLOCK* pElement_X) {
  return cea_kind::SaturatedTerm(1u + pElement_X->Length_UB);
}

std::span<const uint8_t> VendorSpecPayload(const _CEAVENDORSPECBLOCK& Element) {
  // Signed arithmetic lets a length below 3 clamp to 0: length 2 gives -1, then 0. Length 40 gives
  // 37, then 28. The returned span points into Element and must not outlive it.
  const int Bytes = std::clamp<int>(static_cast<int>(Element.Length_UB) - kVendorSpecOUISize, 0, kVendorSpecPayloadSize);
  return std::span<const uint8_t>(Element.Payload_UB, static_cast<size_t>(Bytes));
}

bool WriteVendorSpecPayload(uint32_t OUI, const std::vector<uint8_t>& Payload, _CEAVENDORSPECBLOCK* pElement_X) {
  // Checked before the first write, so a refusal leaves the element as it was.
  if (Payload.size() > kVendorSpecPayloadSize) return false;
  pElement_X->IEEEId_UL = OUI;
  pElement_X->Length_UB = static_cast<uint8_t>(kVendorSpecOUISize + Payload.size());
  // Clears bytes of a longer earlier payload that the copy would not cover.
  std::memset(pElement_X->Payload_UB, 0, sizeof pElement_X->Payload_UB);
  std::copy(Payload.begin(), Payload.end(), pElement_X->Payload_UB);
  return true;
}

bool AppendVendorSpecElement(_CEAEXTENSION* pCEAExtension_X, void (*Default)(_CEAVENDORSPECBLOCK*)) {
  if (pCEAExtension_X->pVendorSpecBlock_X.size() >= kCEAMaxElementsPerKind) return false;
  _CEAVENDORSPECBLOCK Element{};
  Default(&Element);
  pCEAExtension_X->pVendorSpecBlock_X.push_back(Element);
  return true;
}
