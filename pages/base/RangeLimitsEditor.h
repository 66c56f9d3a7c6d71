#pragma once

#include <functional>

#include "pages/base/DescriptorKindEditor.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// Display range limits (0xFD) with the secondary GTF curve and the CVT support data.
class RangeLimitsEditor : public DescriptorKindEditor {
  Q_OBJECT
public:
  // `revision` gives the rules in force (3 or 4) at the time of each check and commit.
  RangeLimitsEditor(std::function<uint8_t()> revision, InputValidation& validation, const SharedToolTip& toolTip,
                    QWidget* parent);

  void showDescriptor(const _DISPLAYDESCRIPTOR& descriptor) override;
  void collect(_DISPLAYDESCRIPTOR& descriptor) override;
  void applyRevisionRules(uint8_t Revision_UB) override;

  enum Rate { MinVRate, MaxVRate, MinHRate, MaxHRate };
  // The cross-field rate checks: own range first, then the order against the partner box.
  static InputCheck RateValidating(Rate rate, uint8_t Revision_UB, const QString& text, const QString& partnerText);
  // The other checks of the view, by box name ("textBoxMaxPxlClk", "textBoxM", ...).
  static InputCheck FieldValidating(const QString& boxName, const QString& text);

  // The list item of a stored timing support under the rules in force, -1 when no item names it.
  static int ItemOfSupport(int support, uint8_t Revision_UB);
  // The timing support an item stands for, -1 for no item.
  static int SupportOfItem(int item, uint8_t Revision_UB);

  // True while the list shows no item: the stored support is one the list does not name.
  bool keepsStoredSupport() const;
  // Writes the descriptor into slot n, which holds range limits now, keeping the slot's timing
  // support byte and the GTF or CVT bytes after it as they stand, whatever the record says:
  // a reserved support code cannot go through SetDisplayDescriptor, which refuses it.
  static uint8_t WriteKeepingSupport(uint8_t* pDataTable_UB, const _DISPLAYDESCRIPTOR& descriptor,
                                     uint8_t BlockNumber_UB, uint32_t TableSize_UL);
  // Whether slot n holds a range-limits descriptor.
  static bool SlotHoldsRangeLimits(const uint8_t* pDataTable_UB, uint8_t BlockNumber_UB);

private:
  void comboBoxVideoTimingSup_SelectedIndexChanged(int item);
  void showRates(const _DISPLAYDESCRIPTOR& d);
  void updateNewClock(uint8_t MaxPixelClock_UB, uint8_t CVTClockPrecision_UB);

  std::function<uint8_t()> mRevision;
  QLineEdit* mRate[4] = {};
  QLineEdit* mMaxPxlClk = nullptr;
  QComboBox* mTimingSupport = nullptr;
  QGroupBox* mGTF = nullptr;
  QLineEdit* mStartFreq = nullptr;
  QLineEdit* mC2 = nullptr;
  QLineEdit* mM = nullptr;
  QLineEdit* mK = nullptr;
  QLineEdit* mJ2 = nullptr;
  QGroupBox* mCVT = nullptr;
  QLineEdit* mVersion = nullptr;
  QLineEdit* mRevisionBox = nullptr;
  QLineEdit* mClkPrec = nullptr;
  QLabel* mNewClk = nullptr;
  QLineEdit* mMaxActPxl = nullptr;
  QCheckBox* mAspect[5] = {};  // 4:3, 16:9, 16:10, 5:4, 15:9
  QButtonGroup* mPreferredAspect = nullptr;  // ids are the _CVTASPECTRATIO codes
  QCheckBox* mStdBlank = nullptr;
  QCheckBox* mRedBlank = nullptr;
  QCheckBox* mHShrink = nullptr;
  QCheckBox* mHStretch = nullptr;
  QCheckBox* mVShrink = nullptr;
  QCheckBox* mVStretch = nullptr;
  QLineEdit* mPrefRefresh = nullptr;
};
