#include "TimingPages.h"

#include "BasePage.h"

namespace {

// Stands in for a page that this build does not have yet; shows nothing and edits nothing.
class PlaceholderPage final : public BasePage {
public:
  using BasePage::BasePage;
  void refreshFromImage() override {}
};

}  // namespace

QList<BasePage*> CreateTimingPages(MainForm* mainForm) {
  return {new PlaceholderPage(mainForm), new PlaceholderPage(mainForm), new PlaceholderPage(mainForm)};
}
