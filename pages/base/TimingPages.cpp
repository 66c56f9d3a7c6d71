#include "pages/base/TimingPages.h"

#include "pages/base/ColorPage.h"
#include "pages/base/DescriptorPage.h"
#include "pages/base/StandardTimingsPage.h"

QList<BasePage*> CreateTimingPages(Document* form) {
  // Tabs 2, 3 and 4, in the order the window refills them.
  return {new ColorPage(form), new StandardTimingsPage(form), new DescriptorPage(form)};
}
