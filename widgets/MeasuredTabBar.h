#pragma once

#include <QSize>
#include <QString>
#include <QTabBar>
#include <vector>

// A tab bar that measures each header once. Qt lays every tab out again whenever one is
// added or removed, measuring each caption anew; with 259 tabs that made filling the bar
// quadratic in text shaping. The size of a header is kept with its caption and measured again
// only when the caption, the font or the style changes. Captions are never elided: a bar too
// narrow for its headers scrolls them.
class MeasuredTabBar : public QTabBar {
  Q_OBJECT
public:
  explicit MeasuredTabBar(QWidget* parent = nullptr);

protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override;
  void tabInserted(int index) override;
  void tabRemoved(int index) override;
  void changeEvent(QEvent* event) override;

private:
  struct Measure {
    QString caption;
    QSize size;
  };
  // By tab index; an entry whose caption differs from its tab's is measured again.
  mutable std::vector<Measure> mMeasures;
};
