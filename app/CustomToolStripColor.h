#pragma once

#include <QColor>
#include <QPalette>
#include <QProxyStyle>

#include <array>

// The colours with which the tool bar, the menus and the status bar are drawn: 39 fixed
// colours over the platform's look, some of them the desktop's own button colours. The
// main window installs it for the whole program, owning it:
//   QApplication::setStyle(new CustomToolStripColor);
// Everything that is not a tool bar, menu or status bar is drawn by the base style.
class CustomToolStripColor : public QProxyStyle {
  Q_OBJECT

public:
  enum class Role {
    SeparatorDark,
    SeparatorLight,
    ImageMarginGradientBegin,
    ImageMarginGradientMiddle,
    ImageMarginGradientEnd,
    MenuBorder,
    MenuItemBorder,
    MenuItemPressedGradientBegin,
    MenuItemPressedGradientEnd,
    MenuItemPressedGradientMiddle,
    MenuItemSelected,
    MenuItemSelectedGradientBegin,
    MenuItemSelectedGradientEnd,
    MenuStripGradientBegin,
    MenuStripGradientEnd,
    ToolStripGradientBegin,
    ToolStripGradientMiddle,
    ToolStripGradientEnd,
    ToolStripPanelGradientBegin,
    ToolStripPanelGradientEnd,
    ToolStripDropDownBackground,
    ToolStripBorder,
    ToolStripContentPanelGradientBegin,
    ToolStripContentPanelGradientEnd,
    ButtonSelectedBorder,
    ButtonSelectedGradientBegin,
    ButtonSelectedGradientEnd,
    ButtonSelectedGradientMiddle,
    ButtonPressedGradientBegin,
    ButtonPressedGradientEnd,
    ButtonPressedGradientMiddle,
    ButtonCheckedGradientBegin,
    ButtonCheckedGradientEnd,
    ButtonCheckedGradientMiddle,
    CheckBackground,
    CheckPressedBackground,
    CheckSelectedBackground,
    StatusStripGradientBegin,
    StatusStripGradientEnd,
  };
  static constexpr int kRoleCount = int(Role::StatusStripGradientEnd) + 1;

  // The desktop's button colours some roles follow, taken from the palette.
  enum class SystemColor { None, Control, ControlLight, ControlDark };

  struct Entry {
    Role role;
    const char* name;
    SystemColor system;  // None: the fixed value below
    QRgb rgb;
  };

  static const std::array<Entry, kRoleCount>& Table();
  static QColor Color(Role role, const QPalette& palette);

  // Takes ownership of `base`; without one, the program's default style is used.
  explicit CustomToolStripColor(QStyle* base = nullptr);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};
