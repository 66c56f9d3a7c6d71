#pragma once

#include <QApplication>

// The program's application object. Every command handler already catches what it throws;
// notify() is the backstop that keeps anything else from crossing the event loop.
class KestruneApplication : public QApplication {
  Q_OBJECT
public:
  KestruneApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
