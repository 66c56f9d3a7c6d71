#pragma once

#include "pages/cea/CEABlockEditor.h"

class DetailedTimingEditor;
class QComboBox;
struct _DETAILEDTIMING;

// The "Detailed Timing" tab of an extension page: one editor for all the extension's detailed
// timing descriptors, the one shown chosen in the selector. It reuses the base block's
// 18-byte field editor and commits through the extension's write road.
class CEADetailedTiming : public CEABlockEditor {
  Q_OBJECT
public:
  // The block index of `args` is not used: the editor serves every descriptor of the extension.
  explicit CEADetailedTiming(const CEAEditorArgs& args, QWidget* parent = nullptr);

  // Refills the selector with "1" .. DTDNb_UB, keeping the selected position where it can.
  void refreshComboBox();
  void RefreshSelectors() override { refreshComboBox(); }

  QComboBox* selector() const { return mpSelector; }

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  // The descriptor the selector shows, or null when there is none.
  _DETAILEDTIMING* SelectedTiming() const;
  // An accepted field, a check box or a radio button changed: write the shown descriptor back.
  void Timing_Validated();
  bool BoxesHoldValidInput() const;
  bool RefusalUnderWay() const;

  QComboBox* mpSelector = nullptr;
  DetailedTimingEditor* mpTiming = nullptr;
};
