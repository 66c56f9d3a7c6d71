#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "cea/codec/cea_h14bvsdb.h"
#include "pages/cea/CEABlockEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
enum class H14bPart : uint8_t;

// The field editor of an HDMI 1.4b vendor-specific block (OUI 0x000C03). It holds the block's
// fields as read; every change edits one field (and the parts that field switches) and writes
// the fields back, so the bytes of the other fields stay as they were. Its tab pages are built in
// CEAH14bVSDBPages.cpp; the boxes that edit bits of one byte are the rows of
// CEAH14bVSDBFieldTable.h.
class CEAH14bVSDB : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEAH14bVSDB(const CEAEditorArgs& args, QWidget* parent = nullptr);

  void checkBoxMisc1_CheckedChanged(bool checked);
  void checkBoxTMDS_CheckedChanged(bool checked);
  void checkBoxMisc2_CheckedChanged(bool checked);
  void checkBoxLatency_CheckedChanged(bool checked);
  void checkBoxInterlacedLatency_CheckedChanged(bool checked);
  void checkBoxHDMIVideo_CheckedChanged(bool checked);
  void checkBox3DPresent_CheckedChanged(bool checked);
  void checkBox3DStructPresent_CheckedChanged(bool checked);
  void checkBox3DMaskPresent_CheckedChanged(bool checked);
  void buttonAddHDMIVIC_Click();
  void buttonRemoveHDMIVIC_Click();
  void buttonADDVIC_Click();
  void buttonRemoveVIC3D_Click();
  void textBox3DMask_TextChanged(const QString& text);

  // The running length: the block's length as last written or read.
  int runningLength() const { return mDataBlockSize_UB; }

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  using Edit = std::function<void(H14bVSDBFields&)>;
  // Builds the tab pages and their widgets, with their tooltips (CEAH14bVSDBPages.cpp).
  void BuildPages();
  // The box of row `row` of the flag or value table, built under `parent` and tipped.
  QCheckBox* FlagBox(QWidget* parent, std::size_t row);
  QSpinBox* ValueBox(QWidget* parent, std::size_t row);
  void ConnectFields();
  // Applies `edit` to the fields and writes them; a change that would grow the block past the
  // extension's free space or to 31 bytes is refused with the free-space message.
  void ApplyEdit(const Edit& edit);
  // Writes `fields` into the element; they become the editor's fields when the block can hold them.
  void WriteFields(const H14bVSDBFields& fields);
  void ShowFields();
  // The table boxes of `part` show their bits of the fields, or follow `on`.
  void ShowPart(H14bPart part);
  void EnablePart(H14bPart part, bool on);
  void UpdateEnabling();
  void ConnectCheck(QCheckBox* box, void (CEAH14bVSDB::*handler)(bool));

  H14bVSDBFields mFields_X;  // the widgets' fields: lists and parts switched off included
  int mDataBlockSize_UB = kHDMI14bDefaultLength;

  QTabWidget* tabControlH14b = nullptr;
  QTabWidget* tabControlHDMIVideo = nullptr;
  QWidget* tabPageGeneral = nullptr;
  QWidget* tabPageHDMIVideo = nullptr;
  QWidget* tabPageMisc = nullptr;
  QWidget* tabPage3D = nullptr;
  QLineEdit* textBoxIEEEId = nullptr;
  std::vector<QCheckBox*> mFlagBoxes_O;  // one per row of kH14bFlags
  std::vector<QSpinBox*> mValueBoxes_O;  // one per row of kH14bValues
  QCheckBox* checkBoxMisc1 = nullptr;
  QCheckBox* checkBoxTMDS = nullptr;
  QCheckBox* checkBoxMisc2 = nullptr;
  QGroupBox* groupBoxLatency = nullptr;
  QGroupBox* groupBoxInterlacedLatency = nullptr;
  QCheckBox* checkBoxLatency = nullptr;
  QCheckBox* checkBoxInterlacedLatency = nullptr;
  QCheckBox* checkBoxHDMIVideo = nullptr;
  QCheckBox* checkBox3DPresent = nullptr;
  QComboBox* comboBoxImageSize = nullptr;
  QComboBox* comboBoxHDMIVIC = nullptr;
  QListWidget* listBoxHDMIVIC = nullptr;
  QPushButton* buttonAddHDMIVIC = nullptr;
  QPushButton* buttonRemoveHDMIVIC = nullptr;
  QCheckBox* checkBox3DStructPresent = nullptr;
  QGroupBox* groupBox3DFlags = nullptr;
  QGroupBox* groupBox3DMask = nullptr;
  QCheckBox* checkBox3DMaskPresent = nullptr;
  QLineEdit* textBox3DMask = nullptr;
  QComboBox* comboBoxVICStruct = nullptr;
  QSpinBox* numericUpDownVICOrder = nullptr;
  QListWidget* listBoxVIC3D = nullptr;
  QPushButton* buttonADDVIC = nullptr;
  QPushButton* buttonRemoveVIC3D = nullptr;
};
