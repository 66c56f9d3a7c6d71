// The DisplayID type VIII editor: timing codes as raw bytes, one- or two-byte codes, "+" and
// "-" on its own element, and text the boxes cannot take.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "CEATestSupport.h"
#include "CEADisplayIDTypeVIII.h"

using namespace CEATest;
using namespace CEAEditorTest;
using namespace WindowTest;

namespace {

using Bytes = std::vector<uint8_t>;

// Members are destroyed in reverse order, so the form goes first, while the scripted dialogs and
// the temporary directory still exist. Keep the form last.
struct Fixture {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  MainForm form;

  explicit Fixture(const Bytes& blocks) {
    // The second argument is the offset at which the data blocks end: four header bytes plus the
    // blocks, so 8 for a single block of four bytes. The copy below does not check for room, so
    // the blocks must fit into the extension.
    std::vector<uint8_t> block = CTABlock(3, static_cast<uint8_t>(4 + blocks.size()), 0x00);
    std::copy(blocks.begin(), blocks.end(), block.begin() + 4);
    OpenImage(form, dialogs, dir, ImageOf(4, {block}));
  }
  // The index counts the editors of this kind, not the tabs of the page. The result is null when
  // there is no such editor, which w and byte do not check.
  CEADisplayIDTypeVIII* editor(int i = 0) const {
    return form.ceaExtensionPage(0)->findChild<CEADisplayIDTypeVIII*>(QStringLiteral("DisplayIDTypeVIIIControl%1").arg(i));
  }
  template <typename T>
  T* w(const char* name, int i = 0) const { return Find<T>(editor(i), name); }
  // Boxes are numbered from 1, and each holds one byte even when a code takes two.
  QLineEdit* byte(int n, int i = 0) const {
    return editor(i)->findChild<QLineEdit*>(QStringLiteral("tbByte%1").arg(n));
  }
};

}  // namespace

class DisplayIDTypeVIIITest : public QObject {
  Q_OBJECT
private slots:
  void plusThenTypingTwoCodes() {
    // E3 is tag 7 with length 3: the extended tag 23, a byte of flags and one timing code. Only
    // the box of that one code is enabled, and a single code cannot be removed.
    Fixture f({0xE3, 0x23, 0x01, 0x00});
    QVERIFY(f.editor() != nullptr);
    QVERIFY(f.byte(1)->isEnabled());
    QVERIFY(!f.byte(2)->isEnabled());
    QVERIFY(!f.w<QPushButton>("buttonRemove")->isEnabled());
    f.w<QPushButton>("buttonAdd")->click();
    QVERIFY(f.byte(2)->isEnabled());
    QVERIFY(f.w<QPushButton>("buttonRemove")->isEnabled());
    // The selection makes the typed digits replace the text already in the box instead of being
    // added to it.
    f.byte(1)->selectAll();
    QTest::keyClicks(f.byte(1), QStringLiteral("4a"));
    QCOMPARE(f.byte(1)->text(), QStringLiteral("4A"));
    Type(f.byte(2), QStringLiteral("10"));
    QCOMPARE(DataBlocks(f.form), (Bytes{0xE4, 0x23, 0x01, 0x4A, 0x10}));
    // Two-byte codes: the two codes stay and take four bytes.
    f.w<QRadioButton>("rbTimeCodeSize_2byte")->click();
    // The flag 08 turns 01 into 09. The bytes already there keep their places and zeros follow
    // them, so the count of two codes is kept and the length grows from 4 to 6.
    QCOMPARE(DataBlocks(f.form), (Bytes{0xE6, 0x23, 0x09, 0x4A, 0x10, 0x00, 0x00}));
    for (int n = 1; n <= 4; ++n) QVERIFY(f.byte(n)->isEnabled());
    QVERIFY(!f.byte(5)->isEnabled());
    QStringList titles;
    for (int n = 1; n <= 4; ++n) titles << f.editor()->findChild<QGroupBox*>(QStringLiteral("gbByte%1").arg(n))->title();
    QCOMPARE(titles, (QStringList{"Byte 1", "Byte 1", "Byte 2", "Byte 2"}));
    QVERIFY(f.dialogs.shown.isEmpty());
    // "-" takes the last code with both its bytes.
    f.w<QPushButton>("buttonRemove")->click();
    QCOMPARE(DataBlocks(f.form), (Bytes{0xE4, 0x23, 0x09, 0x4A, 0x10}));
    QVERIFY(!f.w<QPushButton>("buttonRemove")->isEnabled());
  }

  void theLimitsOfTheCodes() {
    // The length counts the extended tag, the flags and the codes: 2 + 15 = 17. With two bytes per
    // code it would be 2 + 30 = 32, over the 31 that five bits can hold, so the choice is
    // disabled.
    Bytes fifteen = {0xE0 | 17, 0x23, 0x01};
    fifteen.insert(fifteen.end(), 15, 0x07);
    Fixture f(fifteen);
    QVERIFY(!f.w<QRadioButton>("rbTimeCodeSize_2byte")->isEnabled());
    // Fourteen codes of two bytes give 2 + 28 = 30, and one more would need 32. In the flags, 29
    // hex is the 09 of two-byte codes plus 20 for the YCbCr 4:2:0 choice.
    Bytes fourteen = {0xE0 | 30, 0x23, 0x29};
    fourteen.insert(fourteen.end(), 28, 0x07);
    Fixture g(fourteen);
    QVERIFY(g.w<QRadioButton>("rbYCbCR420_Support")->isChecked());
    QVERIFY(!g.w<QPushButton>("buttonAdd")->isEnabled());
    // Calling the handler directly gets past the disabled button and shows that the handler has
    // its own check, which reports the refusal in a dialog and leaves the block alone.
    g.editor()->buttonAdd_Click();
    QCOMPARE(g.dialogs.texts(),
             QStringList{QStringLiteral("No enough empty space in this CEA extension to proceed.\n"
                                        "You have to add a new CEA extension.")});
    QCOMPARE(g.dialogs.shown[0].caption, QStringLiteral("Information"));
    QCOMPARE(DataBlocks(g.form), fourteen);
  }

  void eachEditorChangesItsOwnBlock() {
    Fixture f({0xE3, 0x23, 0x01, 0x11, 0xE4, 0x23, 0x01, 0x22, 0x33});
    QCOMPARE(f.byte(1, 0)->text(), QStringLiteral("11"));
    QCOMPARE(f.byte(2, 1)->text(), QStringLiteral("33"));
    f.w<QPushButton>("buttonAdd", 1)->click();
    QCOMPARE(DataBlocks(f.form), (Bytes{0xE3, 0x23, 0x01, 0x11, 0xE5, 0x23, 0x01, 0x22, 0x33, 0x00}));
    // The first click takes the 00 that was just added and the second takes 33, which leaves 22 as
    // the only code. The first block must not change in any step.
    f.w<QPushButton>("buttonRemove", 1)->click();
    f.w<QPushButton>("buttonRemove", 1)->click();
    QCOMPARE(DataBlocks(f.form), (Bytes{0xE3, 0x23, 0x01, 0x11, 0xE3, 0x23, 0x01, 0x22}));
  }

  void anEmptiedBoxIsZero() {
    Fixture f({0xE3, 0x23, 0x01, 0x5C});
    // Empty text counts as a valid entry: it is written as zero and the box is filled in again
    // with two digits.
    Type(f.byte(1), QString());
    QCOMPARE(f.byte(1)->text(), QStringLiteral("00"));
    QCOMPARE(DataBlocks(f.form), (Bytes{0xE3, 0x23, 0x01, 0x00}));
  }

  void textThatIsNoByteChangesNothing() {
    Fixture f({0xE3, 0x23, 0x01, 0x5C});
    // G is no hex digit, so the text is reported in one dialog and the stored 5C stays.
    Type(f.byte(1), QStringLiteral("G1"));
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Exception"));
    QCOMPARE(DataBlocks(f.form), (Bytes{0xE3, 0x23, 0x01, 0x5C}));
  }

  void aNewBlockShowsItsCode() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    OpenImage(form, dialogs, dir, ImageOf(4, {CTABlock(3, 4, 0x00)}));
    // The extension starts without data blocks, and row 22 of the page's list of kinds adds this
    // one with a single zero code, so that its editor has a box to enable from the start.
    form.ceaExtensionPage(0)->AddDataBlock(22);
    QCOMPARE(DataBlocks(form), (Bytes{0xE3, 0x23, 0x01, 0x00}));
    auto* editor = form.findChild<CEADisplayIDTypeVIII*>(QStringLiteral("DisplayIDTypeVIIIControl0"));
    QVERIFY(editor != nullptr);
    QVERIFY(editor->findChild<QLineEdit*>(QStringLiteral("tbByte1"))->isEnabled());
    QVERIFY(!editor->findChild<QLineEdit*>(QStringLiteral("tbByte2"))->isEnabled());
  }
};

QTEST_MAIN(DisplayIDTypeVIIITest)
#include "displayid_type_viii_test.moc"
