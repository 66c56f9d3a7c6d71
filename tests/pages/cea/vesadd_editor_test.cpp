// The VESA display device editor: a loaded block shown on its six pages, edits and the bytes
// they give, exact decimal conversions, and codes no list names kept as read.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "pages/cea/CEAVESADD.h"

using namespace CEATest;

namespace {

Bytes Fresh() {
  Bytes b = {0xFF, 0x02};
  b.resize(32, 0x00);
  return b;
}

CEAVESADD* Editor(const Window& h) { return h.editor<CEAVESADD>("VESADDControl0"); }

template <typename T>
T* W(const Window& h, const char* name) {
  return Find<T>(Editor(h), name);
}

// Sets a number box's value as its arrows or a committed text give it: the box commits.
void Spin(const Window& h, const char* name, int v) { W<QSpinBox>(h, name)->setValue(v); }
void Real(const Window& h, const char* name, double v) { W<QDoubleSpinBox>(h, name)->setValue(v); }

}  // namespace

class VESADDEditorTest : public QObject {
  Q_OBJECT
private slots:
  void aFreshBlockShowsFirstEntriesAndMinimums() {
    Window h(ImageWith(Fresh()));
    QVERIFY(Editor(h) != nullptr);
    QCOMPARE(W<QComboBox>(h, "comboBoxInterfaceType")->currentText(), QStringLiteral("Analog"));
    QCOMPARE(W<QDoubleSpinBox>(h, "numericUpDownAspectRatio")->value(), 1.0);
    QCOMPARE(W<QSpinBox>(h, "numericUpDownColorBitDepthInt")->value(), 1);
    QVERIFY(W<QRadioButton>(h, "radioButtonBlackWhite")->isChecked());
    QVERIFY(!W<QDoubleSpinBox>(h, "numericUpDownPrim4x")->isEnabled());
    QVERIFY(!h.form.isModified());
    // An edit that changes nothing writes the same 32 bytes.
    Spin(h, "numericUpDownLaneNb", 1);
    Spin(h, "numericUpDownLaneNb", 0);
    QCOMPARE(h.dataBlocks(), Fresh());
  }

  void aShortBlockKeepsItsLength() {
    // Read with five payload bytes: an edit inside them writes five bytes again.
    Window h(ImageWith({0xE5, 0x02, 0x94, 0x12, 0x01, 0x66}));
    QVERIFY(Editor(h) != nullptr);
    Spin(h, "numericUpDownLaneNb", 5);
    QCOMPARE(h.dataBlocks(), (Bytes{0xE5, 0x02, 0x95, 0x12, 0x01, 0x66}));
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void editsAndTheirBytes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("byte");
    QTest::newRow("delay 254") << "numericUpDownAudioDelay" << 254.0 << 18 << 0xFF;
    QTest::newRow("delay -254") << "numericUpDownAudioDelay" << -254.0 << 18 << 0x7F;
    QTest::newRow("delay 2") << "numericUpDownAudioDelay" << 2.0 << 18 << 0x81;
    QTest::newRow("delay -2") << "numericUpDownAudioDelay" << -2.0 << 18 << 0x01;
    QTest::newRow("delay 3") << "numericUpDownAudioDelay" << 3.0 << 18 << 0x81;
    QTest::newRow("aspect 1.78") << "numericUpDownAspectRatio" << 1.78 << 11 << 78;
    QTest::newRow("aspect 1.15") << "numericUpDownAspectRatio" << 1.15 << 11 << 15;
    QTest::newRow("pitch 0.29") << "numericUpDownHorizontalPitch" << 0.29 << 14 << 0x1D;
    QTest::newRow("pitch 2.55") << "numericUpDownVerticalPitch" << 2.55 << 15 << 0xFF;
    QTest::newRow("max clock 600") << "numericUpDownClkFreqMax" << 600.0 << 6 << 0x58;
    QTest::newRow("H pixels 3840") << "numericUpDownHPxlCnt" << 3840.0 << 8 << 0x0F;
    QTest::newRow("colour depth 8") << "numericUpDownColorBitDepthDev" << 8.0 << 21 << 0x07;
    QTest::newRow("response 127") << "numericUpDownResponseTimeValue" << 127.0 << 30 << 0x7F;
  }
  void editsAndTheirBytes() {
    QFETCH(QString, box);
    QFETCH(double, value);
    QFETCH(int, offset);
    QFETCH(int, byte);
    Window h(ImageWith(Fresh()));
    QWidget* w = Editor(h)->findChild<QWidget*>(box);
    if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
      d->setValue(value);
    } else {
      static_cast<QSpinBox*>(w)->setValue(static_cast<int>(value));
    }
    const Bytes blocks = h.dataBlocks();
    QCOMPARE(blocks.size(), std::size_t{32});
    QCOMPARE(int(blocks[static_cast<std::size_t>(offset)]), byte);
  }

  void clocksOverscanAndTheResponseDirection() {
    Bytes b = Fresh();
    b[31] = 0x5A;
    Window h(ImageWith(b));
    QCOMPARE(W<QSpinBox>(h, "numericUpDownHorizontalOverscan")->value(), 5);
    QCOMPARE(W<QSpinBox>(h, "numericUpDownVerticalOverscan")->value(), 10);
    Spin(h, "numericUpDownClkFreqMin", 25);
    Spin(h, "numericUpDownClkFreqMax", 600);
    W<QRadioButton>(h, "radioButtonWhiteBlack")->click();
    Bytes expected = b;
    expected[5] = 0x66;
    expected[6] = 0x58;
    expected[30] = 0x80;
    QCOMPARE(h.dataBlocks(), expected);
  }

  void additionalPrimaries() {
    Window h(ImageWith(Fresh()));
    Spin(h, "numericUpDownAddChromaNb", 1);
    QVERIFY(W<QDoubleSpinBox>(h, "numericUpDownPrim4x")->isEnabled());
    QVERIFY(!W<QDoubleSpinBox>(h, "numericUpDownPrim5x")->isEnabled());
    Real(h, "numericUpDownPrim4x", 0.640);
    Real(h, "numericUpDownPrim4y", 0.330);
    Bytes blocks = h.dataBlocks();
    QCOMPARE(int(blocks[22]), 0xE0);
    QCOMPARE(int(blocks[23]), 0x01);
    QCOMPARE(int(blocks[24]), 0xA3);
    QCOMPARE(int(blocks[25]), 0x54);
    for (int i = 26; i < 30; ++i) QCOMPARE(int(blocks[i]), 0);
    // Lowering the count zeroes the primary in the block.
    Spin(h, "numericUpDownAddChromaNb", 0);
    QCOMPARE(h.dataBlocks(), Fresh());
  }

  void primaryConversions_data() {
    QTest::addColumn<int>("thousandths");
    QTest::addColumn<int>("code");
    QTest::newRow("0.640") << 640 << 655;
    QTest::newRow("0.330") << 330 << 338;
    QTest::newRow("0.062 on a boundary") << 62 << 63;
    QTest::newRow("0.187 on a boundary") << 187 << 191;
    QTest::newRow("0.999") << 999 << 1023;
    QTest::newRow("0") << 0 << 0;
  }
  void primaryConversions() {
    QFETCH(int, thousandths);
    QFETCH(int, code);
    QCOMPARE(int(CEAVESADD::PrimaryCode(thousandths)), code);
  }

  void loadedCodesSurviveAnEditOfAnotherField() {
    // Interface 15, protection 9, scan direction 3, subpixel 13, primaries 64 and 1023 with
    // the count 3, and primary 6 at 192: none of them changes when the lanes are edited.
    Bytes b = Fresh();
    b[2] = 0xF0;
    b[4] = 0x09;
    b[12] = 0x03;
    b[13] = 0x0D;
    b[22] = 0x0F;  // low bits: 4x 0, 4y 0, 5x 3, 5y 3
    b[23] = 0x03;
    b[24] = 0x10;  // 4x = 64
    b[25] = 0xFF;  // 4y = 1020
    b[26] = 0xFF;  // 5x = 1023
    b[27] = 0x30;  // 5y = 195
    b[28] = 0x30;  // 6x = 192
    b[29] = 0x10;  // 6y = 64
    Window h(ImageWith(b));
    QCOMPARE(W<QComboBox>(h, "comboBoxInterfaceType")->currentText(), QStringLiteral("Reserved (15)"));
    QCOMPARE(W<QComboBox>(h, "comboBoxProtection")->currentText(), QStringLiteral("Reserved (9)"));
    QCOMPARE(W<QDoubleSpinBox>(h, "numericUpDownPrim5x")->value(), 0.999);
    Spin(h, "numericUpDownLaneNb", 4);
    Bytes expected = b;
    expected[2] = 0xF4;
    QCOMPARE(h.dataBlocks(), expected);
    // Choosing a named entry replaces the kept code.
    W<QComboBox>(h, "comboBoxInterfaceType")->setCurrentIndex(9);
    expected[2] = 0x94;
    QCOMPARE(h.dataBlocks(), expected);
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void aShortBlockReadsAsZerosAndGrowsOnlyToWhatIsSet() {
    // Only six payload bytes: the rest reads as 0, and a value set past them writes the bytes
    // up to it, no more.
    Window h(ImageWith({0xE7, 0x02, 0x95, 0x12, 0x01, 0x66, 0x58}));
    QCOMPARE(W<QComboBox>(h, "comboBoxInterfaceType")->currentText(), QStringLiteral("DisplayPort"));
    QCOMPARE(W<QSpinBox>(h, "numericUpDownClkFreqMax")->value(), 600);
    Spin(h, "numericUpDownNominalRate", 60);
    Bytes expected = Fresh();
    expected[2] = 0x95;
    expected[3] = 0x12;
    expected[4] = 0x01;
    expected[5] = 0x66;
    expected[6] = 0x58;
    expected[20] = 60;
    expected.resize(21);
    expected[0] = 0xF4;
    QCOMPARE(h.dataBlocks(), expected);
  }
};

QTEST_MAIN(VESADDEditorTest)
#include "vesadd_editor_test.moc"
