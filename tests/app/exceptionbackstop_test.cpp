// The application object's backstop: an exception thrown by any event handler ends as the
// "Exception" box and the event loop goes on.
#include <QtTest>
#include <stdexcept>

#include "WindowTestSupport.h"
#include "app/KestruneApplication.h"

namespace {

class Throwing : public QObject {
public:
  // Raised before the throw, so a delivery counts even though the handler never returns normally.
  int handled = 0;

protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) {
      ++handled;
      throw std::logic_error("thrown by a handler");
    }
    return QObject::event(e);
  }
};

}  // namespace

class ExceptionBackstopTest : public QObject {
  Q_OBJECT
private slots:
  void throwInAnEventHandlerIsShownAndTheLoopGoesOn() {
    ScriptedDialogs dialogs;
    Throwing target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    // Posted events are delivered only when the event loop runs, which this macro does until the
    // count is 2. The second event arriving after the first one threw is what shows that the loop
    // went on.
    QTRY_COMPARE(target.handled, 2);
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Exception"));
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Exception : thrown by a handler"));
    QCOMPARE(dialogs.shown[0].icon, QMessageBox::Critical);
  }
};

int main(int argc, char** argv) {
  // Built by hand because QTEST_MAIN would create a stock Qt application object instead of the
  // class under test.
  KestruneApplication application(argc, argv);
  ExceptionBackstopTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "exceptionbackstop_test.moc"
