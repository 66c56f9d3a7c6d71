#include "edid/edid_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "image_fixture.h"

using edid_test::MakeImage;
using edid_test::Size;

namespace {

uint8_t Sum(const uint8_t* block) {
  uint32_t s = 0;
  for (uint32_t i = 0; i < kEdidBlockSize; ++i) s += block[i];
  return static_cast<uint8_t>(s);
}

TEST(EdidBlock, ZeroImageFailsHeaderOnly) {
  std::vector<uint8_t> image(128, 0);
  EXPECT_EQ(CheckHeader(image.data()), 1);
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0);
  EXPECT_EQ(VerifyExtNb(image.data(), Size(image)), 0);
}

TEST(EdidBlock, SetHeaderLeavesChecksumsToTheCaller) {
  std::vector<uint8_t> image(128, 0);
  image[127] = 0;  // sums to 0 before the repair
  EXPECT_EQ(SetHeader(image.data()), 0);
  EXPECT_EQ(CheckHeader(image.data()), 0);
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 1);
  SetChecksum(image.data(), Size(image));
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0);
}

TEST(EdidBlock, SetChecksumAdjustsOnlyByte127OfEveryBlock) {
  std::vector<uint8_t> image = MakeImage(3);
  const std::vector<uint8_t> sound = image;
  SetChecksum(image.data(), Size(image));
  EXPECT_EQ(image, sound) << "a block that sums to 0 keeps its checksum";

  image[128 + 10] = static_cast<uint8_t>(image[128 + 10] + 5);  // block 1 now sums to 0x05
  const uint8_t before = image[128 + 127];
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 1);
  SetChecksum(image.data(), Size(image));
  EXPECT_EQ(image[128 + 127], static_cast<uint8_t>(before - 5));
  for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(Sum(image.data() + 128 * k), 0) << "block " << k;
}

TEST(EdidBlock, TrailingPartialBlockIsIgnored) {
  // Ignoring (not refusing) the tail: 200 bytes hold one whole block; bytes 128..199 are never
  // touched. The buffer is exactly 200 bytes, so a write past it is caught by the address checker.
  const std::vector<uint8_t> two = MakeImage(2);
  const auto image = std::make_unique<uint8_t[]>(200);
  std::copy(two.begin(), two.begin() + 200, image.get());
  image[150] = 0x33;
  const std::vector<uint8_t> tail(image.get() + 128, image.get() + 200);
  EXPECT_EQ(VerifyChecksum(image.get(), 200), 0);
  image[5] = static_cast<uint8_t>(image[5] + 1);  // block 0 now needs its checksum repaired
  EXPECT_EQ(VerifyChecksum(image.get(), 200), 1);
  SetChecksum(image.get(), 200);
  EXPECT_EQ(VerifyChecksum(image.get(), 200), 0);
  EXPECT_EQ(std::vector<uint8_t>(image.get() + 128, image.get() + 200), tail);
}

TEST(EdidBlock, CheckHeaderLooksAtEveryHeaderByte) {
  for (uint32_t i = 0; i < 8; ++i) {
    std::vector<uint8_t> image = MakeImage(1);
    image[i] ^= 0x01;
    EXPECT_EQ(CheckHeader(image.data()), 1) << "byte " << i;
  }
}

TEST(EdidBlock, ExtensionCountCheckAndRepair) {
  std::vector<uint8_t> image = MakeImage(3);
  image[126] = 5;
  SetChecksum(image.data(), Size(image));
  const uint8_t checksum = image[127];
  EXPECT_EQ(VerifyExtNb(image.data(), Size(image)), 1);
  SetExtNb(image.data(), Size(image));
  EXPECT_EQ(image[126], 2);
  EXPECT_EQ(image[127], checksum) << "SetExtNb runs no checksum pass";
  EXPECT_EQ(VerifyExtNb(image.data(), Size(image)), 0);
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 1);

  uint8_t count = 0xEE;
  GetExtensionNb(image.data(), &count);
  EXPECT_EQ(count, 2);
  const uint8_t flag = 7;
  SetExtensionFlag(image.data(), &flag, Size(image));
  GetExtensionNb(image.data(), &count);
  EXPECT_EQ(count, 7) << "GetExtensionNb reads byte 126 whatever the length";
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0);
}

TEST(EdidBlock, MoreBlocksThanByte126CanCountFailTheCheck) {
  // 257 blocks: the low 8 bits of 256 are 0, which byte 126 matches, yet the count is wrong.
  std::vector<uint8_t> image = MakeImage(257);
  EXPECT_EQ(image[126], 0);
  EXPECT_EQ(VerifyExtNb(image.data(), Size(image)), 1);
  std::vector<uint8_t> full = MakeImage(kMaxEdidBlocks);
  EXPECT_EQ(VerifyExtNb(full.data(), Size(full)), 0);
}

TEST(EdidBlock, BlockMapEntries) {
  // An entry with no place in a map (0, 127, 254 and up), or whose map block lies beyond the image,
  // only recomputes the checksums: it must never write past the buffer, nor over a map's own tag
  // or checksum.
  struct Case {
    uint32_t blocks;
    uint32_t entry;
    int32_t changedByte;  // -1: only the checksums may change
  };
  const Case cases[] = {
      {130, 1, 129},      {130, 126, 254},  {130, 128, 16385}, {130, 253, 16510},
      {130, 127, -1},     {130, 0, -1},     {130, 254, -1},    {130, 0xFFFFFFFF, -1},
      {2, 128, -1},  // second map entry on an image without block 128: nothing beyond the buffer
      {1, 1, -1},    // first map entry on a one-block image
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = MakeImage(c.blocks);
    if (c.blocks > 1) image[128 + 127] ^= 0x11;  // a wrong checksum the closing pass must repair
    std::vector<uint8_t> expected = image;
    if (c.changedByte >= 0) expected[static_cast<uint32_t>(c.changedByte)] = 0xF0;
    SetChecksum(expected.data(), Size(expected));
    std::vector<uint8_t> entryOnly = image;
    SetBlockTagNumber(image.data(), c.entry, 0xF0, Size(image));
    EXPECT_EQ(image, expected) << "blocks " << c.blocks << " entry " << c.entry;
    // The entry alone, then one checksum pass: the same bytes.
    SetBlockTagEntry(entryOnly.data(), c.entry, 0xF0, Size(entryOnly));
    SetChecksum(entryOnly.data(), Size(entryOnly));
    EXPECT_EQ(entryOnly, expected) << "blocks " << c.blocks << " entry " << c.entry;
  }
}

TEST(EdidBlock, RepeatedBlocksAreCutNotCounted) {
  // Blocks A (base, one extension listed) and B; a capture that read the EEPROM twice.
  std::vector<uint8_t> a(128, 0x11), b(128, 0x22);
  std::copy(kEdidHeader, kEdidHeader + 8, a.begin());
  a[126] = 1;
  auto join = [](std::initializer_list<const std::vector<uint8_t>*> blocks) {
    std::vector<uint8_t> image;
    for (const auto* block : blocks) image.insert(image.end(), block->begin(), block->end());
    return image;
  };
  std::vector<uint8_t> other = b;
  other[5] = 0x23;
  struct Case {
    const char* name;
    std::vector<uint8_t> image;
    uint32_t kept;
  };
  const Case cases[] = {
      {"read twice", join({&a, &b, &a, &b}), 256},
      {"read one and a half times", join({&a, &b, &a}), 256},
      {"nothing past the count", join({&a, &b}), 256},
      {"a block past the count that differs", join({&a, &b, &a, &other}), 512},
      {"an extension past the count", join({&a, &b, &b}), 384},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SizeWithoutRepeatedBlocks(c.image.data(), Size(c.image)), c.kept);
  }
  // A base block listing no extension, read twice.
  std::vector<uint8_t> lone = a;
  lone[126] = 0;
  EXPECT_EQ(SizeWithoutRepeatedBlocks(join({&lone, &lone}).data(), 256), 128u);
  // Without the header the blocks are not a repeat of this image.
  std::vector<uint8_t> headless = join({&a, &b, &a, &b});
  headless[0] = 0x55;
  headless[256] = 0x55;
  EXPECT_EQ(SizeWithoutRepeatedBlocks(headless.data(), Size(headless)), 512u);
}

}  // namespace
