#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QtTest>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "app/MainForm.h"
#include "common/corpus.h"

// The widget `name` of the base block's pages; a CTA extension's detailed timing tab reuses the
// same names, so a widget under a "CEATabPage" is passed over.
template <typename T>
T* Find(const MainForm& form, const QString& name) {
  for (T* widget : form.findChildren<T*>(name)) {
    bool inExtension = false;
    for (QObject* up = widget->parent(); up != nullptr && !inExtension; up = up->parent())
      inExtension = up->objectName().startsWith(QLatin1String("CEATabPage"));
    if (!inExtension) return widget;
  }
  qWarning("no widget %s", qPrintable(name));
  return nullptr;
}

// Puts `text` into the box as typed and runs the check that leaving the box runs: its commit
// when accepted. Real keys and focus are the business of the tests that say so (PageWindow::type).
inline bool Enter(MainForm& form, const QString& name, const QString& text) {
  QLineEdit* edit = Find<QLineEdit>(form, name);
  if (edit == nullptr) return false;
  WindowTest::Typed(edit, text);
  return form.validation().validate(edit);
}

// The image with the given bytes set, every checksum right.
inline std::vector<uint8_t> WithBytes(std::vector<uint8_t> image, std::initializer_list<std::pair<int, uint8_t>> bytes) {
  for (const auto& [at, value] : bytes) image[at] = value;
  SetChecksum(image.data(), static_cast<uint32_t>(image.size()));
  return image;
}

// A main window holding one image, for the tests of the timing and descriptor pages. The
// message boxes go to `dialogs`; a box is "left" by running its check and commit directly
// (enter), or typed into with real keys and tabbed out of (type).
struct PageWindow {
  ScriptedDialogs dialogs;
  MainForm form;

  // The image must load without a question: a test on no image at all would prove nothing.
  explicit PageWindow(std::vector<uint8_t> bytes) {
    if (!form.RunLoadRoad(Road::Open, std::move(bytes), QStringLiteral("test"), QStringLiteral("test.bin")))
      qFatal("the test image did not load");
  }

  static std::vector<uint8_t> Template(uint8_t revision = 4) { return WindowTest::BaseBlock(revision); }
  // The template with `slot` in descriptor slot n (1 to 4).
  static std::vector<uint8_t> WithSlot(int n, const std::vector<uint8_t>& slot, uint8_t revision = 4) {
    auto bytes = Template(revision);
    PutSlot(bytes, n, slot);
    return bytes;
  }
  // Corpus image `name`; throws when it is missing.
  static std::vector<uint8_t> Corpus(const char* name) { return kestrune::test::CorpusImage(name); }
  // Sets every block's checksum byte, so that a hand-made image loads without a question.
  static void Fix(std::vector<uint8_t>& bytes) { SetChecksum(bytes.data(), static_cast<uint32_t>(bytes.size())); }
  // Puts 18 descriptor bytes into slot n (1 to 4).
  static void PutSlot(std::vector<uint8_t>& bytes, int n, const std::vector<uint8_t>& slot) {
    std::copy(slot.begin(), slot.end(), bytes.begin() + 18 * n + 36);
    Fix(bytes);
  }

  std::vector<uint8_t> image() const { return {form.mpTable, form.mpTable + form.mTableSize_UL}; }
  std::vector<uint8_t> slot(int n) const {
    const uint8_t* s = form.mpTable + 18 * n + 36;
    return {s, s + 18};
  }

  template <typename T>
  T* find(const QString& name) const {
    return Find<T>(form, name);
  }
  QLineEdit* box(const QString& name) const { return find<QLineEdit>(name); }
  bool enter(const QString& name, const QString& text) { return Enter(form, name, text); }
  // Types `text` into the box with real keys and leaves it with Tab, as a user does: the window
  // is shown and active, the box's tab current, the box clicked. True when no box told of a fault.
  bool type(const QString& name, const QString& text) {
    QLineEdit* edit = box(name);
    if (edit == nullptr) return false;
    if (!form.isActiveWindow()) {
      form.show();
      form.activateWindow();
      if (!QTest::qWaitForWindowActive(&form)) return false;
    }
    // A tab's page sits in the tab widget's stack: make every tab on the way current.
    for (QWidget* page = edit; page != nullptr; page = page->parentWidget()) {
      QWidget* stack = page->parentWidget();
      auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
      if (tabs != nullptr && tabs->indexOf(page) >= 0) tabs->setCurrentWidget(page);
    }
    // The window settles between a user's keystrokes: a refused box takes its focus back first.
    QCoreApplication::processEvents();
    const auto shown = dialogs.shown.size();
    QTest::mouseClick(edit, Qt::LeftButton);
    if (!edit->hasFocus()) return false;
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents();
    return dialogs.shown.size() == shown;
  }
  void click(const QString& name) {
    if (auto* button = find<QAbstractButton>(name)) button->click();
  }
  void setChecked(const QString& name, bool on) {
    if (auto* button = find<QAbstractButton>(name)) button->setChecked(on);
  }
  bool isChecked(const QString& name) const {
    auto* button = find<QAbstractButton>(name);
    return button != nullptr && button->isChecked();
  }
  QString text(const QString& name) const {
    QLineEdit* edit = box(name);
    return edit != nullptr ? edit->text() : QStringLiteral("<missing>");
  }
};

// The offsets where two images differ, the checksum bytes left out.
inline std::set<int> ChangedBytes(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
  std::set<int> changed;
  for (size_t i = 0; i < before.size() && i < after.size(); ++i)
    if (before[i] != after[i] && i % 128 != 127) changed.insert(static_cast<int>(i));
  return changed;
}

inline std::set<int> Range(int first, int last) {
  std::set<int> out;
  for (int i = first; i <= last; ++i) out.insert(i);
  return out;
}

// What Debian's edid-decode prints for corpus image `name`; empty when edid-decode cannot be
// run. Throws when the image is missing.
inline QString EdidDecode(const char* name) {
  const QString path = QString::fromStdString(kestrune::test::CorpusPath(name).string());
  QProcess process;
  process.start(QStringLiteral("edid-decode"), {path});
  if (!process.waitForFinished(10000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The first capture of `pattern` in `text`.
inline QString Capture(const QString& text, const QString& pattern, int group = 1) {
  return QRegularExpression(pattern).match(text).captured(group);
}
