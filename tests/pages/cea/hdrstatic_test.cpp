// The HDR static metadata editor: flags, the chained luminance bytes, and the free-space
// refusal of an "Enable" box.
#include <QCheckBox>
#include <QGroupBox>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "CEAHDRStaticMetadata.h"

namespace {

// Drives the HDR static metadata editor through its widgets and checks the block bytes it writes,
// the widget states and the dialogs raised. Tests build a harness from raw block bytes, reach the
// widgets by object name through W and its two wrappers, change them and compare the block again.
// The lookup goes by object name, so a widget renamed in the editor has to be renamed here too.
// Tests share no state, but inside a test the order of clicks matters, since each click starts
// from the bytes the previous one left.
template <typename T = QCheckBox>
T* W(const BlockEditorHarness& h, const char* name) {
  auto* editor = h.find<CEAHDRStaticMetadata>(QStringLiteral("HDRStaticMetadataControl0"));
  // findChild also searches nested children, so a widget inside a group box is found by its name
  // alone.
  return editor != nullptr ? editor->findChild<T*>(QLatin1String(name)) : nullptr;
}

// Builds the object name from the byte number, so 5 gives numericUpDownByte5. The temporary from
// toLatin1() lives until the end of the full expression, which keeps the pointer valid for the
// call; storing the pointer first would leave it dangling.
QSpinBox* Byte(const BlockEditorHarness& h, int n) {
  return W<QSpinBox>(h, QStringLiteral("numericUpDownByte%1").arg(n).toLatin1().constData());
}
QCheckBox* Enable(const BlockEditorHarness& h, int n) {
  return W(h, QStringLiteral("checkBoxByte%1").arg(n).toLatin1().constData());
}

// setValue sends no key press and no editingFinished, so the byte checks after a call rely on the
// editor reacting to the value change itself.
void Type(QSpinBox* box, int value) { box->setValue(value); }

}  // namespace

class HDRStaticTest : public QObject {
  Q_OBJECT
private slots:
  void aFullBlockIsShownAndWrittenBackUnchanged() {
    // 0xE6 is tag 7 with length 6. 0x05 has bits 0 and 2 set, hence SDR and PQ ticked but not HDR
    // or HLG, and 0x01 ticks SM type 1. The last three are bytes 5 to 7, counting the header as
    // byte 1.
    BlockEditorHarness h({0xE6, 0x06, 0x05, 0x01, 0x5A, 0x3C, 0x10});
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
    // Filling the widgets from the block must not count as an edit.
    QVERIFY(!h.form.isModified());
    // The first click turns 05 into 07 and the second turns it back, so the editor has rewritten
    // the block and any byte it failed to keep would show.
    W(h, "checkBoxHDR")->click();
    W(h, "checkBoxHDR")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E6 06 05 01 5A 3C 10"));
  }

  void shortBlocksShowTheLuminanceBytesTheyHold_data() {
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<int>("held");  // luminance bytes in the block
    // The low five bits of the header are the length, so it rises from E3 to E6 with the luminance
    // bytes.
    QTest::newRow("none") << "E3 06 05 01" << 0;
    QTest::newRow("byte 5") << "E4 06 05 01 5A" << 1;
    QTest::newRow("bytes 5 and 6") << "E5 06 05 01 5A 3C" << 2;
    QTest::newRow("bytes 5 to 7") << "E6 06 05 01 5A 3C 10" << 3;
  }
  void shortBlocksShowTheLuminanceBytesTheyHold() {
    QFETCH(QString, blocks);
    QFETCH(int, held);
    std::vector<uint8_t> bytes;
    for (const QString& cell : blocks.split(QLatin1Char(' '))) bytes.push_back(static_cast<uint8_t>(cell.toUInt(nullptr, 16)));
    BlockEditorHarness h(bytes);
    const int values[3] = {0x5A, 0x3C, 0x10};
    for (int n = 5; n <= 7; ++n) {
      // With held = 1, byte 5 gives 0 < 1 and is present, while byte 6 gives 1 < 1 and is not.
      const bool present = n - 5 < held;
      QCOMPARE(Enable(h, n)->isChecked(), present);
      QCOMPARE(Byte(h, n)->isEnabled(), present);
      if (present) QCOMPARE(Byte(h, n)->value(), values[n - 5]);
    }
    QVERIFY(!h.form.isModified());
    // An edit elsewhere writes the block back with the bytes it held.
    W(h, "checkBoxHDR")->click();
    W(h, "checkBoxHDR")->click();
    QCOMPARE(Hex(h.dataBlocks()), blocks);
  }

  void theLuminanceBytesCountOnlyInAnUnbrokenRun() {
    // 41 10 is a separate one-byte video block. Finding it unchanged in each result shows that
    // resizing the HDR block leaves its neighbour alone.
    BlockEditorHarness h({0x41, 0x10, 0xE3, 0x06, 0x0F, 0x00});
    for (const char* name : {"checkBoxSDR", "checkBoxHDR", "checkBoxPQ", "checkBoxHLG"}) QVERIFY(W(h, name)->isChecked());
    // The bytes are known by position, so a later one stays locked until the one before it is in
    // the block.
    QVERIFY(!W<QGroupBox>(h, "groupBoxByte6")->isEnabled());
    QVERIFY(!W<QGroupBox>(h, "groupBoxByte7")->isEnabled());
    QVERIFY(!Byte(h, 5)->isEnabled());

    Enable(h, 5)->click();
    // The new byte starts at 0 and the header length goes from 3 to 4.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 E4 06 0F 00 00"));
    QVERIFY(Byte(h, 5)->isEnabled());
    QVERIFY(W<QGroupBox>(h, "groupBoxByte6")->isEnabled());
    Type(Byte(h, 5), 96);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 E4 06 0F 00 60"));
    // Byte 6 goes first because its presence is what unlocks byte 7.
    Enable(h, 6)->click();
    Enable(h, 7)->click();
    Type(Byte(h, 6), 7);
    Type(Byte(h, 7), 9);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 E6 06 0F 00 60 07 09"));

    // Clearing byte 5 stops 6 and 7 counting though their boxes stay set.
    Enable(h, 5)->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 E3 06 0F 00"));
    QVERIFY(Enable(h, 6)->isChecked());
    QVERIFY(!W<QGroupBox>(h, "groupBoxByte6")->isEnabled());
    QVERIFY(!W<QGroupBox>(h, "groupBoxByte7")->isEnabled());
    Enable(h, 5)->click();
    // The spin boxes kept 7 and 9 while they did not count, so one click brings all three bytes
    // back.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 E6 06 0F 00 60 07 09"));
    // Clearing byte 6 keeps byte 5.
    Enable(h, 6)->click();
    // Byte 7 goes too, though it was not touched: without byte 6 its value would land in byte 6's
    // position.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 E4 06 0F 00 60"));
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void anEnableBoxIsRefusedWithoutRoomForWhatItAdds() {
    // Unrecognised blocks fill the extension to the last free byte beside the HDR block.
    BlockEditorHarness h(Filled(23, {0xE3, 0x06, 0x01, 0x00}));
    // Three blocks of 32, one of 23 and the 4-byte HDR block make 123 bytes, which is all a
    // 128-byte extension holds beside its four header bytes and checksum.
    QCOMPARE(GetCEAEmptySpace(&h.form.mpCEAExtensionTable_X[0]), uint8_t{0});
    Enable(h, 5)->click();
    // A refusal has to take the tick back, or the box would claim a byte that the block lacks.
    QVERIFY(!Enable(h, 5)->isChecked());
    QVERIFY(!Byte(h, 5)->isEnabled());
    QCOMPARE(h.dialogs.texts(), QStringList{QStringLiteral(
                                    "No enough empty space in this CEA extension to proceed.\n"
                                    "You have to add a new CEA extension.")});
    QCOMPARE(h.dialogs.shown[0].caption, QStringLiteral("Information"));
    QVERIFY(!h.form.isModified());
  }

  void reEnablingByteFiveAsksForTheBytesItBringsBack() {
    // Two bytes free with all three luminance bytes present.
    BlockEditorHarness h(Filled(18, {0xE6, 0x06, 0x01, 0x00, 0x11, 0x22, 0x33}));
    // 96 + 18 + 7 is 121 of the 123 bytes.
    QCOMPARE(GetCEAEmptySpace(&h.form.mpCEAExtensionTable_X[0]), uint8_t{2});
    Enable(h, 5)->click();  // five free now
    h.page()->AddDataBlock(2);  // a speaker allocation block takes four of them
    QCOMPARE(GetCEAEmptySpace(&h.form.mpCEAExtensionTable_X[0]), uint8_t{1});
    // Clearing the list lets the count below cover the refusal alone.
    h.dialogs.shown.clear();
    Enable(h, 5)->click();  // would bring back three bytes
    QVERIFY(!Enable(h, 5)->isChecked());
    QCOMPARE(h.dialogs.shown.size(), 1);
    QCOMPARE(h.dialogs.shown[0].caption, QStringLiteral("Information"));
    // Byte 7 alone fits, once byte 6 is let go.
    const std::vector<uint8_t> before = h.dataBlocks();
    // setChecked changes a box even while it is disabled, where click() would do nothing.
    Enable(h, 6)->setChecked(false);
    QCOMPARE(h.dataBlocks(), before);
    // With byte 6 off the run ends at byte 5, so one byte is needed and one is free.
    Enable(h, 5)->click();
    QVERIFY(Enable(h, 5)->isChecked());
    const std::vector<uint8_t> after = h.dataBlocks();
    // Nine bytes cover the four of the speaker block and the five of the HDR block; the filler
    // after them is left out.
    QCOMPARE(Hex(std::vector<uint8_t>(after.begin(), after.begin() + 9)), QStringLiteral("83 00 00 00 E4 06 01 00 11"));
  }

  void aShortBlockKeepsItsLengthUntilABoxNeedsMore() {
    BlockEditorHarness h({0xE2, 0x06, 0x05});
    W(h, "checkBoxHLG")->click();
    // 05 gains bit 3 and becomes 0D. The length stays 2, so the missing fourth byte is not
    // invented.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E2 06 0D"));
    W(h, "checkBoxSMType1")->click();
    // SM type 1 lives in the fourth byte, so ticking it forces the length from 2 to 3.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E3 06 0D 01"));
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void aBlockAddedOnThePageStartsWithNoLuminanceByte() {
    BlockEditorHarness h({});
    h.page()->AddDataBlock(17);
    // A new block carries both flag bytes, zeroed, and ends there.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E3 06 00 00"));
    QVERIFY(!Enable(h, 5)->isChecked());
    QVERIFY(!W<QGroupBox>(h, "groupBoxByte6")->isEnabled());
    QVERIFY(!Byte(h, 5)->isEnabled());
    W(h, "checkBoxHLG")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E3 06 08 00"));
  }

private:
  // Three 32-byte unrecognised blocks, one more of `last` bytes, then `block`.
  static std::vector<uint8_t> Filled(int last, std::initializer_list<uint8_t> block) {
    // Gives 96 + last bytes of filler plus the block, so last sets the free space. It must be from
    // 1 to 32, as last - 1 has to fit the five length bits.
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 3; ++i) {
      // 0x1F is tag 0 with length 31.
      bytes.push_back(0x1F);
      // The running value differs in each position, from 0 to 92.
      for (int j = 0; j < 31; ++j) bytes.push_back(static_cast<uint8_t>(i * 31 + j));
    }
    bytes.push_back(static_cast<uint8_t>(last - 1));
    for (int j = 1; j < last; ++j) bytes.push_back(0xA0);
    bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
  }
};

// QTEST_MAIN supplies main and runs the private slots. The moc include has to follow because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(HDRStaticTest)
#include "hdrstatic_test.moc"
