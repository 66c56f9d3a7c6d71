// The raw editors of the vendor-specific, vendor-specific video and vendor-specific audio
// blocks: what they show, what their boxes and "+"/"-" write, and the bytes they leave alone.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QPushButton>

#include "CEATestSupport.h"
#include "CEAVendorBlock.h"
#include "CEAVendorBlockAudio.h"
#include "CEAVendorBlockVideo.h"

using namespace CEATest;
using namespace VendorSpecTest;
using namespace WindowTest;

namespace {

// Loads an image built from hex text into a real main form, works the raw vendor editors by keys,
// clipboard and buttons, and reads the data blocks back as hex text. Comparing the whole data area
// shows that neighbouring blocks stay as they were. Each test has its own form, temporary folder
// and scripted dialogs, which record the messages. Tests of limits also call the button handlers
// directly, since a disabled button passes no click on. This text is expected both when the
// extension is full and when a block has reached its largest length.
const char* const kNoSpace =
    "No enough empty space in this CEA extension to proceed.\nYou have to add a new CEA extension.";

// Boxes are numbered from 4, the first byte after the OUI. In a tag-3 block box n is byte n
// counted from the header as 0; in a video or audio block it is byte n + 1, because the extended
// tag comes before the OUI. The result is null for a number the editor has no box for.
QLineEdit* ByteBox(QWidget* editor, int n) {
  return editor->findChild<QLineEdit*>(QStringLiteral("textBoxCEAVendor%1").arg(n));
}
// The group round a byte box is enabled while the block is long enough to hold that byte, so the
// tests read the block's length from it.
QGroupBox* ByteGroup(QWidget* editor, int n) {
  return editor->findChild<QGroupBox*>(QStringLiteral("groupBoxCEAVendor%1").arg(n));
}

}  // namespace

class VendorSpecRawTest : public QObject {
  Q_OBJECT
private slots:
  void showsTheLoadedBlocks() {
    // Locals are destroyed in reverse order, so the dialogs outlive the form that is opened with
    // them.
    ScriptedDialogs dialogs;
    MainForm form;
    QTemporaryDir dir;
    // Three blocks: 67 is tag 3 with length 7, E6 01 a video block with length 6, E5 11 an audio
    // block with length 5. The length of the last two includes the extended tag.
    OpenImage(form, dialogs, dir, ImageWithBlocks("67 12 34 56 AA BB CC DD E6 01 46 D0 00 11 22 E5 11 8B 84 90 7E"));
    CEAExtension* page = form.ceaExtensionPage(0);
    QVERIFY(page != nullptr);
    // The number at the end counts within one kind of block, so all three editors end in 0
    // although their blocks stand first, second and third.
    auto* tag3 = Find<CEAVendorSpec>(page, "VendorSpecControl0");
    auto* video = Find<CEAVendorSpecVideo>(page, "VendorSpecVideoControl0");
    auto* audio = Find<CEAVendorSpecAudio>(page, "VendorAudioSpecControl0");
    QVERIFY(tag3 && video && audio);
    // The OUI is stored low byte first and shown high byte first: 12 34 56 reads 563412.
    QCOMPARE(Find<QLineEdit>(tag3, "textBoxCEAIEE")->text(), QStringLiteral("563412"));
    const QStringList shown = {QStringLiteral("AA"), QStringLiteral("BB"), QStringLiteral("CC"), QStringLiteral("DD")};
    for (int n = 4; n <= 31; ++n) {
      // Length 7 is three OUI bytes and four more, boxes 4 to 7; the boxes past the end are
      // disabled and show 00.
      QCOMPARE(ByteGroup(tag3, n)->isEnabled(), n <= 7);
      QCOMPARE(ByteBox(tag3, n)->text(), n <= 7 ? shown[n - 4] : QStringLiteral("00"));
    }
    QVERIFY(Find<QPushButton>(tag3, "buttonremoveDesc")->isEnabled());
    QVERIFY(Find<QPushButton>(tag3, "buttonAddDesc")->isEnabled());
    // Video and audio: 27 byte boxes, numbered from the first byte after the OUI.
    QVERIFY(ByteBox(video, 30) != nullptr);
    // The extended tag takes one of the 31 bytes a length can count, so these editors end one box
    // earlier than the tag-3 editor.
    QVERIFY(ByteBox(video, 31) == nullptr);
    QCOMPARE(Find<QLineEdit>(video, "textBoxCEAIEE")->text(), QStringLiteral("00D046"));
    QCOMPARE(ByteBox(video, 5)->text(), QStringLiteral("22"));
    // Length 6 less the extended tag and the OUI leaves two bytes, boxes 4 and 5.
    QVERIFY(!ByteGroup(video, 6)->isEnabled());
    QCOMPARE(ByteBox(audio, 4)->text(), QStringLiteral("7E"));
    // The audio editor spells this object name with a capital R, and findChild compares names by
    // case; a lookup with the other spelling finds nothing.
    QVERIFY(Find<QPushButton>(audio, "buttonRemoveDesc") != nullptr);
    QVERIFY(Find<QPushButton>(audio, "buttonremoveDesc") == nullptr);
  }

  void boxEditsWriteTheirByteOnly_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("blocks");
    // Fewer than six digits count as the low end of the number: C03 is 000C03, stored as 03 0C 00.
    // The text is put in capitals but not padded.
    QTest::newRow("oui typed short") << "textBoxCEAIEE" << "c03" << "C03" << "66 03 0C 00 AA BB CC E6 01 46 D0 00 11 22";
    // An emptied box stands for zero and is filled up again with zeros; the block keeps its
    // length.
    QTest::newRow("oui cleared") << "textBoxCEAIEE" << "" << "000000" << "66 00 00 00 AA BB CC E6 01 46 D0 00 11 22";
    QTest::newRow("tag-3 byte") << "textBoxCEAVendor5" << "7f" << "7F" << "66 12 34 56 AA 7F CC E6 01 46 D0 00 11 22";
    QTest::newRow("byte cleared") << "textBoxCEAVendor6" << "" << "00" << "66 12 34 56 AA BB 00 E6 01 46 D0 00 11 22";
    // Refused keys leave the old value in place; the box must not end up empty, which would write
    // 00.
    QTest::newRow("non-hex keys are refused") << "textBoxCEAVendor4" << "zq" << "AA" << "66 12 34 56 AA BB CC E6 01 46 D0 00 11 22";
  }
  void boxEditsWriteTheirByteOnly() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, blocks);
    ScriptedDialogs dialogs;
    MainForm form;
    QTemporaryDir dir;
    OpenImage(form, dialogs, dir, ImageWithBlocks("66 12 34 56 AA BB CC E6 01 46 D0 00 11 22"));
    auto* tag3 = Find<CEAVendorSpec>(form.ceaExtensionPage(0), "VendorSpecControl0");
    QVERIFY(tag3 != nullptr);
    auto* edit = tag3->findChild<QLineEdit*>(box);
    TypeInto(edit, typed);
    // A row could leave this column empty to skip the check; a cleared box is expected as 00 or
    // 000000, not as empty text.
    if (!shown.isEmpty()) QCOMPARE(edit->text(), shown);
    QCOMPARE(DataBlocks(form), blocks);
    QVERIFY(ChecksumsRight(form));
    QCOMPARE(dialogs.shown.size(), 0);
  }

  void pastedTextIsHexadecimalOnly_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("blocks");
    // Rows whose paste is refused expect these bytes unchanged.
    const QString loaded = QStringLiteral("66 12 34 56 AA BB CC E6 01 46 D0 00 11 22");
    QTest::newRow("letters") << "textBoxCEAVendor4" << "zq" << "AA" << loaded;
    // One wrong digit refuses the whole paste; 5 alone must not be taken over as 05.
    QTest::newRow("one bad digit") << "textBoxCEAVendor4" << "5g" << "AA" << loaded;
    QTest::newRow("oui with a bad digit") << "textBoxCEAIEE" << "12345G" << "563412" << loaded;
    QTest::newRow("a byte") << "textBoxCEAVendor4" << "7F" << "7F" << "66 12 34 56 7F BB CC E6 01 46 D0 00 11 22";
  }
  void pastedTextIsHexadecimalOnly() {
    // Pasted text (here through the context menu's Paste) passes no key filter.
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, blocks);
    ScriptedDialogs dialogs;
    MainForm form;
    QTemporaryDir dir;
    OpenImage(form, dialogs, dir, ImageWithBlocks("66 12 34 56 AA BB CC E6 01 46 D0 00 11 22"));
    auto* tag3 = Find<CEAVendorSpec>(form.ceaExtensionPage(0), "VendorSpecControl0");
    QVERIFY(tag3 != nullptr);
    auto* edit = tag3->findChild<QLineEdit*>(box);
    QVERIFY(edit != nullptr);
    edit->setFocus();
    // A paste replaces the selection, so with all text selected 7F takes the place of AA instead
    // of being added to it.
    edit->selectAll();
    QApplication::clipboard()->setText(pasted);
    edit->paste();
    QCOMPARE(edit->text(), shown);
    QCOMPARE(DataBlocks(form), blocks);
    QCOMPARE(dialogs.shown.size(), 0);
  }

  void anOUITypedIntoAShortBlockIsWrittenWhole_data() {
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // The block grows from one byte to three so that the OUI fits, and its header goes from 61 to
    // 63.
    QTest::newRow("one OUI byte") << "61 03" << "C45DD8" << "63 D8 5D C4";
    // It grows just as far as the value needs: three digits fill two bytes, low byte first, and
    // the header becomes 62.
    QTest::newRow("no OUI byte") << "60" << "C03" << "62 03 0C";
    // A smaller value does not shrink the block: the second byte is written as 00 and the length
    // stays 2.
    QTest::newRow("two OUI bytes, one digit") << "62 12 34" << "7" << "62 07 00";
  }
  void anOUITypedIntoAShortBlockIsWrittenWhole() {
    QFETCH(QString, blocks);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    ScriptedDialogs dialogs;
    MainForm form;
    QTemporaryDir dir;
    OpenImage(form, dialogs, dir, ImageWithBlocks(blocks.toStdString()));
    auto* tag3 = Find<CEAVendorSpec>(form.ceaExtensionPage(0), "VendorSpecControl0");
    QVERIFY(tag3 != nullptr);
    TypeInto(Find<QLineEdit>(tag3, "textBoxCEAIEE"), typed);
    QCOMPARE(DataBlocks(form), expected);
    QVERIFY(ChecksumsRight(form));
    QCOMPARE(dialogs.shown.size(), 0);
  }

  void anOUIWithoutRoomIsRefusedNotCut() {
    ScriptedDialogs dialogs;
    MainForm form;
    QTemporaryDir dir;
    // Six 20-byte tag-3 blocks and a bare header fill the area: no byte is free.
    std::string blocks;
    for (int b = 0; b < 6; ++b) {
      // 73 is tag 3 with length 19, three OUI bytes and 16 more, so a block takes 20 bytes with
      // its header. Six of them and the bare header make 121 of the area's 123 bytes, and the OUI
      // needs three.
      blocks += (b ? " " : "") + std::string("73 11 22 33");
      for (int i = 0; i < 16; ++i) blocks += " 00";
    }
    blocks += " 60";
    OpenImage(form, dialogs, dir, ImageWithBlocks(blocks));
    // The bare header is the seventh tag-3 block, so its editor has number 6.
    auto* bare = Find<CEAVendorSpec>(form.ceaExtensionPage(0), "VendorSpecControl6");
    QVERIFY(bare != nullptr);
    const QString before = DataBlocks(form);
    auto* oui = Find<QLineEdit>(bare, "textBoxCEAIEE");
    // The six digits arrive as one change that needs three bytes at once; a first digit typed
    // alone would need just one. setText emits textChanged but not textEdited, so the editor has
    // to react to the former.
    oui->setText(QStringLiteral("C45DD8"));
    QCOMPARE(DataBlocks(form), before);
    QCOMPARE(oui->text(), QStringLiteral("000000"));
    // Exactly one message: putting the old text back must not set off a second refusal.
    QCOMPARE(dialogs.texts(), QStringList{QLatin1String(kNoSpace)});
  }

  void minusNeverCutsIntoTheOUI_data() {
    QTest::addColumn<QString>("blocks");
    // Lengths 3, 1 and 0: none of these blocks has a byte after its OUI to give up.
    QTest::newRow("OUI alone") << "63 12 34 56";
    QTest::newRow("one OUI byte") << "61 03";
    QTest::newRow("bare header") << "60";
  }
  void minusNeverCutsIntoTheOUI() {
    // The button is disabled here; the handler itself must refuse as well.
    QFETCH(QString, blocks);
    ScriptedDialogs dialogs;
    MainForm form;
    QTemporaryDir dir;
    OpenImage(form, dialogs, dir, ImageWithBlocks(blocks.toStdString()));
    auto* tag3 = Find<CEAVendorSpec>(form.ceaExtensionPage(0), "VendorSpecControl0");
    QVERIFY(tag3 != nullptr);
    QVERIFY(!Find<QPushButton>(tag3, "buttonremoveDesc")->isEnabled());
    tag3->buttonremoveDesc_Click();
    QCOMPARE(DataBlocks(form), blocks);
    // A refusal must not count as an edit either.
    QVERIFY(!form.isModified());
  }

  void videoByte4IsTheSixthByte() {
    ScriptedDialogs dialogs;
    MainForm form;
    QTemporaryDir dir;
    OpenImage(form, dialogs, dir, ImageWithBlocks("E6 01 46 D0 00 11 22"));
    auto* video = Find<CEAVendorSpecVideo>(form.ceaExtensionPage(0), "VendorSpecVideoControl0");
    TypeInto(ByteBox(video, 4), QStringLiteral("9A"));
    // Block 1 is the extension; its data blocks start at byte 4, and the header, the extended tag
    // and three OUI bytes stand before box 4.
    QCOMPARE(CEATest::Block(form, 1)[4 + 5], uint8_t{0x9A});
    QCOMPARE(DataBlocks(form), QStringLiteral("E6 01 46 D0 00 9A 22"));
  }

  void plusAndMinus() {
    ScriptedDialogs dialogs;
    MainForm form;
    QTemporaryDir dir;
    OpenImage(form, dialogs, dir, ImageWithBlocks("64 12 34 56 AA"));
    auto* tag3 = Find<CEAVendorSpec>(form.ceaExtensionPage(0), "VendorSpecControl0");
    auto* plus = Find<QPushButton>(tag3, "buttonAddDesc");
    auto* minus = Find<QPushButton>(tag3, "buttonremoveDesc");
    // Length 4 goes to 3, the OUI alone, which is where the button has to switch off.
    minus->click();
    QCOMPARE(DataBlocks(form), QStringLiteral("63 12 34 56"));
    QVERIFY(!minus->isEnabled());
    QVERIFY(!ByteGroup(tag3, 4)->isEnabled());
    // The dropped byte comes back as 00, not as its old value.
    for (int i = 0; i < 3; ++i) plus->click();
    // Three clicks take the length from 3 to 6, so boxes 4 to 6 are in use and 7 is not.
    QCOMPARE(DataBlocks(form), QStringLiteral("66 12 34 56 00 00 00"));
    QVERIFY(ByteGroup(tag3, 6)->isEnabled());
    QVERIFY(!ByteGroup(tag3, 7)->isEnabled());
    QCOMPARE(ByteBox(tag3, 4)->text(), QStringLiteral("00"));
    QCOMPARE(dialogs.shown.size(), 0);
  }

  void growthStopsAtTheLargestLength() {
    ScriptedDialogs dialogs;
    MainForm form;
    QTemporaryDir dir;
    // 7F is tag 3 with length 31: three OUI bytes and 28 more.
    std::string full = "7F 56 34 12";
    for (int i = 0; i < 28; ++i) full += " A5";
    // FF is tag 7 with length 31: the extended tag, three OUI bytes and 27 more.
    std::string video = "FF 01 46 D0 00";
    for (int i = 0; i < 27; ++i) video += " 11";
    // The two blocks take 64 of the area's 123 bytes, so free space is left and the length alone
    // stops the growth.
    OpenImage(form, dialogs, dir, ImageWithBlocks(full + " " + video));
    CEAExtension* page = form.ceaExtensionPage(0);
    auto* tag3 = Find<CEAVendorSpec>(page, "VendorSpecControl0");
    for (int n = 4; n <= 31; ++n) QVERIFY(ByteGroup(tag3, n)->isEnabled());
    QVERIFY(!Find<QPushButton>(tag3, "buttonAddDesc")->isEnabled());
    // A video block read with header length 31 has L = 30: boxes 4 to 30.
    auto* raw = Find<CEAVendorSpecVideo>(page, "VendorSpecVideoControl0");
    QVERIFY(raw != nullptr);
    for (int n = 4; n <= 30; ++n) QVERIFY(ByteGroup(raw, n)->isEnabled());
    QVERIFY(!Find<QPushButton>(raw, "buttonAddDesc")->isEnabled());
    const QString before = DataBlocks(form);
    raw->buttonAddDesc_Click();
    QCOMPARE(DataBlocks(form), before);
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Information"));
    QCOMPARE(dialogs.shown[0].text, QLatin1String(kNoSpace));
  }

  void plusNeedsFreeSpace() {
    ScriptedDialogs dialogs;
    MainForm form;
    QTemporaryDir dir;
    // Six 20-byte tag-3 blocks and one of 3 bytes fill the area's 123 bytes.
    std::string blocks;
    for (int b = 0; b < 6; ++b) {
      blocks += (b ? " " : "") + std::string("73 11 22 33");
      for (int i = 0; i < 16; ++i) blocks += " 00";
    }
    blocks += " 62 00 00";  // 123 bytes in all
    OpenImage(form, dialogs, dir, ImageWithBlocks(blocks));
    auto* raw = Find<CEAVendorSpec>(form.ceaExtensionPage(0), "VendorSpecControl0");
    QVERIFY(raw != nullptr);
    const QString before = DataBlocks(form);
    // The first block has length 19 and could still grow by its length; the missing space is
    // noticed on the click, which is why the button is enabled and a message appears.
    Find<QPushButton>(raw, "buttonAddDesc")->click();
    QCOMPARE(DataBlocks(form), before);
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].text, QLatin1String(kNoSpace));
  }

  void addedBlocksAndTheirEditors_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("blocks");
    // A new block comes with a zero OUI and nothing after it: length 3 here, 4 in the next two
    // rows because of the extended tag.
    QTest::newRow("vendor specific") << 3 << "VendorSpecControl0" << "63 00 00 00";
    QTest::newRow("vendor specific video") << 8 << "VendorSpecVideoControl0" << "E4 01 00 00 00";
    QTest::newRow("vendor specific audio") << 14 << "VendorAudioSpecControl0" << "E4 11 00 00 00";
  }
  void addedBlocksAndTheirEditors() {
    QFETCH(int, row);
    QFETCH(QString, control);
    QFETCH(QString, blocks);
    ScriptedDialogs dialogs;
    MainForm form;
    QTemporaryDir dir;
    OpenImage(form, dialogs, dir, ImageWithBlocks(""));
    CEAExtension* page = form.ceaExtensionPage(0);
    page->AddDataBlock(row);
    QCOMPARE(DataBlocks(form), blocks);
    // Looked up by the common base class, so one test body serves all three editors.
    auto* editor = page->findChild<CEAVendorSpecRaw*>(control);
    QVERIFY(editor != nullptr);
    QCOMPARE(Find<QLineEdit>(editor, "textBoxCEAIEE")->text(), QStringLiteral("000000"));
    QVERIFY(!ByteGroup(editor, 4)->isEnabled());
    auto* minus = editor->findChild<QPushButton*>(QStringLiteral("buttonremoveDesc"));
    // The remove button's name differs between the editors in the case of one letter, so both
    // spellings are tried.
    if (minus == nullptr) minus = editor->findChild<QPushButton*>(QStringLiteral("buttonRemoveDesc"));
    QVERIFY(minus != nullptr && !minus->isEnabled());
    // Typing an HDMI OUI changes the bytes; the raw editor stays until the tabs are built again.
    TypeInto(Find<QLineEdit>(editor, "textBoxCEAIEE"), QStringLiteral("000C03"));
    // The header differs from row to row, so the OUI is searched for within the text: 000C03 is
    // stored as 03 0C 00.
    QVERIFY(DataBlocks(form).contains(QStringLiteral("03 0C 00")));
    // The same object, not merely one of the same name: a rebuild during typing would take the box
    // away from under the keys.
    QCOMPARE(page->findChild<CEAVendorSpecRaw*>(control), editor);
  }
};

QTEST_MAIN(VendorSpecRawTest)
#include "vendor_raw_test.moc"
