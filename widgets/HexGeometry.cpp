/*
 * Turns byte indexes into pixel rectangles, and points back into indexes, for a grid of 16 columns
 * with labels above and to the left. The functions keep no state and work from the same steps and
 * offsets, so drawing, hit testing and scroll sizes agree. Coordinates are content pixels, before
 * any scrolling.
 */
#include "widgets/HexGeometry.h"

#include <algorithm>

QRect HexGeometry::cellRect(uint32_t index) {
  const int column = static_cast<int>(index % kColumns);
  const int row = static_cast<int>(index / kColumns);
  return QRect(kColumnStep * column + kCellLeft, kRowStep * row + kCellTop, kCellWidth, kCellHeight);
}

QPoint HexGeometry::columnLabelPos(int column) { return QPoint(kColumnLabelLeft + kColumnStep * column, 0); }

QPoint HexGeometry::rowLabelPos(uint32_t row) { return QPoint(0, kRowStep * static_cast<int>(row + 1)); }

QString HexGeometry::rowLabel(uint32_t row) { return QStringLiteral("%1").arg(row, 2, 16, QLatin1Char('0')).toUpper(); }

QString HexGeometry::columnLabel(int column) { return rowLabel(static_cast<uint32_t>(column)); }

int HexGeometry::cellAt(QPoint point, uint32_t count) {
  // Dividing a negative difference rounds toward zero, so without this a point just outside would
  // count as column or row 0.
  if (point.x() < kCellLeft || point.y() < kCellTop) return -1;
  int column = (point.x() - kCellLeft) / kColumnStep;
  int row = (point.y() - kCellTop) / kRowStep;
  if (column >= kColumns) {
    // Past the last step, only the right edge of column 15 is left.
    if (point.x() >= kCellLeft + kColumnStep * (kColumns - 1) + kCellWidth) return -1;
    column = kColumns - 1;
  }
  const uint32_t rows = (count + kColumns - 1) / kColumns;
  // The bottom line is treated alike: 128 cells make 8 rows, so y = 168 divides to row 8 but is
  // still the lower border of row 7, while y = 169 is outside.
  if (static_cast<uint32_t>(row) >= rows) {
    if (rows == 0 || point.y() >= kCellTop + kRowStep * static_cast<int>(rows - 1) + kCellHeight) return -1;
    row = static_cast<int>(rows - 1);
  }
  const uint32_t index = static_cast<uint32_t>(row) * kColumns + static_cast<uint32_t>(column);
  // The last row may be only partly filled.
  return index < count ? static_cast<int>(index) : -1;
}

QSize HexGeometry::contentSize(uint32_t count) {
  const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
  const int width = kCellLeft + kColumnStep * (kColumns - 1) + kCellWidth;
  const int height = rows == 0 ? kCellTop : kCellTop + kRowStep * (rows - 1) + kCellHeight;
  return QSize(width, height);
}

void HexGeometry::rowsInBand(int top, int bottom, uint32_t count, uint32_t& first, uint32_t& last) {
  const uint32_t rows = (count + kColumns - 1) / kColumns;
  first = 1;
  last = 0;
  if (rows == 0 || bottom <= kCellTop) return;
  // Both ends round outwards, so no row is missed: for 128 cells and the band [54, 92), lo = 18 /
  // 19 = 0 and hi = 76 / 19 = 4, although rows 1 to 3 are the ones that meet it.
  const int lo = std::max(0, (top - kCellTop - kCellHeight) / kRowStep);
  const int hi = (bottom - kCellTop) / kRowStep;
  first = static_cast<uint32_t>(lo);
  last = std::min(static_cast<uint32_t>(std::max(hi, 0)), rows - 1);
}
