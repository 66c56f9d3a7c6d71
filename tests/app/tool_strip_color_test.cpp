/*
 * Checks the tool strip style in two ways: its colour table is compared entry by entry, and single
 * elements are painted into a small image whose pixels are then read back. The painting tests call
 * the style directly with hand-filled options, so no window is shown and the application's own
 * style plays no part. Each option's rectangle is chosen so that known pixels fall on the fill, on
 * the border or outside the element.
 */
#include <QMenu>
#include <QPainter>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cstdlib>
#include <set>

#include "app/CustomToolStripColor.h"

using Role = CustomToolStripColor::Role;

namespace {

// A palette whose button colours are easy to tell apart from the fixed colours.
QPalette TestPalette() {
  QPalette palette;
  // These three greys match none of the fixed colours in the expected table, so a match identifies
  // the palette role it came from.
  palette.setColor(QPalette::Button, QColor("#C0C4C8"));
  palette.setColor(QPalette::Midlight, QColor("#E8EAEC"));
  palette.setColor(QPalette::Dark, QColor("#808488"));
  return palette;
}

// Gradients are sampled at pixel centres, a shade off their end colours.
bool Near(const QColor& a, const QColor& b) {
  // Allows 2 steps per channel and ignores alpha: a red of 230 against 232 passes, 229 does not.
  return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

QImage Canvas() {
  QImage image(60, 40, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels; after the fill, anything still white was not painted.
  image.fill(Qt::white);
  return image;
}

}  // namespace

class ToolStripColorTest : public QObject {
  Q_OBJECT

private slots:
  void tableHoldsTheThirtyNineColours() {
    // Name and value of every colour; "Control", "ControlLight" and "ControlDark" are the desktop's.
    const QStringList expected = {
        "SeparatorDark #aca899",           "SeparatorLight #ffffff",
        "ImageMarginGradientBegin ControlLight", "ImageMarginGradientMiddle Control",
        "ImageMarginGradientEnd ControlDark", "MenuBorder #716f64",
        "MenuItemBorder #7a96df",          "MenuItemPressedGradientBegin #f1efe2",
        "MenuItemPressedGradientEnd ControlLight", "MenuItemPressedGradientMiddle ControlLight",
        "MenuItemSelected #d8e4f8",        "MenuItemSelectedGradientBegin #d8e4f8",
        "MenuItemSelectedGradientEnd #d8e4f8", "MenuStripGradientBegin Control",
        "MenuStripGradientEnd Control",    "ToolStripGradientBegin ControlLight",
        "ToolStripGradientMiddle Control", "ToolStripGradientEnd ControlDark",
        "ToolStripPanelGradientBegin Control", "ToolStripPanelGradientEnd Control",
        "ToolStripDropDownBackground Control", "ToolStripBorder #aca899",
        "ToolStripContentPanelGradientBegin Control", "ToolStripContentPanelGradientEnd Control",
        "ButtonSelectedBorder #316ac5",    "ButtonSelectedGradientBegin #d8e4f8",
        "ButtonSelectedGradientEnd #d8e4f8", "ButtonSelectedGradientMiddle #d8e4f8",
        "ButtonPressedGradientBegin #7a96df", "ButtonPressedGradientEnd #7a96df",
        "ButtonPressedGradientMiddle #7a96df", "ButtonCheckedGradientBegin #d8e4f8",
        "ButtonCheckedGradientEnd #d8e4f8", "ButtonCheckedGradientMiddle #d8e4f8",
        "CheckBackground #d8e4f8",         "CheckPressedBackground #d8e4f8",
        "CheckSelectedBackground #d8e4f8", "StatusStripGradientBegin Control",
        "StatusStripGradientEnd Control",
    };
    const QPalette palette = TestPalette();
    QStringList actual;
    std::set<QString> names;
    for (const auto& entry : CustomToolStripColor::Table()) {
      const QColor color = CustomToolStripColor::Color(entry.role, palette);
      // name() gives lower-case #rrggbb without alpha, which is why opacity has its own check
      // below.
      QString value = color.name();
      // Palette colours are replaced by words to match the expected list: #c0c4c8 becomes
      // "Control".
      if (color == palette.color(QPalette::Button)) value = "Control";
      if (color == palette.color(QPalette::Midlight)) value = "ControlLight";
      if (color == palette.color(QPalette::Dark)) value = "ControlDark";
      QCOMPARE(color.alpha(), 255);
      actual << QString(entry.name) + " " + value;
      names.insert(entry.name);
    }
    // List equality fixes the order of the table as well as its names and values.
    QCOMPARE(actual, expected);
    // A set drops duplicates, so 39 here means that no name occurs twice.
    QCOMPARE(int(names.size()), 39);
  }

  void toolBarButtonsUseTheTable_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("fill");
    QTest::newRow("hover") << int(QStyle::State_MouseOver) << "#d8e4f8";
    QTest::newRow("pressed") << int(QStyle::State_Sunken) << "#7a96df";
    QTest::newRow("checked") << int(QStyle::State_On) << "#d8e4f8";
    // Either flag alone gives #d8e4f8; both together give the pressed colour.
    QTest::newRow("checked under the mouse") << int(QStyle::State_On | QStyle::State_MouseOver) << "#7a96df";
  }

  void toolBarButtonsUseTheTable() {
    QFETCH(int, state);
    QFETCH(QString, fill);
    CustomToolStripColor style;
    QToolBar bar;
    auto* button = new QToolButton(&bar);
    QImage image = Canvas();
    QPainter painter(&image);
    QStyleOptionToolButton option;
    // initFrom also fills in rect and state from the button, so it has to run before the two
    // assignments that replace them.
    option.initFrom(button);
    // Covers x 10 to 39 and y 5 to 34, so (25, 20) lies in the fill, (10, 20) on the left border
    // and (5, 20) outside.
    option.rect = QRect(10, 5, 30, 30);
    option.state = QStyle::State_Enabled | QStyle::State_AutoRaise | QStyle::StateFlag(state);
    style.drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, button);
    painter.end();
    QCOMPARE(image.pixelColor(25, 20).name(), fill);
    // The border is the same for all four states; only the fill differs between rows.
    QCOMPARE(image.pixelColor(10, 20).name(), QString("#316ac5"));
    QCOMPARE(image.pixelColor(5, 20).name(), QString("#ffffff"));
  }

  void toolBarAndMenuPanels() {
    CustomToolStripColor style;
    const QPalette palette = TestPalette();

    QToolBar bar;
    QImage image = Canvas();
    QPainter painter(&image);
    QStyleOptionToolBar bands;
    bands.initFrom(&bar);
    // Set after initFrom, which would otherwise put the widget's own palette back.
    bands.palette = palette;
    bands.rect = QRect(0, 0, 60, 40);
    bands.state |= QStyle::State_Horizontal;
    style.drawControl(QStyle::CE_ToolBar, &bands, &painter, &bar);
    QVERIFY(Near(image.pixelColor(30, 0), palette.color(QPalette::Midlight)));  // light at the top
    QCOMPARE(image.pixelColor(30, 39).name(), QString("#aca899"));            // border line at the bottom
    // Row 37 stays clear of the border line in row 39. Lightness runs from 234 for Midlight
    // towards 132 for Dark, so the lower sample must be darker.
    QVERIFY(image.pixelColor(30, 37).lightness() < image.pixelColor(30, 2).lightness());

    QMenu menu;
    QStyleOptionMenuItem item;
    item.initFrom(&menu);
    item.palette = palette;
    // The item fills rows 10 to 29, so row 11 is just inside its top edge.
    item.rect = QRect(0, 10, 60, 20);
    item.menuItemType = QStyleOptionMenuItem::Normal;
    item.text = "Open";
    item.maxIconWidth = 16;
    item.state = QStyle::State_Enabled | QStyle::State_Selected;
    // Wipes the toolbar drawing, so the pixels read next can only come from the menu item.
    image.fill(Qt::white);
    style.drawControl(QStyle::CE_MenuItem, &item, &painter, &menu);
    QCOMPARE(image.pixelColor(2, 20).name(), QString("#7a96df"));   // the highlight's border
    // Both ends of the selected-item gradient are #d8e4f8 in the table, so an exact comparison
    // works where the toolbar needed Near.
    QCOMPARE(image.pixelColor(54, 11).name(), QString("#d8e4f8"));  // its inside, above the text

    // Only palette and rect are set and no widget is passed, so the panel has to be drawn from the
    // option alone.
    QStyleOption status;
    status.palette = palette;
    status.rect = QRect(0, 0, 60, 40);
    image.fill(Qt::white);
    style.drawPrimitive(QStyle::PE_PanelStatusBar, &status, &painter, nullptr);
    // Both status strip gradient ends are the Button colour, which leaves a flat fill that can be
    // compared exactly.
    QCOMPARE(image.pixelColor(30, 20), palette.color(QPalette::Button));
    painter.end();
  }
};

// Supplies main() with the application object that widgets need, then runs the private slots in
// the order they are declared.
QTEST_MAIN(ToolStripColorTest)
#include "tool_strip_color_test.moc"
