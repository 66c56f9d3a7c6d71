// Every page and every editor fits the window's fixed size: nothing scrolls and no caption is
// cut, for the base pages, the extension page and one editor of every data-block kind.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include "WindowWalk.h"

namespace {

struct Fit {
  QString name;
  QSize needed;  // the least size the content takes: a scroll area scrolls below it
  QSize room;
  QStringList cut;
};

// Every shown caption narrower than its text (check boxes, radio buttons, labels, group titles).
QStringList CutCaptions(QWidget* content) {
  QStringList cut;
  for (QWidget* w : content->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    QString text;
    int needed = 0;
    if (auto* button = qobject_cast<QAbstractButton*>(w);
        button != nullptr && (qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr)) {
      text = button->text();
      needed = w->sizeHint().width();
    } else if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && !label->wordWrap() && !label->text().isEmpty()) {
      text = label->text();
      needed = w->sizeHint().width();
    } else if (auto* group = qobject_cast<QGroupBox*>(w); group != nullptr && !group->title().isEmpty()) {
      text = group->title();
      needed = w->minimumSizeHint().width();
    }
    if (!text.isEmpty() && w->width() < needed) cut << QStringLiteral("\"%1\" (%2 of %3)").arg(text).arg(w->width()).arg(needed);
  }
  return cut;
}

QString Describe(const Fit& f) {
  return QStringLiteral("%1: %2 x %3 in %4 x %5 %6")
      .arg(f.name)
      .arg(f.needed.width())
      .arg(f.needed.height())
      .arg(f.room.width())
      .arg(f.room.height())
      .arg(f.cut.join(QStringLiteral(", ")));
}

}  // namespace

class WindowFitTest : public QObject {
  Q_OBJECT
private slots:
  void everyPageAndEditorFitsTheWindow() {
    CEATest::Window w(WindowWalk::Image());
    QVERIFY(w.show());
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    std::vector<Fit> fits;
    WindowWalk::Walk(w.form, [&](const QString& name, QWidget* content, QSize room) {
      if (content == nullptr) {
        fits.push_back({name, QSize(-1, -1), room, {QStringLiteral("no editor")}});
        return;
      }
      fits.push_back({name, content->minimumSizeHint(), room, CutCaptions(content)});
    });
    // Four base pages, ten descriptor kinds, the extension page, its detailed timings and the 24 list entries.
    QCOMPARE(fits.size(), std::size_t{4 + 10 + 1 + 1 + 24});
    for (const Fit& f : fits) {
      // Nothing scrolls, sideways or down, and no caption is cut anywhere.
      QVERIFY2(f.needed.width() >= 0 && f.needed.width() <= f.room.width() && f.needed.height() <= f.room.height() &&
                   f.cut.isEmpty(),
               qPrintable(Describe(f)));
    }
  }


  void theBlockTypeListShowsOnlyWholeRows() {
    CEATest::Window w(WindowWalk::Image());
    QVERIFY(w.show());
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    w.form.tabControlGen()->setCurrentIndex(4);
    WindowWalk::Settle();
    auto* list = w.form.ceaExtensionPage(0)->findChild<QListWidget*>(QStringLiteral("listBoxDataBlock"));
    QVERIFY(list != nullptr);
    for (int top : {0, 5, list->count() - 1}) {
      list->scrollToItem(list->item(top));
      WindowWalk::Settle();
      int shown = 0;
      for (int i = 0; i < list->count(); ++i) {
        const QRect row = list->visualItemRect(list->item(i));
        if (!row.intersects(list->viewport()->rect())) continue;
        ++shown;
        QVERIFY2(list->viewport()->rect().contains(row), qPrintable(list->item(i)->text()));
      }
      QVERIFY(shown >= 7);
    }
  }
};

QTEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
