// The DisplayID type VIII editor: timing codes as raw bytes, one- or two-byte codes, "+" and
// "-" on its own element, and text the boxes cannot take.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "CEATestSupport.h"
#include "pages/cea/CEADisplayIDTypeVIII.h"

using namespace CEATest;

namespace {

// Editors of this type are numbered from 0 in block order, whereas the byte boxes of ByteBox are
// numbered from 1.
CEADisplayIDTypeVIII* Editor(const Window& w, int i = 0) {
  return w.editor<CEADisplayIDTypeVIII>(QStringLiteral("DisplayIDTypeVIIIControl%1").arg(i));
}
template <typename T>
T* Get(const Window& w, const char* name, int i = 0) {
  return Find<T>(Editor(w, i), name);
}
QLineEdit* ByteBox(const Window& w, int n, int i = 0) {
  return Find<QLineEdit>(Editor(w, i), QStringLiteral("tbByte%1").arg(n));
}

// The user's typing into a box of the editor: its tab shown, the keys, then Tab.
void Type(QLineEdit* box, const QString& text) {
  // The box's tab is brought forward first, since the keys are meant for a visible box.
  BringForward(box);
  TypeAndLeave(box, text);
}

}  // namespace

// In these blocks byte 2 is a flags byte: bit 3 selects two-byte codes and bit 5 the 4:2:0
// support. Codes start at byte 3, and the length in byte 0 counts everything after itself, so one
// single-byte code gives 3.
class DisplayIDTypeVIIIEditorTest : public QObject {
  Q_OBJECT
private slots:
  void plusThenTypingTwoCodes() {
    Window f(ImageWith({0xE3, 0x23, 0x01, 0x00}));
    QVERIFY(Editor(f) != nullptr);
    QVERIFY(ByteBox(f, 1)->isEnabled());
    QVERIFY(!ByteBox(f, 2)->isEnabled());
    QVERIFY(!Get<QPushButton>(f, "buttonRemove")->isEnabled());
    Get<QPushButton>(f, "buttonAdd")->click();
    QVERIFY(ByteBox(f, 2)->isEnabled());
    QVERIFY(Get<QPushButton>(f, "buttonRemove")->isEnabled());
    Type(ByteBox(f, 1), QStringLiteral("4a"));
    QCOMPARE(ByteBox(f, 1)->text(), QStringLiteral("4A"));
    Type(ByteBox(f, 2), QStringLiteral("10"));
    QCOMPARE(f.dataBlocks(), (Bytes{0xE4, 0x23, 0x01, 0x4A, 0x10}));
    // Two-byte codes: the two codes stay and take four bytes.
    Get<QRadioButton>(f, "rbTimeCodeSize_2byte")->click();
    // The existing bytes are not spread out: 4A 10 becomes the first code and 00 00 the second.
    // The length grows from 2 + 2 to 2 + 4, and the flags gain 0x08.
    QCOMPARE(f.dataBlocks(), (Bytes{0xE6, 0x23, 0x09, 0x4A, 0x10, 0x00, 0x00}));
    for (int n = 1; n <= 4; ++n) QVERIFY(ByteBox(f, n)->isEnabled());
    QVERIFY(!ByteBox(f, 5)->isEnabled());
    QStringList titles;
    // A title counts codes, not boxes, so both boxes of a two-byte code share one number.
    for (int n = 1; n <= 4; ++n) titles << Editor(f)->findChild<QGroupBox*>(QStringLiteral("gbByte%1").arg(n))->title();
    QCOMPARE(titles, (QStringList{"Byte 1", "Byte 1", "Byte 2", "Byte 2"}));
    QVERIFY(f.dialogs.shown.isEmpty());
    // "-" takes the last code with both its bytes.
    Get<QPushButton>(f, "buttonRemove")->click();
    QCOMPARE(f.dataBlocks(), (Bytes{0xE4, 0x23, 0x09, 0x4A, 0x10}));
    QVERIFY(!Get<QPushButton>(f, "buttonRemove")->isEnabled());
  }

  void bitsAndBytesTheBoxesDoNotShowStayThroughAnEdit() {
    // Flags byte bits 6 and 2..0 as read, and an odd byte after the two-byte codes: a code typed
    // changes its own byte only; with one-byte codes the odd byte would read as a code, and goes.
    Window f(ImageWith({0xE5, 0x23, 0x4D, 0x01, 0x02, 0x03}));
    QVERIFY(Editor(f) != nullptr);
    QVERIFY(Get<QRadioButton>(f, "rbTimeCodeSize_2byte")->isChecked());
    Type(ByteBox(f, 2), QStringLiteral("22"));
    QCOMPARE(Hex(f.dataBlocks()), QStringLiteral("E5 23 4D 01 22 03"));
    Get<QRadioButton>(f, "rbTimeCodeSize_1byte")->click();
    // 0x4D loses only 0x08 and becomes 0x45. The count of codes stays 1, so just the first byte,
    // 01, is kept and the length drops to 3.
    QCOMPARE(Hex(f.dataBlocks()), QStringLiteral("E3 23 45 01"));
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void aBlockWithoutItsFlagsByteGetsOneWhenAFieldNeedsIt() {
    Window f(ImageWith({0xE1, 0x23, 0x41, 0x10}));
    QVERIFY(Editor(f) != nullptr);
    QVERIFY(Get<QRadioButton>(f, "rbTimeCodeSize_1byte")->isChecked());
    QVERIFY(Get<QRadioButton>(f, "rbYCbCR420_NoSupport")->isChecked());
    QVERIFY(!f.form.isModified());
    Get<QRadioButton>(f, "rbYCbCR420_Support")->click();
    // The block had length 1 and 41 10 is a separate video block behind it. Once it grows, the
    // block is written after that neighbour. The new flags byte is 0x20 for the support over a low
    // 0x01.
    QCOMPARE(Hex(f.dataBlocks()), QStringLiteral("41 10 E2 23 21"));
    Get<QRadioButton>(f, "rbYCbCR420_NoSupport")->click();
    // With the support off and no codes, the flags byte goes again and the length returns to 1.
    QCOMPARE(Hex(f.dataBlocks()), QStringLiteral("41 10 E1 23"));
    Get<QPushButton>(f, "buttonAdd")->click();
    QCOMPARE(Hex(f.dataBlocks()), QStringLiteral("41 10 E3 23 01 00"));
  }

  void theLimitsOfTheCodes() {
    // Fifteen codes of two bytes would need 2 + 30 = 32, one more than the length field can hold,
    // so the switch is disabled.
    Bytes fifteen = {0xE0 | 17, 0x23, 0x01};
    fifteen.insert(fifteen.end(), 15, 0x07);
    Window f(ImageWith(fifteen));
    QVERIFY(!Get<QRadioButton>(f, "rbTimeCodeSize_2byte")->isEnabled());
    // Flags 0x29 mean two-byte codes with 4:2:0 support. Fourteen codes make 2 + 28 = 30, and
    // another would make 32.
    Bytes fourteen = {0xE0 | 30, 0x23, 0x29};
    fourteen.insert(fourteen.end(), 28, 0x07);
    Window g(ImageWith(fourteen));
    QVERIFY(Get<QRadioButton>(g, "rbYCbCR420_Support")->isChecked());
    QVERIFY(!Get<QPushButton>(g, "buttonAdd")->isEnabled());
    // Called directly, because a click on a disabled button does nothing. The handler has its own
    // limit check, which must report and leave the bytes alone.
    Editor(g)->buttonAdd_Click();
    QCOMPARE(g.dialogs.texts(),
             QStringList{kNoSpace});
    QCOMPARE(g.dialogs.shown[0].caption, QStringLiteral("Information"));
    QCOMPARE(g.dataBlocks(), fourteen);
  }

  void eachEditorChangesItsOwnBlock() {
    Window f(ImageWith({0xE3, 0x23, 0x01, 0x11, 0xE4, 0x23, 0x01, 0x22, 0x33}));
    QCOMPARE(ByteBox(f, 1, 0)->text(), QStringLiteral("11"));
    QCOMPARE(ByteBox(f, 2, 1)->text(), QStringLiteral("33"));
    // The second block grows at its own end, so its neighbour's bytes must stay the same. The two
    // removals then take 00 and 33, last first.
    Get<QPushButton>(f, "buttonAdd", 1)->click();
    QCOMPARE(f.dataBlocks(), (Bytes{0xE3, 0x23, 0x01, 0x11, 0xE5, 0x23, 0x01, 0x22, 0x33, 0x00}));
    Get<QPushButton>(f, "buttonRemove", 1)->click();
    Get<QPushButton>(f, "buttonRemove", 1)->click();
    QCOMPARE(f.dataBlocks(), (Bytes{0xE3, 0x23, 0x01, 0x11, 0xE3, 0x23, 0x01, 0x22}));
  }

  void anEmptiedBoxIsZero() {
    Window f(ImageWith({0xE3, 0x23, 0x01, 0x5C}));
    Type(ByteBox(f, 1), QString());
    QCOMPARE(ByteBox(f, 1)->text(), QStringLiteral("00"));
    QCOMPARE(f.dataBlocks(), (Bytes{0xE3, 0x23, 0x01, 0x00}));
  }

  void textThatIsNoByteChangesNothing() {
    Window f(ImageWith({0xE3, 0x23, 0x01, 0x5C}));
    // Pasted, so that the box gets the two characters as one change.
    BringForward(ByteBox(f, 1));
    // Typed keys would arrive as separate changes, each judged on its own.
    PasteInto(ByteBox(f, 1), QStringLiteral("G1"));
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Exception"));
    QCOMPARE(f.dataBlocks(), (Bytes{0xE3, 0x23, 0x01, 0x5C}));
  }

  void aNewBlockShowsItsCode() {
    Window h(ImageWith(Bytes{}));
    h.page()->AddDataBlock(22);
    // A new block already has one single-byte code of zero, which is why the first box is enabled
    // and the second is not.
    QCOMPARE(h.dataBlocks(), (Bytes{0xE3, 0x23, 0x01, 0x00}));
    auto* editor = Editor(h);
    QVERIFY(editor != nullptr);
    QVERIFY(ByteBox(h, 1)->isEnabled());
    QVERIFY(!ByteBox(h, 2)->isEnabled());
  }
};

// QTEST_MAIN supplies main() and the application object that widgets need. The .moc include after
// it is required because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(DisplayIDTypeVIIIEditorTest)
#include "displayidtypeviii_editor_test.moc"
