// The room configuration editor: a loaded block shown and written back, the cascades of
// "Speaker", "SLD" and "Display", the real-value boxes, and a block whose Speaker flag is clear.
#include "CEARoomConfiguration.h"
#include "CEATestSupport.h"

using namespace CEATest;
using namespace EditorTest;

namespace {

const std::vector<uint8_t> kLoaded = {0xEB, 0x13, 0x45, 0x0F, 0x00, 0x00, 0x20, 0x20, 0x10, 0x00, 0x20, 0xE0};

struct Fixture {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  MainForm form;
  CEARoomConfiguration* editor = nullptr;

  explicit Fixture(const std::vector<uint8_t>& data) {
    OpenImage(form, dialogs, dir, ImageWithData(data));
    editor = EditorOf<CEARoomConfiguration>(form, "RoomConfigurationControl0");
  }
  template <typename T>
  T* w(const char* name) const { return Child<T>(editor, name); }
  QString bytes() const { return Hex(DataBytes(form, 12)); }
};

}  // namespace

class RoomConfigEditorTest : public QObject {
  Q_OBJECT
private slots:
  void aLoadedBlockIsShownAndFillingWritesNothing() {
    Fixture f(kLoaded);
    QVERIFY(f.editor != nullptr);
    QVERIFY(f.w<QCheckBox>("checkBoxSpeaker")->isChecked());
    QVERIFY(!f.w<QCheckBox>("checkBoxSLD")->isChecked());
    QVERIFY(!f.w<QCheckBox>("checkBoxDisplay")->isChecked());
    QCOMPARE(f.w<QSpinBox>("numericUpDownSpeakerCount")->value(), 5);
    for (const char* on : {"checkBoxFLFR", "checkBoxLFE1", "checkBoxFC", "checkBoxBLBR"}) {
      QVERIFY2(f.w<QCheckBox>(on)->isChecked(), on);
    }
    QVERIFY(!f.w<QCheckBox>("checkBoxBC")->isChecked());
    // SLD and Display are clear, and still the values load: flags come before values.
    QCOMPARE(f.w<QSpinBox>("numericUpDownXMax")->value(), 32);
    QCOMPARE(f.w<QSpinBox>("numericUpDownZMax")->value(), 16);
    QVERIFY(!f.w<QSpinBox>("numericUpDownXMax")->isEnabled());
    QCOMPARE(f.w<QSpinBox>("numericUpDownDisplayY")->value(), 32);
    QCOMPARE(f.w<QSpinBox>("numericUpDownDisplayZ")->value(), -32);
    QCOMPARE(f.w<QLineEdit>("textBoxDisplayYReal")->text(), QLocale().toString(0.5));
    QCOMPARE(f.w<QLineEdit>("textBoxDisplayZReal")->text(), QLocale().toString(-0.5));
    QVERIFY(WindowTest::RedBytes(f.form).empty());
    // An edit elsewhere writes the loaded values back unchanged.
    f.w<QCheckBox>("checkBoxBC")->click();
    QCOMPARE(f.bytes(), QStringLiteral("EB 13 45 1F 00 00 20 20 10 00 20 E0"));
  }

  void theShortFormKeepsItsLength() {
    // The form without maximum and display bytes: an edit of its mask stays within it; only a
    // value past it brings the bytes up to that value.
    Fixture f({0xE5, 0x13, 0x45, 0x0F, 0x00, 0x00, 0x41, 0x10});
    QVERIFY(f.editor != nullptr);
    f.w<QCheckBox>("checkBoxBC")->click();
    QCOMPARE(Hex(DataBytes(f.form, 8)), QStringLiteral("41 10 E5 13 45 1F 00 00"));
    f.w<QCheckBox>("checkBoxSLD")->click();
    f.w<QSpinBox>("numericUpDownXMax")->setValue(100);
    QCOMPARE(Hex(DataBytes(f.form, 11)), QStringLiteral("41 10 E6 13 65 1F 00 00 64 00 00"));
    QVERIFY(ChecksumsRight(f.form));
  }

  void aRefillLoadsTheValuesAfterTheFlags() {
    // The widgets show SLD and Display set; the element now has both clear but keeps its
    // maxima and display position: unticking them in the refill must not zero the values.
    std::vector<uint8_t> full = kLoaded;
    full[2] = 0xE5;
    Fixture f(full);
    QVERIFY(f.w<QCheckBox>("checkBoxSLD")->isChecked() && f.w<QCheckBox>("checkBoxDisplay")->isChecked());
    uint8_t* data = f.form.mpCEAExtensionTable_X[0].pRoomConfigBlock_X[0].Data_UB;
    data[1] = 0x45;
    f.editor->RefreshControlsValues();
    QVERIFY(!f.w<QCheckBox>("checkBoxSLD")->isChecked() && !f.w<QCheckBox>("checkBoxDisplay")->isChecked());
    QCOMPARE(f.w<QSpinBox>("numericUpDownXMax")->value(), 32);
    QCOMPARE(f.w<QSpinBox>("numericUpDownZMax")->value(), 16);
    QCOMPARE(f.w<QSpinBox>("numericUpDownDisplayZ")->value(), -32);
    f.w<QCheckBox>("checkBoxBC")->click();
    QCOMPARE(f.bytes(), QStringLiteral("EB 13 45 1F 00 00 20 20 10 00 20 E0"));
  }

  void editsGiveTheirBytes_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("bytes");
    QTest::newRow("untick Speaker") << "speaker-off" << "EB 13 00 00 00 00 00 00 00 00 00 00";
    QTest::newRow("untick, tick Speaker") << "speaker-off-on" << "EB 13 40 00 00 00 00 00 00 00 00 00";
    QTest::newRow("SLD, X Max 100") << "sld" << "EB 13 65 0F 00 00 64 20 10 00 20 E0";
    QTest::newRow("Display, X 127") << "display" << "EB 13 C5 0F 00 00 20 20 10 7F 20 E0";
    QTest::newRow("count 31") << "count" << "EB 13 5F 0F 00 00 20 20 10 00 20 E0";
    QTest::newRow("TpLS/TpRS") << "mask" << "EB 13 45 0F 00 08 20 20 10 00 20 E0";
  }
  void editsGiveTheirBytes() {
    QFETCH(QString, edit);
    QFETCH(QString, bytes);
    Fixture f(kLoaded);
    if (edit.startsWith("speaker-off")) {
      f.w<QCheckBox>("checkBoxSpeaker")->click();
      QVERIFY(!f.w<QCheckBox>("checkBoxSLD")->isEnabled());
      QVERIFY(!f.w<QCheckBox>("checkBoxFLFR")->isChecked() && !f.w<QCheckBox>("checkBoxFLFR")->isEnabled());
      QVERIFY(!f.w<QCheckBox>("checkBoxDisplay")->isEnabled());
      QVERIFY(!f.w<QSpinBox>("numericUpDownDisplayY")->isEnabled());
    }
    if (edit == "speaker-off-on") {
      f.w<QCheckBox>("checkBoxSpeaker")->click();
      QVERIFY(f.w<QCheckBox>("checkBoxSLD")->isEnabled() && f.w<QCheckBox>("checkBoxDisplay")->isEnabled());
    }
    if (edit == "sld") {
      f.w<QCheckBox>("checkBoxSLD")->click();
      QVERIFY(f.w<QSpinBox>("numericUpDownXMax")->isEnabled());
      f.w<QSpinBox>("numericUpDownXMax")->setValue(100);
    }
    if (edit == "display") {
      f.w<QCheckBox>("checkBoxDisplay")->click();
      f.w<QSpinBox>("numericUpDownDisplayX")->setValue(127);
      QCOMPARE(f.w<QLineEdit>("textBoxDisplayXReal")->text(),
               QLocale().toString(1.984375, 'g', QLocale::FloatingPointShortest));
    }
    if (edit == "count") f.w<QSpinBox>("numericUpDownSpeakerCount")->setValue(31);
    if (edit == "mask") f.w<QCheckBox>("checkBoxTpLSTpRS")->click();
    // The block stays in the image whatever its Speaker flag.
    QCOMPARE(f.bytes(), bytes);
    QVERIFY(ChecksumsRight(f.form));
  }

  void aNewBlockIsWrittenAtOnce() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    OpenImage(form, dialogs, dir, EmptyImage());
    auto* editor = AddThroughPage<CEARoomConfiguration>(form, 19, "RoomConfigurationControl0");
    QVERIFY(editor != nullptr);
    QCOMPARE(Hex(DataBytes(form, 12)), QStringLiteral("EB 13 00 00 00 00 00 00 00 00 00 00"));
    QCOMPARE(GetCEAEmptySpace(&form.mpCEAExtensionTable_X[0]), uint8_t{123 - 12});
    QVERIFY(Child<QCheckBox>(editor, "checkBoxSpeaker")->isEnabled());
    QVERIFY(!Child<QCheckBox>(editor, "checkBoxSLD")->isEnabled());
    QVERIFY(!Child<QSpinBox>(editor, "numericUpDownSpeakerCount")->isEnabled());
    QVERIFY(!Child<QSpinBox>(editor, "numericUpDownDisplayX")->isEnabled());
    Child<QCheckBox>(editor, "checkBoxSpeaker")->click();
    QCOMPARE(Hex(DataBytes(form, 12)), QStringLiteral("EB 13 40 00 00 00 00 00 00 00 00 00"));
  }

  void bitsNoBoxNamesAndAClearSpeakerFlagSurvive() {
    // Speaker clear with display data, a short block of 8 bytes, mask bits no box names.
    const std::vector<uint8_t> odd = {0xE8, 0x13, 0x80, 0x40, 0x00, 0xF0, 0x00, 0x00, 0x00};
    Fixture f(odd);
    QVERIFY(f.editor != nullptr);
    QVERIFY(!f.w<QCheckBox>("checkBoxSpeaker")->isChecked());
    QVERIFY(f.w<QCheckBox>("checkBoxDisplay")->isChecked());
    QCOMPARE(Hex(DataBytes(f.form, 9)), Hex(odd));
    f.w<QCheckBox>("checkBoxSpeaker")->click();
    // The block keeps the length it was read with; the unnamed bits stay.
    QCOMPARE(Hex(DataBytes(f.form, 9)), QStringLiteral("E8 13 C0 40 00 F0 00 00 00"));
  }
};

QTEST_MAIN(RoomConfigEditorTest)
#include "roomconfig_editor_test.moc"
