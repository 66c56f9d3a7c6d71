#include "app/CustomToolStripColor.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOption>
#include <QToolBar>

namespace {

using Role = CustomToolStripColor::Role;
using System = CustomToolStripColor::SystemColor;

// A row with a system colour ignores its last value, which is why that is 0. The fixed values are
// 0xAARRGGBB, all with full opacity. A row's position must equal its role's number in the enum, so
// a new role needs its row at the same place.
constexpr std::array<CustomToolStripColor::Entry, CustomToolStripColor::kRoleCount> kTable = {{
    {Role::SeparatorDark, "SeparatorDark", System::None, 0xFFACA899},
    {Role::SeparatorLight, "SeparatorLight", System::None, 0xFFFFFFFF},
    {Role::ImageMarginGradientBegin, "ImageMarginGradientBegin", System::ControlLight, 0},
    {Role::ImageMarginGradientMiddle, "ImageMarginGradientMiddle", System::Control, 0},
    {Role::ImageMarginGradientEnd, "ImageMarginGradientEnd", System::ControlDark, 0},
    {Role::MenuBorder, "MenuBorder", System::None, 0xFF716F64},
    {Role::MenuItemBorder, "MenuItemBorder", System::None, 0xFF7A96DF},
    {Role::MenuItemPressedGradientBegin, "MenuItemPressedGradientBegin", System::None, 0xFFF1EFE2},
    {Role::MenuItemPressedGradientEnd, "MenuItemPressedGradientEnd", System::ControlLight, 0},
    {Role::MenuItemPressedGradientMiddle, "MenuItemPressedGradientMiddle", System::ControlLight, 0},
    {Role::MenuItemSelected, "MenuItemSelected", System::None, 0xFFD8E4F8},
    {Role::MenuItemSelectedGradientBegin, "MenuItemSelectedGradientBegin", System::None, 0xFFD8E4F8},
    {Role::MenuItemSelectedGradientEnd, "MenuItemSelectedGradientEnd", System::None, 0xFFD8E4F8},
    {Role::MenuStripGradientBegin, "MenuStripGradientBegin", System::Control, 0},
    {Role::MenuStripGradientEnd, "MenuStripGradientEnd", System::Control, 0},
    {Role::ToolStripGradientBegin, "ToolStripGradientBegin", System::ControlLight, 0},
    {Role::ToolStripGradientMiddle, "ToolStripGradientMiddle", System::Control, 0},
    {Role::ToolStripGradientEnd, "ToolStripGradientEnd", System::ControlDark, 0},
    {Role::ToolStripPanelGradientBegin, "ToolStripPanelGradientBegin", System::Control, 0},
    {Role::ToolStripPanelGradientEnd, "ToolStripPanelGradientEnd", System::Control, 0},
    {Role::ToolStripDropDownBackground, "ToolStripDropDownBackground", System::Control, 0},
    {Role::ToolStripBorder, "ToolStripBorder", System::None, 0xFFACA899},
    {Role::ToolStripContentPanelGradientBegin, "ToolStripContentPanelGradientBegin", System::Control, 0},
    {Role::ToolStripContentPanelGradientEnd, "ToolStripContentPanelGradientEnd", System::Control, 0},
    {Role::ButtonSelectedBorder, "ButtonSelectedBorder", System::None, 0xFF316AC5},
    {Role::ButtonSelectedGradientBegin, "ButtonSelectedGradientBegin", System::None, 0xFFD8E4F8},
    {Role::ButtonSelectedGradientEnd, "ButtonSelectedGradientEnd", System::None, 0xFFD8E4F8},
    {Role::ButtonSelectedGradientMiddle, "ButtonSelectedGradientMiddle", System::None, 0xFFD8E4F8},
    {Role::ButtonPressedGradientBegin, "ButtonPressedGradientBegin", System::None, 0xFF7A96DF},
    {Role::ButtonPressedGradientEnd, "ButtonPressedGradientEnd", System::None, 0xFF7A96DF},
    {Role::ButtonPressedGradientMiddle, "ButtonPressedGradientMiddle", System::None, 0xFF7A96DF},
    {Role::ButtonCheckedGradientBegin, "ButtonCheckedGradientBegin", System::None, 0xFFD8E4F8},
    {Role::ButtonCheckedGradientEnd, "ButtonCheckedGradientEnd", System::None, 0xFFD8E4F8},
    {Role::ButtonCheckedGradientMiddle, "ButtonCheckedGradientMiddle", System::None, 0xFFD8E4F8},
    {Role::CheckBackground, "CheckBackground", System::None, 0xFFD8E4F8},
    {Role::CheckPressedBackground, "CheckPressedBackground", System::None, 0xFFD8E4F8},
    {Role::CheckSelectedBackground, "CheckSelectedBackground", System::None, 0xFFD8E4F8},
    {Role::StatusStripGradientBegin, "StatusStripGradientBegin", System::Control, 0},
    {Role::StatusStripGradientEnd, "StatusStripGradientEnd", System::Control, 0},
}};

// This runs at compile time. Swapping two rows stops the build, and so does leaving one out: the
// array's last element would then be zero-filled and claim role 0.
constexpr bool RowsInRoleOrder() {
  for (int i = 0; i < CustomToolStripColor::kRoleCount; ++i)
    if (int(kTable[i].role) != i) return false;
  return true;
}
static_assert(RowsInRoleOrder(), "Color() looks a role up by its index");

QColor C(Role role, const QPalette& palette) { return CustomToolStripColor::Color(role, palette); }

// A gradient through begin, middle and end, along the rectangle's height or width.
QLinearGradient Gradient(const QRectF& r, bool vertical, const QColor& begin, const QColor& middle,
                         const QColor& end) {
  // The line runs along one edge, so the colour changes in one direction only. Callers pass a
  // QRect, which becomes a QRectF with true outer edges: top 0 and height 20 give a gradient that
  // ends at 20, where QRect::bottom() would say 19.
  QLinearGradient g(r.topLeft(), vertical ? r.bottomLeft() : r.topRight());
  g.setColorAt(0, begin);
  g.setColorAt(0.5, middle);
  g.setColorAt(1, end);
  return g;
}

// The painter is shared with whatever is drawn next, so its pen, brush and render hint are
// restored before returning.
void FillWithBorder(QPainter* p, const QRect& r, const QBrush& fill, const QColor& border) {
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->fillRect(r, fill);
  p->setPen(border);
  p->setBrush(Qt::NoBrush);
  // A one-pixel pen draws the right and bottom lines at left + width and top + height, one pixel
  // outside the filled area. For a rectangle 20 wide the outline is therefore drawn 19 wide and
  // covers pixels 0 to 19.
  p->drawRect(r.adjusted(0, 0, -1, -1));
  p->restore();
}

// Only a direct child of a QToolBar counts. A null widget, which styles may be given, yields
// false.
bool InToolBar(const QWidget* widget) {
  return widget != nullptr && qobject_cast<const QToolBar*>(widget->parentWidget()) != nullptr;
}

}  // namespace

const std::array<CustomToolStripColor::Entry, CustomToolStripColor::kRoleCount>& CustomToolStripColor::Table() {
  return kTable;
}

QColor CustomToolStripColor::Color(Role role, const QPalette& palette) {
  // Indexing without a search is valid because the static_assert above ties row order to role
  // order.
  const Entry& entry = kTable[size_t(role)];
  switch (entry.system) {
    case SystemColor::Control:
      return palette.color(QPalette::Button);
    case SystemColor::ControlLight:
      return palette.color(QPalette::Midlight);
    case SystemColor::ControlDark:
      return palette.color(QPalette::Dark);
    // Leaves the switch for the fixed value returned below.
    case SystemColor::None:
      break;
  }
  return QColor::fromRgba(entry.rgb);
}

CustomToolStripColor::CustomToolStripColor(QStyle* base) : QProxyStyle(base) {}

void CustomToolStripColor::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                         const QWidget* widget) const {
  const QPalette& pal = option->palette;
  const QRect r = option->rect;
  switch (element) {
    case PE_PanelMenuBar:
      // The begin colour also serves as the middle one, so it holds for the first half and blends
      // into the end colour over the second. The status bar and the menu bar's items do the same.
      painter->fillRect(r, Gradient(r, false, C(Role::MenuStripGradientBegin, pal),
                                    C(Role::MenuStripGradientBegin, pal), C(Role::MenuStripGradientEnd, pal)));
      return;
    case PE_PanelMenu:
      painter->fillRect(r, C(Role::ToolStripDropDownBackground, pal));
      return;
    case PE_FrameMenu:
      painter->save();
      painter->setPen(C(Role::MenuBorder, pal));
      painter->setBrush(Qt::NoBrush);
      // Shrunk by one pixel for the same reason as in FillWithBorder(), or the right and bottom
      // lines would fall outside the menu.
      painter->drawRect(r.adjusted(0, 0, -1, -1));
      painter->restore();
      return;
    case PE_PanelStatusBar:
      painter->fillRect(r, Gradient(r, true, C(Role::StatusStripGradientBegin, pal),
                                    C(Role::StatusStripGradientBegin, pal), C(Role::StatusStripGradientEnd, pal)));
      return;
    case PE_IndicatorToolBarSeparator: {
      painter->save();
      // The state describes the tool bar, not the line: a horizontal bar has upright separators.
      if (option->state & State_Horizontal) {
        const int x = r.center().x();
        painter->setPen(C(Role::SeparatorDark, pal));
        // The dark line and the light one beside it look like a groove. In a rectangle from 0 to
        // 23 the dark line runs from 3 to 20 and the light one, a pixel to the right, from 4 to
        // 21.
        painter->drawLine(x, r.top() + 3, x, r.bottom() - 3);
        painter->setPen(C(Role::SeparatorLight, pal));
        painter->drawLine(x + 1, r.top() + 4, x + 1, r.bottom() - 2);
      } else {
        const int y = r.center().y();
        painter->setPen(C(Role::SeparatorDark, pal));
        painter->drawLine(r.left() + 3, y, r.right() - 3, y);
        painter->setPen(C(Role::SeparatorLight, pal));
        painter->drawLine(r.left() + 4, y + 1, r.right() - 2, y + 1);
      }
      painter->restore();
      return;
    }
    case PE_PanelButtonTool:
      if (InToolBar(widget) && (option->state & State_Enabled)) {
        const bool pressed = option->state & State_Sunken;
        const bool checked = option->state & State_On;
        const bool hover = option->state & State_MouseOver;
        // The order of the tests matters because the states overlap. A pressed button looks
        // pressed whether or not it is checked, and a checked one under the mouse takes the
        // pressed look as well, so that hovering still shows on it.
        if (pressed || (checked && hover)) {
          FillWithBorder(painter, r,
                         Gradient(r, true, C(Role::ButtonPressedGradientBegin, pal),
                                  C(Role::ButtonPressedGradientMiddle, pal), C(Role::ButtonPressedGradientEnd, pal)),
                         C(Role::ButtonSelectedBorder, pal));
        } else if (checked) {
          FillWithBorder(painter, r,
                         Gradient(r, true, C(Role::ButtonCheckedGradientBegin, pal),
                                  C(Role::ButtonCheckedGradientMiddle, pal), C(Role::ButtonCheckedGradientEnd, pal)),
                         C(Role::ButtonSelectedBorder, pal));
        } else if (hover) {
          FillWithBorder(painter, r,
                         Gradient(r, true, C(Role::ButtonSelectedGradientBegin, pal),
                                  C(Role::ButtonSelectedGradientMiddle, pal), C(Role::ButtonSelectedGradientEnd, pal)),
                         C(Role::ButtonSelectedBorder, pal));
        }
        // Also reached when no state applies: an idle button paints nothing and the bar's gradient
        // shows through.
        return;
      }
      if (InToolBar(widget)) return;  // a disabled tool-bar button has no panel
      // Tool buttons outside a tool bar keep the base style's panel.
      break;
    default:
      break;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void CustomToolStripColor::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const {
  const QPalette& pal = option->palette;
  const QRect r = option->rect;
  switch (element) {
    case CE_ToolBar: {
      // Light at the top through the button colour to dark at the bottom, for a horizontal bar.
      const bool horizontal = (option->state & State_Horizontal) != 0;
      // For a vertical bar the gradient runs from left to right instead, and the border line below
      // moves from the bottom edge to the right edge.
      painter->fillRect(r, Gradient(r, horizontal, C(Role::ToolStripGradientBegin, pal),
                                    C(Role::ToolStripGradientMiddle, pal), C(Role::ToolStripGradientEnd, pal)));
      painter->save();
      painter->setPen(C(Role::ToolStripBorder, pal));
      if (horizontal)
        painter->drawLine(r.bottomLeft(), r.bottomRight());
      else
        painter->drawLine(r.topRight(), r.bottomRight());
      painter->restore();
      return;
    }
    case CE_MenuBarEmptyArea:
      // The area beyond the last item gets the same colours as the items, so the bar looks
      // continuous.
      painter->fillRect(r, Gradient(r, false, C(Role::MenuStripGradientBegin, pal),
                                    C(Role::MenuStripGradientBegin, pal), C(Role::MenuStripGradientEnd, pal)));
      return;
    case CE_MenuBarItem:
      // The cast gives null when the option is of another type; the base style then draws the
      // item.
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        painter->fillRect(r, Gradient(r, false, C(Role::MenuStripGradientBegin, pal),
                                      C(Role::MenuStripGradientBegin, pal), C(Role::MenuStripGradientEnd, pal)));
        const bool enabled = item->state & State_Enabled;
        const bool open = item->state & State_Sunken;
        const bool selected = item->state & State_Selected;
        // An open menu's item can be selected too, so open is tested first. A disabled item gets
        // neither box, just the bar's background.
        if (enabled && open) {
          FillWithBorder(painter, r,
                         Gradient(r, true, C(Role::MenuItemPressedGradientBegin, pal),
                                  C(Role::MenuItemPressedGradientMiddle, pal), C(Role::MenuItemPressedGradientEnd, pal)),
                         C(Role::MenuBorder, pal));
        } else if (enabled && selected) {
          FillWithBorder(painter, r,
                         Gradient(r, true, C(Role::MenuItemSelectedGradientBegin, pal),
                                  C(Role::MenuItemSelectedGradientBegin, pal), C(Role::MenuItemSelectedGradientEnd, pal)),
                         C(Role::MenuItemBorder, pal));
        }
        int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
        // When the style hint says that shortcuts are not to be underlined, the "&" is still
        // removed from the text but no line is drawn. Asking proxy() lets a style wrapped around
        // this one have its say.
        if (!proxy()->styleHint(SH_UnderlineShortcut, item, widget)) flags |= Qt::TextHideMnemonic;
        proxy()->drawItemText(painter, r, flags, pal, enabled, item->text, QPalette::ButtonText);
        return;
      }
      break;
    case CE_MenuItem:
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        painter->fillRect(r, C(Role::ToolStripDropDownBackground, pal));
        // The image margin: the column of icons and check marks at the left.
        const int margin = std::max(item->maxIconWidth, 20) + 6;
        // With icons 16 wide the margin is max(16, 20) + 6 = 26 pixels; with icons 24 wide it is
        // 30. The width comes from the menu's widest icon, so it is the same for entries given the
        // same maxIconWidth and the column lines up.
        const QRect imageMargin(r.left(), r.top(), margin, r.height());
        painter->fillRect(imageMargin, Gradient(imageMargin, false, C(Role::ImageMarginGradientBegin, pal),
                                                C(Role::ImageMarginGradientMiddle, pal),
                                                C(Role::ImageMarginGradientEnd, pal)));
        // A separator is complete after its two lines, which start 4 pixels right of the image
        // margin. Returning here keeps the base style from drawing its own separator over them.
        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
          const int y = r.center().y();
          painter->save();
          painter->setPen(C(Role::SeparatorDark, pal));
          painter->drawLine(r.left() + margin + 4, y, r.right() - 1, y);
          painter->setPen(C(Role::SeparatorLight, pal));
          painter->drawLine(r.left() + margin + 4, y + 1, r.right() - 1, y + 1);
          painter->restore();
          return;
        }
        const bool enabled = item->state & State_Enabled;
        // Enabled is part of the condition, so a disabled entry under the cursor gets no
        // highlight.
        const bool selected = enabled && (item->state & State_Selected);
        // The highlight must come before the check box: it covers the image margin too and would
        // paint over the box.
        if (selected)
          FillWithBorder(painter, r.adjusted(2, 0, -2, 0), C(Role::MenuItemSelected, pal), C(Role::MenuItemBorder, pal));
        const bool checked = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
        if (checked) {
          // A checked entry sits in a light box in the image margin: around its image, or
          // around a check mark when it has none. An unchecked entry shows nothing there.
          const QRect box(r.left() + 3, r.top() + 1, margin - 6, r.height() - 2);
          // With a margin of 26 the box is 20 wide, leaving 3 pixels on either side. Its fill
          // depends on whether the highlight lies beneath it.
          FillWithBorder(painter, box,
                         selected ? C(Role::CheckSelectedBackground, pal) : C(Role::CheckBackground, pal),
                         C(Role::ButtonSelectedBorder, pal));
          // An entry with an image needs no mark, because the base style draws the image into the
          // box below.
          if (item->icon.isNull()) {
            const QPointF c = QRectF(box).center();
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText), 1.6,
                                 Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The mark goes down to the right and then up, since y grows downwards: from the
            // centre, (-3.5, 0) to (-1, 2.5) to (3.5, -2.5). Fractional points are why
            // antialiasing is on.
            const QPointF mark[] = {c + QPointF(-3.5, 0), c + QPointF(-1, 2.5), c + QPointF(3.5, -2.5)};
            painter->drawPolyline(mark, 3);
            painter->restore();
          }
        }
        // The base style draws the image, text, shortcut and arrow over this background;
        // without its own highlight, so the text stays dark on the light colours, and
        // without its check box, which the box above replaces.
        QStyleOptionMenuItem plain(*item);
        // The option is const, so the changes go into a copy. The enabled flag stays as it was,
        // which lets the base style still draw disabled entries as such.
        plain.state &= ~State_Selected;
        plain.checkType = QStyleOptionMenuItem::NotCheckable;
        plain.checked = false;
        // The qualified call goes straight to the base implementation. Calling through proxy()
        // would lead back into this function without end.
        QProxyStyle::drawControl(element, &plain, painter, widget);
        return;
      }
      break;
    default:
      break;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}
