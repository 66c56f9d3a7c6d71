#pragma once

#include <QString>
#include <cstdint>

// Texts of the hex view: what each offset holds, and the value under the mouse.
namespace HexText {

// The tooltip of byte `offset`; the two panels name extension bytes differently.
QString tooltip(uint32_t offset, bool referencePanel);
// "Hexadecimal: FFh     Decimal: 255d     Binary: 11111111b" (binary without leading zeros).
QString conversion(uint8_t value);

}  // namespace HexText
