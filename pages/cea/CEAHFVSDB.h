#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "cea/codec/cea_hfvsdb.h"
#include "pages/cea/CEABlockEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

// The field editor of an HDMI Forum vendor-specific block (OUI 0xC45DD8), on the pages "Misc",
// "VRR" and "DSC". It holds the block's fields as read; every change edits one field (and what
// that field switches) and writes the fields back, so the other bytes stay as they were.
class CEAHFVSDB : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEAHFVSDB(const CEAEditorArgs& args, QWidget* parent = nullptr);

  void checkBoxEnableAdditionalFields_CheckedChanged(bool checked);
  void checkBoxFVA_CheckedChanged(bool checked);
  void checkBoxEnableVRRMinMaxFields_CheckedChanged(bool checked);
  void numericUpDownVRRMin_ValueChanged(int value);
  void checkBoxEnableDSCFields_CheckedChanged(bool checked);
  void checkBoxDSC1p2_CheckedChanged(bool checked);

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  QGroupBox* BuildIEEEId();
  QWidget* BuildMiscPage();
  QWidget* BuildVRRPage();
  QWidget* BuildDSCPage();
  void SetToolTips();
  void ConnectHandlers();
  using Edit = std::function<void(HFVSDBFields&)>;
  // Applies `edit` and writes the fields; growth beyond the extension's free space is refused
  // with the free-space message.
  void ApplyEdit(const Edit& edit);
  // Writes `fields` into the element; they become the editor's fields when the block can hold them.
  void WriteFields(const HFVSDBFields& fields);
  void ShowFields();
  void UpdateEnabling();
  void ConnectFlag(QCheckBox* box, uint8_t* (*byte)(HFVSDBFields&), uint8_t mask);
  void ConnectCheck(QCheckBox* box, void (CEAHFVSDB::*handler)(bool));

  HFVSDBFields mFields_X;

  QTabWidget* tabControlHF = nullptr;
  QLineEdit* textBoxIEEEId = nullptr;
  QSpinBox* numericUpDownMaxTMDS = nullptr;
  std::vector<QCheckBox*> mFlags_O;       // byte 6
  QComboBox* comboBoxMaxFRLRate = nullptr;
  std::vector<QCheckBox*> mDC420_O;       // byte 7 bits 2..0
  QCheckBox* checkBoxEnableAdditionalFields = nullptr;
  std::vector<QCheckBox*> mAdditional_O;  // byte 8
  QCheckBox* checkBoxFVA = nullptr;
  QCheckBox* checkBoxCNMVRR = nullptr;
  QCheckBox* checkBoxEnableVRRMinMaxFields = nullptr;
  QSpinBox* numericUpDownVRRMin = nullptr;
  QSpinBox* numericUpDownVRRMax = nullptr;
  QCheckBox* checkBoxEnableDSCFields = nullptr;
  QCheckBox* checkBoxDSC1p2 = nullptr;
  QCheckBox* checkBoxDSC16Bpc = nullptr;
  std::vector<QCheckBox*> mDSCCaps_O;     // 10 bpc, 12 bpc, all bpp, native 4:2:0
  QComboBox* comboBoxDSCMaxFRLRate = nullptr;
  QComboBox* comboBoxDSCMaxSlices = nullptr;
  QSpinBox* numericUpDownDSCTotalChunkKByte = nullptr;
};
