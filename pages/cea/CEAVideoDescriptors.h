#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "cea/codec/cea_vic_table.h"
#include "cea/codec/cea_video.h"
#include "pages/cea/CEABlockEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The editor of a list of short video descriptors shown four at a time (the video and the
// YCbCr 4:2:0 video data blocks): a page selector, four slots of a code box, a label list and
// "Native", and "+"/"-" at the end of the list. The two kinds differ in their element, their
// capacity and their texts.
class CEAVideoDescriptors : public CEABlockEditor {
  Q_OBJECT
public:
  struct Texts {
    uint8_t Capacity_UB;
    const char* Heading;
    const char* PageToolTip;
    const char* AddToolTip;
    const char* RemoveToolTip;
  };
  static constexpr int kSlots = 4;

  CEAVideoDescriptors(const CEAEditorArgs& args, const Texts& texts, QWidget* parent);

  // Rebuilds the page list ("1-4", "5-5"; "1-1" without descriptors), keeping the page.
  void GenerateComboBoxVideoDescNb();
  void RefreshSelectors() override { GenerateComboBoxVideoDescNb(); }

  void buttonAddDesc_Click();
  void buttonremoveDesc_Click();

  // The table every label list shows, in its order.
  const std::array<VICListVideoFormats, kVICListSize>& mVICListVideoFormats_array = kVICListVideoFormats;

protected:
  // The element's SVD count and entries, or nulls when the element is gone.
  struct SVDList {
    uint8_t* Count_UB = nullptr;
    _CEASHORTVIDEODESCRIPTOR* SVD_X = nullptr;
  };
  virtual SVDList List() const = 0;
  // Editors of an element just added show it at once; loaded ones are filled by the page.
  void ShowFirstPage(bool show);

  void FillControls() override;
  void WriteControls() override;

private:
  struct Slot {
    QGroupBox* Group = nullptr;
    QLineEdit* Code = nullptr;
    QComboBox* Label = nullptr;
    QCheckBox* Native = nullptr;
  };

  int ShownPage() const;
  int Count() const;
  void comboBoxVideoDescNb_SelectedIndexChanged();
  void CaptionSlots();
  void UpdateButtons(int n);
  // Shows the element's descriptor in one slot of the shown page.
  void FillSlot(int slot);
  void textBoxVIC_TextChanged(int slot);
  void comboBoxVIC_SelectedIndexChanged(int slot);
  void ApplyNativeRule(int slot);
  // Shows a stored code the label table does not name as "Reserved (n)", without a message.
  void ShowReservedCode(int slot, uint8_t code);

  const Texts mTexts;
  QLabel* mpHeading = nullptr;
  QComboBox* mpPages = nullptr;
  std::array<Slot, kSlots> mSlots;
  QPushButton* mpAdd = nullptr;
  QPushButton* mpRemove = nullptr;
};
