#pragma once

#include <array>

#include "pages/cea/CEABlockEditor.h"

class QCheckBox;

// Editor of a colorimetry data block: one check box per colorimetry and metadata flag.
class CEAColorimetry : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEAColorimetry(const CEAEditorArgs& args, QWidget* parent = nullptr);

  static constexpr std::size_t kFlagNb = 14;

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  // In the order of the flag table (CEAColorimetry.cpp).
  std::array<QCheckBox*, kFlagNb> mpFlagBoxes_O{};
};
