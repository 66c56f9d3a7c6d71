#pragma once

#include <QObject>
#include <functional>

class QTabBar;
class QTabWidget;
class QWidget;

// The "x" close mark of closable tab headers, drawn in black in the tab's font with its left
// edge 11 pixels left of the header's right edge, and its 15 x 15 hit box at the header's top
// right corner. reserveRoom widens a header by the mark's room, so captions need no trailing
// blanks for it. A press in the box
// calls `close` with the tab index; when it returns true the press goes no further (the tab
// is gone), otherwise the press selects the tab as usual.
class TabCloseMarks : public QObject {
  Q_OBJECT
public:
  using HasMark = std::function<bool(int index)>;
  using Close = std::function<bool(int index)>;

  TabCloseMarks(QTabWidget* tabs, HasMark hasMark, Close close);

  static constexpr int kMarkLeftFromRight = 11;
  static constexpr int kBoxSize = 15;

  // Widens header `index` of `bar` by the close box, on its right side (an empty, mouse-
  // transparent tab button; the overlay still draws the mark and the filter takes the press).
  static void reserveRoom(QTabBar* bar, int index);
  // The close box of a header rectangle.
  static QRect closeBox(const QRect& header);
  // The tab whose close box holds `pos` (tab-bar coordinates), or -1.
  int markAt(const QPoint& pos) const;
  // Emulates a press at `pos` on the tab bar (tests; the event filter calls it too).
  bool press(const QPoint& pos);
  QTabBar* tabBar() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The marks live as children of the bar and die with it.
  QTabBar* mBar;
  QWidget* mOverlay = nullptr;
  HasMark mHasMark;
  Close mClose;
};
