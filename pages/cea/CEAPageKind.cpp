/*
 * Holds the fixed table behind the extension page's block types and the lookups that lead into it.
 * Adding works from a row: its free byte demand, then its own append function or, where that is
 * null, the default of its kind. Showing an element goes from a CEAKind through CEAPageKindOf to
 * the row whose maker builds the editor, and a tab name finds its row through CEAPageKindOfTab.
 * The rows are constant and live as long as the program, so returned pointers can be kept.
 * Detailed timings have no row and get their maker from a separate function.
 */
#include "CEAPageKind.h"

#include <array>

// Editors of the kinds; each new editor adds its include here and its maker to its row.
#include "CEAAudio.h"
#include "CEAColorimetry.h"
#include "CEADetailedTiming.h"
#include "CEADisplayIDTypeVII.h"
#include "CEADisplayIDTypeVIII.h"
#include "CEADisplayIDTypeX.h"
#include "CEAH14bVSDB.h"
#include "CEAHDMIAudio.h"
#include "CEAHDRDynamicMetadata.h"
#include "CEAHDRStaticMetadata.h"
#include "CEAHFVSDB.h"
#include "CEAInfoFrame.h"
#include "CEARoomConfiguration.h"
#include "CEASpeakerAlloc.h"
#include "CEASpeakerLocation.h"
#include "CEAVESADD.h"
#include "CEAVESADTC.h"
#include "CEAVendorBlock.h"
#include "CEAVendorBlockAudio.h"
#include "CEAVendorBlockVideo.h"
#include "CEAVideo.h"
#include "CEAVideoCapability.h"
#include "CEAVideoFormatPref.h"
#include "CEAY420CapabilityMap.h"
#include "CEAYcbYcr420.h"
#include "cea/codec/cea_vendor_blocks.h"

namespace {

// Each entry asks for exactly the bytes its default block takes: asking for less would leave an
// element that the block cannot hold and make every later commit of the extension fail, asking
// for more refuses a block that fits.
constexpr uint8_t kHFAddFreeBytes = 1 + kHDMIForumDefaultLength;
// E1 is tag 7 in the top three bits and length 1 in the low five; that one byte is the extended
// tag, so the empty block takes two bytes.
constexpr uint8_t kVFPAddFreeBytes = 2;            // E1 0D
constexpr uint8_t kY420CMAddFreeBytes = 2;         // E1 0F
// The payload size already counts the extended tag, which the room editor writes to Data_UB[0], so
// only the header byte is added.
constexpr uint8_t kRoomConfigAddFreeBytes = 1 + kRoomConfigDataSize;
// Header, extended tag and one descriptor. The sum has to follow AppendSpeakerLocationBlock: a
// default with a second descriptor would need its size added here too.
constexpr uint8_t kSpeakerLocationAddFreeBytes = 2 + kSpeakerLocationDescSize;  // E3 14 00 00
constexpr uint8_t kDisplayIDTypeVIIIAddFreeBytes = 4;  // E3 23 01 00
constexpr uint8_t kDisplayIDTypeXAddFreeBytes = 3 + kDisplayIDTypeXDescSize6;

// A new speaker location block holds one descriptor (channel 0, "Front Left", no coordinates):
// a block without descriptors is one that conformance checkers refuse.
bool AppendSpeakerLocationBlock(_CEAEXTENSION* pCEAExtension_X) {
  // A failed append must leave before back() is used: the list may be empty, or its last block may
  // be an older one that would then lose its first descriptor.
  if (!AppendCEADefaultElement(pCEAExtension_X, CEAKind::SpeakerLocation)) return false;
  _CEASPEAKERLOCATIONDATABLOCK& block = pCEAExtension_X->pSpeakerLocationBlock_X.back();
  block.SpeakerLocationDesc_X[0] = _CEASPEAKERLOCATIONDESCRIPTOR{};
  // The descriptor slot and the count are set together, so that the block's stated number matches
  // what it holds.
  block.SpeakerLocationDescNb_UB = 1;
  return true;
}

using K = CEAKind;

// Fields are given by position, so a new field in CEAPageKind has to be filled in the same place
// in each row. The array size is spelled out: raise it with a new row, since a size larger than
// the number of rows would leave entries of null pointers at the end. The three VendorSpec rows
// share kind and tab prefix and differ by OUI_l; each other kind has a single row.
const std::array<CEAPageKind, 24> kPageKinds = {{
    {"Video", "AddVideoDataBlock", 2, "VideoDataTabPage", "Video", 5, "VideoControl", K::Video, false, -1, nullptr,
     "Would you like to remove this Video data block?", &MakeCEAEditor<CEAVideo>},
    {"Audio", "AddAudioDataBlock", 4, "AudioTabPage", "Audio", 7, "AudioControl", K::Audio, false, -1, nullptr,
     "Would you like to remove this Audio data block?", &MakeCEAEditor<CEAAudio>},
    {"Speaker Allocation", "AddSpeakerAllocDataBlock", 4, "SpeakerAllocTabPage", "Speaker Allocation", 8,
     "SpeakerAllocControl", K::SpeakerAlloc, false, -1, nullptr,
     "Would you like to remove this Speaker Allocation data block?", &MakeCEAEditor<CEASpeakerAlloc>},
    {"Vendor Specific", "AddVendorSpecDataBlock", 4, "VendorSpecTabPage", "Vendor Specific", 8, "VendorSpecControl",
     K::VendorSpec, false, -1, nullptr, "Would you like to remove this Vendor Specific data block?",
     MakeCEAEditor<CEAVendorSpec>},
    {"HDMI-14b Vendor Specific", "AddH14bVendorSpecDataBlock", 6, "VendorSpecTabPage", "HDMI-14b VSDB", 8,
     "H14bVSDBControl", K::VendorSpec, false, kHDMI14bOUI, &AppendH14bVendorSpecBlock,
     "Would you like to remove this Vendor Specific data block?", MakeCEAEditor<CEAH14bVSDB>},
    {"HDMI-Forum Vendor Specific", "AddHFVendorSpecDataBlock", kHFAddFreeBytes, "VendorSpecTabPage", "HDMI-Forum VSDB", 8,
     "HFVSDBControl", K::VendorSpec, false, kHDMIForumOUI, &AppendHFVendorSpecBlock,
     "Would you like to remove this Vendor Specific data block?", MakeCEAEditor<CEAHFVSDB>},
    {"VESA Display Transfer Charact.", "AddVESADTCDataBlock", 8, "VESADTCTabPage", "VESA DTC", 7, "VESADTCControl",
     K::VESADTC, false, -1, nullptr, "Would you like to remove this VESA DTC data block?", &MakeCEAEditor<CEAVESADTC>},
    {"Video Capability", "AddVideoCapDataBlock", 3, "VideoCapTabPage", "Video Capability", 8, "VideoCapControl",
     K::VideoCap, false, -1, nullptr, "Would you like to remove this Video Capability data block?",
     &MakeCEAEditor<CEAVideoCapability>},
    {"Vendor Specific Video", "AddVendorSpecVideoDataBlock", 5, "VendorSpecVideoTabPage", "Vendor Specific Video", 8,
     "VendorSpecVideoControl", K::VendorSpecVideo, false, -1, nullptr,
     "Would you like to remove this Vendor Specific Video data block?", MakeCEAEditor<CEAVendorSpecVideo>},
    {"VESA Display Device", "AddVESADDDataBlock", 32, "VESADDTabPage", "VESA DD", 7, "VESADDControl", K::VESADD,
     false, -1, nullptr, "Would you like to remove this VESA DD data block?", &MakeCEAEditor<CEAVESADD>},
    {"Colorimetry", "AddColorimetryDataBlock", 4, "ColorimetryTabPage", "Colorimetry", 8, "ColorimetryControl",
     K::Colorimetry, false, -1, nullptr, "Would you like to remove this Colorimetry data block?",
     &MakeCEAEditor<CEAColorimetry>},
    {"Video Format Preference", "AddVFPBlock", kVFPAddFreeBytes, "VFPTabPage", "Video Format Preference", 8,
     "VFPControl", K::VFP, false, -1, nullptr, "Would you like to remove this Video Format Preference data block?",
     &MakeCEAEditor<CEAVideoFormatPref>},
    {"YCbCr 4:2:0 Video", "AddYCbCr420VideoDataBlock", 3, "YCbCr420VideoTabPage", "YCbCr 4:2:0 Video", 8,
     "YCbCr420VideoControl", K::YCbCr420Video, false, -1, nullptr,
     "Would you like to remove this YCbCr 420 Video data block?", &MakeCEAEditor<CEAYcbYcr420>},
    {"YCbCr 4:2:0 Capability Map", "AddY420CMBlock", kY420CMAddFreeBytes, "Y420CMTabPage",
     "YCbCr 4:2:0 Capability Map", 8, "Y420CMControl", K::Y420CM, false, -1, nullptr,
     "Would you like to remove this YCbCr 420 Capability Map data block?",
     &MakeCEAEditor<CEAY420CapabilityMap>},
    {"Vendor Specific Audio", "AddVendorSpecAudioDataBlock", 5, "VendorAudioSpecTabPage", "Vendor Specific Audio", 8,
     "VendorAudioSpecControl", K::VendorSpecAudio, false, -1, nullptr,
     "Would you like to remove this Vendor Specific Audio data block?", MakeCEAEditor<CEAVendorSpecAudio>},
    {"HDMI Audio", "AddHDMIAudioDataBlock", 4, "AudioHDMITabPage", "HDMI Audio", 8, "HDMIAudioControl", K::HDMIAudio,
     false, -1, nullptr, "Would you like to remove this HDMI Audio data block?", &MakeCEAEditor<CEAHDMIAudio>},
    {"InfoFrame", "AddInfoFrameDataBlock", 4, "InfoFrameTabPage", "InfoFrame", 8, "InfoFrameControl", K::InfoFrame,
     false, -1, nullptr, "Would you like to remove this InfoFrame data block?", &MakeCEAEditor<CEAInfoFrame>},
    {"HDR Static Metadata", "AddHDRStaticMetadataDataBlock", 4, "HDRStaticMetadataTabPage", "HDRStaticMetadata", 8,
     "HDRStaticMetadataControl", K::HDRStaticMetadata, false, -1, nullptr,
     "Would you like to remove this HDRStaticMetadata data block?", &MakeCEAEditor<CEAHDRStaticMetadata>},
    {"HDR Dynamic Metadata", "AddHDRDynamicMetadataDataBlock", 2, "HDRDynamicMetadataTabPage", "HDRDynamicMetadata",
     8, "HDRDynamicMetadataControl", K::HDRDynamicMetadata, false, -1, nullptr,
     "Would you like to remove this HDRDynamicMetadata data block?", &MakeCEAEditor<CEAHDRDynamicMetadata>},
    {"Room Configuration", "AddRoomConfigurationDataBlock", kRoomConfigAddFreeBytes, "RoomConfigurationTabPage",
     "Room Configuration", 8, "RoomConfigurationControl", K::RoomConfig, false, -1, nullptr,
     "Would you like to remove this Room Configuration data block?", &MakeCEAEditor<CEARoomConfiguration>},
    {"Speaker Location", "AddSpeakerLocationDataBlock", kSpeakerLocationAddFreeBytes, "SpeakerLocationTabPage",
     "Speaker Location", 8, "SpeakerLocationControl", K::SpeakerLocation, false, -1, &AppendSpeakerLocationBlock,
     "Would you like to remove this Speaker Location data block?", &MakeCEAEditor<CEASpeakerLocation>},
    {"DisplayID Type VII Video Timing", "AddDisplayIDTypeVII", kDisplayIDTypeVIIBlockSize, "DisplayIDTypeVIITabPage",
     "DisplayID Video Timing Type VII", 8, "DisplayIDTypeVIIControl", K::DisplayIDTypeVII, true, -1, nullptr,
     "Would you like to remove this DisplayID Type VII Video Timing data block?", &MakeCEAEditor<CEADisplayIDTypeVII>},
    {"DisplayID Type VIII Video Timing", "AddDisplayIDTypeVIII", kDisplayIDTypeVIIIAddFreeBytes,
     "DisplayIDTypeVIIITabPage",
     "DisplayID Video Timing Type VIII", 8, "DisplayIDTypeVIIIControl", K::DisplayIDTypeVIII, true, -1, nullptr,
     "Would you like to remove this DisplayID Type VIII Video Timing data block?", &MakeCEAEditor<CEADisplayIDTypeVIII>},
    {"DisplayID Type X Video Timing", "AddDisplayIDTypeX", kDisplayIDTypeXAddFreeBytes, "DisplayIDTypeXTabPage",
     "DisplayID Video Timing Type X", 8, "DisplayIDTypeXControl", K::DisplayIDTypeX, true, -1, nullptr,
     "Would you like to remove this DisplayID Type X Video Timing data block?", &MakeCEAEditor<CEADisplayIDTypeX>},
}};

// The editor of the detailed timing tab, once it exists.
constexpr CEAEditorMaker kDetailedTimingMaker = &MakeCEAEditor<CEADetailedTiming>;

// True for the prefix followed by one or more digits: "AudioTabPage2" belongs to "AudioTabPage",
// while "AudioTabPage" alone and "AudioTabPage2b" do not.
bool IsTabOf(const QString& tabName, const char* prefix) {
  const QLatin1String p(prefix);
  // The size test turns away the bare prefix, which would otherwise pass because the digit loop
  // has nothing to check.
  if (!tabName.startsWith(p) || tabName.size() == p.size()) return false;
  for (qsizetype i = p.size(); i < tabName.size(); ++i) {
    if (!tabName.at(i).isDigit()) return false;
  }
  return true;
}

}  // namespace

std::span<const CEAPageKind> CEAPageKinds() { return kPageKinds; }

// The index matters for vendor-specific blocks only, where the element's OUI picks between three
// rows. For other kinds the record and i are not looked at, so an index out of range goes
// unnoticed there.
const CEAPageKind* CEAPageKindOf(CEAKind Kind, const _CEAEXTENSION& record, std::size_t i) {
  if (Kind == CEAKind::VendorSpec) {
    // An index past the end counts as OUI 0 instead of reading outside the list.
    const uint32_t oui = i < record.pVendorSpecBlock_X.size() ? record.pVendorSpecBlock_X[i].IEEEId_UL : 0;
    const CEAPageKind* raw = nullptr;
    for (const CEAPageKind& row : kPageKinds) {
      if (row.Kind != CEAKind::VendorSpec) continue;
      // The comparison is made in 64 bits, where the -1 of the general row stays apart from an OUI
      // of 0xFFFFFFFF; in 32 bits the two would be equal.
      if (row.OUI_l == static_cast<int64_t>(oui)) return &row;
      // The general row is only remembered here, not returned. It stands before the HDMI rows in
      // the table, so returning at once would give their blocks the general editor.
      if (row.OUI_l < 0) raw = &row;
    }
    return raw;
  }
  // The first match is the only one, as no kind but VendorSpec has more than one row.
  for (const CEAPageKind& row : kPageKinds) {
    if (row.Kind == Kind) return &row;
  }
  return nullptr;
}

// The name alone cannot tell the three vendor-specific rows apart, since they share
// "VendorSpecTabPage": such a tab gives the first of them, the general row. Where the exact editor
// matters, the element has to be looked up with CEAPageKindOf.
const CEAPageKind* CEAPageKindOfTab(const QString& tabName) {
  for (const CEAPageKind& row : kPageKinds) {
    if (IsTabOf(tabName, row.TabPrefix)) return &row;
  }
  return nullptr;
}

CEAEditorMaker CEADetailedTimingMaker() { return kDetailedTimingMaker; }
