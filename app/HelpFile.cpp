#include "app/HelpFile.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "app/DesktopUrl.h"
#include "widgets/UserDialogs.h"

QString HelpFile::path(const QString& programFolder) { return programFolder + QStringLiteral("/../Doc/Kestrune.chm"); }

QString HelpFile::missingText(const QString& programFolder) {
  return QStringLiteral("Kestrune.chm could not be found in ") + QDir::toNativeSeparators(path(programFolder));
}

void HelpFile::show(QWidget* parent, const QString& programFolder) {
  const QString file = path(programFolder);
  if (QFileInfo::exists(file)) {
    // fromLocalFile keeps characters such as # in a folder name as part of the path.
    DesktopUrl::open(QUrl::fromLocalFile(file));
    return;
  }
  UserDialogs::show(parent, QStringLiteral("Warning"), missingText(programFolder), QMessageBox::Warning);
}
