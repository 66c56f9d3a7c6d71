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

namespace {

// A real block: deep colour, 300 MHz, Graphics, HDMI video with 3D info, a reserved bit in byte p,
// four HDMI VICs.
const char* const kReal = "6E 03 0C 00 20 00 F8 3C 21 84 80 01 02 03 04";

// The helpers below fetch the editor again on each call, so a test holds no editor pointer from
// before an edit. Tests check this result for null before they go on to the widgets inside it.
CEAH14bVSDB* Editor(const Window& win) { return win.editor<CEAH14bVSDB>("H14bVSDBControl0"); }
template <typename T>
T* W(const Window& win, const char* name) {
  return Find<T>(Editor(win), name);
}
QCheckBox* Check(const Window& win, const char* name) { return W<QCheckBox>(win, name); }
QSpinBox* Spin(const Window& win, const char* name) { return W<QSpinBox>(win, name); }

}  // namespace

class H14bVSDBTest : public QObject {
  Q_OBJECT
private slots:
  // One literal block drives these checks, so each expected widget state can be traced to a byte
  // counted from the header: bytes 1 to 3 are the id, 4 and 5 the address, 6 the flags, 7 the
  // clock, and 8 the presence bits for what follows.
  void showsALoadedBlock() {
    Window win(ImageWith(HexBytes(kReal)));
    QVERIFY(Editor(win) != nullptr);
    // The id is stored lowest byte first, so 03 0C 00 reads as 0x000C03.
    QCOMPARE(W<QLineEdit>(win, "textBoxIEEEId")->text(), QStringLiteral("0x000C03"));
    QCOMPARE(Spin(win, "numericUpDownPhysicalAddressA")->value(), 2);
    QCOMPARE(Spin(win, "numericUpDownPhysicalAddressB")->value(), 0);
    // Length 14 reaches past bytes 6, 7 and 8, so the three boxes standing for those bytes are
    // ticked.
    QVERIFY(Check(win, "checkBoxMisc1")->isChecked() && Check(win, "checkBoxTMDS")->isChecked() &&
            Check(win, "checkBoxMisc2")->isChecked());
    QVERIFY(Check(win, "checkBoxSupportsAI")->isChecked());
    QVERIFY(Check(win, "checkBox48Bits")->isChecked());
    QVERIFY(!Check(win, "checkBoxDVIDual")->isChecked());
    // The box holds the raw byte, not megahertz: 3C is 60, in steps of 5 MHz, which gives 300 MHz.
    QCOMPARE(Spin(win, "numericUpDownMaxTMDSClk")->value(), 60);
    QVERIFY(Check(win, "checkBoxGraphics")->isChecked());
    // Byte 8 is 21: bit 0 is Graphics and bit 5 HDMI video, while bit 7 for latency is clear. The
    // latency box must then be disabled as well as its flag unticked.
    QVERIFY(!Check(win, "checkBoxLatency")->isChecked());
    QVERIFY(!Spin(win, "numericUpDownVideoLatency")->isEnabled());
    QVERIFY(Check(win, "checkBoxHDMIVideo")->isChecked());
    QVERIFY(Check(win, "checkBox3DPresent")->isChecked());
    auto* vics = W<QListWidget>(win, "listBoxHDMIVIC");
    QCOMPARE(vics->count(), 4);
    QCOMPARE(vics->item(3)->text(), QStringLiteral("4K x 2K 24Hz"));
    auto* outer = W<QTabWidget>(win, "tabControlH14b");
    QVERIFY(outer->isTabVisible(1));
    QVERIFY(W<QTabWidget>(win, "tabControlHDMIVideo")->isTabVisible(1));
  }

  void editsWriteTheirFieldOnly_data() {
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    // 68 typed is 44 in hex. The length stays 14, because the clock byte was already there.
    QTest::newRow("max tmds") << kReal << "tmds" << "6E 03 0C 00 20 00 F8 44 21 84 80 01 02 03 04";
    QTest::newRow("address d") << kReal << "addressD" << "6E 03 0C 00 20 07 F8 3C 21 84 80 01 02 03 04";
    QTest::newRow("one flag") << kReal << "dvi" << "6E 03 0C 00 20 00 F9 3C 21 84 80 01 02 03 04";
    // Index 3 goes into bits 4 and 3 of the byte: 84 with 18 added gives 9C, and the reserved bit
    // 04 survives.
    QTest::newRow("image size keeps the reserved bit") << kReal << "imagesize" << "6E 03 0C 00 20 00 F8 3C 21 9C 80 01 02 03 04";
    // Clearing bit 5 turns 21 into 01 and drops six bytes, the two HDMI video bytes and four VICs,
    // so the length goes from 14 to 8.
    QTest::newRow("hdmi video off") << kReal << "videooff" << "68 03 0C 00 20 00 F8 3C 01";
    // The whole original block has to come back, including the reserved bit, so switching the part
    // off may hide its values but not discard them.
    QTest::newRow("hdmi video off and on") << kReal << "videooffon" << kReal;
    // The VIC count sits in the top three bits of its byte: 80 is four and 60 is three. The length
    // falls by one with it, 6E to 6D.
    QTest::newRow("a VIC removed") << kReal << "removevic" << "6D 03 0C 00 20 00 F8 3C 21 84 60 02 03 04";
    QTest::newRow("bytes after the fields stay") << "6C 03 0C 00 10 00 38 2D 00 AA BB CC DD" << "tmds"
                                                 << "6C 03 0C 00 10 00 38 44 00 AA BB CC DD";
    // A block read shorter than its address keeps that length unless the address needs it.
    QTest::newRow("one address byte") << "64 03 0C 00 10" << "addressA" << "64 03 0C 00 70";
    // Setting D needs both address bytes, so the length grows from 3 to 5 and the A/B byte is
    // filled with 00.
    QTest::newRow("no address byte, D set") << "63 03 0C 00" << "addressD" << "65 03 0C 00 00 07";
    QTest::newRow("unknown VIC and 3D detail stay") << "71 03 0C 00 10 00 00 3C 20 80 45 09 01 00 4F 30 38 20"
                                                    << "tmds" << "71 03 0C 00 10 00 00 44 20 80 45 09 01 00 4F 30 38 20";
  }
  void editsWriteTheirFieldOnly() {
    QFETCH(QString, blocks);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    Window win(ImageWith(HexBytes(blocks.toStdString())));
    QVERIFY(Editor(win) != nullptr);
    if (what == "tmds") TypeAndEnter(Spin(win, "numericUpDownMaxTMDSClk"), 68);
    if (what == "addressD") TypeAndEnter(Spin(win, "numericUpDownPhysicalAddressD"), 7);
    if (what == "addressA") TypeAndEnter(Spin(win, "numericUpDownPhysicalAddressA"), 7);
    if (what == "dvi") Check(win, "checkBoxDVIDual")->click();
    if (what == "imagesize") W<QComboBox>(win, "comboBoxImageSize")->setCurrentIndex(3);
    // The prefix matches both "videooff" and "videooffon"; the second of these clicks once more
    // below to switch the part back on.
    if (what.startsWith("videooff")) Check(win, "checkBoxHDMIVideo")->click();
    if (what == "videooffon") {
      QCOMPARE(W<QListWidget>(win, "listBoxHDMIVIC")->count(), 4);  // the list stays while the part is off
      Check(win, "checkBoxHDMIVideo")->click();
    }
    if (what == "removevic") {
      W<QListWidget>(win, "listBoxHDMIVIC")->setCurrentRow(0);
      W<QPushButton>(win, "buttonRemoveHDMIVIC")->click();
    }
    // Comparing the complete data block area catches a stray write outside the edited field. The
    // checksums are checked apart from it because they lie outside these bytes.
    QCOMPARE(Hex(win.dataBlocks()), expected);
    QVERIFY(win.checksumsRight());
    QCOMPARE(win.dialogs.shown.size(), 0);
  }

  void aRealBlockKeepsEveryOtherBitThroughAnEdit_data() {
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("value");  // typed, or ignored for a click
    QTest::addColumn<int>("byte");   // in the block, from its header
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("mask");
    // An address-only block, and one with deep colour, HDMI video and two VICs.
    QTest::newRow("address D typed") << "ACI22FD-E83B7B810874" << "numericUpDownPhysicalAddressD" << 7 << 5 << 0x07 << 0x0F;
    QTest::newRow("address B typed") << "BNQ8025-26E0429D8CBC" << "numericUpDownPhysicalAddressB" << 5 << 4 << 0x05 << 0x0F;
    QTest::newRow("max TMDS typed") << "BNQ8025-26E0429D8CBC" << "numericUpDownMaxTMDSClk" << 68 << 7 << 0x44 << 0xFF;
    QTest::newRow("DVI dual clicked") << "BNQ8025-26E0429D8CBC" << "checkBoxDVIDual" << 0 << 6 << 0x01 << 0x01;
  }
  void aRealBlockKeepsEveryOtherBitThroughAnEdit() {
    QFETCH(QString, image);
    QFETCH(QString, edit);
    QFETCH(int, value);
    QFETCH(int, byte);
    QFETCH(int, bits);
    QFETCH(int, mask);
    const Bytes loaded = CorpusImage(image);
    Window win(loaded);
    QVERIFY(Editor(win) != nullptr);
    // Filling the widgets from the loaded image must not count as an edit.
    QVERIFY(!win.form.isModified());
    const QByteArray name = edit.toLatin1();
    // The row names a widget without its kind. The lookup as a spin box comes first, and a null
    // result sends the name to the check box branch.
    if (QSpinBox* box = Spin(win, name.constData())) {
      TypeAndEnter(box, value);
    } else {
      Check(win, name.constData())->click();
    }
    const Bytes expected = RewrittenWithField(loaded, CorpusDataBlock(image, 3), byte, bits, mask);
    // An empty expectation stops the test here, before it could be compared with the image.
    QVERIFY(!expected.empty());
    QCOMPARE(Hex(win.image()), Hex(expected));
  }

  void unknownCodesKeepTheListsInStep() {
    // Byte 45 announces two VICs and five bytes of 3D entries. Those five make three entries, 00,
    // 4F 30 and 38 20, since a structure of 8 or above in the low nibble brings a second byte.
    Window win(ImageWith(HexBytes("71 03 0C 00 10 00 00 3C 20 80 45 09 01 00 4F 30 38 20")));
    auto* vics = W<QListWidget>(win, "listBoxHDMIVIC");
    QCOMPARE(vics->count(), 2);
    QCOMPARE(vics->item(0)->text(), QStringLiteral("HDMI VIC 9"));
    auto* entries = W<QListWidget>(win, "listBoxVIC3D");
    QCOMPARE(entries->count(), 3);
    QCOMPARE(entries->item(1)->text(), QStringLiteral("VIC 4 Structure 15"));
    QCOMPARE(entries->item(2)->text(), QStringLiteral("VIC 3 Side-by-Side (Half)"));
    entries->setCurrentRow(1);
    W<QPushButton>(win, "buttonRemoveVIC3D")->click();
    // The removed entry must take its detail byte 30 along, or 38 20 would be read out of step.
    // Two bytes go, so the length falls from 17 to 15 and 45 becomes 43.
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("6F 03 0C 00 10 00 00 3C 20 80 43 09 01 00 38 20"));
  }

  void addedBlockAndItsParts() {
    Window win(ImageWith(Bytes{}));
    win.page()->AddDataBlock(4);
    // A new block has length 5: three id bytes and a zero address, with none of the optional
    // bytes.
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("65 03 0C 00 00 00"));
    QVERIFY(Editor(win) != nullptr);
    QVERIFY(!Check(win, "checkBoxTMDS")->isEnabled());
    QVERIFY(!W<QTabWidget>(win, "tabControlH14b")->isTabVisible(1));
    // The order matters, as the TMDS box is disabled until Misc. 1 is on. Each of the three ticks
    // adds one byte, taking the length from 5 to 8.
    Check(win, "checkBoxMisc1")->click();
    Check(win, "checkBoxTMDS")->click();
    TypeAndEnter(Spin(win, "numericUpDownMaxTMDSClk"), 68);
    Check(win, "checkBoxMisc2")->click();
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("68 03 0C 00 00 00 00 44 00"));
    QVERIFY(W<QTabWidget>(win, "tabControlH14b")->isTabVisible(1));
    Check(win, "checkBoxLatency")->click();
    TypeAndEnter(Spin(win, "numericUpDownVideoLatency"), 21);
    TypeAndEnter(Spin(win, "numericUpDownAudioLatency"), 11);
    // Latency values are written as typed, 21 as 15 and 11 as 0B, and the presence bit 80 appears
    // in byte 8 with them.
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("6A 03 0C 00 00 00 00 44 80 15 0B"));
    Check(win, "checkBoxInterlacedLatency")->click();
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("6C 03 0C 00 00 00 00 44 C0 15 0B 00 00"));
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
    // In 26 the top bits count one VIC and the low five count six 3D bytes: two for the structure,
    // two for the mask and two for the entry 08 10. The length goes from 11 to 17.
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("71 03 0C 00 00 00 00 44 20 C0 26 04 00 00 00 00 08 10"));
    BringForward(W<QLineEdit>(win, "textBox3DMask"));
    TypeInto(W<QLineEdit>(win, "textBox3DMask"), QStringLiteral("00ff"));
    Check(win, "checkBox3DSBS")->click();
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("71 03 0C 00 00 00 00 44 20 C0 26 04 01 00 00 FF 08 10"));
    // Misc. 1 off takes the rest with it; the HDMI video part comes back with Misc. 2.
    Check(win, "checkBoxMisc1")->click();
    QCOMPARE(Hex(win.dataBlocks()), QStringLiteral("65 03 0C 00 00 00"));
    QVERIFY(!Check(win, "checkBoxTMDS")->isChecked());
    Check(win, "checkBoxMisc1")->click();
    Check(win, "checkBoxTMDS")->click();
    Check(win, "checkBoxMisc2")->click();
    // The clock 44, the VIC and the 3D bytes reappear without being entered again, so the editor
    // keeps them while their boxes are off.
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
    // Latency needs two bytes, and 29 + 2 = 31 is refused. The tick must be undone too, or the box
    // would disagree with the unchanged block.
    Check(win, "checkBoxLatency")->click();
    QVERIFY(!Check(win, "checkBoxLatency")->isChecked());
    QCOMPARE(Hex(win.dataBlocks()), before);
    QCOMPARE(win.dialogs.shown.size(), 1);
    QCOMPARE(win.dialogs.shown[0].text, kNoSpace);
    QCOMPARE(win.dialogs.shown[0].caption, QStringLiteral("Information"));
    W<QPushButton>(win, "buttonAddHDMIVIC")->click();
    QCOMPARE(Editor(win)->runningLength(), 30);
    // One VIC needs a single byte, so 29 + 1 = 30 is accepted. It goes in ahead of the trailing EE
    // bytes, which move up by one.
    QVERIFY(Hex(win.dataBlocks()).startsWith(QStringLiteral("7E 03 0C 00 10 00 00 3C 20 00 20 01 EE")));
    W<QPushButton>(win, "buttonAddHDMIVIC")->click();
    QCOMPARE(Editor(win)->runningLength(), 30);
    QCOMPARE(win.dialogs.shown.size(), 2);
  }

  void theEighthVICIsRefused() {
    Window win(ImageWith(HexBytes("6A 03 0C 00 10 00 00 3C 20 00 00")));
    // Seven is the largest count three bits can hold, giving E0. The block is only 17 long by
    // then, so the refusal of the eighth comes from the count and not from the length. Repeated
    // VICs are accepted.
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
    // The edit forces the block to be written out again. Only 17 bytes follow the count byte,
    // while it claims 7 + 31 = 38.
    TypeAndEnter(Spin(win, "numericUpDownPhysicalAddressA"), 3);
    const QString after = Hex(win.dataBlocks());
    QVERIFY(after.startsWith(QStringLiteral("7F 03 0C 00 30 00 FF 3C FF 01 02 03 04 E0")));
    // 32 bytes, header included, print as two digits each with a space between, which makes 95
    // characters. A longer or shorter write would change this.
    QCOMPARE(after.size(), 32 * 3 - 1);
    QVERIFY(win.checksumsRight());
  }
};

QTEST_MAIN(H14bVSDBTest)
#include "h14bvsdb_test.moc"
