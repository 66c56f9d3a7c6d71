/*
 * Turns a path held as text back into the bytes that name the file. The path is resolved from left
 * to right, each part being looked up in the folder that the parts before it resolved to.
 */
#include "widgets/NativeFileName.h"

#include <QFile>
#include <QStringList>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// The names of `folder` that read as `part`.
QList<QByteArray> NamesReadingAs(const QByteArray& folder, const QString& part) {
  QList<QByteArray> names;
  DIR* dir = ::opendir(folder.constData());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (QFile::decodeName(name) == part) names.append(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace

bool NativeFileExists(const QByteArray& name) {
  struct stat st {};
  // lstat looks at the link itself, so a link without a target still counts as existing.
  return !name.isEmpty() && ::lstat(name.constData(), &st) == 0;
}

std::optional<QByteArray> NativeFileName(const QString& path, int* error) {
  const QByteArray plain = QFile::encodeName(path);
  if (!path.contains(QChar(QChar::ReplacementCharacter)) || NativeFileExists(plain)) return plain;
  const QStringList parts = path.split(QLatin1Char('/'));
  QByteArray resolved;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (i > 0) resolved += '/';
    const QString& part = parts[i];
    QByteArray bytes = QFile::encodeName(part);
    if (part.contains(QChar(QChar::ReplacementCharacter)) && !NativeFileExists(resolved + bytes)) {
      // For "a/b" the first part has an empty prefix, so "." is listed. For "/a" the empty first
      // part makes the prefix "/".
      const QList<QByteArray> names = NamesReadingAs(resolved.isEmpty() ? QByteArray(".") : resolved, part);
      if (names.size() > 1) {
        if (error != nullptr) *error = EILSEQ;
        return std::nullopt;
      }
      // No match: a new name, typed with that character.
      if (names.size() == 1) bytes = names.constFirst();
    }
    resolved += bytes;
  }
  return resolved;
}
