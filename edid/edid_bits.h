#pragma once

// Bit helpers of the two codecs (the base block's and the CEA extension's); not part of their
// public interface.

#include <cmath>
#include <cstdint>

namespace edid_bits {

// Any non-zero flag counts as set, so a stray value from a widget cannot spill into the next bit.
constexpr uint32_t Flag(int32_t Value) noexcept { return Value != 0 ? 1u : 0u; }

// A code cut to its field's bit width, for the same reason.
constexpr uint32_t Code(int64_t Value, unsigned Width) noexcept {
  return static_cast<uint32_t>(static_cast<uint64_t>(Value) & ((uint64_t{1} << Width) - 1));
}

// Width bits of Byte starting at bit Lsb.
constexpr uint32_t Bits(uint8_t Byte, unsigned Lsb, unsigned Width) noexcept {
  return (static_cast<uint32_t>(Byte) >> Lsb) & ((1u << Width) - 1);
}

// Bit Index of Byte as a record's flag holds it: 1 or 0.
constexpr int32_t Bit(uint8_t Byte, unsigned Index) noexcept { return static_cast<int32_t>(Bits(Byte, Index, 1)); }

// Rounds .5 away from zero for the positive values the codec stores.
inline double RoundHalfUp(double Value) noexcept { return std::floor(Value + 0.5); }

}  // namespace edid_bits
