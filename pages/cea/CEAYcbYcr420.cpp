/*
 * Adapts the shared video descriptor editor to the YCbCr 4:2:0 block by giving it the texts, the
 * size limit and access to the descriptors.
 */
#include "pages/cea/CEAYcbYcr420.h"

#include "cea/codec/cea_ycbcr420video.h"

namespace {

const CEAVideoDescriptors::Texts kTexts = {kCEAYCbCr420VideoMaxSVD, "YCbCr 4:2:0 Video data",
                                           "Actual YCbCr 4:2:0 Video Blocks", "Add YCbCr 4:2:0 Video block",
                                           "Remove YCbCr 4:2:0 Video block"};

}  // namespace

CEAYcbYcr420::CEAYcbYcr420(const CEAEditorArgs& args, QWidget* parent) : CEAVideoDescriptors(args, kTexts, parent) {
  ShowFirstPage(!args.Loaded_b);
}

CEAVideoDescriptors::SVDList CEAYcbYcr420::List() const {
  _CEAYCBCR420VIDEOBLOCK* element = Element(&_CEAEXTENSION::pYCbCr420VideoBlock_X);
  if (element == nullptr) return {};
  // Both pointers lead into the element itself, so writes through them change the block.
  return {&element->SVDNb_UB, element->SVD_X};
}
