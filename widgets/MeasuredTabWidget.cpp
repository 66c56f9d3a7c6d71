#include "MeasuredTabWidget.h"

#include "MeasuredTabBar.h"

MeasuredTabWidget::MeasuredTabWidget(QWidget* parent) : QTabWidget(parent) { setTabBar(new MeasuredTabBar(this)); }
