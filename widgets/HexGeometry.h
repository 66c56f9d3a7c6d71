#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

// Where the hex view puts its labels and byte cells: 16 cells a row, each 25 x 20 at
// (24 c + 23, 19 r + 16), so neighbouring cells share their border line; the column labels
// sit on y = 0 and the row labels on x = 0. Plain arithmetic, tested without a widget.
class HexGeometry {
public:
  static constexpr int kColumns = 16;
  static constexpr int kCellWidth = 25;
  static constexpr int kCellHeight = 20;
  static constexpr int kColumnStep = 24;
  static constexpr int kRowStep = 19;
  static constexpr int kCellLeft = 23;
  static constexpr int kCellTop = 16;
  static constexpr int kColumnLabelLeft = 25;

  static QRect cellRect(uint32_t index);
  // Top-left corner of the column label c ("00" to "0F") and of the row label of `row`.
  static QPoint columnLabelPos(int column);
  static QPoint rowLabelPos(uint32_t row);
  // The row number as upper-case hexadecimal digits, at least two.
  static QString rowLabel(uint32_t row);
  static QString columnLabel(int column);
  // The cell under `point` among `count` cells, or -1. Where two cells share a line the
  // later one wins.
  static int cellAt(QPoint point, uint32_t count);
  // The area the labels and `count` cells cover.
  static QSize contentSize(uint32_t count);
  // Rows that meet the vertical band [top, bottom) among the rows of `count` cells, as
  // [first, last]; first > last when none does.
  static void rowsInBand(int top, int bottom, uint32_t count, uint32_t& first, uint32_t& last);
};
