// The contract every data-block editor keeps, over one table of every kind: a block added on the
// page is the kind's default bytes, and one edit of a loaded block (a real monitor's where the
// corpus holds one, else a made one with odd bits) changes that field's bits and nothing else
// the codec would write.
#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>
#include <vector>

#include "CEATestSupport.h"
#include "pages/cea/CEAPageKind.h"
#include "pages/cea/CEAVendorSpec.h"

using namespace CEATest;

namespace {

using Editor = CEABlockEditor*;

// ---- Actions a row takes on its editor -----------------------------------------------------

template <typename T = QWidget>
T* Get(Editor e, const char* name) {
  T* widget = Find<T>(e, name);
  if (widget == nullptr) qWarning("no widget %s in %s", name, qPrintable(e->objectName()));
  return widget;
}
void Click(Editor e, const char* name) { Get<QAbstractButton>(e, name)->click(); }
void Choose(Editor e, const char* name, int index) { Get<QComboBox>(e, name)->setCurrentIndex(index); }
void SelectRow(Editor e, const char* name, int row) { Get<QListWidget>(e, name)->setCurrentRow(row); }
// Types into a number box and commits with Enter, or into a text box and leaves it with Tab.
void Type(Editor e, const char* name, const QString& text) {
  QWidget* box = Get(e, name);
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) {
    TypeAndEnter(spin, text);
  } else {
    auto* edit = qobject_cast<QLineEdit*>(box);
    BringForward(edit);
    TypeAndLeave(edit, text);
  }
}
// One arrow key up in a number box, the box clicked first.
void Up(Editor e, const char* name) {
  auto* spin = Get<QSpinBox>(e, name);
  ClickInto(spin);
  QTest::keyClick(spin, Qt::Key_Up);
}
bool Checked(Editor e, const char* name) { return Get<QAbstractButton>(e, name)->isChecked(); }

// ---- The table -----------------------------------------------------------------------------

// The data block an edit is about: its tag code, extended tag (tag 7) and OUI as the editors show
// it ("000C03"); the first such block of the image's first CTA extension.
struct Part {
  uint8_t tag;
  int ext = -1;
  const char* oui = nullptr;
};

// The bits `mask` of the part's byte `byte` (0 is its header) become `value`.
struct Change {
  int byte;
  int value;
  int mask = 0xFF;
};

struct Edit {
  const char* name;
  const char* image = nullptr;   // a corpus image; null: `blocks` in an image of their own
  const char* blocks = nullptr;  // made data blocks, behind a base block of revision `base`
  uint8_t base = 4;
  const char* editor = nullptr;  // the editor's object name
  Part part = {0};
  void (*shows)(Editor) = nullptr;  // what the editor shows of the block before the edit
  void (*edit)(Editor) = nullptr;
  std::vector<Change> changes = {};
  // For an edit that resizes a made block: all the data blocks after it.
  const char* after = nullptr;
  bool loadAsks = false;  // the image holds its blocks twice, which the load road asks about
};

const char* const kACI = "ACI22FD-E83B7B810874";  // audio, video, speaker allocation, address-only HDMI 1.4b
const char* const kACR = "ACR0739-658956F71D7D";  // HDR static, video capability, colorimetry, 4:2:0 map
const char* const kBNQ = "BNQ8025-26E0429D8CBC";  // HDMI 1.4b with deep colour and VICs, then HDMI Forum
const char* const kHEC = "HEC0030-EB2CD50F545F";  // a set-top's vendor video and audio blocks

void ShowsPQAndItsLuminance(Editor e) {
  QVERIFY(Checked(e, "checkBoxPQ"));
  QCOMPARE(Get<QSpinBox>(e, "numericUpDownByte6")->value(), 0x62);
}
void ShowsQYAndQS(Editor e) {
  QVERIFY(Checked(e, "checkBoxQY"));
  QVERIFY(Checked(e, "checkBoxQS"));
}
void ShowsFrontLeftAndRight(Editor e) { QVERIFY(Checked(e, "checkBoxCEA_SPKALLOC_FLFR")); }
void ShowsTheMapOfPosition10(Editor e) {
  auto* list = Get<QListWidget>(e, "listBoxMap");
  QCOMPARE(list->count(), 1);
  QCOMPARE(list->item(0)->text(), QStringLiteral("10"));
}
void ShowsRawOUI(Editor e, const char* oui) {
  QVERIFY(qobject_cast<CEAVendorSpecRaw*>(e) != nullptr);
  QCOMPARE(Get<QLineEdit>(e, "textBoxCEAIEE")->text(), QLatin1String(oui));
}
// The byte box n of a raw vendor editor, brought forward, typed and left.
void TypeByte(Editor e, int n, const char* text) {
  auto* box = Find<QLineEdit>(e, QStringLiteral("textBoxCEAVendor%1").arg(n));
  BringForward(box);
  TypeAndLeave(box, QLatin1String(text));
}

// clang-format off
const std::vector<Edit> kEdits = {
    // Video and YCbCr 4:2:0 video: 15 codes, none native; codes 118 and 117 behind a block map.
    {.name = "video: native VIC 1", .image = kACI, .editor = "VideoControl0", .part = {2},
     .edit = [](Editor e) { Click(e, "checkBoxNative1"); }, .changes = {{1, 0x80, 0x80}}},
    {.name = "video: VIC 2 to 16", .image = kACI, .editor = "VideoControl0", .part = {2},
     .edit = [](Editor e) { TypeInto(Get<QLineEdit>(e, "textBoxVIC2"), QStringLiteral("16")); }, .changes = {{2, 0x10}}},
    {.name = "4:2:0 video: VIC 118 to 97", .image = "DEL4288-0AB370D11BA2", .editor = "YCbCr420VideoControl0",
     .part = {7, 0x0E}, .edit = [](Editor e) { TypeInto(Get<QLineEdit>(e, "textBoxVIC1"), QStringLiteral("97")); },
     .changes = {{2, 0x61}}},
    // Audio: one L-PCM descriptor of 2 channels at 32, 44.1, 48 and 96 kHz, 16, 20 and 24 bit.
    {.name = "audio: 192 kHz ticked", .image = kACI, .editor = "AudioControl0", .part = {1},
     .edit = [](Editor e) { Click(e, "checkBox192kHz"); }, .changes = {{2, 0x40, 0x40}}},
    {.name = "audio: 48 kHz unticked", .image = kACI, .editor = "AudioControl0", .part = {1},
     .edit = [](Editor e) { Click(e, "checkBox48kHz"); }, .changes = {{2, 0x00, 0x04}}},
    {.name = "audio: 20 bit unticked", .image = kACI, .editor = "AudioControl0", .part = {1},
     .edit = [](Editor e) { Click(e, "checkBox20bit"); }, .changes = {{3, 0x00, 0x02}}},
    {.name = "audio: a third channel", .image = kACI, .editor = "AudioControl0", .part = {1},
     .edit = [](Editor e) { Up(e, "numericUpDownChannelNb"); }, .changes = {{1, 0x02, 0x07}}},
    // Speaker allocation: front left and right only.
    {.name = "speaker allocation: FLFR off", .image = kACI, .editor = "SpeakerAllocControl0", .part = {4},
     .shows = ShowsFrontLeftAndRight, .edit = [](Editor e) { Click(e, "checkBoxCEA_SPKALLOC_FLFR"); },
     .changes = {{1, 0x00, 0x01}}},
    {.name = "speaker allocation: FC on", .image = kACI, .editor = "SpeakerAllocControl0", .part = {4},
     .shows = ShowsFrontLeftAndRight, .edit = [](Editor e) { Click(e, "checkBoxCEA_SPKALLOC_FC"); },
     .changes = {{1, 0x04, 0x04}}},
    {.name = "speaker allocation: TpC on", .image = kACI, .editor = "SpeakerAllocControl0", .part = {4},
     .shows = ShowsFrontLeftAndRight, .edit = [](Editor e) { Click(e, "checkBoxCEA_SPKALLOC_TpC"); },
     .changes = {{2, 0x02, 0x02}}},
    {.name = "speaker allocation: BtFLBtFR on", .image = kACI, .editor = "SpeakerAllocControl0", .part = {4},
     .shows = ShowsFrontLeftAndRight, .edit = [](Editor e) { Click(e, "checkBoxCEA_SPKALLOC_BtFLBtFR"); },
     .changes = {{3, 0x04, 0x04}}},
    // Vendor-specific blocks of other vendors, in the raw editor: another vendor's block beside
    // the HDMI one, and a set-top's video and audio blocks.
    {.name = "vendor specific: byte 6 typed", .image = "ACR0674-357D5A458020", .editor = "VendorSpecControl1",
     .part = {3, -1, "00001A"}, .shows = [](Editor e) { ShowsRawOUI(e, "00001A"); }, .edit = [](Editor e) { TypeByte(e, 6, "7f"); },
     .changes = {{6, 0x7F}}},
    {.name = "vendor specific video: byte 4 typed", .image = kHEC, .editor = "VendorSpecVideoControl0",
     .part = {7, 0x01, "00D046"}, .shows = [](Editor e) { ShowsRawOUI(e, "00D046"); }, .edit = [](Editor e) { TypeByte(e, 4, "9a"); },
     .changes = {{5, 0x9A}}, .loadAsks = true},
    {.name = "vendor specific audio: byte 5 typed", .image = kHEC, .editor = "VendorAudioSpecControl0",
     .part = {7, 0x11, "00D046"}, .shows = [](Editor e) { ShowsRawOUI(e, "00D046"); }, .edit = [](Editor e) { TypeByte(e, 5, "12"); },
     .changes = {{6, 0x12}}, .loadAsks = true},
    // HDMI 1.4b: an address-only block, and one with deep colour, HDMI video and two VICs.
    {.name = "HDMI 1.4b: address D typed", .image = kACI, .editor = "H14bVSDBControl0", .part = {3},
     .edit = [](Editor e) { Type(e, "numericUpDownPhysicalAddressD", QStringLiteral("7")); }, .changes = {{5, 0x07, 0x0F}}},
    {.name = "HDMI 1.4b: address B typed", .image = kBNQ, .editor = "H14bVSDBControl0", .part = {3},
     .edit = [](Editor e) { Type(e, "numericUpDownPhysicalAddressB", QStringLiteral("5")); }, .changes = {{4, 0x05, 0x0F}}},
    {.name = "HDMI 1.4b: max TMDS typed", .image = kBNQ, .editor = "H14bVSDBControl0", .part = {3},
     .edit = [](Editor e) { Type(e, "numericUpDownMaxTMDSClk", QStringLiteral("68")); }, .changes = {{7, 0x44}}},
    {.name = "HDMI 1.4b: DVI dual clicked", .image = kBNQ, .editor = "H14bVSDBControl0", .part = {3},
     .edit = [](Editor e) { Click(e, "checkBoxDVIDual"); }, .changes = {{6, 0x01, 0x01}}},
    // HDMI Forum, version 1 up to byte 7 (SCDC, 600 MHz, two deep colour 4:2:0 bits), the
    // image's second vendor-specific block.
    {.name = "HDMI Forum: max TMDS typed", .image = kBNQ, .editor = "HFVSDBControl1", .part = {3, -1, "C45DD8"},
     .edit = [](Editor e) { Type(e, "numericUpDownMaxTMDS", QStringLiteral("60")); }, .changes = {{5, 0x3C}}},
    {.name = "HDMI Forum: RR capable clicked", .image = kBNQ, .editor = "HFVSDBControl1", .part = {3, -1, "C45DD8"},
     .edit = [](Editor e) { Click(e, "checkBoxRRCapable"); }, .changes = {{6, 0x40, 0x40}}},
    {.name = "HDMI Forum: SCDC present cleared", .image = kBNQ, .editor = "HFVSDBControl1", .part = {3, -1, "C45DD8"},
     .edit = [](Editor e) { Click(e, "checkBoxSCDCPresent"); }, .changes = {{6, 0x00, 0x80}}},
    // VESA display transfer characteristic: the colour changed, the samples written as read.
    {.name = "VESA DTC: red written", .blocks = "A7 05 01 02 03 04 05 06", .editor = "VESADTCControl0", .part = {5},
     .edit = [](Editor e) { Choose(e, "comboBoxTransferCharact", 1); Click(e, "buttonWrite"); },
     .changes = {{1, 0x40, 0xC0}}},
    // Video capability: QY and QS, with one byte more than the kind defines.
    {.name = "video capability: QS off", .image = kACR, .editor = "VideoCapControl0", .part = {7, 0x00},
     .shows = ShowsQYAndQS, .edit = [](Editor e) { Click(e, "checkBoxQS"); }, .changes = {{2, 0x00, 0x40}}},
    {.name = "video capability: PT both", .image = kACR, .editor = "VideoCapControl0", .part = {7, 0x00},
     .shows = ShowsQYAndQS, .edit = [](Editor e) { Choose(e, "comboBoxSPT", 3); }, .changes = {{2, 0x30, 0x30}}},
    {.name = "video capability: CE over", .image = kACR, .editor = "VideoCapControl0", .part = {7, 0x00},
     .shows = ShowsQYAndQS, .edit = [](Editor e) { Choose(e, "comboBoxSCE", 1); }, .changes = {{2, 0x01, 0x03}}},
    // VESA display device: reserved bits in the last byte.
    {.name = "VESA DD: aspect 1.78 typed",
     .blocks = "FF 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 5A",
     .editor = "VESADDControl0", .part = {7, 0x02},
     .edit = [](Editor e) { Type(e, "numericUpDownAspectRatio", QStringLiteral("1.78")); }, .changes = {{11, 78}}},
    // Colorimetry: xvYCC 601/709, opRGB, BT.2020 RGB/YCC/cYCC, MD0.
    {.name = "colorimetry: ICtCp on", .image = kACR, .editor = "ColorimetryControl0", .part = {7, 0x05},
     .shows = [](Editor e) { QVERIFY(Checked(e, "checkBoxMD0")); }, .edit = [](Editor e) { Click(e, "checkBoxICtCp"); },
     .changes = {{3, 0x40, 0x40}}},
    // Video format preference: VIC 16, DTD 1, VIC 193; the second moved up.
    {.name = "video format preference: DTD 1 first", .blocks = "E4 0D 10 81 C1", .editor = "VFPControl0", .part = {7, 0x0D},
     .edit = [](Editor e) { SelectRow(e, "listBoxVFPDB", 1); Click(e, "buttonUp"); },
     .changes = {{2, 0x81}, {3, 0x10}}},
    // YCbCr 4:2:0 capability map "00 04 00" (position 10): a position added in its last byte.
    {.name = "4:2:0 map: position 16 added", .image = kACR, .editor = "Y420CMControl0", .part = {7, 0x0F},
     .shows = ShowsTheMapOfPosition10,
     .edit = [](Editor e) { Get<QSpinBox>(e, "numericUpDownSVD")->setValue(16); Click(e, "buttonAdd"); },
     .changes = {{4, 0x01, 0x01}}},
    {.name = "4:2:0 map: position 23 added", .image = kACR, .editor = "Y420CMControl0", .part = {7, 0x0F},
     .shows = ShowsTheMapOfPosition10,
     .edit = [](Editor e) { Get<QSpinBox>(e, "numericUpDownSVD")->setValue(23); Click(e, "buttonAdd"); },
     .changes = {{4, 0x80, 0x80}}},
    // HDMI audio: a type nibble naming no type and reserved bits set.
    {.name = "HDMI audio: 44.1 kHz on", .blocks = "EB 12 F8 01 F1 E7 04 87 05 00 00 7F", .base = 3,
     .editor = "HDMIAudioControl0", .part = {7, 0x12}, .edit = [](Editor e) { Click(e, "checkBox44kHz"); },
     .changes = {{6, 0x02, 0x02}}},
    // HDMI audio: format code 10 (neither radio), speaker bits 10.2 does not show and an unnamed one.
    {.name = "HDMI audio: stream count chosen", .blocks = "EB 12 00 01 0A 01 02 33 51 02 E1 10", .base = 3,
     .editor = "HDMIAudioControl0", .part = {7, 0x12},
     .edit = [](Editor e) { Choose(e, "comboBoxMaxStreamCount", 3); }, .changes = {{2, 0x03, 0x03}}},
    // InfoFrame: an audio and a mastering descriptor, then one of type 9 with its payload.
    {.name = "InfoFrame: VSIF count typed", .blocks = "EA 20 40 00 AA BB 44 11 22 07 09", .base = 3,
     .editor = "InfoFrameControl0", .part = {7, 0x20},
     .edit = [](Editor e) { Type(e, "numericUpDownAddVSIF", QStringLiteral("7")); }, .changes = {{3, 0x07}}},
    // HDR static metadata: SDR, HDR and PQ with its three luminance bytes.
    {.name = "HDR static: HLG on", .image = kACR, .editor = "HDRStaticMetadataControl0", .part = {7, 0x06},
     .shows = ShowsPQAndItsLuminance, .edit = [](Editor e) { Click(e, "checkBoxHLG"); }, .changes = {{2, 0x08, 0x08}}},
    {.name = "HDR static: SM type 1 off", .image = kACR, .editor = "HDRStaticMetadataControl0", .part = {7, 0x06},
     .shows = ShowsPQAndItsLuminance, .edit = [](Editor e) { Click(e, "checkBoxSMType1"); }, .changes = {{3, 0x00, 0x01}}},
    {.name = "HDR static: max frame-average typed", .image = kACR, .editor = "HDRStaticMetadataControl0",
     .part = {7, 0x06}, .shows = ShowsPQAndItsLuminance,
     .edit = [](Editor e) { Type(e, "numericUpDownByte6", QStringLiteral("80")); }, .changes = {{5, 80}}},
    // HDR dynamic metadata: types 2094-20 and the overlay flag; the overlay removed.
    {.name = "HDR dynamic: overlay removed", .blocks = "E9 07 03 02 00 23 03 00 01 00", .editor = "HDRDynamicMetadataControl0",
     .part = {7, 0x07},
     .edit = [](Editor e) {
       auto* list = Get<QListWidget>(e, "listBoxSupportedType");
       list->setCurrentItem(list->findItems(QStringLiteral("Graphics Overlay Flag"), Qt::MatchExactly).value(0));
       Click(e, "buttonRemove");
     },
     .after = "E5 07 03 02 00 23"},
    // Room configuration: five speakers and the speaker mask, location data without SLD.
    {.name = "room configuration: TpLS/TpRS on", .blocks = "EB 13 45 0F 00 00 20 20 10 00 20 E0", .base = 3,
     .editor = "RoomConfigurationControl0", .part = {7, 0x13}, .edit = [](Editor e) { Click(e, "checkBoxTpLSTpRS"); },
     .changes = {{5, 0x08, 0x08}}},
    // Speaker location: two descriptors, the second with coordinates.
    {.name = "speaker location: first active", .blocks = "E8 14 00 00 41 01 40 C0 20", .base = 3,
     .editor = "SpeakerLocationControl0", .part = {7, 0x14}, .edit = [](Editor e) { Click(e, "checkBoxActive"); },
     .changes = {{2, 0x20, 0x20}}},
    // DisplayID type VII: 1920 x 1080 at 148.5 MHz.
    {.name = "DisplayID VII: interlaced",
     .blocks = "F6 22 02 13 44 02 04 7F 07 17 01 57 80 2B 00 37 04 2C 00 03 80 04 00", .editor = "DisplayIDTypeVIIControl0",
     .part = {7, 0x22}, .edit = [](Editor e) { Click(e, "cb_DisplayIDVII_Interlaced"); }, .changes = {{6, 0x10, 0x10}}},
    // DisplayID type VIII: two one-byte codes.
    {.name = "DisplayID VIII: second code typed", .blocks = "E4 23 01 4A 10", .editor = "DisplayIDTypeVIIIControl0",
     .part = {7, 0x23}, .edit = [](Editor e) { Type(e, "tbByte2", QStringLiteral("22")); }, .changes = {{4, 0x22}}},
    // DisplayID type X: three 7-byte descriptors; the second one's refresh.
    {.name = "DisplayID X: refresh of the second typed",
     .blocks = "F7 2A 10 12 FF 0E 6F 08 3B 00 20 7F 07 37 04 77 00 83 FF 04 CF 02 57 02", .editor = "DisplayIDTypeXControl0",
     .part = {7, 0x2A},
     .edit = [](Editor e) { Choose(e, "cbDisplayTypeX_Descriptors", 1); Type(e, "tbRefreshRate", QStringLiteral("239")); },
     .changes = {{15, 0xEF}, {16, 0x00}}},
};
// clang-format on

// What the add of each entry of the page's list writes on an empty block.
struct Added {
  const char* listText;
  const char* bytes;
};

// clang-format off
const Added kAdded[] = {
    {"Video", "41 01"},
    {"Audio", "23 08 00 00"},
    {"Speaker Allocation", "83 00 00 00"},
    {"Vendor Specific", "63 00 00 00"},
    {"HDMI-14b Vendor Specific", "65 03 0C 00 00 00"},
    {"HDMI-Forum Vendor Specific", "6D D8 5D C4 01 00 00 00 00 00 00 00 00 00"},
    {"VESA Display Transfer Charact.", "A7 00 00 00 00 00 00 00"},
    {"Video Capability", "E2 00 00"},
    {"Vendor Specific Video", "E4 01 00 00 00"},
    {"VESA Display Device", "FF 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {"Colorimetry", "E3 05 00 00"},
    {"Video Format Preference", "E1 0D"},
    {"YCbCr 4:2:0 Video", "E2 0E 01"},
    {"YCbCr 4:2:0 Capability Map", "E1 0F"},
    {"Vendor Specific Audio", "E4 11 00 00 00"},
    {"HDMI Audio", "E3 12 00 00"},
    {"InfoFrame", "E3 20 00 00"},
    {"HDR Static Metadata", "E3 06 00 00"},
    {"HDR Dynamic Metadata", "E1 07"},
    {"Room Configuration", "EB 13 00 00 00 00 00 00 00 00 00 00"},
    {"Speaker Location", "E3 14 00 00"},
    {"DisplayID Type VII Video Timing", "F6 22 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {"DisplayID Type VIII Video Timing", "E3 23 01 00"},
    {"DisplayID Type X Video Timing", "E8 2A 00 00 00 00 00 00 00"},
};
// clang-format on

// The part of `image` that `part` names, header first; empty when there is none.
Bytes PartOf(const Bytes& image, const Part& part) {
  for (const Bytes& block : DataBlocksOf(image)) {
    if ((block[0] >> 5) != part.tag) continue;
    if (part.tag == 7 && (block.size() < 2 || block[1] != part.ext)) continue;
    if (part.oui != nullptr) {
      const std::size_t at = part.tag == 7 ? 2 : 1;
      if (block.size() < at + 3) continue;
      const uint32_t oui = block[at] | (block[at + 1] << 8) | (block[at + 2] << 16);
      if (QStringLiteral("%1").arg(oui, 6, 16, QLatin1Char('0')).toUpper() != QLatin1String(part.oui)) continue;
    }
    return block;
  }
  return {};
}

// The codec's rewrite of `image` with `changes` made to `part` (found in the rewrite from block
// 1 on): what an edit of that one field must leave. Empty when the part is not there.
Bytes RewrittenWithChanges(const Bytes& image, const Bytes& part, const std::vector<Change>& changes) {
  Bytes out = Rewritten(image);
  const std::ptrdiff_t at = OffsetOf(out, part, 128);
  if (part.empty() || at < 0 || changes.empty()) return {};
  for (const Change& c : changes)
    out = WithByte(out, static_cast<std::size_t>(at + c.byte), static_cast<uint8_t>(c.value), static_cast<uint8_t>(c.mask));
  return out;
}

// Whether `editor` is an editor name of `kind`: its control prefix, then the element's index.
bool IsEditorOf(const QString& editor, const CEAPageKind& kind) {
  const QLatin1String prefix(kind.ControlPrefix);
  if (!editor.startsWith(prefix) || editor.size() == prefix.size()) return false;
  for (qsizetype i = prefix.size(); i < editor.size(); ++i) {
    if (!editor.at(i).isDigit()) return false;
  }
  return true;
}

}  // namespace

class EditorContractTest : public QObject {
  Q_OBJECT
private slots:
  // A kind added later without its rows fails here.
  void everyKindHasItsRows() {
    QCOMPARE(std::size(kAdded), CEAPageKinds().size());
    for (std::size_t k = 0; k < CEAPageKinds().size(); ++k) {
      const CEAPageKind& kind = CEAPageKinds()[k];
      QCOMPARE(QLatin1String(kAdded[k].listText), QLatin1String(kind.ListText));
      bool edited = false;
      for (const Edit& row : kEdits) edited = edited || IsEditorOf(QLatin1String(row.editor), kind);
      QVERIFY2(edited, kind.ListText);
    }
  }

  void anAddedBlockIsItsDefaultBytes_data() {
    QTest::addColumn<int>("k");
    for (std::size_t k = 0; k < std::size(kAdded); ++k) QTest::newRow(kAdded[k].listText) << static_cast<int>(k);
  }
  void anAddedBlockIsItsDefaultBytes() {
    QFETCH(int, k);
    const Added& row = kAdded[k];
    Window w(ImageWith(Bytes{}));
    const CEAPageKind& kind = CEAPageKinds()[static_cast<std::size_t>(k)];
    CEABlockEditor* editor = w.add(QLatin1String(row.listText));
    QVERIFY(w.dialogs.shown.isEmpty());
    QCOMPARE(Hex(w.dataBlocks()), QLatin1String(row.bytes));
    QVERIFY(editor != nullptr);
    QVERIFY2(IsEditorOf(editor->objectName(), kind), qPrintable(editor->objectName()));
    QVERIFY(w.checksumsRight());
  }

  void aRealBlockKeepsEveryOtherBitThroughOneEdit_data() {
    CEATest::AddRowsByName(kEdits);
  }
  void aRealBlockKeepsEveryOtherBitThroughOneEdit() {
    QFETCH(int, r);
    const Edit& row = kEdits[static_cast<std::size_t>(r)];
    const Bytes loaded = row.image != nullptr ? CorpusImage(QLatin1String(row.image)) : ImageWith(HexBytes(row.blocks), row.base);
    const Bytes part = PartOf(loaded, row.part);
    QVERIFY(!part.empty());
    Window w(loaded);
    CEABlockEditor* editor = w.editor(QLatin1String(row.editor));
    QVERIFY(editor != nullptr);
    QVERIFY(!w.form.isModified());
    if (row.shows != nullptr) row.shows(editor);
    if (QTest::currentTestFailed()) return;
    // Only a capture read twice asks when it loads; no edit asks anything.
    const auto asked = w.dialogs.shown.size();
    QCOMPARE(asked > 0, row.loadAsks);
    row.edit(editor);
    if (QTest::currentTestFailed()) return;
    // A capture that read its image twice opens without the repeat: what the window holds of
    // the file (at least the declared blocks) is the baseline.
    const std::size_t held = std::min(loaded.size(), w.image().size());
    QVERIFY(held >= 128 * (1 + static_cast<std::size_t>(loaded[126])));
    const Bytes baseline(loaded.begin(), loaded.begin() + static_cast<std::ptrdiff_t>(held));
    const Bytes expected = row.after != nullptr ? Rewritten(ImageWith(HexBytes(row.after), row.base))
                                                : RewrittenWithChanges(baseline, part, row.changes);
    QVERIFY(!expected.empty());
    // A row whose change is already in the block would prove nothing.
    QVERIFY(expected != Rewritten(baseline));
    QCOMPARE(Hex(w.image()), Hex(expected));
    QCOMPARE(w.dialogs.shown.size(), asked);
  }
};

QTEST_MAIN(EditorContractTest)
#include "editor_contract_test.moc"
