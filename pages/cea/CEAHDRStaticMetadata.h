#pragma once

#include "pages/cea/CEABlockEditor.h"

class QCheckBox;
class QGroupBox;
class QSpinBox;

// Editor of an HDR static metadata data block: the transfer functions, the static metadata
// descriptor and the three optional desired-content luminance bytes, each of which counts
// only while every earlier one is enabled.
class CEAHDRStaticMetadata : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEAHDRStaticMetadata(const CEAEditorArgs& args, QWidget* parent = nullptr);

  // The "Enable" boxes of the byte 5, 6 and 7 groups.
  void checkBoxByte5CheckChanged();
  void checkBoxByte6CheckChanged();
  void checkBoxByte7CheckChanged();

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  // The length field the widgets describe: 3, plus each enabled byte of the unbroken run.
  uint8_t LengthOfControls() const;
  uint8_t ShortLengthKept(const _CEAHDRSTATICMETADATABLOCK& element) const;
  // Enables the groups and boxes that follow from the three "Enable" boxes.
  void UpdateEnabling();
  void EnableBoxChanged(QCheckBox* box);

  QCheckBox* checkBoxSDR = nullptr;
  QCheckBox* checkBoxHDR = nullptr;
  QCheckBox* checkBoxPQ = nullptr;
  QCheckBox* checkBoxHLG = nullptr;
  QCheckBox* checkBoxSMType1 = nullptr;
  QGroupBox* groupBoxByte5 = nullptr;
  QGroupBox* groupBoxByte6 = nullptr;
  QGroupBox* groupBoxByte7 = nullptr;
  QCheckBox* checkBoxByte5 = nullptr;
  QCheckBox* checkBoxByte6 = nullptr;
  QCheckBox* checkBoxByte7 = nullptr;
  QSpinBox* numericUpDownByte5 = nullptr;
  QSpinBox* numericUpDownByte6 = nullptr;
  QSpinBox* numericUpDownByte7 = nullptr;
};
