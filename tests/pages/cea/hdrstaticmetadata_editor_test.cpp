// The HDR static metadata editor: flags, the chained luminance bytes, and the free-space
// refusal of an "Enable" box.
#include <QCheckBox>
#include <QGroupBox>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "pages/cea/CEAHDRStaticMetadata.h"

using namespace CEATest;

namespace {

// Checks the HDR static metadata editor inside a whole window: bytes go in as an image, widgets
// are clicked or typed into, and the data blocks, widget states and dialogs are compared. W finds
// a widget under the one HDR editor, and the two wrappers add the byte number to the name. The
// luminance bytes form a chain in which each needs the one before it, and much of the testing is
// about what happens when that chain is cut, restored or short of room. Each test makes its own
// window, so nothing carries over between them.
template <typename T = QCheckBox>
T* W(const Window& h, const QString& name) {
  return Find<T>(h.editor<CEAHDRStaticMetadata>("HDRStaticMetadataControl0"), name);
}

// The number goes straight into the object name, so 6 asks for numericUpDownByte6. The tests pass
// 5 to 7, counting the block header as byte 1.
QSpinBox* Byte(const Window& h, int n) { return W<QSpinBox>(h, QStringLiteral("numericUpDownByte%1").arg(n)); }
QCheckBox* Enable(const Window& h, int n) { return W(h, QStringLiteral("checkBoxByte%1").arg(n)); }

}  // namespace

class HDRStaticMetadataEditorTest : public QObject {
  Q_OBJECT
private slots:
  void aFullBlockIsShownAndWrittenBackUnchanged() {
    // Header E6 means tag 7 and six bytes after it. In 0x05 bit 0 is SDR and bit 2 is PQ; bits 1
    // and 3, HDR and HLG, are clear.
    Window h(ImageWith({0xE6, 0x06, 0x05, 0x01, 0x5A, 0x3C, 0x10}));
    QVERIFY(W(h, "checkBoxSDR")->isChecked());
    QVERIFY(!W(h, "checkBoxHDR")->isChecked());
    QVERIFY(W(h, "checkBoxPQ")->isChecked());
    QVERIFY(!W(h, "checkBoxHLG")->isChecked());
    QVERIFY(W(h, "checkBoxSMType1")->isChecked());
    for (int n = 5; n <= 7; ++n) {
      QVERIFY(Enable(h, n)->isChecked());
      QVERIFY(Byte(h, n)->isEnabled());
    }
    QCOMPARE(Byte(h, 5)->value(), 0x5A);
    QCOMPARE(Byte(h, 6)->value(), 0x3C);
    QCOMPARE(Byte(h, 7)->value(), 0x10);
    // Loading sets many widgets, and none of that may mark the form as modified.
    QVERIFY(!h.form.isModified());
    // Two clicks cancel out in the flag byte but still make the editor write, which tests the
    // round trip rather than the untouched input.
    W(h, "checkBoxHDR")->click();
    W(h, "checkBoxHDR")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E6 06 05 01 5A 3C 10"));
  }

  void shortBlocksShowTheLuminanceBytesTheyHold_data() {
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<int>("held");  // luminance bytes in the block
    // Each row adds one byte to the block and one to the header's length, so tag byte and flags
    // stay the same throughout.
    QTest::newRow("none") << "E3 06 05 01" << 0;
    QTest::newRow("byte 5") << "E4 06 05 01 5A" << 1;
    QTest::newRow("bytes 5 and 6") << "E5 06 05 01 5A 3C" << 2;
    QTest::newRow("bytes 5 to 7") << "E6 06 05 01 5A 3C 10" << 3;
  }
  void shortBlocksShowTheLuminanceBytesTheyHold() {
    QFETCH(QString, blocks);
    QFETCH(int, held);
    Window h(ImageWith(HexBytes(blocks.toStdString())));
    const int values[3] = {0x5A, 0x3C, 0x10};
    for (int n = 5; n <= 7; ++n) {
      // For held = 2 this gives true for bytes 5 and 6 (0 and 1) and false for byte 7 (2).
      const bool present = n - 5 < held;
      QCOMPARE(Enable(h, n)->isChecked(), present);
      QCOMPARE(Byte(h, n)->isEnabled(), present);
      // The value is compared for present bytes alone; what an absent byte's box shows is left
      // open.
      if (present) QCOMPARE(Byte(h, n)->value(), values[n - 5]);
    }
    QVERIFY(!h.form.isModified());
    // An edit elsewhere writes the block back with the bytes it held.
    W(h, "checkBoxHDR")->click();
    W(h, "checkBoxHDR")->click();
    QCOMPARE(Hex(h.dataBlocks()), blocks);
  }

  void theLuminanceBytesCountOnlyInAnUnbrokenRun() {
    // The video block 41 10 comes first and must survive each resize of the HDR block behind it.
    Window h(ImageWith({0x41, 0x10, 0xE3, 0x06, 0x0F, 0x00}));
    for (const char* name : {"checkBoxSDR", "checkBoxHDR", "checkBoxPQ", "checkBoxHLG"}) QVERIFY(W(h, name)->isChecked());
    // Nothing after a missing byte can be stored, so both later groups start disabled.
    QVERIFY(!W<QGroupBox>(h, "groupBoxByte6")->isEnabled());
    QVERIFY(!W<QGroupBox>(h, "groupBoxByte7")->isEnabled());
    QVERIFY(!Byte(h, 5)->isEnabled());

    Enable(h, 5)->click();
    // Ticking the box adds the byte at once with value 0, before anything is typed.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 E4 06 0F 00 00"));
    QVERIFY(Byte(h, 5)->isEnabled());
    QVERIFY(W<QGroupBox>(h, "groupBoxByte6")->isEnabled());
    // 96 is 0x60, the last byte in the next comparison.
    TypeAndEnter(Byte(h, 5), 96);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 E4 06 0F 00 60"));
    Enable(h, 6)->click();
    Enable(h, 7)->click();
    TypeAndEnter(Byte(h, 6), 7);
    TypeAndEnter(Byte(h, 7), 9);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 E6 06 0F 00 60 07 09"));

    // Clearing byte 5 stops 6 and 7 counting though their boxes stay set.
    Enable(h, 5)->click();
    // One click removes three bytes, taking the header from E6 to E3.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 E3 06 0F 00"));
    QVERIFY(Enable(h, 6)->isChecked());
    QVERIFY(!W<QGroupBox>(h, "groupBoxByte6")->isEnabled());
    QVERIFY(!W<QGroupBox>(h, "groupBoxByte7")->isEnabled());
    Enable(h, 5)->click();
    // The ticks and values of bytes 6 and 7 outlived the gap, so they return with byte 5.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 E6 06 0F 00 60 07 09"));
    // Clearing byte 6 keeps byte 5.
    Enable(h, 6)->click();
    // Byte 7 drops out along with byte 6, because the block has no way to mark a hole between 5
    // and 7.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 E4 06 0F 00 60"));
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void anEnableBoxIsRefusedWithoutRoomForWhatItAdds() {
    // Unrecognised blocks fill the extension to the last free byte beside the HDR block.
    Window h(ImageLeaving({0xE3, 0x06, 0x01, 0x00}, 0));
    // Confirms the setup first: with a byte to spare, the click below would be accepted and prove
    // nothing.
    QCOMPARE(GetCEAEmptySpace(&h.record()), uint8_t{0});
    Enable(h, 5)->click();
    // The tick is undone, so the box agrees with the unchanged block.
    QVERIFY(!Enable(h, 5)->isChecked());
    QVERIFY(!Byte(h, 5)->isEnabled());
    // Comparing the whole list also proves that exactly one dialog came up, which makes the index
    // below valid.
    QCOMPARE(h.dialogs.texts(), QStringList{kNoSpace});
    QCOMPARE(h.dialogs.shown[0].caption, QStringLiteral("Information"));
    QVERIFY(!h.form.isModified());
  }

  void reEnablingByteFiveAsksForTheBytesItBringsBack() {
    // Two bytes free with all three luminance bytes present.
    Window h(ImageLeaving({0xE6, 0x06, 0x01, 0x00, 0x11, 0x22, 0x33}, 2));
    QCOMPARE(GetCEAEmptySpace(&h.record()), uint8_t{2});
    // The boxes of 6 and 7 stay ticked here, and that is what makes byte 5 cost three bytes later
    // instead of one.
    Enable(h, 5)->click();  // five free now
    h.page()->AddDataBlock(2);  // a speaker allocation block takes four of them
    QCOMPARE(GetCEAEmptySpace(&h.record()), uint8_t{1});
    // From here on the list counts the refusal alone.
    h.dialogs.shown.clear();
    Enable(h, 5)->click();  // would bring back three bytes
    QVERIFY(!Enable(h, 5)->isChecked());
    QCOMPARE(h.dialogs.shown.size(), 1);
    QCOMPARE(h.dialogs.shown[0].caption, QStringLiteral("Information"));
    // Byte 7 alone fits, once byte 6 is let go.
    const std::vector<uint8_t> before = h.dataBlocks();
    // Works on a disabled box as well, unlike click(). The block must not change, since byte 6 was
    // not counting anyway.
    Enable(h, 6)->setChecked(false);
    QCOMPARE(h.dataBlocks(), before);
    // The run is now byte 5 alone, which fits the single free byte; byte 7 stays out as byte 6 is
    // off.
    Enable(h, 5)->click();
    QVERIFY(Enable(h, 5)->isChecked());
    const std::vector<uint8_t> after = h.dataBlocks();
    // 83 00 00 00 is the speaker block, and E4 shows the HDR block at length 4, ending with the
    // old value 11.
    QCOMPARE(Hex(std::vector<uint8_t>(after.begin(), after.begin() + 9)), QStringLiteral("83 00 00 00 E4 06 01 00 11"));
  }

  void aShortBlockKeepsItsLengthUntilABoxNeedsMore() {
    Window h(ImageWith({0xE2, 0x06, 0x05}));
    W(h, "checkBoxHLG")->click();
    // 05 with bit 3 added is 0D, and the length of 2 is left as it was.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E2 06 0D"));
    W(h, "checkBoxSMType1")->click();
    // The SM type 1 flag sits one byte past the block's end, so the block grows by that byte.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E3 06 0D 01"));
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void aBlockAddedOnThePageStartsWithNoLuminanceByte() {
    Window h(ImageWith(Bytes{}));
    h.page()->AddDataBlock(17);
    // The added block has length 3: the tag byte and two zero flag bytes.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E3 06 00 00"));
    QVERIFY(!Enable(h, 5)->isChecked());
    QVERIFY(!W<QGroupBox>(h, "groupBoxByte6")->isEnabled());
    QVERIFY(!Byte(h, 5)->isEnabled());
    W(h, "checkBoxHLG")->click();
    // HLG is bit 3 of the first flag byte, hence 08.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E3 06 08 00"));
  }
};

// The generated main runs the slots; the moc include after it is needed because the Q_OBJECT class
// lives in a source file.
QTEST_MAIN(HDRStaticMetadataEditorTest)
#include "hdrstaticmetadata_editor_test.moc"
