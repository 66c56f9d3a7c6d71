// The DisplayID type X editor: descriptors chosen in the selector, shown and typed as raw
// codes; "+" and "-", the descriptor size, and codes no widget names kept as read.
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "CEATestSupport.h"
#include "CEADisplayIDTypeX.h"

using namespace CEATest;
using namespace CEAEditorTest;
using namespace WindowTest;

namespace {

using Bytes = std::vector<uint8_t>;

// Opens an image whose CTA block carries the given data blocks, then looks up the first type X
// editor on its page. The pointer is null when the page has no such child, and w() searches below
// it. Members are destroyed in reverse order, so the form goes before the dialogs and the
// directory it was opened with.
struct Fixture {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  MainForm form;
  CEADisplayIDTypeX* editor = nullptr;

  explicit Fixture(const Bytes& blocks) {
    // Byte 2 of a CTA extension is the offset just past its data blocks, hence 4 plus their size:
    // the 24 bytes of kThree give 28. The copy starts after the 4 header bytes, and the checksum
    // sits in byte 127, so at most 123 bytes of blocks fit.
    std::vector<uint8_t> block = CTABlock(3, static_cast<uint8_t>(4 + blocks.size()), 0x00);
    std::copy(blocks.begin(), blocks.end(), block.begin() + 4);
    OpenImage(form, dialogs, dir, ImageOf(4, {block}));
    editor = form.ceaExtensionPage(0)->findChild<CEADisplayIDTypeX*>(QStringLiteral("DisplayIDTypeXControl0"));
  }
  template <typename T>
  T* w(const char* name) const { return Find<T>(editor, name); }
};

// Three 7-byte descriptors: 3840x2160@60 RB v1.2 with the option, 1920x1080@120, 1280x720@600.
const Bytes kThree = {0xF7, 0x2A, 0x10,
                      0x12, 0xFF, 0x0E, 0x6F, 0x08, 0x3B, 0x00,
                      0x20, 0x7F, 0x07, 0x37, 0x04, 0x77, 0x00,
                      0x83, 0xFF, 0x04, 0xCF, 0x02, 0x57, 0x02};

}  // namespace

// The expected bytes follow one layout: byte 0 has tag 7 and the length of what follows, byte 1 is
// 0x2A, byte 2 holds the descriptor size code, and descriptors begin at byte 3. A descriptor is a
// flags byte, then width, height and rate, low byte first, each code one less than the real value.
class DisplayIDTypeXTest : public QObject {
  Q_OBJECT
private slots:
  // The header 0xF7 gives length 23: two bytes, then three descriptors of 7. Selecting an entry
  // must refill the boxes, the radio buttons and the option texts from that descriptor alone.
  void loadedBlockShowsTheSelectedDescriptor() {
    Fixture f(kThree);
    QVERIFY(f.editor != nullptr);
    auto* list = f.w<QComboBox>("cbDisplayTypeX_Descriptors");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentIndex(), 0);
    QVERIFY(f.w<QRadioButton>("rbDescLength7")->isChecked());
    QCOMPARE(f.w<QLineEdit>("tbHActivePixels")->text(), QStringLiteral("3839"));
    QCOMPARE(f.w<QLineEdit>("tbVActiveLines")->text(), QStringLiteral("2159"));
    QCOMPARE(f.w<QLineEdit>("tbRefreshRate")->text(), QStringLiteral("59"));
    // Flags 0x12: the low three bits hold formula 2, and bit 4 is the option, so rbCVT1 is
    // checked.
    QVERIFY(f.w<QRadioButton>("rbCVT12ReducedTiming")->isChecked());
    QVERIFY(f.w<QRadioButton>("rbCVT1")->isChecked());
    QVERIFY(f.w<QGroupBox>("gbCVTAlgorithm")->isEnabled());
    QCOMPARE(f.w<QRadioButton>("rbCVT1")->text(),
             QStringLiteral("Refresh Rate x 1000/1001 is supported, in addition to 1:1"));
    QVERIFY(f.w<QPushButton>("buttonRemoveDescriptor")->isEnabled());
    QVERIFY(f.w<QPushButton>("buttonAddDescriptor")->isEnabled());
    list->setCurrentIndex(1);
    QCOMPARE(f.w<QLineEdit>("tbRefreshRate")->text(), QStringLiteral("119"));
    // Flags 0x20: bits 5 and 6 hold 3D code 1, and the low bits hold formula 0, which offers no
    // option, so the option group is disabled.
    QVERIFY(f.w<QRadioButton>("rb3DStereoStereo")->isChecked());
    QVERIFY(!f.w<QGroupBox>("gbCVTAlgorithm")->isEnabled());
    list->setCurrentIndex(2);
    QCOMPARE(f.w<QLineEdit>("tbRefreshRate")->text(), QStringLiteral("599"));
    QVERIFY(f.w<QRadioButton>("rbYCbCr420_Support")->isChecked());
    // Flags 0x83: bit 7 is the 4:2:0 support and the formula is 3. The same pair of option buttons
    // takes its texts from the formula, so they change with the selection.
    QCOMPARE(f.w<QRadioButton>("rbCVT0")->text(), QStringLiteral("Horizontal Blank is 80 pixels"));
    // Filling the widgets changes their values too, and those changes must not be taken for edits.
    QVERIFY(!f.form.isModified());
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void editsOfTheSelectedDescriptor() {
    Fixture f(kThree);
    f.w<QComboBox>("cbDisplayTypeX_Descriptors")->setCurrentIndex(1);
    Type(f.w<QLineEdit>("tbRefreshRate"), QStringLiteral("239"));
    Bytes expected = kThree;
    // The second descriptor starts at 3 + 7 = 10, so its rate lies in bytes 15 and 16. The code
    // 239 is 0xEF with an empty high byte.
    expected[15] = 0xEF;
    expected[16] = 0x00;
    QCOMPARE(DataBlocks(f.form), expected);
    f.w<QRadioButton>("rbCVT13ReducedTiming")->click();
    // Formula 3 replaces the low bits of 0x20 and leaves the 3D code, giving 0x23. The option then
    // adds 0x10, giving 0x33.
    expected[10] = 0x23;
    QCOMPARE(DataBlocks(f.form), expected);
    f.w<QRadioButton>("rbCVT1")->click();
    expected[10] = 0x33;
    QCOMPARE(DataBlocks(f.form), expected);
    // Back to a formula without the option: the bit goes.
    f.w<QRadioButton>("rbCVT12StandardTiming")->click();
    expected[10] = 0x20;
    QCOMPARE(DataBlocks(f.form), expected);
  }

  // Widening appends a zero byte to the descriptor, sets 0x10 in byte 2 and raises the length from
  // 8 to 9.
  void descriptorSizeAndTheRefreshRateBits() {
    Fixture f({0xE8, 0x2A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    f.w<QRadioButton>("rbDescLength7")->click();
    QCOMPARE(DataBlocks(f.form), (Bytes{0xE9, 0x2A, 0x10, 0, 0, 0, 0, 0, 0, 0}));
    Type(f.w<QLineEdit>("tbRefreshRate"), QStringLiteral("599"));
    // 599 is 0x257, stored as 57 02: the seventh byte holds the two high bits.
    QCOMPARE(DataBlocks(f.form), (Bytes{0xE9, 0x2A, 0x10, 0, 0, 0, 0, 0, 0x57, 0x02}));
    f.w<QRadioButton>("rbDescLength6")->click();
    // Narrowing drops the seventh byte, so the rate code falls from 0x257 to 0x57, that is from
    // 599 to 87.
    QCOMPARE(DataBlocks(f.form), (Bytes{0xE8, 0x2A, 0x00, 0, 0, 0, 0, 0, 0x57}));
  }

  // A new descriptor goes to the end and leaves the selection where it was. Removing the selected
  // last entry moves the selection to the new last one.
  void plusAndMinus() {
    Fixture f(kThree);
    auto* plus = f.w<QPushButton>("buttonAddDescriptor");
    auto* minus = f.w<QPushButton>("buttonRemoveDescriptor");
    auto* list = f.w<QComboBox>("cbDisplayTypeX_Descriptors");
    list->setCurrentIndex(2);
    plus->click();
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->currentIndex(), 2);
    // Four descriptors take 2 + 4 * 7 = 30 bytes. A fifth would need 37, past the 31 that the five
    // length bits can hold.
    QVERIFY(!plus->isEnabled());
    Bytes expected = kThree;
    expected[0] = 0xFE;
    expected.insert(expected.end(), 7, 0x00);
    QCOMPARE(DataBlocks(f.form), expected);
    list->setCurrentIndex(3);
    minus->click();
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentIndex(), 2);
    QCOMPARE(f.w<QLineEdit>("tbRefreshRate")->text(), QStringLiteral("599"));
    QCOMPARE(DataBlocks(f.form), kThree);
    minus->click();
    minus->click();
    QCOMPARE(list->count(), 1);
    // The last remaining descriptor can't be removed with the button.
    QVERIFY(!minus->isEnabled());
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void plusWithoutRoomDoesNothing() {
    // The type X block and three video blocks of 31 codes and one of 13 leave 4 free bytes.
    Bytes blocks = {0xE8, 0x2A, 0x00, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      blocks.push_back(0x5F);
      blocks.insert(blocks.end(), 31, 0x01);
    }
    // Sizes with headers: 9 + 3 * 32 + 14 = 119 of the 123 bytes available. A 6-byte descriptor
    // can't go into the 4 that are left, though the block's own length would allow it.
    blocks.push_back(0x4D);
    blocks.insert(blocks.end(), 13, 0x01);
    Fixture f(blocks);
    const Bytes before = DataBlocks(f.form);
    f.w<QPushButton>("buttonAddDescriptor")->click();
    QCOMPARE(f.w<QComboBox>("cbDisplayTypeX_Descriptors")->count(), 1);
    QCOMPARE(DataBlocks(f.form), before);
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  // Flags 0x75 split into 3D code 3, the option bit and formula 5. The reserved buttons show such
  // codes, and an edit of another field must not rebuild the flags byte from the named choices.
  void codesNoWidgetNamesSurviveAnEdit() {
    // Formula 5, 3D code 3 and the option bit under formula 0: an edit of the rate keeps them.
    const Bytes odd = {0xE8, 0x2A, 0x00, 0x75, 0x00, 0x00, 0x00, 0x00, 0x3B};
    Fixture f(odd);
    QVERIFY(f.w<QRadioButton>("rbCVTReserved")->isChecked());
    QCOMPARE(f.w<QRadioButton>("rbCVTReserved")->text(), QStringLiteral("Reserved (5)"));
    QVERIFY(f.w<QRadioButton>("rb3DStereoReserved")->isChecked());
    Type(f.w<QLineEdit>("tbRefreshRate"), QStringLiteral("29"));
    Bytes expected = odd;
    expected[8] = 0x1D;
    QCOMPARE(DataBlocks(f.form), expected);
    // Formula 0 with the option bit set is kept while only the width changes. The bit goes when a
    // formula without the option is clicked, as the edit test above expects.
    const Bytes option = {0xE8, 0x2A, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x3B};
    Fixture g(option);
    Type(g.w<QLineEdit>("tbHActivePixels"), QStringLiteral("1"));
    expected = option;
    expected[4] = 0x01;
    QCOMPARE(DataBlocks(g.form), expected);
  }

  // FF 03 is 0x3FF, the largest 10-bit code. The width edit shows that the two high rate bits
  // survive a change elsewhere in the descriptor.
  void aRateCodeOfFourDigitsIsShownWhole() {
    const Bytes fast = {0xE9, 0x2A, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x03};
    Fixture f(fast);
    QCOMPARE(f.w<QLineEdit>("tbRefreshRate")->text(), QStringLiteral("1023"));
    Type(f.w<QLineEdit>("tbHActivePixels"), QStringLiteral("2"));
    Bytes expected = fast;
    expected[4] = 0x02;
    QCOMPARE(DataBlocks(f.form), expected);
  }

  void refusedTextBecomesZero() {
    Fixture f(kThree);
    Type(f.w<QLineEdit>("tbVActiveLines"), QStringLiteral("x"));
    QCOMPARE(f.w<QLineEdit>("tbVActiveLines")->text(), QStringLiteral("0"));
    QCOMPARE(f.dialogs.texts(), QStringList{QStringLiteral("Value must be numbers")});
    QCOMPARE(f.dialogs.shown[0].icon, QMessageBox::Warning);
    Bytes expected = kThree;
    // Bytes 6 and 7 are the height of the first descriptor, 6F 08 for 2159. Both must be cleared,
    // while the flags, width and rate around them stay.
    expected[6] = 0x00;
    expected[7] = 0x00;
    QCOMPARE(DataBlocks(f.form), expected);
  }

  // The first three rows are just past or well past the limit and expect a zero code. The last two
  // are the largest codes that fit, 255 and 1023.
  void aRateCodePastItsBitsIsRefused_data() {
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    // The rate code has 8 bits in a 6-byte descriptor and 10 in a 7-byte one: beyond is refused.
    QTest::newRow("599 in 6 bytes") << QByteArray("E8 2A 00 00 00 00 00 00 3B") << "599" << QByteArray("E8 2A 00 00 00 00 00 00 00");
    QTest::newRow("256 in 6 bytes") << QByteArray("E8 2A 00 00 00 00 00 00 3B") << "256" << QByteArray("E8 2A 00 00 00 00 00 00 00");
    QTest::newRow("1024 in 7 bytes") << QByteArray("E9 2A 10 00 00 00 00 00 3B 00") << "1024" << QByteArray("E9 2A 10 00 00 00 00 00 00 00");
    QTest::newRow("255 in 6 bytes") << QByteArray("E8 2A 00 00 00 00 00 00 3B") << "255" << QByteArray("E8 2A 00 00 00 00 00 00 FF");
    QTest::newRow("1023 in 7 bytes") << QByteArray("E9 2A 10 00 00 00 00 00 3B 00") << "1023" << QByteArray("E9 2A 10 00 00 00 00 00 FF 03");
  }
  void aRateCodePastItsBitsIsRefused() {
    QFETCH(QByteArray, block);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    // fromHex skips the spaces in the rows.
    const QByteArray in = QByteArray::fromHex(block);
    const QByteArray out = QByteArray::fromHex(expected);
    Fixture f(Bytes(in.begin(), in.end()));
    auto* rate = f.w<QLineEdit>("tbRefreshRate");
    Type(rate, text);
    // Refusal is read from the low rate byte, which works for rows whose accepted code has a
    // nonzero low byte. An accepted 256 in 7 bytes would be 00 01 and count as refused here.
    const bool refused = out.at(8) == 0;
    QCOMPARE(rate->text(), refused ? QStringLiteral("0") : text);
    QCOMPARE(f.dialogs.texts(), refused ? QStringList{QStringLiteral("Value must be numbers")} : QStringList{});
    QCOMPARE(DataBlocks(f.form), Bytes(out.begin(), out.end()));
  }

  // Length 2 means no descriptor: nothing is selected and the timing group is disabled. The size
  // choice still writes byte 2, and the first "+" then creates a descriptor of that size, 7 bytes,
  // and selects it.
  void aBlockWithoutDescriptors() {
    Fixture f({0xE2, 0x2A, 0x00});
    QCOMPARE(f.w<QComboBox>("cbDisplayTypeX_Descriptors")->currentIndex(), -1);
    QVERIFY(!f.w<QGroupBox>("gbTiming")->isEnabled());
    QVERIFY(!f.w<QPushButton>("buttonRemoveDescriptor")->isEnabled());
    f.w<QRadioButton>("rbDescLength7")->click();
    QCOMPARE(DataBlocks(f.form), (Bytes{0xE2, 0x2A, 0x10}));
    f.w<QPushButton>("buttonAddDescriptor")->click();
    QCOMPARE(f.w<QComboBox>("cbDisplayTypeX_Descriptors")->currentIndex(), 0);
    QVERIFY(f.w<QGroupBox>("gbTiming")->isEnabled());
    QCOMPARE(DataBlocks(f.form), (Bytes{0xE9, 0x2A, 0x10, 0, 0, 0, 0, 0, 0, 0}));
  }

  void aNewBlockMatchesItsEditor() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    // The block starts with no data blocks, so the editor can only be looked up after AddDataBlock
    // has made one. Fixture searches while opening, which would be too early.
    OpenImage(form, dialogs, dir, ImageOf(4, {CTABlock(3, 4, 0x00)}));
    form.ceaExtensionPage(0)->AddDataBlock(23);
    QCOMPARE(DataBlocks(form), (Bytes{0xE8, 0x2A, 0x00, 0, 0, 0, 0, 0, 0}));
    auto* editor = form.findChild<CEADisplayIDTypeX*>(QStringLiteral("DisplayIDTypeXControl0"));
    QVERIFY(editor != nullptr);
    QCOMPARE(Find<QComboBox>(editor, "cbDisplayTypeX_Descriptors")->currentText(), QStringLiteral("1"));
    QVERIFY(Find<QRadioButton>(editor, "rbDescLength6")->isChecked());
    Type(Find<QLineEdit>(editor, "tbRefreshRate"), QStringLiteral("59"));
    QCOMPARE(DataBlocks(form), (Bytes{0xE8, 0x2A, 0x00, 0, 0, 0, 0, 0, 0x3B}));
  }
};

QTEST_MAIN(DisplayIDTypeXTest)
#include "displayid_type_x_test.moc"
