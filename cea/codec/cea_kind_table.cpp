/*
 * Binds each data block kind to its element list and codec functions through one constant table,
 * so that callers can handle any kind without knowing its element type. KindOps wraps a kind's
 * typed functions in static functions with a common signature, and Row stores their addresses
 * beside the kind's name and tags. A block's header byte and extended tag select a row, whose
 * DecodeAppend then adds an element to the matching list of the extension. The table is indexed by
 * CEAKind, so enum order and row order have to agree. Removing an element also adjusts the
 * extension's overrun record, which refers to elements by kind and index.
 */
#include "cea/codec/cea_extension.h"

#include "cea/codec/cea_bytes.h"

#include <array>
#include <concepts>
#include <cstring>
#include <type_traits>

namespace {

// Element records are plain bytes; records without an equality of their own compare
// their bytes, which is sound because every element starts from zero-filled memory.
template <typename T>
bool SameElement(const T& a, const T& b) {
  // The choice is made at compile time. A record with a defaulted operator==, such as the HDR
  // ones, is compared field by field; _CEAINFOFRAMEBLOCK has none and takes the other branch.
  if constexpr (std::equality_comparable<T>) {
    return a == b;
  } else {
    // Padding bytes take part in this comparison, for example those that align the 32-bit OUI_UL
    // in an InfoFrame descriptor, so they matter as much as the fields do.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }
}

// Gives decoders and default functions a cleared record to start from. Decoders rely on it: the
// InfoFrame one returns early on a very short block, and the HDR dynamic one leaves unread
// descriptors as they are.
template <typename T>
T ZeroFilled() {
  // Clearing a record with memset is valid only for trivially copyable types, so an element that
  // gains a vector or string member stops the build here.
  static_assert(std::is_trivially_copyable_v<T>, "element records are plain bytes");
  T Element;
  std::memset(&Element, 0, sizeof Element);
  return Element;
}

// The generic half of a row: list access and the calls into the kind's own file.
template <typename T, std::vector<T> _CEAEXTENSION::*List, void (*Decode)(std::span<const uint8_t>, T*),
          void (*Encode)(const T*, std::vector<uint8_t>&), void (*Default)(T*), uint8_t (*EmptySpace)(const T*),
          bool (*Fits)(const T*)>
struct KindOps {
  // List is a pointer to member, so r->*List picks this kind's vector out of the extension. The
  // function signatures do not mention T, which lets the table hold them for every kind.
  static std::size_t Count(const _CEAEXTENSION* r) { return (r->*List).size(); }
  static void Clear(_CEAEXTENSION* r) { (r->*List).clear(); }
  // There is no count limit here, unlike in AppendDefault, so a block that was read is not turned
  // away because its list is long.
  static void DecodeAppend(_CEAEXTENSION* r, std::span<const uint8_t> Block) {
    T Element = ZeroFilled<T>();
    Decode(Block, &Element);
    (r->*List).push_back(Element);
  }
  // The index is not checked here, nor in FitsAt and EmptySpaceAt; callers keep i below Count. The
  // encoded bytes are appended to Out, so successive calls build up one run of blocks.
  static void EncodeAt(const _CEAEXTENSION* r, std::size_t i, std::vector<uint8_t>& Out) {
    Encode(&(r->*List)[i], Out);
  }
  static bool FitsAt(const _CEAEXTENSION* r, std::size_t i) { return Fits(&(r->*List)[i]); }
  static uint8_t EmptySpaceAt(const _CEAEXTENSION* r, std::size_t i) { return EmptySpace(&(r->*List)[i]); }
  static bool AppendDefault(_CEAEXTENSION* r) {
    // Tested before anything is built, so a full list is left unchanged and the caller learns of
    // it through false.
    if ((r->*List).size() >= kCEAMaxElementsPerKind) return false;
    T Element = ZeroFilled<T>();
    Default(&Element);
    (r->*List).push_back(Element);
    return true;
  }
  static bool Erase(_CEAEXTENSION* r, std::size_t i) {
    std::vector<T>& list = r->*List;
    if (i >= list.size()) return false;
    // Later elements move down by one, so an index held elsewhere for this list has to be
    // corrected, as RemoveCEAElement does.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  // Order counts: two lists with the same elements in a different order are not the same.
  static bool Same(const _CEAEXTENSION& a, const _CEAEXTENSION& b) {
    const std::vector<T>& x = a.*List;
    const std::vector<T>& y = b.*List;
    // The loop below indexes y by the size of x, so unequal sizes have to be ruled out first.
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
      if (!SameElement(x[i], y[i])) return false;
    return true;
  }
};

template <typename Ops>
constexpr CEAKindInfo Row(CEAKind Kind, const char* Name, uint8_t Tag, int16_t ExtTag, bool Unrecognised = false) {
  // The values are passed by position, so they have to stay in the order CEAKindInfo expects;
  // several of the function pointers have the same type, and swapping two of those would still
  // compile.
  return {Kind,         Name,          Tag,          ExtTag,           Unrecognised,
          &Ops::Count,  &Ops::Clear,   &Ops::DecodeAppend, &Ops::EncodeAt, &Ops::FitsAt,
          &Ops::EmptySpaceAt, &Ops::AppendDefault, &Ops::Erase, &Ops::Same};
}

using VideoOps = KindOps<_CEAVIDEOBLOCK, &_CEAEXTENSION::pVideoBlock_X, DecodeVideoBlock, EncodeVideoBlock,
                         DefaultVideoBlock, EmptySpaceVideoBlock, VideoBlockFits>;
using AudioOps = KindOps<_CEAAUDIOBLOCK, &_CEAEXTENSION::pAudioBlock_X, DecodeAudioBlock, EncodeAudioBlock,
                         DefaultAudioBlock, EmptySpaceAudioBlock, AudioBlockFits>;
using SpeakerAllocOps =
    KindOps<_CEASPEAKERALLOCBLOCK, &_CEAEXTENSION::pSpeakerAllocBlock_X, DecodeSpeakerAllocBlock,
            EncodeSpeakerAllocBlock, DefaultSpeakerAllocBlock, EmptySpaceSpeakerAllocBlock,
            SpeakerAllocBlockFits>;
using VendorSpecOps =
    KindOps<_CEAVENDORSPECBLOCK, &_CEAEXTENSION::pVendorSpecBlock_X, DecodeVendorSpecBlock, EncodeVendorSpecBlock,
            DefaultVendorSpecBlock, EmptySpaceVendorSpecBlock, VendorSpecBlockFits>;
using VESADTCOps = KindOps<_CEAVESADTCBLOCK, &_CEAEXTENSION::pVESADTCBlock_X, DecodeVESADTCBlock,
                           EncodeVESADTCBlock, DefaultVESADTCBlock, EmptySpaceVESADTCBlock, VESADTCBlockFits>;
using VideoCapOps = KindOps<_CEAVIDEOCAPBLOCK, &_CEAEXTENSION::pVideoCapBlock_X, DecodeVideoCapBlock,
                            EncodeVideoCapBlock, DefaultVideoCapBlock, EmptySpaceVideoCapBlock,
                            VideoCapBlockFits>;
using VendorSpecVideoOps =
    KindOps<_CEAVENDORSPECVIDEOBLOCK, &_CEAEXTENSION::pVendorSpecVideoBlock_X, DecodeVendorSpecVideoBlock,
            EncodeVendorSpecVideoBlock, DefaultVendorSpecVideoBlock, EmptySpaceVendorSpecVideoBlock,
            VendorSpecVideoBlockFits>;
using VESADDOps = KindOps<_CEAVESADDBLOCK, &_CEAEXTENSION::pVESADDBlock_X, DecodeVESADDBlock, EncodeVESADDBlock,
                          DefaultVESADDBlock, EmptySpaceVESADDBlock, VESADDBlockFits>;
using ColorimetryOps =
    KindOps<_CEACOLORIMETRYBLOCK, &_CEAEXTENSION::pColorimetryBlock_X, DecodeColorimetryBlock,
            EncodeColorimetryBlock, DefaultColorimetryBlock, EmptySpaceColorimetryBlock,
            ColorimetryBlockFits>;
using VFPOps = KindOps<_CEAVFPBLOCK, &_CEAEXTENSION::pVFPBlock_X, DecodeVFPBlock, EncodeVFPBlock, DefaultVFPBlock,
                       EmptySpaceVFPBlock, VFPBlockFits>;
using YCbCr420VideoOps =
    KindOps<_CEAYCBCR420VIDEOBLOCK, &_CEAEXTENSION::pYCbCr420VideoBlock_X, DecodeYCbCr420VideoBlock,
            EncodeYCbCr420VideoBlock, DefaultYCbCr420VideoBlock, EmptySpaceYCbCr420VideoBlock,
            YCbCr420VideoBlockFits>;
using Y420CMOps = KindOps<_CEAY420CMBLOCK, &_CEAEXTENSION::pY420CMBlock_X, DecodeY420CMBlock, EncodeY420CMBlock,
                          DefaultY420CMBlock, EmptySpaceY420CMBlock, Y420CMBlockFits>;
using VendorSpecAudioOps =
    KindOps<_CEAVENDORSPECAUDIOBLOCK, &_CEAEXTENSION::pVendorSpecAudioBlock_X, DecodeVendorSpecAudioBlock,
            EncodeVendorSpecAudioBlock, DefaultVendorSpecAudioBlock, EmptySpaceVendorSpecAudioBlock,
            VendorSpecAudioBlockFits>;
using HDMIAudioOps = KindOps<_CEAHDMIAUDIOBLOCK, &_CEAEXTENSION::pHDMIAudioBlock_X, DecodeHDMIAudioBlock,
                             EncodeHDMIAudioBlock, DefaultHDMIAudioBlock, EmptySpaceHDMIAudioBlock,
                             HDMIAudioBlockFits>;
using HDRStaticMetadataOps =
    KindOps<_CEAHDRSTATICMETADATABLOCK, &_CEAEXTENSION::pHDRStaticMetadataBlock_X, DecodeHDRStaticMetadataBlock,
            EncodeHDRStaticMetadataBlock, DefaultHDRStaticMetadataBlock, EmptySpaceHDRStaticMetadataBlock,
            HDRStaticMetadataBlockFits>;
using HDRDynamicMetadataOps =
    KindOps<_CEAHDRDYNAMICMETADATABLOCK, &_CEAEXTENSION::pHDRDynamicMetadataBlock_X,
            DecodeHDRDynamicMetadataBlock, EncodeHDRDynamicMetadataBlock, DefaultHDRDynamicMetadataBlock,
            EmptySpaceHDRDynamicMetadataBlock, HDRDynamicMetadataBlockFits>;
using RoomConfigOps =
    KindOps<_CEAROOMCONFIGDATABLOCK, &_CEAEXTENSION::pRoomConfigBlock_X, DecodeRoomConfigBlock,
            EncodeRoomConfigBlock, DefaultRoomConfigBlock, EmptySpaceRoomConfigBlock, RoomConfigBlockFits>;
using SpeakerLocationOps =
    KindOps<_CEASPEAKERLOCATIONDATABLOCK, &_CEAEXTENSION::pSpeakerLocationBlock_X, DecodeSpeakerLocationBlock,
            EncodeSpeakerLocationBlock, DefaultSpeakerLocationBlock, EmptySpaceSpeakerLocationBlock,
            SpeakerLocationBlockFits>;
using InfoFrameOps = KindOps<_CEAINFOFRAMEBLOCK, &_CEAEXTENSION::pInfoFrameBlock_X, DecodeInfoFrameBlock,
                             EncodeInfoFrameBlock, DefaultInfoFrameBlock, EmptySpaceInfoFrameBlock, InfoFrameBlockFits>;
using DisplayIDTypeVIIOps =
    KindOps<_CEADISPLAYIDTYPEVIIDATABLOCK, &_CEAEXTENSION::pDisplayIDTypeVIIBlock_X, DecodeDisplayIDTypeVIIBlock,
            EncodeDisplayIDTypeVIIBlock, DefaultDisplayIDTypeVIIBlock, EmptySpaceDisplayIDTypeVIIBlock,
            DisplayIDTypeVIIBlockFits>;
using DisplayIDTypeVIIIOps =
    KindOps<_CEADISPLAYIDTYPEVIIIDATABLOCK, &_CEAEXTENSION::pDisplayIDTypeVIIIBlock_X,
            DecodeDisplayIDTypeVIIIBlock, EncodeDisplayIDTypeVIIIBlock, DefaultDisplayIDTypeVIIIBlock,
            EmptySpaceDisplayIDTypeVIIIBlock, DisplayIDTypeVIIIBlockFits>;
using DisplayIDTypeXOps =
    KindOps<_CEADISPLAYIDTYPEXDATABLOCK, &_CEAEXTENSION::pDisplayIDTypeXBlock_X, DecodeDisplayIDTypeXBlock,
            EncodeDisplayIDTypeXBlock, DefaultDisplayIDTypeXBlock, EmptySpaceDisplayIDTypeXBlock,
            DisplayIDTypeXBlockFits>;
using UnknownOps = KindOps<_CEAUNKNOWNBLOCK, &_CEAEXTENSION::pUnknownBlock_X, DecodeUnknownBlock,
                           EncodeUnknownBlock, DefaultUnknownBlock, EmptySpaceUnknownBlock, UnknownBlockFits>;
using UnknownExtendedOps =
    KindOps<_CEAUNKNOWNEXTENDEDBLOCK, &_CEAEXTENSION::pUnknownExtendedBlock_X, DecodeUnknownExtendedBlock,
            EncodeUnknownExtendedBlock, DefaultUnknownExtendedBlock, EmptySpaceUnknownExtendedBlock,
            UnknownExtendedBlockFits>;

// Carried by rows that are matched on the tag code alone, and by both unrecognised rows, which are
// picked as a fallback and not by comparing tags.
constexpr int16_t kNoExt = kCEANoExtendedTag;

// Write order, top to bottom. The unrecognised kinds go last so that no data block is ever
// dropped: first the unrecognised tag codes, then the unrecognised extended tags.
constexpr std::array kKinds = {
    Row<VideoOps>(CEAKind::Video, "video", 2, kNoExt),
    Row<AudioOps>(CEAKind::Audio, "audio", 1, kNoExt),
    Row<SpeakerAllocOps>(CEAKind::SpeakerAlloc, "speaker allocation", 4, kNoExt),
    Row<VendorSpecOps>(CEAKind::VendorSpec, "vendor-specific", 3, kNoExt),
    Row<VESADTCOps>(CEAKind::VESADTC, "VESA display transfer characteristic", 5, kNoExt),
    Row<VideoCapOps>(CEAKind::VideoCap, "video capability", 7, kCEAExtTagVideoCap),
    Row<VendorSpecVideoOps>(CEAKind::VendorSpecVideo, "vendor-specific video", 7, kCEAExtTagVendorSpecVideo),
    Row<VESADDOps>(CEAKind::VESADD, "VESA display device", 7, kCEAExtTagVESADD),
    Row<ColorimetryOps>(CEAKind::Colorimetry, "colorimetry", 7, kCEAExtTagColorimetry),
    Row<VFPOps>(CEAKind::VFP, "video format preference", 7, kCEAExtTagVFP),
    Row<YCbCr420VideoOps>(CEAKind::YCbCr420Video, "YCbCr 4:2:0 video", 7, kCEAExtTagYCbCr420Video),
    Row<Y420CMOps>(CEAKind::Y420CM, "YCbCr 4:2:0 capability map", 7, kCEAExtTagY420CM),
    Row<VendorSpecAudioOps>(CEAKind::VendorSpecAudio, "vendor-specific audio", 7, kCEAExtTagVendorSpecAudio),
    Row<HDMIAudioOps>(CEAKind::HDMIAudio, "HDMI audio", 7, kCEAExtTagHDMIAudio),
    Row<InfoFrameOps>(CEAKind::InfoFrame, "InfoFrame", 7, kCEAExtTagInfoFrame),
    Row<HDRStaticMetadataOps>(CEAKind::HDRStaticMetadata, "HDR static metadata", 7, kCEAExtTagHDRStaticMetadata),
    Row<HDRDynamicMetadataOps>(CEAKind::HDRDynamicMetadata, "HDR dynamic metadata", 7, kCEAExtTagHDRDynamicMetadata),
    Row<RoomConfigOps>(CEAKind::RoomConfig, "room configuration", 7, kCEAExtTagRoomConfig),
    Row<SpeakerLocationOps>(CEAKind::SpeakerLocation, "speaker location", 7, kCEAExtTagSpeakerLocation),
    Row<DisplayIDTypeVIIOps>(CEAKind::DisplayIDTypeVII, "DisplayID type VII video timing", 7,
                             kCEAExtTagDisplayIDTypeVII),
    Row<DisplayIDTypeVIIIOps>(CEAKind::DisplayIDTypeVIII, "DisplayID type VIII video timing", 7,
                              kCEAExtTagDisplayIDTypeVIII),
    Row<DisplayIDTypeXOps>(CEAKind::DisplayIDTypeX, "DisplayID type X video timing", 7, kCEAExtTagDisplayIDTypeX),
    Row<UnknownOps>(CEAKind::Unknown, "unrecognised", 0, kNoExt, true),
    Row<UnknownExtendedOps>(CEAKind::UnknownExtended, "unrecognised extended", 7, kNoExt, true),
};

// Checks that each row sits at the index given by its enum value. With the audio row moved above
// the video row, row 0 would hold a kind whose value is not 0, and the result would be false.
constexpr bool RowsFollowKindOrder() {
  for (std::size_t i = 0; i < kKinds.size(); ++i)
    if (static_cast<std::size_t>(kKinds[i].Kind) != i) return false;
  return true;
}
// Row order is also the write order, so changing the order in which blocks are written means
// reordering CEAKind as well; changing one alone stops the build.
static_assert(RowsFollowKindOrder(), "the kind table is indexed by CEAKind");

}  // namespace

// The span views a constant with static storage, so it and references to its rows stay valid for
// the whole run.
std::span<const CEAKindInfo> CEAKinds() { return kKinds; }

// A plain array access without a range check: Kind has to be an enumerator that has a row.
const CEAKindInfo& CEAKindRow(CEAKind Kind) { return kKinds[static_cast<std::size_t>(Kind)]; }

// Chooses the kind for a block from its first two bytes. ExtendedTag_UB matters only for tag code
// 7 with a nonzero length, so for other blocks its value has no effect.
const CEAKindInfo& CEAKindOfDataBlock(uint8_t Header_UB, uint8_t ExtendedTag_UB) {
  // The top three bits are the tag code and the low five the length: 0xE3 is tag code 7 with
  // length 3, and 0x83 is tag code 4, speaker allocation.
  const uint8_t Tag = Header_UB >> 5;
  // Tag code 7 without room for an extended tag is kept as an unrecognised tag-code block.
  if (Tag == 7 && (Header_UB & cea_kind::kHeaderLengthMask) == 0) return CEAKindRow(CEAKind::Unknown);
  for (const CEAKindInfo& Kind : kKinds) {
    // The unrecognised rows are passed over because they stand for whatever no other row claims;
    // they are chosen only after the loop or by the length test above.
    if (Kind.Unrecognised_b || Kind.TagCode_UB != Tag) continue;
    // Tag code 7 is shared by many rows, so it also needs the extended tag to match: 6 leads to
    // HDR static metadata and 7 to HDR dynamic metadata. Any other tag code is settled by the
    // first row that has it.
    if (Tag != 7 || Kind.ExtendedTag_i == ExtendedTag_UB) return Kind;
  }
  // Tag codes 0 and 6 have no row of their own and end up as Unknown; tag code 7 with an extended
  // tag missing from the table becomes UnknownExtended.
  return CEAKindRow(Tag == 7 ? CEAKind::UnknownExtended : CEAKind::Unknown);
}

bool AppendCEADefaultElement(_CEAEXTENSION* pCEAExtension_X, CEAKind Kind) {
  // The new element goes to the end of the kind's list; false means the list already holds
  // kCEAMaxElementsPerKind elements.
  return CEAKindRow(Kind).AppendDefault(pCEAExtension_X);
}

bool RemoveCEAElement(_CEAEXTENSION* pCEAExtension_X, CEAKind Kind, std::size_t i) {
  // The null test has to come first, as Erase dereferences the pointer. On false, including for an
  // index past the end, neither the list nor the overrun record has changed.
  if (pCEAExtension_X == nullptr || !CEAKindRow(Kind).Erase(pCEAExtension_X, i)) return false;
  std::optional<_CEAOVERRUNBLOCK>& Overrun = pCEAExtension_X->Overrun_X;
  // Indexes count within one kind's list, so removing an element of another kind leaves the record
  // correct as it is.
  if (Overrun && Overrun->Kind == Kind) {
    // With the record at index 3, removing element 3 clears it, removing element 1 moves it to 2,
    // and removing element 5 leaves it at 3.
    if (Overrun->Index == i) Overrun.reset();
    else if (Overrun->Index > i) --Overrun->Index;
  }
  return true;
}
