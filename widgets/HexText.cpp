/*
 * Supplies the wording of the hex view: a description of a byte from its offset alone, and one
 * value written in three number bases. The first 128 bytes are looked up in a table of ranges, and
 * later ones are described by their place within their own block of 128. Neither function keeps
 * state or looks at other bytes.
 */
#include "widgets/HexText.h"

#include "widgets/NumberText.h"

namespace HexText {

QString tooltip(uint32_t offset, bool referencePanel) {
  if (offset >= 128) {
    // Every later block is treated alike: offset 256 gives 0, a tag, and offset 383 gives 127, a
    // checksum.
    const uint32_t at = offset % 128;
    if (at == 0) return referencePanel ? QStringLiteral("CTA Extension Tag") : QStringLiteral("Extension Tag");
    if (at == 1) return referencePanel ? QStringLiteral("CTA Version") : QStringLiteral("Extension Version");
    if (at == 127) return QStringLiteral("Extension Checksum");
    return referencePanel ? QStringLiteral("CTA Extension Data") : QStringLiteral("Extension Data");
  }
  // A range starts right after the previous entry's last offset and includes its own.
  struct Range {
    uint32_t last;
    const char* text;
  };
  static const Range kBaseBlock[] = {
      {7, "Header"},
      {9, "ID Manufacturer Name"},
      {11, "ID Product Code"},
      {15, "ID Serial Number"},
      {16, "Week of Manufacture"},
      {17, "Year of Manufacture"},
      {18, "EDID Version Number"},
      {19, "EDID Revision Number"},
      {20, "Video Input Definition"},
      {21, "H. Screen Size"},
      {22, "V. Screen Size"},
      {23, "Gamma"},
      {24, "Feature Support"},
      {34, "Color Characteristics"},
      {35, "Established Timings I"},
      {36, "Established Timings II"},
      {37, "Mfg Reserved Timings"},
      {53, "Standard Timings"},
      {71, "Preferred Timing Mode"},
      {89, "Descriptor Block 2"},
      {107, "Descriptor Block 3"},
      {125, "Descriptor Block 4"},
      {126, "Extension Count"},
      {127, "Checksum"},
  };
  // The first entry that reaches the offset wins, so the table must stay in ascending order.
  // Offset 12 passes 7, 9 and 11 and stops at 15, "ID Serial Number". The final entry, 127, covers
  // whatever remains below 128.
  for (const Range& range : kBaseBlock) {
    if (offset <= range.last) return QString::fromLatin1(range.text);
  }
  return QString();
}

QString conversion(uint8_t value) {
  return QStringLiteral("Hexadecimal: ") + NumberText::hex2(value) + QStringLiteral("h     Decimal: ") +
         QString::number(value) + QStringLiteral("d     Binary: ") + QString::number(value, 2) + QStringLiteral("b");
}

}  // namespace HexText
