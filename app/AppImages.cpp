#include "app/AppImages.h"

#include <QString>

// The resources live in a static library, whose registration the linker would drop
// unless something calls it. Q_INIT_RESOURCE must be used outside any namespace.
static bool RegisterKestruneResources() {
  Q_INIT_RESOURCE(kestrune);
  return true;
}

namespace {

void EnsureResources() {
  static const bool registered = RegisterKestruneResources();
  (void)registered;
}

QIcon ToolIcon(const char* name) {
  EnsureResources();
  QIcon icon;
  icon.addFile(QString(":/kestrune/images/%1.png").arg(name), QSize(16, 16));
  icon.addFile(QString(":/kestrune/images/%1@2x.png").arg(name), QSize(32, 32));
  return icon;
}

QPixmap Picture(const char* name) {
  EnsureResources();
  return QPixmap(QString(":/kestrune/images/%1.png").arg(name));
}

}  // namespace

namespace AppImages {

QIcon WindowIcon() {
  EnsureResources();
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QString(":/kestrune/images/kestrune-%1.png").arg(size), QSize(size, size));
  return icon;
}

QIcon New() { return ToolIcon("new"); }
QIcon Open() { return ToolIcon("open"); }
QIcon Save() { return ToolIcon("save"); }
QIcon HexaViewer() { return ToolIcon("hexaviewer"); }
QIcon Registry() { return ToolIcon("registry"); }
QIcon ReadEDID() { return ToolIcon("readedid"); }
QIcon WriteEDID() { return ToolIcon("writeedid"); }
QPixmap StartPicture() { return Picture("start"); }
QPixmap AboutPicture() { return Picture("about"); }

}  // namespace AppImages
