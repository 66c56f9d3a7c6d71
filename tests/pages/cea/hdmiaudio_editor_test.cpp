// The HDMI audio editor: a loaded block shown and written back, the descriptor list's "+"
// and "-", the allocation type's meaningful boxes, and the bytes no widget names.
#include <QRadioButton>

#include "CEATestSupport.h"
#include "pages/cea/CEAHDMIAudio.h"

using namespace CEATest;

namespace {

// 8-channel L-PCM at 48 kHz with all sizes, type 22.2 with FL/FR and FC.
const Bytes kOneDescriptor = {0xEB, 0x12, 0x00, 0x01, 0x01, 0x07, 0x04, 0x07, 0x05, 0x00, 0x00, 0x20};

CEAHDMIAudio* Editor(const Window& w) { return w.editor<CEAHDMIAudio>("HDMIAudioControl0"); }
template <typename T>
T* Get(const Window& w, const char* name) {
  return Find<T>(Editor(w), name);
}

// One edit of the one-descriptor block and the bytes it leaves from the block's header on.
struct EditRow {
  const char* name;
  void (*edit)(const Window&);
  const char* bytes;
};

QComboBox* SpeakerType(const Window& w) { return Get<QComboBox>(w, "comboBoxSpeakerAlloc"); }

// clang-format off
const EditRow kEdits[] = {
    {"stream count", [](const Window& w) { Get<QComboBox>(w, "comboBoxMaxStreamCount")->setCurrentIndex(2); },
     "EB 12 02 01 01 07 04 07 05 00 00 20"},
    {"non-mixed", [](const Window& w) { Get<QCheckBox>(w, "checkBoxNonMixed")->click(); }, "EB 12 04 01 01 07 04 07 05 00 00 20"},
    {"32 channels", [](const Window& w) { Get<QSpinBox>(w, "numericUpDownChannelNb")->setValue(32); },
     "EB 12 00 01 01 1F 04 07 05 00 00 20"},
    {"192 kHz", [](const Window& w) { Get<QCheckBox>(w, "checkBox192kHz")->click(); }, "EB 12 00 01 01 07 44 07 05 00 00 20"},
    {"BC under 22.2", [](const Window& w) { Get<QCheckBox>(w, "checkBoxBC")->click(); }, "EB 12 00 01 01 07 04 07 15 00 00 20"},
    {"BC then 10.2",
     [](const Window& w) {
       Get<QCheckBox>(w, "checkBoxBC")->click();
       SpeakerType(w)->setCurrentIndex(0);
     },
     "EB 12 00 01 01 07 04 07 05 00 00 10"},
    {"BC, 10.2, back to 22.2",
     [](const Window& w) {
       Get<QCheckBox>(w, "checkBoxBC")->click();
       SpeakerType(w)->setCurrentIndex(0);
       SpeakerType(w)->setCurrentIndex(1);
     },
     "EB 12 00 01 01 07 04 07 15 00 00 20"},
    {"One Bit Audio, value 5",
     [](const Window& w) {
       Get<QRadioButton>(w, "radioButtonOneBitAudio")->click();
       QVERIFY(Get<QSpinBox>(w, "numericUpDownFormatDependent")->isEnabled());
       QVERIFY(!Get<QCheckBox>(w, "checkBox24bit")->isEnabled());
       Get<QSpinBox>(w, "numericUpDownFormatDependent")->setValue(5);
     },
     "EB 12 00 01 09 07 04 05 05 00 00 20"},
    {"+", [](const Window& w) { Get<QPushButton>(w, "buttonAddDesc")->click(); }, "EF 12 00 02 01 07 04 07 01 00 00 00 05 00 00 20"},
    {"-", [](const Window& w) { Get<QPushButton>(w, "buttonremoveDesc")->click(); }, "E3 12 00 00"},
};
// clang-format on

}  // namespace

class HDMIAudioEditorTest : public QObject {
  Q_OBJECT
private slots:
  void aLoadedBlockIsShownAndFillingWritesNothing() {
    Window f(ImageWith(kOneDescriptor, 3));
    QVERIFY(Editor(f) != nullptr);
    QCOMPARE(Get<QComboBox>(f, "comboBoxMaxStreamCount")->currentText(), QStringLiteral("No Multi-Stream Audio support"));
    QCOMPARE(Get<QComboBox>(f, "comboBoxAudioDescNb")->count(), 1);
    QVERIFY(Get<QRadioButton>(f, "radioButtonLPCM")->isChecked());
    QCOMPARE(Get<QSpinBox>(f, "numericUpDownChannelNb")->value(), 8);
    QVERIFY(Get<QCheckBox>(f, "checkBox48kHz")->isChecked());
    QVERIFY(!Get<QCheckBox>(f, "checkBox44kHz")->isChecked());
    QVERIFY(Get<QCheckBox>(f, "checkBox24bit")->isChecked() && Get<QCheckBox>(f, "checkBox16bit")->isChecked());
    QVERIFY(!Get<QSpinBox>(f, "numericUpDownFormatDependent")->isEnabled());
    QCOMPARE(Get<QComboBox>(f, "comboBoxSpeakerAlloc")->currentIndex(), 1);
    QVERIFY(Get<QCheckBox>(f, "checkBoxFLFR")->isChecked() && Get<QCheckBox>(f, "checkBoxFC")->isChecked());
    QVERIFY(!Get<QCheckBox>(f, "checkBoxBC")->isChecked() && Get<QCheckBox>(f, "checkBoxBC")->isEnabled());
    QVERIFY(!Get<QCheckBox>(f, "checkBoxLSRS")->isEnabled());  // not a 22.2 speaker
    QVERIFY(Get<QWidget>(f, "groupBoxAudioDesc")->isEnabled());
    QVERIFY(WindowTest::RedBytes(f.form).empty());
    QCOMPARE(Hex(f.bytes(4, 12)), Hex(kOneDescriptor));
  }

  void aTypeNibbleNamingNoTypeAndAShortBlockAreWrittenBack() {
    // Nibble 7 and reserved bits: an edit of a rate writes the rest as read.
    Window f(ImageWith({0xEB, 0x12, 0xF8, 0x01, 0xF1, 0xE7, 0x04, 0x87, 0x05, 0x00, 0x00, 0x7F}, 3));
    QVERIFY(Editor(f) != nullptr);
    Get<QCheckBox>(f, "checkBox44kHz")->click();
    QCOMPARE(Hex(f.bytes(4, 12)), QStringLiteral("EB 12 F8 01 F1 E7 06 87 05 00 00 7F"));
    // Read without its second payload byte: the stream count edit keeps the length.
    Window g(ImageWith({0xE2, 0x12, 0x00, 0x41, 0x01}, 3));
    QVERIFY(Editor(g) != nullptr);
    Get<QComboBox>(g, "comboBoxMaxStreamCount")->setCurrentIndex(2);
    QCOMPARE(Hex(g.bytes(4, 5)), QStringLiteral("41 01 E2 12 02"));
    QVERIFY(f.dialogs.shown.isEmpty() && g.dialogs.shown.isEmpty());
  }

  void editsGiveTheirBytes_data() {
    CEATest::AddRowsByName(kEdits);
  }
  void editsGiveTheirBytes() {
    QFETCH(int, r);
    const EditRow& row = kEdits[r];
    Window f(ImageWith(kOneDescriptor, 3));
    row.edit(f);
    if (QTest::currentTestFailed()) return;
    const QString bytes = QLatin1String(row.bytes);
    QCOMPARE(Hex(f.bytes(4, static_cast<std::size_t>(bytes.split(QLatin1Char(' ')).size()))), bytes);
    QVERIFY(f.checksumsRight());
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void bytesNoWidgetShowsStayThroughOtherEdits() {
    // Format code 10 (neither radio), and speaker bits that 10.2 does not show plus an
    // unnamed one: an edit of the stream count leaves every one of them as it was.
    const Bytes odd = {0xEB, 0x12, 0x00, 0x01, 0x0A, 0x01, 0x02, 0x33, 0x51, 0x02, 0xE1, 0x10};
    Window f(ImageWith(odd, 3));
    QVERIFY(!Get<QRadioButton>(f, "radioButtonLPCM")->isChecked());
    QVERIFY(!Get<QRadioButton>(f, "radioButtonOneBitAudio")->isChecked());
    QCOMPARE(Get<QSpinBox>(f, "numericUpDownFormatDependent")->value(), 0x33);
    Get<QComboBox>(f, "comboBoxMaxStreamCount")->setCurrentIndex(3);
    QCOMPARE(Hex(f.bytes(4, 12)), QStringLiteral("EB 12 03 01 0A 01 02 33 51 02 E1 10"));
    // Choosing a type drops what it cannot carry; the unnamed bits still stay.
    // 30.2 writes its boxes as they are shown: only FL/FR was ticked under 10.2.
    Get<QComboBox>(f, "comboBoxSpeakerAlloc")->setCurrentIndex(2);
    QCOMPARE(Hex(f.bytes(4, 12)), QStringLiteral("EB 12 03 01 0A 01 02 33 41 00 E0 30"));
  }

  void aTypeNibbleThatNamesNoTypeIsShownAndKept() {
    // Nibble 5 (held as 4, the nibble minus 1): no named type is shown or written in its place.
    Window f(ImageWith(kOneDescriptor, 3));
    _CEAHDMIAUDIOBLOCK& block = f.record().pHDMIAudioBlock_X[0];
    block.SpeakerAllocType = static_cast<_CEAHDMI3DSPEACKERALLOCTYPE>(4);
    Editor(f)->RefreshControlsValues();
    auto* type = Get<QComboBox>(f, "comboBoxSpeakerAlloc");
    QCOMPARE(type->currentText(), QStringLiteral("Reserved (5)"));
    QVERIFY(!Get<QCheckBox>(f, "checkBoxFLFR")->isEnabled());
    Get<QComboBox>(f, "comboBoxMaxStreamCount")->setCurrentIndex(2);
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
    Window h(ImageWith(Bytes{}, 3));
    h.page()->AddDataBlock(15);
    auto* editor = Editor(h);
    QVERIFY(editor != nullptr);
    QCOMPARE(Hex(h.bytes(4, 4)), QStringLiteral("E3 12 00 00"));
    QCOMPARE(Find<QComboBox>(editor, "comboBoxMaxStreamCount")->currentIndex(), 0);
    QVERIFY(!Find<QWidget>(editor, "groupBoxAudioDesc")->isEnabled());
    QVERIFY(!Find<QWidget>(editor, "panelSpeakerAlloc")->isEnabled());
    QVERIFY(!Find<QPushButton>(editor, "buttonremoveDesc")->isEnabled());
    auto* plus = Find<QPushButton>(editor, "buttonAddDesc");
    for (int i = 0; i < 6; ++i) plus->click();
    QCOMPARE(h.bytes(4, 1).at(0), uint8_t{0xFF});  // 3 + 6 x 4 + 4 = 31
    QVERIFY(!plus->isEnabled());
    editor->buttonAddDesc_Click();  // a seventh: refused without a word
    QCOMPARE(h.record().pHDMIAudioBlock_X[0].HDMI3DAudioDescNb_UB, uint8_t{6});
    QVERIFY(h.dialogs.shown.isEmpty());
    // The new descriptors are L-PCM, one channel; the shown one is still the first.
    QCOMPARE(Find<QComboBox>(editor, "comboBoxAudioDescNb")->currentIndex(), 0);
    QCOMPARE(Find<QSpinBox>(editor, "numericUpDownChannelNb")->value(), 1);
  }

  void plusShowsTheNewDescriptor() {
    // "-" then "+": the widgets leave the removed 8-channel 22.2 descriptor for the new one,
    // so the next edit writes the new descriptor's values, not the old ones.
    Window f(ImageWith(kOneDescriptor, 3));
    Get<QPushButton>(f, "buttonremoveDesc")->click();
    Get<QPushButton>(f, "buttonAddDesc")->click();
    QCOMPARE(Hex(f.bytes(4, 12)), QStringLiteral("EB 12 00 01 01 00 00 00 00 00 00 10"));
    QCOMPARE(Get<QSpinBox>(f, "numericUpDownChannelNb")->value(), 1);
    QCOMPARE(Get<QComboBox>(f, "comboBoxSpeakerAlloc")->currentIndex(), 0);
    QVERIFY(!Get<QCheckBox>(f, "checkBoxFLFR")->isChecked());
    QVERIFY(!Get<QCheckBox>(f, "checkBox48kHz")->isChecked());
    Get<QCheckBox>(f, "checkBox44kHz")->click();
    QCOMPARE(Hex(f.bytes(4, 12)), QStringLiteral("EB 12 00 01 01 00 02 00 00 00 00 10"));
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  // A block read with a descriptor and no speaker descriptor: the speaker page shows the 10.2
  // type with no speaker, and nothing is written there until the user sets a speaker or a type.
  void aSpeakerDescriptorThatIsNotThereIsWrittenOnlyWhenEdited_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("bytes");
    QTest::newRow("channels") << "channels" << "E7 12 00 01 01 03 07 07";
    QTest::newRow("FL/FR") << "flfr" << "EB 12 00 01 01 01 07 07 01 00 00 10";
    QTest::newRow("22.2") << "type" << "EB 12 00 01 01 01 07 07 00 00 00 20";
    QTest::newRow("FL/FR ticked and cleared") << "flfr twice" << "E7 12 00 01 01 01 07 07";
    // A list emptied and begun again is a new one: its first descriptor brings the speaker descriptor.
    QTest::newRow("- then +") << "minus plus" << "EB 12 00 01 01 00 00 00 00 00 00 10";
  }
  void aSpeakerDescriptorThatIsNotThereIsWrittenOnlyWhenEdited() {
    QFETCH(QString, edit);
    QFETCH(QString, bytes);
    Window f(ImageWith({0xE7, 0x12, 0x00, 0x01, 0x01, 0x01, 0x07, 0x07}, 3));
    QVERIFY(Editor(f) != nullptr);
    QCOMPARE(Get<QComboBox>(f, "comboBoxSpeakerAlloc")->currentIndex(), 0);
    QVERIFY(Get<QCheckBox>(f, "checkBoxFLFR")->isEnabled() && !Get<QCheckBox>(f, "checkBoxFLFR")->isChecked());
    QVERIFY(!f.form.isModified());
    if (edit == "channels") Get<QSpinBox>(f, "numericUpDownChannelNb")->setValue(4);
    if (edit.startsWith("flfr")) Get<QCheckBox>(f, "checkBoxFLFR")->click();
    if (edit == "flfr twice") Get<QCheckBox>(f, "checkBoxFLFR")->click();
    if (edit == "type") Get<QComboBox>(f, "comboBoxSpeakerAlloc")->setCurrentIndex(1);
    if (edit == "minus plus") {
      Get<QPushButton>(f, "buttonremoveDesc")->click();
      Get<QPushButton>(f, "buttonAddDesc")->click();
    }
    QCOMPARE(Hex(f.dataBlocks()), bytes);
    QVERIFY(f.dialogs.shown.isEmpty());
    QVERIFY(f.checksumsRight());
  }

  void aCountWithoutItsDescriptorsStaysUntilTheListChanges() {
    // Count bits of 7 and no room for a descriptor: an edit of the stream count keeps them; the
    // first "+" writes the count the block then holds, with its speaker descriptor.
    Window f(ImageWith({0xE3, 0x12, 0x00, 0x07}, 3));
    QVERIFY(Editor(f) != nullptr);
    QCOMPARE(Get<QComboBox>(f, "comboBoxAudioDescNb")->count(), 0);
    Get<QComboBox>(f, "comboBoxMaxStreamCount")->setCurrentIndex(1);
    QCOMPARE(Hex(f.dataBlocks()), QStringLiteral("E3 12 01 07"));
    Get<QPushButton>(f, "buttonAddDesc")->click();
    QCOMPARE(Hex(f.dataBlocks()), QStringLiteral("EB 12 01 01 01 00 00 00 00 00 00 10"));
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void theFirstDescriptorNeedsEightFreeBytes() {
    // Filler beside the HDMI audio block leaves 4 free bytes.
    Window f(ImageLeaving({0xE3, 0x12, 0x00, 0x00}, 4, 3));
    QVERIFY(Editor(f) != nullptr);
    QCOMPARE(GetCEAEmptySpace(&f.record()), uint8_t{4});
    Get<QPushButton>(f, "buttonAddDesc")->click();
    QCOMPARE(f.record().pHDMIAudioBlock_X[0].HDMI3DAudioDescNb_UB, uint8_t{0});
    QVERIFY(f.dialogs.shown.isEmpty());
  }
};

QTEST_MAIN(HDMIAudioEditorTest)
#include "hdmiaudio_editor_test.moc"
