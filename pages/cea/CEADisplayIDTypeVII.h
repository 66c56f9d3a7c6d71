#pragma once

#include "pages/cea/CEABlockEditor.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// The DisplayID type VII video timing block: one detailed timing, shown and typed as the raw
// codes of the block (clock in kHz minus 1, counts minus 1).
class CEADisplayIDTypeVII : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEADisplayIDTypeVII(const CEAEditorArgs& args, QWidget* parent = nullptr);

  // 0 "Mono", 1 "Stereo", 2 "Mono or Stereo", 0 when none is selected.
  uint8_t Check3DStereoSelection() const;

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  // The change of a timing box: text that is no number up to `max` (what the field's bytes
  // hold) is refused with "Value must be numbers" and replaced by "0"; the widgets are then
  // written in every case.
  void tb_DisplayIDVII_TextChanged(QLineEdit* box, uint32_t max);
  void CheckedChangedEvent_Refresh();

  QLineEdit* mpPixelClock = nullptr;
  QLineEdit* mpTiming[8] = {};  // H active, H blank, H front porch, H sync, then the same for V
  QComboBox* cbAspectRatio = nullptr;
  QCheckBox* cb_DisplayIDVII_Interlaced = nullptr;
  QRadioButton* mpYCbCr420Support = nullptr;
  QRadioButton* mpYCbCr420NoSupport = nullptr;
  QRadioButton* mpHSyncNegative = nullptr;
  QRadioButton* mpHSyncPositive = nullptr;
  QRadioButton* mpVSyncNegative = nullptr;
  QRadioButton* mpVSyncPositive = nullptr;
  QRadioButton* mpStereoMono = nullptr;
  QRadioButton* mpStereoStereo = nullptr;
  QRadioButton* mpStereoMonoOrStereo = nullptr;
  QRadioButton* mpStereoReserved = nullptr;  // a stored code 3, kept as read
};
