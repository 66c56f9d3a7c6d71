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

#include "MainForm.h"
#include "ScriptedDialogs.h"
#include "common/corpus.h"

// A main window holding one image, for the tests of the timing and descriptor pages. The
// message boxes go to `dialogs`; a box is "left" by running its check and commit directly.
struct PageWindow {
  ScriptedDialogs dialogs;
  MainForm form;

  // The image must load without a question: a test on no image at all would prove nothing.
  explicit PageWindow(std::vector<uint8_t> bytes) {
    if (!form.RunLoadRoad(Road::Open, std::move(bytes), QStringLiteral("test"), QStringLiteral("test.bin")))
      qFatal("the test image did not load");
  }

  static std::vector<uint8_t> Template(uint8_t revision = 4) {
    std::vector<uint8_t> bytes(MainForm::mClearedTable.begin(), MainForm::mClearedTable.end());
    bytes[19] = revision;
    Fix(bytes);
    return bytes;
  }
  static std::vector<uint8_t> Corpus(const char* name) {
    return kestrune::test::ReadFileBytes(std::string(KESTRUNE_CORPUS_DIR) + "/" + name);
  }
  // Sets every block's checksum byte, so that a hand-made image loads without a question.
  static void Fix(std::vector<uint8_t>& bytes) {
    for (size_t block = 0; block + 128 <= bytes.size(); block += 128) {
      uint8_t sum = 0;
      for (size_t i = 0; i < 127; ++i) sum = static_cast<uint8_t>(sum + bytes[block + i]);
      bytes[block + 127] = static_cast<uint8_t>(0x100 - sum);
    }
  }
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
    // The base block's pages; a CTA extension's detailed timing tab reuses the same names.
    for (T* widget : form.findChildren<T*>(name)) {
      bool inExtension = false;
      for (QObject* up = widget->parent(); up != nullptr && !inExtension; up = up->parent())
        inExtension = up->objectName().startsWith(QLatin1String("CEATabPage"));
      if (!inExtension) return widget;
    }
    qWarning("no widget %s", qPrintable(name));
    return nullptr;
  }
  QLineEdit* box(const QString& name) const { return find<QLineEdit>(name); }
  // Types `text` into the box and leaves it: its check, then its commit when accepted.
  bool enter(const QString& name, const QString& text) {
    QLineEdit* edit = box(name);
    if (edit == nullptr) return false;
    edit->setText(text);
    return form.validation().validate(edit);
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

// What Debian's edid-decode prints for a corpus file; empty when it cannot be run.
inline QString EdidDecode(const char* name) {
  QProcess process;
  process.start(QStringLiteral("edid-decode"), {QString::fromStdString(std::string(KESTRUNE_CORPUS_DIR) + "/" + name)});
  if (!process.waitForFinished(10000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The first capture of `pattern` in `text`.
inline QString Capture(const QString& text, const QString& pattern, int group = 1) {
  return QRegularExpression(pattern).match(text).captured(group);
}
