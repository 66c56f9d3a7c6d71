#pragma once

#include <array>

#include "pages/base/BasePage.h"
#include "pages/base/StandardTimingWidgets.h"

// The tab "Standard Timings": the eight standard timings of bytes 38 to 53.
class StandardTimingsPage : public BasePage {
  Q_OBJECT
public:
  explicit StandardTimingsPage(Document* form, QWidget* parent = nullptr);

  void refreshFromImage() override;

private:
  void STD18_Validated();

  std::array<StandardTimingWidgets, kStandardTimingCount> mTimings;
};
