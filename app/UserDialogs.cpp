/*
 * Routes the program's message boxes and file choosers through one replaceable object. Callers go
 * through instance(), which gives the installed UserDialogs if there is one and otherwise the
 * interactive Qt dialogs, each of which blocks until the user closes it.
 */
#include "UserDialogs.h"

#include <QDialog>
#include <QFileDialog>

namespace {
InteractiveDialogs gInteractive;
UserDialogs* gInstalled = nullptr;
}  // namespace

UserDialogs& UserDialogs::instance() { return gInstalled != nullptr ? *gInstalled : gInteractive; }

// Returns the previous object so that the caller can put it back; null restores the interactive
// dialogs. The pointer is only borrowed, so the object must outlive its installation.
UserDialogs* UserDialogs::install(UserDialogs* dialogs) {
  UserDialogs* previous = gInstalled;
  gInstalled = dialogs;
  return previous;
}

QMessageBox::StandardButton InteractiveDialogs::message(QWidget* parent, const QString& caption, const QString& text,
                                                        QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, caption, text, buttons, parent);
  // Texts carry file paths and typed input: never let them be read as markup.
  box.setTextFormat(Qt::PlainText);
  // NoButton leaves the choice of default to Qt.
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString InteractiveDialogs::openFileName(QWidget* parent, const QString& caption, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString InteractiveDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
}

int InteractiveDialogs::exec(QDialog* dialog) { return dialog->exec(); }
