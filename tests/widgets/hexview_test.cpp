// The hex view's geometry and texts, and one painted panel at the largest image.
#include <QScrollBar>
#include <QtTest>

#include "widgets/HexGeometry.h"
#include "widgets/HexPanel.h"
#include "widgets/HexText.h"

class HexViewTest : public QObject {
  Q_OBJECT
private slots:
  void cellsSitWhereTheOriginalBoxesSat() {
    // Cells are 25 x 20 but step by 24 and 19, so neighbours share a one-pixel border. Cell 17 is
    // column 1 of row 1: x = 23 + 24 = 47, y = 16 + 19 = 35.
    QCOMPARE(HexGeometry::cellRect(0), QRect(23, 16, 25, 20));
    QCOMPARE(HexGeometry::cellRect(17).topLeft(), QPoint(47, 35));
    QCOMPARE(HexGeometry::cellRect(15).topLeft(), QPoint(24 * 15 + 23, 16));
    QCOMPARE(HexGeometry::columnLabelPos(15), QPoint(25 + 24 * 15, 0));
    QCOMPARE(HexGeometry::rowLabelPos(2), QPoint(0, 57));
  }

  void rowLabelsHaveAtLeastTwoDigits() {
    QCOMPARE(HexGeometry::rowLabel(0), QStringLiteral("00"));
    QCOMPARE(HexGeometry::rowLabel(0x0F), QStringLiteral("0F"));
    QCOMPARE(HexGeometry::rowLabel(0x100 / 16), QStringLiteral("10"));
    QCOMPARE(HexGeometry::rowLabel(0x7FF), QStringLiteral("7FF"));  // last row of 256 blocks
    QCOMPARE(HexGeometry::columnLabel(10), QStringLiteral("0A"));
  }

  void hitTestFindsTheCellUnderThePoint() {
    // Forty bytes fill rows 0 and 1 and leave row 2 with cells 32 to 39, so its columns 8 to 15
    // must miss.
    const uint32_t count = 40;
    struct Row {
      QPoint point;
      int cell;
    } rows[] = {
        {{0, 0}, -1},                    // corner label
        {{22, 20}, -1},                  // row label column
        {{23, 16}, 0},                   // first pixel of cell 0
        {{47, 20}, 1},                   // shared border: the later cell wins
        {{24 * 15 + 23 + 24, 20}, 15},   // right edge of column 15
        {{24 * 15 + 23 + 25, 20}, -1},   // past it
        {{47, 35}, 17},                  // top-left of cell 17
        {{23 + 24 * 8 + 5, 16 + 19 * 2 + 5}, -1},  // row 2 ends at cell 39
        {{23 + 24 * 7, 16 + 19 * 2 + 5}, 39},
        {{30, 16 + 19 * 2 + 20}, -1},    // below the last row
    };
    for (const Row& r : rows) {
      QVERIFY2(HexGeometry::cellAt(r.point, count) == r.cell,
               qPrintable(QStringLiteral("(%1,%2)").arg(r.point.x()).arg(r.point.y())));
    }
    // With no bytes, even a point inside the first cell's rectangle hits nothing.
    QCOMPARE(HexGeometry::cellAt({30, 20}, 0), -1);
  }

  void visibleRowsAreClampedToTheImage() {
    uint32_t first = 0;
    uint32_t last = 0;
    // Row 2 starts at y = 16 + 2 * 19 = 54, within the band; row 3 starts at 73, past its end at
    // 60.
    HexGeometry::rowsInBand(0, 60, 32768, first, last);
    QCOMPARE(first, 0u);
    QCOMPARE(last, 2u);
    HexGeometry::rowsInBand(19 * 100, 19 * 100 + 200, 32768, first, last);
    // Row 98 ends at y = 1897, so one extra row at the top is tolerated, but no more.
    QVERIFY(first >= 98 && first <= 99);  // row 99 is the first that meets y = 1900
    QCOMPARE(last, 109u);               // row 109 starts at y = 2087
    HexGeometry::rowsInBand(0, 100000, 128, first, last);
    QCOMPARE(last, 7u);
    // The bounds are unsigned, so an empty image is reported as first > last, which a loop from
    // first to last skips.
    HexGeometry::rowsInBand(0, 100, 0, first, last);
    QVERIFY(first > last);
    QCOMPARE(HexGeometry::contentSize(128), QSize(23 + 24 * 15 + 25, 16 + 19 * 7 + 20));
  }

  void tooltipsNameEveryOffset() {
    struct Row {
      uint32_t offset;
      const char* modified;
      const char* reference;
    } rows[] = {
        {0, "Header", "Header"},
        {8, "ID Manufacturer Name", "ID Manufacturer Name"},
        {12, "ID Serial Number", "ID Serial Number"},
        {19, "EDID Revision Number", "EDID Revision Number"},
        {37, "Mfg Reserved Timings", "Mfg Reserved Timings"},
        {54, "Preferred Timing Mode", "Preferred Timing Mode"},
        {108, "Descriptor Block 4", "Descriptor Block 4"},
        {126, "Extension Count", "Extension Count"},
        {127, "Checksum", "Checksum"},
        {128, "Extension Tag", "CTA Extension Tag"},
        {129, "Extension Version", "CTA Version"},
        {200, "Extension Data", "CTA Extension Data"},
        {255, "Extension Checksum", "Extension Checksum"},
        {32767, "Extension Checksum", "Extension Checksum"},
    };
    // Extension names go by the offset within a 128-byte block: 255 and 32767 are both byte 127 of
    // theirs. The flag changes only some extension names; the base block reads the same either
    // way.
    for (const Row& r : rows) {
      QCOMPARE(HexText::tooltip(r.offset, false), QString::fromLatin1(r.modified));
      QCOMPARE(HexText::tooltip(r.offset, true), QString::fromLatin1(r.reference));
    }
  }

  void conversionTextShowsThreeBases() {
    QCOMPARE(HexText::conversion(0xFF), QStringLiteral("Hexadecimal: FFh     Decimal: 255d     Binary: 11111111b"));
    // Hexadecimal is padded to two digits, binary is not: 0Ah gives 1010b, and zero still shows
    // one digit.
    QCOMPARE(HexText::conversion(0x0A), QStringLiteral("Hexadecimal: 0Ah     Decimal: 10d     Binary: 1010b"));
    QCOMPARE(HexText::conversion(0x00), QStringLiteral("Hexadecimal: 00h     Decimal: 0d     Binary: 0b"));
  }

  void panelReportsTheCellUnderTheMouse() {
    HexPanel panel(false);
    panel.resize(440, 200);
    panel.rebuild(256);
    // The byte is set after rebuild, which resets texts and colours.
    panel.setByte(17, 0xFF, true);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy entered(&panel, &HexPanel::cellEntered);
    QSignalSpy left(&panel, &HexPanel::cellLeft);
    QTest::mouseMove(panel.viewport(), HexGeometry::cellRect(17).center());
    QTRY_COMPARE(entered.count(), 1);
    QCOMPARE(entered.first().first().toInt(), 17);
    QCOMPARE(panel.text(17), QStringLiteral("FF"));
    QVERIFY(panel.isRed(17));
    QCOMPARE(panel.toolTip(17), QStringLiteral("Year of Manufacture"));
    // This point lies in the corner label, outside every cell, so the pointer leaves cell 17.
    QTest::mouseMove(panel.viewport(), QPoint(2, 2));
    QTRY_COMPARE(left.count(), 1);
  }

  void aScrolledViewShowsItsTopRowWholeUnderTheLabels() {
    HexPanel panel(false);
    panel.resize(440, 200);
    panel.rebuild(512);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QScrollBar* bar = panel.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    const int x = HexGeometry::cellRect(0).center().x();
    const int next = HexGeometry::cellRect(1).center().x();
    for (int value : {1, 7, 25, bar->pageStep(), bar->maximum()}) {
      bar->setValue(value);
      QTest::mouseMove(panel.viewport(), QPoint(2, 2));
      QSignalSpy entered(&panel, &HexPanel::cellEntered);
      // Right under the label row and a row's height lower: the same cell when the row is whole.
      QTest::mouseMove(panel.viewport(), QPoint(x, HexGeometry::kCellTop));
      QTRY_COMPARE(entered.count(), 1);
      const int top = entered.first().first().toInt();
      QTest::mouseMove(panel.viewport(), QPoint(x, HexGeometry::kCellTop + HexGeometry::kRowStep - 1));
      // Moves arrive in order: one column to the right at that height is the second cell
      // entered, and the top row's next cell, only if the move down entered none.
      QTest::mouseMove(panel.viewport(), QPoint(next, HexGeometry::kCellTop + HexGeometry::kRowStep - 1));
      QTRY_VERIFY(entered.count() >= 2);
      QVERIFY2(entered.count() == 2, qPrintable(QStringLiteral("scrolled to %1").arg(value)));
      QCOMPARE(entered.at(1).first().toInt(), top + 1);
      QCOMPARE(top % HexGeometry::kColumns, 0);
    }
  }

  void rebuildStartsBlack() {
    HexPanel panel(true);
    panel.rebuild(4);
    panel.setByte(1, 0x12, true);
    // Growing from 4 bytes to 32768 must not carry over the red 12 in cell 1.
    panel.rebuild(32768);
    QCOMPARE(panel.count(), 32768u);
    QCOMPARE(panel.text(1), QStringLiteral("00"));
    QVERIFY(!panel.isRed(1));
    QCOMPARE(panel.toolTip(128), QStringLiteral("CTA Extension Tag"));
  }
};

QTEST_MAIN(HexViewTest)
#include "hexview_test.moc"
