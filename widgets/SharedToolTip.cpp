/*
 * Sets how long tooltips stay on each widget, and their delays through a style for the whole
 * application.
 */
#include "widgets/SharedToolTip.h"

#include <QApplication>
#include <QWidget>

void SharedToolTip::SetToolTip(QWidget* widget, const QString& text) const {
  widget->setToolTip(text);
  widget->setToolTipDuration(kShownMs);
}

void SharedToolTip::installDelays(QStyle* base) {
  if (qobject_cast<ToolTipDelayStyle*>(QApplication::style()) != nullptr) {
    // The delay style is already in place, so base, which this function owns, is deleted instead
    // of being wrapped a second time.
    delete base;
    return;
  }
  QApplication::setStyle(new ToolTipDelayStyle(base));
}

int ToolTipDelayStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return SharedToolTip::kInitialDelayMs;
  if (hint == SH_ToolTip_FallAsleepDelay) return SharedToolTip::kReshowDelayMs;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}
