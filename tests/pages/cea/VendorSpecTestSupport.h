#pragma once

#include <QLineEdit>
#include <QString>
#include <string>
#include <vector>

#include "CEATestSupport.h"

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
  const std::vector<uint8_t> block = CEATest::Block(form, 1);
  if (block.size() < 128 || block[2] < 4) return {};
  return HexText(block, 4, block[2] - 4u);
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
