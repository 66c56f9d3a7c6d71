/*
 * Paints a scrollable grid of bytes and reports which cell the mouse is over. The bytes and their
 * red marks sit in two vectors of equal length, sized by rebuild() and filled by setByte(); a
 * repaint reads them directly. Painting, hover and tooltips share one conversion between viewport
 * and content coordinates, in which the vertical bar counts rows and the horizontal one pixels.
 * Mouse moves, leaves and scrolling all pass through setHovered(), which sends the enter and leave
 * signals.
 */
#include "widgets/HexPanel.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "widgets/HexGeometry.h"
#include "widgets/HexText.h"
#include "widgets/NumberText.h"
#include "widgets/SharedToolTip.h"

HexPanel::HexPanel(bool referencePanel, QWidget* parent) : QAbstractScrollArea(parent), mReferencePanel(referencePanel) {
  setFocusPolicy(Qt::NoFocus);  // the cells are read-only and out of the Tab order
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFrameShape(QFrame::NoFrame);
  // Without tracking, moves would arrive only while a button is held, and hovering would go
  // unnoticed.
  viewport()->setMouseTracking(true);
  // paintEvent() does not clear the area around the cells; it relies on this fill.
  viewport()->setAutoFillBackground(true);
  viewport()->setBackgroundRole(QPalette::Window);
  QFont cellFont(QStringLiteral("DejaVu Sans Mono"));
  cellFont.setStyleHint(QFont::TypeWriter);
  cellFont.setPointSizeF(8.5);
  setFont(cellFont);
  // The vertical bar counts whole rows, so the top row always starts right under the labels.
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(HexGeometry::kColumnStep);
}

// The vectors are resized first because the steps after them use count(). Moving the bar can call
// scrollContentsBy(), which looks up the hovered cell among the new cells.
void HexPanel::rebuild(uint32_t count) {
  mBytes.assign(count, 0);
  mRed.assign(count, 0);
  if (mHovered >= static_cast<int>(count)) setHovered(-1);
  verticalScrollBar()->setValue(0);
  updateScrollBars();
  viewport()->update();
}

void HexPanel::refresh() { viewport()->update(); }

// The index must be below count(); it is not checked here.
QString HexPanel::text(uint32_t index) const { return NumberText::hex2(mBytes[index]); }

QString HexPanel::toolTip(uint32_t index) const { return HexText::tooltip(index, mReferencePanel); }

QRect HexPanel::cellRect(uint32_t index) const { return HexGeometry::cellRect(index); }

// With the bar at 3, a point at y = 5 in the label row would otherwise become 5 + 57 = 62 and hit
// a cell of row 2 hidden beneath it. The point (-1, -1) makes cellAt() return -1.
QPoint HexPanel::toContent(QPoint viewportPoint) const {
  // The label row stays on top; nothing under it can be pointed at.
  if (viewportPoint.y() < HexGeometry::kCellTop) return QPoint(-1, -1);
  return viewportPoint + scrollOffset();
}

void HexPanel::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QPoint offset = scrollOffset();
  // From here on the rows are drawn in content coordinates, and the exposed rectangle is moved to
  // match.
  painter.translate(-offset);
  const QRect exposed = event->rect().translated(offset);
  const QPalette& pal = palette();
  const QColor labelColor = pal.color(QPalette::Dark);
  const int textHeight = fontMetrics().height();

  uint32_t first = 0;
  uint32_t last = 0;
  // QRect::bottom() is the last row of pixels inside the rectangle, while the band excludes its
  // end, hence the + 1.
  HexGeometry::rowsInBand(exposed.top(), exposed.bottom() + 1, count(), first, last);
  const QColor cellFill = pal.color(QPalette::Button);
  const QColor border = pal.color(QPalette::Mid);
  const QColor black = pal.color(QPalette::ButtonText);
  const QColor red(Qt::red);
  for (uint32_t row = first; row <= last && first <= last; ++row) {
    const QRect rowCell = HexGeometry::cellRect(row * HexGeometry::kColumns);
    painter.setPen(labelColor);
    painter.drawText(QRect(0, rowCell.top(), HexGeometry::kCellLeft - 1, rowCell.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     HexGeometry::rowLabel(row));
    const uint32_t begin = row * HexGeometry::kColumns;
    const uint32_t end = std::min<uint32_t>(begin + HexGeometry::kColumns, count());
    for (uint32_t i = begin; i < end; ++i) {
      const QRect cell = HexGeometry::cellRect(i);
      // The fill stays inside the border, so it does not wipe out the line shared with the cell to
      // the left or above.
      painter.fillRect(cell.adjusted(1, 1, -1, -1), cellFill);
      painter.setPen(border);
      // With a one-pixel pen drawRect() reaches one pixel past the given width and height, so both
      // are reduced to end on the cell's own edge.
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
      painter.setPen(mRed[i] != 0 ? red : black);
      painter.drawText(cell, Qt::AlignCenter, NumberText::hex2(mBytes[i]));
    }
  }
  // Drawn after all the cells, or the borders of later neighbours would cover parts of the
  // highlight.
  if (mHovered >= 0 && static_cast<uint32_t>(mHovered) < count()) {
    painter.setPen(QPen(pal.color(QPalette::Highlight), 1));
    painter.drawRect(HexGeometry::cellRect(static_cast<uint32_t>(mHovered)).adjusted(0, 0, -1, -1));
  }

  // The corner and column labels stay in sight when the rows scroll under them.
  painter.resetTransform();
  // Only the horizontal offset applies now: the labels follow their columns sideways but keep
  // their height. The fill beneath them hides cells that have scrolled up into the label row.
  painter.translate(-offset.x(), 0);
  painter.fillRect(QRect(offset.x(), 0, viewport()->width(), HexGeometry::kCellTop), pal.color(QPalette::Window));
  painter.setPen(labelColor);
  painter.drawText(QRect(0, 0, HexGeometry::kCellLeft, textHeight), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("0x"));
  for (int c = 0; c < HexGeometry::kColumns; ++c) {
    const QPoint at = HexGeometry::columnLabelPos(c);
    // Centred over its cell column.
    const QRect box(HexGeometry::cellRect(static_cast<uint32_t>(c)).left(), at.y(), HexGeometry::kCellWidth, textHeight);
    painter.drawText(box, Qt::AlignCenter, HexGeometry::columnLabel(c));
  }
}

void HexPanel::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

QPoint HexPanel::scrollOffset() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value() * HexGeometry::kRowStep);
}

// Must follow each change of the cell count or of the viewport's size, as both ranges depend on
// them.
void HexPanel::updateScrollBars() {
  const QSize content = HexGeometry::contentSize(count());
  const QSize view = viewport()->size();
  // Rows whose cells fit whole under the label row; the last one shows whole at the end.
  const int rows = static_cast<int>((count() + HexGeometry::kColumns - 1) / HexGeometry::kColumns);
  const int below = view.height() - HexGeometry::kCellTop - HexGeometry::kCellHeight;
  // The first row needs 20 pixels and each further one 19. A view 100 high leaves 64 below the
  // first cell, so 64 / 19 + 1 = 4 rows fit, and 128 bytes in 8 rows give the range 0 to 4. At
  // least one row counts as fitting, even in a tiny view.
  const int fitting = std::max(1, below / HexGeometry::kRowStep + 1);
  verticalScrollBar()->setPageStep(fitting);
  verticalScrollBar()->setRange(0, std::max(0, rows - fitting));
  horizontalScrollBar()->setPageStep(view.width());
  horizontalScrollBar()->setRange(0, std::max(0, content.width() + 2 - view.width()));
}

// Repaints everything instead of shifting pixels, because the label row must stay put and the
// vertical distance is in rows. The cells move under a resting mouse, so the hovered one is looked
// up again from the cursor.
void HexPanel::scrollContentsBy(int, int) {
  viewport()->update();
  setHovered(HexGeometry::cellAt(toContent(viewport()->mapFromGlobal(QCursor::pos())), count()));
}

// Going from cell 5 to 6 sends cellLeft(), then cellEntered(6); going to -1 sends only cellLeft().
// An unchanged index sends nothing, so callers may repeat themselves.
void HexPanel::setHovered(int index) {
  if (index == mHovered) return;
  if (mHovered >= 0) emit cellLeft();
  mHovered = index;
  if (mHovered >= 0) emit cellEntered(mHovered);
  viewport()->update();
}

void HexPanel::mouseMoveEvent(QMouseEvent* event) {
  setHovered(HexGeometry::cellAt(toContent(event->position().toPoint()), count()));
  QAbstractScrollArea::mouseMoveEvent(event);
}

void HexPanel::leaveEvent(QEvent* event) {
  setHovered(-1);
  QAbstractScrollArea::leaveEvent(event);
}

bool HexPanel::viewportEvent(QEvent* event) {
  // The viewport's own leave event is caught here, while leaveEvent() handles that of the panel;
  // whichever comes second changes nothing.
  if (event->type() == QEvent::Leave) setHovered(-1);
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int index = HexGeometry::cellAt(toContent(help->pos()), count());
    if (index < 0) {
      QToolTip::hideText();
      event->ignore();
      return true;
    }
    // The tip is tied to the cell's rectangle in viewport coordinates, so it goes away when the
    // mouse moves off that cell.
    const QRect area = HexGeometry::cellRect(static_cast<uint32_t>(index))
                           .translated(-scrollOffset());
    QToolTip::showText(help->globalPos(), toolTip(static_cast<uint32_t>(index)), viewport(), area,
                       SharedToolTip::kShownMs);
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

// Room for 8 rows; the 4 extra pixels exceed the 2 that updateScrollBars() adds to the width, so
// no sideways scrolling is needed at this size.
QSize HexPanel::sizeHint() const {
  const QSize content = HexGeometry::contentSize(16 * 8);
  return QSize(content.width() + verticalScrollBar()->sizeHint().width() + 4, content.height());
}

QSize HexPanel::minimumSizeHint() const {
  return QSize(HexGeometry::contentSize(16).width() + verticalScrollBar()->sizeHint().width() + 4, 60);
}
