// Arbitrary bytes through the whole codec: the load road's checks and repairs, every
// base-block Get and Set, and for every CTA block a decode, a rewrite and a second decode that
// must give the same record, the add of every kind's default element, and removals, shrinks and
// a timing "+" made to a session's record across two writes. Any broken property aborts.
#include "cea/codec/cea_extension.h"
#include "cea/codec/cea_h14bvsdb.h"
#include "cea/codec/cea_hfvsdb.h"
#include "edid/edid.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

void Require(bool Holds, const char* What) {
  if (!Holds) {
    std::fprintf(stderr, "broken property: %s\n", What);
    std::abort();
  }
}

void ReadBaseBlock(const uint8_t* p) {
  char Name[4];
  char Code[5];
  uint32_t Serial = 0;
  GetIdManufacturerName(p, Name);
  GetIdProductCode(p, Code);
  GetIdSerialNumber(p, &Serial);
  _MANUFACTURETIME Time{};
  GetTimeManufacture(p, &Time);
  _EDIDSTRUCTURE Version{};
  GetEDIDVersion(p, &Version);
  _VIDEOINPUTDEF Input{};
  GetVideoInputDef(p, &Input);
  _SCREENSIZE Screen{};
  GetScreenSize(p, &Screen);
  float Gamma = 0;
  GetGamma(p, &Gamma);
  _FEATURESUPPORT Features{};
  GetFeatureSupport(p, &Features);
  _CHROMAPOINT Chroma{};
  GetChromaticity(p, &Chroma);
  _ESTABLISHEDTIMINGS Established{};
  GetEstablishedTimings(p, &Established);
  _STANDARDTIMING Standard[8]{};
  GetStandardTimings(p, Standard);
  uint8_t Extensions = 0;
  GetExtensionNb(p, &Extensions);
  for (uint8_t Slot = 0; Slot <= 5; ++Slot) {
    GetBlockType(p, Slot);
    if (Slot >= 1 && Slot <= 4) {
      _DETAILEDTIMING Timing{};
      GetDetailedTimingDescriptor(p, &Timing, Slot);
    }
    _DISPLAYDESCRIPTOR Descriptor{};
    GetDisplayDescriptor(p, &Descriptor, Slot);
    _DISPLAYDESCRIPTOR Limits{};
    GetDisplayRangeLimits(p, &Limits, Slot);
  }
}

// A Set that refuses writes nothing; one that accepts leaves every checksum right.
void RequireSetResult(const std::vector<uint8_t>& Before, const std::vector<uint8_t>& After, int Code,
                      const char* What) {
  if (Code != 0) {
    Require(After == Before, What);
  } else {
    Require(VerifyChecksum(After.data(), static_cast<uint32_t>(After.size())) == 0, What);
  }
}

// Every base-block Set, given the records the Gets make of `Source` (any block's bytes, so
// values the window may hand back after a load), writing into the repaired image.
void WriteBaseBlock(std::vector<uint8_t>& Image, const uint8_t* Source) {
  uint8_t* p = Image.data();
  const auto Size = static_cast<uint32_t>(Image.size());
  const std::vector<uint8_t> Loaded = Image;
  std::vector<uint8_t> Before = Image;
  const auto Check = [&](int Code, const char* What) {
    RequireSetResult(Before, Image, Code, What);
    Before = Image;
  };
  char Name[4];
  GetIdManufacturerName(Source, Name);
  Check(SetIdManufacturerName(p, Name, Size), "manufacturer Set");
  char Code[5];
  GetIdProductCode(Source, Code);
  Check(SetIdProductCode(p, Code, Size), "product code Set");
  uint32_t Serial = 0;
  GetIdSerialNumber(Source, &Serial);
  SetIdSerialNumber(p, &Serial, Size);
  Check(0, "serial number Set");
  _MANUFACTURETIME Time{};
  GetTimeManufacture(Source, &Time);
  Check(SetTimeManufacture(p, &Time, Size), "manufacture time Set");
  _EDIDSTRUCTURE Version{};
  GetEDIDVersion(Source, &Version);
  SetEDIDVersion(p, &Version, Size);
  Check(0, "version Set");
  _VIDEOINPUTDEF Input{};
  GetVideoInputDef(Source, &Input);
  SetVideoInputDef(p, &Input, Size);
  Check(0, "video input Set");
  _SCREENSIZE Screen{};
  GetScreenSize(Source, &Screen);
  Check(SetScreenSize(p, &Screen, Size), "screen size Set");
  float Gamma = 0;
  GetGamma(Source, &Gamma);
  Check(SetGamma(p, &Gamma, Size), "gamma Set");
  _FEATURESUPPORT Features{};
  GetFeatureSupport(Source, &Features);
  SetFeatureSupport(p, &Features, Input.Digital_B, Size, Version.Revision_UB);
  Check(0, "feature support Set");
  _CHROMAPOINT Chroma{};
  GetChromaticity(Source, &Chroma);
  SetChromaticity(p, &Chroma, Size);
  Check(0, "chromaticity Set");
  _ESTABLISHEDTIMINGS Established{};
  GetEstablishedTimings(Source, &Established);
  SetEstablishedTimings(p, &Established, Size);
  Check(0, "established timings Set");
  _STANDARDTIMING Standard[8]{};
  GetStandardTimings(Source, Standard);
  Check(SetStandardTimings(p, Standard, Size), "standard timings Set");
  for (uint8_t Slot = 0; Slot <= 5; ++Slot) {
    _DETAILEDTIMING Timing{};
    GetDetailedTimingDescriptor(Source, &Timing, Slot);
    Check(SetDetailedTimingDescriptor(p, &Timing, Slot, Size), "detailed timing Set");
    _DISPLAYDESCRIPTOR Descriptor{};
    GetDisplayDescriptor(Source, &Descriptor, Slot);
    Check(SetDisplayDescriptor(p, &Descriptor, Slot, Size), "display descriptor Set");
    _DISPLAYDESCRIPTOR Limits{};
    GetDisplayRangeLimits(Source, &Limits, Slot);
    Check(SetDisplayRangeLimits(p, &Limits, Slot, Size), "range limits Set");
  }
  // Beyond block 0 only the checksums may have changed.
  for (std::size_t i = kEdidBlockSize; i < Image.size(); ++i)
    Require(i % kEdidBlockSize == kEdidBlockSize - 1 || Image[i] == Loaded[i], "base-block Sets stay in block 0");
}

// The page's add of one data block: the element is appended to a copy of the record and the
// block rewritten. A refusal leaves the image as it was; room the empty space promises is
// there; an accepted add reads back to the same bytes.
void AddDataBlock(const std::vector<uint8_t>& Image, uint8_t Index, const _CEAEXTENSION& Record,
                  bool (*Append)(_CEAEXTENSION*), CEAKind Kind) {
  _CEAEXTENSION Grown = Record;
  const bool Appended = Append != nullptr ? Append(&Grown) : AppendCEADefaultElement(&Grown, Kind);
  if (!Appended) {
    Require(Grown == Record, "a refused append leaves the record alone");
    return;
  }
  std::vector<uint8_t> Bytes = Image;
  const auto Size = static_cast<uint32_t>(Bytes.size());
  const uint8_t Code = SetCEAExtension(Bytes.data(), &Grown, Size);
  if (Code != kCEAOk) {
    Require(Bytes == Image, "a refused add leaves the image as it was");
    Require(Code == kCEABadRevision || Code == kCEABlockFull, "an add is refused only for its revision or size");
    const CEAKindInfo& Row = CEAKindRow(Kind);
    const bool Promised = Code == kCEABlockFull && Append == nullptr &&
                          GetCEAEmptySpace(&Record) >= Row.EmptySpace(&Grown, Row.Count(&Grown) - 1);
    Require(!Promised, "an add the empty space allows is written");
    return;
  }
  Require(VerifyChecksum(Bytes.data(), Size) == 0, "every checksum right after an add");
  if (Grown.Revision_UB != 3) return;
  // Fields a default element holds beyond what it writes need not come back; the bytes must.
  _CEAEXTENSION Again;
  Require(GetCEAExtension(Bytes.data(), Size, Index, &Again) == 1, "the grown block is found");
  Require(Again.Revision_UB == Grown.Revision_UB && Again.DTDNb_UB == Grown.DTDNb_UB, "an add keeps the frame");
  const std::vector<uint8_t> Written = Bytes;
  Require(SetCEAExtension(Bytes.data(), &Again, Size) == kCEAOk && Bytes == Written,
          "an added element reads back to the bytes written");
}

// One change of the session's record, as the page or an editor makes it; false when it does not
// apply to the record.
struct Change {
  const char* Name;
  bool (*Apply)(_CEAEXTENSION&, std::size_t Nth);
};

// Removes the Nth element counted over every list in write order.
bool RemoveNth(_CEAEXTENSION& r, std::size_t Nth) {
  for (const CEAKindInfo& Kind : CEAKinds()) {
    const std::size_t Count = Kind.Count(&r);
    if (Nth < Count) return RemoveCEAElement(&r, Kind.Kind, Nth);
    Nth -= Count;
  }
  return false;
}

// One entry less in the Nth element of a kind whose editor has a "-".
bool ShrinkNth(_CEAEXTENSION& r, std::size_t Nth) {
  const auto Less = [&Nth](auto& List, auto Count) {
    for (auto& Element : List) {
      if (Nth-- != 0) continue;
      auto& Field = Count(Element);
      if (Field == 0) return false;
      --Field;
      return true;
    }
    return false;
  };
  return Less(r.pVideoBlock_X, [](_CEAVIDEOBLOCK& e) -> uint8_t& { return e.SVDNb_UB; }) ||
         Less(r.pAudioBlock_X, [](_CEAAUDIOBLOCK& e) -> uint8_t& { return e.ShortAudioDescNb_UB; }) ||
         Less(r.pVendorSpecBlock_X, [](_CEAVENDORSPECBLOCK& e) -> uint8_t& { return e.Length_UB; }) ||
         Less(r.pUnknownBlock_X, [](_CEAUNKNOWNBLOCK& e) -> uint8_t& { return e.Length_UB; }) ||
         Less(r.pUnknownExtendedBlock_X, [](_CEAUNKNOWNEXTENDEDBLOCK& e) -> uint8_t& { return e.Length_UB; });
}

bool RemoveLastTiming(_CEAEXTENSION& r, std::size_t) {
  if (r.DTDNb_UB == 0 || r.DTDNb_UB > kCEAMaxDTD) return false;
  --r.DTDNb_UB;
  return true;
}

// The page's "+": a timing of 1.00 MHz, when the empty space has its 18 bytes.
bool AddTiming(_CEAEXTENSION& r, std::size_t) {
  if (r.DTDNb_UB >= kCEAMaxDTD || GetCEAEmptySpace(&r) < kCEADTDSize) return false;
  r.DetailedTiming_X[r.DTDNb_UB] = _DETAILEDTIMING{};
  r.DetailedTiming_X[r.DTDNb_UB].PixelClock_UW = 100;
  ++r.DTDNb_UB;
  return true;
}

const Change kChanges[] = {
    {"removal of a data block", RemoveNth},
    {"shrink of a data block", ShrinkNth},
    {"removal of a timing", RemoveLastTiming},
    {"timing +", AddTiming},
};

// The session keeps its record across writes: a change is written (a removal, a shrink and a
// "+" the empty space allows are never refused), the block read again offers the same room and
// holds the tail's bytes, and a second change of the same session record is written too.
void ChangeInSession(const std::vector<uint8_t>& Image, uint8_t Index, const _CEAEXTENSION& Loaded, uint32_t Seed) {
  const auto Size = static_cast<uint32_t>(Image.size());
  for (const Change& First : kChanges) {
    _CEAEXTENSION Session = Loaded;
    std::vector<uint8_t> Bytes = Image;
    const Change* Next[] = {&First, &kChanges[Seed % std::size(kChanges)]};
    for (std::size_t Step = 0; Step < 2; ++Step) {
      if (!Next[Step]->Apply(Session, (Seed >> (4 * Step)) % 8)) break;
      Require(SetCEAExtension(Bytes.data(), &Session, Size) == kCEAOk, Next[Step]->Name);
      _CEAEXTENSION Reopened;
      Require(GetCEAExtension(Bytes.data(), Size, Index, &Reopened) == 1, "the changed block is found");
      Require(GetCEAEmptySpace(&Reopened) == GetCEAEmptySpace(&Session), "the empty space is the same read again");
      Require(Reopened.DTDNb_UB == Session.DTDNb_UB, "the timings read again are those written");
      Require(Reopened.Tail_UB.size() >= Session.Tail_UB.size() &&
                  std::equal(Session.Tail_UB.begin(), Session.Tail_UB.end(),
                             Reopened.Tail_UB.end() - static_cast<std::ptrdiff_t>(Session.Tail_UB.size())),
              "the tail keeps its bytes");
      const std::vector<uint8_t> Written = Bytes;
      Require(SetCEAExtension(Bytes.data(), &Reopened, Size) == kCEAOk && Bytes == Written,
              "the block read again writes back the same bytes");
    }
  }
}

void AddEveryKind(const std::vector<uint8_t>& Image, uint8_t Index, const _CEAEXTENSION& Record) {
  // The kinds kept only as read are never added.
  for (const CEAKindInfo& Kind : CEAKinds())
    if (!Kind.Unrecognised_b) AddDataBlock(Image, Index, Record, nullptr, Kind.Kind);
  AddDataBlock(Image, Index, Record, AppendH14bVendorSpecBlock, CEAKind{});
  AddDataBlock(Image, Index, Record, AppendHFVendorSpecBlock, CEAKind{});
}

// The HDMI field editors map any tag-3 element to fields and back: the result stays within the
// record, and mapping it a second time changes nothing.
template <typename Fields>
void MapVendorFields(const _CEAVENDORSPECBLOCK& Element, Fields (*Decode)(const _CEAVENDORSPECBLOCK&),
                     bool (*Encode)(const Fields&, _CEAVENDORSPECBLOCK*)) {
  _CEAVENDORSPECBLOCK Once = Element;
  if (!Encode(Decode(Element), &Once)) return;
  Require(Once.Length_UB <= kVendorSpecMaxLength, "mapped fields fit the block");
  _CEAVENDORSPECBLOCK Twice = Once;
  Require(Encode(Decode(Once), &Twice), "mapped fields map again");
  Require(Twice.Length_UB == Once.Length_UB &&
              std::equal(Once.Payload_UB, Once.Payload_UB + kVendorSpecPayloadSize, Twice.Payload_UB),
          "mapping fields twice changes nothing");
}

void RoundTripExtension(std::vector<uint8_t>& Image, uint8_t Index) {
  const auto Size = static_cast<uint32_t>(Image.size());
  _CEAEXTENSION First;
  Require(GetCEAExtension(Image.data(), Size, Index, &First) == 1, "a counted CTA block is found");
  Require(GetCEAEmptySpace(&First) <= kCEAMaxContentBytes, "empty space within the block's 123 bytes");
  for (const _CEAVENDORSPECBLOCK& Element : First.pVendorSpecBlock_X) {
    MapVendorFields(Element, DecodeH14bVSDB, EncodeH14bVSDB);
    MapVendorFields(Element, DecodeHFVSDB, EncodeHFVSDB);
  }

  AddEveryKind(Image, Index, First);

  const std::vector<uint8_t> Before = Image;
  const uint8_t Code = SetCEAExtension(Image.data(), &First, Size);
  if (Code != kCEAOk) {
    Require(Image == Before, "a refused rewrite leaves the image as it was");
    Require(Code == kCEABadRevision || Code == kCEABlockFull, "a decoded record is refused only for its revision or size");
    return;
  }
  Require(VerifyChecksum(Image.data(), Size) == 0, "every checksum right after a rewrite");
  ChangeInSession(Before, Index, First, static_cast<uint32_t>(Before[First.BlockOffset_i + 127]) * 2654435761u >> 16);
  if (First.Revision_UB == 3) {
    // The empty space counts what is written (nothing, with byte 2 = 0).
    const long Written = std::max(Image[First.BlockOffset_i + 2] - 4, 0) + 18L * First.DTDNb_UB +
                         static_cast<long>(First.Tail_UB.size());
    // A tail that growing data blocks would push where it reads as a timing takes room of its own.
    const long Free = std::max(0L, 123 - Written);
    Require(First.Tail_UB.empty() ? GetCEAEmptySpace(&First) == Free : GetCEAEmptySpace(&First) <= Free,
            "the empty space matches the bytes written");
  }
  _CEAEXTENSION Second;
  Require(GetCEAExtension(Image.data(), Size, Index, &Second) == 1, "the rewritten block is found");
  Require(First == Second, "decode, encode, decode gives the same record");
  const std::vector<uint8_t> Once = Image;
  Require(SetCEAExtension(Image.data(), &Second, Size) == kCEAOk, "a rewritten block rewrites");
  Require(Image == Once, "a second rewrite changes nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  // An image is whole blocks, as the file reader hands it over.
  const std::size_t Blocks = std::min<std::size_t>(Size / kEdidBlockSize, kMaxEdidBlocks);
  if (Blocks == 0) return 0;
  std::vector<uint8_t> Image(Data, Data + Blocks * kEdidBlockSize);
  const uint32_t Kept = SizeWithoutRepeatedBlocks(Image.data(), static_cast<uint32_t>(Image.size()));
  Require(Kept % kEdidBlockSize == 0 && Kept >= kEdidBlockSize && Kept <= Image.size(), "a repeat cut keeps whole blocks");
  Image.resize(Kept);
  const auto TableSize = static_cast<uint32_t>(Image.size());

  // The load road: checks, then the repairs in their order.
  CheckHeader(Image.data());
  VerifyChecksum(Image.data(), TableSize);
  VerifyExtNb(Image.data(), TableSize);
  ReadBaseBlock(Image.data());
  SetHeader(Image.data());
  SetExtNb(Image.data(), TableSize);
  SetChecksum(Image.data(), TableSize);
  Require(CheckHeader(Image.data()) == 0 && VerifyChecksum(Image.data(), TableSize) == 0 &&
              VerifyExtNb(Image.data(), TableSize) == 0,
          "the repaired image passes its checks");
  ReadBaseBlock(Image.data());
  // The Sets work on a copy, so that the extension blocks below are the loaded ones.
  for (std::size_t Block = 0; Block < Blocks && Block < 4; ++Block) {
    std::vector<uint8_t> Edited = Image;
    WriteBaseBlock(Edited, Image.data() + kEdidBlockSize * Block);
  }

  // Decoding needs no repair: the raw bytes go through the extension codec too.
  std::vector<uint8_t> Raw(Data, Data + Blocks * kEdidBlockSize);
  for (std::vector<uint8_t>* Bytes : {&Raw, &Image}) {
    uint8_t Count = 0;
    GetCEAExtensionNb(Bytes->data(), static_cast<uint32_t>(Bytes->size()), &Count);
    uint8_t Unknown = 0;
    GetUnknownExtensionsNb(Bytes->data(), static_cast<uint32_t>(Bytes->size()), &Unknown);
    Require(Count + Unknown <= Blocks - 1, "counted blocks lie inside the image");
    for (uint8_t k = 0; k < Count; ++k) RoundTripExtension(*Bytes, k);
    _CEAEXTENSION Past;
    Require(GetCEAExtension(Bytes->data(), static_cast<uint32_t>(Bytes->size()), Count, &Past) == 0 &&
                Past.BlockOffset_i == 0,
            "no CTA block past the count");
  }
  return 0;
}
