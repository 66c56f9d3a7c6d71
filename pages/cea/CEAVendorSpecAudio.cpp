/*
 * Supplies the shared raw editor with the vendor-specific audio element; the limit is 30 because
 * the extended tag takes one of the 31 bytes.
 */
#include "pages/cea/CEAVendorSpecAudio.h"

CEAVendorSpecAudio::CEAVendorSpecAudio(const CEAEditorArgs& args, QWidget* parent)
    : CEAVendorSpecRaw(args, 30, QStringLiteral("Vendor-Specific Audio data"), QStringLiteral("buttonRemoveDesc"), parent) {}

bool CEAVendorSpecAudio::View(VendorSpecView* view) const {
  auto* element = Element(&_CEAEXTENSION::pVendorSpecAudioBlock_X);
  if (element == nullptr) return false;
  *view = {&element->Length_UB, &element->IEEEId_UL, element->Payload_UB};
  return true;
}
