#pragma once

#include <QString>

class QWidget;

// The help file sits in ../Doc beside the program's folder. Linux has no compiled-HTML help
// viewer of its own, so the file goes to the desktop's default handler.
class HelpFile {
public:
  // <folder>/../Doc/Kestrune.chm
  static QString path(const QString& programFolder);
  // The warning when the file is missing: the path looked for, with this system's separators.
  static QString missingText(const QString& programFolder);
  // Opens the help file, or shows the warning when it is missing.
  static void show(QWidget* parent, const QString& programFolder);
};
