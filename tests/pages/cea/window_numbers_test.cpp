// Every number box of the window, on every page and in every editor and inner tab, shows its
// number as the C locale writes it, whatever the user's locale: here one with other digits.
#include <QAbstractSpinBox>
#include <QLocale>
#include <QRegularExpression>
#include <QTabWidget>

#include "WindowWalk.h"

namespace {

// ASCII digits, a "-" and a decimal point, as the program writes numbers everywhere.
bool WrittenTheCWay(const QString& text) {
  static const QRegularExpression kCNumber(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
  return kCNumber.match(text).hasMatch();
}

// The boxes of `content` that show other digits, each inner tab brought forward in turn.
QStringList OtherDigits(const QString& name, QWidget* content) {
  QStringList found;
  const auto look = [&] {
    WindowWalk::Settle();
    for (const QAbstractSpinBox* box : content->findChildren<QAbstractSpinBox*>()) {
      if (box->isVisible() && !WrittenTheCWay(box->text())) {
        const QString line = QStringLiteral("%1: %2 shows \"%3\"").arg(name, box->objectName(), box->text());
        if (!found.contains(line)) found << line;
      }
    }
  };
  look();
  for (QTabWidget* tabs : content->findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      CEATest::BringForward(tabs);
      tabs->setCurrentIndex(i);
      look();
    }
  }
  return found;
}

}  // namespace

class WindowNumbersTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt)); }

  void everyNumberBoxWritesDigitsTheCWay() {
    CEATest::Window win(WindowWalk::Image());
    QVERIFY(win.show());
    QStringList found;
    int boxes = 0;
    WindowWalk::Walk(win.form, [&](const QString& name, QWidget* content, QSize) {
      if (content == nullptr) return;
      boxes += static_cast<int>(content->findChildren<QAbstractSpinBox*>().size());
      found << OtherDigits(name, content);
    });
    // The walk reached the editors' number boxes, not just the window's text boxes.
    QVERIFY(boxes > 50);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(WindowNumbersTest)
#include "window_numbers_test.moc"
