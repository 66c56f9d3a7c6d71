// The window writes only what the user typed: with real keys and focus, a refused value leaves
// the stored one for Save, values read from the image survive passing through their boxes, and
// Save takes the first typed value at once.
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "WindowTestSupport.h"

using namespace WindowTest;

namespace {

// Week 12 of 2022.
std::vector<uint8_t> Dated(std::initializer_list<std::pair<int, uint8_t>> bytes = {}) {
  std::vector<uint8_t> image = BaseBlock();
  image[16] = 12;
  image[17] = 32;
  for (const auto& [at, value] : bytes) image[static_cast<size_t>(at)] = value;
  SetChecksum(image.data(), static_cast<uint32_t>(image.size()));
  return image;
}

struct Shown {
  ScriptedDialogs dialogs;
  MainForm form;
  QString path;

  Shown(const QTemporaryDir& dir, const std::vector<uint8_t>& image) {
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) qWarning("the window did not become active");
    path = WriteFile(dir, QStringLiteral("typed.bin"), image);
    Open(form, dialogs, path);
  }
  QLineEdit* box(const char* name) const { return form.findChild<QLineEdit*>(QLatin1String(name)); }
};

// Clicks into `box` (its tab made current), selects what it shows and types `text` key by key.
void TypeInto(QWidget* box, const QString& text) {
  auto* tabs = box->window()->findChild<QTabWidget*>(QStringLiteral("tabControlGen"));
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->widget(i)->isAncestorOf(box)) tabs->setCurrentIndex(i);
  }
  QCoreApplication::processEvents();
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
  if (!box->hasFocus()) qWarning("the click gave %s no focus", qPrintable(box->objectName()));
  if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) spin->selectAll();
  QTest::keyClicks(box, text);
}

void CtrlS(QWidget* focused) { QTest::keyClick(focused, Qt::Key_S, Qt::ControlModifier); }

}  // namespace

class TypedValuesTest : public QObject {
  Q_OBJECT
private:
  QTemporaryDir mDir;

private slots:
  // Year 3000 is refused, the box shows 2022 again, and Save then writes 2022 with the other
  // edit: whether the refusal came with Tab or with Save itself.
  void aRefusedYearLeavesTheStoredYearToSave() {
    for (const bool byTab : {true, false}) {
      Shown w(mDir, Dated());
      auto* week = w.box("textBoxWeek");
      auto* year = w.box("textBoxYear");
      TypeInto(week, QStringLiteral("20"));
      QTest::keyClick(week, Qt::Key_Tab);
      QVERIFY(w.form.isModified());
      TypeInto(year, QStringLiteral("3000"));
      if (byTab) {
        QTest::keyClick(year, Qt::Key_Tab);
      } else {
        CtrlS(year);
        QCOMPARE(ReadFile(w.path), Dated());  // the refusal ended the save
      }
      QCOMPARE(w.dialogs.texts(), QStringList{QStringLiteral("Year must be between 1990 and 2245")});
      QCOMPARE(year->text(), QStringLiteral("2022"));
      QCoreApplication::processEvents();
      QTRY_VERIFY(year->hasFocus());
      CtrlS(year);
      QCOMPARE(w.dialogs.shown.size(), 1);
      QCOMPARE(ReadFile(w.path), Dated({{16, 20}}));
      QVERIFY(!w.form.isModified());
    }
  }

  // Week 0 ("not given") and a model year are kept as read when the user only passes through
  // the boxes: no message, no change, and closing asks nothing.
  void valuesReadFromTheImageSurvivePassingThrough() {
    const struct {
      const char* name;
      std::vector<uint8_t> image;
      const char* clicked;
    } rows[] = {
        {"week 0, Week", Dated({{16, 0}}), "textBoxWeek"},
        {"week 0, Year", Dated({{16, 0}}), "textBoxYear"},
        {"model year under 1.3", Dated({{16, 0xFF}, {19, 3}}), "textBoxYear"},
    };
    for (const auto& row : rows) {
      Shown w(mDir, row.image);
      QWidget* box = w.box(row.clicked);
      TypeInto(box, QString());
      QVERIFY2(box->hasFocus(), row.name);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QVERIFY2(w.dialogs.shown.isEmpty(), qPrintable(row.name + QStringLiteral(": ") + w.dialogs.texts().join('|')));
      QVERIFY2(Image(w.form) == row.image, row.name);
      QVERIFY2(w.form.close(), row.name);
      QVERIFY2(w.dialogs.shown.isEmpty(), row.name);
      QCOMPARE(ReadFile(w.path), row.image);
    }
  }

  // The first typed value makes Save reachable, and each Save entry takes it and writes it; a
  // value typed back to what is stored leaves nothing to save.
  void saveTakesTheFirstTypedValue() {
    enum class Entry { Shortcut, Menu, ToolButton };
    const struct {
      const char* name;
      Entry entry;
      const char* text;
      bool saved;
    } rows[] = {
        {"Ctrl+S", Entry::Shortcut, "2011", true},
        {"menu", Entry::Menu, "2011", true},
        {"tool button", Entry::ToolButton, "2011", true},
        {"the stored year again", Entry::Shortcut, "2022", false},
    };
    for (const auto& row : rows) {
      Shown w(mDir, Dated());
      QAction* save = Action(w.form, "saveToolStripMenuItem");
      QVERIFY(!save->isEnabled());
      auto* year = w.box("textBoxYear");
      TypeInto(year, QString::fromLatin1(row.text));
      QVERIFY2(save->isEnabled() && Action(w.form, "toolStripButtonSave")->isEnabled(), row.name);
      QVERIFY2(!w.form.isModified(), row.name);  // nothing committed yet
      if (row.entry == Entry::Shortcut) {
        CtrlS(year);
      } else if (row.entry == Entry::Menu) {
        save->trigger();
      } else {
        auto* bar = w.form.findChild<QToolBar*>(QStringLiteral("toolStrip"));
        QTest::mouseClick(bar->widgetForAction(Action(w.form, "toolStripButtonSave")), Qt::LeftButton);
      }
      QVERIFY2(w.dialogs.shown.isEmpty(), row.name);
      QVERIFY2(ReadFile(w.path) == (row.saved ? Dated({{17, 21}}) : Dated()), row.name);
      QVERIFY2(!w.form.isModified(), row.name);
      QVERIFY2(!save->isEnabled(), row.name);
    }
  }

  // The same for a number box of a CTA extension page, which takes its typed value only when left.
  void saveTakesATypedCTANumber() {
    Shown w(mDir, WithExtensions(BaseBlock(), 1));
    auto* tabs = w.form.tabControlGen();
    tabs->setCurrentIndex(4);
    auto* native = tabs->widget(4)->findChild<QSpinBox*>(QStringLiteral("numericUpDownNumberNative"));
    QVERIFY(native != nullptr && native->isEnabled());
    TypeInto(native, QStringLiteral("2"));
    QVERIFY(Action(w.form, "saveToolStripMenuItem")->isEnabled());
    CtrlS(native);
    QVERIFY(w.dialogs.shown.isEmpty());
    const auto saved = ReadFile(w.path);
    QCOMPARE(saved.size(), size_t(256));
    QCOMPARE(saved[131] & 0x0F, 2);
    QCOMPARE(VerifyChecksum(saved.data(), 256), 0);
  }
};

QTEST_MAIN(TypedValuesTest)
#include "typedvalues_test.moc"
