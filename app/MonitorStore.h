#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// The EDIDs this machine keeps of the monitors it has seen, read only. On Linux they are the
// kernel's connector EDIDs: each folder of /sys/class/drm that holds a file "edid" is one
// connector, and a connector without a monitor has an empty file. The folder's name is the
// entry's hardware ID; the file's bytes are its EDID, exactly as stored.
class MonitorStore {
public:
  struct Entry {
    QString hardwareId;
    // The three maker letters of the EDID; empty when the EDID holds none.
    QString manufacturer;
    // The monitor name of the EDID, else a name made from the connector.
    QString description;
    std::vector<uint8_t> edid;
  };

  // A failed access: what could not be read, and why.
  struct Failure {
    QString reason;
  };

  explicit MonitorStore(QString root = DefaultRoot());

  // Where the window's registry import looks; a test may point it at a fixture tree.
  static QString DefaultRoot();
  static void SetDefaultRoot(const QString& root);

  const QString& root() const { return mRoot; }

  // Every connector with a monitor, in the order of their names. Fails when the root cannot
  // be listed; a connector whose EDID cannot be read, or whose folder name is not valid UTF-8,
  // is left out and its reason, which names it, goes into *unreadable (when given).
  std::optional<QList<Entry>> List(Failure* failure, QStringList* unreadable = nullptr) const;
  // The stored EDID of one connector, read again. Fails when the connector has gone, its
  // file cannot be read or it holds no EDID (no monitor).
  std::optional<std::vector<uint8_t>> ReadEDID(const QString& hardwareId, Failure* failure) const;

  // The parts of an entry that come from its EDID; bounded by the bytes there are.
  static QString ManufacturerOf(const std::vector<uint8_t>& edid);
  static QString MonitorNameOf(const std::vector<uint8_t>& edid);

  // Far beyond the largest EDID (256 blocks): a larger file is refused, not read into memory.
  static constexpr qint64 kMaxEdidBytes = 1 << 20;

private:
  std::optional<std::vector<uint8_t>> ReadFile(const QString& path, Failure* failure) const;

  QString mRoot;
};
