#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <vector>

#include "CEATestSupport.h"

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

inline QString Hex(const std::vector<uint8_t>& bytes) {
  QStringList cells;
  for (uint8_t b : bytes) cells << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
  return cells.join(QLatin1Char(' '));
}

}  // namespace EditorTest
