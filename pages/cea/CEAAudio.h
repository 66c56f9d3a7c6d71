#pragma once

#include <array>

#include "pages/cea/CEABlockEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
struct _CEASHORTAUDIODESCRIPTOR;

// Editor of an audio data block: a selector over its short audio descriptors and the
// widgets of the chosen one, whose format list enables the detail groups that format uses.
class CEAAudio : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEAAudio(const CEAEditorArgs& args, QWidget* parent = nullptr);

  // Rebuilds the descriptor selector ("1".."n"), keeping the selected position.
  void GenerateComboBoxAudioDescNb();
  void RefreshSelectors() override { GenerateComboBoxAudioDescNb(); }

  void comboBoxAudioFormat_SelectedIndexChanged();
  void comboBoxCEAShortAudioBlockNbr_SelectedIndexChanged();
  void buttonAddDesc_Click();
  void buttonremoveDesc_Click();

  // The format list item of a descriptor's codes, -1 for a format the list does not name.
  static int FormatItemOf(uint8_t code, uint8_t extension);

  // The detail groups that the format list enables.
  enum DetailGroup { BitDepth, BitRate, FormatDependent, Profile, AACFrameLengths, MPEGSurround, MPEGH, DetailGroupNb };

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  QGroupBox* BuildDetails();
  QGroupBox* BuildRates(QWidget* details);
  void BuildDetailGroups(QWidget* details);
  void SetToolTips();
  void ConnectHandlers();
  // The selected descriptor of the element, or null (no element, no descriptor).
  _CEASHORTAUDIODESCRIPTOR* SelectedDescriptor() const;
  // Enables the groups and boxes of format list item `item` (none for -1).
  void ApplyFormatItem(int item);
  void UpdateButtons(int count);

  QComboBox* comboBoxCEAShortAudioBlockNbr = nullptr;
  QPushButton* buttonAddDesc = nullptr;
  QPushButton* buttonremoveDesc = nullptr;
  QGroupBox* groupBoxAudioDetails = nullptr;
  QComboBox* comboBoxAudioFormat = nullptr;
  QSpinBox* numericUpDownChannelNb = nullptr;
  QCheckBox* checkBox192kHz = nullptr;
  QCheckBox* checkBox176kHz = nullptr;
  QCheckBox* checkBox96kHz = nullptr;
  QCheckBox* checkBox88kHz = nullptr;
  QCheckBox* checkBox48kHz = nullptr;
  QCheckBox* checkBox44kHz = nullptr;
  QCheckBox* checkBox32kHz = nullptr;
  std::array<QGroupBox*, DetailGroupNb> mpDetailGroups_O{};
  QCheckBox* checkBox24bit = nullptr;
  QCheckBox* checkBox20bit = nullptr;
  QCheckBox* checkBox16bit = nullptr;
  QSpinBox* numericUpDownBitRate = nullptr;
  QSpinBox* numericUpDownFormatDependent = nullptr;
  QSpinBox* numericUpDownProfile = nullptr;
  QCheckBox* checkBox1024 = nullptr;
  QCheckBox* checkBox960 = nullptr;
  QCheckBox* checkBoxMPS = nullptr;
  QCheckBox* checkBoxBP = nullptr;
  QCheckBox* checkBoxLCP = nullptr;
  QSpinBox* numericUpDownAudioLevel = nullptr;
};
