// The file roads as the file system can make them hard: pipes and devices in place of files,
// a write the user must be told about, and the suffix a typed name gets from its filter.
#include <QLineEdit>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "WindowTestSupport.h"

using namespace WindowTest;

namespace {

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

class FileRoadsTest : public QObject {
  Q_OBJECT
private:
  QTemporaryDir mDir;

private slots:
  void nothingButAFileIsWaitedFor() {
    // A pipe with no writer (or reader) at its other end: a plain open would wait for good.
    const QString pipe = mDir.filePath(QStringLiteral("pipe.bin"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    enum class Command { Open, Import, SaveAs, Export };
    const struct {
      const char* name;
      Command command;
      QString path;
      QString text;  // the one box the command shows
    } rows[] = {
        {"open a pipe", Command::Open, pipe, QStringLiteral("Opening file error")},
        {"open a folder", Command::Open, mDir.path(), QStringLiteral("Opening file error")},
        // An endless device is read only one byte past the largest image.
        {"open an endless device", Command::Open, QStringLiteral("/dev/zero"),
         QStringLiteral("EDID size error (at most 256 blocks of 128 bytes).")},
        {"import a pipe", Command::Import, pipe,
         QStringLiteral("Poenix import error: cannot open ") + pipe + QStringLiteral(": ") + Reason(ENOTSUP)},
        {"save into a pipe", Command::SaveAs, pipe,
         QStringLiteral("Writing file error: 1\n") + pipe + QLatin1Char('\n') + Reason(ENOTSUP)},
        {"export into a pipe", Command::Export, pipe,
         QStringLiteral("Exception : The file ") + pipe + QStringLiteral(" cannot be created or opened for writing.")},
    };
    for (const auto& row : rows) {
      const HangGuard guard;
      ScriptedDialogs dialogs;
      MainForm form;
      MakeModified(form, dialogs, true);
      const std::vector<uint8_t> image = Image(form);
      dialogs.shown.clear();
      dialogs.fileNames.push_back(row.path);
      switch (row.command) {
        case Command::Open:
          dialogs.answers.push_back(QMessageBox::No);  // the save question
          form.LoadEDID();
          break;
        case Command::Import:
          dialogs.answers.push_back(QMessageBox::No);
          form.Import();
          break;
        case Command::SaveAs:
          QCOMPARE(form.SaveEDID(true), MainForm::SaveOutcome::WriteFailed);
          break;
        case Command::Export:
          dialogs.answers.push_back(QMessageBox::Ok);  // the extension notice
          form.Export();
          break;
      }
      QVERIFY2(dialogs.texts().last() == row.text, qPrintable(dialogs.texts().last()));
      QCOMPARE(dialogs.unexpected, 0);
      QCOMPARE(Image(form), image);
      QVERIFY2(form.isModified(), row.name);
      QVERIFY(form.fileName().isEmpty());
    }
    QFileInfo still(pipe);
    QVERIFY(!still.isFile() && still.exists());
  }

  void aFailedWriteSaysWhereAndWhy() {
    const QString missing = mDir.filePath(QStringLiteral("no/such/folder/x.bin"));
    const QString folder = mDir.filePath(QStringLiteral("folder.d"));
    QVERIFY(QDir().mkpath(folder));
    const struct {
      QString path;
      QString text;
    } rows[] = {
        {missing, QStringLiteral("Writing file error: 1\n") + missing + QLatin1Char('\n') + Reason(ENOENT)},
        {folder, QStringLiteral("Writing file error: 1\n") + folder + QLatin1Char('\n') + Reason(EISDIR)},
        // A device is written in place; a full one stops the write.
        {QStringLiteral("/dev/full"), QStringLiteral("Writing file error: 2\n/dev/full\n") + Reason(ENOSPC)},
    };
    for (const auto& row : rows) {
      ScriptedDialogs dialogs;
      MainForm form;
      MakeModified(form, dialogs, true);
      dialogs.fileNames.push_back(row.path);
      QCOMPARE(form.SaveEDID(true), MainForm::SaveOutcome::WriteFailed);
      QCOMPARE(dialogs.texts().last(), row.text);
      QCOMPARE(dialogs.shown.last().caption, QStringLiteral("Error"));
      QCOMPARE(dialogs.shown.last().icon, QMessageBox::Critical);
      QVERIFY(form.isModified());
    }
  }

  void aTypedNameGetsTheSelectedFiltersSuffix() {
    const struct {
      bool phoenix;
      const char* typed;
      const char* filter;  // empty: the dialog's first filter, as it opens
      const char* written;
    } rows[] = {
        {false, "plain", "", "plain.bin"},
        {false, "all-files", "All files (*)", "all-files"},
        {false, "own.raw", "", "own.raw"},
        {false, ".hidden", "", ".hidden.bin"},
        {true, "table", "", "table.dat"},
        {true, "table.txt", "", "table.txt"},
        {false, "existing", "", "existing"},  // picked, not typed: that file is meant
    };
    for (const auto& row : rows) {
      const QString typed = mDir.filePath(QString::fromLatin1(row.typed));
      const QString written = mDir.filePath(QString::fromLatin1(row.written));
      if (QLatin1String(row.typed) == QLatin1String("existing")) WriteFile(mDir, QStringLiteral("existing"), {1, 2});
      ScriptedDialogs dialogs;
      MainForm form;
      MakeModified(form, dialogs, true);
      dialogs.fileNames.push_back(typed);
      if (*row.filter != '\0') dialogs.selectedFilters.push_back(QString::fromLatin1(row.filter));
      if (row.phoenix) {
        dialogs.answers.push_back(QMessageBox::Ok);
        form.Export();
        QCOMPARE(ReadFile(written).size(), size_t(553));
      } else {
        QCOMPARE(form.SaveEDID(true), MainForm::SaveOutcome::Written);
        QCOMPARE(ReadFile(written), Image(form));
        QCOMPARE(form.fileName(), written);
        QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID - ") + written);
      }
      QVERIFY2(typed == written || !QFile::exists(typed), row.typed);
      QFile::remove(written);
    }
  }

  void aLongNameAndADanglingLinkSave() {
    // 80 characters of three bytes each, and a link to a file that does not exist yet.
    const QString longName = mDir.filePath(QString(80, QChar(0x6F22)) + QStringLiteral(".bin"));
    const QString link = mDir.filePath(QStringLiteral("link.bin"));
    QVERIFY(QFile::link(QStringLiteral("later.bin"), link));
    for (const QString& path : {longName, link}) {
      ScriptedDialogs dialogs;
      MainForm form;
      MakeModified(form, dialogs, true);
      dialogs.fileNames.push_back(path);
      QCOMPARE(form.SaveEDID(true), MainForm::SaveOutcome::Written);
      QCOMPARE(ReadFile(path), Image(form));
      QVERIFY(!form.isModified());
    }
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(ReadFile(mDir.filePath(QStringLiteral("later.bin"))).size(), size_t(128));
  }
};

QTEST_MAIN(FileRoadsTest)
#include "fileroads_test.moc"
