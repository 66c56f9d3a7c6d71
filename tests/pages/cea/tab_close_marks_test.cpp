// The close marks on a tab bar that scrolls: marks under the bar's scroll arrows are neither
// drawn over the arrows nor pressed there, and a marked header leaves its caption room.
#include <QApplication>
#include <QImage>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "pages/cea/TabCloseMarks.h"

namespace {

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The bar's children other than its scroll arrows: what draws the marks.
QList<QWidget*> MarkPainters(QTabBar* bar) {
  QList<QWidget*> painters;
  for (QWidget* child : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<QToolButton*>(child) == nullptr) painters << child;
  }
  return painters;
}

QList<QToolButton*> ShownArrows(QTabBar* bar) {
  QList<QToolButton*> arrows;
  for (QToolButton* arrow : bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (arrow->isVisible()) arrows << arrow;
  }
  return arrows;
}

}  // namespace

class TabCloseMarksTest : public QObject {
  Q_OBJECT
private slots:
  void marksStayOffTheScrollArrows() {
    QTabWidget tabs;
    tabs.setUsesScrollButtons(true);
    for (const char* caption : {"Video", "Audio", "Speaker Allocation", "Vendor Specific", "Colorimetry"}) {
      tabs.addTab(new QWidget, QLatin1String(caption));
    }
    QList<int> closed;
    TabCloseMarks marks(&tabs, [](int) { return true; }, [&closed](int i) {
      closed << i;
      return true;
    });
    tabs.resize(1200, 120);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    QTabBar* bar = tabs.tabBar();
    // Narrow enough that the arrows cover the end of the third header, where its mark is.
    const int under = 2;
    tabs.resize(bar->tabRect(under).right() + 8, 120);
    Settle();
    const QList<QToolButton*> arrows = ShownArrows(bar);
    QVERIFY(!arrows.isEmpty());
    const QRect box = TabCloseMarks::closeBox(bar->tabRect(under));
    QRect covered;
    for (const QToolButton* arrow : arrows) covered |= arrow->geometry().intersected(box);
    QVERIFY(!covered.isEmpty());

    // The same bar drawn with and without its marks: the arrows look alike, a shown mark does not.
    const QImage with = bar->grab().toImage();
    const QList<QWidget*> painters = MarkPainters(bar);
    QVERIFY(!painters.isEmpty());
    for (QWidget* p : painters) p->hide();
    const QImage without = bar->grab().toImage();
    for (QWidget* p : painters) p->show();
    const qreal scale = with.devicePixelRatio();
    const auto pixels = [scale](const QImage& image, const QRect& r) {
      return image.copy(QRectF(r.topLeft() * scale, r.size() * scale).toRect());
    };
    for (const QToolButton* arrow : arrows) QVERIFY(pixels(with, arrow->geometry()) == pixels(without, arrow->geometry()));
    const QRect shownBox = TabCloseMarks::closeBox(bar->tabRect(0));
    QVERIFY(pixels(with, shownBox) != pixels(without, shownBox));

    // A press there is the arrows', not the mark's.
    QCOMPARE(marks.markAt(covered.center()), -1);
    QVERIFY(!marks.press(covered.center()));
    QVERIFY(marks.press(shownBox.center()));
    QCOMPARE(closed, QList<int>{0});
  }

  void aMarkedHeaderKeepsItsCaptionClearOfTheMark() {
    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Detailed Timing"));
    tabs.addTab(new QWidget, QStringLiteral("Detailed Timing"));
    TabCloseMarks marks(&tabs, [](int i) { return i == 1; }, [](int) { return false; });
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    const QTabBar* bar = tabs.tabBar();
    QCOMPARE(bar->tabRect(1).width(), bar->tabRect(0).width() + TabCloseMarks::kMarkRoom);
    QVERIFY(!marks.hasMark(0));
    QVERIFY(marks.hasMark(1));
  }
};

QTEST_MAIN(TabCloseMarksTest)
#include "tab_close_marks_test.moc"
