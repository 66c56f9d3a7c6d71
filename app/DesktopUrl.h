#pragma once

#include <QUrl>
#include <functional>

// Opening a file or web address with the desktop's default handler (xdg-open on Linux). Tests
// install their own opener, so that nothing is launched and the address can be checked.
class DesktopUrl {
public:
  using Opener = std::function<bool(const QUrl&)>;

  static bool open(const QUrl& url);
  // Replaces the opener; an empty one restores the desktop's. Returns the previous one.
  static Opener install(Opener opener);
};
