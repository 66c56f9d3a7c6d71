#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "pages/cea/CEABlockEditor.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

// The three vendor-specific elements share one layout; an editor reaches its element's fields
// through this view, found afresh on every access.
struct VendorSpecView {
  uint8_t* Length_UB = nullptr;
  uint32_t* IEEEId_UL = nullptr;
  uint8_t* Payload_UB = nullptr;
};

// The raw editor of a vendor-specific block: its OUI and every byte after it as hexadecimal
// text, and "+"/"-" to grow and shrink the block one byte at a time. The tag-3, video and
// audio editors differ only in their element list, their largest length and their texts.
class CEAVendorSpecRaw : public CEABlockEditor {
  Q_OBJECT
public:
  void buttonAddDesc_Click();
  void buttonremoveDesc_Click();

protected:
  CEAVendorSpecRaw(const CEAEditorArgs& args, uint8_t maxLength, const QString& heading, const QString& removeName,
                   QWidget* parent);

  // The editor's element, or false when the record or the element is gone.
  virtual bool View(VendorSpecView* view) const = 0;

  void FillControls() override;
  void WriteControls() override;

private:
  int ByteBoxes() const { return mMaxLength_UB - 3; }
  void UpdateButtons(uint8_t length);

  uint8_t mMaxLength_UB;
  QLineEdit* textBoxCEAIEE = nullptr;
  std::vector<QGroupBox*> mByteGroups_O;
  std::vector<QLineEdit*> mByteBoxes_O;
  QPushButton* buttonAddDesc = nullptr;
  QPushButton* buttonRemoveDesc = nullptr;
};
