#pragma once

#include <cstddef>
#include <cstdint>

#include "edid/edid_bits.h"

// The sampling-rate byte (bits 6..0) and the L-PCM sample-size byte (bits 2..0) that the short
// audio descriptor and the HDMI 3D audio descriptor lay out alike: one map of bit to field for
// both records, which carry the same field names.
namespace cea_audio {

template <typename Descriptor>
struct FlagBit {
  int32_t Descriptor::*Field;
  unsigned Bit;
};

template <typename Descriptor>
inline constexpr FlagBit<Descriptor> kRateBits[] = {
    {&Descriptor::Freq32kHz_B, 0}, {&Descriptor::Freq44kHz_B, 1}, {&Descriptor::Freq48kHz_B, 2},
    {&Descriptor::Freq88kHz_B, 3}, {&Descriptor::Freq96kHz_B, 4}, {&Descriptor::Freq176kHz_B, 5},
    {&Descriptor::Freq192kHz_B, 6},
};

template <typename Descriptor>
inline constexpr FlagBit<Descriptor> kSizeBits[] = {
    {&Descriptor::Size16Bit_B, 0},
    {&Descriptor::Size20Bit_B, 1},
    {&Descriptor::Size24Bit_B, 2},
};

template <typename Descriptor, std::size_t N>
void DecodeFlags(uint8_t Byte, const FlagBit<Descriptor> (&Map)[N], Descriptor& d) {
  for (const FlagBit<Descriptor>& Entry : Map) d.*Entry.Field = edid_bits::Bit(Byte, Entry.Bit);
}

template <typename Descriptor, std::size_t N>
uint8_t EncodeFlags(const Descriptor& d, const FlagBit<Descriptor> (&Map)[N]) {
  uint32_t Byte = 0;
  for (const FlagBit<Descriptor>& Entry : Map) Byte |= edid_bits::Flag(d.*Entry.Field) << Entry.Bit;
  return static_cast<uint8_t>(Byte);
}

template <typename Descriptor>
void DecodeRates(uint8_t Byte, Descriptor& d) { DecodeFlags(Byte, kRateBits<Descriptor>, d); }

template <typename Descriptor>
uint8_t EncodeRates(const Descriptor& d) { return EncodeFlags(d, kRateBits<Descriptor>); }

template <typename Descriptor>
void DecodeSizes(uint8_t Byte, Descriptor& d) { DecodeFlags(Byte, kSizeBits<Descriptor>, d); }

template <typename Descriptor>
uint8_t EncodeSizes(const Descriptor& d) { return EncodeFlags(d, kSizeBits<Descriptor>); }

}  // namespace cea_audio
