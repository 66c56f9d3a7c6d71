#include "TimingPages.h"

#include "ColorPage.h"
#include "DescriptorPage.h"
#include "StandardTimingsPage.h"

QList<BasePage*> CreateTimingPages(Document* form) {
  // Tabs 2, 3 and 4, in the order the window refills them.
  return {new ColorPage(form), new StandardTimingsPage(form), new DescriptorPage(form)};
}
