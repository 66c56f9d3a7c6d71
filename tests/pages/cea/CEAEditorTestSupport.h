#pragma once

#include <QLineEdit>
#include <initializer_list>
#include <vector>

#include "CEATestSupport.h"

// Helpers of the data-block editor tests: one CTA block holding the given data blocks, opened
// in a window, and its editors found by their control names.
namespace CEAEditorTest {

// The data blocks area (bytes 4 .. d - 1) of CTA block 1 of the window's image.
inline std::vector<uint8_t> DataBlocks(const MainForm& form) {
  const std::vector<uint8_t> block = CEATest::Block(form, 1);
  if (block.size() < 128 || block[2] < 4) return {};
  return std::vector<uint8_t>(block.begin() + 4, block.begin() + block[2]);
}

template <typename T>
T* Find(const QWidget* root, const char* name) {
  return root->findChild<T*>(QLatin1String(name));
}

// Types `text` into a line edit as one change.
inline void Type(QLineEdit* box, const QString& text) { box->setText(text); }

}  // namespace CEAEditorTest
