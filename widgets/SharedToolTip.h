#pragma once

#include <QProxyStyle>
#include <QString>

class QWidget;

// The one tooltip that the window hands to its panels, pages and editors: every text stays
// for 5000 ms; the 50 ms initial and 10 ms reshow delays come from ToolTipDelayStyle.
class SharedToolTip {
public:
  static constexpr int kInitialDelayMs = 50;
  static constexpr int kReshowDelayMs = 10;
  static constexpr int kShownMs = 5000;

  void SetToolTip(QWidget* widget, const QString& text) const;
  // Installs ToolTipDelayStyle over `base` (taken) as the application's style, once.
  static void installDelays(QStyle* base = nullptr);
};

// Qt has no per-tooltip delays; the style supplies them to the whole application.
class ToolTipDelayStyle : public QProxyStyle {
  Q_OBJECT
public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};
