#pragma once

#include "pages/cea/CEABlockEditor.h"

class QCheckBox;
class QComboBox;

// Editor of a video capability data block: the two quantization-range flags and the
// overscan/underscan behaviour of the preferred, IT and CE formats.
class CEAVideoCapability : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEAVideoCapability(const CEAEditorArgs& args, QWidget* parent = nullptr);

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  QCheckBox* checkBoxQY = nullptr;
  QCheckBox* checkBoxQS = nullptr;
  QComboBox* comboBoxSPT = nullptr;
  QComboBox* comboBoxSIT = nullptr;
  QComboBox* comboBoxSCE = nullptr;
};
