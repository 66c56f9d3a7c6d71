#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A data block as the block walk hands it over: Block[0] is the header byte, and the
// span already stops at the block's length or at byte 126 of the extension, whichever
// comes first. Decoders read through CEAByteAt so that a short block reads as zeros.
inline uint8_t CEAByteAt(std::span<const uint8_t> Block, std::size_t Index) {
  return Index < Block.size() ? Block[Index] : 0;
}

// The header's length field: bits 4..0.
inline uint8_t CEAHeaderLength(std::span<const uint8_t> Block) { return CEAByteAt(Block, 0) & 0x1F; }

// Bytes of the block present after its first Skip bytes (0 when the span is shorter).
inline std::size_t CEABytesAfter(std::span<const uint8_t> Block, std::size_t Skip) {
  return Block.size() > Skip ? Block.size() - Skip : 0;
}

// 5-bit length field of a data block header: at most 31 bytes follow the header.
inline constexpr uint8_t kCEAMaxBlockLength = 31;
// An extended data block spends one of those bytes on its extended tag code.
inline constexpr uint8_t kCEAMaxExtendedPayload = kCEAMaxBlockLength - 1;

// Header byte for tag code Tag and PayloadLength bytes after the header.
inline constexpr uint8_t CEAHeader(uint8_t Tag, std::size_t PayloadLength) {
  return static_cast<uint8_t>((Tag << 5) | (PayloadLength & 0x1F));
}
