#include "cea/codec/cea_extension.h"

#include "cea/codec/cea_bytes.h"
#include "edid/edid_bits.h"
#include "edid/edid_block.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

constexpr uint32_t kBlock = kEdidBlockSize;
// Byte 127 is the checksum: no descriptor and no data block reaches it.
constexpr std::size_t kChecksumByte = kBlock - 1;
// A data block may start as late as byte 126 (a header alone).
constexpr std::size_t kLastHeaderByte = kChecksumByte - 1;
constexpr std::size_t kFirstDataBlockByte = 4;

// Block numbers 1 .. byte 126 of block 0 that lie wholly inside the image.
uint32_t ListedBlocks(const uint8_t* pDataTable_UB, uint32_t TableSize_UL) {
  if (pDataTable_UB == nullptr || TableSize_UL < kBlock) return 0;
  return std::min<uint32_t>(pDataTable_UB[126], TableSize_UL / kBlock - 1);
}

template <typename Counts>
uint8_t CountBlocks(const uint8_t* pDataTable_UB, uint32_t TableSize_UL, Counts Take) {
  uint8_t Count = 0;
  const uint32_t Last = ListedBlocks(pDataTable_UB, TableSize_UL);
  for (uint32_t i = 1; i <= Last; ++i)
    if (Take(pDataTable_UB[kBlock * i])) ++Count;
  return Count;
}

bool SameDetailedTiming(const _DETAILEDTIMING& a, const _DETAILEDTIMING& b) {
  return a.PixelClock_UW == b.PixelClock_UW && a.HActive_UW == b.HActive_UW && a.HBlank_UW == b.HBlank_UW &&
         a.VActive_UW == b.VActive_UW && a.VBlank_UW == b.VBlank_UW && a.HFrontPorch_UW == b.HFrontPorch_UW &&
         a.HSyncWidth_UW == b.HSyncWidth_UW && a.VFrontPorch_UB == b.VFrontPorch_UB &&
         a.VSyncWidth_UB == b.VSyncWidth_UB && a.HImageSize_UW == b.HImageSize_UW &&
         a.VImageSize_UW == b.VImageSize_UW && a.HBorder_UB == b.HBorder_UB && a.VBorder_UB == b.VBorder_UB &&
         a.Interlaced_B == b.Interlaced_B && a.Stereo == b.Stereo && a.SignalDef == b.SignalDef &&
         a.Serration_B == b.Serration_B && a.SyncOnRGB_B == b.SyncOnRGB_B &&
         a.VSyncPolarity_B == b.VSyncPolarity_B && a.HSyncPolarity_B == b.HSyncPolarity_B;
}

// Descriptors at d, d + 18, ... up to six, each wholly before the checksum byte; a pixel
// clock of 0 (both bytes) ends the area.
void DecodeDetailedTimings(const uint8_t* Block, _CEAEXTENSION* r) {
  const std::size_t d = Block[2];
  if (d == 0) return;
  for (std::size_t s = d; r->DTDNb_UB < kCEAMaxDTD && s + kCEADTDSize <= kChecksumByte; s += kCEADTDSize) {
    if (Block[s] == 0 && Block[s + 1] == 0) break;
    DecodeDetailedTiming18(Block + s, &r->DetailedTiming_X[r->DTDNb_UB]);
    ++r->DTDNb_UB;
  }
}

// Bytes From .. 126 without their trailing zeros, the block's fill.
std::vector<uint8_t> BytesUpToTheFill(const uint8_t* Block, std::size_t From) {
  std::size_t End = kChecksumByte;
  while (End > From && Block[End - 1] == 0) --End;
  return std::vector<uint8_t>(Block + std::min(From, End), Block + End);
}

// Whatever follows the timings up to byte 126. A revision 3 block without byte 2 declares
// nothing in bytes 4..126: they are kept apart, not as a tail.
void DecodeTail(const uint8_t* Block, _CEAEXTENSION* r) {
  const std::size_t d = Block[2];
  if (d == 0 && r->Revision_UB == 3) {
    r->Undeclared_UB = BytesUpToTheFill(Block, kFirstDataBlockByte);
    return;
  }
  const std::size_t Start = std::max(kFirstDataBlockByte, d == 0 ? kFirstDataBlockByte : d + kCEADTDSize * r->DTDNb_UB);
  r->Tail_UB = BytesUpToTheFill(Block, Start);
  r->TailOffset_UB = r->Tail_UB.empty() ? 0 : static_cast<uint8_t>(Start);
}

// Whether the decoder, having read Count timings that end at End, would take the bytes there
// for one more.
bool ReadsAnotherTiming(const std::array<uint8_t, kBlock>& Block, std::size_t End, std::size_t Count) {
  if (Block[2] == 0 || Count >= kCEAMaxDTD || End + kCEADTDSize > kChecksumByte) return false;
  return Block[End] != 0 || Block[End + 1] != 0;
}

// Revision 3's data block collection, bytes 4 .. d - 1. Every decoder sees its own block
// only, and the cursor always moves past the length the header gives. A block whose length
// runs past byte 2 (or past byte 126) is read as ending there, under a header that says so;
// one whose claim stays inside the block is noted, so that it is written back as read.
void DecodeDataBlocks(const uint8_t* Block, _CEAEXTENSION* r) {
  const std::size_t d = Block[2];
  const std::size_t Limit = std::min(d, kChecksumByte);
  for (std::size_t p = kFirstDataBlockByte; p < d && p <= kLastHeaderByte;) {
    const uint8_t Header = Block[p];
    const std::size_t Length = Header & cea_kind::kHeaderLengthMask;
    const std::size_t Claimed = p + 1 + Length;
    const std::size_t Size = std::min(1 + Length, Limit - p);
    std::span<const uint8_t> Bytes(Block + p, Size);
    // A cut block is decoded from a copy of exactly its bytes (an over-read still shows under
    // ASan) whose header says its true length.
    std::vector<uint8_t> Cut;
    if (Claimed > Limit) {
      Cut.assign(Bytes.begin(), Bytes.end());
      Cut[0] = cea_kind::Header(static_cast<uint8_t>(Header >> 5), Size - 1);
      Bytes = Cut;
    }
    // A tag-7 header with no extended tag in the block is kept as it is.
    const bool NoExtendedTag = (Header >> 5) == 7 && Size < 2;
    const CEAKindInfo& Kind = NoExtendedTag ? CEAKindRow(CEAKind::Unknown) : CEAKindOfDataBlock(Bytes[0], cea_kind::ByteAt(Bytes, 1));
    Kind.DecodeAppend(r, Bytes);
    if (Claimed > Limit && Claimed <= kChecksumByte) {
      _CEAOVERRUNBLOCK Overrun;
      Overrun.Kind = Kind.Kind;
      Overrun.Index = Kind.Count(r) - 1;
      Overrun.Read_UB.assign(Block + p, Block + p + Size);
      Kind.Encode(r, Overrun.Index, Overrun.Encoded_UB);
      r->Overrun_X = std::move(Overrun);
    }
    p = Claimed;
  }
}

// Codes 15 to 18, in this order, before any other size rule.
uint8_t CheckListedLimits(const _CEAEXTENSION* r) {
  for (const _CEAVIDEOBLOCK& e : r->pVideoBlock_X)
    if (e.SVDNb_UB > kCEAVideoMaxSVD) return kCEATooManySVD;
  for (const _CEAAUDIOBLOCK& e : r->pAudioBlock_X)
    if (e.ShortAudioDescNb_UB > kCEAAudioMaxSAD) return kCEATooManySAD;
  for (const _CEAVENDORSPECBLOCK& e : r->pVendorSpecBlock_X)
    if (e.Length_UB > kVendorSpecMaxLength) return kCEAVendorSpecTooLong;
  for (const _CEAYCBCR420VIDEOBLOCK& e : r->pYCbCr420VideoBlock_X)
    if (e.SVDNb_UB > kCEAYCbCr420VideoMaxSVD) return kCEATooManyYCbCr420SVD;
  return kCEAOk;
}

bool IsOverride(const CEAKindInfo& Kind, const _CEAEXTENSION* r, std::size_t i) {
  return Kind.Kind == CEAKind::UnknownExtended && r->pUnknownExtendedBlock_X[i].ExtendedTag_UB == kCEAExtTagOverride;
}

// The noted block cut by byte 2, when its element still encodes as it did when read: its bytes
// as read are what the writer gives back. Null otherwise.
const _CEAOVERRUNBLOCK* UneditedOverrun(const _CEAEXTENSION& r) {
  if (!r.Overrun_X) return nullptr;
  const _CEAOVERRUNBLOCK& Overrun = *r.Overrun_X;
  const CEAKindInfo& Kind = CEAKindRow(Overrun.Kind);
  if (Overrun.Index >= Kind.Count(&r) || !Kind.Fits(&r, Overrun.Index)) return nullptr;
  std::vector<uint8_t> Now;
  Kind.Encode(&r, Overrun.Index, Now);
  return Now == Overrun.Encoded_UB ? &Overrun : nullptr;
}

// The data block collection as the writer lays it out.
struct Collection {
  std::vector<uint8_t> Bytes;
  // Where zeros that keep the timings' end (see LayOut) go: after the unrecognised tag codes,
  // where a zero byte, read back, is listed and written again.
  std::size_t PadAt = 0;
  // The bytes of the block cut by byte 2, written last as read; empty when it is not.
  std::vector<uint8_t> Kept;
};

// The data blocks in write order, an override block first as sinks require, a block cut by byte
// 2 last. Every element is checked before anything is written: one over its record's capacity,
// or one whose bytes would not match a 5-bit header, gives 20.
uint8_t ComposeDataBlocks(const _CEAEXTENSION* r, bool KeepOverrun, Collection& Out) {
  for (const CEAKindInfo& Kind : CEAKinds())
    for (std::size_t i = 0, Count = Kind.Count(r); i < Count; ++i)
      if (!Kind.Fits(r, i)) return kCEAElementOverCapacity;
  const _CEAOVERRUNBLOCK* Overrun = KeepOverrun ? UneditedOverrun(*r) : nullptr;
  std::vector<uint8_t> One;
  for (const bool Overrides : {true, false}) {
    for (const CEAKindInfo& Kind : CEAKinds()) {
      if (!Overrides && Kind.Kind == CEAKind::UnknownExtended) Out.PadAt = Out.Bytes.size();
      for (std::size_t i = 0, Count = Kind.Count(r); i < Count; ++i) {
        if (IsOverride(Kind, r, i) != Overrides) continue;
        if (Overrun != nullptr && Overrun->Kind == Kind.Kind && Overrun->Index == i) continue;
        One.clear();
        Kind.Encode(r, i, One);
        if (One.empty()) continue;
        if (One.size() > 1u + kCEAMaxBlockLength || (One[0] & cea_kind::kHeaderLengthMask) != One.size() - 1)
          return kCEAElementOverCapacity;
        Out.Bytes.insert(Out.Bytes.end(), One.begin(), One.end());
      }
    }
  }
  if (Overrun != nullptr) {
    // An override block must stay first: cut by byte 2, it is written with its true length
    // unless it is the only data block.
    const CEAKindInfo& Kind = CEAKindRow(Overrun->Kind);
    if (IsOverride(Kind, r, Overrun->Index) && !Out.Bytes.empty()) {
      Out = Collection{};
      return ComposeDataBlocks(r, false, Out);
    }
    Out.Kept = Overrun->Read_UB;
  }
  return kCEAOk;
}

// Zeros in front of a tail at the timings' end that would otherwise read as a timing: two zero
// bytes there end the timings (a display descriptor's header has them).
std::size_t GuardFor(const std::vector<uint8_t>& Tail) {
  if (Tail.empty()) return 0;
  if (Tail[0] != 0) return 2;
  return Tail.size() > 1 && Tail[1] != 0 ? 1 : 0;
}

// Whether a tail starts as a display descriptor (00 00 00 tag). Zeros written in front of a
// tail never make it one: its own first byte, not 0, follows them.
bool TailOfDescriptors(const std::vector<uint8_t>& Tail) {
  return Tail.size() >= 3 && Tail[0] == 0 && Tail[1] == 0 && Tail[2] == 0;
}

// Its descriptors whole: 18 bytes each.
std::size_t WholeDescriptors(const std::vector<uint8_t>& Tail) {
  return (Tail.size() + kCEADTDSize - 1) / kCEADTDSize * kCEADTDSize;
}

// The room a tail holds at At: its bytes; for a tail of descriptors whole 18-byte descriptors,
// so that it is never pushed until the checksum cuts its last one. One the checksum already cuts
// holds everything up to the checksum: it is pushed no further.
std::size_t TailSpan(const std::vector<uint8_t>& Tail, std::size_t At) {
  if (!TailOfDescriptors(Tail)) return Tail.size();
  if (At + WholeDescriptors(Tail) <= kChecksumByte) return WholeDescriptors(Tail);
  return std::max(Tail.size(), At < kChecksumByte ? kChecksumByte - At : 0);
}

// Where everything after the data blocks goes when these take DataBytes (revision 3).
struct FrameLayout {
  std::size_t Pad = 0;         // zero bytes that close the collection
  std::size_t TimingsEnd = 0;  // first byte after the last timing
  std::size_t TailAt = 0;      // where the tail is written
  std::size_t End = 0;         // first byte after what the block holds, guard and tail room counted
  bool Fits = false;
};

// The tail follows the timings; where a timing could be read in front of it, zeros go first.
// Revisions 1 and 2 without a timing read none (byte 2 is 0), so their tail stays at byte 4,
// but the zeros the first timing will bring are counted. When a shrink leaves the tail no
// place (a tail of 17 bytes that only the checksum kept from reading as a timing, one byte
// freed in front of it), one zero byte closes the collection and the timings keep their end.
FrameLayout LayOut(const _CEAEXTENSION& r, std::size_t DataBytes) {
  const bool Collection = r.Revision_UB == 3;
  const bool TimingsRead = Collection || r.DTDNb_UB > 0;
  FrameLayout Best;
  for (std::size_t Pad = 0; Pad <= (Collection ? 1u : 0u); ++Pad) {
    FrameLayout L;
    L.Pad = Pad;
    L.TimingsEnd = kFirstDataBlockByte + (Collection ? DataBytes + Pad : 0) + kCEADTDSize * r.DTDNb_UB;
    const bool Slot = r.DTDNb_UB < kCEAMaxDTD && L.TimingsEnd + kCEADTDSize <= kChecksumByte;
    const std::size_t Guard = Slot ? GuardFor(r.Tail_UB) : 0;
    L.TailAt = L.TimingsEnd + (TimingsRead ? Guard : 0);
    const std::size_t Reserved = L.TimingsEnd + Guard;
    L.End = r.Tail_UB.empty() ? L.TimingsEnd : Reserved + TailSpan(r.Tail_UB, Reserved);
    // A tail of descriptors the checksum cuts stays where it was read, or before.
    const bool Cut = TailOfDescriptors(r.Tail_UB) && L.TailAt + WholeDescriptors(r.Tail_UB) > kChecksumByte;
    L.Fits = L.End <= kChecksumByte && L.TailAt + r.Tail_UB.size() <= kChecksumByte &&
             !(Cut && TimingsRead && L.TailAt > r.TailOffset_UB);
    if (Pad == 0) Best = L;
    if (L.Fits) return L;
  }
  return Best;
}

// The collection and the layout together. A kept block's header may claim the timings' bytes
// but nothing past byte 126: where it would, the block is written with its true length.
uint8_t Plan(const _CEAEXTENSION& r, Collection& Blocks, FrameLayout& Layout) {
  Blocks = Collection{};
  if (r.Revision_UB == 3) {
    if (const uint8_t Code = ComposeDataBlocks(&r, true, Blocks); Code != kCEAOk) return Code;
  }
  Layout = LayOut(r, Blocks.Bytes.size() + Blocks.Kept.size());
  if (Blocks.Kept.empty()) return kCEAOk;
  const std::size_t KeptAt = kFirstDataBlockByte + Blocks.Bytes.size() + Layout.Pad;
  if (KeptAt + 1 + (Blocks.Kept[0] & cea_kind::kHeaderLengthMask) <= kChecksumByte) return kCEAOk;
  Blocks = Collection{};
  const uint8_t Code = ComposeDataBlocks(&r, false, Blocks);
  Layout = LayOut(r, Blocks.Bytes.size());
  return Code;
}

// The bytes the writer puts from the timings' end: the zeros in front of the tail, then the tail.
std::vector<uint8_t> WrittenTail(const _CEAEXTENSION& r) {
  if (r.Tail_UB.empty()) return {};
  Collection Blocks;
  FrameLayout Layout;
  if (Plan(r, Blocks, Layout) != kCEAOk) Layout = LayOut(r, 0);
  std::vector<uint8_t> Out(Layout.TailAt - Layout.TimingsEnd, 0);
  Out.insert(Out.end(), r.Tail_UB.begin(), r.Tail_UB.end());
  return Out;
}

// The bytes of the block cut by byte 2 that the writer keeps, or none: a note the writer sets
// aside (an override block behind others, a header that would claim past byte 126) is not kept.
std::vector<uint8_t> KeptOverrun(const _CEAEXTENSION& r) {
  Collection Blocks;
  FrameLayout Layout;
  if (Plan(r, Blocks, Layout) == kCEAOk) return Blocks.Kept;
  const _CEAOVERRUNBLOCK* Overrun = UneditedOverrun(r);
  return Overrun != nullptr ? Overrun->Read_UB : std::vector<uint8_t>{};
}

bool ValidBlockOffset(int32_t Offset, uint32_t TableSize_UL) {
  return Offset >= static_cast<int32_t>(kBlock) && Offset % kBlock == 0 &&
         static_cast<uint64_t>(Offset) + kBlock <= TableSize_UL;
}

}  // namespace

bool operator==(const _CEAEXTENSION& a, const _CEAEXTENSION& b) {
  if (a.BlockOffset_i != b.BlockOffset_i || a.Revision_UB != b.Revision_UB || a.Underscan_B != b.Underscan_B ||
      a.BasicAudio_B != b.BasicAudio_B || a.YCbCr444_B != b.YCbCr444_B || a.YCbCr422_B != b.YCbCr422_B ||
      a.NativeDTDNb_UB != b.NativeDTDNb_UB || a.DTDNb_UB != b.DTDNb_UB || a.Undeclared_UB != b.Undeclared_UB ||
      WrittenTail(a) != WrittenTail(b) || KeptOverrun(a) != KeptOverrun(b))
    return false;
  const std::size_t InUse = std::min<std::size_t>(a.DTDNb_UB, kCEAMaxDTD);
  for (std::size_t i = 0; i < InUse; ++i)
    if (!SameDetailedTiming(a.DetailedTiming_X[i], b.DetailedTiming_X[i])) return false;
  for (const CEAKindInfo& Kind : CEAKinds())
    if (!Kind.SameElements(a, b)) return false;
  return true;
}

void GetCEAExtensionNb(const uint8_t* pDataTable_UB, uint32_t TableSize_UL, uint8_t* pCEAExtensionNb_UB) {
  if (pCEAExtensionNb_UB == nullptr) return;
  *pCEAExtensionNb_UB =
      CountBlocks(pDataTable_UB, TableSize_UL, [](uint8_t Tag) { return Tag == kCEAExtensionTag; });
}

void GetUnknownExtensionsNb(const uint8_t* pDataTable_UB, uint32_t TableSize_UL, uint8_t* pUnknownExtensionsNb_UB) {
  if (pUnknownExtensionsNb_UB == nullptr) return;
  *pUnknownExtensionsNb_UB = CountBlocks(pDataTable_UB, TableSize_UL, [](uint8_t Tag) {
    return Tag != kCEAExtensionTag && Tag != kCEABlockMapTag;
  });
}

int32_t GetCEAExtension(const uint8_t* pDataTable_UB, uint32_t TableSize_UL, uint8_t CEAExtensionIdx_UB,
                        _CEAEXTENSION* pCEAExtension_X) {
  if (pCEAExtension_X == nullptr) return 0;
  _CEAEXTENSION* r = pCEAExtension_X;
  r->BlockOffset_i = 0;
  const uint32_t Last = ListedBlocks(pDataTable_UB, TableSize_UL);
  uint32_t Found = 0;
  unsigned Seen = 0;
  for (uint32_t i = 1; i <= Last && Found == 0; ++i)
    if (pDataTable_UB[kBlock * i] == kCEAExtensionTag && Seen++ == CEAExtensionIdx_UB) Found = i;
  if (Found == 0) return 0;

  const uint8_t* Block = pDataTable_UB + kBlock * Found;
  r->BlockOffset_i = static_cast<int32_t>(kBlock * Found);
  r->Revision_UB = Block[1];
  r->DTDNb_UB = 0;
  r->Tail_UB.clear();
  r->TailOffset_UB = 0;
  r->Overrun_X.reset();
  r->Undeclared_UB.reset();
  for (const CEAKindInfo& Kind : CEAKinds()) Kind.Clear(r);
  if (r->Revision_UB < 1 || r->Revision_UB > 3) return 1;
  if (r->Revision_UB >= 2) {
    r->Underscan_B = edid_bits::Bit(Block[3], 7);
    r->BasicAudio_B = edid_bits::Bit(Block[3], 6);
    r->YCbCr444_B = edid_bits::Bit(Block[3], 5);
    r->YCbCr422_B = edid_bits::Bit(Block[3], 4);
    r->NativeDTDNb_UB = Block[3] & 0x0F;
  }
  DecodeDetailedTimings(Block, r);
  DecodeTail(Block, r);
  if (r->Revision_UB == 3) DecodeDataBlocks(Block, r);
  // The list holds override blocks first, in the order the writer gives them.
  const auto Overrides = [](const _CEAUNKNOWNEXTENDEDBLOCK& e) { return e.ExtendedTag_UB == kCEAExtTagOverride; };
  std::vector<_CEAUNKNOWNEXTENDEDBLOCK>& Extended = r->pUnknownExtendedBlock_X;
  const bool OverrunExtended = r->Overrun_X && r->Overrun_X->Kind == CEAKind::UnknownExtended;
  const bool OverrunOverrides = OverrunExtended && Overrides(Extended[r->Overrun_X->Index]);
  const auto Rest = std::stable_partition(Extended.begin(), Extended.end(), Overrides);
  // The block cut by byte 2 was the last one read: it stays the last of its group.
  if (OverrunExtended)
    r->Overrun_X->Index = static_cast<std::size_t>((OverrunOverrides ? Rest : Extended.end()) - Extended.begin() - 1);
  return 1;
}

uint8_t SetCEAExtension(uint8_t* pDataTable_UB, const _CEAEXTENSION* pCEAExtension_X, uint32_t TableSize_UL) {
  const _CEAEXTENSION* r = pCEAExtension_X;
  if (r->Revision_UB < 1 || r->Revision_UB > 3) return kCEABadRevision;
  if (r->DTDNb_UB > kCEAMaxDTD) return kCEATooManyDTD;

  if (r->Revision_UB == 3) {
    if (const uint8_t Code = CheckListedLimits(r); Code != kCEAOk) return Code;
  }
  Collection Blocks;
  FrameLayout Layout;
  if (const uint8_t Code = Plan(*r, Blocks, Layout); Code != kCEAOk) return Code;
  if (!Layout.Fits) return kCEABlockFull;
  for (std::size_t i = 0; i < r->DTDNb_UB; ++i)
    if (const uint8_t Code = CheckDetailedTiming(&r->DetailedTiming_X[i]); Code != 0)
      return static_cast<uint8_t>(Code + 1);
  if (pDataTable_UB == nullptr || !ValidBlockOffset(r->BlockOffset_i, TableSize_UL)) return kCEABadBlockOffset;

  std::array<uint8_t, kBlock> Block{};
  Block[0] = kCEAExtensionTag;
  Block[1] = r->Revision_UB;
  if (r->Revision_UB >= 2)
    Block[3] = static_cast<uint8_t>(edid_bits::Flag(r->Underscan_B) << 7 | edid_bits::Flag(r->BasicAudio_B) << 6 |
                                    edid_bits::Flag(r->YCbCr444_B) << 5 | edid_bits::Flag(r->YCbCr422_B) << 4 |
                                    (r->NativeDTDNb_UB & 0x0F));
  std::size_t d = kFirstDataBlockByte;
  if (r->Revision_UB == 3) {
    auto At = Block.begin() + kFirstDataBlockByte;
    const auto PadAt = Blocks.Bytes.begin() + static_cast<std::ptrdiff_t>(Blocks.PadAt);
    At = std::copy(Blocks.Bytes.begin(), PadAt, At) + static_cast<std::ptrdiff_t>(Layout.Pad);
    At = std::copy(PadAt, Blocks.Bytes.end(), At);
    At = std::copy(Blocks.Kept.begin(), Blocks.Kept.end(), At);
    d = static_cast<std::size_t>(At - Block.begin());
    const bool DeclaresNothing = d == kFirstDataBlockByte && r->DTDNb_UB == 0;
    Block[2] = r->Undeclared_UB && DeclaresNothing ? 0 : static_cast<uint8_t>(d);
  } else {
    Block[2] = r->DTDNb_UB > 0 ? static_cast<uint8_t>(d) : 0;
  }
  for (std::size_t i = 0; i < r->DTDNb_UB; ++i)
    EncodeDetailedTiming18(&r->DetailedTiming_X[i], Block.data() + d + kCEADTDSize * i);
  std::copy(r->Tail_UB.begin(), r->Tail_UB.end(), Block.begin() + static_cast<std::ptrdiff_t>(Layout.TailAt));
  if (Block[2] == 0 && r->Tail_UB.empty() && r->Undeclared_UB) {
    const std::vector<uint8_t>& Kept = *r->Undeclared_UB;
    std::copy_n(Kept.begin(), std::min<std::size_t>(Kept.size(), kCEAMaxContentBytes), Block.begin() + kFirstDataBlockByte);
  }
  // Our own invariant, checked once more: a tail never reads back as a timing.
  if (!r->Tail_UB.empty() && ReadsAnotherTiming(Block, Layout.TimingsEnd, r->DTDNb_UB)) return kCEABlockFull;

  std::memcpy(pDataTable_UB + r->BlockOffset_i, Block.data(), kBlock);
  SetChecksum(pDataTable_UB, TableSize_UL);
  return kCEAOk;
}

uint8_t GetCEAEmptySpace(const _CEAEXTENSION* pCEAExtension_X) {
  const _CEAEXTENSION* r = pCEAExtension_X;
  // What the terms count; a block kept as read counts the bytes kept.
  long Counted = 0;
  for (const CEAKindInfo& Kind : CEAKinds())
    for (std::size_t i = 0, Count = Kind.Count(r); i < Count; ++i) Counted += Kind.EmptySpace(r, i);
  Collection Blocks;
  FrameLayout Layout;
  long Written = 0;
  if (Plan(*r, Blocks, Layout) == kCEAOk) {
    if (const _CEAOVERRUNBLOCK* Overrun = UneditedOverrun(*r); Overrun != nullptr && !Blocks.Kept.empty())
      Counted += static_cast<long>(Blocks.Kept.size()) - CEAKindRow(Overrun->Kind).EmptySpace(r, Overrun->Index);
    if (r->Revision_UB == 3) Written = static_cast<long>(Blocks.Bytes.size() + Blocks.Kept.size());
  } else {
    Layout = LayOut(*r, r->Revision_UB == 3 ? static_cast<std::size_t>(Counted) : 0);
    if (r->Revision_UB == 3) Written = Counted;
  }
  // The layout places what is written; terms above it (kinds that write nothing in some
  // states) still count.
  const long Used = static_cast<long>(Layout.End - kFirstDataBlockByte) + std::max(Counted, Written) - Written;
  return static_cast<uint8_t>(std::clamp(static_cast<long>(kCEAMaxContentBytes) - Used, 0L, static_cast<long>(kCEAMaxContentBytes)));
}
