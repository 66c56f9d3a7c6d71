// The HDMI Forum field editor: what it shows of a loaded block, the bytes each edit writes, the
// bytes it leaves alone (later HDMI versions, reserved bits, codes no item names), its add.
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "pages/cea/CEAHFVSDB.h"

using namespace CEATest;

namespace {

// A real block with every optional part.
const char* const kReal = "6D D8 5D C4 01 78 88 33 02 30 90 C3 35 0C";
// Version 2, reserved bits, DSC_16bpc and three bytes after byte 13.
const char* const kLater = "70 D8 5D C4 02 78 B8 3F C2 30 90 F7 35 CC 11 22 33";

// Looks the editor up afresh on each call, and the three helpers below go through it. Tests can
// therefore keep using them after an edit or an added block without holding a widget pointer that
// may have been replaced.
CEAHFVSDB* Editor(const Window& win) { return win.editor<CEAHFVSDB>("HFVSDBControl0"); }
QCheckBox* Check(const Window& win, const char* name) { return Find<QCheckBox>(Editor(win), name); }
QSpinBox* Spin(const Window& win, const char* name) { return Find<QSpinBox>(Editor(win), name); }
QComboBox* Combo(const Window& win, const char* name) { return Find<QComboBox>(Editor(win), name); }

using EditRow = CEATest::BlocksEdit;

// clang-format off
const EditRow kEdits[] = {
    {"max tmds", kLater, [](const Window& w) { TypeAndEnter(Spin(w, "numericUpDownMaxTMDS"), 60); },
     "70 D8 5D C4 02 3C B8 3F C2 30 90 F7 35 CC 11 22 33"},
    {"one flag", kLater, [](const Window& w) { Check(w, "checkBoxRRCapable")->click(); },
     "70 D8 5D C4 02 78 F8 3F C2 30 90 F7 35 CC 11 22 33"},
    {"max frl", kLater, [](const Window& w) { Combo(w, "comboBoxMaxFRLRate")->setCurrentIndex(1); },
     "70 D8 5D C4 02 78 B8 1F C2 30 90 F7 35 CC 11 22 33"},
    {"chunk keeps reserved bits", kLater, [](const Window& w) { TypeAndEnter(Spin(w, "numericUpDownDSCTotalChunkKByte"), 1); },
     "70 D8 5D C4 02 78 B8 3F C2 30 90 F7 35 C1 11 22 33"},
    {"vrr 40 / 1023", kReal,
     [](const Window& w) {
       // 40 is 0x28 and fills the low six bits of byte 9. 1023 is 0x3FF, the largest ten-bit
       // value: its top two bits go into bits 7 and 6 of byte 9, giving E8, and the rest is FF in
       // byte 10.
       TypeAndEnter(Spin(w, "numericUpDownVRRMin"), 40);
       TypeAndEnter(Spin(w, "numericUpDownVRRMax"), 1023);
     },
     "6D D8 5D C4 01 78 88 33 02 E8 FF C3 35 0C"},
    {"vrr min 0", kReal,
     [](const Window& w) {
       TypeAndEnter(Spin(w, "numericUpDownVRRMin"), 0);
       // A minimum of 0 also resets and locks the maximum, so both bytes are written as 00. A
       // failing check returns from this lambda alone, but Qt Test still records the failure.
       QCOMPARE(Spin(w, "numericUpDownVRRMax")->value(), 0);
       QVERIFY(!Spin(w, "numericUpDownVRRMax")->isEnabled());
     },
     "6D D8 5D C4 01 78 88 33 02 00 00 C3 35 0C"},
    {"dsc 1p2 off", kReal,
     [](const Window& w) {
       Check(w, "checkBoxDSC1p2")->click();
       // Switching DSC 1p2 off clears the fields that depend on it, while the three bytes stay in
       // the block as zeros.
       QCOMPARE(Combo(w, "comboBoxDSCMaxSlices")->currentIndex(), 0);
       QVERIFY(!Combo(w, "comboBoxDSCMaxSlices")->isEnabled());
     },
     "6D D8 5D C4 01 78 88 33 02 30 90 00 00 00"},
    {"dsc part off", kLater, [](const Window& w) { Check(w, "checkBoxEnableDSCFields")->click(); },
     "6A D8 5D C4 02 78 B8 3F C2 30 90"},
    {"fva off clears cnmvrr", "68 D8 5D C4 01 78 80 30 0C",
     [](const Window& w) {
       // Byte 8 is 0C here, with both flags set. CNMVRR depends on FVA, so clearing FVA must clear
       // both bits and lock the box.
       QVERIFY(Check(w, "checkBoxCNMVRR")->isEnabled());
       Check(w, "checkBoxFVA")->click();
       QVERIFY(!Check(w, "checkBoxCNMVRR")->isEnabled());
     },
     "68 D8 5D C4 01 78 80 30 00"},
    {"frl code no item names", "67 D8 5D C4 01 78 80 F0",
     [](const Window& w) {
       // Code 15 has no item, so nothing is selected. The edit of another field must still write
       // F0 back, which it could not do from the index.
       QCOMPARE(Combo(w, "comboBoxMaxFRLRate")->currentIndex(), -1);
       Check(w, "checkBoxSCDCPresent")->click();
     },
     "67 D8 5D C4 01 78 00 F0"},
    {"length 9 is completed", "69 D8 5D C4 01 78 80 63 00 28",
     [](const Window& w) { TypeAndEnter(Spin(w, "numericUpDownMaxTMDS"), 60); }, "6A D8 5D C4 01 3C 80 63 00 28 00"},
};
// clang-format on

}  // namespace

class HFVSDBEditorTest : public QObject {
  Q_OBJECT
private slots:
  void showsALoadedBlock() {
    // kReal has header 6D, which is tag 3 with length 13. Byte numbers below count the header as
    // byte 0.
    Window win(ImageWith(HexBytes(kReal)));
    QVERIFY(Editor(win) != nullptr);
    // The identifier is stored low byte first, so D8 5D C4 reads as C45DD8.
    QCOMPARE(Find<QLineEdit>(Editor(win), "textBoxIEEEId")->text(), QStringLiteral("0xC45DD8"));
    QCOMPARE(Spin(win, "numericUpDownMaxTMDS")->value(), 120);
    // Byte 6 is 0x88: bit 7 is SCDC and bit 3 the scramble flag, while bit 6, RR capable, is
    // clear.
    QVERIFY(Check(win, "checkBoxSCDCPresent")->isChecked());
    QVERIFY(Check(win, "checkBoxLTE340McscScramble")->isChecked());
    QVERIFY(!Check(win, "checkBoxRRCapable")->isChecked());
    // Byte 7 is 0x33. The high nibble 3 is the FRL rate and the low nibble 3 sets both deep colour
    // flags.
    QCOMPARE(Combo(win, "comboBoxMaxFRLRate")->currentIndex(), 3);
    QVERIFY(Check(win, "checkBoxDC36bits420")->isChecked() && Check(win, "checkBoxDC30bits420")->isChecked());
    QVERIFY(Check(win, "checkBoxEnableAdditionalFields")->isChecked());
    QVERIFY(Check(win, "checkBoxALLM")->isChecked());
    // Byte 8 is 02, which is ALLM without FVA, so CNMVRR is locked.
    QVERIFY(!Check(win, "checkBoxCNMVRR")->isEnabled());
    QVERIFY(Check(win, "checkBoxEnableVRRMinMaxFields")->isChecked());
    // 0x30 is 48 with no high bits for the maximum, so the maximum is plain 0x90, or 144.
    QCOMPARE(Spin(win, "numericUpDownVRRMin")->value(), 48);
    QCOMPARE(Spin(win, "numericUpDownVRRMax")->value(), 144);
    QVERIFY(Check(win, "checkBoxEnableDSCFields")->isChecked());
    QVERIFY(Check(win, "checkBoxDSC1p2")->isChecked());
    QVERIFY(Check(win, "checkBoxDSCNative420")->isChecked());
    // Byte 12 is 0x35: rate 3 in the high nibble and slices item 5 in the low one.
    QCOMPARE(Combo(win, "comboBoxDSCMaxFRLRate")->currentIndex(), 3);
    QCOMPARE(Combo(win, "comboBoxDSCMaxSlices")->currentIndex(), 5);
    QCOMPARE(Spin(win, "numericUpDownDSCTotalChunkKByte")->value(), 12);
    QVERIFY(!Check(win, "checkBoxDSC16Bpc")->isEnabled());
  }

  void editsWriteTheirFieldOnly_data() {
    CEATest::AddRowsByName(kEdits);
  }
  void editsWriteTheirFieldOnly() {
    // The row carries an index into kEdits, so the input, the edit and the expected bytes stay
    // together in the table.
    QFETCH(int, r);
    CEATest::CheckBlocksEdit<CEAHFVSDB>(kEdits[r], "HFVSDBControl0");
  }

  void vrrBoxesShowWhatIsStored_data() {
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    // 3F fills all six bits of the minimum and must not spill into the maximum.
    QTest::newRow("min 63") << "6A D8 5D C4 01 78 88 33 02 3F 90" << 63 << 144;
    // 40 F4 has minimum 0 and high bits 01, so the maximum is 256 + 244 = 500. Typing a minimum of
    // 0 would zero it, but loading must not.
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
    // The spaces and the following 88 pin the match to byte 5, where 120 (78) becomes 60 (3C).
    expected.replace(QStringLiteral(" 78 88 "), QStringLiteral(" 3C 88 "));
    QCOMPARE(Hex(win.dataBlocks()), expected);
    // Read again because the write could have normalised the odd pairs in the boxes.
    QCOMPARE(Spin(win, "numericUpDownVRRMin")->value(), min);
    QCOMPARE(Spin(win, "numericUpDownVRRMax")->value(), max);
  }

  void dscPartComesBackWithItsLaterBytes() {
    Window win(ImageWith(HexBytes(kLater)));
    // The first click cuts the block to length 10, so the later bytes must be remembered outside
    // the written block for the second click to restore them.
    Check(win, "checkBoxEnableDSCFields")->click();
    Check(win, "checkBoxEnableDSCFields")->click();
    // The DSC capabilities went with DSC 1p2; the bytes of later versions are back.
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("70 D8 5D C4 02 78 B8 3F C2 30 90 34 00 C0 11 22 33"));
  }

  void addedBlock() {
    Window win(ImageWith(Bytes{}));
    // Adds 14 bytes: header 6D, the identifier, version 1 and nine zero bytes.
    win.page()->AddDataBlock(5);
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("6D D8 5D C4 01 00 00 00 00 00 00 00 00 00"));
    QVERIFY(Editor(win) != nullptr);
    // The new editor shows the block just added: every part present.
    QVERIFY(Check(win, "checkBoxEnableDSCFields")->isChecked());
    TypeAndEnter(Spin(win, "numericUpDownMaxTMDS"), 120);
    Check(win, "checkBoxSCDCPresent")->click();
    Combo(win, "comboBoxMaxFRLRate")->setCurrentIndex(3);
    // The parts are taken off from the end of the block backwards, leaving the seven bytes after
    // the header that are required.
    for (const char* part : {"checkBoxEnableDSCFields", "checkBoxEnableVRRMinMaxFields", "checkBoxEnableAdditionalFields"}) {
      Check(win, part)->click();
    }
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("67 D8 5D C4 01 78 80 30"));
    QCOMPARE(win.dialogs.shown.size(), 0);
  }

  void addAndGrowthNeedTheRoom() {
    // Five other vendors' blocks and filler leave 13 bytes: one short of the new block.
    const Bytes others = HexBytes("63 11 22 33 63 11 22 33 63 11 22 33 63 11 22 33 63 11 22 33");
    // The five small blocks take 20 bytes and the new one needs 14.
    Window win(ImageLeaving(others, 13));
    QCOMPARE(FreeSpace(win.image()), 13);
    CEAExtension* page = win.form.ceaExtensionPage(0);
    const QString before = Hex(win.dataBlocks());
    page->AddDataBlock(5);
    // A refused add must leave the data untouched as well as raise the message.
    QCOMPARE(Hex(win.dataBlocks()), before);
    QCOMPARE(win.dialogs.shown.size(), 1);
    QCOMPARE(win.dialogs.shown[0].text, kNoSpace);
    QCOMPARE(win.form.mpCEAExtensionTable_X[0].pVendorSpecBlock_X.size(), std::size_t{5});

    // An HDMI Forum block of 8 in a block with 4 bytes free: the VRR part (2 bytes) fits, DSC
    // (5 bytes with the VRR bytes before it) does not.
    Window full(ImageLeaving(HexBytes("68 D8 5D C4 01 78 80 30 00"), 4));
    QCOMPARE(FreeSpace(full.image()), 4);
    QVERIFY(Editor(full) != nullptr);
    Check(full, "checkBoxEnableDSCFields")->click();
    // The box goes back to unticked, so it matches the block that did not grow.
    QVERIFY(!Check(full, "checkBoxEnableDSCFields")->isChecked());
    QCOMPARE(full.dialogs.shown.size(), 1);
    Check(full, "checkBoxEnableVRRMinMaxFields")->click();
    // startsWith ignores the filler behind the block. The length rises from 8 to 10 with two zero
    // VRR bytes.
    QVERIFY(Hex(full.dataBlocks()).startsWith(QStringLiteral("6A D8 5D C4 01 78 80 30 00 00 00")));
    // Still one dialog, so the second click was accepted silently.
    QCOMPARE(full.dialogs.shown.size(), 1);
  }
};

// Generates main and runs the slots; the moc include has to come after the class it describes.
QTEST_MAIN(HFVSDBEditorTest)
#include "hfvsdb_editor_test.moc"
