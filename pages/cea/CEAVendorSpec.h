#pragma once

#include "pages/cea/CEAVendorSpecRaw.h"

// The raw editor of a vendor-specific data block (tag 3), whichever OUI the page did not give to a field editor.
class CEAVendorSpec : public CEAVendorSpecRaw {
  Q_OBJECT
public:
  explicit CEAVendorSpec(const CEAEditorArgs& args, QWidget* parent = nullptr);

protected:
  bool View(VendorSpecView* view) const override;
};
