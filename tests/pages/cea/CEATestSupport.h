#pragma once

#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <initializer_list>
#include <vector>

#include "WindowTestSupport.h"
#include "CEABlockEditor.h"
#include "CEAExtension.h"

// Helpers of the extension tests: CTA blocks as bytes, images through the Open road, and the
// window's and pages' tabs by name.
namespace CEATest {

// A CTA block: tag 02, the revision, byte 2 = d, byte 3 = flags, then `content` from byte 4
// (data blocks, then descriptors); the checksum is left to the caller.
inline std::vector<uint8_t> CTABlock(uint8_t revision, uint8_t d, uint8_t flags, std::initializer_list<uint8_t> content = {}) {
  std::vector<uint8_t> block(128, 0);
  block[0] = 0x02;
  block[1] = revision;
  block[2] = d;
  block[3] = flags;
  std::size_t at = 4;
  for (uint8_t b : content) block[at++] = b;
  return block;
}

// The base block of `revision` followed by `blocks`, byte 126 and every checksum right.
inline std::vector<uint8_t> ImageOf(uint8_t revision, std::initializer_list<std::vector<uint8_t>> blocks) {
  std::vector<uint8_t> image = WindowTest::BaseBlock(revision);
  for (const auto& b : blocks) image.insert(image.end(), b.begin(), b.end());
  image[126] = static_cast<uint8_t>(blocks.size());
  SetChecksum(image.data(), static_cast<uint32_t>(image.size()));
  return image;
}

// Opens `image` through the Open command (every question answered Yes).
inline void OpenImage(MainForm& form, ScriptedDialogs& dialogs, const QTemporaryDir& dir,
                      const std::vector<uint8_t>& image, const QString& name = QStringLiteral("image.bin")) {
  const QString path = WindowTest::WriteFile(dir, name, image);
  dialogs.answers.assign(8, QMessageBox::Yes);
  WindowTest::Open(form, dialogs, path);
  dialogs.answers.clear();
}

inline QStringList TabNames(const QTabWidget* tabs) {
  QStringList names;
  for (int i = 0; i < tabs->count(); ++i) names << tabs->widget(i)->objectName();
  return names;
}

inline QStringList TabTexts(const QTabWidget* tabs) {
  QStringList texts;
  for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
  return texts;
}

// The 128 bytes of block b of the window's image.
inline std::vector<uint8_t> Block(const MainForm& form, uint32_t b) {
  const auto image = WindowTest::Image(form);
  if (image.size() < (b + 1) * 128) return {};
  return std::vector<uint8_t>(image.begin() + b * 128, image.begin() + (b + 1) * 128);
}

inline bool ChecksumsRight(const MainForm& form) {
  return form.mpTable != nullptr && VerifyChecksum(form.mpTable, form.mTableSize_UL) == 0;
}

// Where the close mark of tab `index` is pressed.
inline QPoint CloseBoxCentre(const QTabWidget* tabs, int index) {
  const QRect header = tabs->tabBar()->tabRect(index);
  return QPoint(header.x() + header.width() - 7, header.y() + 7);
}

}  // namespace CEATest
