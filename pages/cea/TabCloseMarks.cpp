#include "TabCloseMarks.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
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

// The look of the program's style with narrower header padding.
class CompactTabStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_TabBarTabHSpace ? value / 2 : value;
  }
};

}  // namespace

TabCloseMarks::TabCloseMarks(QTabWidget* tabs, HasMark hasMark, Close close)
    : QObject(tabs->tabBar()), mBar(tabs->tabBar()), mHasMark(std::move(hasMark)), mClose(std::move(close)) {
  mOverlay = new CloseMarkOverlay(mBar, mHasMark);
  mOverlay->setObjectName(QStringLiteral("closeMarks"));
  mOverlay->show();
  mBar->installEventFilter(this);
  // Half the style's padding beside each caption, so that a window's worth of headers shows at once.
  // The program's style wraps the platform's in proxies, each owning the next: a fresh copy of
  // the innermost one is the base.
  const QStyle* platform = mBar->style();
  while (const auto* proxy = qobject_cast<const QProxyStyle*>(platform)) platform = proxy->baseStyle();
  if (QStyle* base = QStyleFactory::create(platform->name())) {
    auto* style = new CompactTabStyle(base);
    style->setParent(mBar);
    mBar->setStyle(style);
  }
}

QTabBar* TabCloseMarks::tabBar() const { return mBar; }

void TabCloseMarks::reserveRoom(QTabBar* bar, int index) {
  if (bar == nullptr || index < 0 || index >= bar->count()) return;
  auto* room = new QWidget(bar);
  room->setObjectName(QStringLiteral("closeMarkRoom"));
  room->setAttribute(Qt::WA_TransparentForMouseEvents);
  room->setAttribute(Qt::WA_NoSystemBackground);
  room->setFixedSize(kMarkLeftFromRight, 1);
  bar->setTabButton(index, QTabBar::RightSide, room);
}

QRect TabCloseMarks::closeBox(const QRect& header) {
  return QRect(header.x() + header.width() - kBoxSize, header.y(), kBoxSize, kBoxSize);
}

int TabCloseMarks::markAt(const QPoint& pos) const {
  for (int i = 0; i < mBar->count(); ++i) {
    if (mHasMark(i) && closeBox(mBar->tabRect(i)).contains(pos)) return i;
  }
  return -1;
}

bool TabCloseMarks::press(const QPoint& pos) {
  const int index = markAt(pos);
  return index >= 0 && mClose(index);
}

bool TabCloseMarks::eventFilter(QObject* watched, QEvent* event) {
  // Only these two events look at the bar, so nothing touches it while it is torn down.
  if (watched == mBar) {
    if (event->type() == QEvent::Resize) {
      mOverlay->setGeometry(mBar->rect());
      mOverlay->raise();
    } else if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && press(mouse->position().toPoint())) return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
