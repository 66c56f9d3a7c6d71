#include "cea/codec/cea_displayidtypex.h"

#include <algorithm>

#include "cea/codec/cea_bytes.h"
#include "edid/edid_bits.h"

using edid_bits::Bit;
using edid_bits::Flag;

namespace {

// Type X flags byte: bits 6..4 give the descriptor size less 6; older files carry 6 or 7 itself.
constexpr uint8_t kTypeXSizeShift = 4;
constexpr uint8_t kTypeXSize7Code = 0x10;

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

}  // namespace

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
  Out.push_back(kCEAExtTagDisplayIDTypeX);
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
