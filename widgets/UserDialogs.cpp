#include "widgets/UserDialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

#include "widgets/NativeFileName.h"

namespace {
InteractiveDialogs gInteractive;
UserDialogs* gInstalled = nullptr;

// Qt's own save dialog, deciding the filter's suffix itself when the user accepts. Qt's default
// suffix would act before the rule that a name which exists stays as typed (an existing "edid"
// would become "edid.bin", "/dev/full" a new "/dev/full.bin"), and Qt's overwrite question does
// not see a name that is not valid UTF-8; this one asks about the file that will be written.
class SaveDialog final : public QFileDialog {
public:
  SaveDialog(QWidget* parent, const QString& caption, const QString& filter)
      : QFileDialog(parent, caption, QString(), filter) {
    setAcceptMode(QFileDialog::AcceptSave);
    // A desktop's own dialog would answer for itself before this one could ask.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);
  }

  // What the user chose, the suffix included.
  QString chosen() const { return mChosen; }

protected:
  void accept() override {
    const QStringList typed = selectedFiles();
    if (typed.isEmpty()) return QFileDialog::accept();
    const QString target = UserDialogs::WithFilterSuffix(typed.constFirst(), selectedNameFilter());
    const std::optional<QByteArray> native = NativeFileName(target);
    struct stat st {};
    const bool exists = native && ::stat(native->constData(), &st) == 0;
    // A folder's name opens the folder, as the dialog does.
    if (exists && S_ISDIR(st.st_mode)) return QFileDialog::accept();
    if (exists) {
      const QString question = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                                   .arg(QFileInfo(target).fileName());
      if (QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
          QMessageBox::Yes) {
        return;
      }
    }
    mChosen = target;
    QFileDialog::accept();
  }

private:
  QString mChosen;
};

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
  SaveDialog dialog(parent, caption, filter);
  if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty()) return QString();
  if (selectedFilter != nullptr) *selectedFilter = dialog.selectedNameFilter();
  return dialog.chosen();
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
  if (path.isEmpty() || suffix.isEmpty()) return path;
  const QString name = QFileInfo(path).fileName();
  // A dot after the first character starts a suffix; a leading dot only hides the file.
  if (name.isEmpty() || name.indexOf(QLatin1Char('.'), 1) > 0) return path;
  // A name that exists (a file, a device, a link) was picked, or typed to mean that file.
  const std::optional<QByteArray> native = NativeFileName(path);
  if (!native || NativeFileExists(*native)) return path;
  // A name at the file system's limit is saved as typed rather than refused for the suffix.
  const qsizetype slash = native->lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : native->left(slash);
  long maxName = ::pathconf(folder.constData(), _PC_NAME_MAX);
  if (maxName <= 0) maxName = NAME_MAX;
  if (native->size() - (slash + 1) + QFile::encodeName(suffix).size() > maxName) return path;
  return path + suffix;
}

int InteractiveDialogs::exec(QDialog* dialog) { return dialog->exec(); }
