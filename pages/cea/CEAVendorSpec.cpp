/*
 * Supplies the shared raw editor with the tag-3 element, found anew on each call, and with 31 as
 * the largest block length.
 */
#include "pages/cea/CEAVendorSpec.h"

CEAVendorSpec::CEAVendorSpec(const CEAEditorArgs& args, QWidget* parent)
    : CEAVendorSpecRaw(args, 31, QStringLiteral("Vendor-Specific data"), QStringLiteral("buttonremoveDesc"), parent) {}

bool CEAVendorSpec::View(VendorSpecView* view) const {
  auto* element = Element(&_CEAEXTENSION::pVendorSpecBlock_X);
  if (element == nullptr) return false;
  *view = {&element->Length_UB, &element->IEEEId_UL, element->Payload_UB};
  return true;
}
