// The HDMI 1.4b field editor: what it shows of a loaded block, the bytes each edit writes, the
// bytes it leaves alone, and the growth it refuses.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "CEATestSupport.h"
#include "CEAH14bVSDB.h"

using namespace CEATest;
using namespace VendorSpecTest;
using namespace WindowTest;

namespace {

const char* const kNoSpace =
    "No enough empty space in this CEA extension to proceed.\nYou have to add a new CEA extension.";
// A real block: deep colour, 300 MHz, Graphics, HDMI video with 3D info, a reserved bit in byte p,
// four HDMI VICs.
const char* const kReal = "6E 03 0C 00 20 00 F8 3C 21 84 80 01 02 03 04";

struct LocalWindow {
  ScriptedDialogs dialogs;
  MainForm form;
  QTemporaryDir dir;
  CEAH14bVSDB* editor = nullptr;

  explicit LocalWindow(const std::string& blocks) {
    OpenImage(form, dialogs, dir, ImageWithBlocks(blocks));
    if (CEAExtension* page = form.ceaExtensionPage(0)) editor = Find<CEAH14bVSDB>(page, "H14bVSDBControl0");
  }
  template <typename T>
  T* w(const char* name) const {
    return Find<T>(editor, name);
  }
  QCheckBox* check(const char* name) const { return w<QCheckBox>(name); }
  QSpinBox* spin(const char* name) const { return w<QSpinBox>(name); }
};

// The spin box takes a typed value as a user's Enter would commit it.
void SetSpin(QSpinBox* box, int value) { box->setValue(value); }

}  // namespace

class H14bVSDBTest : public QObject {
  Q_OBJECT
private slots:
  void showsALoadedBlock() {
    LocalWindow win(kReal);
    QVERIFY(win.editor != nullptr);
    QCOMPARE(win.w<QLineEdit>("textBoxIEEEId")->text(), QStringLiteral("0x000C03"));
    QCOMPARE(win.spin("numericUpDownPhysicalAddressA")->value(), 2);
    QCOMPARE(win.spin("numericUpDownPhysicalAddressB")->value(), 0);
    QVERIFY(win.check("checkBoxMisc1")->isChecked() && win.check("checkBoxTMDS")->isChecked() &&
            win.check("checkBoxMisc2")->isChecked());
    QVERIFY(win.check("checkBoxSupportsAI")->isChecked());
    QVERIFY(win.check("checkBox48Bits")->isChecked());
    QVERIFY(!win.check("checkBoxDVIDual")->isChecked());
    QCOMPARE(win.spin("numericUpDownMaxTMDSClk")->value(), 60);
    QVERIFY(win.check("checkBoxGraphics")->isChecked());
    QVERIFY(!win.check("checkBoxLatency")->isChecked());
    QVERIFY(!win.spin("numericUpDownVideoLatency")->isEnabled());
    QVERIFY(win.check("checkBoxHDMIVideo")->isChecked());
    QVERIFY(win.check("checkBox3DPresent")->isChecked());
    auto* vics = win.w<QListWidget>("listBoxHDMIVIC");
    QCOMPARE(vics->count(), 4);
    QCOMPARE(vics->item(3)->text(), QStringLiteral("4K x 2K 24Hz"));
    auto* outer = win.w<QTabWidget>("tabControlH14b");
    QVERIFY(outer->isTabVisible(1));
    QVERIFY(win.w<QTabWidget>("tabControlHDMIVideo")->isTabVisible(1));
  }

  void editsWriteTheirFieldOnly_data() {
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    QTest::newRow("max tmds") << kReal << "tmds" << "6E 03 0C 00 20 00 F8 44 21 84 80 01 02 03 04";
    QTest::newRow("address d") << kReal << "addressD" << "6E 03 0C 00 20 07 F8 3C 21 84 80 01 02 03 04";
    QTest::newRow("one flag") << kReal << "dvi" << "6E 03 0C 00 20 00 F9 3C 21 84 80 01 02 03 04";
    QTest::newRow("image size keeps the reserved bit") << kReal << "imagesize" << "6E 03 0C 00 20 00 F8 3C 21 9C 80 01 02 03 04";
    QTest::newRow("hdmi video off") << kReal << "videooff" << "68 03 0C 00 20 00 F8 3C 01";
    QTest::newRow("hdmi video off and on") << kReal << "videooffon" << kReal;
    QTest::newRow("a VIC removed") << kReal << "removevic" << "6D 03 0C 00 20 00 F8 3C 21 84 60 02 03 04";
    QTest::newRow("bytes after the fields stay") << "6C 03 0C 00 10 00 38 2D 00 AA BB CC DD" << "tmds"
                                                 << "6C 03 0C 00 10 00 38 44 00 AA BB CC DD";
    // A block read shorter than its address keeps that length unless the address needs it.
    QTest::newRow("one address byte") << "64 03 0C 00 10" << "addressA" << "64 03 0C 00 70";
    QTest::newRow("no address byte, D set") << "63 03 0C 00" << "addressD" << "65 03 0C 00 00 07";
    QTest::newRow("unknown VIC and 3D detail stay") << "71 03 0C 00 10 00 00 3C 20 80 45 09 01 00 4F 30 38 20"
                                                    << "tmds" << "71 03 0C 00 10 00 00 44 20 80 45 09 01 00 4F 30 38 20";
  }
  void editsWriteTheirFieldOnly() {
    QFETCH(QString, blocks);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    LocalWindow win(blocks.toStdString());
    QVERIFY(win.editor != nullptr);
    if (what == "tmds") SetSpin(win.spin("numericUpDownMaxTMDSClk"), 68);
    if (what == "addressD") SetSpin(win.spin("numericUpDownPhysicalAddressD"), 7);
    if (what == "addressA") SetSpin(win.spin("numericUpDownPhysicalAddressA"), 7);
    if (what == "dvi") win.check("checkBoxDVIDual")->click();
    if (what == "imagesize") win.w<QComboBox>("comboBoxImageSize")->setCurrentIndex(3);
    if (what.startsWith("videooff")) win.check("checkBoxHDMIVideo")->click();
    if (what == "videooffon") {
      QCOMPARE(win.w<QListWidget>("listBoxHDMIVIC")->count(), 4);  // the list stays while the part is off
      win.check("checkBoxHDMIVideo")->click();
    }
    if (what == "removevic") {
      win.w<QListWidget>("listBoxHDMIVIC")->setCurrentRow(0);
      win.w<QPushButton>("buttonRemoveHDMIVIC")->click();
    }
    QCOMPARE(DataBlocks(win.form), expected);
    QVERIFY(ChecksumsRight(win.form));
    QCOMPARE(win.dialogs.shown.size(), 0);
  }

  void unknownCodesKeepTheListsInStep() {
    LocalWindow win("71 03 0C 00 10 00 00 3C 20 80 45 09 01 00 4F 30 38 20");
    auto* vics = win.w<QListWidget>("listBoxHDMIVIC");
    QCOMPARE(vics->count(), 2);
    QCOMPARE(vics->item(0)->text(), QStringLiteral("HDMI VIC 9"));
    auto* entries = win.w<QListWidget>("listBoxVIC3D");
    QCOMPARE(entries->count(), 3);
    QCOMPARE(entries->item(1)->text(), QStringLiteral("VIC 4 Structure 15"));
    QCOMPARE(entries->item(2)->text(), QStringLiteral("VIC 3 Side-by-Side (Half)"));
    entries->setCurrentRow(1);
    win.w<QPushButton>("buttonRemoveVIC3D")->click();
    QCOMPARE(DataBlocks(win.form), QStringLiteral("6F 03 0C 00 10 00 00 3C 20 80 43 09 01 00 38 20"));
  }

  void addedBlockAndItsParts() {
    LocalWindow win("");
    CEAExtension* page = win.form.ceaExtensionPage(0);
    page->AddDataBlock(4);
    QCOMPARE(DataBlocks(win.form), QStringLiteral("65 03 0C 00 00 00"));
    win.editor = Find<CEAH14bVSDB>(page, "H14bVSDBControl0");
    QVERIFY(win.editor != nullptr);
    QVERIFY(!win.check("checkBoxTMDS")->isEnabled());
    QVERIFY(!win.w<QTabWidget>("tabControlH14b")->isTabVisible(1));
    win.check("checkBoxMisc1")->click();
    win.check("checkBoxTMDS")->click();
    SetSpin(win.spin("numericUpDownMaxTMDSClk"), 68);
    win.check("checkBoxMisc2")->click();
    QCOMPARE(DataBlocks(win.form), QStringLiteral("68 03 0C 00 00 00 00 44 00"));
    QVERIFY(win.w<QTabWidget>("tabControlH14b")->isTabVisible(1));
    win.check("checkBoxLatency")->click();
    SetSpin(win.spin("numericUpDownVideoLatency"), 21);
    SetSpin(win.spin("numericUpDownAudioLatency"), 11);
    QCOMPARE(DataBlocks(win.form), QStringLiteral("6A 03 0C 00 00 00 00 44 80 15 0B"));
    win.check("checkBoxInterlacedLatency")->click();
    QCOMPARE(DataBlocks(win.form), QStringLiteral("6C 03 0C 00 00 00 00 44 C0 15 0B 00 00"));
    win.check("checkBoxInterlacedLatency")->click();
    win.check("checkBoxLatency")->click();
    // HDMI video with the VIC "4K x 2K 24Hz".
    win.check("checkBoxHDMIVideo")->click();
    win.w<QComboBox>("comboBoxHDMIVIC")->setCurrentIndex(3);
    win.w<QPushButton>("buttonAddHDMIVIC")->click();
    QCOMPARE(DataBlocks(win.form), QStringLiteral("6B 03 0C 00 00 00 00 44 20 00 20 04"));
    // A Side-by-Side entry with 3D Structure All and the mask.
    win.check("checkBox3DPresent")->click();
    win.check("checkBox3DStructPresent")->click();
    win.check("checkBox3DMaskPresent")->click();
    win.w<QComboBox>("comboBoxVICStruct")->setCurrentIndex(2);
    win.w<QPushButton>("buttonADDVIC")->click();
    QCOMPARE(DataBlocks(win.form), QStringLiteral("71 03 0C 00 00 00 00 44 20 C0 26 04 00 00 00 00 08 10"));
    TypeInto(win.w<QLineEdit>("textBox3DMask"), QStringLiteral("00ff"));
    win.check("checkBox3DSBS")->click();
    QCOMPARE(DataBlocks(win.form), QStringLiteral("71 03 0C 00 00 00 00 44 20 C0 26 04 01 00 00 FF 08 10"));
    // Misc. 1 off takes the rest with it; the HDMI video part comes back with Misc. 2.
    win.check("checkBoxMisc1")->click();
    QCOMPARE(DataBlocks(win.form), QStringLiteral("65 03 0C 00 00 00"));
    QVERIFY(!win.check("checkBoxTMDS")->isChecked());
    win.check("checkBoxMisc1")->click();
    win.check("checkBoxTMDS")->click();
    win.check("checkBoxMisc2")->click();
    QCOMPARE(DataBlocks(win.form), QStringLiteral("71 03 0C 00 00 00 00 44 20 C0 26 04 01 00 00 FF 08 10"));
    QCOMPARE(win.dialogs.shown.size(), 0);
  }

  void growthIsRefusedAt31() {
    // L = 29: address, bytes 6 to 8 with HDMI video, no VIC, and 19 bytes after the fields.
    std::string blocks = "7D 03 0C 00 10 00 00 3C 20 00 00";
    for (int i = 0; i < 19; ++i) blocks += " EE";
    LocalWindow win(blocks);
    QVERIFY(win.editor != nullptr);
    const QString before = DataBlocks(win.form);
    win.check("checkBoxLatency")->click();
    QVERIFY(!win.check("checkBoxLatency")->isChecked());
    QCOMPARE(DataBlocks(win.form), before);
    QCOMPARE(win.dialogs.shown.size(), 1);
    QCOMPARE(win.dialogs.shown[0].text, QLatin1String(kNoSpace));
    QCOMPARE(win.dialogs.shown[0].caption, QStringLiteral("Information"));
    win.w<QPushButton>("buttonAddHDMIVIC")->click();
    QCOMPARE(win.editor->runningLength(), 30);
    QVERIFY(DataBlocks(win.form).startsWith(QStringLiteral("7E 03 0C 00 10 00 00 3C 20 00 20 01 EE")));
    win.w<QPushButton>("buttonAddHDMIVIC")->click();
    QCOMPARE(win.editor->runningLength(), 30);
    QCOMPARE(win.dialogs.shown.size(), 2);
  }

  void theEighthVICIsRefused() {
    LocalWindow win("6A 03 0C 00 10 00 00 3C 20 00 00");
    for (int i = 0; i < 7; ++i) win.w<QPushButton>("buttonAddHDMIVIC")->click();
    QCOMPARE(DataBlocks(win.form), QStringLiteral("71 03 0C 00 10 00 00 3C 20 00 E0 01 01 01 01 01 01 01"));
    QCOMPARE(win.dialogs.shown.size(), 0);
    win.w<QPushButton>("buttonAddHDMIVIC")->click();
    QCOMPARE(win.dialogs.shown.size(), 1);
    QCOMPARE(win.w<QListWidget>("listBoxHDMIVIC")->count(), 7);
  }

  void malformedBlocksStayBounded() {
    // L = 31, with HDMI_VIC_LEN 7 and HDMI_3D_LEN 31 claiming more than the block holds.
    std::string blocks = "7F 03 0C 00 10 00 FF 3C FF 01 02 03 04 E0 FF";
    for (int i = 0; i < 17; ++i) blocks += " 08";
    LocalWindow win(blocks);
    QVERIFY(win.editor != nullptr);
    SetSpin(win.spin("numericUpDownPhysicalAddressA"), 3);
    const QString after = DataBlocks(win.form);
    QVERIFY(after.startsWith(QStringLiteral("7F 03 0C 00 30 00 FF 3C FF 01 02 03 04 E0")));
    QCOMPARE(after.size(), 32 * 3 - 1);
    QVERIFY(ChecksumsRight(win.form));
  }
};

QTEST_MAIN(H14bVSDBTest)
#include "h14bvsdb_test.moc"
