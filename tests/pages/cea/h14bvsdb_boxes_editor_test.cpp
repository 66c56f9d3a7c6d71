// The HDMI 1.4b editor's one-bit and one-value boxes: each writes its own bits of its own byte,
// and a block with only those bits set shows in that box alone.
#include <QCheckBox>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "pages/cea/CEAH14bVSDB.h"

using namespace CEATest;

namespace {

// Every optional part present (latencies, interlaced latencies, HDMI video, 3D Structure All),
// so that every box is enabled; every bit and value zero.
const char* const kAllParts = "70 03 0C 00 00 00 00 00 E0 00 00 00 00 A0 02 00 00";

// The boxes, each with the value it is set to (0: a check box, clicked) and the byte it writes.
struct BoxRow {
  const char* name;
  int value;
  std::size_t at;  // byte of the data block
  uint8_t expected;
};
const BoxRow kBoxes[] = {
    {"numericUpDownPhysicalAddressA", 9, 4, 0x90}, {"numericUpDownPhysicalAddressB", 9, 4, 0x09},
    {"numericUpDownPhysicalAddressC", 9, 5, 0x90}, {"numericUpDownPhysicalAddressD", 9, 5, 0x09},
    {"checkBoxSupportsAI", 0, 6, 0x80},            {"checkBox48Bits", 0, 6, 0x40},
    {"checkBox36Bits", 0, 6, 0x20},                {"checkBox30Bits", 0, 6, 0x10},
    {"checkBoxYCbCr444", 0, 6, 0x08},              {"checkBoxDVIDual", 0, 6, 0x01},
    {"numericUpDownMaxTMDSClk", 200, 7, 0xC8},     {"checkBoxGraphics", 0, 8, 0xE1},
    {"checkBoxPhoto", 0, 8, 0xE2},                 {"checkBoxCinema", 0, 8, 0xE4},
    {"checkBoxGame", 0, 8, 0xE8},                  {"numericUpDownVideoLatency", 200, 9, 0xC8},
    {"numericUpDownAudioLatency", 200, 10, 0xC8},  {"numericUpDownVideoIntLatency", 200, 11, 0xC8},
    {"numericUpDownAudioIntLatency", 200, 12, 0xC8}, {"checkBox3DSBS", 0, 15, 0x01},
    {"checkBox3DTopBottom", 0, 16, 0x40},          {"checkBox3DFramePacking", 0, 16, 0x01},
};

CEAH14bVSDB* Editor(const Window& h) { return h.editor<CEAH14bVSDB>("H14bVSDBControl0"); }

// What a box shows: 1 for a checked box, its value for a spin box.
int Shown(const Window& h, const char* name) {
  if (auto* check = Find<QCheckBox>(Editor(h), name)) return check->isChecked() ? 1 : 0;
  auto* spin = Find<QSpinBox>(Editor(h), name);
  return spin != nullptr ? spin->value() : -1;
}

}  // namespace

class H14bVSDBBoxesEditorTest : public QObject {
  Q_OBJECT
private slots:
  void eachBoxWritesAndShowsItsOwnBits_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < static_cast<int>(std::size(kBoxes)); ++i) QTest::newRow(kBoxes[i].name) << i;
  }
  void eachBoxWritesAndShowsItsOwnBits() {
    QFETCH(int, row);
    const BoxRow& box = kBoxes[row];
    Bytes expected = HexBytes(kAllParts);
    expected[box.at] = box.expected;

    Window edited(ImageWith(HexBytes(kAllParts)));
    QVERIFY(Editor(edited) != nullptr);
    if (box.value == 0) {
      auto* check = Find<QCheckBox>(Editor(edited), box.name);
      QVERIFY(check != nullptr && check->isEnabled());
      check->click();
    } else {
      auto* spin = Find<QSpinBox>(Editor(edited), box.name);
      QVERIFY(spin != nullptr && spin->isEnabled());
      spin->setValue(box.value);
    }
    QCOMPARE(Hex(edited.dataBlocks()), Hex(expected));
    QVERIFY(edited.checksumsRight());
    QVERIFY(edited.dialogs.shown.isEmpty());

    // Read back from the bytes: the box shows its bits, every other box still shows zero.
    Window read(ImageWith(expected));
    QVERIFY(Editor(read) != nullptr);
    for (const BoxRow& other : kBoxes) {
      const int want = &other == &box ? (box.value == 0 ? 1 : box.value) : 0;
      QVERIFY2(Shown(read, other.name) == want, other.name);
    }
  }
};

QTEST_MAIN(H14bVSDBBoxesEditorTest)
#include "h14bvsdb_boxes_editor_test.moc"
