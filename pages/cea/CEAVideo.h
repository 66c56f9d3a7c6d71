#pragma once

#include "pages/cea/CEAVideoDescriptors.h"

// The editor of a video data block: up to 31 short video descriptors.
class CEAVideo : public CEAVideoDescriptors {
  Q_OBJECT
public:
  explicit CEAVideo(const CEAEditorArgs& args, QWidget* parent = nullptr);

protected:
  SVDList List() const override;
};
