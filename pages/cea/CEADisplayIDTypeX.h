#pragma once

#include "pages/cea/CEABlockEditor.h"

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The DisplayID type X video timing block: one to four formula-based timings of 6 or 7 bytes,
// chosen in a selector and shown as the block's raw codes.
class CEADisplayIDTypeX : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEADisplayIDTypeX(const CEAEditorArgs& args, QWidget* parent = nullptr);

  void RefreshSelectors() override { GenerateComboBoxDescriptorIDNb(); }
  void GenerateComboBoxDescriptorIDNb();
  // 0 "Mono", 1 "Stereo", 2 "Mono or Stereo", 0 when none is selected.
  uint8_t Check3DStereoSelection() const;
  void buttonAddDescriptor_Click();
  void buttonRemoveDescriptor_Click();

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  QBoxLayout* BuildSelector();
  QGroupBox* BuildDescriptorLength();
  QGroupBox* BuildTiming();
  QGroupBox* BuildYCbCr420();
  QGroupBox* BuildStereo();
  QGroupBox* BuildFormula();
  void BuildAlgorithm();
  void ConnectHandlers();
  void ControlCVTAlgorithValues();
  void TextChanged(QLineEdit* box);
  // The formula of the selected radio button; -1 for the kept code no button names.
  int SelectedFormula() const;
  void SetButtons(int count);
  // "7-Bytes" chosen: refused when the longer descriptors find no room.
  void rbDescLength7_Checked();

  QComboBox* cbDisplayTypeX_Descriptors = nullptr;
  QPushButton* buttonAddDescriptor = nullptr;
  QPushButton* buttonRemoveDescriptor = nullptr;
  QRadioButton* rbDescLength6 = nullptr;
  QRadioButton* rbDescLength7 = nullptr;
  QGroupBox* mpDescriptorGroups[4] = {};  // what shows the selected descriptor
  QLineEdit* tbRefreshRate = nullptr;
  QLineEdit* tbHActivePixels = nullptr;
  QLineEdit* tbVActiveLines = nullptr;
  QRadioButton* rbYCbCr420_Support = nullptr;
  QRadioButton* rbYCbCr420_NoSupport = nullptr;
  QRadioButton* rb3DStereoMono = nullptr;
  QRadioButton* rb3DStereoStereo = nullptr;
  QRadioButton* rb3DStereoMonoOrStereo = nullptr;
  QRadioButton* rb3DStereoReserved = nullptr;
  QRadioButton* mpFormula[4] = {};  // v1.2 standard, v1.1 RB, v1.2 RB, v1.3 RB
  QRadioButton* rbCVTReserved = nullptr;
  QGroupBox* gbCVTAlgorithm = nullptr;
  QRadioButton* rbCVT0 = nullptr;
  QRadioButton* rbCVT1 = nullptr;
};
