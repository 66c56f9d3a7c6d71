#include "cea/codec/cea_displayidtypevii.h"

#include <algorithm>
#include <cstring>

#include "cea/codec/cea_bytes.h"
#include "edid/edid_bits.h"

using cea_kind::ByteAt;
using cea_kind::LE16;
using edid_bits::Bit;
using edid_bits::Flag;

namespace {

// CTA-861 writes 2 (the descriptor revision) in the byte after the type VII extended tag.
constexpr uint8_t kTypeVIIRevision = 0x02;
// Type VIII flags byte: bits 2..0 carry 1 when written.
constexpr uint8_t kTypeVIIIRevision = 0x01;
constexpr uint8_t kTypeVIIIYCbCr420Bit = 0x20;
constexpr uint8_t kTypeVIIITwoByteBit = 0x08;
// Type X flags byte: bits 6..4 give the descriptor size less 6; older files carry 6 or 7 itself.
constexpr uint8_t kTypeXSizeShift = 4;
constexpr uint8_t kTypeXSize7Code = 0x10;
// Sync polarity rides on bit 7 of each 15-bit front porch.
constexpr uint16_t kFrontPorchMask = 0x7FFF;

// Type X flags byte bits outside the size code, and descriptor bits no field holds.
constexpr uint8_t kTypeXFlagsReserved = 0x8F;
constexpr uint8_t kTypeXDescReserved0 = 0x08;
constexpr uint8_t kTypeXDescReserved6 = 0xFC;

// Size codes 1 and 7 (the size less 6, or the size itself) give 7-byte descriptors; any other 6.
uint8_t TypeXSizeOfCode(uint8_t SizeCode) {
  return (SizeCode == 1 || SizeCode == 7) ? kDisplayIDTypeXDescSize7 : kDisplayIDTypeXDescSize6;
}

// The bytes after the descriptors that go out: all of them while they are fewer than one
// descriptor and the length holds them.
size_t TypeXRest(const _CEADISPLAYIDTYPEXDATABLOCK* pElement_X, uint8_t Size, uint8_t Count) {
  const size_t Rest = std::min<size_t>(pElement_X->RestLength_UB, sizeof pElement_X->Rest_UB);
  return Rest < Size && 2u + size_t{Size} * Count + Rest <= kCEAMaxBlockLength ? Rest : 0;
}

// Bytes past the type VII layout go out only after the whole layout, so that they keep their place.
size_t TypeVIIExtra(const _CEADISPLAYIDTYPEVIIDATABLOCK& E) {
  return E.ReadLength_UB == 0 ? std::min<size_t>(E.ExtraLength_UB, kDisplayIDTypeVIIMaxExtra) : 0;
}

}  // namespace

void DecodeDisplayIDTypeVIIBlock(std::span<const uint8_t> Block, _CEADISPLAYIDTYPEVIIDATABLOCK* pElement_X) {
  const std::span<const uint8_t> B = cea_kind::Bounded(Block);
  _CEADISPLAYIDTYPEVIIDATABLOCK& E = *pElement_X;
  E.PixelClock_UL = ByteAt(B, 3) | (ByteAt(B, 4) << 8) | (static_cast<uint32_t>(ByteAt(B, 5)) << 16);
  E.YCbCr420_B = Bit(ByteAt(B, 6), 7);
  E.Stereo3D_UB = (ByteAt(B, 6) >> 5) & 0x03;
  E.Interlaced_B = Bit(ByteAt(B, 6), 4);
  E.AspectCode_UB = ByteAt(B, 6) & 0x0F;
  E.HActive_UW = LE16(B, 7);
  E.HBlank_UW = LE16(B, 9);
  E.HFrontPorch_UW = LE16(B, 11) & kFrontPorchMask;
  E.HSyncPolarity_B = Bit(ByteAt(B, 12), 7);
  E.HSyncWidth_UW = LE16(B, 13);
  E.VActive_UW = LE16(B, 15);
  E.VBlank_UW = LE16(B, 17);
  E.VFrontPorch_UW = LE16(B, 19) & kFrontPorchMask;
  E.VSyncPolarity_B = Bit(ByteAt(B, 20), 7);
  E.VSyncWidth_UW = LE16(B, 21);
  E.RevisionDelta_UB = static_cast<uint8_t>(ByteAt(B, 2) ^ kTypeVIIRevision);
  E.ReadLength_UB = cea_kind::ShortReadLength(Block, kDisplayIDTypeVIIBlockSize - 1);
  const size_t Extra = B.size() > kDisplayIDTypeVIIBlockSize
                           ? std::min<size_t>(B.size() - kDisplayIDTypeVIIBlockSize, kDisplayIDTypeVIIMaxExtra)
                           : 0;
  E.ExtraLength_UB = static_cast<uint8_t>(Extra);
  std::copy_n(B.begin() + kDisplayIDTypeVIIBlockSize, Extra, E.Extra_UB);
}

void EncodeDisplayIDTypeVIIBlock(const _CEADISPLAYIDTYPEVIIDATABLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const _CEADISPLAYIDTYPEVIIDATABLOCK& E = *pElement_X;
  const size_t Start = Out.size();
  Out.push_back(cea_kind::ExtendedHeader(kDisplayIDTypeVIIBlockSize - 1));
  Out.push_back(kDisplayIDTypeVIIExtTag);
  Out.push_back(static_cast<uint8_t>(kTypeVIIRevision ^ E.RevisionDelta_UB));
  Out.push_back(static_cast<uint8_t>(E.PixelClock_UL & 0xFF));
  Out.push_back(static_cast<uint8_t>((E.PixelClock_UL >> 8) & 0xFF));
  Out.push_back(static_cast<uint8_t>((E.PixelClock_UL >> 16) & 0xFF));
  Out.push_back(static_cast<uint8_t>(Flag(E.YCbCr420_B) << 7 | ((E.Stereo3D_UB & 0x03) << 5) | Flag(E.Interlaced_B) << 4 |
                                     (E.AspectCode_UB & 0x0F)));
  cea_kind::AppendLE16(Out, E.HActive_UW);
  cea_kind::AppendLE16(Out, E.HBlank_UW);
  cea_kind::AppendLE16(Out, static_cast<uint16_t>((E.HFrontPorch_UW & kFrontPorchMask) | Flag(E.HSyncPolarity_B) << 15));
  cea_kind::AppendLE16(Out, E.HSyncWidth_UW);
  cea_kind::AppendLE16(Out, E.VActive_UW);
  cea_kind::AppendLE16(Out, E.VBlank_UW);
  cea_kind::AppendLE16(Out, static_cast<uint16_t>((E.VFrontPorch_UW & kFrontPorchMask) | Flag(E.VSyncPolarity_B) << 15));
  cea_kind::AppendLE16(Out, E.VSyncWidth_UW);
  cea_kind::KeepReadLength(Out, Start, E.ReadLength_UB);
  if (const size_t Extra = TypeVIIExtra(E); Extra > 0) {
    Out.insert(Out.end(), E.Extra_UB, E.Extra_UB + Extra);
    Out[Start] = cea_kind::ExtendedHeader(kDisplayIDTypeVIIBlockSize - 1 + Extra);
  }
}

void DefaultDisplayIDTypeVIIBlock(_CEADISPLAYIDTYPEVIIDATABLOCK* pElement_X) {
  *pElement_X = _CEADISPLAYIDTYPEVIIDATABLOCK{};
}

uint8_t EmptySpaceDisplayIDTypeVIIBlock(const _CEADISPLAYIDTYPEVIIDATABLOCK* pElement_X) {
  if (pElement_X->ReadLength_UB == 0) return static_cast<uint8_t>(kDisplayIDTypeVIIBlockSize + TypeVIIExtra(*pElement_X));
  std::vector<uint8_t> Bytes;
  EncodeDisplayIDTypeVIIBlock(pElement_X, Bytes);
  return cea_kind::SaturatedTerm(Bytes.size());
}

void DecodeDisplayIDTypeVIIIBlock(std::span<const uint8_t> Block, _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X) {
  const std::span<const uint8_t> Body = cea_kind::Body(Block);
  pElement_X->ReadLength_UB = cea_kind::ShortReadLength(Block, 2);
  // Without a flags byte the block is written back without one until a field needs it.
  const uint8_t Flags = Body.size() >= 2 ? Body[1] : 0;
  pElement_X->YCbCr420_B = (Flags & kTypeVIIIYCbCr420Bit) != 0 ? 1 : 0;
  pElement_X->TwoByteCodes_B = (Flags & kTypeVIIITwoByteBit) != 0 ? 1 : 0;
  if (Body.size() < 2) {
    return;
  }
  pElement_X->FlagsDelta_UB = static_cast<uint8_t>((Flags & ~(kTypeVIIIYCbCr420Bit | kTypeVIIITwoByteBit)) ^ kTypeVIIIRevision);
  const size_t Present = Body.size() - 2;
  const size_t Bytes = std::min<size_t>(Present, kDisplayIDTypeVIIIMaxCodeBytes);
  const size_t CodeSize = pElement_X->TwoByteCodes_B != 0 ? 2 : 1;
  pElement_X->CodeNb_UB = static_cast<uint8_t>(Bytes / CodeSize);
  const size_t Whole = pElement_X->CodeNb_UB * CodeSize;
  std::memcpy(pElement_X->Code_UB, Body.data() + 2, Whole);
  // What is left is at most one byte: an odd one after two-byte codes, or a 29th code.
  if (Present > Whole) {
    pElement_X->RestLength_UB = 1;
    pElement_X->Rest_UB = Body[2 + Whole];
  }
}

namespace {

// The byte after the codes goes out only where it cannot read as one more code.
bool WritesTypeVIIIRest(const _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X, unsigned Bytes) {
  if (pElement_X->RestLength_UB == 0 || 2u + Bytes + 1u > kCEAMaxBlockLength) return false;
  return pElement_X->TwoByteCodes_B != 0 || Bytes == kDisplayIDTypeVIIIMaxCodeBytes;
}

}  // namespace

void EncodeDisplayIDTypeVIIIBlock(const _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const unsigned Bytes = std::min<unsigned>(DisplayIDTypeVIIICodeBytes(pElement_X), kDisplayIDTypeVIIIMaxCodeBytes);
  const bool Rest = WritesTypeVIIIRest(pElement_X, Bytes);
  const size_t Start = Out.size();
  Out.push_back(cea_kind::ExtendedHeader(2u + Bytes + (Rest ? 1u : 0u)));
  Out.push_back(kDisplayIDTypeVIIIExtTag);
  const uint8_t Flags = static_cast<uint8_t>((pElement_X->YCbCr420_B != 0 ? kTypeVIIIYCbCr420Bit : 0) |
                                             (pElement_X->TwoByteCodes_B != 0 ? kTypeVIIITwoByteBit : 0) |
                                             kTypeVIIIRevision);
  Out.push_back(static_cast<uint8_t>(Flags ^ (pElement_X->FlagsDelta_UB & ~(kTypeVIIIYCbCr420Bit | kTypeVIIITwoByteBit))));
  Out.insert(Out.end(), pElement_X->Code_UB, pElement_X->Code_UB + Bytes);
  if (Rest) Out.push_back(pElement_X->Rest_UB);
  // A block read without its flags byte gets one only when a code or a flag needs it.
  if (pElement_X->ReadLength_UB != 0 && Bytes == 0 && !Rest && pElement_X->YCbCr420_B == 0 &&
      pElement_X->TwoByteCodes_B == 0 && pElement_X->FlagsDelta_UB == 0) {
    Out.resize(Start + 2);
    Out[Start] = cea_kind::ExtendedHeader(1);
  }
}

void DefaultDisplayIDTypeVIIIBlock(_CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X) {
  *pElement_X = _CEADISPLAYIDTYPEVIIIDATABLOCK{};
  pElement_X->CodeNb_UB = 1;  // one one-byte code of value 0
}

uint8_t EmptySpaceDisplayIDTypeVIIIBlock(const _CEADISPLAYIDTYPEVIIIDATABLOCK* pElement_X) {
  // An element over its capacity is refused by the writer; its term still grows with it.
  if (!DisplayIDTypeVIIIBlockFits(pElement_X)) return cea_kind::SaturatedTerm(3u + DisplayIDTypeVIIICodeBytes(pElement_X));
  std::vector<uint8_t> Bytes;
  EncodeDisplayIDTypeVIIIBlock(pElement_X, Bytes);
  return cea_kind::SaturatedTerm(Bytes.size());
}

void DecodeDisplayIDTypeXBlock(std::span<const uint8_t> Block, _CEADISPLAYIDTYPEXDATABLOCK* pElement_X) {
  const std::span<const uint8_t> Body = cea_kind::Body(Block);
  const uint8_t SizeCode = Body.size() >= 2 ? (Body[1] >> kTypeXSizeShift) & 0x07 : 0;
  const uint8_t Size = TypeXSizeOfCode(SizeCode);
  pElement_X->DescSize_UB = Size;
  pElement_X->SizeCode_UB = SizeCode;
  pElement_X->ReadLength_UB = cea_kind::ShortReadLength(Block, 2);
  if (Body.size() < 2) {
    return;
  }
  pElement_X->FlagsReserved_UB = Body[1] & kTypeXFlagsReserved;
  const std::span<const uint8_t> Descs = Body.subspan(2);
  uint8_t Count = 0;
  for (size_t Pos = 0; Pos + Size <= Descs.size() && Count < kDisplayIDTypeXMaxDesc; Pos += Size) {
    const uint8_t* D = Descs.data() + Pos;
    _CEADISPLAYIDTYPEXDESCRIPTOR& Desc = pElement_X->Desc_X[Count++];
    Desc.YCbCr420_B = Bit(D[0], 7);
    Desc.Stereo3D_UB = (D[0] >> 5) & 0x03;
    Desc.CVTOption_B = Bit(D[0], 4);
    Desc.Formula_UB = D[0] & 0x07;
    Desc.HActive_UW = static_cast<uint16_t>(D[1] | (D[2] << 8));
    Desc.VActive_UW = static_cast<uint16_t>(D[3] | (D[4] << 8));
    Desc.RefreshRate_UW = D[5];
    Desc.Reserved_UB[0] = D[0] & kTypeXDescReserved0;
    if (Size == kDisplayIDTypeXDescSize7) {
      Desc.RefreshRate_UW = static_cast<uint16_t>(Desc.RefreshRate_UW | ((D[6] & 0x03) << 8));
      Desc.Reserved_UB[1] = D[6] & kTypeXDescReserved6;
    }
  }
  pElement_X->DescNb_UB = Count;
  const size_t Rest = std::min<size_t>(Descs.size() - size_t{Count} * Size, sizeof pElement_X->Rest_UB);
  pElement_X->RestLength_UB = static_cast<uint8_t>(Rest);
  std::copy_n(Descs.begin() + static_cast<std::ptrdiff_t>(size_t{Count} * Size), Rest, pElement_X->Rest_UB);
}

void EncodeDisplayIDTypeXBlock(const _CEADISPLAYIDTYPEXDATABLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const uint8_t Size = DisplayIDTypeXDescSize(pElement_X);
  const uint8_t Count = std::min(pElement_X->DescNb_UB, kDisplayIDTypeXMaxDesc);
  const size_t Rest = TypeXRest(pElement_X, Size, Count);
  const size_t Start = Out.size();
  Out.push_back(cea_kind::ExtendedHeader(2u + Size * Count + Rest));
  Out.push_back(kDisplayIDTypeXExtTag);
  // A size code read with the block stays while it gives the same size; a new one is written
  // as the size less 6, the form other tools read.
  const uint8_t SizeCode = TypeXSizeOfCode(pElement_X->SizeCode_UB & 0x07) == Size
                               ? pElement_X->SizeCode_UB & 0x07
                               : (Size == kDisplayIDTypeXDescSize7 ? kTypeXSize7Code >> kTypeXSizeShift : 0);
  Out.push_back(static_cast<uint8_t>(SizeCode << kTypeXSizeShift | (pElement_X->FlagsReserved_UB & kTypeXFlagsReserved)));
  for (uint8_t i = 0; i < Count; ++i) {
    const _CEADISPLAYIDTYPEXDESCRIPTOR& Desc = pElement_X->Desc_X[i];
    Out.push_back(static_cast<uint8_t>(Flag(Desc.YCbCr420_B) << 7 | ((Desc.Stereo3D_UB & 0x03) << 5) |
                                       Flag(Desc.CVTOption_B) << 4 | (Desc.Reserved_UB[0] & kTypeXDescReserved0) |
                                       (Desc.Formula_UB & 0x07)));
    cea_kind::AppendLE16(Out, Desc.HActive_UW);
    cea_kind::AppendLE16(Out, Desc.VActive_UW);
    Out.push_back(static_cast<uint8_t>(Desc.RefreshRate_UW & 0xFF));
    if (Size == kDisplayIDTypeXDescSize7) {
      Out.push_back(static_cast<uint8_t>(((Desc.RefreshRate_UW >> 8) & 0x03) | (Desc.Reserved_UB[1] & kTypeXDescReserved6)));
    }
  }
  Out.insert(Out.end(), pElement_X->Rest_UB, pElement_X->Rest_UB + Rest);
  if (Count == 0 && Rest == 0) cea_kind::KeepReadLength(Out, Start, pElement_X->ReadLength_UB);
}

void DefaultDisplayIDTypeXBlock(_CEADISPLAYIDTYPEXDATABLOCK* pElement_X) {
  *pElement_X = _CEADISPLAYIDTYPEXDATABLOCK{};
  pElement_X->DescNb_UB = 1;
  pElement_X->DescSize_UB = kDisplayIDTypeXDescSize6;
}

uint8_t EmptySpaceDisplayIDTypeXBlock(const _CEADISPLAYIDTYPEXDATABLOCK* pElement_X) {
  // An element over its capacity is refused by the writer; its term still grows with it.
  if (!DisplayIDTypeXBlockFits(pElement_X))
    return cea_kind::SaturatedTerm(3u + DisplayIDTypeXDescSize(pElement_X) * pElement_X->DescNb_UB);
  std::vector<uint8_t> Bytes;
  EncodeDisplayIDTypeXBlock(pElement_X, Bytes);
  return cea_kind::SaturatedTerm(Bytes.size());
}
