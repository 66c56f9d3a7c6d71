#pragma once

#include <QList>
#include <vector>

#include "cea/codec/cea_infoframe.h"
#include "pages/cea/CEABlockEditor.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// The editor of one InfoFrame data block: the number of additional VSIFs and the list of
// Short InfoFrame Descriptors, built from the InfoFrame types and reordered in place.
class CEAInfoFrame : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEAInfoFrame(const CEAEditorArgs& args, QWidget* parent = nullptr);

  void buttonAdd_Click();
  void buttonRemove_Click();
  void buttonUp_Click();
  void buttonDown_Click();
  void listBoxInfoFrameTypes_SelectedIndexChanged();
  void textBoxCEAIEE_TextChanged();

  // The list text of a descriptor: the type's name (its code for unnamed ones), and for a
  // Vendor-Specific one " 0x" and the OUI in lower case without leading zeros.
  static QString DescriptorText(uint8_t typeCode, uint32_t oui);

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  _CEAINFOFRAMEBLOCK* Block() const { return Element(&_CEAEXTENSION::pInfoFrameBlock_X); }
  void BuildControls();
  void SetToolTips();
  void EnableListButtons();
  // Swaps entries a and b of the working lists and of the list box.
  void SwapEntries(int a, int b);

  // The working copy of the descriptors, one entry each in list order. A loaded descriptor's
  // payload travels with its entry, so reordering never hands it to another descriptor.
  QList<uint8_t> mInfoFrameCodeList_O;
  QList<uint32_t> mIEERegIdList_O;
  struct Payload {
    std::vector<uint8_t> Bytes;
    uint8_t DeclaredLength_UB = 0;  // the length a payload cut short by the block's end claimed
  };
  QList<Payload> mPayloadList_O;

  QSpinBox* numericUpDownAddVSIF = nullptr;
  QGroupBox* groupBoxInfoFrameTypes = nullptr;
  QListWidget* listBoxInfoFrameTypes = nullptr;
  QGroupBox* groupBoxIEEE = nullptr;
  QLineEdit* textBoxCEAIEE = nullptr;
  QPushButton* buttonAdd = nullptr;
  QGroupBox* groupBoxShortInfoFrameDesc = nullptr;
  QListWidget* listBoxShortInfoFrameDesc = nullptr;
  QPushButton* buttonUp = nullptr;
  QPushButton* buttonDown = nullptr;
  QPushButton* buttonRemove = nullptr;
};
