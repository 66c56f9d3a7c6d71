// The window on screens smaller than its fixed sizes: 1024 x 768 at 120 dpi (819 x 614 once
// scaled) and at 96 dpi. It opens inside the screen's available area, its pages scroll in a
// window that may be resized, and the hex view never pushes it off the screen.
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include "WindowTestSupport.h"
#include "pages/base/BasePage.h"

using namespace WindowTest;

namespace {

QScreen* ScreenNamed(const char* name) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == QLatin1String(name)) return screen;
  }
  return nullptr;
}

// Shows a new document's window on `screen`, where a window manager put it.
bool ShowOn(MainForm& form, ScriptedDialogs& dialogs, QScreen* screen) {
  form.move(screen->availableGeometry().topLeft() + QPoint(10, 10));
  form.setScreen(screen);
  New(form, dialogs, false);
  form.show();
  return QTest::qWaitForWindowExposed(&form);
}

QString Placement(const MainForm& form) {
  const QRect f = form.frameGeometry();
  const QRect a = form.screen()->availableGeometry();
  return QStringLiteral("window %1,%2 %3x%4 on %5,%6 %7x%8")
      .arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height())
      .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height());
}

bool OnScreen(const MainForm& form) { return form.screen()->availableGeometry().contains(form.frameGeometry()); }

}  // namespace

class SmallScreenTest : public QObject {
  Q_OBJECT
private slots:
  void theWindowFitsA1024x768ScreenAt120Dpi() {
    QScreen* screen = ScreenNamed("1024x768 at 120 dpi");
    QVERIFY(screen != nullptr);
    QCOMPARE(screen->availableGeometry().width(), 819);
    ScriptedDialogs dialogs;
    MainForm form;
    QVERIFY(ShowOn(form, dialogs, screen));
    QVERIFY2(OnScreen(form), qPrintable(Placement(form)));
    // The screen is narrower than the window's fixed width: the window may be resized instead.
    QVERIFY(form.width() < MainForm::kWidth);
    QVERIFY(form.minimumWidth() < form.maximumWidth());

    // Each base page keeps the size it needs and scrolls within the narrower window.
    QTabWidget* tabs = form.tabControlGen();
    int scrolling = 0;
    for (int i = 0; i < 4; ++i) {
      tabs->setCurrentIndex(i);
      QCoreApplication::processEvents();
      auto* scroll = qobject_cast<QScrollArea*>(tabs->widget(i));
      QVERIFY2(scroll != nullptr, qPrintable(tabs->tabText(i)));
      QWidget* page = scroll->widget();
      QVERIFY2(page->width() >= page->minimumSizeHint().width(), qPrintable(tabs->tabText(i)));
      const bool wider = page->minimumSizeHint().width() > scroll->viewport()->width();
      QCOMPARE(scroll->horizontalScrollBar()->maximum() > 0, wider);
      scrolling += wider ? 1 : 0;
    }
    QVERIFY(scrolling > 0);

    // A smaller window still, and the hex view on and off: always inside the screen.
    form.resize(600, 380);
    QCoreApplication::processEvents();
    QCOMPARE(form.size(), QSize(600, 380));
    form.HexaViewer_CheckedChanged(true);
    QCoreApplication::processEvents();
    QVERIFY2(OnScreen(form), qPrintable(Placement(form)));
    QVERIFY(form.height() > 380);
    form.HexaViewer_CheckedChanged(false);
    QCoreApplication::processEvents();
    QVERIFY2(OnScreen(form), qPrintable(Placement(form)));
  }

  void theHexViewKeepsTheWindowOnA768HighScreen() {
    QScreen* screen = ScreenNamed("1024x768 at 96 dpi");
    QVERIFY(screen != nullptr);
    ScriptedDialogs dialogs;
    MainForm form;
    QVERIFY(ShowOn(form, dialogs, screen));
    // Room for the fixed size: the window has it, centred.
    QCOMPARE(form.size(), QSize(MainForm::kWidth, MainForm::kHeightHexOff));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY2(OnScreen(form), qPrintable(Placement(form)));
    QCOMPARE(form.frameGeometry().center().x(), screen->availableGeometry().center().x());

    // Moved down to the bottom of the screen, then the hex view grows the window downwards:
    // the window moves up instead of passing the bottom.
    const QRect area = screen->availableGeometry();
    form.move(form.x(), area.bottom() + 1 - form.frameGeometry().height());
    QCoreApplication::processEvents();
    QVERIFY2(OnScreen(form), qPrintable(Placement(form)));
    form.HexaViewer_CheckedChanged(true);
    QCoreApplication::processEvents();
    QCOMPARE(form.size(), QSize(MainForm::kWidth, MainForm::kHeightHexOn));
    QCOMPARE(form.minimumSize(), QSize(MainForm::kWidth, MainForm::kHeightHexOn));
    QVERIFY2(OnScreen(form), qPrintable(Placement(form)));
    QCOMPARE(form.frameGeometry().bottom(), area.bottom());
    QVERIFY(form.maximumHeight() <= area.height());
  }
};

int main(int argc, char** argv) {
  // The two small screens instead of the tests' desktop.
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KESTRUNE_APP_FIXTURES "/small-screens.json");
  QApplication application(argc, argv);
  SmallScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "small_screen_test.moc"
