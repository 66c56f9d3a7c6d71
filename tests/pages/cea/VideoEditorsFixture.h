/*
 * Builds an image with one extension, opens it in a MainForm and hands the test the editor of a
 * named tab, so that widget edits can be compared with the extension's bytes. A test calls open
 * first and checks its result, because child searches the editor that open stored. The byte reader
 * takes its data from the form, not from the image passed in.
 */
#pragma once

#include "CEATestSupport.h"

// An image opened in a window, with the editor of one tab of extension 0.
namespace VideoEditorsTest {

using Bytes = std::vector<uint8_t>;

// One revision 3 extension holding `blocks` (data blocks), d right after them.
inline std::vector<uint8_t> ImageWith(std::initializer_list<uint8_t> blocks, std::initializer_list<uint8_t> dtds = {}) {
  std::vector<uint8_t> content(blocks);
  content.insert(content.end(), dtds.begin(), dtds.end());
  // The offset counts the data blocks alone, so the timings copied behind them start exactly
  // there: three block bytes give 7.
  std::vector<uint8_t> block = CEATest::CTABlock(3, static_cast<uint8_t>(4 + blocks.size()), 0x00);
  std::copy(content.begin(), content.end(), block.begin() + 4);
  return CEATest::ImageOf(4, {block});
}

struct Fixture {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  // Declared last and so destroyed first, while the dialogs and the directory still exist.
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
