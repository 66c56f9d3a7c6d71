#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

// The one way the program asks the user something or tells them something: every
// message box, file dialog and modal dialog goes through the installed instance, so
// that tests can answer questions, pick file names and read the exact texts shown.
class UserDialogs {
public:
  virtual ~UserDialogs() = default;

  // A modal message box; returns the button the user pressed.
  virtual QMessageBox::StandardButton message(QWidget* parent, const QString& caption, const QString& text,
                                              QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton) = 0;

  // File dialogs; an empty result means the user cancelled. `filter` uses Qt's syntax
  // ("Binary files (*.bin);;All files (*)").
  virtual QString openFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
  virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
  // The save dialog that also tells which of the filters was selected; by default the first,
  // which a dialog opens with.
  virtual QString saveFileNameAndFilter(QWidget* parent, const QString& caption, const QString& filter,
                                        QString* selectedFilter) {
    if (selectedFilter != nullptr) *selectedFilter = filter.section(QStringLiteral(";;"), 0, 0);
    return saveFileName(parent, caption, filter);
  }

  // The suffix a filter names when it has a single pattern "*.ext" (".ext"), else empty.
  static QString FilterSuffix(const QString& filter);
  // A typed name without a suffix gets the selected filter's one ("edid" gives "edid.bin");
  // a name that exists (file, device or link) stays as it is, and so does one that the suffix
  // would make too long for its file system.
  static QString WithFilterSuffix(const QString& path, const QString& selectedFilter);

  // Runs a modal dialog and returns its result code (QDialog::Accepted or Rejected).
  virtual int exec(QDialog* dialog) = 0;

  // The instance in use; the interactive one unless a test installed its own.
  static UserDialogs& instance();
  // Installs `dialogs` (not owned) and returns the one it replaces; nullptr restores the default.
  static UserDialogs* install(UserDialogs* dialogs);

  // Shorthands for the common boxes.
  static QMessageBox::StandardButton show(QWidget* parent, const QString& caption, const QString& text,
                                          QMessageBox::Icon icon,
                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                          QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
    return instance().message(parent, caption, text, icon, buttons, defaultButton);
  }
};

// The real thing: QMessageBox, QFileDialog and QDialog::exec. The save dialog adds the
// selected filter's suffix by the rule of WithFilterSuffix and asks before it replaces the file
// that will be written.
class InteractiveDialogs final : public UserDialogs {
public:
  QMessageBox::StandardButton message(QWidget* parent, const QString& caption, const QString& text,
                                      QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton defaultButton) override;
  QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
  QString saveFileName(QWidget* parent, const QString& caption, const QString& filter) override;
  QString saveFileNameAndFilter(QWidget* parent, const QString& caption, const QString& filter,
                                QString* selectedFilter) override;
  int exec(QDialog* dialog) override;
};
