#pragma once

#include "pages/base/DescriptorKindEditor.h"

class QLineEdit;

// The three text kinds: serial number (0xFF), data string (0xFE) and product name (0xFC).
// Thirteen single-byte characters; a character above U+00FF is stored as '?'.
class TextDescriptorEditor : public DescriptorKindEditor {
  Q_OBJECT
public:
  using TextField = char (_DISPLAYDESCRIPTOR::*)[14];

  struct Kind {
    uint8_t tag;
    const char* title;
    const char* groupName;
    const char* label;
    const char* boxName;
    const char* toolTip;
    TextField field;
  };

  TextDescriptorEditor(const Kind& kind, InputValidation& validation, const SharedToolTip& toolTip,
                       QWidget* parent);

  void showDescriptor(const _DISPLAYDESCRIPTOR& descriptor) override;
  void collect(_DISPLAYDESCRIPTOR& descriptor) override;

  // The record's text as the box shows it, and back.
  static QString FromBytes(const char (&text)[14]);
  static void ToBytes(const QString& text, char (&out)[14]);

private:
  TextField mField;
  QLineEdit* mBox;
};
