// Save As through Qt's own save dialog, worked with the keyboard as a user would: which file a
// typed name ends up writing, and which file the overwrite question names.
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <unistd.h>

#include "WindowTestSupport.h"

using namespace WindowTest;
using Button = QMessageBox::StandardButton;

namespace {

// The window's own boxes recorded and answered Ok, as the scripted dialogs do; the file
// dialogs are Qt's own.
class RealFileDialogs final : public UserDialogs {
public:
  RealFileDialogs() : mPrevious(UserDialogs::install(this)) {}
  ~RealFileDialogs() override { UserDialogs::install(mPrevious); }
  RealFileDialogs(const RealFileDialogs&) = delete;
  RealFileDialogs& operator=(const RealFileDialogs&) = delete;

  QStringList texts;

  Button message(QWidget*, const QString&, const QString& text, QMessageBox::Icon, QMessageBox::StandardButtons,
                 Button) override {
    texts << text;
    return QMessageBox::Ok;
  }
  QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override {
    return mReal.openFileName(parent, caption, filter);
  }
  QString saveFileName(QWidget* parent, const QString& caption, const QString& filter) override {
    return mReal.saveFileName(parent, caption, filter);
  }
  QString saveFileNameAndFilter(QWidget* parent, const QString& caption, const QString& filter,
                                QString* selectedFilter) override {
    return mReal.saveFileNameAndFilter(parent, caption, filter, selectedFilter);
  }
  int exec(QDialog*) override { return QDialog::Rejected; }

private:
  InteractiveDialogs mReal;
  UserDialogs* mPrevious;
};

// Types `typed` into the save dialog's name box and presses Enter; answers each question the
// dialog asks with the next of `answers`, recording its text; cancels the dialog once it stays
// open with nothing left to answer, as a user giving up would.
class SaveDialogUser {
public:
  SaveDialogUser(QString typed, std::deque<Button> answers) : mTyped(std::move(typed)), mAnswers(std::move(answers)) {
    QObject::connect(&mTimer, &QTimer::timeout, [this] { Step(); });
    mTimer.start(20);
  }

  QStringList questions;

private:
  void Step() {
    QWidget* top = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(top)) {
      questions << box->text();
      const Button answer = mAnswers.empty() ? QMessageBox::No : mAnswers.front();
      if (!mAnswers.empty()) mAnswers.pop_front();
      box->button(answer)->click();
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(top);
    if (dialog == nullptr) return;
    if (mDone) {
      dialog->reject();
      return;
    }
    mDone = true;
    // Posted, so that this timer goes on answering while Enter runs the dialog's question.
    QTimer::singleShot(0, dialog, [dialog, typed = mTyped] {
      dialog->activateWindow();
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(name != nullptr);
      QTest::mouseClick(name, Qt::LeftButton);
      name->selectAll();
      for (const QChar ch : typed) {
        // A key that types a character the test's key table does not know.
        if (ch.unicode() >= 0x80) {
          QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        } else {
          QTest::keyClick(name, ch.toLatin1());
        }
      }
      // The completion list, when it has come up, would take the Enter key.
      if (QCompleter* completer = name->completer(); completer != nullptr && completer->popup()->isVisible()) {
        QTest::keyClick(completer->popup(), Qt::Key_Escape);
      }
      QTest::keyClick(name, Qt::Key_Return);
    });
  }

  QString mTyped;
  std::deque<Button> mAnswers;
  bool mDone = false;
  QTimer mTimer;
};

QString Replace(const QString& name) { return name + QStringLiteral(" already exists.\nDo you want to replace it?"); }

}  // namespace

class SaveDialogTest : public QObject {
  Q_OBJECT
private:
  QTemporaryDir mDir;
  QString mStart;

private slots:
  void initTestCase() {
    QVERIFY(mDir.isValid());
    // The dialog opens in the current folder.
    mStart = QDir::currentPath();
    QVERIFY(QDir::setCurrent(mDir.path()));
  }
  void cleanupTestCase() { QDir::setCurrent(mStart); }

  void aTypedNameWritesTheFileTheQuestionNames() {
    const QString limit(253, QLatin1Char('n'));
    const QString notUtf8 = QFile::decodeName(QByteArray("bad\xFF"));
    const struct {
      const char* name;
      QString typed;
      QStringList existing;
      std::deque<Button> answers;
      QString written;    // empty: nothing written
      QStringList asked;  // the dialog's overwrite questions
      QStringList absent;
    } rows[] = {
        {"an existing name without a dot stays as typed", "edid", {"edid"}, {QMessageBox::Yes}, "edid",
         {Replace("edid")}, {"edid.bin"}},
        {"a typed name takes the filter's suffix, and the question names that file", "foo", {"foo.bin"},
         {QMessageBox::Yes}, "foo.bin", {Replace("foo.bin")}, {"foo"}},
        {"a new name takes the suffix without a question", "fresh", {}, {}, "fresh.bin", {}, {"fresh"}},
        {"No keeps the file and the dialog open", "kept", {"kept"}, {QMessageBox::No}, "", {Replace("kept")},
         {"kept.bin"}},
        {"a name the suffix would make too long is saved as typed", limit, {}, {}, limit, {}, {}},
        {"a name that is not valid UTF-8 is the file it names", notUtf8, {}, {QMessageBox::Yes}, "",
         {Replace(notUtf8)}, {notUtf8 + ".bin"}},
    };
    for (const auto& row : rows) {
      const QByteArray rawName = QByteArray("bad\xFF");
      const bool raw = row.typed == notUtf8;
      for (const QString& name : row.existing) QVERIFY(!WriteFile(mDir, name, {1, 2}).isEmpty());
      if (raw) {
        const int fd = ::open((QFile::encodeName(mDir.path()) + '/' + rawName).constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
      }
      MainForm form;
      {
        ScriptedDialogs scripted;
        MakeModified(form, scripted, true);
      }
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      RealFileDialogs dialogs;
      SaveDialogUser user(row.typed, row.answers);
      const MainForm::SaveOutcome outcome = form.SaveEDID(true);
      QVERIFY2(dialogs.texts.isEmpty(), qPrintable(dialogs.texts.join('\n')));
      QVERIFY2(user.questions == row.asked, row.name);
      if (raw) {
        QCOMPARE(outcome, MainForm::SaveOutcome::Written);
        std::vector<uint8_t> bytes(256);
        const int fd = ::open((QFile::encodeName(mDir.path()) + '/' + rawName).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        bytes.resize(static_cast<size_t>(::read(fd, bytes.data(), bytes.size())));
        ::close(fd);
        QVERIFY2(bytes == Image(form), row.name);
        QCOMPARE(form.fileName(), mDir.filePath(notUtf8));
      } else if (row.written.isEmpty()) {
        QVERIFY2(outcome == MainForm::SaveOutcome::Cancelled, row.name);
        for (const QString& name : row.existing) QCOMPARE(ReadFile(mDir.filePath(name)), (std::vector<uint8_t>{1, 2}));
      } else {
        QVERIFY2(outcome == MainForm::SaveOutcome::Written, row.name);
        QVERIFY2(ReadFile(mDir.filePath(row.written)) == Image(form), row.name);
        QCOMPARE(form.fileName(), mDir.filePath(row.written));
      }
      for (const QString& name : row.absent) QVERIFY2(!QFileInfo::exists(mDir.filePath(name)), qPrintable(name));
      // No QString names it, so the temporary folder could not remove it.
      if (raw) QCOMPARE(::unlink((QFile::encodeName(mDir.path()) + '/' + rawName).constData()), 0);
    }
  }

  void aDeviceStaysADevice() {
    MainForm form;
    {
      ScriptedDialogs scripted;
      MakeModified(form, scripted, true);
    }
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    RealFileDialogs dialogs;
    SaveDialogUser user(QStringLiteral("/dev/full"), {QMessageBox::Yes});
    QCOMPARE(form.SaveEDID(true), MainForm::SaveOutcome::WriteFailed);
    QCOMPARE(user.questions, QStringList{Replace(QStringLiteral("full"))});
    QCOMPARE(dialogs.texts, QStringList{QStringLiteral("Writing file error: 2\n/dev/full\n") +
                                        QString::fromLocal8Bit(std::strerror(ENOSPC))});
    QVERIFY(!QFileInfo::exists(QStringLiteral("/dev/full.bin")));
    QVERIFY(form.isModified());
  }
};

QTEST_MAIN(SaveDialogTest)
#include "savedialog_test.moc"
