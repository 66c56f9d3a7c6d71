// The HDMI 1.4b field editor: what it shows of a loaded block, the bytes each edit writes, the
// bytes it leaves alone, and the growth it refuses.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "CEATestSupport.h"
#include "pages/cea/CEAH14bVSDB.h"

using namespace CEATest;

namespace {

// A real block: deep colour, 300 MHz, Graphics, HDMI video with 3D info, a reserved bit in byte p,
// four HDMI VICs.
const char* const kReal = "6E 03 0C 00 20 00 F8 3C 21 84 80 01 02 03 04";

// Looks the editor up on each call, so the tests and the table's lambdas need to pass only the
// window.
CEAH14bVSDB* Editor(const Window& win) { return win.editor<CEAH14bVSDB>("H14bVSDBControl0"); }
template <typename T>
T* W(const Window& win, const char* name) {
  // Searches inside the HDMI editor and not the whole window, so a control of the same name
  // elsewhere cannot be picked up.
  return Find<T>(Editor(win), name);
}
QCheckBox* Check(const Window& win, const char* name) { return W<QCheckBox>(win, name); }
QSpinBox* Spin(const Window& win, const char* name) { return W<QSpinBox>(win, name); }

using EditRow = CEATest::BlocksEdit;

// clang-format off
const EditRow kEdits[] = {
    {"max tmds", kReal, [](const Window& w) { TypeAndEnter(Spin(w, "numericUpDownMaxTMDSClk"), 68); },
     "6E 03 0C 00 20 00 F8 44 21 84 80 01 02 03 04"},
    {"address d", kReal, [](const Window& w) { TypeAndEnter(Spin(w, "numericUpDownPhysicalAddressD"), 7); },
     "6E 03 0C 00 20 07 F8 3C 21 84 80 01 02 03 04"},
    {"one flag", kReal, [](const Window& w) { Check(w, "checkBoxDVIDual")->click(); },
     "6E 03 0C 00 20 00 F9 3C 21 84 80 01 02 03 04"},
    {"image size keeps the reserved bit", kReal, [](const Window& w) { W<QComboBox>(w, "comboBoxImageSize")->setCurrentIndex(3); },
     "6E 03 0C 00 20 00 F8 3C 21 9C 80 01 02 03 04"},
    {"hdmi video off", kReal, [](const Window& w) { Check(w, "checkBoxHDMIVideo")->click(); },
     "68 03 0C 00 20 00 F8 3C 01"},
    {"hdmi video off and on", kReal,
     [](const Window& w) {
       // Off cuts the block back to length 8; on must restore the image size, the reserved bit and
       // the four VICs from what the editor kept, since the expected bytes are the original ones.
       Check(w, "checkBoxHDMIVideo")->click();
       // A failure here leaves only the lambda, before the second click.
       QCOMPARE(W<QListWidget>(w, "listBoxHDMIVIC")->count(), 4);  // the list stays while the part is off
       Check(w, "checkBoxHDMIVideo")->click();
     },
     kReal},
    {"a VIC removed", kReal,
     [](const Window& w) {
       // The row must be selected first, as it tells the button what to remove. The VIC count sits
       // in the top three bits of byte 10, so 0x80 (4) becomes 0x60 (3), and the header goes from
       // 0x6E to 0x6D.
       W<QListWidget>(w, "listBoxHDMIVIC")->setCurrentRow(0);
       W<QPushButton>(w, "buttonRemoveHDMIVIC")->click();
     },
     "6D 03 0C 00 20 00 F8 3C 21 84 60 02 03 04"},
    {"bytes after the fields stay", "6C 03 0C 00 10 00 38 2D 00 AA BB CC DD",
     [](const Window& w) { TypeAndEnter(Spin(w, "numericUpDownMaxTMDSClk"), 68); }, "6C 03 0C 00 10 00 38 44 00 AA BB CC DD"},
    // A block read shorter than its address keeps that length unless the address needs it.
    {"one address byte", "64 03 0C 00 10", [](const Window& w) { TypeAndEnter(Spin(w, "numericUpDownPhysicalAddressA"), 7); },
     "64 03 0C 00 70"},
    {"no address byte, D set", "63 03 0C 00", [](const Window& w) { TypeAndEnter(Spin(w, "numericUpDownPhysicalAddressD"), 7); },
     "65 03 0C 00 00 07"},
    {"unknown VIC and 3D detail stay", "71 03 0C 00 10 00 00 3C 20 80 45 09 01 00 4F 30 38 20",
     [](const Window& w) { TypeAndEnter(Spin(w, "numericUpDownMaxTMDSClk"), 68); },
     "71 03 0C 00 10 00 00 44 20 80 45 09 01 00 4F 30 38 20"},
};
// clang-format on

}  // namespace

// The tests drive the widgets and then compare the block's bytes as hex text, so a change that
// strays into a neighbouring byte or a wrong length in the header shows up as well as a wrong
// field. The low five bits of the first byte are the length L, which leaves out that byte itself.
class H14bVSDBEditorTest : public QObject {
  Q_OBJECT
private slots:
  void showsALoadedBlock() {
    Window win(ImageWith(HexBytes(kReal)));
    QVERIFY(Editor(win) != nullptr);
    // The identifier is stored lowest byte first: 03 0C 00 reads as 0x000C03.
    QCOMPARE(W<QLineEdit>(win, "textBoxIEEEId")->text(), QStringLiteral("0x000C03"));
    // Each half of an address byte is one digit: 0x20 gives A = 2 and B = 0.
    QCOMPARE(Spin(win, "numericUpDownPhysicalAddressA")->value(), 2);
    QCOMPARE(Spin(win, "numericUpDownPhysicalAddressB")->value(), 0);
    // These boxes stand for the presence of bytes 6, 7 and 8, not for bits in them; L = 14 covers
    // all three.
    QVERIFY(Check(win, "checkBoxMisc1")->isChecked() && Check(win, "checkBoxTMDS")->isChecked() &&
            Check(win, "checkBoxMisc2")->isChecked());
    // Byte 6 is 0xF8: bits 7 and 6 are set for these two boxes, and bit 0, the DVI dual flag, is
    // clear.
    QVERIFY(Check(win, "checkBoxSupportsAI")->isChecked());
    QVERIFY(Check(win, "checkBox48Bits")->isChecked());
    QVERIFY(!Check(win, "checkBoxDVIDual")->isChecked());
    // The box shows the stored byte, 0x3C = 60, which counts in steps of 5 MHz and so means 300
    // MHz.
    QCOMPARE(Spin(win, "numericUpDownMaxTMDSClk")->value(), 60);
    // Byte 8 is 0x21: bit 0 is Graphics and bit 5 HDMI video. Bit 7 is clear, so there are no
    // latency bytes and their boxes are disabled.
    QVERIFY(Check(win, "checkBoxGraphics")->isChecked());
    QVERIFY(!Check(win, "checkBoxLatency")->isChecked());
    QVERIFY(!Spin(win, "numericUpDownVideoLatency")->isEnabled());
    QVERIFY(Check(win, "checkBoxHDMIVideo")->isChecked());
    QVERIFY(Check(win, "checkBox3DPresent")->isChecked());
    auto* vics = W<QListWidget>(win, "listBoxHDMIVIC");
    // 0x80 >> 5 = 4 VICs. The list counts from 0, so item 3 is the last code, 04.
    QCOMPARE(vics->count(), 4);
    QCOMPARE(vics->item(3)->text(), QStringLiteral("4K x 2K 24Hz"));
    auto* outer = W<QTabWidget>(win, "tabControlH14b");
    QVERIFY(outer->isTabVisible(1));
    QVERIFY(W<QTabWidget>(win, "tabControlHDMIVideo")->isTabVisible(1));
  }

  void editsWriteTheirFieldOnly_data() {
    CEATest::AddRowsByName(kEdits);
  }
  void editsWriteTheirFieldOnly() {
    // The row travels as an index into kEdits, which keeps the lambdas out of Qt's test data
    // table.
    QFETCH(int, r);
    CEATest::CheckBlocksEdit<CEAH14bVSDB>(kEdits[r], "H14bVSDBControl0");
  }

  // Codes without a name must still get a list entry. If one were skipped, the rows after it would
  // point at the wrong bytes and a removal would cut out something else.
  void unknownCodesKeepTheListsInStep() {
    Window win(ImageWith(HexBytes("71 03 0C 00 10 00 00 3C 20 80 45 09 01 00 4F 30 38 20")));
    auto* vics = W<QListWidget>(win, "listBoxHDMIVIC");
    // Byte 10 is 0x45: two VICs (09 01) and five bytes of 3D entries (00 4F 30 38 20).
    QCOMPARE(vics->count(), 2);
    QCOMPARE(vics->item(0)->text(), QStringLiteral("HDMI VIC 9"));
    auto* entries = W<QListWidget>(win, "listBoxVIC3D");
    // The low half of an entry's first byte is the structure, and from 8 up a detail byte follows.
    // So the five bytes split into 00, 4F 30 and 38 20: three entries, not five.
    QCOMPARE(entries->count(), 3);
    QCOMPARE(entries->item(1)->text(), QStringLiteral("VIC 4 Structure 15"));
    QCOMPARE(entries->item(2)->text(), QStringLiteral("VIC 3 Side-by-Side (Half)"));
    entries->setCurrentRow(1);
    W<QPushButton>(win, "buttonRemoveVIC3D")->click();
    // Entry 1 goes with its detail byte 30. Both lengths drop by 2: L from 17 to 15 (0x71 to 0x6F)
    // and the 3D length from 5 to 3 (0x45 to 0x43).
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("6F 03 0C 00 10 00 00 3C 20 80 43 09 01 00 38 20"));
  }

  // Builds a block up from its default, part by part, in one window. Each step relies on the state
  // left by the one before, so the order of the clicks matters.
  void addedBlockAndItsParts() {
    Window win(ImageWith(Bytes{}));
    win.page()->AddDataBlock(4);
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("65 03 0C 00 00 00"));
    QVERIFY(Editor(win) != nullptr);
    // Byte 7 cannot exist without byte 6, so its box stays disabled until Misc. 1 is on.
    QVERIFY(!Check(win, "checkBoxTMDS")->isEnabled());
    QVERIFY(!W<QTabWidget>(win, "tabControlH14b")->isTabVisible(1));
    Check(win, "checkBoxMisc1")->click();
    Check(win, "checkBoxTMDS")->click();
    TypeAndEnter(Spin(win, "numericUpDownMaxTMDSClk"), 68);
    Check(win, "checkBoxMisc2")->click();
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("68 03 0C 00 00 00 00 44 00"));
    QVERIFY(W<QTabWidget>(win, "tabControlH14b")->isTabVisible(1));
    Check(win, "checkBoxLatency")->click();
    TypeAndEnter(Spin(win, "numericUpDownVideoLatency"), 21);
    TypeAndEnter(Spin(win, "numericUpDownAudioLatency"), 11);
    // Latency sets bit 7 of byte 8 and adds two bytes, 21 = 0x15 and 11 = 0x0B, so L goes from 8
    // to 10.
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("6A 03 0C 00 00 00 00 44 80 15 0B"));
    Check(win, "checkBoxInterlacedLatency")->click();
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("6C 03 0C 00 00 00 00 44 C0 15 0B 00 00"));
    // Both latency parts go again, so that the HDMI video bytes come directly behind byte 8 in the
    // strings below.
    Check(win, "checkBoxInterlacedLatency")->click();
    Check(win, "checkBoxLatency")->click();
    // HDMI video with the VIC "4K x 2K 24Hz".
    Check(win, "checkBoxHDMIVideo")->click();
    W<QComboBox>(win, "comboBoxHDMIVIC")->setCurrentIndex(3);
    W<QPushButton>(win, "buttonAddHDMIVIC")->click();
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("6B 03 0C 00 00 00 00 44 20 00 20 04"));
    // A Side-by-Side entry with 3D Structure All and the mask.
    Check(win, "checkBox3DPresent")->click();
    Check(win, "checkBox3DStructPresent")->click();
    Check(win, "checkBox3DMaskPresent")->click();
    W<QComboBox>(win, "comboBoxVICStruct")->setCurrentIndex(2);
    W<QPushButton>(win, "buttonADDVIC")->click();
    // Byte 9 is 0xC0: 3D present plus the code for structure and mask together. Byte 10 is 0x26:
    // one VIC and six 3D bytes, two each for structure, mask and the entry 08 10. L = 8 + 2 + 1 +
    // 6 = 17.
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("71 03 0C 00 00 00 00 44 20 C0 26 04 00 00 00 00 08 10"));
    BringForward(W<QLineEdit>(win, "textBox3DMask"));
    TypeInto(W<QLineEdit>(win, "textBox3DMask"), QStringLiteral("00ff"));
    Check(win, "checkBox3DSBS")->click();
    // The structure's two bytes come first and the mask's after them, so Side-by-Side gives 01 00
    // and the typed mask 00 FF.
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("71 03 0C 00 00 00 00 44 20 C0 26 04 01 00 00 FF 08 10"));
    // Misc. 1 off takes the rest with it; the HDMI video part comes back with Misc. 2.
    Check(win, "checkBoxMisc1")->click();
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("65 03 0C 00 00 00"));
    QVERIFY(!Check(win, "checkBoxTMDS")->isChecked());
    Check(win, "checkBoxMisc1")->click();
    Check(win, "checkBoxTMDS")->click();
    Check(win, "checkBoxMisc2")->click();
    // The clock, the VIC, the mask and the 3D entry return without being entered again: switching
    // a part off removes its bytes from the block but not its values from the editor.
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("71 03 0C 00 00 00 00 44 20 C0 26 04 01 00 00 FF 08 10"));
    QCOMPARE(win.dialogs.shown.size(), 0);
  }

  void growthIsRefusedAt31() {
    // L = 29: address, bytes 6 to 8 with HDMI video, no VIC, and 19 bytes after the fields.
    Bytes blocks = HexBytes("7D 03 0C 00 10 00 00 3C 20 00 00");
    blocks.insert(blocks.end(), 19, 0xEE);
    Window win(ImageWith(blocks));
    QVERIFY(Editor(win) != nullptr);
    const QString before = Hex(win.dataBlocks());
    // The two latency bytes would take L from 29 to 31, which is refused, although five bits could
    // still hold 31.
    Check(win, "checkBoxLatency")->click();
    QVERIFY(!Check(win, "checkBoxLatency")->isChecked());
    QCOMPARE(Hex(win.dataBlocks()), before);
    QCOMPARE(win.dialogs.shown.size(), 1);
    QCOMPARE(win.dialogs.shown[0].text, kNoSpace);
    QCOMPARE(win.dialogs.shown[0].caption, QStringLiteral("Information"));
    // One VIC adds one byte, so L = 30 is accepted. The bytes after the fields move back by one
    // and are kept.
    W<QPushButton>(win, "buttonAddHDMIVIC")->click();
    QCOMPARE(Editor(win)->runningLength(), 30);
    QVERIFY(Hex(win.dataBlocks()).startsWith(QStringLiteral("7E 03 0C 00 10 00 00 3C 20 00 20 01 EE")));
    // The next VIC would make L = 31 and is refused, which brings the second message.
    W<QPushButton>(win, "buttonAddHDMIVIC")->click();
    QCOMPARE(Editor(win)->runningLength(), 30);
    QCOMPARE(win.dialogs.shown.size(), 2);
  }

  // The limit here is the three-bit VIC count and not the block's size: seven VICs give 7 << 5 =
  // 0xE0 with L only at 17.
  void theEighthVICIsRefused() {
    Window win(ImageWith(HexBytes("6A 03 0C 00 10 00 00 3C 20 00 00")));
    for (int i = 0; i < 7; ++i) W<QPushButton>(win, "buttonAddHDMIVIC")->click();
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("71 03 0C 00 10 00 00 3C 20 00 E0 01 01 01 01 01 01 01"));
    QCOMPARE(win.dialogs.shown.size(), 0);
    W<QPushButton>(win, "buttonAddHDMIVIC")->click();
    QCOMPARE(win.dialogs.shown.size(), 1);
    QCOMPARE(W<QListWidget>(win, "listBoxHDMIVIC")->count(), 7);
  }

  void malformedBlocksStayBounded() {
    // L = 31, with HDMI_VIC_LEN 7 and HDMI_3D_LEN 31 claiming more than the block holds.
    Bytes blocks = HexBytes("7F 03 0C 00 10 00 FF 3C FF 01 02 03 04 E0 FF");
    blocks.insert(blocks.end(), 17, 0x08);
    Window win(ImageWith(blocks));
    QVERIFY(Editor(win) != nullptr);
    TypeAndEnter(Spin(win, "numericUpDownPhysicalAddressA"), 3);
    const QString after = Hex(win.dataBlocks());
    // The compared text stops before byte 14, so the test does not fix which lengths are written
    // back there.
    QVERIFY(after.startsWith(QStringLiteral("7F 03 0C 00 30 00 FF 3C FF 01 02 03 04 E0")));
    // 32 bytes as two digits each with a space between them make 95 characters: the block has
    // neither grown nor shrunk.
    QCOMPARE(after.size(), 32 * 3 - 1);
    QVERIFY(win.checksumsRight());
  }
};

QTEST_MAIN(H14bVSDBEditorTest)
#include "h14bvsdb_editor_test.moc"
