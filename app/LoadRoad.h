#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

// What the roads that bring an image into the window have in common apart from the window:
// their question texts, the size rule and the reading of hexadecimal text.
enum class Road { Open, Registry, Phoenix, Board, HexEditor };

struct RoadQuestions {
  QString header;
  QString checksum;
  QString extensionCount;
};

// The three check questions, worded as each road words them.
RoadQuestions QuestionsFor(Road road);

// Every road takes whole 128-byte blocks, at least one and at most 256 (byte 126 counts 255
// extensions at most).
inline constexpr uint32_t kMaxImageBytes = 256 * 128;
enum class ImageSize { Ok, Empty, NotWholeBlocks, TooLarge };
ImageSize CheckImageSize(uint64_t bytes);
// The warning for a size the road refuses: Open keeps its own wording for files.
QString ImageSizeText(Road road, ImageSize problem);

// The first maxBytes bytes of a file (fewer when it ends before), found by NativeFileName and
// read without ever waiting:
// a pipe, socket or anything else that is neither a regular file nor a device is refused, and
// a device with nothing to give fails. Nothing, with the system's reason, when the file
// cannot be opened or read.
std::optional<QByteArray> ReadFileStart(const QString& path, qint64 maxBytes, QString* reason);

// The text of a failed write for the user: the writer's code on the first line, then the
// path and the system's reason.
QString WriteErrorText(uint8_t code, const QString& path, int systemError);

// Writes the bytes through the codec's writer to the file NativeFileName finds for `path`;
// the writer's code, and the system's reason in *systemError.
uint8_t WriteNamedFile(const QString& path, const uint8_t* data, uint32_t size, int* systemError);

// Pairs of hexadecimal digits, one pair a byte, upper or lower case; blanks and line breaks
// are allowed between bytes, not inside one. Nothing when any other character is met.
std::optional<std::vector<uint8_t>> ParseHexText(QStringView text);
