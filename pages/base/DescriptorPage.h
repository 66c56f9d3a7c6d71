#pragma once

#include "pages/base/BasePage.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QWidget;
class DescriptorKindEditor;
class DetailedTimingEditor;
class RangeLimitsEditor;

// The tab "Detailed Timings / Display Descriptors": one of the four descriptor slots at a
// time, as a detailed timing or, for slots 2 to 4, as a display descriptor of one of ten kinds.
// Every change on the tab is committed through Descriptor_Validated.
class DescriptorPage : public BasePage {
  Q_OBJECT
public:
  explicit DescriptorPage(Document* form, QWidget* parent = nullptr);

  void refreshFromImage() override;
  void applyRevisionRules(uint8_t Revision_UB) override;

  // Shows the selected slot (the end of the window's refresh, and a new slot selection).
  void RefreshDetailedTiming();

private:
  // The ten kinds by button; the last one, "Unused", has no editor.
  enum { kKindCount = 10, kUnusedKind = kKindCount - 1 };

  int selectedBlock() const;
  void selectKind(int kind);
  void Block1234_CheckedChanged();
  void radioButtonDetTiming_CheckedChanged();
  void radioButtonDisplayBlock_CheckedChanged(int kind);
  void Descriptor_Validated();
  void DetailedTiming_Validated();
  void Display_Validated();
  void PrintDetailedTiming(int BlockNumber);
  void PrintDisplayDescriptor(int BlockNumber);
  void DisableEvent() { mEvenDisabled_b = true; }
  void EnableEvent() { mEvenDisabled_b = false; }
  bool commitsOff() const;

  bool mEvenDisabled_b = false;
  QButtonGroup* mBlocks = nullptr;  // ids 1 to 4
  QGroupBox* mBlockType = nullptr;
  QRadioButton* mDetTiming = nullptr;
  QRadioButton* mDisplay = nullptr;
  QWidget* mPanelDisplay = nullptr;
  QButtonGroup* mKinds = nullptr;  // ids 0 to 9, in the order of the kind table
  QGroupBox* mTimingView = nullptr;
  QGroupBox* mDisplayView = nullptr;
  DetailedTimingEditor* mTimingEditor = nullptr;
  RangeLimitsEditor* mRangeLimits = nullptr;
  DescriptorKindEditor* mEditors[kKindCount] = {};
};
