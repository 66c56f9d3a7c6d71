// The speaker location editor: a loaded block shown and written back, "+" and "-" with the
// 30-byte budget, "Coordinates" refused when the bytes are lacking, and values no list names.
#include "CEASpeakerLocation.h"
#include "CEATestSupport.h"

using namespace CEATest;
using namespace EditorTest;

namespace {

const std::vector<uint8_t> kTwo = {0xE8, 0x14, 0x00, 0x00, 0x41, 0x01, 0x40, 0xC0, 0x20};

struct Fixture {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  MainForm form;
  CEASpeakerLocation* editor = nullptr;

  explicit Fixture(const std::vector<uint8_t>& data) {
    OpenImage(form, dialogs, dir, ImageWithData(data));
    editor = EditorOf<CEASpeakerLocation>(form, "SpeakerLocationControl0");
  }
  template <typename T>
  T* w(const char* name) const { return Child<T>(editor, name); }
};

// A block of n descriptors without coordinates, channel i each.
std::vector<uint8_t> WithoutCoordinates(int n) {
  std::vector<uint8_t> data = {static_cast<uint8_t>(0xE0 | (1 + 2 * n)), 0x14};
  for (int i = 0; i < n; ++i) data.insert(data.end(), {static_cast<uint8_t>(i), 0x02});
  return data;
}

}  // namespace

class SpeakerLocationEditorTest : public QObject {
  Q_OBJECT
private slots:
  void aLoadedBlockIsShownAndFillingWritesNothing() {
    Fixture f(kTwo);
    QVERIFY(f.editor != nullptr);
    auto* selector = f.w<QComboBox>("comboBoxSpeakerLocationDescNb");
    QCOMPARE(selector->count(), 2);
    QCOMPARE(f.w<QComboBox>("comboBoxChannelIndex")->currentIndex(), 0);
    QCOMPARE(f.w<QComboBox>("comboBoxSpeakerIndex")->currentText(), QStringLiteral("Front Left"));
    QVERIFY(!f.w<QCheckBox>("checkBoxCoordinate")->isChecked());
    QVERIFY(!f.w<QSpinBox>("numericUpDownX")->isEnabled());
    selector->setCurrentIndex(1);
    QCOMPARE(f.w<QComboBox>("comboBoxChannelIndex")->currentIndex(), 1);
    QCOMPARE(f.w<QComboBox>("comboBoxSpeakerIndex")->currentText(), QStringLiteral("Front Right"));
    QVERIFY(f.w<QCheckBox>("checkBoxCoordinate")->isChecked());
    QCOMPARE(f.w<QSpinBox>("numericUpDownX")->value(), 64);
    QCOMPARE(f.w<QSpinBox>("numericUpDownY")->value(), -64);
    QCOMPARE(f.w<QLineEdit>("textBoxXReal")->text(), QLocale().toString(1));
    QCOMPARE(f.w<QLineEdit>("textBoxZReal")->text(), QLocale().toString(0.5));
    QCOMPARE(f.editor->sizeUsedInBlock(), uint8_t{7});
    QVERIFY(WindowTest::RedBytes(f.form).empty());
    QCOMPARE(GetCEAEmptySpace(&f.form.mpCEAExtensionTable_X[0]), uint8_t{123 - 9});
  }

  void editsGiveTheirBytes_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("bytes");
    QTest::newRow("Active on 1") << "active" << "E8 14 20 00 41 01 40 C0 20";
    QTest::newRow("channel 31 on 2") << "channel" << "E8 14 00 00 5F 01 40 C0 20";
    QTest::newRow("Z -128 on 2") << "z" << "E8 14 00 00 41 01 40 C0 80";
    QTest::newRow("Coordinates on 1") << "coords" << "EB 14 40 00 00 00 00 41 01 40 C0 20";
    QTest::newRow("Coordinates off on 2") << "nocoords" << "E5 14 00 00 01 01";
    QTest::newRow("+") << "add" << "EA 14 00 00 41 01 40 C0 20 00 00";
    QTest::newRow("-") << "remove" << "E3 14 00 00";
  }
  void editsGiveTheirBytes() {
    QFETCH(QString, edit);
    QFETCH(QString, bytes);
    Fixture f(kTwo);
    if (edit == "channel" || edit == "z" || edit == "nocoords") {
      f.w<QComboBox>("comboBoxSpeakerLocationDescNb")->setCurrentIndex(1);
    }
    if (edit == "active") f.w<QCheckBox>("checkBoxActive")->click();
    if (edit == "channel") f.w<QComboBox>("comboBoxChannelIndex")->setCurrentIndex(31);
    if (edit == "z") {
      f.w<QSpinBox>("numericUpDownZ")->setValue(-128);
      QCOMPARE(f.w<QLineEdit>("textBoxZReal")->text(), QLocale().toString(-2));
    }
    if (edit == "coords" || edit == "nocoords") f.w<QCheckBox>("checkBoxCoordinate")->click();
    if (edit == "add") f.w<QPushButton>("buttonAddDesc")->click();
    if (edit == "remove") f.w<QPushButton>("buttonremoveDesc")->click();
    const auto n = static_cast<std::size_t>(QString(bytes).split(QLatin1Char(' ')).size());
    QCOMPARE(Hex(DataBytes(f.form, n)), bytes);
    QVERIFY(f.dialogs.shown.isEmpty());
    QVERIFY(ChecksumsRight(f.form));
  }

  void aNewBlockComesWithADescriptorAndKeepsOne() {
    // A block without descriptors is written as a bare E1 14, which conformance checkers refuse:
    // the Add makes one descriptor and the last one cannot be removed.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    OpenImage(form, dialogs, dir, EmptyImage());
    auto* editor = AddThroughPage<CEASpeakerLocation>(form, 20, "SpeakerLocationControl0");
    QVERIFY(editor != nullptr);
    QCOMPARE(Hex(DataBytes(form, 4)), QStringLiteral("E3 14 00 00"));
    QCOMPARE(DataEnd(form), uint8_t{8});
    QVERIFY(Child<QWidget>(editor, "groupBoxSpeakerLocation")->isEnabled());
    QCOMPARE(Child<QComboBox>(editor, "comboBoxSpeakerIndex")->currentText(), QStringLiteral("Front Left"));
    QCOMPARE(editor->sizeUsedInBlock(), uint8_t{2});
    auto* minus = Child<QPushButton>(editor, "buttonremoveDesc");
    QVERIFY(!minus->isEnabled());
    Child<QCheckBox>(editor, "checkBoxActive")->click();
    QCOMPARE(Hex(DataBytes(form, 4)), QStringLiteral("E3 14 20 00"));
    Child<QPushButton>(editor, "buttonAddDesc")->click();
    QCOMPARE(Hex(DataBytes(form, 6)), QStringLiteral("E5 14 20 00 00 00"));
    QVERIFY(minus->isEnabled());
    minus->click();
    QCOMPARE(Hex(DataBytes(form, 4)), QStringLiteral("E3 14 20 00"));
    QVERIFY(!minus->isEnabled());
    editor->buttonremoveDesc_Click();
    QCOMPARE(Hex(DataBytes(form, 4)), QStringLiteral("E3 14 20 00"));
    QVERIFY(dialogs.shown.isEmpty());
  }

  void theBudgetOfThirtyBytes() {
    Fixture f(WithoutCoordinates(14));
    auto* plus = f.w<QPushButton>("buttonAddDesc");
    QCOMPARE(f.editor->sizeUsedInBlock(), uint8_t{28});
    QVERIFY(plus->isEnabled());
    plus->click();
    QCOMPARE(f.editor->sizeUsedInBlock(), uint8_t{30});
    QCOMPARE(DataBytes(f.form, 1).at(0), uint8_t{0xFF});
    QVERIFY(!plus->isEnabled());
    const auto before = Block(f.form, 1);
    f.w<QCheckBox>("checkBoxCoordinate")->click();
    QVERIFY(!f.w<QCheckBox>("checkBoxCoordinate")->isChecked());
    QVERIFY(!f.w<QSpinBox>("numericUpDownX")->isEnabled());
    f.editor->buttonAddDesc_Click();
    QCOMPARE(f.dialogs.texts(), QStringList(2, QStringLiteral("Not enough space in block.\n"
                                                             "You have to add a new Speaker Data Block.")));
    QCOMPARE(f.dialogs.shown.at(0).caption, QStringLiteral("Information"));
    QCOMPARE(Block(f.form, 1), before);
    QCOMPARE(f.editor->sizeUsedInBlock(), uint8_t{30});
  }

  void coordinatesNeedRoomInTheExtensionToo() {
    // Three full vendor-specific blocks and one of 21 bytes leave 2 free bytes beside the locator.
    std::vector<uint8_t> data;
    for (int i = 0; i < 3; ++i) {
      data.push_back(0x7F);
      data.insert(data.end(), 31, 0x00);
    }
    data.push_back(0x74);
    data.insert(data.end(), 20, 0x00);
    data.insert(data.end(), {0xE3, 0x14, 0x00, 0x00});
    Fixture f(data);
    QCOMPARE(GetCEAEmptySpace(&f.form.mpCEAExtensionTable_X[0]), uint8_t{2});
    f.w<QCheckBox>("checkBoxCoordinate")->click();
    QVERIFY(!f.w<QCheckBox>("checkBoxCoordinate")->isChecked());
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.form.mpCEAExtensionTable_X[0].pSpeakerLocationBlock_X[0].SpeakerLocationDesc_X[0].Coordinates_B, 0);
  }

  void valuesNoListNamesStay() {
    // Speaker index 29 and the reserved bits of both bytes.
    Fixture f({0xE3, 0x14, 0x80, 0xFD});
    QCOMPARE(f.w<QComboBox>("comboBoxSpeakerIndex")->currentIndex(), -1);
    f.w<QCheckBox>("checkBoxActive")->click();
    QCOMPARE(Hex(DataBytes(f.form, 4)), QStringLiteral("E3 14 A0 FD"));
    f.w<QComboBox>("comboBoxSpeakerIndex")->setCurrentIndex(2);
    QCOMPARE(Hex(DataBytes(f.form, 4)), QStringLiteral("E3 14 A0 E2"));
  }

  void realTextIsShortest() {
    QLocale::setDefault(QLocale::c());
    QCOMPARE(CEASpeakerLocation::RealText(127), QStringLiteral("1.984375"));
    QCOMPARE(CEASpeakerLocation::RealText(-128), QStringLiteral("-2"));
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(CEASpeakerLocation::RealText(32), QStringLiteral("0,5"));
    QLocale::setDefault(QLocale::system());
  }
};

QTEST_MAIN(SpeakerLocationEditorTest)
#include "speakerlocation_editor_test.moc"
