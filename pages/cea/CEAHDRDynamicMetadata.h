#pragma once

#include <array>
#include <vector>

#include "pages/cea/CEABlockEditor.h"

class QGroupBox;
class QListWidget;
class QPushButton;
class QSpinBox;

// Editor of an HDR dynamic metadata data block: types move between the list of available
// types and the list of supported ones, and the supported list is written back whole.
class CEAHDRDynamicMetadata : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEAHDRDynamicMetadata(const CEAEditorArgs& args, QWidget* parent = nullptr);

  void buttonAdd_Click();
  void buttonRemove_Click();
  // A type chosen in the available list: only its support group is enabled.
  void InfoFrameSelectBeforeAdd();
  // Enables or disables the support group of the type named `name`, if it has one.
  void UpdateGroupBoxesControl(const QString& name, bool Enable_B);

  // One descriptor of the block as the editor holds it.
  struct SupportedType {
    uint16_t MetadataType_UW;
    uint8_t DescLength_UB;    // the bytes after the descriptor's length byte
    uint8_t SupportFlags_UB;
    // A loaded descriptor longer than its type: the bytes after the support flags, as read.
    std::array<uint8_t, kCEAHDRDynamicMaxDescExtra> Extra_UB{};
  };

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  QGroupBox* GroupOf(uint16_t type) const;
  // The support-flags byte the type's boxes give a type about to be added.
  uint8_t FlagsOfControls(uint16_t type) const;
  // Shows a loaded support-flags byte in its type's boxes.
  void ShowFlags(uint16_t type, uint8_t flags);
  void FillAvailableList();

  // The working copy of the supported list, in list order; every write takes it whole.
  std::vector<SupportedType> mSupported;

  QListWidget* listBoxInfoFrameTypeCodes = nullptr;
  QListWidget* listBoxSupportedType = nullptr;
  QPushButton* buttonAdd = nullptr;
  QPushButton* buttonRemove = nullptr;
  QGroupBox* groupBoxSupportFlags = nullptr;
  QGroupBox* groupBoxST209410 = nullptr;
  QGroupBox* groupBoxST209420 = nullptr;
  QGroupBox* groupBoxST209440 = nullptr;
  QGroupBox* groupBoxGraphicsOverlay = nullptr;
  QSpinBox* numericUpDownType1Version = nullptr;
  QSpinBox* numericUpDownSpecVersion = nullptr;
  QSpinBox* numericUpDownSLHDRMode = nullptr;
  QSpinBox* numericUpDownType4Version = nullptr;
  QSpinBox* numericUpDownGraphicsOverlayVersion = nullptr;
};
