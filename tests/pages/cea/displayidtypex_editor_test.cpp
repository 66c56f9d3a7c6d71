// The DisplayID type X editor: descriptors chosen in the selector, shown and typed as raw
// codes; "+" and "-", the descriptor size, and codes no widget names kept as read.
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "CEATestSupport.h"
#include "pages/cea/CEADisplayIDTypeX.h"

using namespace CEATest;

namespace {

// The editor is looked up again on each call, so no test holds on to a pointer through Get.
CEADisplayIDTypeX* Editor(const Window& w) { return w.editor<CEADisplayIDTypeX>("DisplayIDTypeXControl0"); }
template <typename T>
T* Get(const Window& w, const char* name) {
  return Find<T>(Editor(w), name);
}

// The user's typing into a box of the editor: its tab shown, the keys, then Tab.
void Type(QLineEdit* box, const QString& text) {
  BringForward(box);
  TypeAndLeave(box, text);
}

// Three 7-byte descriptors: 3840x2160@60 RB v1.2 with the option, 1920x1080@120, 1280x720@600.
const Bytes kThree = {0xF7, 0x2A, 0x10,
                      0x12, 0xFF, 0x0E, 0x6F, 0x08, 0x3B, 0x00,
                      0x20, 0x7F, 0x07, 0x37, 0x04, 0x77, 0x00,
                      0x83, 0xFF, 0x04, 0xCF, 0x02, 0x57, 0x02};

}  // namespace

// Most tests compare the whole run of data blocks, so a stray write to a neighbouring field fails
// as well. Offsets count from the block header: three bytes, then descriptors of 6 or 7 bytes as
// bit 4 of byte 2 says.
class DisplayIDTypeXEditorTest : public QObject {
  Q_OBJECT
private slots:
  void loadedBlockShowsTheSelectedDescriptor() {
    Window f(ImageWith(kThree));
    QVERIFY(Editor(f) != nullptr);
    auto* list = Get<QComboBox>(f, "cbDisplayTypeX_Descriptors");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentIndex(), 0);
    QVERIFY(Get<QRadioButton>(f, "rbDescLength7")->isChecked());
    QCOMPARE(Get<QLineEdit>(f, "tbHActivePixels")->text(), QStringLiteral("3839"));
    QCOMPARE(Get<QLineEdit>(f, "tbVActiveLines")->text(), QStringLiteral("2159"));
    QCOMPARE(Get<QLineEdit>(f, "tbRefreshRate")->text(), QStringLiteral("59"));
    // 0x12 is formula 2 in the low three bits plus the option in bit 4. The option group is
    // enabled because this formula has an option to offer.
    QVERIFY(Get<QRadioButton>(f, "rbCVT12ReducedTiming")->isChecked());
    QVERIFY(Get<QRadioButton>(f, "rbCVT1")->isChecked());
    QVERIFY(Get<QGroupBox>(f, "gbCVTAlgorithm")->isEnabled());
    QCOMPARE(Get<QRadioButton>(f, "rbCVT1")->text(),
             QStringLiteral("Refresh Rate x 1000/1001 is supported, in addition to 1:1"));
    QVERIFY(Get<QPushButton>(f, "buttonRemoveDescriptor")->isEnabled());
    QVERIFY(Get<QPushButton>(f, "buttonAddDescriptor")->isEnabled());
    list->setCurrentIndex(1);
    QCOMPARE(Get<QLineEdit>(f, "tbRefreshRate")->text(), QStringLiteral("119"));
    QVERIFY(Get<QRadioButton>(f, "rb3DStereoStereo")->isChecked());
    // The second descriptor's flags are 0x20: 3D code 1 and formula 0. That formula has no option,
    // hence the disabled group.
    QVERIFY(!Get<QGroupBox>(f, "gbCVTAlgorithm")->isEnabled());
    list->setCurrentIndex(2);
    QCOMPARE(Get<QLineEdit>(f, "tbRefreshRate")->text(), QStringLiteral("599"));
    QVERIFY(Get<QRadioButton>(f, "rbYCbCr420_Support")->isChecked());
    // Formula 3, from flags 0x83, gives the option buttons another meaning, so their texts must
    // follow the selected descriptor.
    QCOMPARE(Get<QRadioButton>(f, "rbCVT0")->text(), QStringLiteral("Horizontal Blank is 80 pixels"));
    // Moving through the descriptors only reads. If refilling the widgets wrote back, the form
    // would count as modified here.
    QVERIFY(!f.form.isModified());
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void editsOfTheSelectedDescriptor() {
    Window f(ImageWith(kThree));
    Get<QComboBox>(f, "cbDisplayTypeX_Descriptors")->setCurrentIndex(1);
    Type(Get<QLineEdit>(f, "tbRefreshRate"), QStringLiteral("239"));
    Bytes expected = kThree;
    // With entry 1 selected the edit must land in bytes 10 to 16. The rate is the last two of
    // them: 239 is EF 00, in place of 77 00.
    expected[15] = 0xEF;
    expected[16] = 0x00;
    QCOMPARE(f.dataBlocks(), expected);
    Get<QRadioButton>(f, "rbCVT13ReducedTiming")->click();
    expected[10] = 0x23;
    QCOMPARE(f.dataBlocks(), expected);
    Get<QRadioButton>(f, "rbCVT1")->click();
    // The click sets only 0x10, so formula 3 and the 3D code in 0x23 stay.
    expected[10] = 0x33;
    QCOMPARE(f.dataBlocks(), expected);
    // Back to a formula without the option: the bit goes.
    Get<QRadioButton>(f, "rbCVT12StandardTiming")->click();
    // Both the formula bits and the option are cleared from 0x33, and the 3D code 0x20 remains.
    expected[10] = 0x20;
    QCOMPARE(f.dataBlocks(), expected);
  }

  void descriptorSizeAndTheRefreshRateBits() {
    Window f(ImageWith({0xE8, 0x2A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    Get<QRadioButton>(f, "rbDescLength7")->click();
    // The length goes from 2 + 6 to 2 + 7 and the added rate byte is zero, so the rate's value is
    // unchanged.
    QCOMPARE(f.dataBlocks(), (Bytes{0xE9, 0x2A, 0x10, 0, 0, 0, 0, 0, 0, 0}));
    Type(Get<QLineEdit>(f, "tbRefreshRate"), QStringLiteral("599"));
    QCOMPARE(f.dataBlocks(), (Bytes{0xE9, 0x2A, 0x10, 0, 0, 0, 0, 0, 0x57, 0x02}));
    Get<QRadioButton>(f, "rbDescLength6")->click();
    // A 6-byte descriptor has no place for the high rate bits: 57 02 becomes 57, and the 599 typed
    // above is cut to 87.
    QCOMPARE(f.dataBlocks(), (Bytes{0xE8, 0x2A, 0x00, 0, 0, 0, 0, 0, 0x57}));
  }

  void plusAndMinus() {
    Window f(ImageWith(kThree));
    auto* plus = Get<QPushButton>(f, "buttonAddDescriptor");
    auto* minus = Get<QPushButton>(f, "buttonRemoveDescriptor");
    auto* list = Get<QComboBox>(f, "cbDisplayTypeX_Descriptors");
    list->setCurrentIndex(2);
    plus->click();
    QCOMPARE(list->count(), 4);
    // The new entry is appended without being selected, so the user stays on the descriptor being
    // edited.
    QCOMPARE(list->currentIndex(), 2);
    // The length is now 30 of at most 31, which leaves no room for another 7 bytes.
    QVERIFY(!plus->isEnabled());
    Bytes expected = kThree;
    expected[0] = 0xFE;
    expected.insert(expected.end(), 7, 0x00);
    QCOMPARE(f.dataBlocks(), expected);
    list->setCurrentIndex(3);
    minus->click();
    QCOMPARE(list->count(), 3);
    // The removed entry was the last, so the selection falls back to the one before it, and the
    // boxes must show that descriptor's rate.
    QCOMPARE(list->currentIndex(), 2);
    QCOMPARE(Get<QLineEdit>(f, "tbRefreshRate")->text(), QStringLiteral("599"));
    QCOMPARE(f.dataBlocks(), kThree);
    minus->click();
    minus->click();
    QCOMPARE(list->count(), 1);
    QVERIFY(!minus->isEnabled());
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void plusWithoutRoomDoesNothing() {
    // The type X block and filler leave 4 free bytes.
    const Bytes image = ImageLeaving({0xE8, 0x2A, 0x00, 0, 0, 0, 0, 0, 0}, 4);
    // Checks the setup: the outcome depends on fewer than 6 free bytes, the size of one more
    // descriptor here.
    QCOMPARE(FreeSpace(image), 4);
    Window f(image);
    const Bytes before = f.dataBlocks();
    // click() is ignored by a disabled button, so the test holds whether the button is disabled or
    // its handler declines.
    Get<QPushButton>(f, "buttonAddDescriptor")->click();
    QCOMPARE(Get<QComboBox>(f, "cbDisplayTypeX_Descriptors")->count(), 1);
    QCOMPARE(f.dataBlocks(), before);
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void codesNoWidgetNamesSurviveAnEdit() {
    // Formula 5, 3D code 3 and the option bit under formula 0: an edit of the rate keeps them.
    const Bytes odd = {0xE8, 0x2A, 0x00, 0x75, 0x00, 0x00, 0x00, 0x00, 0x3B};
    Window f(ImageWith(odd));
    // 0x75 holds formula 5, which has no button of its own. The reserved button takes it and shows
    // the number in its text.
    QVERIFY(Get<QRadioButton>(f, "rbCVTReserved")->isChecked());
    QCOMPARE(Get<QRadioButton>(f, "rbCVTReserved")->text(), QStringLiteral("Reserved (5)"));
    QVERIFY(Get<QRadioButton>(f, "rb3DStereoReserved")->isChecked());
    Type(Get<QLineEdit>(f, "tbRefreshRate"), QStringLiteral("29"));
    Bytes expected = odd;
    expected[8] = 0x1D;
    QCOMPARE(f.dataBlocks(), expected);
    // Here the formula is 0, which offers no option, yet bit 4 is set. A width edit must write
    // byte 4 alone and leave the flags at 0x10.
    const Bytes option = {0xE8, 0x2A, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x3B};
    Window g(ImageWith(option));
    Type(Get<QLineEdit>(g, "tbHActivePixels"), QStringLiteral("1"));
    expected = option;
    expected[4] = 0x01;
    QCOMPARE(g.dataBlocks(), expected);
  }

  // 1023 needs four digits in the box and both rate bytes in the block. Editing the width must not
  // rewrite the rate as a shorter number or drop its high bits.
  void aRateCodeOfFourDigitsIsShownWhole() {
    const Bytes fast = {0xE9, 0x2A, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x03};
    Window f(ImageWith(fast));
    QCOMPARE(Get<QLineEdit>(f, "tbRefreshRate")->text(), QStringLiteral("1023"));
    Type(Get<QLineEdit>(f, "tbHActivePixels"), QStringLiteral("2"));
    Bytes expected = fast;
    expected[4] = 0x02;
    QCOMPARE(f.dataBlocks(), expected);
  }

  // A refused text writes nothing: the box shows the stored value again.
  void refusedTextKeepsTheStoredValue() {
    Window f(ImageWith(kThree));
    const QString stored = Get<QLineEdit>(f, "tbVActiveLines")->text();
    Type(Get<QLineEdit>(f, "tbVActiveLines"), QStringLiteral("x"));
    QCOMPARE(Get<QLineEdit>(f, "tbVActiveLines")->text(), stored);
    // One refused key gives exactly one warning. Leaving the box afterwards must not add a second.
    QCOMPARE(f.dialogs.texts(), QStringList{QStringLiteral("Value must be numbers")});
    QCOMPARE(f.dialogs.shown[0].icon, QMessageBox::Warning);
    QCOMPARE(f.dataBlocks(), kThree);
  }

  void aRateCodePastItsBitsIsRefused_data() {
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    // The rate code has 8 bits in a 6-byte descriptor and 10 in a 7-byte one: beyond is refused,
    // and the code stays what the keys before the refused one wrote.
    QTest::newRow("599 in 6 bytes") << QByteArray("E8 2A 00 00 00 00 00 00 3B") << "599" << QByteArray("E8 2A 00 00 00 00 00 00 3B");
    QTest::newRow("256 in 6 bytes") << QByteArray("E8 2A 00 00 00 00 00 00 3B") << "256" << QByteArray("E8 2A 00 00 00 00 00 00 19");
    QTest::newRow("1024 in 7 bytes") << QByteArray("E9 2A 10 00 00 00 00 00 3B 00") << "1024" << QByteArray("E9 2A 10 00 00 00 00 00 66 00");
    QTest::newRow("255 in 6 bytes") << QByteArray("E8 2A 00 00 00 00 00 00 3B") << "255" << QByteArray("E8 2A 00 00 00 00 00 00 FF");
    QTest::newRow("1023 in 7 bytes") << QByteArray("E9 2A 10 00 00 00 00 00 3B 00") << "1023" << QByteArray("E9 2A 10 00 00 00 00 00 FF 03");
  }
  void aRateCodePastItsBitsIsRefused() {
    QFETCH(QByteArray, block);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    const QByteArray in = QByteArray::fromHex(block);
    const QByteArray out = QByteArray::fromHex(expected);
    Window f(ImageWith(Bytes(in.begin(), in.end())));
    auto* rate = Get<QLineEdit>(f, "tbRefreshRate");
    Type(rate, text);
    // A block with a 7-byte descriptor has 10 bytes, so index 9 exists only there. The uchar casts
    // matter where char is signed: FF 03 must give 1023, not a negative number.
    const int code = (uchar(out.at(8)) | (out.size() > 9 ? uchar(out.at(9)) << 8 : 0));
    // The text was refused in part if the stored code doesn't read back as typed: 25 is not "256",
    // whereas 255 is "255".
    const bool refused = QString::number(code) != text;
    QCOMPARE(rate->text(), QString::number(code));
    QCOMPARE(f.dialogs.texts(), refused ? QStringList{QStringLiteral("Value must be numbers")} : QStringList{});
    QCOMPARE(f.dataBlocks(), Bytes(out.begin(), out.end()));
  }

  // Without descriptors the size choice has nothing to resize and changes byte 2 only. "+" then
  // follows that choice, so the length goes from 2 to 9, not 8.
  void aBlockWithoutDescriptors() {
    Window f(ImageWith({0xE2, 0x2A, 0x00}));
    QCOMPARE(Get<QComboBox>(f, "cbDisplayTypeX_Descriptors")->currentIndex(), -1);
    QVERIFY(!Get<QGroupBox>(f, "gbTiming")->isEnabled());
    QVERIFY(!Get<QPushButton>(f, "buttonRemoveDescriptor")->isEnabled());
    Get<QRadioButton>(f, "rbDescLength7")->click();
    QCOMPARE(f.dataBlocks(), (Bytes{0xE2, 0x2A, 0x10}));
    Get<QPushButton>(f, "buttonAddDescriptor")->click();
    QCOMPARE(Get<QComboBox>(f, "cbDisplayTypeX_Descriptors")->currentIndex(), 0);
    QVERIFY(Get<QGroupBox>(f, "gbTiming")->isEnabled());
    QCOMPARE(f.dataBlocks(), (Bytes{0xE9, 0x2A, 0x10, 0, 0, 0, 0, 0, 0, 0}));
  }

  void aNewBlockMatchesItsEditor() {
    Window h(ImageWith(Bytes{}));
    h.page()->AddDataBlock(23);
    // The fresh block has one zeroed 6-byte descriptor. The editor must show the same state, entry
    // "1" and size 6, or the first edit would write something the user did not see.
    QCOMPARE(h.dataBlocks(), (Bytes{0xE8, 0x2A, 0x00, 0, 0, 0, 0, 0, 0}));
    QVERIFY(Editor(h) != nullptr);
    QCOMPARE(Get<QComboBox>(h, "cbDisplayTypeX_Descriptors")->currentText(), QStringLiteral("1"));
    QVERIFY(Get<QRadioButton>(h, "rbDescLength6")->isChecked());
    Type(Get<QLineEdit>(h, "tbRefreshRate"), QStringLiteral("59"));
    QCOMPARE(h.dataBlocks(), (Bytes{0xE8, 0x2A, 0x00, 0, 0, 0, 0, 0, 0x3B}));
  }
};

// The class has its own main() through QTEST_MAIN, so this test builds as a separate program.
QTEST_MAIN(DisplayIDTypeXEditorTest)
#include "displayidtypex_editor_test.moc"
