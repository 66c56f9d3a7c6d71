// The HDMI Forum field editor: what it shows of a loaded block, the bytes each edit writes, the
// bytes it leaves alone (later HDMI versions, reserved bits, codes no item names), its add.
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "CEAHFVSDB.h"

using namespace CEATest;
using namespace VendorSpecTest;
using namespace WindowTest;

namespace {

const char* const kNoSpace =
    "No enough empty space in this CEA extension to proceed.\nYou have to add a new CEA extension.";
// A real block with every optional part.
const char* const kReal = "6D D8 5D C4 01 78 88 33 02 30 90 C3 35 0C";
// Version 2, reserved bits, DSC_16bpc and three bytes after byte 13.
const char* const kLater = "70 D8 5D C4 02 78 B8 3F C2 30 90 F7 35 CC 11 22 33";

struct LocalWindow {
  ScriptedDialogs dialogs;
  MainForm form;
  QTemporaryDir dir;
  CEAHFVSDB* editor = nullptr;

  explicit LocalWindow(const std::string& blocks) {
    OpenImage(form, dialogs, dir, ImageWithBlocks(blocks));
    if (CEAExtension* page = form.ceaExtensionPage(0)) editor = Find<CEAHFVSDB>(page, "HFVSDBControl0");
  }
  QCheckBox* check(const char* name) const { return Find<QCheckBox>(editor, name); }
  QSpinBox* spin(const char* name) const { return Find<QSpinBox>(editor, name); }
  QComboBox* combo(const char* name) const { return Find<QComboBox>(editor, name); }
};

}  // namespace

class HFVSDBTest : public QObject {
  Q_OBJECT
private slots:
  void showsALoadedBlock() {
    LocalWindow win(kReal);
    QVERIFY(win.editor != nullptr);
    QCOMPARE(Find<QLineEdit>(win.editor, "textBoxIEEEId")->text(), QStringLiteral("0xC45DD8"));
    QCOMPARE(win.spin("numericUpDownMaxTMDS")->value(), 120);
    QVERIFY(win.check("checkBoxSCDCPresent")->isChecked());
    QVERIFY(win.check("checkBoxLTE340McscScramble")->isChecked());
    QVERIFY(!win.check("checkBoxRRCapable")->isChecked());
    QCOMPARE(win.combo("comboBoxMaxFRLRate")->currentIndex(), 3);
    QVERIFY(win.check("checkBoxDC36bits420")->isChecked() && win.check("checkBoxDC30bits420")->isChecked());
    QVERIFY(win.check("checkBoxEnableAdditionalFields")->isChecked());
    QVERIFY(win.check("checkBoxALLM")->isChecked());
    QVERIFY(!win.check("checkBoxCNMVRR")->isEnabled());
    QVERIFY(win.check("checkBoxEnableVRRMinMaxFields")->isChecked());
    QCOMPARE(win.spin("numericUpDownVRRMin")->value(), 48);
    QCOMPARE(win.spin("numericUpDownVRRMax")->value(), 144);
    QVERIFY(win.check("checkBoxEnableDSCFields")->isChecked());
    QVERIFY(win.check("checkBoxDSC1p2")->isChecked());
    QVERIFY(win.check("checkBoxDSCNative420")->isChecked());
    QCOMPARE(win.combo("comboBoxDSCMaxFRLRate")->currentIndex(), 3);
    QCOMPARE(win.combo("comboBoxDSCMaxSlices")->currentIndex(), 5);
    QCOMPARE(win.spin("numericUpDownDSCTotalChunkKByte")->value(), 12);
    QVERIFY(!win.check("checkBoxDSC16Bpc")->isEnabled());
  }

  void editsWriteTheirFieldOnly_data() {
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    QTest::newRow("max tmds") << kLater << "tmds" << "70 D8 5D C4 02 3C B8 3F C2 30 90 F7 35 CC 11 22 33";
    QTest::newRow("one flag") << kLater << "rr" << "70 D8 5D C4 02 78 F8 3F C2 30 90 F7 35 CC 11 22 33";
    QTest::newRow("max frl") << kLater << "frl" << "70 D8 5D C4 02 78 B8 1F C2 30 90 F7 35 CC 11 22 33";
    QTest::newRow("chunk keeps reserved bits") << kLater << "chunk" << "70 D8 5D C4 02 78 B8 3F C2 30 90 F7 35 C1 11 22 33";
    QTest::newRow("vrr 40 / 1023") << kReal << "vrr" << "6D D8 5D C4 01 78 88 33 02 E8 FF C3 35 0C";
    QTest::newRow("vrr min 0") << kReal << "vrr0" << "6D D8 5D C4 01 78 88 33 02 00 00 C3 35 0C";
    QTest::newRow("dsc 1p2 off") << kReal << "1p2off" << "6D D8 5D C4 01 78 88 33 02 30 90 00 00 00";
    QTest::newRow("dsc part off") << kLater << "dscoff" << "6A D8 5D C4 02 78 B8 3F C2 30 90";
    QTest::newRow("fva off clears cnmvrr") << "68 D8 5D C4 01 78 80 30 0C" << "fvaoff" << "68 D8 5D C4 01 78 80 30 00";
    QTest::newRow("frl code no item names") << "67 D8 5D C4 01 78 80 F0" << "scdc" << "67 D8 5D C4 01 78 00 F0";
    QTest::newRow("length 9 is completed") << "69 D8 5D C4 01 78 80 63 00 28" << "tmds" << "6A D8 5D C4 01 3C 80 63 00 28 00";
  }
  void editsWriteTheirFieldOnly() {
    QFETCH(QString, blocks);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    LocalWindow win(blocks.toStdString());
    QVERIFY(win.editor != nullptr);
    if (what == "tmds") win.spin("numericUpDownMaxTMDS")->setValue(60);
    if (what == "rr") win.check("checkBoxRRCapable")->click();
    if (what == "frl") win.combo("comboBoxMaxFRLRate")->setCurrentIndex(1);
    if (what == "chunk") win.spin("numericUpDownDSCTotalChunkKByte")->setValue(1);
    if (what == "vrr") {
      win.spin("numericUpDownVRRMin")->setValue(40);
      win.spin("numericUpDownVRRMax")->setValue(1023);
    }
    if (what == "vrr0") {
      win.spin("numericUpDownVRRMin")->setValue(0);
      QCOMPARE(win.spin("numericUpDownVRRMax")->value(), 0);
      QVERIFY(!win.spin("numericUpDownVRRMax")->isEnabled());
    }
    if (what == "1p2off") {
      win.check("checkBoxDSC1p2")->click();
      QCOMPARE(win.combo("comboBoxDSCMaxSlices")->currentIndex(), 0);
      QVERIFY(!win.combo("comboBoxDSCMaxSlices")->isEnabled());
    }
    if (what == "dscoff") win.check("checkBoxEnableDSCFields")->click();
    if (what == "fvaoff") {
      QVERIFY(win.check("checkBoxCNMVRR")->isEnabled());
      win.check("checkBoxFVA")->click();
      QVERIFY(!win.check("checkBoxCNMVRR")->isEnabled());
    }
    if (what == "scdc") {
      QCOMPARE(win.combo("comboBoxMaxFRLRate")->currentIndex(), -1);
      win.check("checkBoxSCDCPresent")->click();
    }
    QCOMPARE(DataBlocks(win.form), expected);
    QVERIFY(ChecksumsRight(win.form));
    QCOMPARE(win.dialogs.shown.size(), 0);
  }

  void vrrBoxesShowWhatIsStored_data() {
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::newRow("min 63") << "6A D8 5D C4 01 78 88 33 02 3F 90" << 63 << 144;
    QTest::newRow("max 500 without a min") << "6A D8 5D C4 01 78 88 33 02 40 F4" << 0 << 500;
    QTest::newRow("max 50 below 100") << "6A D8 5D C4 01 78 88 33 02 0A 32" << 10 << 50;
  }
  void vrrBoxesShowWhatIsStored() {
    QFETCH(QString, blocks);
    QFETCH(int, min);
    QFETCH(int, max);
    LocalWindow win(blocks.toStdString());
    QVERIFY(win.editor != nullptr);
    QCOMPARE(win.spin("numericUpDownVRRMin")->value(), min);
    QCOMPARE(win.spin("numericUpDownVRRMax")->value(), max);
    // Another edit writes the VRR bytes back as stored, and the boxes still show them.
    win.spin("numericUpDownMaxTMDS")->setValue(60);
    QString expected = blocks;
    expected.replace(QStringLiteral(" 78 88 "), QStringLiteral(" 3C 88 "));
    QCOMPARE(DataBlocks(win.form), expected);
    QCOMPARE(win.spin("numericUpDownVRRMin")->value(), min);
    QCOMPARE(win.spin("numericUpDownVRRMax")->value(), max);
  }

  void dscPartComesBackWithItsLaterBytes() {
    LocalWindow win(kLater);
    win.check("checkBoxEnableDSCFields")->click();
    win.check("checkBoxEnableDSCFields")->click();
    // The DSC capabilities went with DSC 1p2; the bytes of later versions are back.
    QCOMPARE(DataBlocks(win.form), QStringLiteral("70 D8 5D C4 02 78 B8 3F C2 30 90 34 00 C0 11 22 33"));
  }

  void addedBlock() {
    LocalWindow win("");
    CEAExtension* page = win.form.ceaExtensionPage(0);
    page->AddDataBlock(5);
    QCOMPARE(DataBlocks(win.form), QStringLiteral("6D D8 5D C4 01 00 00 00 00 00 00 00 00 00"));
    win.editor = Find<CEAHFVSDB>(page, "HFVSDBControl0");
    QVERIFY(win.editor != nullptr);
    // The new editor shows the block just added: every part present.
    QVERIFY(win.check("checkBoxEnableDSCFields")->isChecked());
    win.spin("numericUpDownMaxTMDS")->setValue(120);
    win.check("checkBoxSCDCPresent")->click();
    win.combo("comboBoxMaxFRLRate")->setCurrentIndex(3);
    for (const char* part : {"checkBoxEnableDSCFields", "checkBoxEnableVRRMinMaxFields", "checkBoxEnableAdditionalFields"}) {
      win.check(part)->click();
    }
    QCOMPARE(DataBlocks(win.form), QStringLiteral("67 D8 5D C4 01 78 80 30"));
    QCOMPARE(win.dialogs.shown.size(), 0);
  }

  void addAndGrowthNeedTheRoom() {
    // 108 bytes of other blocks leave 13 bytes: one short of the new block.
    std::string blocks;
    for (int b = 0; b < 4; ++b) {
      blocks += (b ? " " : "") + std::string("7A 11 22 33");
      for (int i = 0; i < 23; ++i) blocks += " 00";
    }
    blocks += " 6B 11 22 33 00 00 00 00 00 00 00 00";
    LocalWindow win(blocks);
    CEAExtension* page = win.form.ceaExtensionPage(0);
    const QString before = DataBlocks(win.form);
    page->AddDataBlock(5);
    QCOMPARE(DataBlocks(win.form), before);
    QCOMPARE(win.dialogs.shown.size(), 1);
    QCOMPARE(win.dialogs.shown[0].text, QLatin1String(kNoSpace));
    QCOMPARE(win.form.mpCEAExtensionTable_X[0].pVendorSpecBlock_X.size(), std::size_t{5});

    // An HDMI Forum block of 8 in a block with 2 bytes free: the VRR part (2 bytes) fits, DSC does not.
    std::string tight = "68 D8 5D C4 01 78 80 30 00";
    for (int b = 0; b < 4; ++b) {
      tight += " 7A 11 22 33";
      for (int i = 0; i < 23; ++i) tight += " 00";
    }
    tight += " 60 60";
    LocalWindow full(tight);
    QVERIFY(full.editor != nullptr);
    full.check("checkBoxEnableDSCFields")->click();
    QVERIFY(!full.check("checkBoxEnableDSCFields")->isChecked());
    QCOMPARE(full.dialogs.shown.size(), 1);
    full.check("checkBoxEnableVRRMinMaxFields")->click();
    QVERIFY(DataBlocks(full.form).startsWith(QStringLiteral("6A D8 5D C4 01 78 80 30 00 00 00")));
    QCOMPARE(full.dialogs.shown.size(), 1);
  }
};

QTEST_MAIN(HFVSDBTest)
#include "hfvsdb_test.moc"
