/*
 * Reads typed numbers strictly and formats values without regard to locale. The integer readers
 * share one 64-bit parser followed by a range check for their type; readF32 builds on readF64 in
 * the same way. Refused text gives an empty optional, so it cannot be mistaken for 0.
 */
#include "widgets/NumberText.h"

#include <cmath>
#include <limits>

namespace NumberText {
namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Optional sign, then ASCII digits only; the magnitude saturates above any 32-bit range.
std::optional<int64_t> readInteger(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
    negative = t[i] == QLatin1Char('-');
    ++i;
  }
  // Empty text and a lone sign are refused here.
  if (i == t.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < t.size(); ++i) {
    if (!isAsciiDigit(t[i])) return std::nullopt;
    value = value * 10 + (t[i].unicode() - '0');
    // Capping after each digit keeps the next multiplication far below the 64-bit limit, however
    // long the text is.
    if (value > (int64_t{1} << 40)) value = int64_t{1} << 40;  // far past every type read here
  }
  return negative ? -value : value;
}

template <typename T>
std::optional<T> readRanged(const QString& text) {
  const auto v = readInteger(text);
  // The range is tested before narrowing: "256" is refused for uint8_t instead of wrapping to 0.
  if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max()) return std::nullopt;
  return static_cast<T>(*v);
}

}  // namespace

std::optional<uint8_t> readU8(const QString& text) { return readRanged<uint8_t>(text); }
std::optional<int16_t> readI16(const QString& text) { return readRanged<int16_t>(text); }
std::optional<uint16_t> readU16(const QString& text) { return readRanged<uint16_t>(text); }
std::optional<uint32_t> readU32(const QString& text) { return readRanged<uint32_t>(text); }

std::optional<double> readF64(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
  // Digits on both sides of the point count together, so "5." and ".5" pass while "." is refused.
  int digits = 0;
  while (i < t.size() && isAsciiDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == QLatin1Char('.')) {
    ++i;
    while (i < t.size() && isAsciiDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
    ++i;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
    int expDigits = 0;
    while (i < t.size() && isAsciiDigit(t[i])) ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  // Leftover characters refuse the text, as with "1,5" or "1.2.3".
  if (i != t.size()) return std::nullopt;
  bool ok = false;
  const double v = t.toLatin1().toDouble(&ok);  // C locale, on text already checked above
  // The syntax alone does not bound the exponent: "1e999" gets this far and is refused as too
  // large.
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<float> readF32(const QString& text) {
  const auto v = readF64(text);
  // "1e39" is a finite double but exceeds the float range, so it is refused before the cast.
  if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*v);
}

QString formatFixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

QString hex2(uint8_t value) {
  static const char kDigits[] = "0123456789ABCDEF";
  // The high four bits come first, and small values keep their zero: 10 gives "0A".
  const QChar pair[2] = {QLatin1Char(kDigits[value >> 4]), QLatin1Char(kDigits[value & 15])};
  return QString(pair, 2);
}

}  // namespace NumberText
