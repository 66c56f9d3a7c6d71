#pragma once

#include <array>

#include "pages/base/DescriptorKindEditor.h"
#include "pages/base/StandardTimingWidgets.h"

class QRadioButton;
class QWidget;

// Standard timings 9 to 14 (0xFA), shown three at a time.
class DescriptorStdTimingsEditor : public DescriptorKindEditor {
  Q_OBJECT
public:
  DescriptorStdTimingsEditor(InputValidation& validation, const SharedToolTip& toolTip, QWidget* parent);

  void showDescriptor(const _DISPLAYDESCRIPTOR& descriptor) override;
  void collect(_DISPLAYDESCRIPTOR& descriptor) override;

private:
  std::array<StandardTimingWidgets, 6> mTimings;
  QRadioButton* mShow911 = nullptr;
  QWidget* mPanel911 = nullptr;
  QWidget* mPanel1214 = nullptr;
  // Raised while showDescriptor fills the widgets, so that keepStored survives the fill.
  bool mShowing = false;
};
