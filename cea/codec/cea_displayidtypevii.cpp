#include "cea/codec/cea_displayidtypevii.h"

#include <algorithm>

#include "cea/codec/cea_bytes.h"
#include "edid/edid_bits.h"

using cea_kind::ByteAt;
using cea_kind::LE16;
using edid_bits::Bit;
using edid_bits::Flag;

namespace {

// CTA-861 writes 2 (the descriptor revision) in the byte after the type VII extended tag.
constexpr uint8_t kTypeVIIRevision = 0x02;
// Sync polarity rides on bit 7 of each 15-bit front porch.
constexpr uint16_t kFrontPorchMask = 0x7FFF;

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
  Out.push_back(kCEAExtTagDisplayIDTypeVII);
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
