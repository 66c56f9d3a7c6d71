// The HDMI audio editor: a loaded block shown and written back, the descriptor list's "+"
// and "-", the allocation type's meaningful boxes, and the bytes no widget names.
#include <QRadioButton>

#include "CEAHDMIAudio.h"
#include "CEATestSupport.h"

using namespace CEATest;
using namespace EditorTest;

namespace {

// 8-channel L-PCM at 48 kHz with all sizes, type 22.2 with FL/FR and FC.
const std::vector<uint8_t> kOneDescriptor = {0xEB, 0x12, 0x00, 0x01, 0x01, 0x07, 0x04,
                                             0x07, 0x05, 0x00, 0x00, 0x20};

struct Fixture {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  MainForm form;
  CEAHDMIAudio* editor = nullptr;

  explicit Fixture(const std::vector<uint8_t>& data) {
    OpenImage(form, dialogs, dir, ImageWithData(data));
    editor = EditorOf<CEAHDMIAudio>(form, "HDMIAudioControl0");
  }
  template <typename T>
  T* w(const char* name) const { return Child<T>(editor, name); }
  QCheckBox* speaker(const char* name) const { return w<QCheckBox>(name); }
};

}  // namespace

class HDMIAudioEditorTest : public QObject {
  Q_OBJECT
private slots:
  void aLoadedBlockIsShownAndFillingWritesNothing() {
    Fixture f(kOneDescriptor);
    QVERIFY(f.editor != nullptr);
    QCOMPARE(f.w<QComboBox>("comboBoxMaxStreamCount")->currentText(), QStringLiteral("No Multi-Stream Audio support"));
    QCOMPARE(f.w<QComboBox>("comboBoxAudioDescNb")->count(), 1);
    QVERIFY(f.w<QRadioButton>("radioButtonLPCM")->isChecked());
    QCOMPARE(f.w<QSpinBox>("numericUpDownChannelNb")->value(), 8);
    QVERIFY(f.w<QCheckBox>("checkBox48kHz")->isChecked());
    QVERIFY(!f.w<QCheckBox>("checkBox44kHz")->isChecked());
    QVERIFY(f.w<QCheckBox>("checkBox24bit")->isChecked() && f.w<QCheckBox>("checkBox16bit")->isChecked());
    QVERIFY(!f.w<QSpinBox>("numericUpDownFormatDependent")->isEnabled());
    QCOMPARE(f.w<QComboBox>("comboBoxSpeakerAlloc")->currentIndex(), 1);
    QVERIFY(f.speaker("checkBoxFLFR")->isChecked() && f.speaker("checkBoxFC")->isChecked());
    QVERIFY(!f.speaker("checkBoxBC")->isChecked() && f.speaker("checkBoxBC")->isEnabled());
    QVERIFY(!f.speaker("checkBoxLSRS")->isEnabled());  // not a 22.2 speaker
    QVERIFY(f.w<QWidget>("groupBoxAudioDesc")->isEnabled());
    QVERIFY(WindowTest::RedBytes(f.form).empty());
    QCOMPARE(Hex(DataBytes(f.form, 12)), Hex(kOneDescriptor));
  }

  void aTypeNibbleNamingNoTypeAndAShortBlockAreWrittenBack() {
    // Nibble 7 and reserved bits: an edit of a rate writes the rest as read.
    Fixture f({0xEB, 0x12, 0xF8, 0x01, 0xF1, 0xE7, 0x04, 0x87, 0x05, 0x00, 0x00, 0x7F});
    QVERIFY(f.editor != nullptr);
    f.w<QCheckBox>("checkBox44kHz")->click();
    QCOMPARE(Hex(DataBytes(f.form, 12)), QStringLiteral("EB 12 F8 01 F1 E7 06 87 05 00 00 7F"));
    // Read without its second payload byte: the stream count edit keeps the length.
    Fixture g({0xE2, 0x12, 0x00, 0x41, 0x01});
    QVERIFY(g.editor != nullptr);
    g.w<QComboBox>("comboBoxMaxStreamCount")->setCurrentIndex(2);
    QCOMPARE(Hex(DataBytes(g.form, 5)), QStringLiteral("41 01 E2 12 02"));
    QVERIFY(f.dialogs.shown.isEmpty() && g.dialogs.shown.isEmpty());
  }

  void editsGiveTheirBytes_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("bytes");
    QTest::newRow("stream count") << "streams" << "EB 12 02 01 01 07 04 07 05 00 00 20";
    QTest::newRow("non-mixed") << "nonmixed" << "EB 12 04 01 01 07 04 07 05 00 00 20";
    QTest::newRow("32 channels") << "channels" << "EB 12 00 01 01 1F 04 07 05 00 00 20";
    QTest::newRow("192 kHz") << "rate" << "EB 12 00 01 01 07 44 07 05 00 00 20";
    QTest::newRow("BC under 22.2") << "bc" << "EB 12 00 01 01 07 04 07 15 00 00 20";
    QTest::newRow("BC then 10.2") << "bc-10.2" << "EB 12 00 01 01 07 04 07 05 00 00 10";
    QTest::newRow("BC, 10.2, back to 22.2") << "bc-10.2-22.2" << "EB 12 00 01 01 07 04 07 15 00 00 20";
    QTest::newRow("One Bit Audio, value 5") << "onebit" << "EB 12 00 01 09 07 04 05 05 00 00 20";
    QTest::newRow("+") << "add" << "EF 12 00 02 01 07 04 07 01 00 00 00 05 00 00 20";
    QTest::newRow("-") << "remove" << "E3 12 00 00";
  }
  void editsGiveTheirBytes() {
    QFETCH(QString, edit);
    QFETCH(QString, bytes);
    Fixture f(kOneDescriptor);
    auto* type = f.w<QComboBox>("comboBoxSpeakerAlloc");
    if (edit == "streams") f.w<QComboBox>("comboBoxMaxStreamCount")->setCurrentIndex(2);
    if (edit == "nonmixed") f.w<QCheckBox>("checkBoxNonMixed")->click();
    if (edit == "channels") f.w<QSpinBox>("numericUpDownChannelNb")->setValue(32);
    if (edit == "rate") f.w<QCheckBox>("checkBox192kHz")->click();
    if (edit.startsWith("bc")) f.speaker("checkBoxBC")->click();
    if (edit.startsWith("bc-10.2")) type->setCurrentIndex(0);
    if (edit == "bc-10.2-22.2") type->setCurrentIndex(1);
    if (edit == "onebit") {
      f.w<QRadioButton>("radioButtonOneBitAudio")->click();
      QVERIFY(f.w<QSpinBox>("numericUpDownFormatDependent")->isEnabled());
      QVERIFY(!f.w<QCheckBox>("checkBox24bit")->isEnabled());
      f.w<QSpinBox>("numericUpDownFormatDependent")->setValue(5);
    }
    if (edit == "add") f.w<QPushButton>("buttonAddDesc")->click();
    if (edit == "remove") f.w<QPushButton>("buttonremoveDesc")->click();
    const auto expected = QString(bytes).split(QLatin1Char(' '));
    QCOMPARE(Hex(DataBytes(f.form, static_cast<std::size_t>(expected.size()))), bytes);
    QVERIFY(ChecksumsRight(f.form));
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void bytesNoWidgetShowsStayThroughOtherEdits() {
    // Format code 10 (neither radio), and speaker bits that 10.2 does not show plus an
    // unnamed one: an edit of the stream count leaves every one of them as it was.
    const std::vector<uint8_t> odd = {0xEB, 0x12, 0x00, 0x01, 0x0A, 0x01, 0x02, 0x33, 0x51, 0x02, 0xE1, 0x10};
    Fixture f(odd);
    QVERIFY(!f.w<QRadioButton>("radioButtonLPCM")->isChecked());
    QVERIFY(!f.w<QRadioButton>("radioButtonOneBitAudio")->isChecked());
    QCOMPARE(f.w<QSpinBox>("numericUpDownFormatDependent")->value(), 0x33);
    f.w<QComboBox>("comboBoxMaxStreamCount")->setCurrentIndex(3);
    QCOMPARE(Hex(DataBytes(f.form, 12)), QStringLiteral("EB 12 03 01 0A 01 02 33 51 02 E1 10"));
    // Choosing a type drops what it cannot carry; the unnamed bits still stay.
    // 30.2 writes its boxes as they are shown: only FL/FR was ticked under 10.2.
    f.w<QComboBox>("comboBoxSpeakerAlloc")->setCurrentIndex(2);
    QCOMPARE(Hex(DataBytes(f.form, 12)), QStringLiteral("EB 12 03 01 0A 01 02 33 41 00 E0 30"));
  }

  void aTypeNibbleThatNamesNoTypeIsShownAndKept() {
    // Nibble 5 (held as 4, the nibble minus 1): no named type is shown or written in its place.
    Fixture f(kOneDescriptor);
    _CEAHDMIAUDIOBLOCK& block = f.form.mpCEAExtensionTable_X[0].pHDMIAudioBlock_X[0];
    block.SpeakerAllocType = static_cast<_CEAHDMI3DSPEACKERALLOCTYPE>(4);
    f.editor->RefreshControlsValues();
    auto* type = f.w<QComboBox>("comboBoxSpeakerAlloc");
    QCOMPARE(type->currentText(), QStringLiteral("Reserved (5)"));
    QVERIFY(!f.speaker("checkBoxFLFR")->isEnabled());
    f.w<QComboBox>("comboBoxMaxStreamCount")->setCurrentIndex(2);
    QCOMPARE(static_cast<int>(block.SpeakerAllocType), 4);
    QCOMPARE(Hex({block.SpeakerAlloc_UB[0], block.SpeakerAlloc_UB[1], block.SpeakerAlloc_UB[2]}),
             QStringLiteral("05 00 00"));
    // A named type chosen over it takes its place, and the stored entry leaves the list.
    type->setCurrentIndex(0);
    QCOMPARE(static_cast<int>(block.SpeakerAllocType), 0);
    QCOMPARE(type->count(), 3);
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void aNewBlockAndTheDescriptorLimits() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    OpenImage(form, dialogs, dir, EmptyImage());
    auto* editor = AddThroughPage<CEAHDMIAudio>(form, 15, "HDMIAudioControl0");
    QVERIFY(editor != nullptr);
    QCOMPARE(Hex(DataBytes(form, 4)), QStringLiteral("E3 12 00 00"));
    QCOMPARE(Child<QComboBox>(editor, "comboBoxMaxStreamCount")->currentIndex(), 0);
    QVERIFY(!Child<QWidget>(editor, "groupBoxAudioDesc")->isEnabled());
    QVERIFY(!Child<QWidget>(editor, "panelSpeakerAlloc")->isEnabled());
    QVERIFY(!Child<QPushButton>(editor, "buttonremoveDesc")->isEnabled());
    auto* plus = Child<QPushButton>(editor, "buttonAddDesc");
    for (int i = 0; i < 6; ++i) plus->click();
    QCOMPARE(DataBytes(form, 1).at(0), uint8_t{0xFF});  // 3 + 6 x 4 + 4 = 31
    QVERIFY(!plus->isEnabled());
    editor->buttonAddDesc_Click();  // a seventh: refused without a word
    QCOMPARE(form.mpCEAExtensionTable_X[0].pHDMIAudioBlock_X[0].HDMI3DAudioDescNb_UB, uint8_t{6});
    QVERIFY(dialogs.shown.isEmpty());
    // The new descriptors are L-PCM, one channel; the shown one is still the first.
    QCOMPARE(Child<QComboBox>(editor, "comboBoxAudioDescNb")->currentIndex(), 0);
    QCOMPARE(Child<QSpinBox>(editor, "numericUpDownChannelNb")->value(), 1);
  }

  void plusShowsTheNewDescriptor() {
    // "-" then "+": the widgets leave the removed 8-channel 22.2 descriptor for the new one,
    // so the next edit writes the new descriptor's values, not the old ones.
    Fixture f(kOneDescriptor);
    f.w<QPushButton>("buttonremoveDesc")->click();
    f.w<QPushButton>("buttonAddDesc")->click();
    QCOMPARE(Hex(DataBytes(f.form, 12)), QStringLiteral("EB 12 00 01 01 00 00 00 00 00 00 10"));
    QCOMPARE(f.w<QSpinBox>("numericUpDownChannelNb")->value(), 1);
    QCOMPARE(f.w<QComboBox>("comboBoxSpeakerAlloc")->currentIndex(), 0);
    QVERIFY(!f.speaker("checkBoxFLFR")->isChecked());
    QVERIFY(!f.w<QCheckBox>("checkBox48kHz")->isChecked());
    f.w<QCheckBox>("checkBox44kHz")->click();
    QCOMPARE(Hex(DataBytes(f.form, 12)), QStringLiteral("EB 12 00 01 01 00 02 00 00 00 00 10"));
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void theFirstDescriptorNeedsEightFreeBytes() {
    // 115 bytes of vendor-specific data plus the HDMI audio block leave 4 free bytes.
    std::vector<uint8_t> data;
    for (int i = 0; i < 3; ++i) {
      data.push_back(0x7F);
      data.insert(data.end(), 31, 0x00);
    }
    data.push_back(0x72);  // 18 + 1 bytes
    data.insert(data.end(), 18, 0x00);
    data.insert(data.end(), {0xE3, 0x12, 0x00, 0x00});
    Fixture f(data);
    QVERIFY(f.editor != nullptr);
    QCOMPARE(GetCEAEmptySpace(&f.form.mpCEAExtensionTable_X[0]), uint8_t{4});
    f.w<QPushButton>("buttonAddDesc")->click();
    QCOMPARE(f.form.mpCEAExtensionTable_X[0].pHDMIAudioBlock_X[0].HDMI3DAudioDescNb_UB, uint8_t{0});
    QVERIFY(f.dialogs.shown.isEmpty());
  }
};

QTEST_MAIN(HDMIAudioEditorTest)
#include "hdmiaudio_editor_test.moc"
