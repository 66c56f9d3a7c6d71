/*
 * Gives the headers of a tab widget close marks without creating a widget per tab. A click-through
 * child of the bar paints them, a proxy style makes room for them, an event filter on the bar
 * turns input into close requests, and a separate holder widget exposes them to screen readers.
 * These parts keep no list of marks: they ask the owner's callback and the bar's current tab
 * rectangles each time, so they follow tabs that come and go. Where a request is answered later,
 * the tab is remembered by its page, because indexes shift when tabs are removed.
 */
#include "pages/cea/TabCloseMarks.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Draws the marks over the tab bar's headers, under its scroll arrows; it takes no mouse input,
// the filter does.
class CloseMarkPainter : public QWidget {
public:
  explicit CloseMarkPainter(TabCloseMarks* marks) : QWidget(marks->tabBar()), mMarks(marks) {
    setObjectName(QStringLiteral("closeMarkPainter"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    // The painter and the marks are both children of the bar and can be destroyed one after the
    // other, so the guarded pointer may already be null.
    if (mMarks == nullptr) return;
    const QTabBar* bar = mMarks->tabBar();
    QPainter painter(this);
    // Headers scrolled beneath the arrows still have rectangles; the clip keeps their marks from
    // being drawn there.
    painter.setClipRect(mMarks->shownArea());
    painter.setPen(Qt::black);
    painter.setFont(bar->font());
    for (int i = 0; i < bar->count(); ++i) {
      if (!mMarks->hasMark(i)) continue;
      const QRect header = bar->tabRect(i);
      const QRect mark(header.x() + header.width() - TabCloseMarks::kMarkLeftFromRight, header.y(),
                       TabCloseMarks::kMarkLeftFromRight, header.height());
      painter.drawText(mark, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("x"));
    }
  }

private:
  QPointer<TabCloseMarks> mMarks;
};

// The screen reader's view of the marks: a group beside the tab bar (the bar's own accessible
// object lists only its tabs and arrows) whose children are one button per mark.
class CloseMarkHolder : public QWidget {
public:
  // The holder is a child of the tab widget, not of the bar, so it can outlive the marks; its
  // users therefore have to cope with marks() being null.
  CloseMarkHolder(TabCloseMarks* marks, QWidget* parent) : QWidget(parent), mMarks(marks) {
    setObjectName(QStringLiteral("closeMarks"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }
  TabCloseMarks* marks() const { return mMarks; }

private:
  QPointer<TabCloseMarks> mMarks;
};

// The tab of the n-th mark (in tab order), or -1.
int TabOfMark(const TabCloseMarks* marks, int n) {
  const QTabBar* bar = marks != nullptr ? marks->tabBar() : nullptr;
  for (int i = 0, seen = 0; bar != nullptr && i < bar->count(); ++i) {
    // `seen` advances only on marked tabs, because the right side is not evaluated for the others.
    // With marks on tabs 2, 4 and 5, n = 1 passes over tab 2 and returns 4.
    if (marks->hasMark(i) && seen++ == n) return i;
  }
  return -1;
}

int MarkCount(const TabCloseMarks* marks) {
  const QTabBar* bar = marks != nullptr ? marks->tabBar() : nullptr;
  int count = 0;
  for (int i = 0; bar != nullptr && i < bar->count(); ++i) count += marks->hasMark(i) ? 1 : 0;
  return count;
}

QString CaptionWords(const QTabBar* bar, int index) {
  QString caption = bar->tabText(index);
  // A doubled ampersand is a literal one and a single one marks the shortcut key. The pairs are
  // parked as a control character while the single ones are removed, so "&R&&D" becomes "R&D".
  caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  caption.remove(QLatin1Char('&'));
  caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return caption.trimmed();
}

// One mark as a button: pressing it asks as a click on the mark does.
class CloseMarkButton : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  // Holds the ordinal of the mark, not a tab index. After a tab is removed the same object stands
  // for whichever mark is now the n-th, and it turns invalid when there are too few marks left.
  CloseMarkButton(CloseMarkHolder* holder, int n) : mHolder(holder), mN(n) {}

  bool isValid() const override { return mHolder != nullptr && TabOfMark(mHolder->marks(), mN) >= 0; }
  // There is no QObject behind a mark, so CloseMarkGroup has to register these interfaces itself.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return mHolder != nullptr ? mHolder->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(mHolder.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    const int tab = Tab();
    if (tab < 0 || t != QAccessible::Name) return {};
    return QStringLiteral("Remove ") + CaptionWords(mHolder->marks()->tabBar(), tab);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const int tab = Tab();
    if (tab < 0) return {};
    const QTabBar* bar = mHolder->marks()->tabBar();
    // Clipped to the area that shows headers and then given in screen coordinates, so a mark
    // scrolled out of view has an empty rectangle and childAt() cannot hit it.
    const QRect box = TabCloseMarks::closeBox(bar->tabRect(tab)).intersected(mHolder->marks()->shownArea());
    return QRect(bar->mapToGlobal(box.topLeft()), box.size());
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State state;
    const int tab = Tab();
    // A mark without a tab or under a hidden holder counts as invisible; one that exists but is
    // scrolled away is only offscreen.
    if (tab < 0 || !mHolder->isVisible()) {
      state.invisible = true;
      return state;
    }
    const TabCloseMarks* marks = mHolder->marks();
    state.offscreen = !marks->shownArea().intersects(TabCloseMarks::closeBox(marks->tabBar()->tabRect(tab)));
    return state;
  }
  // Qt finds the press action only through this cast; without it the button would be announced but
  // could not be operated.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString& action) const override {
    return action == pressAction() ? QStringList{QStringLiteral("Delete")} : QStringList{};
  }
  void doAction(const QString& action) override {
    if (action != pressAction() || Tab() < 0) return;
    // The question is asked from the event loop, not from inside the reader's call; the tab is
    // found again by its page.
    const QPointer<TabCloseMarks> marks = mHolder->marks();
    const QPointer<QWidget> page = marks->tabWidget()->widget(Tab());
    // With the marks as context object, the queued call is dropped if they are destroyed first. If
    // the page has left the tab widget meanwhile, indexOf() gives -1, which close() rejects.
    QMetaObject::invokeMethod(
        marks, [marks, page] {
          if (marks != nullptr && page != nullptr) marks->close(marks->tabWidget()->indexOf(page));
        },
        Qt::QueuedConnection);
  }

private:
  int Tab() const { return mHolder != nullptr ? TabOfMark(mHolder->marks(), mN) : -1; }

  QPointer<CloseMarkHolder> mHolder;
  int mN;
};

// Creates the button interfaces on demand and keeps their ids by ordinal, so repeated queries get
// the same object. The accessibility registry holds the interfaces, and the destructor has to
// delete them there.
class CloseMarkGroup : public QAccessibleWidget {
public:
  explicit CloseMarkGroup(CloseMarkHolder* holder) : QAccessibleWidget(holder, QAccessible::Grouping) {}
  ~CloseMarkGroup() override {
    for (const QAccessible::Id id : std::as_const(mChildren)) QAccessible::deleteAccessibleInterface(id);
  }
  CloseMarkGroup(const CloseMarkGroup&) = delete;
  CloseMarkGroup& operator=(const CloseMarkGroup&) = delete;

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? QStringLiteral("Close marks") : QAccessibleWidget::text(t);
  }
  int childCount() const override { return MarkCount(Holder()->marks()); }
  QAccessibleInterface* child(int n) const override {
    // Ids of marks that no longer exist stay in the hash; this bound hides them until there are
    // enough marks again.
    if (n < 0 || n >= childCount()) return nullptr;
    if (const auto found = mChildren.constFind(n); found != mChildren.constEnd()) {
      return QAccessible::accessibleInterface(*found);
    }
    auto* button = new CloseMarkButton(Holder(), n);
    mChildren.insert(n, QAccessible::registerAccessibleInterface(button));
    return button;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = mChildren.constBegin(); it != mChildren.constEnd(); ++it) {
      // A button whose ordinal is now past the last mark is reported as no child, in agreement
      // with child().
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key() < childCount() ? it.key() : -1;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int n = 0; n < childCount(); ++n) {
      if (QAccessibleInterface* button = child(n); button != nullptr && button->rect().contains(x, y)) return button;
    }
    return nullptr;
  }

private:
  CloseMarkHolder* Holder() const { return static_cast<CloseMarkHolder*>(widget()); }

  mutable QHash<int, QAccessible::Id> mChildren;
};

QAccessibleInterface* CloseMarkAccessibleFactory(const QString&, QObject* object) {
  // The holder class has no Q_OBJECT, so qobject_cast could not tell it apart and dynamic_cast is
  // used. Returning null for other objects leaves them to the remaining factories.
  if (auto* holder = dynamic_cast<CloseMarkHolder*>(object)) return new CloseMarkGroup(holder);
  return nullptr;
}

// The look of the program's style with narrower header padding, and a marked header wider by
// the mark's room, kept clear of its caption.
class CompactTabStyle : public QProxyStyle {
public:
  // The proxy style takes ownership of `base`, so the caller must pass a style that nothing else
  // owns.
  CompactTabStyle(QStyle* base, TabCloseMarks::HasMark hasMark) : QProxyStyle(base), mHasMark(std::move(hasMark)) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_TabBarTabHSpace ? value / 2 : value;
  }
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // The 15 pixels added here (11 + 4) are the same 15 that subElementRect() takes from the right
    // of the caption. The two must stay equal, or captions would be cut short or run under the
    // mark.
    if (type == CT_TabBarTab && Marked(option)) result.rwidth() += TabCloseMarks::kMarkRoom;
    return result;
  }
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
    QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element == SE_TabBarTabText && Marked(option)) rect.setRight(rect.right() - TabCloseMarks::kMarkRoom);
    return rect;
  }

private:
  bool Marked(const QStyleOption* option) const {
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    // The cast gives null for options that are not tab options, and an option without a tab index
    // is treated as unmarked.
    return tab != nullptr && tab->tabIndex >= 0 && mHasMark(tab->tabIndex);
  }

  TabCloseMarks::HasMark mHasMark;
};

}  // namespace

TabCloseMarks::TabCloseMarks(QTabWidget* tabs, HasMark hasMark, Close close)
    : QObject(tabs->tabBar()), mTabs(tabs), mBar(tabs->tabBar()), mHasMark(std::move(hasMark)), mClose(std::move(close)) {
  // The static initializer runs once per process, so further tab widgets do not install the
  // factory again.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(CloseMarkAccessibleFactory);
    return true;
  }();
  (void)factoryInstalled;

  mPainter = new CloseMarkPainter(this);
  // Under the scroll arrows, which the bar made first: a mark never covers an arrow.
  for (QToolButton* arrow : mBar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) mPainter->stackUnder(arrow);
  mOverlay = new CloseMarkHolder(this, tabs);
  // The holder covers the same area as the bar; placed beneath it, it cannot hide the headers.
  mOverlay->stackUnder(mBar);
  mBar->installEventFilter(this);
  // Sets the first geometry; later changes arrive through the event filter.
  FollowBar();
  // Half the style's padding beside each caption, so that a window's worth of headers shows at once.
  // The program's style wraps the platform's in proxies, each owning the next: a fresh copy of
  // the innermost one is the base.
  const QStyle* platform = mBar->style();
  while (const auto* proxy = qobject_cast<const QProxyStyle*>(platform)) platform = proxy->baseStyle();
  // If no style can be created under that name, the bar keeps its present style: the marks still
  // work, but headers get neither the narrower padding nor the extra room.
  if (QStyle* base = QStyleFactory::create(platform->name())) {
    // The bar may still ask its style while it outlives these marks in its teardown.
    auto* style = new CompactTabStyle(base, [marks = QPointer<TabCloseMarks>(this)](int index) {
      return marks != nullptr && marks->hasMark(index);
    });
    // QWidget::setStyle() does not take ownership, so the bar is made the parent to free the
    // style.
    style->setParent(mBar);
    mBar->setStyle(style);
  }
}

QTabBar* TabCloseMarks::tabBar() const { return mBar; }

QTabWidget* TabCloseMarks::tabWidget() const { return mTabs; }

QWidget* TabCloseMarks::overlay() const { return mOverlay; }

// The range is checked before the callback runs, so callers may pass -1 from indexOf(), tabAt() or
// currentIndex().
bool TabCloseMarks::hasMark(int index) const { return index >= 0 && index < mBar->count() && mHasMark(index); }

bool TabCloseMarks::close(int index) { return hasMark(index) && mClose(index); }

QRect TabCloseMarks::closeBox(const QRect& header) {
  // For a header at x = 100 with width 80 the box covers x 165 to 179, while the "x" is drawn from
  // 169.
  return QRect(header.x() + header.width() - kBoxSize, header.y(), kBoxSize, kBoxSize);
}

QRect TabCloseMarks::shownArea() const {
  int left = 0;
  int right = mBar->width();
  for (const QToolButton* arrow : mBar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
    // isHidden() tells whether the arrow itself is hidden, so the result also holds while the
    // window is not yet on screen.
    if (arrow->isHidden()) continue;
    // An arrow in the right half limits the right edge, any other the left one. In a bar 400 wide
    // with arrows at 360 and 380, the area ends before 360.
    if (arrow->x() > mBar->width() / 2) {
      right = std::min(right, arrow->x());
    } else {
      left = std::max(left, arrow->x() + arrow->width());
    }
  }
  return QRect(left, 0, std::max(0, right - left), mBar->height());
}

int TabCloseMarks::markAt(const QPoint& pos) const {
  // A header can extend beneath the arrows, and a press there belongs to the arrow, not to a mark.
  if (!shownArea().contains(pos)) return -1;
  for (int i = 0; i < mBar->count(); ++i) {
    if (mHasMark(i) && closeBox(mBar->tabRect(i)).contains(pos)) return i;
  }
  return -1;
}

bool TabCloseMarks::press(const QPoint& pos) {
  const int index = markAt(pos);
  // False means either no mark at that place or a refused close; in both cases the filter lets the
  // bar handle the press.
  return index >= 0 && mClose(index);
}

void TabCloseMarks::FollowBar() {
  // The painter is placed in the bar's own coordinates, the holder in those of the tab widget,
  // hence rect() here and geometry() below.
  if (mPainter != nullptr) mPainter->setGeometry(mBar->rect());
  if (mOverlay != nullptr) {
    mOverlay->setGeometry(mBar->geometry());
    mOverlay->setVisible(!mBar->isHidden());
  }
}

void TabCloseMarks::ShowMenu(int index, const QPoint& globalPos) {
  auto* menu = new QMenu(mBar);
  menu->setObjectName(QStringLiteral("closeMarkMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* remove = menu->addAction(QStringLiteral("&Remove"));
  // The tab is found again by its page when the entry is chosen.
  const QPointer<QWidget> page = mTabs->widget(index);
  connect(remove, &QAction::triggered, this, [this, page] {
    if (page != nullptr) close(mTabs->indexOf(page));
  });
  // popup() returns at once, so the menu must outlive this call; WA_DeleteOnClose frees it after
  // use.
  menu->popup(globalPos);
}

bool TabCloseMarks::eventFilter(QObject* watched, QEvent* event) {
  // Only these events look at the bar, so nothing touches it while it is torn down.
  if (watched != mBar) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
      FollowBar();
      break;
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // After a close the press must not reach the bar, since another tab may now lie under the
      // pointer and would be selected.
      if (mouse->button() == Qt::LeftButton && press(mouse->position().toPoint())) return true;
      break;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Delete on the numeric keypad carries the keypad modifier, which is ignored here; with
      // Shift, Ctrl or Alt the key is left to the bar.
      const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
      if (key->key() == Qt::Key_Delete && plain && hasMark(mBar->currentIndex())) {
        close(mBar->currentIndex());
        // The key counts as handled even when the close was refused, unlike a mouse press.
        return true;
      }
      break;
    }
    case QEvent::ContextMenu: {
      auto* menu = static_cast<QContextMenuEvent*>(event);
      const bool keyboard = menu->reason() == QContextMenuEvent::Keyboard;
      // A menu asked for by keyboard concerns the current tab, wherever the pointer is, and opens
      // at the lower left corner of its header.
      const int index = keyboard ? mBar->currentIndex() : mBar->tabAt(menu->pos());
      if (!hasMark(index)) break;
      const QRect header = mBar->tabRect(index);
      ShowMenu(index, keyboard ? mBar->mapToGlobal(header.bottomLeft()) : menu->globalPos());
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
