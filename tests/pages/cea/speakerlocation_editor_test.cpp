// The speaker location editor: a loaded block shown and written back, "+" and "-" with the
// 30-byte budget, "Coordinates" refused when the bytes are lacking, and values no list names.
#include "CEATestSupport.h"
#include "pages/cea/CEASpeakerLocation.h"

using namespace CEATest;

namespace {

// Edits speaker location blocks through the editor's widgets and compares the raw bytes, the used
// size and the messages. A block is a header (tag 7 and a five-bit length), the extended tag 14
// and a run of descriptors, of two bytes without coordinates or five with them. The widgets show
// one descriptor at a time, so a test picks it in the selector before it edits. Simple edits run
// from a table on this two-descriptor block; the limits, new blocks and unlisted values have tests
// of their own.
const Bytes kTwo = {0xE8, 0x14, 0x00, 0x00, 0x41, 0x01, 0x40, 0xC0, 0x20};

// The extension stands behind an EDID 1.3 base block, as in an older monitor's image.
constexpr uint8_t kBase = 3;

CEASpeakerLocation* Editor(const Window& h) { return h.editor<CEASpeakerLocation>("SpeakerLocationControl0"); }

template <typename T>
T* W(const Window& h, const char* name) {
  return Find<T>(Editor(h), name);
}

// A block of n descriptors without coordinates, channel i each.
Bytes WithoutCoordinates(int n) {
  // The length counts the extended tag and two bytes a descriptor: n = 14 gives 29, so the header
  // is FD. The five-bit length holds n up to 15.
  Bytes data = {static_cast<uint8_t>(0xE0 | (1 + 2 * n)), 0x14};
  // The channel goes in the low five bits of the first byte; 0x40, the coordinates flag, stays
  // clear for the values used here.
  for (int i = 0; i < n; ++i) data.insert(data.end(), {static_cast<uint8_t>(i), 0x02});
  return data;
}

// One edit of the two-descriptor block and the bytes it leaves from the block's header on.
struct EditRow {
  const char* name;
  // A plain function pointer, so the lambdas in the table may not capture anything.
  void (*edit)(const Window&);
  // Also sets how much is compared: the test reads as many bytes from the window as this text
  // names.
  const char* bytes;
};

// A loaded block starts on the first descriptor, so rows about the second call this before they
// touch a widget.
void SecondDescriptor(const Window& h) { W<QComboBox>(h, "comboBoxSpeakerLocationDescNb")->setCurrentIndex(1); }

// clang-format off
const EditRow kEdits[] = {
    {"Active on 1", [](const Window& h) { W<QCheckBox>(h, "checkBoxActive")->click(); }, "E8 14 20 00 41 01 40 C0 20"},
    {"channel 31 on 2",
     [](const Window& h) {
       SecondDescriptor(h);
       // The flag 0x40 shares the byte with the channel and must survive: 0x40 | 31 = 0x5F.
       W<QComboBox>(h, "comboBoxChannelIndex")->setCurrentIndex(31);
     },
     "E8 14 00 00 5F 01 40 C0 20"},
    {"Z -128 on 2",
     [](const Window& h) {
       SecondDescriptor(h);
       // Z is a signed byte in steps of 1/64: -128 is stored as 80 and shown as -2.
       W<QSpinBox>(h, "numericUpDownZ")->setValue(-128);
       QCOMPARE(W<QLineEdit>(h, "textBoxZReal")->text(), QLocale().toString(-2));
     },
     "E8 14 00 00 41 01 40 C0 80"},
    {"Coordinates on 1", [](const Window& h) { W<QCheckBox>(h, "checkBoxCoordinate")->click(); }, "EB 14 40 00 00 00 00 41 01 40 C0 20"},
    {"Coordinates off on 2",
     [](const Window& h) {
       SecondDescriptor(h);
       // Clearing the flag also takes the three coordinate bytes out: 41 becomes 01 and the length
       // falls from 8 to 5.
       W<QCheckBox>(h, "checkBoxCoordinate")->click();
     },
     "E5 14 00 00 01 01"},
    {"+", [](const Window& h) { W<QPushButton>(h, "buttonAddDesc")->click(); }, "EA 14 00 00 41 01 40 C0 20 00 00"},
    {"-", [](const Window& h) { W<QPushButton>(h, "buttonremoveDesc")->click(); }, "E3 14 00 00"},
};
// clang-format on

}  // namespace

class SpeakerLocationEditorTest : public QObject {
  Q_OBJECT
private slots:
  void aLoadedBlockIsShownAndFillingWritesNothing() {
    // The first descriptor, 00 00, has no coordinates; the second, 41 01 40 C0 20, has channel 1,
    // speaker 1 and X, Y, Z of 64, -64 and 32.
    Window h(ImageWith(kTwo, kBase));
    QVERIFY(Editor(h) != nullptr);
    auto* selector = W<QComboBox>(h, "comboBoxSpeakerLocationDescNb");
    QCOMPARE(selector->count(), 2);
    QCOMPARE(W<QComboBox>(h, "comboBoxChannelIndex")->currentIndex(), 0);
    QCOMPARE(W<QComboBox>(h, "comboBoxSpeakerIndex")->currentText(), QStringLiteral("Front Left"));
    QVERIFY(!W<QCheckBox>(h, "checkBoxCoordinate")->isChecked());
    QVERIFY(!W<QSpinBox>(h, "numericUpDownX")->isEnabled());
    selector->setCurrentIndex(1);
    QCOMPARE(W<QComboBox>(h, "comboBoxChannelIndex")->currentIndex(), 1);
    QCOMPARE(W<QComboBox>(h, "comboBoxSpeakerIndex")->currentText(), QStringLiteral("Front Right"));
    QVERIFY(W<QCheckBox>(h, "checkBoxCoordinate")->isChecked());
    QCOMPARE(W<QSpinBox>(h, "numericUpDownX")->value(), 64);
    // C0 is read as a signed byte: 192 - 256 = -64.
    QCOMPARE(W<QSpinBox>(h, "numericUpDownY")->value(), -64);
    QCOMPARE(W<QLineEdit>(h, "textBoxXReal")->text(), QLocale().toString(1));
    QCOMPARE(W<QLineEdit>(h, "textBoxZReal")->text(), QLocale().toString(0.5));
    // The 30-byte budget counts descriptors alone, 2 + 5, without the header and the extended tag.
    QCOMPARE(Editor(h)->sizeUsedInBlock(), uint8_t{7});
    QVERIFY(WindowTest::RedBytes(h.form).empty());
    // A 128-byte extension has 123 bytes for data blocks, after 4 bytes at its start and the
    // checksum at its end; this block takes 9.
    QCOMPARE(GetCEAEmptySpace(&h.record()), uint8_t{123 - 9});
  }

  void editsGiveTheirBytes_data() {
    CEATest::AddRowsByName(kEdits);
  }
  void editsGiveTheirBytes() {
    QFETCH(int, r);
    const EditRow& row = kEdits[r];
    Window h(ImageWith(kTwo, kBase));
    row.edit(h);
    // A QCOMPARE that fails inside a lambda returns from the lambda alone, so the failure has to
    // be looked up here to stop the test.
    if (QTest::currentTestFailed()) return;
    const QString bytes = QLatin1String(row.bytes);
    // Data blocks start at byte 4 of the extension. Growing and shrinking show in the header: "+"
    // adds two bytes (E8 to EA), and "-" drops the last descriptor with its coordinates (E8 to
    // E3).
    QCOMPARE(Hex(h.bytes(4, static_cast<std::size_t>(bytes.split(QLatin1Char(' ')).size()))), bytes);
    QVERIFY(h.dialogs.shown.isEmpty());
    QVERIFY(h.checksumsRight());
  }

  void aNewBlockComesWithADescriptorAndKeepsOne() {
    // A block without descriptors is written as a bare E1 14, which conformance checkers refuse:
    // the Add makes one descriptor and the last one cannot be removed.
    Window h(ImageWith(Bytes{}, kBase));
    h.page()->AddDataBlock(20);
    auto* editor = Editor(h);
    QVERIFY(editor != nullptr);
    QCOMPARE(Hex(h.bytes(4, 4)), QStringLiteral("E3 14 00 00"));
    // Four bytes before the data blocks and four of this block.
    QCOMPARE(h.dataEnd(), uint8_t{8});
    QVERIFY(W<QWidget>(h, "groupBoxSpeakerLocation")->isEnabled());
    QCOMPARE(W<QComboBox>(h, "comboBoxSpeakerIndex")->currentText(), QStringLiteral("Front Left"));
    QCOMPARE(editor->sizeUsedInBlock(), uint8_t{2});
    auto* minus = W<QPushButton>(h, "buttonremoveDesc");
    QVERIFY(!minus->isEnabled());
    W<QCheckBox>(h, "checkBoxActive")->click();
    QCOMPARE(Hex(h.bytes(4, 4)), QStringLiteral("E3 14 20 00"));
    W<QPushButton>(h, "buttonAddDesc")->click();
    // The new descriptor is appended as 00 00; the first keeps its Active bit, 0x20.
    QCOMPARE(Hex(h.bytes(4, 6)), QStringLiteral("E5 14 20 00 00 00"));
    QVERIFY(minus->isEnabled());
    minus->click();
    QCOMPARE(Hex(h.bytes(4, 4)), QStringLiteral("E3 14 20 00"));
    QVERIFY(!minus->isEnabled());
    // click() does nothing on a disabled button, so the handler is called directly to show that it
    // refuses by itself, and without a message.
    editor->buttonremoveDesc_Click();
    QCOMPARE(Hex(h.bytes(4, 4)), QStringLiteral("E3 14 20 00"));
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void theBudgetOfThirtyBytes() {
    // 14 descriptors use 28 bytes, which leaves room for exactly one more without coordinates.
    Window h(ImageWith(WithoutCoordinates(14), kBase));
    auto* plus = W<QPushButton>(h, "buttonAddDesc");
    QCOMPARE(Editor(h)->sizeUsedInBlock(), uint8_t{28});
    QVERIFY(plus->isEnabled());
    plus->click();
    QCOMPARE(Editor(h)->sizeUsedInBlock(), uint8_t{30});
    // 30 bytes and the extended tag make 31, the largest five-bit length: 0xE0 | 31 = 0xFF.
    QCOMPARE(h.bytes(4, 1).at(0), uint8_t{0xFF});
    QVERIFY(!plus->isEnabled());
    const auto before = h.block();
    // Coordinates would take three more bytes, 33 in all, so the box must fall back to unchecked.
    W<QCheckBox>(h, "checkBoxCoordinate")->click();
    QVERIFY(!W<QCheckBox>(h, "checkBoxCoordinate")->isChecked());
    QVERIFY(!W<QSpinBox>(h, "numericUpDownX")->isEnabled());
    Editor(h)->buttonAddDesc_Click();
    // One message from the refused box and one from the handler called past its disabled button.
    QCOMPARE(h.dialogs.texts(), QStringList(2, QStringLiteral("Not enough space in block.\n"
                                                              "You have to add a new Speaker Data Block.")));
    QCOMPARE(h.dialogs.shown.at(0).caption, QStringLiteral("Information"));
    QCOMPARE(h.block(), before);
    QCOMPARE(Editor(h)->sizeUsedInBlock(), uint8_t{30});
  }

  void coordinatesNeedRoomInTheExtensionToo() {
    // Filler leaves 2 free bytes beside the locator: fewer than its coordinates take.
    const Bytes image = ImageLeaving({0xE3, 0x14, 0x00, 0x00}, 2, kBase);
    QVERIFY(!image.empty());
    Window h(image);
    // The block uses 2 of its 30 bytes, so its own budget would allow coordinates; the 2 free
    // bytes of the extension, against 3 needed, are what refuses them.
    QCOMPARE(GetCEAEmptySpace(&h.record()), uint8_t{2});
    W<QCheckBox>(h, "checkBoxCoordinate")->click();
    QVERIFY(!W<QCheckBox>(h, "checkBoxCoordinate")->isChecked());
    QCOMPARE(h.dialogs.shown.size(), 1);
    // The flag in the record must be clear as well, not just the box on the page.
    QCOMPARE(h.record().pSpeakerLocationBlock_X[0].SpeakerLocationDesc_X[0].Coordinates_B, 0);
  }

  void valuesNoListNamesStay() {
    // Speaker index 29 and the reserved bits of both bytes.
    Window h(ImageWith({0xE3, 0x14, 0x80, 0xFD}, kBase));
    // 0xFD is 0xE0 | 29. No entry matches 29, so the list shows no selection instead of a wrong
    // speaker.
    QCOMPARE(W<QComboBox>(h, "comboBoxSpeakerIndex")->currentIndex(), -1);
    W<QCheckBox>(h, "checkBoxActive")->click();
    // 0x80 | 0x20 = 0xA0. The second byte stays FD: an edit elsewhere must not write the empty
    // selection back.
    QCOMPARE(Hex(h.bytes(4, 4)), QStringLiteral("E3 14 A0 FD"));
    W<QComboBox>(h, "comboBoxSpeakerIndex")->setCurrentIndex(2);
    // A choice replaces the low five bits and keeps the upper three: 0xE0 | 2 = 0xE2.
    QCOMPARE(Hex(h.bytes(4, 4)), QStringLiteral("E3 14 A0 E2"));
  }

  void realTextIsShortest() {
    // RealText follows the default locale, which is shared by the whole process, so it is set
    // before literal text is compared and put back to the system's at the end.
    QLocale::setDefault(QLocale::c());
    // 127 / 64 in full, without rounding; whole numbers get no decimals, as -2 below shows.
    QCOMPARE(CEASpeakerLocation::RealText(127), QStringLiteral("1.984375"));
    QCOMPARE(CEASpeakerLocation::RealText(-128), QStringLiteral("-2"));
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(CEASpeakerLocation::RealText(32), QStringLiteral("0,5"));
    QLocale::setDefault(QLocale::system());
  }
};

QTEST_MAIN(SpeakerLocationEditorTest)
#include "speakerlocation_editor_test.moc"
