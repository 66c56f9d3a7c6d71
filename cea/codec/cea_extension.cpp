#include "cea/codec/cea_extension.h"

#include "cea/codec/cea_bytes.h"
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

// Whatever follows the timings up to byte 126; trailing zeros are the block's fill. A
// revision 3 block without byte 2 is written with byte 2 = 4, where such bytes would read as
// timings, so it keeps none.
void DecodeTail(const uint8_t* Block, _CEAEXTENSION* r) {
  const std::size_t d = Block[2];
  if (d == 0 && r->Revision_UB == 3) return;
  const std::size_t Start = std::max(kFirstDataBlockByte, d == 0 ? kFirstDataBlockByte : d + kCEADTDSize * r->DTDNb_UB);
  std::size_t End = kChecksumByte;
  while (End > Start && Block[End - 1] == 0) --End;
  r->Tail_UB.assign(Block + std::min(Start, End), Block + End);
  r->TailOffset_UB = r->Tail_UB.empty() ? 0 : static_cast<uint8_t>(Start);
}

// Whether the decoder, having read Count timings that end at End, would take the bytes there
// for one more.
bool ReadsAnotherTiming(const std::array<uint8_t, kBlock>& Block, std::size_t End, std::size_t Count) {
  if (Block[2] == 0 || Count >= kCEAMaxDTD || End + kCEADTDSize > kChecksumByte) return false;
  return Block[End] != 0 || Block[End + 1] != 0;
}

// Revision 3's data block collection, bytes 4 .. d - 1. Every decoder sees its own block
// only, clipped at byte 126, and the cursor always moves past the length the header gives.
void DecodeDataBlocks(const uint8_t* Block, _CEAEXTENSION* r) {
  const std::size_t d = Block[2];
  for (std::size_t p = kFirstDataBlockByte; p < d && p <= kLastHeaderByte;) {
    const uint8_t Header = Block[p];
    const std::size_t Length = Header & 0x1F;
    const std::size_t Size = std::min(1 + Length, kChecksumByte - p);
    const std::span<const uint8_t> Bytes(Block + p, Size);
    // A tag-7 header at byte 126 has no extended tag in the block: it is kept as it is.
    const bool NoExtendedTag = (Header >> 5) == 7 && Size < 2;
    const uint8_t ExtendedTag = Size > 1 ? Bytes[1] : 0;
    (NoExtendedTag ? CEAKindRow(CEAKind::Unknown) : CEAKindOfDataBlock(Header, ExtendedTag)).DecodeAppend(r, Bytes);
    p += 1 + Length;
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

// The data blocks in write order, an override block first as sinks require. Every element is
// checked before anything is written: one over its record's capacity, or one whose bytes
// would not match a 5-bit header, gives 20.
uint8_t ComposeDataBlocks(const _CEAEXTENSION* r, std::vector<uint8_t>& Out) {
  for (const CEAKindInfo& Kind : CEAKinds())
    for (std::size_t i = 0, Count = Kind.Count(r); i < Count; ++i)
      if (!Kind.Fits(r, i)) return kCEAElementOverCapacity;
  std::vector<uint8_t> One;
  for (const bool Overrides : {true, false}) {
    for (const CEAKindInfo& Kind : CEAKinds()) {
      for (std::size_t i = 0, Count = Kind.Count(r); i < Count; ++i) {
        if (IsOverride(Kind, r, i) != Overrides) continue;
        One.clear();
        Kind.Encode(r, i, One);
        if (One.empty()) continue;
        if (One.size() > 1u + kCEAMaxBlockLength || (One[0] & 0x1F) != One.size() - 1)
          return kCEAElementOverCapacity;
        Out.insert(Out.end(), One.begin(), One.end());
      }
    }
  }
  return kCEAOk;
}

// Whether a tail at At, after timings ending at TimingsEnd, would read back as one more timing.
bool TailReadsAsTiming(const _CEAEXTENSION& r, std::size_t TimingsEnd, std::size_t At) {
  // Byte 2 is 0 in a revision 1 or 2 block without timings: no timing is read at all.
  if (r.Tail_UB.empty() || (r.Revision_UB < 3 && r.DTDNb_UB == 0)) return false;
  if (r.DTDNb_UB >= kCEAMaxDTD || TimingsEnd + kCEADTDSize > kChecksumByte) return false;
  const auto ByteAt = [&](std::size_t x) -> uint8_t {
    return x >= At && x - At < r.Tail_UB.size() ? r.Tail_UB[x - At] : 0;
  };
  return ByteAt(TimingsEnd) != 0 || ByteAt(TimingsEnd + 1) != 0;
}

// Where the writer puts the record's tail when the data blocks take DataBytes: at the byte it
// was read at, or right after the timings once these reach it; a byte or two later when the
// tail would otherwise read back as a timing (two zeros between them end the timings). No
// value: the tail has no such place before the checksum byte.
std::optional<std::size_t> PlaceTail(const _CEAEXTENSION& r, std::size_t DataBytes) {
  const std::size_t TimingsEnd = kFirstDataBlockByte + (r.Revision_UB == 3 ? DataBytes : 0) + kCEADTDSize * r.DTDNb_UB;
  const std::size_t First = std::max<std::size_t>(TimingsEnd, r.TailOffset_UB);
  for (std::size_t At = First; At <= First + 2 && At + r.Tail_UB.size() <= kChecksumByte; ++At)
    if (!TailReadsAsTiming(r, TimingsEnd, At)) return At;
  return std::nullopt;
}

std::size_t TailPosition(const _CEAEXTENSION& r) {
  std::vector<uint8_t> DataBlocks;
  if (r.Revision_UB == 3 && ComposeDataBlocks(&r, DataBlocks) != kCEAOk) DataBlocks.clear();
  const std::size_t TimingsEnd = kFirstDataBlockByte + DataBlocks.size() + kCEADTDSize * r.DTDNb_UB;
  return PlaceTail(r, DataBlocks.size()).value_or(std::max<std::size_t>(TimingsEnd, r.TailOffset_UB));
}

// Tails are the same when they put the same bytes at the same places: zeros in front of a
// tail are the gap that a tail kept at its offset leaves after shorter data blocks.
bool SameTail(const _CEAEXTENSION& a, const _CEAEXTENSION& b) {
  const auto Lead = [](const _CEAEXTENSION& r) {
    return static_cast<std::size_t>(std::find_if(r.Tail_UB.begin(), r.Tail_UB.end(), [](uint8_t x) { return x != 0; }) -
                                    r.Tail_UB.begin());
  };
  const std::size_t La = Lead(a), Lb = Lead(b);
  if (La == a.Tail_UB.size() || Lb == b.Tail_UB.size()) return La == a.Tail_UB.size() && Lb == b.Tail_UB.size();
  return TailPosition(a) + La == TailPosition(b) + Lb &&
         std::equal(a.Tail_UB.begin() + static_cast<std::ptrdiff_t>(La), a.Tail_UB.end(),
                    b.Tail_UB.begin() + static_cast<std::ptrdiff_t>(Lb), b.Tail_UB.end());
}

bool ValidBlockOffset(int32_t Offset, uint32_t TableSize_UL) {
  return Offset >= static_cast<int32_t>(kBlock) && Offset % kBlock == 0 &&
         static_cast<uint64_t>(Offset) + kBlock <= TableSize_UL;
}

}  // namespace

bool operator==(const _CEAEXTENSION& a, const _CEAEXTENSION& b) {
  if (a.BlockOffset_i != b.BlockOffset_i || a.Revision_UB != b.Revision_UB || a.Underscan_B != b.Underscan_B ||
      a.BasicAudio_B != b.BasicAudio_B || a.YCbCr444_B != b.YCbCr444_B || a.YCbCr422_B != b.YCbCr422_B ||
      a.NativeDTDNb_UB != b.NativeDTDNb_UB || a.DTDNb_UB != b.DTDNb_UB || !SameTail(a, b))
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
  for (const CEAKindInfo& Kind : CEAKinds()) Kind.Clear(r);
  if (r->Revision_UB < 1 || r->Revision_UB > 3) return 1;
  if (r->Revision_UB >= 2) {
    r->Underscan_B = (Block[3] >> 7) & 1;
    r->BasicAudio_B = (Block[3] >> 6) & 1;
    r->YCbCr444_B = (Block[3] >> 5) & 1;
    r->YCbCr422_B = (Block[3] >> 4) & 1;
    r->NativeDTDNb_UB = Block[3] & 0x0F;
  }
  DecodeDetailedTimings(Block, r);
  DecodeTail(Block, r);
  if (r->Revision_UB == 3) DecodeDataBlocks(Block, r);
  // The list holds override blocks first, in the order the writer gives them.
  std::stable_partition(r->pUnknownExtendedBlock_X.begin(), r->pUnknownExtendedBlock_X.end(),
                        [](const _CEAUNKNOWNEXTENDEDBLOCK& e) { return e.ExtendedTag_UB == kCEAExtTagOverride; });
  return 1;
}

uint8_t SetCEAExtension(uint8_t* pDataTable_UB, const _CEAEXTENSION* pCEAExtension_X, uint32_t TableSize_UL) {
  const _CEAEXTENSION* r = pCEAExtension_X;
  if (r->Revision_UB < 1 || r->Revision_UB > 3) return kCEABadRevision;
  if (r->DTDNb_UB > kCEAMaxDTD) return kCEATooManyDTD;

  std::vector<uint8_t> DataBlocks;
  if (r->Revision_UB == 3) {
    if (const uint8_t Code = CheckListedLimits(r); Code != kCEAOk) return Code;
    if (const uint8_t Code = ComposeDataBlocks(r, DataBlocks); Code != kCEAOk) return Code;
  }
  if (DataBlocks.size() + kCEADTDSize * r->DTDNb_UB + r->Tail_UB.size() > kCEAMaxContentBytes) return kCEABlockFull;
  for (std::size_t i = 0; i < r->DTDNb_UB; ++i)
    if (const uint8_t Code = CheckDetailedTiming(&r->DetailedTiming_X[i]); Code != 0)
      return static_cast<uint8_t>(Code + 1);
  if (pDataTable_UB == nullptr || !ValidBlockOffset(r->BlockOffset_i, TableSize_UL)) return kCEABadBlockOffset;

  std::array<uint8_t, kBlock> Block{};
  Block[0] = kCEAExtensionTag;
  Block[1] = r->Revision_UB;
  if (r->Revision_UB >= 2)
    Block[3] = static_cast<uint8_t>((r->Underscan_B != 0) << 7 | (r->BasicAudio_B != 0) << 6 |
                                    (r->YCbCr444_B != 0) << 5 | (r->YCbCr422_B != 0) << 4 |
                                    (r->NativeDTDNb_UB & 0x0F));
  std::size_t d = kFirstDataBlockByte;
  if (r->Revision_UB == 3) {
    std::copy(DataBlocks.begin(), DataBlocks.end(), Block.begin() + kFirstDataBlockByte);
    d += DataBlocks.size();
    Block[2] = static_cast<uint8_t>(d);
  } else {
    Block[2] = r->DTDNb_UB > 0 ? static_cast<uint8_t>(d) : 0;
  }
  for (std::size_t i = 0; i < r->DTDNb_UB; ++i)
    EncodeDetailedTiming18(&r->DetailedTiming_X[i], Block.data() + d + kCEADTDSize * i);
  const std::size_t TimingsEnd = d + kCEADTDSize * r->DTDNb_UB;
  const std::optional<std::size_t> TailAt = PlaceTail(*r, DataBlocks.size());
  if (!TailAt) return kCEABlockFull;
  std::copy(r->Tail_UB.begin(), r->Tail_UB.end(), Block.begin() + static_cast<std::ptrdiff_t>(*TailAt));
  // A tail that would read back as a timing cannot be placed: the block stays as it was.
  if (!r->Tail_UB.empty() && ReadsAnotherTiming(Block, TimingsEnd, r->DTDNb_UB)) return kCEABlockFull;

  std::memcpy(pDataTable_UB + r->BlockOffset_i, Block.data(), kBlock);
  SetChecksum(pDataTable_UB, TableSize_UL);
  return kCEAOk;
}

uint8_t GetCEAEmptySpace(const _CEAEXTENSION* pCEAExtension_X) {
  const _CEAEXTENSION* r = pCEAExtension_X;
  long Free = kCEAMaxContentBytes - static_cast<long>(kCEADTDSize) * r->DTDNb_UB - static_cast<long>(r->Tail_UB.size());
  long DataBytes = 0;
  for (const CEAKindInfo& Kind : CEAKinds()) {
    const std::size_t Count = Kind.Count(r);
    for (std::size_t i = 0; i < Count && Free - DataBytes > 0; ++i) DataBytes += Kind.EmptySpace(r, i);
  }
  Free -= DataBytes;
  if (Free <= 0 || r->Tail_UB.empty()) return static_cast<uint8_t>(std::max(Free, 0L));
  // Every size up to the one promised must leave the tail a place: growing data blocks push
  // it along, and a place where it would read as a timing is no place.
  long Room = 0;
  while (Room <= Free && PlaceTail(*r, static_cast<std::size_t>(DataBytes + Room))) ++Room;
  return static_cast<uint8_t>(std::max(Room - 1, 0L));
}
