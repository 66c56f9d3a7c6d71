/*
 * Declares the editor for 44 timing flags, which shows a record and writes it back.
 */
#pragma once

#include "pages/base/DescriptorKindEditor.h"

class QCheckBox;

// Established timings III (0xF7): 44 flags.
class EstablishedTimings3Editor : public DescriptorKindEditor {
  Q_OBJECT
public:
  EstablishedTimings3Editor(InputValidation& validation, const SharedToolTip& toolTip, QWidget* parent);

  void showDescriptor(const _DISPLAYDESCRIPTOR& descriptor) override;
  void collect(_DISPLAYDESCRIPTOR& descriptor) override;

private:
  // Indexed like EstablishedIII_B; the widget tree owns them.
  QCheckBox* mBoxes[44] = {};
};
