// Arbitrary bytes through the whole codec: the load road's checks and repairs, every
// base-block Get, and for every CTA block a decode, a rewrite and a second decode that must
// give the same record. Any broken property aborts.
#include "cea/codec/cea_extension.h"
#include "cea/codec/cea_vendor_specific.h"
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

  const std::vector<uint8_t> Before = Image;
  const uint8_t Code = SetCEAExtension(Image.data(), &First, Size);
  if (Code != kCEAOk) {
    Require(Image == Before, "a refused rewrite leaves the image as it was");
    Require(Code == kCEABadRevision || Code == kCEABlockFull, "a decoded record is refused only for its revision or size");
    return;
  }
  Require(VerifyChecksum(Image.data(), Size) == 0, "every checksum right after a rewrite");
  if (First.Revision_UB == 3) {
    // The empty space counts what is written; the room configuration term counts its
    // extended tag twice.
    long Written = (Image[First.BlockOffset_i + 2] - 4) + 18L * First.DTDNb_UB + static_cast<long>(First.Tail_UB.size());
    Written += static_cast<long>(First.pRoomConfigBlock_X.size());
    Require(GetCEAEmptySpace(&First) == std::max(0L, 123 - Written), "the empty space matches the bytes written");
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
