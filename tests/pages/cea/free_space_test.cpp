// The free-space rule at its edge: every Add of the page and every growing edit of an editor,
// in an extension filled to exactly the bytes the change writes and to one byte less. At the
// edge the change is written and the next edit of the extension still succeeds; one byte short,
// it is refused with its message and nothing changes.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>

#include "CEATestSupport.h"
#include "pages/cea/CEAPageKind.h"

using namespace CEATest;

namespace {

// Refusal text of the two speaker location rows below; the other refusals compare with kNoSpace or
// kNoSpaceCTA, or expect no message.
const QString kNoSpeakerSpace = QStringLiteral("Not enough space in block.\nYou have to add a new Speaker Data Block.");

// An edit of a header flag rewrites the whole block: it must still go through.
bool NextEditSucceeds(Window& w) {
  // Messages are compared by count, not by emptiness, because a refused edit has already left one
  // in the list when this runs.
  const qsizetype shown = w.dialogs.shown.size();
  // The click toggles the flag, so the 0x80 bit of byte 3 ends up set only if it was clear before.
  // Call this once per window, and after any comparison with the earlier image, since it changes
  // the extension.
  w.find<QCheckBox>("checkBoxCEAUnderscan")->click();
  return w.dialogs.shown.size() == shown && (w.block().at(3) & 0x80) != 0 && w.checksumsRight();
}

// The caller uses the result as an index into CEAPageKinds() without testing for -1, so a name in
// its table must match a kind's ListText letter for letter.
int RowOf(const char* listText) {
  const auto kinds = CEAPageKinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (QLatin1String(kinds[i].ListText) == QLatin1String(listText)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// Both tests work the same way: fill an extension so that a chosen number of bytes stays free,
// make one change through the page, then compare the whole image, the record and the messages. A
// failed check ends the test function at once, so the row text is what names the case and the free
// space at fault.
class FreeSpaceTest : public QObject {
  Q_OBJECT
private slots:
  // Covers changes that create something new: a default data block of each kind, or a detailed
  // timing descriptor.
  void everyAddAsksForTheBytesItWrites() {
    struct Case {
      const char* listText;
      int written;  // the default block's bytes; 0: the detailed timing "+" (18 bytes)
    };
    // The sizes include the header byte. The HDMI 1.4b default block, for example, is 65 03 0C 00
    // 00 00: header 0x65 gives a length of 5, and the header itself makes 6.
    const Case cases[] = {
        {"Video", 2},
        {"Audio", 4},
        {"Speaker Allocation", 4},
        {"Vendor Specific", 4},
        {"HDMI-14b Vendor Specific", 6},
        {"HDMI-Forum Vendor Specific", 14},
        {"VESA Display Transfer Charact.", 8},
        {"Video Capability", 3},
        {"Vendor Specific Video", 5},
        {"VESA Display Device", 32},
        {"Colorimetry", 4},
        {"Video Format Preference", 2},
        {"YCbCr 4:2:0 Video", 3},
        {"YCbCr 4:2:0 Capability Map", 2},
        {"Vendor Specific Audio", 5},
        {"HDMI Audio", 4},
        {"InfoFrame", 4},
        {"HDR Static Metadata", 4},
        {"HDR Dynamic Metadata", 2},
        {"Room Configuration", 12},
        {"Speaker Location", 4},
        {"DisplayID Type VII Video Timing", 23},
        {"DisplayID Type VIII Video Timing", 4},
        {"DisplayID Type X Video Timing", 9},
        {nullptr, kCEADTDSize},
    };
    // One row per kind plus the detailed timing row. A kind added to the page without a row here
    // fails at this line instead of going untested.
    QCOMPARE(std::size(cases), CEAPageKinds().size() + 1);
    for (const Case& c : cases) {
      const QByteArray name = c.listText != nullptr ? QByteArray(c.listText) : QByteArray("detailed timing +");
      const CEAPageKind* kind = c.listText != nullptr ? &CEAPageKinds()[static_cast<std::size_t>(RowOf(c.listText))]
                                                      : nullptr;
      // Video, for example, runs with 2 bytes free, where it must fit, and with 1, where it must
      // be refused.
      for (const int free : {c.written, c.written - 1}) {
        const QByteArray row = name + " with " + QByteArray::number(free) + " free";
        Window w(ImageLeaving({}, free));
        // Checks the setup itself: if the fill were off by a byte, both outcomes below would be
        // judged at the wrong edge.
        QVERIFY2(GetCEAEmptySpace(&w.record()) == free, row);
        const uint8_t end = w.dataEnd();
        const auto before = w.image();
        // A copy by value, so that the comparison after a refusal is against the old state and not
        // against the record itself.
        const _CEAEXTENSION recordBefore = w.record();
        if (kind != nullptr) {
          w.add(QLatin1String(c.listText));
        } else {
          // The "+" button stands in for w.add here, since a detailed timing is a descriptor and
          // has no row among the kinds.
          w.find<QPushButton>("buttonAddDtDesc")->click();
        }
        if (free == c.written) {
          QVERIFY2(w.dialogs.shown.isEmpty(), row);
          if (kind != nullptr) {
            QVERIFY2(CEAKindRow(kind->Kind).Count(&w.record()) == 1, row);
            // The end of the data blocks must move by exactly the tabled size, so a default block
            // that gains or loses a byte fails here even if it still fits.
            QVERIFY2(w.dataEnd() == end + c.written, row);
          } else {
            // Descriptors start where the data blocks end, so a new one takes its 18 bytes from
            // the free space behind and leaves that end where it was.
            QVERIFY2(w.record().DTDNb_UB == 1 && w.dataEnd() == end, row);
          }
          // No byte is free any more. A rewrite that asked for spare room would be refused here,
          // although the Add itself had gone through.
          QVERIFY2(NextEditSucceeds(w), row);
        } else {
          // Kinds flagged CTAWording_b have their own wording; the detailed timing row has no kind
          // and falls to kNoSpace.
          const QString& message = kind != nullptr && kind->CTAWording_b ? kNoSpaceCTA : kNoSpace;
          QVERIFY2(w.dialogs.texts() == QStringList{message}, row);
          // The whole image is compared, so a refused Add may not even touch a checksum.
          QVERIFY2(w.image() == before, row);
          QVERIFY2(w.record() == recordBefore, row);
          // The extension started without data blocks, so a tab here would belong to the block
          // that was just refused.
          QVERIFY2(w.tabs()->count() == 0, row);
        }
      }
    }
  }

  // Covers changes to a block that is already there. Growth is the difference between the block's
  // size before and after the edit, not the size of the field edited.
  void everyGrowingEditAsksForTheBytesItWrites() {
    struct Case {
      const char* name;
      Bytes block;             // the block edited, first in the extension
      const char* control;     // its editor
      std::function<void(QWidget*)> edit;
      int growth;              // bytes the edit adds to the block
      QString refusal;         // the message one byte short; empty: refused silently
      std::function<bool(QWidget*)> refusedShows;  // the widgets after a refusal
    };
    // Finds the button by name inside the editor when the edit runs, so one table row serves both
    // windows it is tried in.
    const auto click = [](const char* name) {
      return [name](QWidget* editor) { Find<QAbstractButton>(editor, name)->click(); };
    };
    // After a refusal the box or radio button must be back to unchecked, or the editor would show
    // a part that the block does not hold.
    const auto unchecked = [](const char* name) {
      return [name](QWidget* editor) { return !Find<QAbstractButton>(editor, name)->isChecked(); };
    };
    // For rows with no widget state to check after a refusal, and for rows of growth 0, which are
    // never run one byte short.
    const auto anything = [](QWidget*) { return true; };
    // Growth follows from the block's layout. The switch to two-byte codes starts from two
    // one-byte codes, 4A and 10, and widens each by a byte: 2. The switch to 7-byte descriptors
    // starts from length 14, two bytes and two 6-byte descriptors, and again adds one byte to
    // each: 2.
    const Case cases[] = {
        {"HDMI 1.4b latency", {0x68, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x3C, 0x00}, "H14bVSDBControl0",
         click("checkBoxLatency"), 2, kNoSpace, unchecked("checkBoxLatency")},
        {"DisplayID VIII + of a one-byte code", {0xE3, 0x23, 0x01, 0x4A}, "DisplayIDTypeVIIIControl0",
         click("buttonAdd"), 1, kNoSpace, anything},
        {"DisplayID VIII + of a two-byte code", {0xE4, 0x23, 0x09, 0x4A, 0x10}, "DisplayIDTypeVIIIControl0",
         click("buttonAdd"), 2, kNoSpace, anything},
        {"DisplayID VIII switch to two-byte codes", {0xE4, 0x23, 0x01, 0x4A, 0x10}, "DisplayIDTypeVIIIControl0",
         click("rbTimeCodeSize_2byte"), 2, kNoSpace, unchecked("rbTimeCodeSize_2byte")},
        {"DisplayID X switch to 7-byte descriptors",
         {0xEE, 0x2A, 0x60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "DisplayIDTypeXControl0", click("rbDescLength7"), 2,
         kNoSpaceCTA, unchecked("rbDescLength7")},
        {"DisplayID X + of a 6-byte descriptor", {0xE8, 0x2A, 0x60, 0, 0, 0, 0, 0, 0}, "DisplayIDTypeXControl0",
         click("buttonAddDescriptor"), 6, {}, anything},
        {"HDMI audio + of the first descriptor", {0xE3, 0x12, 0x00, 0x00}, "HDMIAudioControl0",
         click("buttonAddDesc"), 8, {}, anything},
        {"HDMI audio + of a second descriptor",
         {0xEB, 0x12, 0x00, 0x01, 0x01, 0x07, 0x04, 0x07, 0x05, 0x00, 0x00, 0x20}, "HDMIAudioControl0",
         click("buttonAddDesc"), 4, {}, anything},
        {"speaker location +", {0xE3, 0x14, 0x00, 0x00}, "SpeakerLocationControl0", click("buttonAddDesc"), 2,
         kNoSpeakerSpace, anything},
        {"speaker location coordinates", {0xE3, 0x14, 0x00, 0x00}, "SpeakerLocationControl0",
         click("checkBoxCoordinate"), 3, kNoSpeakerSpace, unchecked("checkBoxCoordinate")},
        // Blocks kept at a short read length grow only when a field needs their bytes.
        {"HDR static type 1 in a block without descriptor byte", {0xE1, 0x06}, "HDRStaticMetadataControl0",
         click("checkBoxSMType1"), 2, kNoSpace, unchecked("checkBoxSMType1")},
        {"HDR static EOTF in a block without EOTF byte", {0xE1, 0x06}, "HDRStaticMetadataControl0",
         click("checkBoxSDR"), 1, kNoSpace, unchecked("checkBoxSDR")},
        {"HDR static max luminance Enable", {0xE3, 0x06, 0x01, 0x00}, "HDRStaticMetadataControl0",
         click("checkBoxByte5"), 1, kNoSpace, unchecked("checkBoxByte5")},
        // An Enable whose byte the block cannot hold yet (its predecessor clear) adds nothing.
        {"HDR static Enable that adds no byte", {0xE3, 0x06, 0x01, 0x00}, "HDRStaticMetadataControl0",
         [](QWidget* editor) { Find<QCheckBox>(editor, "checkBoxByte6")->setChecked(true); }, 0, kNoSpace, anything},
        {"room configuration short form, a mask bit in a new byte", {0xE3, 0x13, 0x45, 0x0F},
         "RoomConfigurationControl0", click("checkBoxTpFLTpFR"), 1, kNoSpace, unchecked("checkBoxTpFLTpFR")},
        {"room configuration short form, display position", {0xE3, 0x13, 0x45, 0x0F}, "RoomConfigurationControl0",
         [](QWidget* editor) { Find<QSpinBox>(editor, "numericUpDownDisplayX")->setValue(5); }, 6, kNoSpace,
         [](QWidget* editor) { return Find<QSpinBox>(editor, "numericUpDownDisplayX")->value() == 0; }},
        {"VESA display device short block, pixel count", {0xE5, 0x02, 0x94, 0x12, 0x01, 0x66}, "VESADDControl0",
         [](QWidget* editor) { Find<QSpinBox>(editor, "numericUpDownHPxlCnt")->setValue(1920); }, 3, kNoSpace,
         [](QWidget* editor) { return Find<QSpinBox>(editor, "numericUpDownHPxlCnt")->value() == 0; }},
        {"capability map entry in a byte it holds", {0xE2, 0x0F, 0x01}, "Y420CMControl0",
         [](QWidget* editor) {
           // Entries count from 0, eight to a map byte: 7 / 8 = 0, the byte the block already has,
           // so the edit needs no room.
           Find<QSpinBox>(editor, "numericUpDownSVD")->setValue(7);
           Find<QPushButton>(editor, "buttonAdd")->click();
         },
         0, kNoSpace, anything},
        {"capability map entry in a new byte", {0xE2, 0x0F, 0x01}, "Y420CMControl0",
         [](QWidget* editor) {
           // 8 / 8 = 1, the first entry of a second map byte, so this value and not 7 makes the
           // block grow.
           Find<QSpinBox>(editor, "numericUpDownSVD")->setValue(8);
           Find<QPushButton>(editor, "buttonAdd")->click();
         },
         1, kNoSpace, anything},
    };
    for (const Case& c : cases) {
      for (const int free : {c.growth, c.growth - 1}) {
        // A growth of 0 has no smaller case. Those rows run once, in a full extension, and show
        // that an edit which adds nothing is not refused.
        if (free < 0) continue;
        const QByteArray row = QByteArray(c.name) + " with " + QByteArray::number(free) + " free";
        // The edited block counts towards the fill, so the free bytes are what is left beside it.
        Window w(ImageLeaving(c.block, free));
        QVERIFY2(GetCEAEmptySpace(&w.record()) == free, row);
        // The same pointer is read again after a refusal, so the editor has to outlive the edit.
        QWidget* editor = w.editor(c.control);
        QVERIFY2(editor != nullptr, row);
        const uint8_t end = w.dataEnd();
        const auto before = w.image();
        const _CEAEXTENSION recordBefore = w.record();
        c.edit(editor);
        if (free == c.growth) {
          QVERIFY2(w.dialogs.shown.isEmpty(), row);
          // With growth 0 this demands that the end of the data blocks has not moved at all.
          QVERIFY2(w.dataEnd() == end + c.growth, row);
          QVERIFY2(NextEditSucceeds(w), row);
        } else {
          // An empty refusal means that no message may appear; the unchanged image and record
          // below are then the proof that the edit was refused.
          QVERIFY2(w.dialogs.texts() == (c.refusal.isEmpty() ? QStringList{} : QStringList{c.refusal}), row);
          QVERIFY2(w.image() == before, row);
          QVERIFY2(w.record() == recordBefore, row);
          QVERIFY2(c.refusedShows(editor), row);
          // Stays last, because it rewrites the block and would spoil the comparisons above. It
          // shows that the refused edit left nothing behind that blocks a later one.
          QVERIFY2(NextEditSucceeds(w), row);
        }
      }
    }
  }
};

QTEST_MAIN(FreeSpaceTest)
#include "free_space_test.moc"
