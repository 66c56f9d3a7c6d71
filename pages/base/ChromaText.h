#pragma once

#include <QString>

#include <cstdint>

// The 10-bit colour coordinates of the chromaticity page and of colour-point descriptors,
// shown as f / 1024 with three decimals and typed back as decimal numbers.
namespace ChromaText {

// f / 1024 with three decimals, an exact tie rounded up (655 gives "0.640", 320 "0.313").
QString Format(uint16_t Fraction_UW);

// The largest f of 0 to 1023 with f / 1024 < Value + 0.0005, found bit by bit from bit 9 down
// (0.640 gives 655, 0.999 gives 1023, 0.313 gives 321).
uint16_t FromValue(double Value);

// What a commit stores for a box: the stored value while the box still shows its own text, so
// that committing one coordinate never moves another (320 shows "0.313", which would read 321);
// otherwise the text read as a 32-bit float and converted as FromValue does. A text that does
// not read keeps the stored value too.
uint16_t Commit(const QString& Text, uint16_t Stored_UW);

}  // namespace ChromaText
