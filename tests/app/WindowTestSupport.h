#pragma once

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <unistd.h>
#include <vector>

#include "ScriptedDialogs.h"
#include "app/EDIDVersion.h"
#include "app/MainForm.h"
#include "edid/edid.h"
#include "widgets/HexPanel.h"

// Helpers shared by the window tests: images, files and the window's state as bytes. The tests
// include this header alone; the scripted dialogs stay a file of their own because the page
// tests built without the application answer through them too.
namespace WindowTest {

// The new-image template with the given revision and a good checksum.
inline std::vector<uint8_t> BaseBlock(uint8_t revision = 4) {
  std::vector<uint8_t> image(MainForm::mClearedTable.begin(), MainForm::mClearedTable.end());
  image[19] = revision;
  SetChecksum(image.data(), 128);
  return image;
}

// A base block followed by `extensions` blocks of `tag`, every count and checksum right.
inline std::vector<uint8_t> WithExtensions(std::vector<uint8_t> image, int extensions, uint8_t tag = 0x02) {
  for (int i = 0; i < extensions; ++i) {
    std::vector<uint8_t> block(128, 0);
    block[0] = tag;
    block[1] = 3;
    block[2] = 4;
    image.insert(image.end(), block.begin(), block.end());
  }
  image[126] = static_cast<uint8_t>(extensions);
  SetChecksum(image.data(), static_cast<uint32_t>(image.size()));
  return image;
}

inline QString WriteFile(const QTemporaryDir& dir, const QString& name, const std::vector<uint8_t>& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QString();
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  return path;
}

inline std::vector<uint8_t> ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  return std::vector<uint8_t>(data.begin(), data.end());
}

// The same for text files, byte for byte.
inline bool WriteText(const QString& path, const QByteArray& data) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

inline QByteArray ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#ifdef KESTRUNE_APP_FIXTURES
// The Phoenix text of the new EDID 1.3 template, written by hand from the format's layout; the
// folder is known to the window tests alone.
inline QString PhoenixFixture() { return QStringLiteral(KESTRUNE_APP_FIXTURES "/template-1.3.dat"); }
#endif

// The bytes as the hex editor hands them over: two digits each, no separator.
inline QString HexEditorText(const std::vector<uint8_t>& bytes, bool upper = false) {
  QString text;
  for (uint8_t b : bytes) text += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
  return upper ? text.toUpper() : text;
}

inline std::vector<uint8_t> Image(const MainForm& form) {
  return form.mpTable == nullptr ? std::vector<uint8_t>{}
                                 : std::vector<uint8_t>(form.mpTable, form.mpTable + form.mTableSize_UL);
}

// Offsets drawn in red in the modified panel.
inline std::vector<uint32_t> RedBytes(const MainForm& form) {
  std::vector<uint32_t> red;
  const HexPanel* panel = form.panelModifiedRaw();
  for (uint32_t i = 0; i < panel->count(); ++i) {
    if (panel->isRed(i)) red.push_back(i);
  }
  return red;
}

inline std::vector<uint8_t> Reference(const MainForm& form) {
  const HexPanel* panel = form.panelOriginalRaw();
  return std::vector<uint8_t>(panel->bytes(), panel->bytes() + panel->count());
}

// Opens `path` through the Open command, answering the questions with `answers`.
inline void Open(MainForm& form, ScriptedDialogs& dialogs, const QString& path,
                 std::initializer_list<QMessageBox::StandardButton> answers = {}) {
  dialogs.fileNames.push_back(path);
  for (auto a : answers) dialogs.answers.push_back(a);
  form.LoadEDID();
}

// Runs New, choosing version 1.3 or 1.4 in the version chooser.
inline void New(MainForm& form, ScriptedDialogs& dialogs, bool v13,
                std::initializer_list<QMessageBox::StandardButton> answers = {}) {
  for (auto a : answers) dialogs.answers.push_back(a);
  dialogs.dialogActions.push_back([v13](QDialog* dialog) {
    auto* chooser = qobject_cast<EDIDVersion*>(dialog);
    if (chooser == nullptr) return int(QDialog::Rejected);
    chooser->radioButtonV13->setChecked(v13);
    chooser->buttonOk_Click();
    return int(QDialog::Accepted);
  });
  form.New();
}

inline QAction* Action(const MainForm& form, const char* name) { return form.findChild<QAction*>(QLatin1String(name)); }

// Replaces what `box` shows as typing or a paste does: the box then holds text the user
// changed, which leaving it checks (text put in with setText counts as the program's).
inline void Typed(QLineEdit* box, const QString& text) {
  box->selectAll();
  box->insert(text);
}

// Marks `box` as the field holding the pending input, as clicking into it would.
inline void FocusInto(QLineEdit* box) {
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(box, &in);
}

// A new document (1.3 or 1.4) with one committed edit, the year, so that it has changes to save.
inline void MakeModified(MainForm& form, ScriptedDialogs& dialogs, bool v13) {
  New(form, dialogs, v13);
  auto* year = form.findChild<QLineEdit*>(QStringLiteral("textBoxYear"));
  year->setText(QStringLiteral("2010"));
  QVERIFY(form.validation().validate(year));
  QVERIFY(form.isModified());
}

// Ends the test process, failing it, when a call under it waits for good (a pipe opened with
// no one at the other end): a hung test would only time out much later.
class HangGuard {
public:
  explicit HangGuard(unsigned seconds = 20) {
    std::signal(SIGALRM, &HangGuard::Expired);
    ::alarm(seconds);
  }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

private:
  static void Expired(int) {
    static const char kText[] = "FAIL! a call under test is waiting and never returns\n";
    if (::write(2, kText, sizeof kText - 1) < 0) {
    }
    ::_exit(3);
  }
};

}  // namespace WindowTest
