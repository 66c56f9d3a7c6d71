#pragma once

#include <cstdint>
#include <vector>

#include "edid/edid_block.h"

namespace edid_test {

// An image of `blocks` blocks: block 0 gets the header and the extension count, every block a
// sound checksum, so a test starts from a valid image and sees only its own change.
inline std::vector<uint8_t> MakeImage(uint32_t blocks) {
  std::vector<uint8_t> image(blocks * kEdidBlockSize, 0);
  for (uint32_t i = 0; i < 8; ++i) image[i] = kEdidHeader[i];
  image[126] = static_cast<uint8_t>(blocks - 1);
  for (uint32_t k = 1; k < blocks; ++k) image[k * kEdidBlockSize] = 0x02;
  SetChecksum(image.data(), static_cast<uint32_t>(image.size()));
  return image;
}

// The refusal idiom: a two-block image whose block 1 checksum is wrong. A refused Set must leave
// it byte for byte (block 1 stays wrong); an accepted Set must repair it, proving that its
// checksum pass covered the whole image and not just block 0.
inline std::vector<uint8_t> MakeSpoiltImage() {
  std::vector<uint8_t> image = MakeImage(2);
  image[kEdidBlockSize + 127] ^= 0x5A;
  return image;
}

// The spoilt image with every byte after the header (block 0's checksum aside) holding a
// non-zero pattern, so a refused Set that clears or zeroes bytes before refusing is seen.
inline std::vector<uint8_t> MakePatternedImage() {
  std::vector<uint8_t> image = MakeSpoiltImage();
  for (uint32_t i = 8; i < 126; ++i) image[i] = static_cast<uint8_t>(0xA0 + i * 7);
  SetChecksum(image.data(), kEdidBlockSize);  // block 0 alone: block 1 stays spoilt
  return image;
}

inline uint32_t Size(const std::vector<uint8_t>& image) { return static_cast<uint32_t>(image.size()); }

}  // namespace edid_test
