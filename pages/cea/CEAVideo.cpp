/*
 * Binds the shared descriptor editor to the video data block's count and entries.
 */
#include "pages/cea/CEAVideo.h"

namespace {

const CEAVideoDescriptors::Texts kTexts = {kCEAVideoMaxSVD, "Video data", "Actual Video Blocks", "Add Video block",
                                           "Remove Video block"};

}  // namespace

CEAVideo::CEAVideo(const CEAEditorArgs& args, QWidget* parent) : CEAVideoDescriptors(args, kTexts, parent) {
  // Called here and not in the base constructor, because it reaches List, which is pure virtual
  // there.
  ShowFirstPage(!args.Loaded_b);
}

CEAVideoDescriptors::SVDList CEAVideo::List() const {
  _CEAVIDEOBLOCK* element = Element(&_CEAEXTENSION::pVideoBlock_X);
  // Null pointers make the base count zero descriptors.
  if (element == nullptr) return {};
  return {&element->SVDNb_UB, element->SVD_X};
}
