#pragma once

#include <array>

#include "cea/codec/cea_roomconfig.h"
#include "pages/cea/CEABlockEditor.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

// The editor of one room configuration data block: the speaker count, the speaker presence
// mask and the room's maxima on the "Speaker" page, the display's position on "Display".
class CEARoomConfiguration : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEARoomConfiguration(const CEAEditorArgs& args, QWidget* parent = nullptr);

  static constexpr int kMaskBoxes = 19;

  // The cascades run also while the widgets are filled; only their write-back is silent.
  void checkBoxSpeaker_CheckedChanged();
  void checkBoxSLD_CheckedChanged();
  void checkBoxDisplay_CheckedChanged();
  void numericUpDownDisplayX_ValueChanged();
  void numericUpDownDisplayY_ValueChanged();
  void numericUpDownDisplayZ_ValueChanged();

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  _CEAROOMCONFIGDATABLOCK* Block() const { return Element(&_CEAEXTENSION::pRoomConfigBlock_X); }
  void BuildControls();
  void SetToolTips();
  void ShowReal(int axis);

  QTabWidget* tabControlRoomConfig = nullptr;
  QTabWidget* tabControlSpeaker = nullptr;
  QCheckBox* checkBoxSpeaker = nullptr;
  QCheckBox* checkBoxSLD = nullptr;
  QSpinBox* numericUpDownSpeakerCount = nullptr;
  std::array<QSpinBox*, 3> numericUpDownMax{};
  std::array<QCheckBox*, kMaskBoxes> checkBoxMask{};
  QCheckBox* checkBoxDisplay = nullptr;
  std::array<QSpinBox*, 3> numericUpDownDisplay{};
  std::array<QLineEdit*, 3> textBoxDisplayReal{};
};
