// The tab bars inside a data-block editor keep the window's pending-input rule: a click on
// another tab first checks and commits the box that holds typed text. A refused text keeps the
// tab, shows its message and gives the focus back; an accepted one is written before the switch.
#include <QAbstractSpinBox>
#include <QSet>
#include <QSpinBox>

#include "WindowWalk.h"
#include "widgets/InputCheck.h"

using namespace CEATest;

namespace {

struct Row {
  const char* block;  // the block-type list entry that adds the editor
  const char* bar;    // the editor's tab widget
  const char* box;    // a number box on one of its pages
  const char* open;   // check boxes and buttons that open the box, pressed in turn
  int to;             // the tab clicked away to
  bool writes;        // whether the box writes the block (else it only feeds an "Add")
};

// clang-format off
const Row kRows[] = {
    {"HDMI Audio", "tabControlHDMIAudio", "numericUpDownChannelNb", "buttonAddDesc", 0, true},
    {"HDMI Audio", "tabControlHDMI3DAudio", "numericUpDownChannelNb", "buttonAddDesc", 1, true},
    {"VESA Display Device", "tabControlVESADD", "numericUpDownLaneNb", "", 1, true},
    {"Room Configuration", "tabControlRoomConfig", "numericUpDownDisplayX", "checkBoxSpeaker checkBoxDisplay", 0, true},
    {"Room Configuration", "tabControlSpeaker", "numericUpDownSpeakerCount", "checkBoxSpeaker", 1, true},
    {"HDMI-14b Vendor Specific", "tabControlH14b", "numericUpDownMaxTMDSClk", "checkBoxMisc1 checkBoxTMDS checkBoxMisc2", 1, true},
    {"HDMI-14b Vendor Specific", "tabControlHDMIVideo", "numericUpDownVICOrder",
     "checkBoxMisc1 checkBoxTMDS checkBoxMisc2 checkBoxHDMIVideo checkBox3DPresent", 0, false},
    {"HDMI-Forum Vendor Specific", "tabControlHF", "numericUpDownMaxTMDS", "", 1, true},
};
// clang-format on

const QString kRefusal = QStringLiteral("Not taken here.");

void ClickTab(QTabWidget* tabs, int index) {
  QTabBar* bar = tabs->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
  WindowWalk::Settle();
}

bool InsideEditor(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (qobject_cast<const CEABlockEditor*>(w) != nullptr) return true;
  }
  return false;
}

// A value one step from what the box shows, inside its range.
int NextValue(const QSpinBox* box) { return box->value() < box->maximum() ? box->value() + 1 : box->value() - 1; }

}  // namespace

class InnerTabsTest : public QObject {
  Q_OBJECT
private slots:
  // Every tab widget inside an editor has its row, so a new one cannot go without the rule.
  void everyInnerTabBarHasARow() {
    Window w(WindowWalk::Image());
    QVERIFY(w.show());
    QSet<QString> found;
    WindowWalk::Walk(w.form, [&](const QString& name, QWidget* content, QSize) {
      if (content == nullptr || name == QLatin1String("extension page")) return;
      if (!InsideEditor(content)) return;
      for (const QTabWidget* tabs : content->findChildren<QTabWidget*>()) found << tabs->objectName();
    });
    QSet<QString> rows;
    for (const Row& row : kRows) rows << QLatin1String(row.bar);
    QCOMPARE(found, rows);
  }

  void aTabClickFirstChecksThePendingBox_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
      QTest::newRow(kRows[i].bar) << i;
    }
  }
  void aTabClickFirstChecksThePendingBox() {
    QFETCH(int, row);
    const Row& r = kRows[row];
    Window w(WindowWalk::Image());
    QVERIFY(w.show());
    CEABlockEditor* editor = w.add(QLatin1String(r.block));
    QVERIFY(editor != nullptr);
    auto* tabs = editor->findChild<QTabWidget*>(QLatin1String(r.bar));
    auto* box = editor->findChild<QSpinBox*>(QLatin1String(r.box));
    QVERIFY(tabs != nullptr && box != nullptr);
    for (const QString& name : QString::fromLatin1(r.open).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      auto* button = editor->findChild<QAbstractButton*>(name);
      QVERIFY2(button != nullptr && button->isEnabled(), qPrintable(name));
      if (!button->isCheckable() || !button->isChecked()) button->click();
    }
    BringForward(box);
    WindowWalk::Settle();
    QVERIFY(box->isVisible() && box->isEnabled());
    const int from = tabs->currentIndex();
    QVERIFY(from != r.to);

    // Accepted: the typed value is taken and written, then the tab changes.
    const Bytes before = w.image();
    const int value = NextValue(box);
    QVERIFY(TypeNumber(box, QString::number(value)));
    ClickTab(tabs, r.to);
    QCOMPARE(tabs->currentIndex(), r.to);
    QCOMPARE(box->value(), value);
    if (r.writes) {
      QVERIFY(w.image() != before);
      QVERIFY(w.checksumsRight());
    }

    // Refused: the message, the same tab, the focus back in the box.
    ClickTab(tabs, from);
    BringForward(box);
    WindowWalk::Settle();
    auto* text = box->findChild<QLineEdit*>();
    QVERIFY(text != nullptr);
    w.form.validation().attach(
        text, [](const QString&) { return InputCheck::refuse(kRefusal, QStringLiteral("1")); }, {});
    w.dialogs.shown.clear();
    QVERIFY(TypeNumber(box, QString::number(NextValue(box))));
    ClickTab(tabs, r.to);
    QCOMPARE(tabs->currentIndex(), from);
    QVERIFY(!w.dialogs.shown.isEmpty());
    QCOMPARE(w.dialogs.shown.first().text, kRefusal);
    QTRY_VERIFY(box->hasFocus());
  }
};

QTEST_MAIN(InnerTabsTest)
#include "inner_tabs_test.moc"
