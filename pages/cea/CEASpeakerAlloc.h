#pragma once

#include <array>

#include "pages/cea/CEABlockEditor.h"

class QCheckBox;

// Editor of a speaker allocation data block: one check box per speaker position.
class CEASpeakerAlloc : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEASpeakerAlloc(const CEAEditorArgs& args, QWidget* parent = nullptr);

  static constexpr std::size_t kSpeakerNb = 18;

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  // In the order of the speaker table (CEASpeakerAlloc.cpp).
  std::array<QCheckBox*, kSpeakerNb> mpSpeakerBoxes_O{};
};
