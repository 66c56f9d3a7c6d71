#pragma once

#include "pages/base/DescriptorKindEditor.h"

class QCheckBox;
class QLineEdit;
class QWidget;

// Colour point data (0xFB): two additional white points, each with an index, x, y and gamma.
class ColorPointEditor : public DescriptorKindEditor {
  Q_OBJECT
public:
  ColorPointEditor(InputValidation& validation, const SharedToolTip& toolTip, QWidget* parent);

  void showDescriptor(const _DISPLAYDESCRIPTOR& descriptor) override;
  void collect(_DISPLAYDESCRIPTOR& descriptor) override;

  static InputCheck CPIndex_Validating(const QString& text);
  // The gamma shown for a stored byte ("Not Defined" for 0xFF) and the byte a text stands for.
  static QString GammaText(uint8_t Gamma_UB);
  static uint8_t GammaByte(const QString& text, uint8_t stored);

private:
  struct Point {
    QCheckBox* enable = nullptr;
    QWidget* panel = nullptr;
    QLineEdit* index = nullptr;
    QLineEdit* x = nullptr;
    QLineEdit* y = nullptr;
    QLineEdit* gamma = nullptr;
    // The point as the image holds it, shown with Enable cleared: written back unchanged.
    bool keepStored = false;
  };

  void enableChanged(int point);

  Point mPoints[2];
  bool mShowing = false;     // showDescriptor runs
  bool mCollecting = false;  // collect runs: the Enable handler must not commit again
};
