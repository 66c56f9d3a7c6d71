// Arbitrary bytes through the whole codec: the load road's checks and repairs, every
// base-block Get and Set, and for every CTA block a decode, a rewrite and a second decode that
// must give the same record, then the add of every kind's default element. Any broken
// property aborts.
#include "cea/codec/cea_extension.h"
#include "cea/codec/cea_vendor_blocks.h"
#include "edid/edid.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
    Require(Grown.Revision_UB != 3 || GetCEAEmptySpace(&Grown) == 0, "an add the empty space allows is written");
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
  if (First.Revision_UB == 3) {
    // The empty space counts what is written.
    const long Written =
        (Image[First.BlockOffset_i + 2] - 4) + 18L * First.DTDNb_UB + static_cast<long>(First.Tail_UB.size());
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
