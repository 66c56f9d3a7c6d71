/*
 * Answers Qt's repeated size queries from a cache held by tab index. tabSizeHint fills entries on
 * demand, and the insert and remove hooks shift them so that each stays with its tab.
 */
#include "widgets/MeasuredTabBar.h"

#include <QEvent>

MeasuredTabBar::MeasuredTabBar(QWidget* parent) : QTabBar(parent) {
  setElideMode(Qt::ElideNone);
  setUsesScrollButtons(true);
}

QSize MeasuredTabBar::tabSizeHint(int index) const {
  if (index < 0 || index >= count()) return QTabBar::tabSizeHint(index);
  if (mMeasures.size() < static_cast<std::size_t>(count())) mMeasures.resize(static_cast<std::size_t>(count()));
  Measure& measure = mMeasures[static_cast<std::size_t>(index)];
  const QString caption = tabText(index);
  // A new entry has an invalid size, so its first query measures it here.
  if (!measure.size.isValid() || measure.caption != caption) measure = {caption, QTabBar::tabSizeHint(index)};
  return measure.size;
}

QSize MeasuredTabBar::minimumTabSizeHint(int index) const {
  // Nothing is elided, so a header never gets narrower than its caption.
  return tabSizeHint(index);
}

void MeasuredTabBar::tabInserted(int index) {
  // A layout run since the insertion may have measured the new tab already.
  if (mMeasures.size() < static_cast<std::size_t>(count()) && index >= 0 &&
      static_cast<std::size_t>(index) <= mMeasures.size()) {
    // An empty entry at this index moves the later ones up with their tabs, which saves measuring
    // those again.
    mMeasures.insert(mMeasures.begin() + index, Measure{});
  }
  QTabBar::tabInserted(index);
}

void MeasuredTabBar::tabRemoved(int index) {
  if (mMeasures.size() > static_cast<std::size_t>(count()) && index >= 0 &&
      static_cast<std::size_t>(index) < mMeasures.size()) {
    mMeasures.erase(mMeasures.begin() + index);
  }
  QTabBar::tabRemoved(index);
}

void MeasuredTabBar::changeEvent(QEvent* event) {
  // Either change alters sizes while captions stay the same, so the caption comparison would keep
  // stale entries.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) mMeasures.clear();
  QTabBar::changeEvent(event);
}
