#pragma once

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

// Pairs of hexadecimal digits, one pair a byte, upper or lower case; blanks and line breaks
// are allowed between bytes, not inside one. Nothing when any other character is met.
std::optional<std::vector<uint8_t>> ParseHexText(QStringView text);
