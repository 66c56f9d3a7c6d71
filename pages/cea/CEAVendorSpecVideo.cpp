/*
 * Supplies the shared raw editor with the vendor-specific video element; the limit is 30 because
 * the extended tag takes one of the 31 bytes.
 */
#include "pages/cea/CEAVendorSpecVideo.h"

CEAVendorSpecVideo::CEAVendorSpecVideo(const CEAEditorArgs& args, QWidget* parent)
    : CEAVendorSpecRaw(args, 30, QStringLiteral("Vendor-Specific Video data"), QStringLiteral("buttonremoveDesc"), parent) {}

bool CEAVendorSpecVideo::View(VendorSpecView* view) const {
  auto* element = Element(&_CEAEXTENSION::pVendorSpecVideoBlock_X);
  if (element == nullptr) return false;
  *view = {&element->Length_UB, &element->IEEEId_UL, element->Payload_UB};
  return true;
}
