/*
 * Keeps one constant table that ties a data block entry to its texts, its add operation and the
 * maker of its editor, and answers lookups over it. Adding goes from a row to the record:
 * AppendElement uses the row's own appender or the kind's default, and FreeBytesNeeded runs that
 * same append on a scratch record to measure it. Showing goes the other way, from a stored element
 * (CEAPageKindOf) or a tab name (CEAPageKindOfTab) back to a row. The lookups scan in table order,
 * which matters where rows share a kind or a tab prefix, as the three vendor-specific ones do. The
 * pointers and the span handed out refer to the static table, so callers neither own nor free
 * them.
 */
#include "pages/cea/CEAPageKind.h"

#include <array>

// Editors of the kinds; each new editor adds its include here and its maker to its row.
#include "cea/codec/cea_h14bvsdb.h"
#include "cea/codec/cea_hfvsdb.h"
#include "pages/cea/CEAAudio.h"
#include "pages/cea/CEAColorimetry.h"
#include "pages/cea/CEADetailedTiming.h"
#include "pages/cea/CEADisplayIDTypeVII.h"
#include "pages/cea/CEADisplayIDTypeVIII.h"
#include "pages/cea/CEADisplayIDTypeX.h"
#include "pages/cea/CEAH14bVSDB.h"
#include "pages/cea/CEAHDMIAudio.h"
#include "pages/cea/CEAHDRDynamicMetadata.h"
#include "pages/cea/CEAHDRStaticMetadata.h"
#include "pages/cea/CEAHFVSDB.h"
#include "pages/cea/CEAInfoFrame.h"
#include "pages/cea/CEARoomConfiguration.h"
#include "pages/cea/CEASpeakerAlloc.h"
#include "pages/cea/CEASpeakerLocation.h"
#include "pages/cea/CEAVESADD.h"
#include "pages/cea/CEAVESADTC.h"
#include "pages/cea/CEAVendorSpec.h"
#include "pages/cea/CEAVendorSpecAudio.h"
#include "pages/cea/CEAVendorSpecVideo.h"
#include "pages/cea/CEAVideo.h"
#include "pages/cea/CEAVideoCapability.h"
#include "pages/cea/CEAVideoFormatPref.h"
#include "pages/cea/CEAY420CapabilityMap.h"
#include "pages/cea/CEAYcbYcr420.h"

namespace {

// A new speaker location block holds one descriptor (channel 0, "Front Left", no coordinates):
// a block without descriptors is one that conformance checkers refuse.
bool AppendSpeakerLocationBlock(_CEAEXTENSION* pCEAExtension_X) {
  // On failure nothing was appended, so back() below would name an older block, or none at all in
  // an empty list.
  if (!AppendCEADefaultElement(pCEAExtension_X, CEAKind::SpeakerLocation)) return false;
  _CEASPEAKERLOCATIONDATABLOCK& block = pCEAExtension_X->pSpeakerLocationBlock_X.back();
  // The descriptor is written before the count that makes it part of the block; the two must
  // agree, since the count says how many entries of the array are in use.
  block.SpeakerLocationDesc_X[0] = _CEASPEAKERLOCATIONDESCRIPTOR{};
  block.SpeakerLocationDescNb_UB = 1;
  return true;
}

using K = CEAKind;

// Row order is the order of the list box. The size is written out: a row removed without lowering
// 24 leaves a zeroed entry with null texts and a null maker, while one too many does not compile.
// Rows with a null AppendDefault take the default element of their Kind. The three VendorSpec rows
// differ by OUI_l, and the one with -1 takes the blocks that the other two do not claim.
const std::array<CEAPageKind, 24> kPageKinds = {{
    {"Video", "AddVideoDataBlock", "VideoDataTabPage", "Video", "VideoControl", K::Video, false, -1, nullptr,
     "Would you like to remove this Video data block?", &MakeCEAEditor<CEAVideo>},
    {"Audio", "AddAudioDataBlock", "AudioTabPage", "Audio", "AudioControl", K::Audio, false, -1, nullptr,
     "Would you like to remove this Audio data block?", &MakeCEAEditor<CEAAudio>},
    {"Speaker Allocation", "AddSpeakerAllocDataBlock", "SpeakerAllocTabPage", "Speaker Allocation",
     "SpeakerAllocControl", K::SpeakerAlloc, false, -1, nullptr,
     "Would you like to remove this Speaker Allocation data block?", &MakeCEAEditor<CEASpeakerAlloc>},
    {"Vendor Specific", "AddVendorSpecDataBlock", "VendorSpecTabPage", "Vendor Specific", "VendorSpecControl",
     K::VendorSpec, false, -1, nullptr, "Would you like to remove this Vendor Specific data block?",
     MakeCEAEditor<CEAVendorSpec>},
    {"HDMI-14b Vendor Specific", "AddH14bVendorSpecDataBlock", "VendorSpecTabPage", "HDMI-14b VSDB",
     "H14bVSDBControl", K::VendorSpec, false, kHDMI14bOUI, &AppendH14bVendorSpecBlock,
     "Would you like to remove this Vendor Specific data block?", MakeCEAEditor<CEAH14bVSDB>},
    {"HDMI-Forum Vendor Specific", "AddHFVendorSpecDataBlock", "VendorSpecTabPage", "HDMI-Forum VSDB",
     "HFVSDBControl", K::VendorSpec, false, kHDMIForumOUI, &AppendHFVendorSpecBlock,
     "Would you like to remove this Vendor Specific data block?", MakeCEAEditor<CEAHFVSDB>},
    {"VESA Display Transfer Charact.", "AddVESADTCDataBlock", "VESADTCTabPage", "VESA DTC", "VESADTCControl",
     K::VESADTC, false, -1, nullptr, "Would you like to remove this VESA DTC data block?", &MakeCEAEditor<CEAVESADTC>},
    {"Video Capability", "AddVideoCapDataBlock", "VideoCapTabPage", "Video Capability", "VideoCapControl",
     K::VideoCap, false, -1, nullptr, "Would you like to remove this Video Capability data block?",
     &MakeCEAEditor<CEAVideoCapability>},
    {"Vendor Specific Video", "AddVendorSpecVideoDataBlock", "VendorSpecVideoTabPage", "Vendor Specific Video",
     "VendorSpecVideoControl", K::VendorSpecVideo, false, -1, nullptr,
     "Would you like to remove this Vendor Specific Video data block?", MakeCEAEditor<CEAVendorSpecVideo>},
    {"VESA Display Device", "AddVESADDDataBlock", "VESADDTabPage", "VESA DD", "VESADDControl", K::VESADD,
     false, -1, nullptr, "Would you like to remove this VESA DD data block?", &MakeCEAEditor<CEAVESADD>},
    {"Colorimetry", "AddColorimetryDataBlock", "ColorimetryTabPage", "Colorimetry", "ColorimetryControl",
     K::Colorimetry, false, -1, nullptr, "Would you like to remove this Colorimetry data block?",
     &MakeCEAEditor<CEAColorimetry>},
    {"Video Format Preference", "AddVFPBlock", "VFPTabPage", "Video Format Preference", "VFPControl", K::VFP, false,
     -1, nullptr, "Would you like to remove this Video Format Preference data block?",
     &MakeCEAEditor<CEAVideoFormatPref>},
    {"YCbCr 4:2:0 Video", "AddYCbCr420VideoDataBlock", "YCbCr420VideoTabPage", "YCbCr 4:2:0 Video",
     "YCbCr420VideoControl", K::YCbCr420Video, false, -1, nullptr,
     "Would you like to remove this YCbCr 420 Video data block?", &MakeCEAEditor<CEAYcbYcr420>},
    {"YCbCr 4:2:0 Capability Map", "AddY420CMBlock", "Y420CMTabPage",
     "YCbCr 4:2:0 Capability Map", "Y420CMControl", K::Y420CM, false, -1, nullptr,
     "Would you like to remove this YCbCr 420 Capability Map data block?",
     &MakeCEAEditor<CEAY420CapabilityMap>},
    {"Vendor Specific Audio", "AddVendorSpecAudioDataBlock", "VendorAudioSpecTabPage", "Vendor Specific Audio",
     "VendorAudioSpecControl", K::VendorSpecAudio, false, -1, nullptr,
     "Would you like to remove this Vendor Specific Audio data block?", MakeCEAEditor<CEAVendorSpecAudio>},
    {"HDMI Audio", "AddHDMIAudioDataBlock", "AudioHDMITabPage", "HDMI Audio", "HDMIAudioControl", K::HDMIAudio,
     false, -1, nullptr, "Would you like to remove this HDMI Audio data block?", &MakeCEAEditor<CEAHDMIAudio>},
    {"InfoFrame", "AddInfoFrameDataBlock", "InfoFrameTabPage", "InfoFrame", "InfoFrameControl", K::InfoFrame,
     false, -1, nullptr, "Would you like to remove this InfoFrame data block?", &MakeCEAEditor<CEAInfoFrame>},
    {"HDR Static Metadata", "AddHDRStaticMetadataDataBlock", "HDRStaticMetadataTabPage", "HDRStaticMetadata",
     "HDRStaticMetadataControl", K::HDRStaticMetadata, false, -1, nullptr,
     "Would you like to remove this HDRStaticMetadata data block?", &MakeCEAEditor<CEAHDRStaticMetadata>},
    {"HDR Dynamic Metadata", "AddHDRDynamicMetadataDataBlock", "HDRDynamicMetadataTabPage", "HDRDynamicMetadata",
     "HDRDynamicMetadataControl", K::HDRDynamicMetadata, false, -1, nullptr,
     "Would you like to remove this HDRDynamicMetadata data block?", &MakeCEAEditor<CEAHDRDynamicMetadata>},
    {"Room Configuration", "AddRoomConfigurationDataBlock", "RoomConfigurationTabPage",
     "Room Configuration", "RoomConfigurationControl", K::RoomConfig, false, -1, nullptr,
     "Would you like to remove this Room Configuration data block?", &MakeCEAEditor<CEARoomConfiguration>},
    {"Speaker Location", "AddSpeakerLocationDataBlock", "SpeakerLocationTabPage",
     "Speaker Location", "SpeakerLocationControl", K::SpeakerLocation, false, -1, &AppendSpeakerLocationBlock,
     "Would you like to remove this Speaker Location data block?", &MakeCEAEditor<CEASpeakerLocation>},
    {"DisplayID Type VII Video Timing", "AddDisplayIDTypeVII", "DisplayIDTypeVIITabPage",
     "DisplayID Video Timing Type VII", "DisplayIDTypeVIIControl", K::DisplayIDTypeVII, true, -1, nullptr,
     "Would you like to remove this DisplayID Type VII Video Timing data block?", &MakeCEAEditor<CEADisplayIDTypeVII>},
    {"DisplayID Type VIII Video Timing", "AddDisplayIDTypeVIII", "DisplayIDTypeVIIITabPage",
     "DisplayID Video Timing Type VIII", "DisplayIDTypeVIIIControl", K::DisplayIDTypeVIII, true, -1, nullptr,
     "Would you like to remove this DisplayID Type VIII Video Timing data block?", &MakeCEAEditor<CEADisplayIDTypeVIII>},
    {"DisplayID Type X Video Timing", "AddDisplayIDTypeX", "DisplayIDTypeXTabPage",
     "DisplayID Video Timing Type X", "DisplayIDTypeXControl", K::DisplayIDTypeX, true, -1, nullptr,
     "Would you like to remove this DisplayID Type X Video Timing data block?", &MakeCEAEditor<CEADisplayIDTypeX>},
}};

// True only for the prefix followed by at least one digit and nothing else: with "AudioTabPage",
// the name "AudioTabPage3" matches, while "AudioTabPage" and "AudioTabPage3a" do not.
bool IsTabOf(const QString& tabName, const char* prefix) {
  const QLatin1String p(prefix);
  if (!tabName.startsWith(p) || tabName.size() == p.size()) return false;
  for (qsizetype i = p.size(); i < tabName.size(); ++i) {
    if (!tabName.at(i).isDigit()) return false;
  }
  return true;
}

}  // namespace

bool CEAPageKind::AppendElement(_CEAEXTENSION* record) const {
  // An entry's own appender wins over the kind's default. The two HDMI rows need this because they
  // share K::VendorSpec with the plain vendor-specific row, so the kind alone could not tell which
  // block to create.
  return AppendDefault != nullptr ? AppendDefault(record) : AppendCEADefaultElement(record, Kind);
}

uint8_t CEAPageKind::FreeBytesNeeded() const {
  // The codec's empty-space term of the element the add appends, measured on an empty record.
  _CEAEXTENSION added{};
  // An append that fails leaves no element to measure, so the answer is 0 bytes.
  if (!AppendElement(&added)) return 0;
  // The scratch record started empty, so the new element has index 0 in its list.
  return CEAKindRow(Kind).EmptySpace(&added, 0);
}

std::span<const CEAPageKind> CEAPageKinds() { return kPageKinds; }

// Vendor-specific blocks are told apart by the OUI stored in the element; for the other kinds the
// kind alone decides, and neither record nor i is looked at.
const CEAPageKind* CEAPageKindOf(CEAKind Kind, const _CEAEXTENSION& record, std::size_t i) {
  if (Kind == CEAKind::VendorSpec) {
    // An index past the end counts as OUI 0 instead of reading outside the list.
    const uint32_t oui = i < record.pVendorSpecBlock_X.size() ? record.pVendorSpecBlock_X[i].IEEEId_UL : 0;
    const CEAPageKind* raw = nullptr;
    for (const CEAPageKind& row : kPageKinds) {
      if (row.Kind != CEAKind::VendorSpec) continue;
      // The comparison is made in 64 bits so that -1 stays apart from every 32-bit OUI: 0xFFFFFFFF
      // becomes 4294967295 and does not match the -1 row.
      if (row.OUI_l == static_cast<int64_t>(oui)) return &row;
      // The catch-all row is only remembered here, not returned, because it stands before the HDMI
      // rows in the table; returning it at once would hide their editors.
      if (row.OUI_l < 0) raw = &row;
    }
    return raw;
  }
  for (const CEAPageKind& row : kPageKinds) {
    if (row.Kind == Kind) return &row;
  }
  return nullptr;
}

// The vendor-specific rows share the prefix "VendorSpecTabPage", so such a tab name yields the
// first of them, the row with OUI -1. To learn which editor a vendor-specific element needs, use
// CEAPageKindOf, which reads the OUI.
const CEAPageKind* CEAPageKindOfTab(const QString& tabName) {
  for (const CEAPageKind& row : kPageKinds) {
    if (IsTabOf(tabName, row.TabPrefix)) return &row;
  }
  return nullptr;
}

// Detailed timings have no row in the table, so their maker is handed out separately.
CEAEditorMaker CEADetailedTimingMaker() { return &MakeCEAEditor<CEADetailedTiming>; }
