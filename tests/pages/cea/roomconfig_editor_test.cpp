// The room configuration editor: a loaded block shown and written back, the cascades of
// "Speaker", "SLD" and "Display", the real-value boxes, and a block whose Speaker flag is clear.
#include "CEATestSupport.h"
#include "pages/cea/CEARoomConfiguration.h"

using namespace CEATest;

namespace {

const Bytes kLoaded = {0xEB, 0x13, 0x45, 0x0F, 0x00, 0x00, 0x20, 0x20, 0x10, 0x00, 0x20, 0xE0};

CEARoomConfiguration* Editor(const Window& w) {
  return w.editor<CEARoomConfiguration>("RoomConfigurationControl0");
}
template <typename T>
T* Get(const Window& w, const char* name) {
  return Find<T>(Editor(w), name);
}
// The 12 bytes of the block's long form, as text.
QString Written(const Window& w) { return Hex(w.bytes(4, 12)); }

// One edit of the loaded block and the 12 bytes it leaves.
struct EditRow {
  const char* name;
  void (*edit)(const Window&);
  const char* bytes;
};

// Unticks Speaker: every other part of the block closes with it.
void SpeakerOff(const Window& f) {
  Get<QCheckBox>(f, "checkBoxSpeaker")->click();
  QVERIFY(!Get<QCheckBox>(f, "checkBoxSLD")->isEnabled());
  QVERIFY(!Get<QCheckBox>(f, "checkBoxFLFR")->isChecked() && !Get<QCheckBox>(f, "checkBoxFLFR")->isEnabled());
  QVERIFY(!Get<QCheckBox>(f, "checkBoxDisplay")->isEnabled());
  QVERIFY(!Get<QSpinBox>(f, "numericUpDownDisplayY")->isEnabled());
}

// clang-format off
const EditRow kEdits[] = {
    {"untick Speaker", SpeakerOff, "EB 13 00 00 00 00 00 00 00 00 00 00"},
    {"untick, tick Speaker",
     [](const Window& f) {
       SpeakerOff(f);
       if (QTest::currentTestFailed()) return;
       Get<QCheckBox>(f, "checkBoxSpeaker")->click();
       QVERIFY(Get<QCheckBox>(f, "checkBoxSLD")->isEnabled() && Get<QCheckBox>(f, "checkBoxDisplay")->isEnabled());
     },
     "EB 13 40 00 00 00 00 00 00 00 00 00"},
    {"SLD, X Max 100",
     [](const Window& f) {
       Get<QCheckBox>(f, "checkBoxSLD")->click();
       QVERIFY(Get<QSpinBox>(f, "numericUpDownXMax")->isEnabled());
       Get<QSpinBox>(f, "numericUpDownXMax")->setValue(100);
     },
     "EB 13 65 0F 00 00 64 20 10 00 20 E0"},
    {"Display, X 127",
     [](const Window& f) {
       Get<QCheckBox>(f, "checkBoxDisplay")->click();
       Get<QSpinBox>(f, "numericUpDownDisplayX")->setValue(127);
       QCOMPARE(Get<QLineEdit>(f, "textBoxDisplayXReal")->text(),
                QLocale().toString(1.984375, 'g', QLocale::FloatingPointShortest));
     },
     "EB 13 C5 0F 00 00 20 20 10 7F 20 E0"},
    {"count 31", [](const Window& f) { Get<QSpinBox>(f, "numericUpDownSpeakerCount")->setValue(31); },
     "EB 13 5F 0F 00 00 20 20 10 00 20 E0"},
    {"TpLS/TpRS", [](const Window& f) { Get<QCheckBox>(f, "checkBoxTpLSTpRS")->click(); }, "EB 13 45 0F 00 08 20 20 10 00 20 E0"},
};
// clang-format on

}  // namespace

class RoomConfigEditorTest : public QObject {
  Q_OBJECT
private slots:
  void aLoadedBlockIsShownAndFillingWritesNothing() {
    Window f(ImageWith(kLoaded, 3));
    QVERIFY(Editor(f) != nullptr);
    QVERIFY(Get<QCheckBox>(f, "checkBoxSpeaker")->isChecked());
    QVERIFY(!Get<QCheckBox>(f, "checkBoxSLD")->isChecked());
    QVERIFY(!Get<QCheckBox>(f, "checkBoxDisplay")->isChecked());
    QCOMPARE(Get<QSpinBox>(f, "numericUpDownSpeakerCount")->value(), 5);
    for (const char* on : {"checkBoxFLFR", "checkBoxLFE1", "checkBoxFC", "checkBoxBLBR"}) {
      QVERIFY2(Get<QCheckBox>(f, on)->isChecked(), on);
    }
    QVERIFY(!Get<QCheckBox>(f, "checkBoxBC")->isChecked());
    // SLD and Display are clear, and still the values load: flags come before values.
    QCOMPARE(Get<QSpinBox>(f, "numericUpDownXMax")->value(), 32);
    QCOMPARE(Get<QSpinBox>(f, "numericUpDownZMax")->value(), 16);
    QVERIFY(!Get<QSpinBox>(f, "numericUpDownXMax")->isEnabled());
    QCOMPARE(Get<QSpinBox>(f, "numericUpDownDisplayY")->value(), 32);
    QCOMPARE(Get<QSpinBox>(f, "numericUpDownDisplayZ")->value(), -32);
    QCOMPARE(Get<QLineEdit>(f, "textBoxDisplayYReal")->text(), QLocale().toString(0.5));
    QCOMPARE(Get<QLineEdit>(f, "textBoxDisplayZReal")->text(), QLocale().toString(-0.5));
    QVERIFY(WindowTest::RedBytes(f.form).empty());
    // An edit elsewhere writes the loaded values back unchanged.
    Get<QCheckBox>(f, "checkBoxBC")->click();
    QCOMPARE(Written(f), QStringLiteral("EB 13 45 1F 00 00 20 20 10 00 20 E0"));
  }

  void theShortFormKeepsItsLength() {
    // The form without maximum and display bytes: an edit of its mask stays within it; only a
    // value past it brings the bytes up to that value.
    Window f(ImageWith({0xE5, 0x13, 0x45, 0x0F, 0x00, 0x00, 0x41, 0x10}, 3));
    QVERIFY(Editor(f) != nullptr);
    Get<QCheckBox>(f, "checkBoxBC")->click();
    QCOMPARE(Hex(f.bytes(4, 8)), QStringLiteral("41 10 E5 13 45 1F 00 00"));
    Get<QCheckBox>(f, "checkBoxSLD")->click();
    Get<QSpinBox>(f, "numericUpDownXMax")->setValue(100);
    QCOMPARE(Hex(f.bytes(4, 11)), QStringLiteral("41 10 E6 13 65 1F 00 00 64 00 00"));
    QVERIFY(f.checksumsRight());
  }

  void aRefillLoadsTheValuesAfterTheFlags() {
    // The widgets show SLD and Display set; the element now has both clear but keeps its
    // maxima and display position: unticking them in the refill must not zero the values.
    Bytes full = kLoaded;
    full[2] = 0xE5;
    Window f(ImageWith(full, 3));
    QVERIFY(Get<QCheckBox>(f, "checkBoxSLD")->isChecked() && Get<QCheckBox>(f, "checkBoxDisplay")->isChecked());
    uint8_t* data = f.record().pRoomConfigBlock_X[0].Data_UB;
    data[1] = 0x45;
    Editor(f)->RefreshControlsValues();
    QVERIFY(!Get<QCheckBox>(f, "checkBoxSLD")->isChecked() && !Get<QCheckBox>(f, "checkBoxDisplay")->isChecked());
    QCOMPARE(Get<QSpinBox>(f, "numericUpDownXMax")->value(), 32);
    QCOMPARE(Get<QSpinBox>(f, "numericUpDownZMax")->value(), 16);
    QCOMPARE(Get<QSpinBox>(f, "numericUpDownDisplayZ")->value(), -32);
    Get<QCheckBox>(f, "checkBoxBC")->click();
    QCOMPARE(Written(f), QStringLiteral("EB 13 45 1F 00 00 20 20 10 00 20 E0"));
  }

  void editsGiveTheirBytes_data() {
    CEATest::AddRowsByName(kEdits);
  }
  void editsGiveTheirBytes() {
    QFETCH(int, r);
    const EditRow& row = kEdits[r];
    Window f(ImageWith(kLoaded, 3));
    row.edit(f);
    if (QTest::currentTestFailed()) return;
    // The block stays in the image whatever its Speaker flag.
    QCOMPARE(Written(f), QLatin1String(row.bytes));
    QVERIFY(f.checksumsRight());
  }

  void aLongBlockKeepsItsTailThroughAnEdit() {
    // Bytes past the layout stay after it, counted in the free space.
    Bytes blocks = {0x41, 0x10};
    blocks.insert(blocks.end(), kLoaded.begin(), kLoaded.end());
    blocks[2] = 0xEE;
    blocks.insert(blocks.end(), {0x01, 0x02, 0x03});
    Window f(ImageWith(blocks, 3));
    QVERIFY(Editor(f) != nullptr);
    Get<QSpinBox>(f, "numericUpDownSpeakerCount")->setValue(7);
    QCOMPARE(Hex(f.dataBlocks()), QStringLiteral("41 10 EE 13 47 0F 00 00 20 20 10 00 20 E0 01 02 03"));
    QCOMPARE(GetCEAEmptySpace(&f.record()), uint8_t{123 - 2 - 15});
    QVERIFY(f.checksumsRight());
  }

  void aNewBlockIsWrittenAtOnce() {
    Window h(ImageWith(Bytes{}, 3));
    h.page()->AddDataBlock(19);
    auto* editor = Editor(h);
    QVERIFY(editor != nullptr);
    QCOMPARE(Hex(h.bytes(4, 12)), QStringLiteral("EB 13 00 00 00 00 00 00 00 00 00 00"));
    QCOMPARE(GetCEAEmptySpace(&h.record()), uint8_t{123 - 12});
    QVERIFY(Find<QCheckBox>(editor, "checkBoxSpeaker")->isEnabled());
    QVERIFY(!Find<QCheckBox>(editor, "checkBoxSLD")->isEnabled());
    QVERIFY(!Find<QSpinBox>(editor, "numericUpDownSpeakerCount")->isEnabled());
    QVERIFY(!Find<QSpinBox>(editor, "numericUpDownDisplayX")->isEnabled());
    Find<QCheckBox>(editor, "checkBoxSpeaker")->click();
    QCOMPARE(Hex(h.bytes(4, 12)), QStringLiteral("EB 13 40 00 00 00 00 00 00 00 00 00"));
  }

  void bitsNoBoxNamesAndAClearSpeakerFlagSurvive() {
    // Speaker clear with display data, a short block of 8 bytes, mask bits no box names.
    const Bytes odd = {0xE8, 0x13, 0x80, 0x40, 0x00, 0xF0, 0x00, 0x00, 0x00};
    Window f(ImageWith(odd, 3));
    QVERIFY(Editor(f) != nullptr);
    QVERIFY(!Get<QCheckBox>(f, "checkBoxSpeaker")->isChecked());
    QVERIFY(Get<QCheckBox>(f, "checkBoxDisplay")->isChecked());
    QCOMPARE(Hex(f.bytes(4, 9)), Hex(odd));
    Get<QCheckBox>(f, "checkBoxSpeaker")->click();
    // The block keeps the length it was read with; the unnamed bits stay.
    QCOMPARE(Hex(f.bytes(4, 9)), QStringLiteral("E8 13 C0 40 00 F0 00 00 00"));
  }
};

QTEST_MAIN(RoomConfigEditorTest)
#include "roomconfig_editor_test.moc"
