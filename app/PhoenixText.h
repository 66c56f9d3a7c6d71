#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QWidget;

// The Phoenix EDID text file: the 128-byte base block as a fixed table of hexadecimal
// values, 553 bytes of ASCII with CR LF line ends. It is recognised by position alone.
inline constexpr int kPhoenixFileSize = 553;
inline constexpr int kPhoenixBaseBlockSize = 128;

// What a read of a Phoenix text gave: every value that parsed, in order, the rest zero.
struct PhoenixParseResult {
  std::array<uint8_t, kPhoenixBaseBlockSize> Table{};
  int ValuesRead = 0;  // bytes of Table that came from the text
  QString Error;       // empty when all 553 bytes were read and every value is hexadecimal
};

// The 553 bytes of the file for base block pTable_UB[0..127].
QByteArray FormatPhoenixText(const uint8_t* pTable_UB);

// Reads the values by position; stops at the first value that is not two hexadecimal
// digits or where the text ends before byte 553. Bytes after byte 553 are never looked at.
PhoenixParseResult ParsePhoenixText(QByteArrayView text);

struct PhoenixImport {
  QString Path;
  QByteArray Table;  // always 128 bytes
};

// The Phoenix import's own part: the open dialog, the read and its error message. Empty
// when the user cancelled or the file could not be opened or read; otherwise the 128
// bytes for the load road (a short or malformed file gives its message and the values
// read so far, the rest zero).
std::optional<PhoenixImport> ImportPhoenixFile(QWidget* parent);

// The Phoenix export after the caller has validated the pending input: the version
// notice, the extension notice, the save dialog and a write that never harms an existing
// file. Returns true when the file was written.
bool ExportPhoenixFile(QWidget* parent, const uint8_t* pTable_UB, uint32_t TableSize_UL);
