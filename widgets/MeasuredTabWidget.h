#pragma once

#include <QTabWidget>

// A tab widget over a MeasuredTabBar: it stays quick to fill with hundreds of tabs.
class MeasuredTabWidget : public QTabWidget {
  Q_OBJECT
public:
  explicit MeasuredTabWidget(QWidget* parent = nullptr);
};
