// The video capability editor: what it shows of a loaded block, the byte each widget
// writes, and the neighbours it leaves alone.
#include <QCheckBox>
#include <QComboBox>

#include "CEATestSupport.h"
#include "pages/cea/CEAVideoCapability.h"

using namespace CEATest;

namespace {

// The index counts the video capability blocks in block order, starting at 0, and does not count
// data blocks of other kinds.
CEAVideoCapability* Editor(const Window& w, int i = 0) {
  return w.editor<CEAVideoCapability>(QStringLiteral("VideoCapControl%1").arg(i));
}

QComboBox* Combo(const Window& w, const char* name, int i = 0) { return Find<QComboBox>(Editor(w, i), name); }

QCheckBox* Box(const Window& w, const char* name, int i = 0) { return Find<QCheckBox>(Editor(w, i), name); }

}  // namespace

class VideoCapEditorTest : public QObject {
  Q_OBJECT
private slots:
  void aLoadedBlockIsShownAndNotRewritten() {
    // 0xE7 is 1110 0111: QY in bit 7 and QS in bit 6 are set, PT in bits 5-4 is 2, IT in bits 3-2
    // is 1, and CE in bits 1-0 is 3. The combo positions are these field values.
    Window h(ImageWith({0xE2, 0x00, 0xE7}));
    QVERIFY(Box(h, "checkBoxQY") != nullptr);
    QVERIFY(Box(h, "checkBoxQY")->isChecked());
    QVERIFY(Box(h, "checkBoxQS")->isChecked());
    QCOMPARE(Combo(h, "comboBoxSPT")->currentText(), QStringLiteral("Always Underscanned"));
    QCOMPARE(Combo(h, "comboBoxSIT")->currentIndex(), 1);
    QCOMPARE(Combo(h, "comboBoxSCE")->currentText(), QStringLiteral("Support both"));
    QCOMPARE(Combo(h, "comboBoxSIT")->itemText(0), QStringLiteral("IT not supported"));
    QCOMPARE(Combo(h, "comboBoxSCE")->itemText(0), QStringLiteral("CE not supported"));
    QCOMPARE(Combo(h, "comboBoxSPT")->itemText(0), QStringLiteral("No Data"));
    QCOMPARE(Box(h, "checkBoxQY")->toolTip(), QStringLiteral("Quantization Range (Applies to YCC only)"));
    QCOMPARE(Combo(h, "comboBoxSPT")->toolTip(),
             QStringLiteral("PT Overscan/underscan behavior (Applies to the Preferred Video Format)"));
    QVERIFY(!h.form.isModified());
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  // Qt Test calls this slot first and then runs eachWidgetWritesItsBits once per row. The payload
  // starts at 0, so each expected byte holds just the bits of the one widget: PT position 3 gives
  // 3 << 4 = 0x30, IT position 2 gives 2 << 2 = 0x08.
  void eachWidgetWritesItsBits_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("value");  // combo position, or -1 to click a check box
    QTest::addColumn<int>("payload");
    QTest::newRow("QY") << "checkBoxQY" << -1 << 0x80;
    QTest::newRow("QS") << "checkBoxQS" << -1 << 0x40;
    QTest::newRow("PT both") << "comboBoxSPT" << 3 << 0x30;
    QTest::newRow("PT over") << "comboBoxSPT" << 1 << 0x10;
    QTest::newRow("IT under") << "comboBoxSIT" << 2 << 0x08;
    QTest::newRow("CE both") << "comboBoxSCE" << 3 << 0x03;
    QTest::newRow("CE over") << "comboBoxSCE" << 1 << 0x01;
  }
  void eachWidgetWritesItsBits() {
    QFETCH(QString, widget);
    QFETCH(int, value);
    QFETCH(int, payload);
    // A video block before and a colorimetry block after: both must stay as they are.
    Window h(ImageWith({0x42, 0x10, 0x04, 0xE2, 0x00, 0x00, 0xE3, 0x05, 0x81, 0x02}));
    if (value < 0) {
      Box(h, widget.toLatin1().constData())->click();
    } else {
      Combo(h, widget.toLatin1().constData())->setCurrentIndex(value);
    }
    const std::vector<uint8_t> expected = {0x42, 0x10, 0x04, 0xE2, 0x00, static_cast<uint8_t>(payload),
                                           0xE3, 0x05, 0x81, 0x02};
    // The whole data block area is compared, so a changed header, a shifted neighbour or an extra
    // byte fails as well as a wrong payload.
    QCOMPARE(Hex(h.dataBlocks()), Hex(expected));
    QVERIFY(h.checksumsRight());
    QVERIFY(h.form.isModified());
  }

  void oneEditOfALoadedBlockKeepsItsOtherFields() {
    Window h(ImageWith({0xE2, 0x00, 0xE7}));
    // The click clears bit 6: 0xE7 - 0x40 = 0xA7. Position 0 of PT then clears bits 5-4, which
    // held 2: 0xA7 - 0x20 = 0x87.
    Box(h, "checkBoxQS")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E2 00 A7"));
    Combo(h, "comboBoxSPT")->setCurrentIndex(0);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E2 00 87"));
  }

  void twoBlocksHaveAnEditorEachInBlockOrder() {
    // 0x12 has PT 1 and 0x34 has PT 3, so the two editors can be told apart. Ticking QY in the
    // second gives 0x34 + 0x80 = 0xB4 and must leave 0x12 alone.
    Window h(ImageWith({0xE2, 0x00, 0x12, 0xE2, 0x00, 0x34}));
    QCOMPARE(Combo(h, "comboBoxSPT", 0)->currentIndex(), 1);
    QCOMPARE(Combo(h, "comboBoxSPT", 1)->currentIndex(), 3);
    Box(h, "checkBoxQY", 1)->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E2 00 12 E2 00 B4"));
  }

  void aBlockAddedOnThePageStartsClear() {
    Window h(ImageWith(Bytes{}));
    // Kind 7 adds a video capability block: header 0xE2, extended tag 0 and a zero payload. IT
    // position 3 below then writes 3 << 2 = 0x0C.
    h.page()->AddDataBlock(7);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E2 00 00"));
    QVERIFY(!Box(h, "checkBoxQY")->isChecked());
    QCOMPARE(Combo(h, "comboBoxSCE")->currentIndex(), 0);
    Combo(h, "comboBoxSIT")->setCurrentIndex(3);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E2 00 0C"));
    QVERIFY(h.dialogs.shown.isEmpty());
  }
};

QTEST_MAIN(VideoCapEditorTest)
#include "videocap_editor_test.moc"
