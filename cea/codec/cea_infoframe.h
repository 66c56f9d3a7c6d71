#pragma once

#include <cstdint>
#include <span>
#include <vector>

// InfoFrame data block (extended tag 32): the InfoFrame processing descriptor, then the Short
// InfoFrame Descriptors of the InfoFrame types the sink supports.

inline constexpr uint8_t kCEAExtTagInfoFrame = 0x20;
// Payload lengths are 3-bit fields.
inline constexpr uint8_t kInfoFrameMaxPayload = 7;
// Header length 31 less the extended tag, the processing descriptor's two bytes: 28 one-byte descriptors.
inline constexpr uint8_t kInfoFrameMaxDesc = 28;
// 5-bit header length.
inline constexpr uint8_t kInfoFrameMaxLength = 31;
// Vendor-Specific InfoFrames carry a 3-byte OUI after the descriptor's first byte.
inline constexpr uint8_t kInfoFrameVendorSpecificType = 1;

struct _CEASHORTINFOFRAMEDESCRIPTOR {
  uint8_t PayloadLength_UB;  // 0..7
  uint8_t TypeCode_UB;       // 5 bits
  uint32_t OUI_UL;           // 24-bit OUI, type 1 only
  uint8_t Payload_UB[8];     // at most 7 used
  // The payload length its first byte gave, when the block's end cut the payload short: written
  // back while it stays the block's last bytes.
  uint8_t DeclaredLength_UB;
};

struct _CEAINFOFRAMEBLOCK {
  uint8_t IFPDLength_UB;     // 0..7
  uint8_t AddVSIFNb_UB;
  uint8_t IFPDPayload_UB[kInfoFrameMaxPayload];
  uint8_t DescNb_UB;         // 0..28
  _CEASHORTINFOFRAMEDESCRIPTOR Desc_X[kInfoFrameMaxDesc];
  // The processing descriptor's first byte: bits 4..0 as read, and the payload length it gave
  // when the block's end cut that payload short (written back while nothing follows it).
  uint8_t IFPDReserved_UB;
  uint8_t IFPDDeclaredLength_UB;
  // The length field of a block read without its whole fixed part (1 or 2), else 0.
  uint8_t ReadLength_UB;
  // What follows the descriptors the element holds (a Vendor-Specific one cut inside its OUI,
  // or descriptors past 28), kept as read and written last while the length has room.
  uint8_t RestLength_UB;
  uint8_t Rest_UB[kInfoFrameMaxLength - 3];
};

void DecodeInfoFrameBlock(std::span<const uint8_t> Block, _CEAINFOFRAMEBLOCK* pElement_X);
void EncodeInfoFrameBlock(const _CEAINFOFRAMEBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultInfoFrameBlock(_CEAINFOFRAMEBLOCK* pElement_X);
uint8_t EmptySpaceInfoFrameBlock(const _CEAINFOFRAMEBLOCK* pElement_X);

// Bytes one descriptor takes in the block: its first byte, the OUI for type 1, its payload.
inline unsigned InfoFrameDescBytes(const _CEASHORTINFOFRAMEDESCRIPTOR& Desc) {
  const unsigned Payload = Desc.PayloadLength_UB < kInfoFrameMaxPayload ? Desc.PayloadLength_UB : kInfoFrameMaxPayload;
  return ((Desc.TypeCode_UB & 0x1F) == kInfoFrameVendorSpecificType ? 4u : 1u) + Payload;
}

// The header's length field the element needs: extended tag, processing descriptor, descriptors.
inline unsigned InfoFrameLength(const _CEAINFOFRAMEBLOCK* pElement_X) {
  unsigned Length = 3u + (pElement_X->IFPDLength_UB < kInfoFrameMaxPayload ? pElement_X->IFPDLength_UB
                                                                             : kInfoFrameMaxPayload);
  const unsigned Count = pElement_X->DescNb_UB < kInfoFrameMaxDesc ? pElement_X->DescNb_UB : kInfoFrameMaxDesc;
  for (unsigned i = 0; i < Count; ++i) {
    Length += InfoFrameDescBytes(pElement_X->Desc_X[i]);
  }
  return Length;
}

// Whether the encoder can write the element exactly as it stands.
inline bool InfoFrameBlockFits(const _CEAINFOFRAMEBLOCK* pElement_X) {
  if (pElement_X->IFPDLength_UB > kInfoFrameMaxPayload || pElement_X->DescNb_UB > kInfoFrameMaxDesc) {
    return false;
  }
  for (unsigned i = 0; i < pElement_X->DescNb_UB; ++i) {
    const _CEASHORTINFOFRAMEDESCRIPTOR& Desc = pElement_X->Desc_X[i];
    if (Desc.PayloadLength_UB > kInfoFrameMaxPayload || Desc.TypeCode_UB > 0x1F) {
      return false;
    }
  }
  return InfoFrameLength(pElement_X) <= kInfoFrameMaxLength;
}
