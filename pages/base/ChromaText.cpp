#include "pages/base/ChromaText.h"

#include <cmath>

#include "widgets/NumberText.h"

namespace ChromaText {

QString Format(uint16_t Fraction_UW) {
  return NumberText::formatFixed(static_cast<double>(Fraction_UW & 0x3FF) / 1024.0, 3);
}

uint16_t FromValue(double Value) {
  const double target = Value + 0.0005;
  uint16_t fraction = 0;
  double sum = 0.0;
  for (int bit = 9; bit >= 0; --bit) {
    const double weight = std::ldexp(1.0, bit - 10);  // 1/2 down to 1/1024, exact in a double
    // The comparison is strict: for 0.5 bit 9 is kept, since 0.5 < 0.5005, and no smaller weight
    // fits, giving 512. Values of 1 and above end at 1023.
    if (sum + weight < target) {
      sum += weight;
      fraction = static_cast<uint16_t>(fraction | (1u << bit));
    }
  }
  return fraction;
}

uint16_t Commit(const QString& Text, uint16_t Stored_UW) {
  if (Text == Format(Stored_UW)) return Stored_UW;
  const auto value = NumberText::readF32(Text);
  if (!value) return Stored_UW;
  return FromValue(static_cast<double>(*value));
}

}  // namespace ChromaText
