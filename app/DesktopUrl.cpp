#include "app/DesktopUrl.h"

#include <QDesktopServices>

namespace {
DesktopUrl::Opener gOpener;
}  // namespace

bool DesktopUrl::open(const QUrl& url) { return gOpener ? gOpener(url) : QDesktopServices::openUrl(url); }

DesktopUrl::Opener DesktopUrl::install(Opener opener) {
  Opener previous = std::move(gOpener);
  gOpener = std::move(opener);
  return previous;
}
