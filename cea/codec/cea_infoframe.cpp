#include "cea/codec/cea_infoframe.h"

#include <algorithm>
#include <cstring>

#include "cea/codec/cea_bytes.h"

namespace {
constexpr uint8_t kOUISize = 3;
// The extended tag, the processing descriptor's first byte and the VSIF count.
constexpr uint8_t kFixedLength = 3;
}

void DecodeInfoFrameBlock(std::span<const uint8_t> Block, _CEAINFOFRAMEBLOCK* pElement_X) {
  pElement_X->ReadLength_UB = cea_kind::ShortReadLength(Block, kFixedLength);
  const std::span<const uint8_t> Body = cea_kind::Body(Block);
  if (Body.size() < 2) {
    return;  // not even the processing descriptor's first byte
  }
  // Offsets from here: 0 the processing descriptor's length byte, 1 the VSIF count, 2.. its payload.
  const std::span<const uint8_t> Bytes = Body.subspan(1);
  const uint8_t Declared = Bytes[0] >> 5;
  pElement_X->IFPDReserved_UB = Bytes[0] & 0x1F;
  pElement_X->AddVSIFNb_UB = cea_kind::ByteAt(Bytes, 1);
  size_t Pos = 2;
  const uint8_t Kept = static_cast<uint8_t>(std::min<size_t>(Declared, Bytes.size() > Pos ? Bytes.size() - Pos : 0));
  pElement_X->IFPDLength_UB = Kept;
  if (Kept < Declared) pElement_X->IFPDDeclaredLength_UB = Declared;
  if (Kept > 0) {
    std::memcpy(pElement_X->IFPDPayload_UB, Bytes.data() + Pos, Kept);
  }
  Pos = std::min(Pos + Kept, Bytes.size());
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
      Desc.OUI_UL = Bytes[Pos] | (Bytes[Pos + 1] << 8) | (static_cast<uint32_t>(Bytes[Pos + 2]) << 16);
      Pos += kOUISize;
    }
    // A payload cut off by the block's end keeps the bytes that are there.
    const uint8_t Payload = static_cast<uint8_t>(std::min<size_t>(First >> 5, Bytes.size() - Pos));
    Desc.PayloadLength_UB = Payload;
    if (Payload < (First >> 5)) Desc.DeclaredLength_UB = static_cast<uint8_t>(First >> 5);
    std::memcpy(Desc.Payload_UB, Bytes.data() + Pos, Payload);
    Pos += Payload;
    ++Count;
  }
  pElement_X->DescNb_UB = Count;
  const size_t Rest = std::min<size_t>(Bytes.size() - Pos, sizeof pElement_X->Rest_UB);
  pElement_X->RestLength_UB = static_cast<uint8_t>(Rest);
  std::copy_n(Bytes.begin() + static_cast<std::ptrdiff_t>(Pos), Rest, pElement_X->Rest_UB);
}

void EncodeInfoFrameBlock(const _CEAINFOFRAMEBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const _CEAINFOFRAMEBLOCK& e = *pElement_X;
  const uint8_t IFPDLength = std::min(e.IFPDLength_UB, kInfoFrameMaxPayload);
  const unsigned Count = std::min(e.DescNb_UB, kInfoFrameMaxDesc);
  // The header comes from the descriptors that fit its 5-bit length, never from the count alone.
  unsigned Length = 3u + IFPDLength;
  unsigned Written = 0;
  while (Written < Count && Length + InfoFrameDescBytes(e.Desc_X[Written]) <= kInfoFrameMaxLength) {
    Length += InfoFrameDescBytes(e.Desc_X[Written]);
    ++Written;
  }
  const unsigned Rest = std::min<unsigned>({e.RestLength_UB, sizeof e.Rest_UB, kInfoFrameMaxLength - Length});
  Length += Rest;
  // A length cut short by the block's end is written back only while nothing follows it.
  const bool LastBytes = Rest == 0;
  const size_t Start = Out.size();
  Out.push_back(cea_kind::ExtendedHeader(Length));
  Out.push_back(kCEAExtTagInfoFrame);
  const uint8_t IFPDLengthBits =
      LastBytes && Written == 0 && e.IFPDDeclaredLength_UB > IFPDLength ? e.IFPDDeclaredLength_UB & 7 : IFPDLength;
  Out.push_back(static_cast<uint8_t>(IFPDLengthBits << 5 | (e.IFPDReserved_UB & 0x1F)));
  Out.push_back(e.AddVSIFNb_UB);
  Out.insert(Out.end(), e.IFPDPayload_UB, e.IFPDPayload_UB + IFPDLength);
  for (unsigned i = 0; i < Written; ++i) {
    const _CEASHORTINFOFRAMEDESCRIPTOR& Desc = e.Desc_X[i];
    const uint8_t Payload = std::min(Desc.PayloadLength_UB, kInfoFrameMaxPayload);
    const uint8_t Type = Desc.TypeCode_UB & 0x1F;
    const uint8_t LengthBits = LastBytes && i + 1 == Written && Desc.DeclaredLength_UB > Payload
                                   ? Desc.DeclaredLength_UB & 7
                                   : Payload;
    Out.push_back(static_cast<uint8_t>((LengthBits << 5) | Type));
    if (Type == kInfoFrameVendorSpecificType) {
      Out.push_back(static_cast<uint8_t>(Desc.OUI_UL & 0xFF));
      Out.push_back(static_cast<uint8_t>((Desc.OUI_UL >> 8) & 0xFF));
      Out.push_back(static_cast<uint8_t>((Desc.OUI_UL >> 16) & 0xFF));
    }
    Out.insert(Out.end(), Desc.Payload_UB, Desc.Payload_UB + Payload);
  }
  Out.insert(Out.end(), e.Rest_UB, e.Rest_UB + Rest);
  // A block read without its whole fixed part stays that short until a field needs the byte.
  if (Written == 0 && IFPDLength == 0 && Rest == 0) cea_kind::KeepReadLength(Out, Start, e.ReadLength_UB);
}

void DefaultInfoFrameBlock(_CEAINFOFRAMEBLOCK* pElement_X) { *pElement_X = _CEAINFOFRAMEBLOCK{}; }

uint8_t EmptySpaceInfoFrameBlock(const _CEAINFOFRAMEBLOCK* pElement_X) {
  // An element the writer refuses still counts every descriptor it holds.
  if (!InfoFrameBlockFits(pElement_X)) return cea_kind::SaturatedTerm(1u + InfoFrameLength(pElement_X));
  std::vector<uint8_t> Bytes;
  EncodeInfoFrameBlock(pElement_X, Bytes);
  return cea_kind::SaturatedTerm(Bytes.size());
}
