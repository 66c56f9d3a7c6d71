/*
 * Turns an InfoFrame data block into its record and back. Decoding walks one position through the
 * processing descriptor, its payload and then the short descriptors, cutting each length to the
 * bytes present, so a truncated block still gives a usable record. Encoding clamps the same
 * fields, first measures which descriptors fit and only then writes the header, so header and
 * contents agree. The empty-space term uses the header's length helper, which counts descriptors
 * the encoder may leave out.
 */
#include "cea/codec/cea_infoframe.h"

#include <algorithm>
#include <cstring>

#include "cea/codec/cea_bytes.h"

namespace {
constexpr uint8_t kOUISize = 3;
}

void DecodeInfoFrameBlock(std::span<const uint8_t> Block, _CEAINFOFRAMEBLOCK* pElement_X) {
  const std::span<const uint8_t> Body = cea_kind::Body(Block);
  if (Body.size() < 2) {
    return;  // not even the processing descriptor's first byte
  }
  // Offsets from here: 0 the processing descriptor's length byte, 1 the VSIF count, 2.. its payload.
  const std::span<const uint8_t> Bytes = Body.subspan(1);
  const uint8_t Declared = Bytes[0] >> 5;
  pElement_X->AddVSIFNb_UB = cea_kind::ByteAt(Bytes, 1);
  size_t Pos = 2;
  // With a body of two bytes, Bytes.size() is 1 and Pos is 2, so the test avoids an unsigned wrap.
  // Declared 5 with four bytes in Bytes keeps 2.
  const uint8_t Kept = static_cast<uint8_t>(std::min<size_t>(Declared, Bytes.size() > Pos ? Bytes.size() - Pos : 0));
  pElement_X->IFPDLength_UB = Kept;
  if (Kept > 0) {
    std::memcpy(pElement_X->IFPDPayload_UB, Bytes.data() + Pos, Kept);
  }
  Pos += Kept;
  uint8_t Count = 0;
  while (Pos < Bytes.size() && Count < kInfoFrameMaxDesc) {
    _CEASHORTINFOFRAMEDESCRIPTOR& Desc = pElement_X->Desc_X[Count];
    const uint8_t First = Bytes[Pos];
    const bool VendorSpecific = (First & 0x1F) == kInfoFrameVendorSpecificType;
    if (VendorSpecific && Pos + 1 + kOUISize > Bytes.size()) {
      break;  // a Vendor-Specific descriptor cut off inside its OUI cannot be held
    }
    Desc.TypeCode_UB = First & 0x1F;
    ++Pos;
    if (VendorSpecific) {
      // The OUI is stored low byte first: 0x11 0x22 0x33 becomes 0x332211.
      Desc.OUI_UL = Bytes[Pos] | (Bytes[Pos + 1] << 8) | (static_cast<uint32_t>(Bytes[Pos + 2]) << 16);
      Pos += kOUISize;
    }
    // A payload cut off by the block's end keeps the bytes that are there.
    const uint8_t Payload = static_cast<uint8_t>(std::min<size_t>(First >> 5, Bytes.size() - Pos));
    Desc.PayloadLength_UB = Payload;
    std::memcpy(Desc.Payload_UB, Bytes.data() + Pos, Payload);
    Pos += Payload;
    ++Count;
  }
  pElement_X->DescNb_UB = Count;
}

void EncodeInfoFrameBlock(const _CEAINFOFRAMEBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const uint8_t IFPDLength = std::min(pElement_X->IFPDLength_UB, kInfoFrameMaxPayload);
  const unsigned Count = std::min(pElement_X->DescNb_UB, kInfoFrameMaxDesc);
  // The header comes from the descriptors that fit its 5-bit length, never from the count alone.
  unsigned Length = 3u + IFPDLength;
  unsigned Written = 0;
  // Stops at the first descriptor that does not fit, so those written are an unbroken run from the
  // start. With no processing payload, three 11-byte descriptors give 3 + 11 + 11 = 25; the third
  // would make 36, so two are written.
  while (Written < Count && Length + InfoFrameDescBytes(pElement_X->Desc_X[Written]) <= kInfoFrameMaxLength) {
    Length += InfoFrameDescBytes(pElement_X->Desc_X[Written]);
    ++Written;
  }
  Out.push_back(cea_kind::ExtendedHeader(Length));
  Out.push_back(kInfoFrameExtTag);
  Out.push_back(static_cast<uint8_t>(IFPDLength << 5));
  Out.push_back(pElement_X->AddVSIFNb_UB);
  Out.insert(Out.end(), pElement_X->IFPDPayload_UB, pElement_X->IFPDPayload_UB + IFPDLength);
  for (unsigned i = 0; i < Written; ++i) {
    const _CEASHORTINFOFRAMEDESCRIPTOR& Desc = pElement_X->Desc_X[i];
    const uint8_t Payload = std::min(Desc.PayloadLength_UB, kInfoFrameMaxPayload);
    const uint8_t Type = Desc.TypeCode_UB & 0x1F;
    Out.push_back(static_cast<uint8_t>((Payload << 5) | Type));
    if (Type == kInfoFrameVendorSpecificType) {
      Out.push_back(static_cast<uint8_t>(Desc.OUI_UL & 0xFF));
      Out.push_back(static_cast<uint8_t>((Desc.OUI_UL >> 8) & 0xFF));
      Out.push_back(static_cast<uint8_t>((Desc.OUI_UL >> 16) & 0xFF));
    }
    Out.insert(Out.end(), Desc.Payload_UB, Desc.Payload_UB + Payload);
  }
}

void DefaultInfoFrameBlock(_CEAINFOFRAMEBLOCK* pElement_X) { *pElement_X = _CEAINFOFRAMEBLOCK{}; }

uint8_t EmptySpaceInfoFrameBlock(const _CEAINFOFRAMEBLOCK* pElement_X) {
  // The extra 1 is the header byte. The sum can reach 1 + 3 + 7 + 28 * 11 = 319, more than the
  // uint8_t result holds.
  return cea_kind::SaturatedTerm(1u + InfoFrameLength(pElement_X));
}
