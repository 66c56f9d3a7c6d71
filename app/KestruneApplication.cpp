#include "app/KestruneApplication.h"

#include "widgets/ExceptionHandler.h"

KestruneApplication::KestruneApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Brenvoy Kestrune"));
  setApplicationVersion(QStringLiteral(KESTRUNE_VERSION));
}

bool KestruneApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    const QString text = ExceptionText(std::current_exception());
    RunGuarded([&text] { Application_ThreadException(text); });
    return false;
  }
}
