#pragma once

#include <QString>
#include <exception>
#include <functional>

// Shows what escaped a command: "Exception : " + the message, caption "Exception", OK, error
// icon. The program then goes on with the next event.
void Application_ThreadException(const QString& message);

// Runs a command so that nothing it throws reaches the event loop (Qt does not allow an
// exception through it): anything thrown ends as the "Exception" box.
void RunGuarded(const std::function<void()>& command);

// The text shown for an exception caught by RunGuarded or by the application's backstop.
QString ExceptionText(const std::exception_ptr& error);
