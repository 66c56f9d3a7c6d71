// What keyboard and screen-reader users reach: every extension tab at a glance, the tab of an
// added data block, closing a tab from the keyboard, the close marks as named buttons, boxes
// announced by their labels, Tab into a radio group onto its checked button, and the menus'
// Alt mnemonics.
#include <QAccessible>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>

#include "WindowWalk.h"

namespace {

// A TV image: two blocks, ten CTA data blocks and a descriptor, so eleven data-block tabs.
const QString kTV = QStringLiteral("TCL6586-4B0DB9AC1A02.bin");

// The part of the bar that shows headers: left of its scroll buttons, when they show.
int ShownWidth(const QTabBar* bar) {
  int right = bar->width();
  for (const QToolButton* b : bar->findChildren<QToolButton*>()) {
    if (b->isVisible()) right = std::min(right, b->x());
  }
  return right;
}

bool WhollyShown(const QTabBar* bar, int index) {
  const QRect r = bar->tabRect(index);
  return r.left() >= 0 && r.right() < ShownWidth(bar);
}

int WhollyShownCount(const QTabBar* bar) {
  int n = 0;
  for (int i = 0; i < bar->count(); ++i) n += WhollyShown(bar, i) ? 1 : 0;
  return n;
}

bool InsideComboBox(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
    if (qobject_cast<const QComboBox*>(p) != nullptr) return true;
  }
  return false;
}

// A box a user types into or picks from: a text, spin or combo box, or a list.
bool IsBox(const QWidget* w) {
  if (qobject_cast<const QAbstractSpinBox*>(w) != nullptr || qobject_cast<const QComboBox*>(w) != nullptr) return true;
  if (qobject_cast<const QAbstractItemView*>(w) != nullptr) return !InsideComboBox(w);
  const QWidget* parent = w->parentWidget();
  return qobject_cast<const QLineEdit*>(w) != nullptr && qobject_cast<const QAbstractSpinBox*>(parent) == nullptr &&
         qobject_cast<const QComboBox*>(parent) == nullptr;
}

// The shown label right before `box` on its line, as a reader of the screen sees it, or null.
const QLabel* LabelBeside(const QWidget* box) {
  const QRect b(box->mapTo(box->window(), QPoint(0, 0)), box->size());
  const QLabel* nearest = nullptr;
  int gap = 40;  // further away, a label belongs to something else
  for (const QLabel* label : box->window()->findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
    const QRect l(label->mapTo(box->window(), QPoint(0, 0)), label->size());
    const int centre = l.center().y();
    if (centre < b.top() || centre > b.bottom() || l.right() >= b.left()) continue;
    if (b.left() - l.right() < gap) {
      gap = b.left() - l.right();
      nearest = label;
    }
  }
  return nearest;
}

// The shown label right above `box`, its left edge in line with the box's, with nothing else
// on its line: the caption of a box laid out under it.
const QLabel* LabelAbove(const QWidget* box) {
  const QRect b(box->mapTo(box->window(), QPoint(0, 0)), box->size());
  for (const QLabel* label : box->window()->findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
    const QRect l(label->mapTo(box->window(), QPoint(0, 0)), label->size());
    if (l.bottom() < b.top() && b.top() - l.bottom() <= 8 && std::abs(l.left() - b.left()) <= 6) return label;
  }
  return nullptr;
}

// The box is announced by the label's words: its name, or a label relation to it.
bool AnnouncedBy(QWidget* box, const QLabel* label) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
  if (iface == nullptr) return false;
  QString words = label->text();
  words.remove(QLatin1Char('&'));
  if (iface->text(QAccessible::Name) == words) return true;
  QAccessibleInterface* labelIface = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label));
  for (const auto& [other, relation] : iface->relations(QAccessible::Label)) {
    if (other == labelIface) return true;
  }
  return false;
}

// What a reader of the screen says for `box`: its accessible name, the label's words when it
// has none. The "0x" before a byte box or a "." between boxes is no name.
QString SpokenName(QWidget* box) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
  QString name = iface != nullptr ? iface->text(QAccessible::Name).trimmed() : QString();
  if (name.compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) name.clear();
  if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); })) name.clear();
  return name;
}

// The focusable boxes under `root` that a reader of the screen has no name for.
QStringList Unnamed(const QString& place, QWidget* root) {
  QStringList unnamed;
  for (QWidget* box : root->findChildren<QWidget*>()) {
    if (!IsBox(box) || box->focusPolicy() == Qt::NoFocus) continue;
    if (SpokenName(box).isEmpty()) unnamed << QStringLiteral("%1: %2").arg(place, box->objectName());
  }
  return unnamed;
}

// Letters marked with "&" in `texts`, and the texts that mark none or share a letter.
QStringList MissingOrSharedMnemonics(const QStringList& texts) {
  QStringList wrong;
  QString seen;
  for (const QString& text : texts) {
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= text.size()) {
      wrong << text;
      continue;
    }
    const QChar letter = text.at(at + 1).toLower();
    if (seen.contains(letter)) wrong << text;
    seen += letter;
  }
  return wrong;
}

}  // namespace

class WindowReachTest : public QObject {
  Q_OBJECT
private slots:
  void aTVImageShowsEveryExtensionTabAtAGlance() {
    const CEATest::Bytes image = CEATest::CorpusImage(kTV);
    CEATest::Window w;
    MainForm& form = w.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    w.open(image, kTV);
    WindowWalk::Settle();
    const QTabBar* bar = form.tabControlGen()->tabBar();
    QCOMPARE(bar->count(), 5);
    for (int i = 0; i < bar->count(); ++i) QVERIFY2(WhollyShown(bar, i), qPrintable(bar->tabText(i)));

    form.tabControlGen()->setCurrentIndex(4);
    WindowWalk::Settle();
    CEAExtension* page = form.ceaExtensionPage(0);
    QVERIFY(page != nullptr);
    const QTabBar* blocks = page->tabControlCEA()->tabBar();
    QCOMPARE(blocks->count(), 11);
    QVERIFY2(WhollyShownCount(blocks) > 4, qPrintable(QString::number(WhollyShownCount(blocks))));
    // Captions keep their words and no padding.
    for (int i = 0; i < blocks->count(); ++i) QCOMPARE(blocks->tabText(i), blocks->tabText(i).trimmed());

    // An added block's tab, the last one, is selected and shown.
    page->tabControlCEA()->setCurrentIndex(0);
    WindowWalk::Settle();
    int video = -1;
    const auto kinds = CEAPageKinds();
    for (int row = 0; row < static_cast<int>(kinds.size()); ++row) {
      if (kinds[row].Kind == CEAKind::Video) video = row;
    }
    page->AddDataBlock(video);
    WindowWalk::Settle();
    QCOMPARE(blocks->count(), 12);
    QCOMPARE(page->tabControlCEA()->currentIndex(), 11);
    QVERIFY(WhollyShown(blocks, 11));
  }

  // Delete, and "Remove" in the context menu that the menu key opens, close the focused tab of
  // either bar with the question its mark asks; tabs without a mark ignore both.
  void aFocusedTabClosesFromTheKeyboardAsItsMarkDoes() {
    const struct {
      const char* name;
      bool pageBar;  // the extension page's bar, else the window's
      int tab;
      bool menuKey;  // else Delete
      const char* question;  // null: the tab has no mark
    } rows[] = {
        {"extension tab, Delete", false, 5, false, "Would you like to remove this CTA extension?"},
        {"extension tab, menu key", false, 4, true, "Would you like to remove this CTA extension?"},
        {"data block tab, Delete", true, 1, false, "Would you like to remove this Video data block?"},
        {"data block tab, menu key", true, 2, true, "Would you like to remove this Audio data block?"},
        {"fixed page, Delete", false, 0, false, nullptr},
        {"fixed page, menu key", false, 2, true, nullptr},
        {"detailed timing tab, Delete", true, 0, false, nullptr},
    };
    const CEATest::Bytes image = CEATest::ImageOf(
        4, {CEATest::BlockOf({CEATest::HexBytes("41 01 23 09 07 07"), CEATest::TimingDescriptors(1)}),
            CEATest::BlockOf({CEATest::HexBytes("41 01")})});
    for (const auto& row : rows) {
      CEATest::Window w(image);
      QVERIFY2(w.show(), row.name);
      QTabWidget* tabs = row.pageBar ? w.tabs() : w.form.tabControlGen();
      if (row.pageBar) w.form.tabControlGen()->setCurrentIndex(4);
      tabs->setCurrentIndex(row.tab);
      WindowWalk::Settle();
      QTabBar* bar = tabs->tabBar();
      bar->setFocus(Qt::TabFocusReason);
      QTRY_VERIFY2(bar->hasFocus(), row.name);
      const QStringList before = CEATest::TabNames(tabs);
      const QString closed = tabs->widget(row.tab)->objectName();
      if (row.question != nullptr) w.dialogs.answers.push_back(QMessageBox::Yes);

      if (row.menuKey) {
        // What the window system sends for the menu key: a context menu event from the keyboard.
        const QPoint at = bar->tabRect(row.tab).center();
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, bar->mapToGlobal(at));
        QApplication::sendEvent(QApplication::focusWidget(), &menuKey);
        WindowWalk::Settle();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QCOMPARE(menu != nullptr, row.question != nullptr);
        if (menu != nullptr) {
          QCOMPARE(menu->actions().size(), 1);
          QCOMPARE(menu->actions().first()->text().remove(QLatin1Char('&')), QStringLiteral("Remove"));
          QTest::keyClick(menu, Qt::Key_Down);
          QTest::keyClick(menu, Qt::Key_Return);
          WindowWalk::Settle();
        }
      } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
      }

      if (row.question == nullptr) {
        QVERIFY2(w.dialogs.shown.isEmpty(), row.name);
        QCOMPARE(CEATest::TabNames(tabs), before);
        continue;
      }
      QCOMPARE(w.dialogs.shown.size(), 1);
      QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Confirm"));
      QCOMPARE(w.dialogs.shown[0].text, QLatin1String(row.question));
      QCOMPARE(tabs->count(), before.size() - 1);
      if (row.pageBar) {
        QVERIFY2(!CEATest::TabNames(tabs).contains(closed), row.name);
      } else {
        QCOMPARE(w.form.mpCEAExtensionTable_X.size(), std::size_t{1});
      }
    }
  }

  // Each close mark is a button beside its bar, named after its tab; pressing it asks the mark's
  // question.
  void everyCloseMarkIsANamedButton() {
    CEATest::Window w(CEATest::ImageOf(
        4, {CEATest::BlockOf({CEATest::HexBytes("41 01 23 09 07 07"), CEATest::TimingDescriptors(1)}),
            CEATest::BlockOf({CEATest::HexBytes("41 01")})}));
    QVERIFY(w.show());
    w.form.tabControlGen()->setCurrentIndex(4);
    WindowWalk::Settle();
    const struct {
      QTabWidget* tabs;
      QStringList names;
      const char* question;
    } bars[] = {
        {w.form.tabControlGen(), {"Remove CTA Extension 1", "Remove CTA Extension 2"},
         "Would you like to remove this CTA extension?"},
        {w.tabs(), {"Remove Video", "Remove Audio"}, "Would you like to remove this Video data block?"},
    };
    for (const auto& bar : bars) {
      // The group of marks is among the tab widget's own accessible children.
      QAccessibleInterface* tabWidget = QAccessible::queryAccessibleInterface(bar.tabs);
      QAccessibleInterface* marks = nullptr;
      for (int i = 0; tabWidget != nullptr && i < tabWidget->childCount(); ++i) {
        QAccessibleInterface* child = tabWidget->child(i);
        if (child != nullptr && child->object() != nullptr && child->object()->objectName() == QLatin1String("closeMarks")) {
          marks = child;
        }
      }
      QVERIFY(marks != nullptr);
      QStringList names;
      for (int i = 0; i < marks->childCount(); ++i) {
        QAccessibleInterface* mark = marks->child(i);
        QVERIFY(mark != nullptr);
        QCOMPARE(mark->role(), QAccessible::Button);
        QCOMPARE(mark->parent(), marks);
        QCOMPARE(marks->indexOfChild(mark), i);
        names << mark->text(QAccessible::Name);
      }
      QCOMPARE(names, bar.names);

      w.dialogs.shown.clear();
      w.dialogs.answers.push_back(QMessageBox::No);
      QAccessibleActionInterface* press = marks->child(0)->actionInterface();
      QVERIFY(press != nullptr);
      press->doAction(QAccessibleActionInterface::pressAction());
      QTRY_COMPARE(w.dialogs.shown.size(), 1);
      QCOMPARE(w.dialogs.shown[0].text, QLatin1String(bar.question));
      QCOMPARE(marks->childCount(), bar.names.size());
    }
  }

  void everyLabelledBoxIsAnnouncedByItsLabel() {
    CEATest::Window w(WindowWalk::Image());
    QVERIFY(w.show());
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    QStringList silent;
    int labelled = 0;
    WindowWalk::Walk(w.form, [&](const QString& name, QWidget* content, QSize) {
      if (content == nullptr) return;
      for (QWidget* box : content->findChildren<QWidget*>()) {
        if (!box->isVisible() || !IsBox(box)) continue;
        const QLabel* label = LabelBeside(box);
        if (label == nullptr) label = LabelAbove(box);
        if (label == nullptr) continue;
        ++labelled;
        if (!AnnouncedBy(box, label)) {
          QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
          silent << QStringLiteral("%1: %2 beside \"%3\" is called \"%4\"")
                        .arg(name, box->objectName(), label->text(), iface ? iface->text(QAccessible::Name) : QString());
        }
      }
    });
    QVERIFY(labelled > 100);
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QStringLiteral("\n"))));
  }

  // Boxes with no label beside them (byte grids, sample rows) are named too, also those that a
  // "+" or a new row count of their editor builds later.
  void everyBoxHasANameAlsoAfterAPlus() {
    CEATest::Window w(WindowWalk::Image());
    QVERIFY(w.show());
    QStringList unnamed;
    int boxes = 0;
    int rebuilds = 0;  // "+" presses and row counts chosen
    WindowWalk::Walk(w.form, [&](const QString& name, QWidget* content, QSize) {
      if (content == nullptr) return;
      boxes += static_cast<int>(content->findChildren<QLineEdit*>().size());
      unnamed << Unnamed(name, content);
      // The page's own "+" adds a detailed timing, which would leave the later blocks no room.
      if (name == QLatin1String("extension page")) return;
      for (QPushButton* plus : content->findChildren<QPushButton*>()) {
        if (plus->text() != QLatin1String("+") || !plus->isEnabled()) continue;
        plus->click();
        WindowWalk::Settle();
        ++rebuilds;
        unnamed << Unnamed(name + QStringLiteral(" after \"+\""), content);
      }
      // The choices that build their rows anew.
      for (QComboBox* count : content->findChildren<QComboBox*>(QStringLiteral("comboBoxMeasureNb"))) {
        count->setCurrentIndex(count->count() - 1);
        WindowWalk::Settle();
        ++rebuilds;
        unnamed << Unnamed(name + QStringLiteral(" after ") + count->currentText() + QStringLiteral(" rows"), content);
      }
    });
    QVERIFY(boxes > 100);
    QVERIFY(rebuilds >= 6);
    unnamed.removeDuplicates();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("\n"))));
  }

  // Boxes side by side in one group are told apart by what a reader says for them (the four
  // parts of a physical address among them). A combo box is announced with its value instead.
  void boxesOfOneGroupAreToldApart() {
    CEATest::Window w(WindowWalk::Image());
    QVERIFY(w.show());
    QStringList alike;
    int groups = 0;
    WindowWalk::Walk(w.form, [&](const QString& name, QWidget* content, QSize) {
      if (content == nullptr) return;
      QMap<const QWidget*, QMap<QString, QStringList>> spoken;
      for (QWidget* box : content->findChildren<QWidget*>()) {
        if (!IsBox(box) || qobject_cast<QComboBox*>(box) != nullptr || box->focusPolicy() == Qt::NoFocus) continue;
        spoken[box->parentWidget()][SpokenName(box)] << box->objectName();
      }
      groups += static_cast<int>(spoken.size());
      for (const auto& names : std::as_const(spoken)) {
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
          if (it.value().size() > 1) alike << QStringLiteral("%1: \"%2\" for %3").arg(name, it.key(), it.value().join(", "));
        }
      }
    });
    QVERIFY(groups > 50);
    QVERIFY2(alike.isEmpty(), qPrintable(alike.join(QStringLiteral("\n"))));
  }

  void tabIntoARadioGroupLandsOnItsCheckedButton() {
    CEATest::Window w(WindowWalk::Image());
    QVERIFY(w.show());
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    QTabWidget* tabs = w.form.tabControlGen();
    tabs->setCurrentIndex(3);
    WindowWalk::Settle();
    QWidget* page = tabs->widget(3);
    // The check box before each group in the Tab order, the button to check, and where Tab must land.
    const struct {
      const char* before;
      const char* check;
    } rows[] = {
        {"checkBoxinterlaced", "radioButtonSBS"},
        {"checkBoxinterlaced", "radioButton2WayL"},
        {"radioButton2WayL", "radioButtonDigitSeparateDef"},
    };
    for (const auto& row : rows) {
      auto* target = page->findChild<QRadioButton*>(QLatin1String(row.check));
      auto* before = page->findChild<QWidget*>(QLatin1String(row.before));
      QVERIFY(target != nullptr && before != nullptr);
      target->setChecked(true);
      WindowWalk::Settle();
      before->setFocus(Qt::OtherFocusReason);
      QTRY_VERIFY(before->hasFocus());
      QTest::keyClick(before, Qt::Key_Tab);
      QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(target));
    }
  }

  void menusAndTheirEntriesHaveDistinctMnemonics() {
    CEATest::Window w;
    QStringList titles;
    for (QAction* menuAction : w.form.menuBar()->actions()) {
      QMenu* menu = menuAction->menu();
      if (menu == nullptr) continue;
      titles << menu->title();
      QStringList entries;
      for (QAction* a : menu->actions()) {
        if (!a->isSeparator()) entries << a->text();
      }
      QVERIFY2(MissingOrSharedMnemonics(entries).isEmpty(), qPrintable(MissingOrSharedMnemonics(entries).join(", ")));
    }
    QCOMPARE(titles.size(), 4);
    QVERIFY2(MissingOrSharedMnemonics(titles).isEmpty(), qPrintable(MissingOrSharedMnemonics(titles).join(", ")));
  }
};

QTEST_MAIN(WindowReachTest)
#include "window_reach_test.moc"
