#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The one reader of numbers typed into the window: C locale, ASCII digits, an optional
// decimal point, no group separators. Text it refuses is refused by the checks, so a commit
// never turns odd text into 0. Surrounding blanks are allowed, as the original boxes took them.
namespace NumberText {

std::optional<uint8_t> readU8(const QString& text);
std::optional<int16_t> readI16(const QString& text);
std::optional<uint16_t> readU16(const QString& text);
std::optional<uint32_t> readU32(const QString& text);
// Decimal numbers: digits with at most one point and an optional exponent; no NaN or infinity.
std::optional<double> readF64(const QString& text);
// Read as a double, then narrowed: "read as a 32-bit float".
std::optional<float> readF32(const QString& text);

// `value` with `decimals` digits after a point, whatever the user's locale.
QString formatFixed(double value, int decimals);
// A byte as two upper-case hexadecimal digits.
QString hex2(uint8_t value);

}  // namespace NumberText
