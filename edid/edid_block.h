#pragma once

#include <cstdint>

// An EDID image is a run of 128-byte blocks; block 0 is the base block.
inline constexpr uint32_t kEdidBlockSize = 128;
// Byte 126 counts at most 255 extensions, so an image holds at most 256 blocks.
inline constexpr uint32_t kMaxEdidBlocks = 256;
