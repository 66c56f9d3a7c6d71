#pragma once

#include <array>

#include "cea/codec/cea_speakerlocation.h"
#include "pages/cea/CEABlockEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The editor of one speaker location data block: its descriptors one at a time through the
// selector, each a channel, a speaker and optionally its X, Y, Z position.
class CEASpeakerLocation : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEASpeakerLocation(const CEAEditorArgs& args, QWidget* parent = nullptr);

  // Descriptor bytes a block can hold (its 5-bit length less the extended tag).
  static constexpr uint8_t kBudget = kSpeakerLocationMaxDescBytes;
  static constexpr int kSpeakerNames = 28;

  void GenerateComboBoxAudioDescNb();
  void RefreshSelectors() override { GenerateComboBoxAudioDescNb(); }
  // Sets mSizeUsedInBlock_UB to the bytes the element's descriptors take.
  void ComputeDescriptorUsedSize();
  void EnabledNumerics();
  void DisableNumerics();
  void checkBoxCoordinate_CheckedChanged();
  void buttonAddDesc_Click();
  void buttonremoveDesc_Click();
  uint8_t sizeUsedInBlock() const { return mSizeUsedInBlock_UB; }

  // Shared with the room configuration editor, whose display position boxes read alike.
  static QString PositionToolTip(int axis);
  static QString RealToolTip();
  // A coordinate over 64 in the user's regional number format (32 shows 0.5 there).
  static QString RealText(int coordinate);

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  _CEASPEAKERLOCATIONDATABLOCK* Block() const { return Element(&_CEAEXTENSION::pSpeakerLocationBlock_X); }
  void BuildControls();
  void SetToolTips();
  void EnableListButtons(int count);
  void ShowReal(int axis);
  void ShowNotEnoughSpace();
  void AfterListChange();

  // True for an editor of the page's tab rebuild, false for one made by Add; cleared by the
  // first fill. The budget does not hang on it: it is taken from the record before every check.
  bool mFromRefreshControl_B;
  // Bytes the element's descriptors take (2 each, 3 more with coordinates), limit kBudget.
  uint8_t mSizeUsedInBlock_UB = 0;

  QComboBox* comboBoxSpeakerLocationDescNb = nullptr;
  QPushButton* buttonAddDesc = nullptr;
  QPushButton* buttonremoveDesc = nullptr;
  QGroupBox* groupBoxSpeakerLocation = nullptr;
  QComboBox* comboBoxChannelIndex = nullptr;
  QComboBox* comboBoxSpeakerIndex = nullptr;
  QCheckBox* checkBoxActive = nullptr;
  QCheckBox* checkBoxCoordinate = nullptr;
  std::array<QSpinBox*, 3> numericUpDownXYZ{};
  std::array<QLineEdit*, 3> textBoxReal{};
};
