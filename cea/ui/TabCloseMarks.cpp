/*
 * Puts an "x" on chosen tabs of a tab bar and turns a left press near a tab's top right corner
 * into a callback. An overlay paints the marks while an event filter on the bar catches the
 * presses. Both ask the same HasMark callback, so a tab without a mark does not react.
 */
#include "TabCloseMarks.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Draws the marks over the tab bar; it takes no mouse input, the filter does.
class CloseMarkOverlay : public QWidget {
public:
  CloseMarkOverlay(QTabBar* bar, TabCloseMarks::HasMark hasMark)
      : QWidget(bar), mBar(bar), mHasMark(std::move(hasMark)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(bar->rect());
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setFont(mBar->font());
    for (int i = 0; i < mBar->count(); ++i) {
      if (!mHasMark(i)) continue;
      // The overlay covers the bar from its origin, so tab rectangles need no conversion.
      const QRect header = mBar->tabRect(i);
      const QRect mark(header.x() + header.width() - TabCloseMarks::kMarkLeftFromRight, header.y(),
                       TabCloseMarks::kMarkLeftFromRight, header.height());
      painter.drawText(mark, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("x"));
    }
  }

private:
  QTabBar* mBar;
  TabCloseMarks::HasMark mHasMark;
};

}  // namespace

// Filter and overlay are both children of the bar and are destroyed with it.
TabCloseMarks::TabCloseMarks(QTabWidget* tabs, HasMark hasMark, Close close)
    : QObject(tabs->tabBar()), mBar(tabs->tabBar()), mHasMark(std::move(hasMark)), mClose(std::move(close)) {
  mOverlay = new CloseMarkOverlay(mBar, mHasMark);
  mOverlay->setObjectName(QStringLiteral("closeMarks"));
  mOverlay->show();
  mBar->installEventFilter(this);
}

QTabBar* TabCloseMarks::tabBar() const { return mBar; }

// A square flush with the top right corner: a header at x 100, 80 wide, gives a box ending at 180.
QRect TabCloseMarks::closeBox(const QRect& header) {
  return QRect(header.x() + header.width() - kBoxSize, header.y(), kBoxSize, kBoxSize);
}

int TabCloseMarks::markAt(const QPoint& pos) const {
  for (int i = 0; i < mBar->count(); ++i) {
    if (mHasMark(i) && closeBox(mBar->tabRect(i)).contains(pos)) return i;
  }
  return -1;
}

// False, for no mark or a refused close, lets the press select the tab.
bool TabCloseMarks::press(const QPoint& pos) {
  const int index = markAt(pos);
  return index >= 0 && mClose(index);
}

bool TabCloseMarks::eventFilter(QObject* watched, QEvent* event) {
  // Only these two events look at the bar, so nothing touches it while it is torn down.
  if (watched == mBar) {
    if (event->type() == QEvent::Resize) {
      // The overlay is in no layout, so it must follow the bar's size here.
      mOverlay->setGeometry(mBar->rect());
      mOverlay->raise();
    } else if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && press(mouse->position().toPoint())) return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
