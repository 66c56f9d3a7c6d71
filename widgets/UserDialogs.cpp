#include "UserDialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
InteractiveDialogs gInteractive;
UserDialogs* gInstalled = nullptr;
}  // namespace

UserDialogs& UserDialogs::instance() { return gInstalled != nullptr ? *gInstalled : gInteractive; }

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
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString InteractiveDialogs::openFileName(QWidget* parent, const QString& caption, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString InteractiveDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& filter) {
  return saveFileNameAndFilter(parent, caption, filter, nullptr);
}

QString InteractiveDialogs::saveFileNameAndFilter(QWidget* parent, const QString& caption, const QString& filter,
                                                  QString* selectedFilter) {
  QFileDialog dialog(parent, caption, QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The dialog adds the suffix itself, so that its overwrite question names the real file.
  const auto follow = [&dialog](const QString& chosen) { dialog.setDefaultSuffix(FilterSuffix(chosen).mid(1)); };
  follow(dialog.selectedNameFilter());
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  if (selectedFilter != nullptr) *selectedFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().constFirst();
}

QString UserDialogs::FilterSuffix(const QString& filter) {
  // Qt reads the last parentheses of a filter as its patterns.
  const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
  const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
  if (open < 0 || close < open) return QString();
  const QString patterns = filter.mid(open + 1, close - open - 1).trimmed();
  static const QRegularExpression single(QStringLiteral("^\\*(\\.[A-Za-z0-9_]+)$"));
  const QRegularExpressionMatch match = single.match(patterns);
  return match.hasMatch() ? match.captured(1) : QString();
}

QString UserDialogs::WithFilterSuffix(const QString& path, const QString& selectedFilter) {
  const QString suffix = FilterSuffix(selectedFilter);
  // A name that exists was picked, not typed: it is the file the user means.
  if (path.isEmpty() || suffix.isEmpty() || QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return path;
  const QString name = QFileInfo(path).fileName();
  // A dot after the first character starts a suffix; a leading dot only hides the file.
  if (name.isEmpty() || name.indexOf(QLatin1Char('.'), 1) > 0) return path;
  return path + suffix;
}

int InteractiveDialogs::exec(QDialog* dialog) { return dialog->exec(); }
