/*
 * Puts a MeasuredTabBar in place before any tab is added.
 */
#include "widgets/MeasuredTabWidget.h"

#include "widgets/MeasuredTabBar.h"

MeasuredTabWidget::MeasuredTabWidget(QWidget* parent) : QTabWidget(parent) { setTabBar(new MeasuredTabBar(this)); }
