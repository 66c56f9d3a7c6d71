#pragma once

#include "pages/cea/CEABlockEditor.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The DisplayID type VIII video timing block: its one- or two-byte timing codes as raw bytes in
// 28 hexadecimal boxes, the codes in use enabled.
class CEADisplayIDTypeVIII : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEADisplayIDTypeVIII(const CEAEditorArgs& args, QWidget* parent = nullptr);

  void buttonAdd_Click();
  void buttonRemove_Click();

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  static constexpr int kBoxes = 28;

  void rbTimeCodeSize_CheckedChangedEvent_Refresh();
  void tbBytexx_TextChanged(QLineEdit* box);

  QRadioButton* rbTimeCodeSize_1byte = nullptr;
  QRadioButton* rbTimeCodeSize_2byte = nullptr;
  QRadioButton* rbYCbCR420_Support = nullptr;
  QRadioButton* rbYCbCR420_NoSupport = nullptr;
  QGroupBox* gbByte[kBoxes] = {};
  QLabel* mpHexLabel[kBoxes] = {};
  QLineEdit* tbByte[kBoxes] = {};
  QLabel* mpMSB = nullptr;
  QLabel* mpLSB = nullptr;
  QPushButton* buttonAdd = nullptr;
  QPushButton* buttonRemove = nullptr;
};
