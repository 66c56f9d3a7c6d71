// The file roads as the file system can make them hard: pipes and devices in place of files,
// a write the user must be told about, and the suffix a typed name gets from its filter.
#include <QLineEdit>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
         QStringLiteral("Exception : The file ") + pipe + QStringLiteral(" cannot be created or opened for writing.\n") +
             Reason(ENOTSUP)},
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
    // The suffix fits a name of 251 bytes; a longer one would no longer be a legal name.
    const std::string fits(251, 'm');
    const std::string fitsWithSuffix = fits + ".bin";
    const std::string atLimit(252, 'l');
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
        {false, fits.c_str(), "", fitsWithSuffix.c_str()},
        {false, atLimit.c_str(), "", atLimit.c_str()},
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

  void aNameThatIsNotUtf8IsTheFileItNames() {
    // The dialogs spell such a name with U+FFFD in place of each bad byte; the roads find the
    // file by its own bytes, in a folder of such a name too.
    const QByteArray folder = QFile::encodeName(mDir.path()) + "/utf8";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    QCOMPARE(::mkdir((folder + "/dir\xFF").constData(), 0755), 0);
    const QByteArray picked = folder + "/bad\xFF\xFE.bin";
    const auto shown = [](const QByteArray& name) { return QFile::decodeName(name); };
    const auto writeRaw = [](const QByteArray& name, const std::vector<uint8_t>& bytes) {
      const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      QVERIFY(fd >= 0);
      QCOMPARE(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
      ::close(fd);
    };
    const auto readRaw = [](const QByteArray& name) {
      std::vector<uint8_t> bytes(1024);
      const int fd = ::open(name.constData(), O_RDONLY);
      if (fd < 0) return std::vector<uint8_t>{};
      bytes.resize(static_cast<size_t>(std::max<ssize_t>(::read(fd, bytes.data(), bytes.size()), 0)));
      ::close(fd);
      return bytes;
    };
    const auto names = [&folder] {
      QList<QByteArray> found;
      DIR* dir = ::opendir(folder.constData());
      while (const dirent* entry = ::readdir(dir)) found << QByteArray(entry->d_name);
      ::closedir(dir);
      std::sort(found.begin(), found.end());
      return found;
    };
    writeRaw(picked, WithExtensions(BaseBlock(), 1));

    ScriptedDialogs dialogs;
    MainForm form;
    // Open, then Save to the file opened.
    Open(form, dialogs, shown(picked));
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(Image(form), WithExtensions(BaseBlock(), 1));
    auto* year = form.findChild<QLineEdit*>(QStringLiteral("textBoxYear"));
    year->setText(QStringLiteral("2010"));
    QVERIFY(form.validation().validate(year));
    QCOMPARE(form.SaveEDID(false), MainForm::SaveOutcome::Written);
    QCOMPARE(readRaw(picked), Image(form));
    QCOMPARE(form.fileName(), shown(picked));
    // Save As onto the picked file, and a new name typed in a folder of such a name.
    dialogs.fileNames = {shown(picked), shown(folder + "/dir\xFF/typed")};
    MakeModified(form, dialogs, false);
    QCOMPARE(form.SaveEDID(true), MainForm::SaveOutcome::Written);
    QCOMPARE(readRaw(picked), Image(form));
    QCOMPARE(form.SaveEDID(true), MainForm::SaveOutcome::Written);
    QCOMPARE(readRaw(folder + "/dir\xFF/typed.bin"), Image(form));
    QCOMPARE(names(), (QList<QByteArray>{".", "..", "bad\xFF\xFE.bin", "dir\xFF"}));

    // Two names that read alike: neither is taken for the other.
    const QByteArray twin = folder + "/bad\xFE\xFF.bin";
    writeRaw(twin, {1, 2, 3});
    dialogs.fileNames = {shown(picked)};
    QCOMPARE(form.SaveEDID(true), MainForm::SaveOutcome::WriteFailed);
    QCOMPARE(dialogs.texts().last(), QStringLiteral("Writing file error: 1\n") + shown(picked) + QLatin1Char('\n') +
                                         Reason(EILSEQ));
    QCOMPARE(readRaw(twin), (std::vector<uint8_t>{1, 2, 3}));
    QCOMPARE(names().size(), 5);
    // The temporary folder cannot name them either.
    for (const QByteArray& name : {picked, twin, folder + "/dir\xFF/typed.bin"}) QCOMPARE(::unlink(name.constData()), 0);
    QCOMPARE(::rmdir((folder + "/dir\xFF").constData()), 0);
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
