// The colorimetry editor: its fourteen boxes shown from the two flag bytes and the bit each
// box writes.
#include <QCheckBox>
#include <QGroupBox>

#include "CEATestSupport.h"
#include "pages/cea/CEAColorimetry.h"

using namespace CEATest;

namespace {

// The caption doubles as the end of the object name, so a box whose name and caption differ is not
// found.
QCheckBox* Box(const Window& w, const QString& caption) {
  return Find<QCheckBox>(w.editor<CEAColorimetry>("ColorimetryControl0"), QStringLiteral("checkBox") + caption);
}

// The order matters: eachBoxWritesItsBit_data pairs these captions with its table of bits by
// index, so a caption added or moved here needs the same change there.
const QStringList kCaptions = {"xvYCC601", "xvYCC709",  "sYCC601",   "opYCC601", "opRGB", "ICtCp", "ST2113RGB",
                               "BT2020RGB", "BT2020YCC", "BT2020cYCC", "MD0",     "MD1",   "MD2",   "MD3"};

}  // namespace

// Each slot builds its own image, and the expected bytes are whole data block areas, so a write to
// a neighbouring block fails as well.
class ColorimetryEditorTest : public QObject {
  Q_OBJECT
private slots:
  void allFlagsSetAreShownAndTheReservedBitsStayOnAnEdit() {
    // E3 is tag 7 with length 3: the extended tag 05 and two flag bytes. The fourteen boxes leave
    // bits 4 and 5 of the second flag byte without a widget, and FF turning into FE below shows
    // that both stay set.
    Window h(ImageWith({0xE3, 0x05, 0xFF, 0xFF}));
    for (const QString& caption : kCaptions) {
      QVERIFY2(Box(h, caption) != nullptr, qPrintable(caption));
      QVERIFY2(Box(h, caption)->isChecked(), qPrintable(caption));
      QCOMPARE(Box(h, caption)->text(), caption);
    }
    QVERIFY(!h.form.isModified());
    Box(h, "MD0")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E3 05 FF FE"));
    Box(h, "MD0")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E3 05 FF FF"));
  }

  void eachBoxWritesItsBit_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("byte2");
    QTest::addColumn<int>("byte3");
    // One row per caption, with the bit in the first flag byte and then the bit in the second; the
    // byte that the box does not touch is 0.
    const int bits[][2] = {{0x01, 0}, {0x02, 0}, {0x04, 0}, {0x08, 0}, {0x10, 0}, {0, 0x40}, {0, 0x80},
                           {0x80, 0}, {0x40, 0}, {0x20, 0}, {0, 0x01}, {0, 0x02}, {0, 0x04}, {0, 0x08}};
    for (int i = 0; i < kCaptions.size(); ++i)
      QTest::newRow(qPrintable(kCaptions[i])) << kCaptions[i] << bits[i][0] << bits[i][1];
  }
  void eachBoxWritesItsBit() {
    QFETCH(QString, caption);
    QFETCH(int, byte2);
    QFETCH(int, byte3);
    // The block 83 in front must come through unchanged, and with all flags clear the expected
    // byte is exactly the bit of the clicked box.
    Window h(ImageWith({0x83, 0x01, 0x00, 0x00, 0xE3, 0x05, 0x00, 0x00}));
    Box(h, caption)->click();
    const std::vector<uint8_t> expected = {0x83, 0x01, 0x00, 0x00, 0xE3, 0x05, static_cast<uint8_t>(byte2),
                                           static_cast<uint8_t>(byte3)};
    QCOMPARE(Hex(h.dataBlocks()), Hex(expected));
    QVERIFY(h.checksumsRight());
  }

  void aShortBlockShowsTheFlagsItLacksClearAndGrowsOnlyForThem() {
    // One flag byte read: the second byte's boxes show clear and write nothing until ticked.
    Window h(ImageWith({0xE2, 0x05, 0x21, 0x41, 0x10}));
    for (const char* caption : {"MD0", "MD1", "MD2", "MD3", "ICtCp", "ST2113RGB"})
      QVERIFY2(!Box(h, caption)->isChecked(), caption);
    // 21 hex is 20 for BT2020cYCC plus 01 for xvYCC601.
    QVERIFY(Box(h, "BT2020cYCC")->isChecked() && Box(h, "xvYCC601")->isChecked());
    Box(h, "BT2020RGB")->click();
    // 21 | 80 = A1. The length stays 2, since this flag lies in the byte the block already has,
    // and the edited block now stands after 41 10.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 E2 05 A1"));
    Box(h, "MD0")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 E3 05 A1 01"));
    Box(h, "MD0")->click();
    // Once its last flag is cleared, the added byte goes away again and the length returns to 2. A
    // block loaded or added with both flag bytes keeps a zero second byte instead.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 E2 05 A1"));
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void theBoxesStandInTheirGroupsWithTheirTooltips() {
    Window h(ImageWith({0xE3, 0x05, 0x00, 0x00}));
    // The direct parent must be the group box. Otherwise the title comes back empty and the
    // comparison fails without a null pointer being used.
    const auto group = [&](const QString& caption) {
      auto* g = qobject_cast<QGroupBox*>(Box(h, caption)->parentWidget());
      return g != nullptr ? g->title() : QString();
    };
    QCOMPARE(group("ST2113RGB"), QStringLiteral("IEC 61966-2"));
    QCOMPARE(group("BT2020cYCC"), QStringLiteral("ITU-R BT.2020"));
    QCOMPARE(group("MD3"), QStringLiteral("Future gamut-related metadata"));
    QCOMPARE(Box(h, "BT2020YCC")->toolTip(), QString::fromUtf8("Colorimetry based on ITU-R BT.2020 Y’C’BC’R"));
    QCOMPARE(Box(h, "opRGB")->toolTip(), QStringLiteral("Colorimetry based on IEC 61966-2-5"));
    QCOMPARE(Box(h, "ICtCp")->toolTip(), QStringLiteral("Colorimetry based on Rec. ITU-R BT.2100 [48] ICTCP"));
  }

  void aBlockAddedOnThePageIsWrittenClear() {
    Window h(ImageWith(Bytes{}));
    // Row 10 of the page's list of block kinds is the colorimetry block, so reordering that list
    // breaks this test.
    h.page()->AddDataBlock(10);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E3 05 00 00"));
    QVERIFY(!Box(h, "xvYCC601")->isChecked());
    Box(h, "BT2020RGB")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E3 05 80 00"));
  }
};

QTEST_MAIN(ColorimetryEditorTest)
#include "colorimetry_editor_test.moc"
