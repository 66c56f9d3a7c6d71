// The raw editors of the vendor-specific, vendor-specific video and vendor-specific audio
// blocks: what they show, what their boxes and "+"/"-" write, and the bytes they leave alone.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QPushButton>

#include "CEATestSupport.h"
#include "pages/cea/CEAVendorSpec.h"
#include "pages/cea/CEAVendorSpecAudio.h"
#include "pages/cea/CEAVendorSpecVideo.h"

using namespace CEATest;

namespace {

// Works the raw vendor editors in a window opened on an image made from block bytes, and compares
// the data area as hex text with what each edit should leave. An edit goes from a widget through
// the editor to the block's bytes, and the tests also look at the text shown, the enabled state,
// the checksums and the recorded messages. Boxes are numbered from 4, the first byte after the
// OUI, whatever the kind of block. The limits are tested twice over, by the state of the buttons
// and by calling their handlers directly. Each test opens its own window.
QLineEdit* ByteBox(QWidget* editor, int n) {
  return editor->findChild<QLineEdit*>(QStringLiteral("textBoxCEAVendor%1").arg(n));
}
// Enabled while the block holds byte n, so the groups tell how long the editor takes the block to
// be.
QGroupBox* ByteGroup(QWidget* editor, int n) {
  return editor->findChild<QGroupBox*>(QStringLiteral("groupBoxCEAVendor%1").arg(n));
}

}  // namespace

class VendorSpecEditorTest : public QObject {
  Q_OBJECT
private slots:
  void showsTheLoadedBlocks() {
    // Lengths 7, 6 and 5 in the low five bits of 67, E6 and E5. The last two blocks carry an
    // extended tag, 01 and 11, which counts towards the length.
    Window w(ImageWith(HexBytes("67 12 34 56 AA BB CC DD E6 01 46 D0 00 11 22 E5 11 8B 84 90 7E")));
    QVERIFY(w.page() != nullptr);
    auto* tag3 = w.editor<CEAVendorSpec>("VendorSpecControl0");
    // Editors are numbered within their own kind, so the second and third blocks have number 0 as
    // well.
    auto* video = w.editor<CEAVendorSpecVideo>("VendorSpecVideoControl0");
    auto* audio = w.editor<CEAVendorSpecAudio>("VendorAudioSpecControl0");
    QVERIFY(tag3 && video && audio);
    // Stored low byte first, shown as one number with the high byte in front.
    QCOMPARE(Find<QLineEdit>(tag3, "textBoxCEAIEE")->text(), QStringLiteral("563412"));
    const QStringList shown = {QStringLiteral("AA"), QStringLiteral("BB"), QStringLiteral("CC"), QStringLiteral("DD")};
    for (int n = 4; n <= 31; ++n) {
      QCOMPARE(ByteGroup(tag3, n)->isEnabled(), n <= 7);
      // Boxes past the block's end read 00 and are disabled, so their zeros are not bytes of the
      // block.
      QCOMPARE(ByteBox(tag3, n)->text(), n <= 7 ? shown[n - 4] : QStringLiteral("00"));
    }
    QVERIFY(Find<QPushButton>(tag3, "buttonremoveDesc")->isEnabled());
    QVERIFY(Find<QPushButton>(tag3, "buttonAddDesc")->isEnabled());
    // Video and audio: 27 byte boxes, numbered from the first byte after the OUI.
    QVERIFY(ByteBox(video, 30) != nullptr);
    // With the extended tag inside the 31 bytes a length can count, 27 are left after the OUI: 31
    // - 1 - 3.
    QVERIFY(ByteBox(video, 31) == nullptr);
    QCOMPARE(Find<QLineEdit>(video, "textBoxCEAIEE")->text(), QStringLiteral("00D046"));
    QCOMPARE(ByteBox(video, 5)->text(), QStringLiteral("22"));
    QVERIFY(!ByteGroup(video, 6)->isEnabled());
    // The audio payload is 11, then the OUI 8B 84 90, then 7E as its single further byte.
    QCOMPARE(ByteBox(audio, 4)->text(), QStringLiteral("7E"));
    QVERIFY(Find<QPushButton>(audio, "buttonRemoveDesc") != nullptr);
    // Object names are compared by case, and this editor has the capital R; code that looks for
    // the button has to know both spellings.
    QVERIFY(Find<QPushButton>(audio, "buttonremoveDesc") == nullptr);
  }

  void boxEditsWriteTheirByteOnly_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("blocks");
    // Three digits are taken as 000C03, so the high byte is cleared along with the rest: 12 34 56
    // becomes 03 0C 00.
    QTest::newRow("oui typed short") << "textBoxCEAIEE" << "c03" << "C03" << "66 03 0C 00 AA BB CC E6 01 46 D0 00 11 22";
    QTest::newRow("oui cleared") << "textBoxCEAIEE" << "" << "000000" << "66 00 00 00 AA BB CC E6 01 46 D0 00 11 22";
    QTest::newRow("tag-3 byte") << "textBoxCEAVendor5" << "7f" << "7F" << "66 12 34 56 AA 7F CC E6 01 46 D0 00 11 22";
    // Clearing writes a zero byte and does not remove it; the header stays 66.
    QTest::newRow("byte cleared") << "textBoxCEAVendor6" << "" << "00" << "66 12 34 56 AA BB 00 E6 01 46 D0 00 11 22";
    // The old value stays on show and in the block when none of the keys is a hexadecimal digit.
    QTest::newRow("non-hex keys are refused") << "textBoxCEAVendor4" << "zq" << "AA" << "66 12 34 56 AA BB CC E6 01 46 D0 00 11 22";
  }
  void boxEditsWriteTheirByteOnly() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, blocks);
    // The video block behind the edited one is part of the expected bytes, so a write that runs
    // past its own block would show.
    Window w(ImageWith(HexBytes("66 12 34 56 AA BB CC E6 01 46 D0 00 11 22")));
    auto* tag3 = w.editor<CEAVendorSpec>("VendorSpecControl0");
    QVERIFY(tag3 != nullptr);
    auto* edit = tag3->findChild<QLineEdit*>(box);
    BringForward(edit);
    TypeInto(edit, typed);
    if (!shown.isEmpty()) QCOMPARE(edit->text(), shown);
    QCOMPARE(Hex(w.dataBlocks()), blocks);
    QVERIFY(w.checksumsRight());
    QCOMPARE(w.dialogs.shown.size(), 0);
  }

  void pastedTextIsHexadecimalOnly_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("blocks");
    const QString loaded = QStringLiteral("66 12 34 56 AA BB CC E6 01 46 D0 00 11 22");
    QTest::newRow("letters") << "textBoxCEAVendor4" << "zq" << "AA" << loaded;
    // The paste is refused as a whole, so the good digit 5 does not get through by itself.
    QTest::newRow("one bad digit") << "textBoxCEAVendor4" << "5g" << "AA" << loaded;
    // The box goes back to the loaded OUI, 563412, and not to zeros.
    QTest::newRow("oui with a bad digit") << "textBoxCEAIEE" << "12345G" << "563412" << loaded;
    QTest::newRow("a byte") << "textBoxCEAVendor4" << "7F" << "7F" << "66 12 34 56 7F BB CC E6 01 46 D0 00 11 22";
  }
  void pastedTextIsHexadecimalOnly() {
    // Pasted text (here through the context menu's Paste) passes no key filter.
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, blocks);
    Window w(ImageWith(HexBytes("66 12 34 56 AA BB CC E6 01 46 D0 00 11 22")));
    auto* tag3 = w.editor<CEAVendorSpec>("VendorSpecControl0");
    QVERIFY(tag3 != nullptr);
    auto* edit = tag3->findChild<QLineEdit*>(box);
    QVERIFY(edit != nullptr);
    BringForward(edit);
    ClickInto(edit);
    // Selected first, so that the paste replaces the old digits.
    edit->selectAll();
    QApplication::clipboard()->setText(pasted);
    edit->paste();
    QCOMPARE(edit->text(), shown);
    QCOMPARE(Hex(w.dataBlocks()), blocks);
    QCOMPARE(w.dialogs.shown.size(), 0);
  }

  // Qt Test finds the rows by the name of the test with _data added, so this forwards to the rows
  // of the context menu test and both ways of pasting face the same cases.
  void pastedWithCtrlVIsHexadecimalOnly_data() { pastedTextIsHexadecimalOnly_data(); }
  void pastedWithCtrlVIsHexadecimalOnly() {
    // Ctrl+V passes the key filter as a shortcut; what it inserts meets the same checks.
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, blocks);
    Window w(ImageWith(HexBytes("66 12 34 56 AA BB CC E6 01 46 D0 00 11 22")));
    auto* edit = Find<QLineEdit>(w.editor<CEAVendorSpec>("VendorSpecControl0"), box);
    QVERIFY(edit != nullptr);
    PasteInto(edit, pasted);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(Hex(w.dataBlocks()), blocks);
    QCOMPARE(w.dialogs.shown.size(), 0);
  }

  void anOUITypedIntoAShortBlockIsWrittenWhole_data() {
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // The block is lengthened to take the whole number: length 1 becomes 3, and D8, the low byte,
    // replaces 03.
    QTest::newRow("one OUI byte") << "61 03" << "C45DD8" << "63 D8 5D C4";
    // C03 needs two bytes, so the bare header grows to 62 and no zero high byte is added.
    QTest::newRow("no OUI byte") << "60" << "C03" << "62 03 0C";
    // The number fits in what is there; the byte it does not reach becomes 00 and the length stays
    // 2.
    QTest::newRow("two OUI bytes, one digit") << "62 12 34" << "7" << "62 07 00";
  }
  void anOUITypedIntoAShortBlockIsWrittenWhole() {
    QFETCH(QString, blocks);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Window w(ImageWith(HexBytes(blocks.toStdString())));
    auto* tag3 = w.editor<CEAVendorSpec>("VendorSpecControl0");
    QVERIFY(tag3 != nullptr);
    auto* oui = Find<QLineEdit>(tag3, "textBoxCEAIEE");
    BringForward(oui);
    TypeInto(oui, typed);
    QCOMPARE(Hex(w.dataBlocks()), expected);
    QVERIFY(w.checksumsRight());
    QCOMPARE(w.dialogs.shown.size(), 0);
  }

  void anOUIWithoutRoomIsRefusedNotCut() {
    // Filler leaves two bytes beside a bare header: one short of its three OUI bytes.
    Window w(ImageLeaving({0x60}, 2));
    // Confirms the starting point: with three bytes free the OUI would fit and nothing would be
    // refused.
    QCOMPARE(FreeSpace(w.image()), 2);
    auto* bare = w.editor<CEAVendorSpec>("VendorSpecControl0");
    QVERIFY(bare != nullptr);
    const QString before = Hex(w.dataBlocks());
    // Pasted, the whole OUI comes as one change.
    auto* oui = Find<QLineEdit>(bare, "textBoxCEAIEE");
    // Typed digit by digit, the first would need a single byte and fit in the two that are free;
    // the refusal needs all three asked for at once.
    PasteInto(oui, QStringLiteral("C45DD8"));
    QCOMPARE(Hex(w.dataBlocks()), before);
    // The bare block has no OUI bytes, which the box shows as zeros; the refused text must not
    // stay there.
    QCOMPARE(oui->text(), QStringLiteral("000000"));
    // One message for one paste, so restoring the text may not ask for space again.
    QCOMPARE(w.dialogs.texts(), QStringList{kNoSpace});
  }

  void minusNeverCutsIntoTheOUI_data() {
    QTest::addColumn<QString>("blocks");
    // The shortest block with a complete OUI; the next two have less than one, and their bytes
    // must not be taken either.
    QTest::newRow("OUI alone") << "63 12 34 56";
    QTest::newRow("one OUI byte") << "61 03";
    QTest::newRow("bare header") << "60";
  }
  void minusNeverCutsIntoTheOUI() {
    // The button is disabled here; the handler itself must refuse as well.
    QFETCH(QString, blocks);
    Window w(ImageWith(HexBytes(blocks.toStdString())));
    auto* tag3 = w.editor<CEAVendorSpec>("VendorSpecControl0");
    QVERIFY(tag3 != nullptr);
    QVERIFY(!Find<QPushButton>(tag3, "buttonremoveDesc")->isEnabled());
    // Called directly because click() has no effect on a disabled button.
    tag3->buttonremoveDesc_Click();
    QCOMPARE(Hex(w.dataBlocks()), blocks);
    QVERIFY(!w.form.isModified());
  }

  void videoByte4IsTheSixthByte() {
    Window w(ImageWith(HexBytes("E6 01 46 D0 00 11 22")));
    auto* video = w.editor<CEAVendorSpecVideo>("VendorSpecVideoControl0");
    BringForward(ByteBox(video, 4));
    TypeInto(ByteBox(video, 4), QStringLiteral("9A"));
    // Byte 4 of the extension is where the data blocks start; box 4 lies 5 bytes into the block,
    // after header, extended tag and OUI.
    QCOMPARE(w.block()[4 + 5], uint8_t{0x9A});
    QCOMPARE(Hex(w.dataBlocks()), QStringLiteral("E6 01 46 D0 00 9A 22"));
  }

  void plusAndMinus() {
    Window w(ImageWith(HexBytes("64 12 34 56 AA")));
    auto* tag3 = w.editor<CEAVendorSpec>("VendorSpecControl0");
    auto* plus = Find<QPushButton>(tag3, "buttonAddDesc");
    auto* minus = Find<QPushButton>(tag3, "buttonremoveDesc");
    minus->click();
    // The header falls from 64 to 63 with the byte that goes, and at 3 there is nothing left to
    // remove but the OUI.
    QCOMPARE(Hex(w.dataBlocks()), QStringLiteral("63 12 34 56"));
    QVERIFY(!minus->isEnabled());
    QVERIFY(!ByteGroup(tag3, 4)->isEnabled());
    // The dropped byte comes back as 00, not as its old value.
    for (int i = 0; i < 3; ++i) plus->click();
    // Growing by three writes zeros, even where AA stood before the minus.
    QCOMPARE(Hex(w.dataBlocks()), QStringLiteral("66 12 34 56 00 00 00"));
    QVERIFY(ByteGroup(tag3, 6)->isEnabled());
    QVERIFY(!ByteGroup(tag3, 7)->isEnabled());
    QCOMPARE(ByteBox(tag3, 4)->text(), QStringLiteral("00"));
    QCOMPARE(w.dialogs.shown.size(), 0);
  }

  void growthStopsAtTheLargestLength() {
    Bytes blocks = HexBytes("7F 56 34 12");
    // With the OUI, 28 bytes make 31, the most that the five length bits of 7F can say.
    blocks.insert(blocks.end(), 28, 0xA5);
    const Bytes video = HexBytes("FF 01 46 D0 00");
    blocks.insert(blocks.end(), video.begin(), video.end());
    // Here the extended tag and the OUI take 4 of the 31 bytes. Both blocks together use 64 of
    // 123, so the space is not what stops them from growing.
    blocks.insert(blocks.end(), 27, 0x11);
    Window w(ImageWith(blocks));
    auto* tag3 = w.editor<CEAVendorSpec>("VendorSpecControl0");
    for (int n = 4; n <= 31; ++n) QVERIFY(ByteGroup(tag3, n)->isEnabled());
    QVERIFY(!Find<QPushButton>(tag3, "buttonAddDesc")->isEnabled());
    // A video block read with header length 31 has L = 30: boxes 4 to 30.
    auto* raw = w.editor<CEAVendorSpecVideo>("VendorSpecVideoControl0");
    QVERIFY(raw != nullptr);
    for (int n = 4; n <= 30; ++n) QVERIFY(ByteGroup(raw, n)->isEnabled());
    QVERIFY(!Find<QPushButton>(raw, "buttonAddDesc")->isEnabled());
    const QString before = Hex(w.dataBlocks());
    // Past the disabled button, the handler has to stop at length 31 by itself; one more would not
    // fit the five bits.
    raw->buttonAddDesc_Click();
    QCOMPARE(Hex(w.dataBlocks()), before);
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Information"));
    QCOMPARE(w.dialogs.shown[0].text, kNoSpace);
  }

  void plusNeedsFreeSpace() {
    // A 20-byte tag-3 block and filler take the area's 123 bytes.
    Bytes blocks = HexBytes("73 11 22 33");
    // Three OUI bytes and these 16 give length 19, the low bits of 73, far enough below 31 that
    // the length does not stand in the way.
    blocks.insert(blocks.end(), 16, 0x00);
    Window w(ImageLeaving(blocks, 0));
    QCOMPARE(FreeSpace(w.image()), 0);
    auto* raw = w.editor<CEAVendorSpec>("VendorSpecControl0");
    QVERIFY(raw != nullptr);
    const QString before = Hex(w.dataBlocks());
    // The button stays enabled in a full extension; the space is checked on the click, and the
    // refusal comes as a message.
    Find<QPushButton>(raw, "buttonAddDesc")->click();
    QCOMPARE(Hex(w.dataBlocks()), before);
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown[0].text, kNoSpace);
  }

  void addedBlocksAndTheirEditors_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("blocks");
    // Blocks are added with their OUI bytes in place, all zero. The tag-3 block has length 3, the
    // other two 4 with their extended tag.
    QTest::newRow("vendor specific") << 3 << "VendorSpecControl0" << "63 00 00 00";
    QTest::newRow("vendor specific video") << 8 << "VendorSpecVideoControl0" << "E4 01 00 00 00";
    QTest::newRow("vendor specific audio") << 14 << "VendorAudioSpecControl0" << "E4 11 00 00 00";
  }
  void addedBlocksAndTheirEditors() {
    QFETCH(int, row);
    QFETCH(QString, control);
    QFETCH(QString, blocks);
    Window w(ImageWith(Bytes{}));
    w.page()->AddDataBlock(row);
    QCOMPARE(Hex(w.dataBlocks()), blocks);
    // The base class is enough here, since the three editors share their boxes and differ in the
    // rows' control names.
    auto* editor = w.editor<CEAVendorSpecRaw>(control);
    QVERIFY(editor != nullptr);
    QCOMPARE(Find<QLineEdit>(editor, "textBoxCEAIEE")->text(), QStringLiteral("000000"));
    QVERIFY(!ByteGroup(editor, 4)->isEnabled());
    auto* minus = editor->findChild<QPushButton*>(QStringLiteral("buttonremoveDesc"));
    // The second spelling is the audio editor's; without it that row would find no button.
    if (minus == nullptr) minus = editor->findChild<QPushButton*>(QStringLiteral("buttonRemoveDesc"));
    QVERIFY(minus != nullptr && !minus->isEnabled());
    // Typing an HDMI OUI changes the bytes; the raw editor stays until the tabs are built again.
    auto* oui = Find<QLineEdit>(editor, "textBoxCEAIEE");
    BringForward(oui);
    TypeInto(oui, QStringLiteral("000C03"));
    // Searched for within the text because the bytes before the OUI differ between the rows.
    QVERIFY(Hex(w.dataBlocks()).contains(QStringLiteral("03 0C 00")));
    // Compares pointers: the editor being typed into must be the same object afterwards.
    QCOMPARE(w.editor<CEAVendorSpecRaw>(control), editor);
  }
};

QTEST_MAIN(VendorSpecEditorTest)
#include "vendorspecific_editor_test.moc"
