/*
 * Edits one text field of a display descriptor in a single line box. The kind passed to the
 * constructor supplies the tag, the captions and a pointer to the record member, so the same code
 * serves each text kind. `showDescriptor` and `collect` go through that pointer and leave the
 * conversion to `FromBytes` and `ToBytes`.
 */
#include "pages/base/TextDescriptorEditor.h"
#include "widgets/PageLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int kTextLength = 13;  // d5 to d17
}

TextDescriptorEditor::TextDescriptorEditor(const Kind& kind, InputValidation& validation,
                                           const SharedToolTip& toolTip, QWidget* parent)
    : DescriptorKindEditor(kind.tag, QString::fromLatin1(kind.title), QString::fromLatin1(kind.groupName), validation,
                           toolTip, parent),
      mField(kind.field) {
  mBox = makeBox(QString::fromLatin1(kind.boxName), QString(), kTextLength, false, QString::fromLatin1(kind.toolTip),
                 {});
  mBox->setFixedWidth(150);
  auto* layout = PageLayout::Tight(new QHBoxLayout(this));
  layout->addWidget(new QLabel(QString::fromLatin1(kind.label), this));
  layout->addWidget(mBox);
  layout->addStretch(1);
}

void TextDescriptorEditor::showDescriptor(const _DISPLAYDESCRIPTOR& descriptor) {
  mBox->setText(FromBytes(descriptor.*mField));
}

void TextDescriptorEditor::collect(_DISPLAYDESCRIPTOR& descriptor) { ToBytes(mBox->text(), descriptor.*mField); }

QString TextDescriptorEditor::FromBytes(const char (&text)[14]) {
  QString out;
  // Stops at the first NUL or after 13 characters. Each byte becomes the Latin-1 character of the
  // same value, so 0xE9 shows as U+00E9.
  for (int i = 0; i < kTextLength && text[i] != '\0'; ++i) out += QChar(static_cast<uchar>(text[i]));
  return out;
}

void TextDescriptorEditor::ToBytes(const QString& text, char (&out)[14]) {
  // Clears what a longer earlier text left behind and keeps the fourteenth byte NUL, since at most
  // 13 are written below.
  std::fill(std::begin(out), std::end(out), '\0');
  // By characters, so that one above U+FFFF (two UTF-16 units) also becomes a single '?'.
  const QList<uint> characters = text.toUcs4();
  const qsizetype n = std::min<qsizetype>(characters.size(), kTextLength);
  for (qsizetype i = 0; i < n; ++i) {
    const uint c = characters[i];
    // A NUL would end the text early; anything outside Latin-1 has no single byte.
    out[i] = static_cast<char>(c == 0 || c > 0xFF ? '?' : c);
  }
}
