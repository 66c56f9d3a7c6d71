#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "CEABlockEditor.h"
#include "CEAExtension.h"

// The one harness of the CTA page and data-block editor tests: CTA blocks as bytes, images
// through the Open road, the window's and pages' tabs by name, the data block area of the
// image, and the editors' fixtures (a window with one extension, the editor of one tab).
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

// The data block area (bytes 4 .. d - 1) of CTA block 1 of the window's image; empty when the
// block is missing or d is below 4.
inline std::vector<uint8_t> DataBlockArea(const MainForm& form) {
  const std::vector<uint8_t> block = Block(form, 1);
  if (block.size() < 128 || block[2] < 4) return {};
  const std::size_t end = std::min<std::size_t>(block[2], block.size());
  return std::vector<uint8_t>(block.begin() + 4, block.begin() + static_cast<std::ptrdiff_t>(end));
}

// Where the close mark of tab `index` is pressed.
inline QPoint CloseBoxCentre(const QTabWidget* tabs, int index) {
  const QRect header = tabs->tabBar()->tabRect(index);
  return QPoint(header.x() + header.width() - 7, header.y() + 7);
}

}  // namespace CEATest

// One window holding one revision 3 CTA extension with the given data blocks (no timing
// descriptor), opened through the Open road; the editors are found by their object names.
class BlockEditorHarness {
public:
  explicit BlockEditorHarness(std::initializer_list<uint8_t> dataBlocks)
      : BlockEditorHarness(std::vector<uint8_t>(dataBlocks)) {}
  explicit BlockEditorHarness(std::vector<uint8_t> dataBlocks) : mDataBlocks(std::move(dataBlocks)) {
    const auto d = static_cast<uint8_t>(4 + mDataBlocks.size());
    std::vector<uint8_t> block = CEATest::CTABlock(3, d, 0x00);
    std::copy(mDataBlocks.begin(), mDataBlocks.end(), block.begin() + 4);
    CEATest::OpenImage(form, dialogs, dir, CEATest::ImageOf(4, {block}));
  }

  CEAExtension* page() const { return form.ceaExtensionPage(0); }

  template <typename T = QWidget>
  T* find(const QString& name) const {
    return page() != nullptr ? page()->findChild<T*>(name) : nullptr;
  }

  // The data block area of the extension as it stands in the image (bytes 4 .. d - 1).
  std::vector<uint8_t> dataBlocks() const {
    return CEATest::DataBlockArea(form);
  }

  // The block as loaded, for checks that a refill wrote nothing.
  const std::vector<uint8_t>& loadedDataBlocks() const { return mDataBlocks; }

  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  MainForm form;

private:
  std::vector<uint8_t> mDataBlocks;
};

// Bytes as "E2 00 E7" for readable failure messages.
inline QString Hex(const std::vector<uint8_t>& bytes) {
  QStringList cells;
  for (uint8_t b : bytes) cells << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
  return cells.join(QLatin1Char(' '));
}

// Helpers of the data-block editor tests: one CTA block holding the given data blocks, opened
// in a window, and its editors found by their control names.
namespace CEAEditorTest {

// The data blocks area (bytes 4 .. d - 1) of CTA block 1 of the window's image.
inline std::vector<uint8_t> DataBlocks(const MainForm& form) {
  return CEATest::DataBlockArea(form);
}

template <typename T>
T* Find(const QWidget* root, const char* name) {
  return root->findChild<T*>(QLatin1String(name));
}

// Types `text` into a line edit as one change.
inline void Type(QLineEdit* box, const QString& text) { box->setText(text); }

}  // namespace CEAEditorTest

// Helpers of the data-block editor tests: one CTA block holding the given data blocks, the
// editor on its tab, and the data-block bytes of the rewritten block.
namespace EditorTest {

// A revision 3 block whose data blocks are `data`, with d right after them.
inline std::vector<uint8_t> ImageWithData(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> block(128, 0);
  block[0] = 0x02;
  block[1] = 3;
  block[2] = static_cast<uint8_t>(4 + data.size());
  std::copy(data.begin(), data.end(), block.begin() + 4);
  return CEATest::ImageOf(3, {block});
}

// An empty revision 3 block, ready for the page's Add.
inline std::vector<uint8_t> EmptyImage() { return ImageWithData({}); }

// Bytes 4 .. 4 + n of block 1: the data blocks as the serializer wrote them.
inline std::vector<uint8_t> DataBytes(const MainForm& form, std::size_t n) {
  const std::vector<uint8_t> block = CEATest::Block(form, 1);
  if (block.size() < 4 + n) return {};
  return std::vector<uint8_t>(block.begin() + 4, block.begin() + 4 + static_cast<std::ptrdiff_t>(n));
}

// The data area's end as byte 2 says (4 when the block holds nothing).
inline uint8_t DataEnd(const MainForm& form) { return CEATest::Block(form, 1).at(2); }

template <typename T>
T* Child(QWidget* parent, const char* name) {
  return parent->findChild<T*>(QLatin1String(name));
}

// The page's "Add" of list entry `row` on extension 0, then the editor of its new tab.
template <typename Editor>
Editor* AddThroughPage(MainForm& form, int row, const char* controlName) {
  CEAExtension* page = form.ceaExtensionPage(0);
  if (page == nullptr) return nullptr;
  page->AddDataBlock(row);
  return page->findChild<Editor*>(QLatin1String(controlName));
}

template <typename Editor>
Editor* EditorOf(MainForm& form, const char* controlName) {
  CEAExtension* page = form.ceaExtensionPage(0);
  return page != nullptr ? page->findChild<Editor*>(QLatin1String(controlName)) : nullptr;
}

using ::Hex;

}  // namespace EditorTest

// Helpers of the vendor-specific editor tests: a window holding one CTA block of given data
// blocks, its data block bytes as text, and the editors by name.
namespace VendorSpecTest {

inline std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < text.size() + 1; i += 3) bytes.push_back(static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
  return bytes;
}

inline QString HexText(const std::vector<uint8_t>& bytes, std::size_t from, std::size_t count) {
  QStringList parts;
  for (std::size_t i = from; i < from + count && i < bytes.size(); ++i) {
    parts << QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
  }
  return parts.join(QLatin1Char(' '));
}

// A revision 3 CTA block whose data block area holds `blocks` (hex text) and nothing else.
inline std::vector<uint8_t> ImageWithBlocks(const std::string& blocks) {
  const std::vector<uint8_t> content = Hex(blocks);
  std::vector<uint8_t> block(128, 0);
  block[0] = 0x02;
  block[1] = 0x03;
  block[2] = static_cast<uint8_t>(4 + content.size());
  std::copy(content.begin(), content.end(), block.begin() + 4);
  std::vector<uint8_t> image = WindowTest::BaseBlock(4);
  image.insert(image.end(), block.begin(), block.end());
  image[126] = 1;
  SetChecksum(image.data(), static_cast<uint32_t>(image.size()));
  return image;
}

// The data block area of the window's first CTA block (bytes 4 .. d - 1) as hex text.
inline QString DataBlocks(const MainForm& form) {
  const std::vector<uint8_t> area = CEATest::DataBlockArea(form);
  return HexText(area, 0, area.size());
}

template <typename T>
T* Find(const QWidget* parent, const char* name) {
  return parent->findChild<T*>(QLatin1String(name));
}

// Types into a line edit as a user would: select all, then the keys.
inline void TypeInto(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(box, Qt::Key_Delete);
  } else {
    QTest::keyClicks(box, text);
  }
}

}  // namespace VendorSpecTest

// An image opened in a window, with the editor of one tab of extension 0.
namespace VideoEditorsTest {

using Bytes = std::vector<uint8_t>;

// One revision 3 extension holding `blocks` (data blocks), d right after them.
inline std::vector<uint8_t> ImageWith(std::initializer_list<uint8_t> blocks, std::initializer_list<uint8_t> dtds = {}) {
  std::vector<uint8_t> content(blocks);
  content.insert(content.end(), dtds.begin(), dtds.end());
  std::vector<uint8_t> block = CEATest::CTABlock(3, static_cast<uint8_t>(4 + blocks.size()), 0x00);
  std::copy(content.begin(), content.end(), block.begin() + 4);
  return CEATest::ImageOf(4, {block});
}

struct Fixture {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  MainForm form;
  CEABlockEditor* editor = nullptr;

  CEAExtension* page() const { return form.ceaExtensionPage(0); }
  CEABlockEditor* editorOf(const QString& tab) const {
    CEAExtension* p = page();
    if (p == nullptr) return nullptr;
    for (int i = 0; i < p->tabControlCEA()->count(); ++i) {
      if (p->tabControlCEA()->widget(i)->objectName() == tab) return p->editorAt(i);
    }
    return nullptr;
  }
  bool open(const std::vector<uint8_t>& image, const QString& tab) {
    CEATest::OpenImage(form, dialogs, dir, image);
    editor = editorOf(tab);
    return editor != nullptr;
  }
  template <typename T>
  T* child(const char* name) const {
    return editor->findChild<T*>(QLatin1String(name));
  }
  Bytes bytes(std::size_t from, std::size_t n) const {
    const auto b = CEATest::Block(form, 1);
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + n));
  }
};

}  // namespace VideoEditorsTest
