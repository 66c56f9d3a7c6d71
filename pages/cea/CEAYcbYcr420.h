#pragma once

#include "pages/cea/CEAVideoDescriptors.h"

// The editor of a YCbCr 4:2:0 video data block: up to 30 short video descriptors (the
// block's length field also counts its extended tag).
class CEAYcbYcr420 : public CEAVideoDescriptors {
  Q_OBJECT
public:
  explicit CEAYcbYcr420(const CEAEditorArgs& args, QWidget* parent = nullptr);

protected:
  SVDList List() const override;
};
