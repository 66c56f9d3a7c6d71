#pragma once

#include <array>

#include "cea/codec/cea_hdmiaudio.h"
#include "pages/cea/CEABlockEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// The editor of one HDMI audio data block: multi-stream capability, the HDMI 3D audio
// descriptors one at a time through the selector, and the 3D speaker allocation.
class CEAHDMIAudio : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEAHDMIAudio(const CEAEditorArgs& args, QWidget* parent = nullptr);

  static constexpr int kSpeakerBoxes = 20;

  void GenerateComboBoxAudioDescNb();
  void RefreshSelectors() override { GenerateComboBoxAudioDescNb(); }
  void buttonAddDesc_Click();
  void buttonremoveDesc_Click();
  void radioButtonLPCM_CheckedChanged();
  void comboBoxSpeakerAlloc_SelectedIndexChanged();

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  _CEAHDMIAUDIOBLOCK* Block() const { return Element(&_CEAEXTENSION::pHDMIAudioBlock_X); }
  void BuildControls();
  void SetToolTips();
  // Enables the boxes meaningful for the type shown, disables the others.
  void EnableSpeakerBoxes();
  void EnableDescriptorWidgets(int count);
  void ShowFormat(uint8_t formatCode);
  // Selects the stored allocation type, or "Reserved (n)" for a type nibble n that names none.
  void ShowSpeakerAllocType(int type);
  // "+" and "-" leave the widgets showing the record, so no stale value is written back later.
  void AfterListChange();

  QTabWidget* tabControlHDMIAudio = nullptr;
  QComboBox* comboBoxMaxStreamCount = nullptr;
  QCheckBox* checkBoxNonMixed = nullptr;
  QTabWidget* tabControlHDMI3DAudio = nullptr;
  QComboBox* comboBoxAudioDescNb = nullptr;
  QPushButton* buttonAddDesc = nullptr;
  QPushButton* buttonremoveDesc = nullptr;
  QGroupBox* groupBoxAudioDesc = nullptr;
  QRadioButton* radioButtonLPCM = nullptr;
  QRadioButton* radioButtonOneBitAudio = nullptr;
  QSpinBox* numericUpDownChannelNb = nullptr;
  std::array<QCheckBox*, 7> checkBoxRate{};
  std::array<QCheckBox*, 3> checkBoxSize{};
  QLabel* labelFormatDependent = nullptr;
  QSpinBox* numericUpDownFormatDependent = nullptr;
  QWidget* panelSpeakerAlloc = nullptr;
  QComboBox* comboBoxSpeakerAlloc = nullptr;
  std::array<QCheckBox*, kSpeakerBoxes> checkBoxSpeaker{};
};
