#include "widgets/ExceptionHandler.h"

#include <QApplication>
#include <QMessageBox>
#include <new>

#include "widgets/UserDialogs.h"

void Application_ThreadException(const QString& message) {
  UserDialogs::show(QApplication::activeWindow(), QStringLiteral("Exception"),
                    QStringLiteral("Exception : ") + message, QMessageBox::Critical);
}

QString ExceptionText(const std::exception_ptr& error) {
  try {
    // An exception_ptr gives no access to its object, so it is rethrown to let the handlers sort
    // it by type; it must not be null.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("Unknown exception");
  }
}

void RunGuarded(const std::function<void()>& command) {
  try {
    command();
  } catch (...) {
    const QString text = ExceptionText(std::current_exception());
    try {
      Application_ThreadException(text);
    } catch (...) {
      // Nothing sensible is left to do when the report itself fails; the loop goes on.
    }
  }
}
