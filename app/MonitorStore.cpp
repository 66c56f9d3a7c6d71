#include "app/MonitorStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/LoadRoad.h"
#include "edid/edid_base.h"
#include "edid/edid_block.h"
#include "edid/edid_descriptor.h"
#include "edid/edid_detailed.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <utility>

namespace {

const QString kSystemRoot = QStringLiteral("/sys/class/drm");
QString gDefaultRoot;

const QString kEdidFile = QStringLiteral("edid");

// Display descriptor tag of the monitor name.
constexpr uint8_t kProductNameTag = 0xFC;

// The base block of the bytes, zero where they end first, so that the codec always reads a
// whole block.
std::array<uint8_t, kEdidBlockSize> BaseBlockOf(const std::vector<uint8_t>& edid) {
  std::array<uint8_t, kEdidBlockSize> block{};
  std::copy_n(edid.begin(), std::min<std::size_t>(edid.size(), block.size()), block.begin());
  return block;
}

void Fail(MonitorStore::Failure* failure, const QString& reason) {
  if (failure != nullptr) failure->reason = reason;
}

// "card0-HDMI-A-1" names connector HDMI-A-1 of card 0.
QString ConnectorOf(const QString& hardwareId) {
  const qsizetype dash = hardwareId.indexOf(QLatin1Char('-'));
  return dash > 0 && hardwareId.startsWith(QLatin1String("card")) ? hardwareId.mid(dash + 1) : hardwareId;
}

// The connectors of `root` whose folder name is not valid UTF-8: a QString cannot name them, so
// they cannot be listed, only reported.
QStringList ConnectorsWithUnreadableNames(const QString& root) {
  QList<QByteArray> names;
  const QByteArray nativeRoot = QFile::encodeName(root);
  if (DIR* dir = ::opendir(nativeRoot.constData())) {
    while (const dirent* entry = ::readdir(dir)) {
      const QByteArray name(entry->d_name);
      if (QFile::encodeName(QFile::decodeName(name)) == name) continue;
      struct stat st {};
      const QByteArray edid = nativeRoot + '/' + name + "/edid";
      if (::lstat(edid.constData(), &st) == 0) names.append(name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  QStringList reasons;
  for (const QByteArray& name : names) {
    reasons << QStringLiteral("%1: the folder's name is not valid UTF-8").arg(QDir(root).filePath(QFile::decodeName(name)));
  }
  return reasons;
}

}  // namespace

MonitorStore::MonitorStore(QString root) : mRoot(std::move(root)) {}

QString MonitorStore::DefaultRoot() { return gDefaultRoot.isEmpty() ? kSystemRoot : gDefaultRoot; }

void MonitorStore::SetDefaultRoot(const QString& root) { gDefaultRoot = root; }

std::optional<QList<MonitorStore::Entry>> MonitorStore::List(Failure* failure, QStringList* unreadable) const {
  const QDir dir(mRoot);
  if (!dir.exists()) {
    Fail(failure, QStringLiteral("the folder %1 does not exist").arg(mRoot));
    return std::nullopt;
  }
  if (!QFileInfo(mRoot).isReadable()) {
    Fail(failure, QStringLiteral("the folder %1 cannot be read").arg(mRoot));
    return std::nullopt;
  }
  QList<Entry> entries;
  const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : names) {
    const QString path = dir.filePath(name + QLatin1Char('/') + kEdidFile);
    const QFileInfo info(path);
    // Devices, render nodes and the like have no EDID: they are not connectors.
    if (!info.exists() && !info.isSymLink()) continue;
    Failure connectorFailure;
    auto edid = ReadFile(path, &connectorFailure);
    if (!edid) {
      if (unreadable != nullptr) unreadable->append(connectorFailure.reason);
      continue;
    }
    // A connector without a monitor has nothing stored.
    if (edid->empty()) continue;
    Entry entry{name, ManufacturerOf(*edid), MonitorNameOf(*edid), std::move(*edid)};
    if (entry.description.isEmpty()) entry.description = QStringLiteral("Monitor on ") + ConnectorOf(name);
    entries.append(std::move(entry));
  }
  if (unreadable != nullptr) unreadable->append(ConnectorsWithUnreadableNames(mRoot));
  return entries;
}

std::optional<std::vector<uint8_t>> MonitorStore::ReadEDID(const QString& hardwareId, Failure* failure) const {
  // A hardware ID names one folder directly below the root, nothing else.
  if (hardwareId.isEmpty() || hardwareId.contains(QLatin1Char('/')) || hardwareId == QLatin1String(".") ||
      hardwareId == QLatin1String("..")) {
    Fail(failure, QStringLiteral("no monitor named \"%1\"").arg(hardwareId));
    return std::nullopt;
  }
  const QDir dir(mRoot);
  if (!QFileInfo(dir.filePath(hardwareId)).isDir()) {
    Fail(failure, QStringLiteral("the monitor %1 is no longer known").arg(hardwareId));
    return std::nullopt;
  }
  auto edid = ReadFile(dir.filePath(hardwareId + QLatin1Char('/') + kEdidFile), failure);
  if (!edid) return std::nullopt;
  if (edid->empty()) {
    Fail(failure, QStringLiteral("no EDID is stored for %1").arg(hardwareId));
    return std::nullopt;
  }
  return edid;
}

std::optional<std::vector<uint8_t>> MonitorStore::ReadFile(const QString& path, Failure* failure) const {
  // The kernel's attribute files report no size: read until the end. Whatever is put in
  // place of one (a pipe) must not hold the window.
  QString reason;
  const std::optional<QByteArray> data = ReadFileStart(path, kMaxEdidBytes + 1, &reason);
  if (!data) {
    Fail(failure, QStringLiteral("%1: %2").arg(path, reason));
    return std::nullopt;
  }
  if (data->size() > kMaxEdidBytes) {
    Fail(failure, QStringLiteral("%1: larger than any EDID").arg(path));
    return std::nullopt;
  }
  return std::vector<uint8_t>(data->begin(), data->end());
}

QString MonitorStore::ManufacturerOf(const std::vector<uint8_t>& edid) {
  char letters[4];
  GetIdManufacturerName(BaseBlockOf(edid).data(), letters);
  // The codec gives each five-bit code as '@' + code; only 1 to 26 are letters.
  for (int i = 0; i < 3; ++i) {
    if (letters[i] < 'A' || letters[i] > 'Z') return QString();
  }
  return QString::fromLatin1(letters, 3);
}

QString MonitorStore::MonitorNameOf(const std::vector<uint8_t>& edid) {
  const std::array<uint8_t, kEdidBlockSize> block = BaseBlockOf(edid);
  // The display descriptor slots, each read only when its 18 bytes are all there.
  for (uint8_t slot = 2; slot <= 4; ++slot) {
    if (DescriptorSlotOffset(slot) + kDescriptorSize > edid.size()) break;
    _DISPLAYDESCRIPTOR descriptor{};
    if (GetDisplayDescriptor(block.data(), &descriptor, slot) != 0 || descriptor.DescriptorTag_UB != kProductNameTag) {
      continue;
    }
    // Only the printable characters of the name are shown.
    QString name;
    for (const char c : descriptor.ProductName_c) {
      if (c >= 0x20 && c < 0x7F) name += QLatin1Char(c);
    }
    name = name.trimmed();
    if (!name.isEmpty()) return name;
  }
  return QString();
}
