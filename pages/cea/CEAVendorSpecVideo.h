#pragma once

#include "pages/cea/CEAVendorSpecRaw.h"

// The raw editor of a vendor-specific video data block (extended tag 1); Byte 4 is the sixth byte of the block.
class CEAVendorSpecVideo : public CEAVendorSpecRaw {
  Q_OBJECT
public:
  explicit CEAVendorSpecVideo(const CEAEditorArgs& args, QWidget* parent = nullptr);

protected:
  bool View(VendorSpecView* view) const override;
};
