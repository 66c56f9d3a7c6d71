// The HDMI Forum field editor: what it shows of a loaded block, the bytes each edit writes, the
// bytes it leaves alone (later HDMI versions, reserved bits, codes no item names), its add.
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "CEAHFVSDB.h"

using namespace CEATest;

namespace {

// A real block with every optional part.
const char* const kReal = "6D D8 5D C4 01 78 88 33 02 30 90 C3 35 0C";
// Version 2, reserved bits, DSC_16bpc and three bytes after byte 13.
const char* const kLater = "70 D8 5D C4 02 78 B8 3F C2 30 90 F7 35 CC 11 22 33";

// Finds the HDMI Forum editor at the moment of the call, and the helpers below build on it.
// Because nothing is cached, they also work once an added block has brought a new editor.
CEAHFVSDB* Editor(const Window& win) { return win.editor<CEAHFVSDB>("HFVSDBControl0"); }
QCheckBox* Check(const Window& win, const char* name) { return Find<QCheckBox>(Editor(win), name); }
QSpinBox* Spin(const Window& win, const char* name) { return Find<QSpinBox>(Editor(win), name); }
QComboBox* Combo(const Window& win, const char* name) { return Find<QComboBox>(Editor(win), name); }

}  // namespace

class HFVSDBTest : public QObject {
  Q_OBJECT
private slots:
  void showsALoadedBlock() {
    // In this block 6D is tag 3 with length 13, and bytes are counted from the header as 0.
    Window win(ImageWith(HexBytes(kReal)));
    QVERIFY(Editor(win) != nullptr);
    // Shown high byte first, though the block stores it as D8 5D C4.
    QCOMPARE(Find<QLineEdit>(Editor(win), "textBoxIEEEId")->text(), QStringLiteral("0xC45DD8"));
    // 0x78 in byte 5 is 120.
    QCOMPARE(Spin(win, "numericUpDownMaxTMDS")->value(), 120);
    // From byte 6, 0x88: bit 7 for SCDC and bit 3 for the scramble flag. RR capable is bit 6 and
    // clear.
    QVERIFY(Check(win, "checkBoxSCDCPresent")->isChecked());
    QVERIFY(Check(win, "checkBoxLTE340McscScramble")->isChecked());
    QVERIFY(!Check(win, "checkBoxRRCapable")->isChecked());
    // The high nibble of 0x33 is the rate; its two lowest bits are the deep colour flags checked
    // next.
    QCOMPARE(Combo(win, "comboBoxMaxFRLRate")->currentIndex(), 3);
    QVERIFY(Check(win, "checkBoxDC36bits420")->isChecked() && Check(win, "checkBoxDC30bits420")->isChecked());
    QVERIFY(Check(win, "checkBoxEnableAdditionalFields")->isChecked());
    QVERIFY(Check(win, "checkBoxALLM")->isChecked());
    // Locked because FVA is clear in byte 8, which is 02 and holds ALLM alone.
    QVERIFY(!Check(win, "checkBoxCNMVRR")->isEnabled());
    QVERIFY(Check(win, "checkBoxEnableVRRMinMaxFields")->isChecked());
    // Byte 9 keeps the minimum in its low six bits and the top two bits of the maximum above them.
    // 30 90 therefore gives 48 and 144.
    QCOMPARE(Spin(win, "numericUpDownVRRMin")->value(), 48);
    QCOMPARE(Spin(win, "numericUpDownVRRMax")->value(), 144);
    QVERIFY(Check(win, "checkBoxEnableDSCFields")->isChecked());
    QVERIFY(Check(win, "checkBoxDSC1p2")->isChecked());
    QVERIFY(Check(win, "checkBoxDSCNative420")->isChecked());
    QCOMPARE(Combo(win, "comboBoxDSCMaxFRLRate")->currentIndex(), 3);
    QCOMPARE(Combo(win, "comboBoxDSCMaxSlices")->currentIndex(), 5);
    // 0x0C in byte 13 is 12, held in the low six bits.
    QCOMPARE(Spin(win, "numericUpDownDSCTotalChunkKByte")->value(), 12);
    QVERIFY(!Check(win, "checkBoxDSC16Bpc")->isEnabled());
  }

  void editsWriteTheirFieldOnly_data() {
    // The middle column is a keyword that selects the edit in the test body. A new row with a new
    // keyword needs a branch there, or no edit takes place.
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    QTest::newRow("max tmds") << kLater << "tmds" << "70 D8 5D C4 02 3C B8 3F C2 30 90 F7 35 CC 11 22 33";
    // B8 with bit 6 added is F8.
    QTest::newRow("one flag") << kLater << "rr" << "70 D8 5D C4 02 78 F8 3F C2 30 90 F7 35 CC 11 22 33";
    QTest::newRow("max frl") << kLater << "frl" << "70 D8 5D C4 02 78 B8 1F C2 30 90 F7 35 CC 11 22 33";
    // Byte 13 is CC: the top bits C0 stay and the low six bits go from 12 to 1, giving C1.
    QTest::newRow("chunk keeps reserved bits") << kLater << "chunk" << "70 D8 5D C4 02 78 B8 3F C2 30 90 F7 35 C1 11 22 33";
    // 40 is 0x28 and 1023 is 0x3FF, so byte 9 is C0 + 28 = E8 and byte 10 is FF.
    QTest::newRow("vrr 40 / 1023") << kReal << "vrr" << "6D D8 5D C4 01 78 88 33 02 E8 FF C3 35 0C";
    QTest::newRow("vrr min 0") << kReal << "vrr0" << "6D D8 5D C4 01 78 88 33 02 00 00 C3 35 0C";
    QTest::newRow("dsc 1p2 off") << kReal << "1p2off" << "6D D8 5D C4 01 78 88 33 02 30 90 00 00 00";
    // The length drops from 16 to 10: the three later bytes leave with the DSC bytes, as they
    // cannot stay without them.
    QTest::newRow("dsc part off") << kLater << "dscoff" << "6A D8 5D C4 02 78 B8 3F C2 30 90";
    QTest::newRow("fva off clears cnmvrr") << "68 D8 5D C4 01 78 80 30 0C" << "fvaoff" << "68 D8 5D C4 01 78 80 30 00";
    // F in the high nibble matches no item, and it has to survive an edit of the SCDC flag.
    QTest::newRow("frl code no item names") << "67 D8 5D C4 01 78 80 F0" << "scdc" << "67 D8 5D C4 01 78 00 F0";
    // Length 9 ends between the two VRR bytes. Any write completes the pair with 00 and makes the
    // length 10.
    QTest::newRow("length 9 is completed") << "69 D8 5D C4 01 78 80 63 00 28" << "tmds" << "6A D8 5D C4 01 3C 80 63 00 28 00";
  }
  void editsWriteTheirFieldOnly() {
    QFETCH(QString, blocks);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    Window win(ImageWith(HexBytes(blocks.toStdString())));
    QVERIFY(Editor(win) != nullptr);
    // Two rows share this keyword, since typing 60 suits both the later-version block and the
    // incomplete one.
    if (what == "tmds") TypeAndEnter(Spin(win, "numericUpDownMaxTMDS"), 60);
    if (what == "rr") Check(win, "checkBoxRRCapable")->click();
    if (what == "frl") Combo(win, "comboBoxMaxFRLRate")->setCurrentIndex(1);
    if (what == "chunk") TypeAndEnter(Spin(win, "numericUpDownDSCTotalChunkKByte"), 1);
    if (what == "vrr") {
      TypeAndEnter(Spin(win, "numericUpDownVRRMin"), 40);
      TypeAndEnter(Spin(win, "numericUpDownVRRMax"), 1023);
    }
    if (what == "vrr0") {
      TypeAndEnter(Spin(win, "numericUpDownVRRMin"), 0);
      // Checked before the bytes are compared, to show that the editor itself resets and locks the
      // maximum when the minimum becomes 0.
      QCOMPARE(Spin(win, "numericUpDownVRRMax")->value(), 0);
      QVERIFY(!Spin(win, "numericUpDownVRRMax")->isEnabled());
    }
    if (what == "1p2off") {
      Check(win, "checkBoxDSC1p2")->click();
      // The dependent combo falls back to its first item and is locked. The block keeps its length
      // and the DSC bytes become 00.
      QCOMPARE(Combo(win, "comboBoxDSCMaxSlices")->currentIndex(), 0);
      QVERIFY(!Combo(win, "comboBoxDSCMaxSlices")->isEnabled());
    }
    if (what == "dscoff") Check(win, "checkBoxEnableDSCFields")->click();
    if (what == "fvaoff") {
      // Enabled at first because FVA is set in 0C. Clearing FVA then clears and locks CNMVRR,
      // giving 00.
      QVERIFY(Check(win, "checkBoxCNMVRR")->isEnabled());
      Check(win, "checkBoxFVA")->click();
      QVERIFY(!Check(win, "checkBoxCNMVRR")->isEnabled());
    }
    if (what == "scdc") {
      // With no item selected, an editor that wrote the combo's index back would damage the code.
      QCOMPARE(Combo(win, "comboBoxMaxFRLRate")->currentIndex(), -1);
      Check(win, "checkBoxSCDCPresent")->click();
    }
    // The byte comparison covers all rows; the checks inside the branches cover widget states
    // alone.
    QCOMPARE(Hex(win.dataBlocks()), expected);
    QVERIFY(win.checksumsRight());
    QCOMPARE(win.dialogs.shown.size(), 0);
  }

  void aRealBlockKeepsEveryOtherBitThroughAnEdit_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("value");  // typed, or ignored for a click
    QTest::addColumn<int>("byte");   // in the block, from its header
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("mask");
    // The field's new value is bits, placed where mask has ones: 0x3C under 0xFF replaces byte 5
    // whole.
    QTest::newRow("max TMDS typed") << "numericUpDownMaxTMDS" << 60 << 5 << 0x3C << 0xFF;
    // A click toggles, so this row needs the flag clear in the loaded block, and the next one
    // needs SCDC set.
    QTest::newRow("RR capable clicked") << "checkBoxRRCapable" << 0 << 6 << 0x40 << 0x40;
    // Bits 0x00 under mask 0x80 means that bit 7 is cleared and the other seven stay.
    QTest::newRow("SCDC present cleared") << "checkBoxSCDCPresent" << 0 << 6 << 0x00 << 0x80;
  }
  void aRealBlockKeepsEveryOtherBitThroughAnEdit() {
    // A monitor's block of version 1 up to byte 7 (SCDC, 600 MHz, two deep colour 4:2:0 bits):
    // one edit changes its field and nothing else the codec would write.
    QFETCH(QString, edit);
    QFETCH(int, value);
    QFETCH(int, byte);
    QFETCH(int, bits);
    QFETCH(int, mask);
    const Bytes image = CorpusImage("BNQ8025-26E0429D8CBC");
    Bytes block;
    for (const Bytes& b : DataBlocksOf(image)) {
      // The top three bits of the header are the tag, and 3 is vendor-specific. The size test
      // comes before the identifier bytes are read, so a shorter block is skipped rather than
      // overrun. If several match, the last one is kept.
      if ((b[0] >> 5) == 3 && b.size() >= 4 && b[1] == 0xD8 && b[2] == 0x5D && b[3] == 0xC4) block = b;
    }
    // Without a match the expected image would be built from an empty block.
    QVERIFY(!block.empty());
    Window win(image);
    // The second vendor-specific block of the image, after the HDMI 1.4b one.
    auto* editor = win.editor<CEAHFVSDB>("HFVSDBControl1");
    QVERIFY(editor != nullptr);
    QVERIFY(!win.form.isModified());
    // The same name is tried as a spin box first. A null result means the row names a check box,
    // which is clicked, and value goes unused.
    if (auto* box = Find<QSpinBox>(editor, edit)) {
      TypeAndEnter(box, value);
    } else {
      Find<QCheckBox>(editor, edit)->click();
    }
    const Bytes expected = RewrittenWithField(image, block, byte, bits, mask);
    QVERIFY(!expected.empty());
    // Compares the whole image, so a stray change in any other block, header or checksum fails
    // too.
    QCOMPARE(Hex(win.image()), Hex(expected));
  }

  void vrrBoxesShowWhatIsStored_data() {
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    // 63 is the most six bits can hold, so this shows the minimum is not mixed with the maximum's
    // high bits.
    QTest::newRow("min 63") << "6A D8 5D C4 01 78 88 33 02 3F 90" << 63 << 144;
    // 0x40 puts 01 above a zero minimum: 1 * 256 + 0xF4 = 500. The box must show it even though
    // typing a 0 minimum resets the maximum.
    QTest::newRow("max 500 without a min") << "6A D8 5D C4 01 78 88 33 02 40 F4" << 0 << 500;
    QTest::newRow("max 50 below 100") << "6A D8 5D C4 01 78 88 33 02 0A 32" << 10 << 50;
  }
  void vrrBoxesShowWhatIsStored() {
    QFETCH(QString, blocks);
    QFETCH(int, min);
    QFETCH(int, max);
    Window win(ImageWith(HexBytes(blocks.toStdString())));
    QVERIFY(Editor(win) != nullptr);
    QCOMPARE(Spin(win, "numericUpDownVRRMin")->value(), min);
    QCOMPARE(Spin(win, "numericUpDownVRRMax")->value(), max);
    // Another edit writes the VRR bytes back as stored, and the boxes still show them.
    TypeAndEnter(Spin(win, "numericUpDownMaxTMDS"), 60);
    QString expected = blocks;
    // Matching 88 as well as 78 ties the replacement to byte 5, the one byte that should differ.
    expected.replace(QStringLiteral(" 78 88 "), QStringLiteral(" 3C 88 "));
    QCOMPARE(Hex(win.dataBlocks()), expected);
    // The boxes are read a second time because the edit must not tidy up unusual stored pairs.
    QCOMPARE(Spin(win, "numericUpDownVRRMin")->value(), min);
    QCOMPARE(Spin(win, "numericUpDownVRRMax")->value(), max);
  }

  void dscPartComesBackWithItsLaterBytes() {
    Window win(ImageWith(HexBytes(kLater)));
    // The first click removes bytes 11 onward and the second restores them. F7 returns as 34 and
    // CC as C0, so reserved bits and the 16bpc bit survive while the cleared DSC fields do not.
    Check(win, "checkBoxEnableDSCFields")->click();
    Check(win, "checkBoxEnableDSCFields")->click();
    // The DSC capabilities went with DSC 1p2; the bytes of later versions are back.
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("70 D8 5D C4 02 78 B8 3F C2 30 90 34 00 C0 11 22 33"));
  }

  void addedBlock() {
    Window win(ImageWith(Bytes{}));
    win.page()->AddDataBlock(5);
    // 6D gives 13 bytes after the header: identifier, version 1 and nine zeros.
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("6D D8 5D C4 01 00 00 00 00 00 00 00 00 00"));
    QVERIFY(Editor(win) != nullptr);
    // The new editor shows the block just added: every part present.
    QVERIFY(Check(win, "checkBoxEnableDSCFields")->isChecked());
    TypeAndEnter(Spin(win, "numericUpDownMaxTMDS"), 120);
    Check(win, "checkBoxSCDCPresent")->click();
    Combo(win, "comboBoxMaxFRLRate")->setCurrentIndex(3);
    // Removal runs from the last part to the first. The boxes start ticked, so each click takes a
    // part off until length 7 is left.
    for (const char* part : {"checkBoxEnableDSCFields", "checkBoxEnableVRRMinMaxFields", "checkBoxEnableAdditionalFields"}) {
      Check(win, part)->click();
    }
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("67 D8 5D C4 01 78 80 30"));
    QCOMPARE(win.dialogs.shown.size(), 0);
  }

  void addAndGrowthNeedTheRoom() {
    // Five other vendors' blocks and filler leave 13 bytes: one short of the new block.
    const Bytes others = HexBytes("63 11 22 33 63 11 22 33 63 11 22 33 63 11 22 33 63 11 22 33");
    // Five blocks of 4 bytes stand in front, and the new block would need 14.
    Window win(ImageLeaving(others, 13));
    QCOMPARE(FreeSpace(win.image()), 13);
    CEAExtension* page = win.form.ceaExtensionPage(0);
    const QString before = Hex(win.dataBlocks());
    page->AddDataBlock(5);
    QCOMPARE(Hex(win.dataBlocks()), before);
    QCOMPARE(win.dialogs.shown.size(), 1);
    QCOMPARE(win.dialogs.shown[0].text, kNoSpace);
    // The parsed table must agree with the bytes: still five vendor blocks, none half added.
    QCOMPARE(win.form.mpCEAExtensionTable_X[0].pVendorSpecBlock_X.size(), std::size_t{5});

    // An HDMI Forum block of 8 in a block with 4 bytes free: the VRR part (2 bytes) fits, DSC
    // (5 bytes with the VRR bytes before it) does not.
    Window full(ImageLeaving(HexBytes("68 D8 5D C4 01 78 80 30 00"), 4));
    QCOMPARE(FreeSpace(full.image()), 4);
    QVERIFY(Editor(full) != nullptr);
    Check(full, "checkBoxEnableDSCFields")->click();
    // DSC would bring 2 VRR bytes and 3 of its own, 5 against 4 free, so the tick is taken back.
    QVERIFY(!Check(full, "checkBoxEnableDSCFields")->isChecked());
    QCOMPARE(full.dialogs.shown.size(), 1);
    Check(full, "checkBoxEnableVRRMinMaxFields")->click();
    // The prefix is enough, as filler follows the block. 68 became 6A with two zero bytes.
    QVERIFY(Hex(full.dataBlocks()).startsWith(QStringLiteral("6A D8 5D C4 01 78 80 30 00 00 00")));
    // The count has not moved since the DSC refusal, so adding the VRR part raised nothing.
    QCOMPARE(full.dialogs.shown.size(), 1);
  }
};

// Supplies main for the test class; the moc include follows because the Q_OBJECT class is defined
// in this source.
QTEST_MAIN(HFVSDBTest)
#include "hfvsdb_test.moc"
