/*
 * Edits the six coefficients of a colour management descriptor in text boxes: showDescriptor takes
 * them from the page's record and collect hands them back to it.
 */
#pragma once

#include "pages/base/DescriptorKindEditor.h"

class QLineEdit;

// Colour management data (0xF9): six polynomial coefficients.
class ColorManagementEditor : public DescriptorKindEditor {
  Q_OBJECT
public:
  ColorManagementEditor(InputValidation& validation, const SharedToolTip& toolTip, QWidget* parent);

  void showDescriptor(const _DISPLAYDESCRIPTOR& descriptor) override;
  void collect(_DISPLAYDESCRIPTOR& descriptor) override;

  static InputCheck ColorManag_Validating(const QString& text);

private:
  QLineEdit* mBoxes[6] = {};
};
