#pragma once

#include "pages/base/DescriptorKindEditor.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

// CVT 3-byte timing codes (0xF8): four codes, one shown at a time.
class CvtCodesEditor : public DescriptorKindEditor {
  Q_OBJECT
public:
  CvtCodesEditor(InputValidation& validation, const SharedToolTip& toolTip, QWidget* parent);

  void showDescriptor(const _DISPLAYDESCRIPTOR& descriptor) override;
  void collect(_DISPLAYDESCRIPTOR& descriptor) override;

  static InputCheck VActLine_Validating(const QString& text);

private:
  struct Code {
    QGroupBox* group = nullptr;
    QLineEdit* lines = nullptr;
    QButtonGroup* aspect = nullptr;     // _CVTCODEASPECTRATIO codes
    QButtonGroup* preferred = nullptr;  // _VERTICALRATE codes
    QCheckBox* rates[5] = {};           // 50, 60, 75, 85 Hz standard blanking, 60 Hz reduced
  };
  Code mCodes[4];
};
