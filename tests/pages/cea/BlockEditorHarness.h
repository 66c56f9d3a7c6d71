#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QSpinBox>

#include "CEATestSupport.h"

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
    const std::vector<uint8_t> block = CEATest::Block(form, 1);
    if (block.size() != 128 || block[2] < 4) return {};
    return std::vector<uint8_t>(block.begin() + 4, block.begin() + block[2]);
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
