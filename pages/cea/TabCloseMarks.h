#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QTabBar;
class QTabWidget;
class QWidget;

// The "x" close mark of closable tab headers, drawn in black in the tab's font with its left
// edge 11 pixels left of the header's right edge, and its 15 x 15 hit box at the header's top
// right corner. The bar's style widens a marked header by the mark's room, so captions need no
// trailing blanks for it and no widget per tab (a bar of 255 tabs stays quick to fill).
// A press in the box, Delete on the bar's current tab, or "Remove" in the context menu of a
// marked tab call `close` with the tab index; when it returns true the press goes no further
// (the tab is gone), otherwise the press selects the tab as usual. For screen readers each mark
// is a button ("Remove " and the caption) of the overlay that draws the marks.
class TabCloseMarks : public QObject {
  Q_OBJECT
public:
  using HasMark = std::function<bool(int index)>;
  using Close = std::function<bool(int index)>;

  TabCloseMarks(QTabWidget* tabs, HasMark hasMark, Close close);

  static constexpr int kMarkLeftFromRight = 11;
  static constexpr int kBoxSize = 15;
  // What a marked header is wider than its caption needs.
  static constexpr int kMarkRoom = kMarkLeftFromRight + 4;

  // The close box of a header rectangle.
  static QRect closeBox(const QRect& header);
  // The tab whose close box holds `pos` (tab-bar coordinates) where the bar shows it, or -1.
  int markAt(const QPoint& pos) const;
  // Emulates a press at `pos` on the tab bar (tests; the event filter calls it too).
  bool press(const QPoint& pos);
  bool hasMark(int index) const;
  // Asks to close tab `index` when it has a mark; false when it has none or stays.
  bool close(int index);
  QTabBar* tabBar() const;
  QTabWidget* tabWidget() const;
  // The widget that draws the marks and holds their accessible buttons.
  QWidget* overlay() const;
  // Where the bar shows headers: its area less the scroll arrows shown (bar coordinates).
  QRect shownArea() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FollowBar();
  void ShowMenu(int index, const QPoint& globalPos);

  QTabWidget* mTabs;
  // The marks live as children of the tab widget and die with it.
  QTabBar* mBar;
  QPointer<QWidget> mPainter;
  QPointer<QWidget> mOverlay;
  HasMark mHasMark;
  Close mClose;
};
