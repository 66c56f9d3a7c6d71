#pragma once

#include "pages/cea/CEAVendorSpecRaw.h"

// The raw editor of a vendor-specific audio data block (extended tag 17); Byte 4 is the sixth byte of the block.
class CEAVendorSpecAudio : public CEAVendorSpecRaw {
  Q_OBJECT
public:
  explicit CEAVendorSpecAudio(const CEAEditorArgs& args, QWidget* parent = nullptr);

protected:
  bool View(VendorSpecView* view) const override;
};
