/*
 * Checks the Get and Set functions for the base block fields between bytes 8 and 34. A typical
 * test builds its own image, sets a record, compares raw bytes at fixed offsets, then reads the
 * record back. Two helpers hold the common contract: code 1 with an untouched image, or code 0
 * with sound checksums. Loops over stored byte values add the opposite direction, decoding a byte
 * and encoding it again. Byte values are checked as well as round trips, because a matching
 * mistake in both directions would otherwise cancel out.
 */
#include "edid/edid_base.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "edid/edid_block.h"
#include "image_fixture.h"

using edid_test::MakeSpoiltImage;
using edid_test::Size;

namespace {

// The record type names (_EDIDSTRUCTURE, _SCREENSIZE, ...) are the codec's established names and
// are kept as they stand, reserved-looking leading underscore included.

// A refused Set writes nothing (block 1's wrong checksum stays wrong); an accepted one ends with
// the checksum pass over the whole image (block 1 is repaired).
template <typename SetFn>
void ExpectRefused(SetFn set) {
  std::vector<uint8_t> image = edid_test::MakePatternedImage();
  const std::vector<uint8_t> before = image;
  EXPECT_EQ(set(image), 1);
  EXPECT_EQ(image, before);
}

// Returns the image so the caller can go on to check its bytes. Where a test has no status to
// check, its lambda calls the Set and returns 0, so only the checksum result counts there.
template <typename SetFn>
std::vector<uint8_t> ExpectAccepted(SetFn set) {
  std::vector<uint8_t> image = MakeSpoiltImage();
  EXPECT_EQ(set(image), 0);
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0);
  return image;
}

TEST(EdidBase, ManufacturerName) {
  struct Case {
    const char* name;
    uint8_t b8, b9;
  };
  // Each letter is stored as its character code minus 0x40 in five bits, first letter highest,
  // high byte first. DEL is 4, 5, 12: 0x1000 + 0xA0 + 0x0C = 0x10AC. '@' (0) and '_' (31) are the
  // two ends of the range.
  const Case accepted[] = {{"AAA", 0x04, 0x21}, {"@@@", 0x00, 0x00}, {"___", 0x7F, 0xFF}, {"DEL", 0x10, 0xAC}};
  for (const Case& c : accepted) {
    auto image = ExpectAccepted([&](std::vector<uint8_t>& im) { return SetIdManufacturerName(im.data(), c.name, Size(im)); });
    EXPECT_EQ(image[8], c.b8) << c.name;
    EXPECT_EQ(image[9], c.b9) << c.name;
    // Filled with x so that the comparison passes only if Get writes the terminator too.
    char back[4] = {'x', 'x', 'x', 'x'};
    GetIdManufacturerName(image.data(), back);
    EXPECT_STREQ(back, c.name);
  }
  // '?' and '`' sit just outside the range '@' to '_', and "AB" is too short. 0xC1 has the same
  // low five bits as 'A', so masking alone would accept it. The literal is split because the hex
  // escape would otherwise swallow the following A's.
  for (const char* bad : {"aaa", "AB", "A?A", "AA`", "\xC1" "AA"})
    ExpectRefused([&](std::vector<uint8_t>& im) { return SetIdManufacturerName(im.data(), bad, Size(im)); });
  // Bit 7 of byte 8 is not part of the letters.
  std::vector<uint8_t> image = MakeSpoiltImage();
  image[8] = 0x84;
  image[9] = 0x21;
  char back[4];
  GetIdManufacturerName(image.data(), back);
  EXPECT_STREQ(back, "AAA");
}

TEST(EdidBase, ProductCodeAndSerial) {
  auto image = ExpectAccepted([](std::vector<uint8_t>& im) { return SetIdProductCode(im.data(), "12AB", Size(im)); });
  // The four hex digits form one 16-bit number stored low byte first, so "12AB" puts AB before 12.
  EXPECT_EQ(image[10], 0xAB);
  EXPECT_EQ(image[11], 0x12);
  char code[5];
  GetIdProductCode(image.data(), code);
  EXPECT_STREQ(code, "12AB");
  // Only four upper-case hex digits are accepted. The leading space matters because the strtol
  // family skips blanks and would read " 12A" as a number.
  for (const char* bad : {"12ab", "12G0", "12A", " 12A"})
    ExpectRefused([&](std::vector<uint8_t>& im) { return SetIdProductCode(im.data(), bad, Size(im)); });

  const uint32_t serial = 0x12345678;
  image = ExpectAccepted([&](std::vector<uint8_t>& im) {
    SetIdSerialNumber(im.data(), &serial, Size(im));
    return 0;
  });
  EXPECT_EQ(image[12], 0x78);
  EXPECT_EQ(image[15], 0x12);
  uint32_t back = 0;
  GetIdSerialNumber(image.data(), &back);
  EXPECT_EQ(back, serial);
}

TEST(EdidBase, ManufactureTimeAndVersion) {
  _MANUFACTURETIME t{0, 54, 30};
  auto image = ExpectAccepted([&](std::vector<uint8_t>& im) { return SetTimeManufacture(im.data(), &t, Size(im)); });
  EXPECT_EQ(image[16], 54);
  EXPECT_EQ(image[17], 30);
  // 54 is the last week accepted; 55 is refused only while the model year flag is zero.
  t.Week_UB = 55;
  ExpectRefused([&](std::vector<uint8_t>& im) { return SetTimeManufacture(im.data(), &t, Size(im)); });
  t.ModelYear_B = 2;  // any non-zero flag; the week then does not matter
  image = ExpectAccepted([&](std::vector<uint8_t>& im) { return SetTimeManufacture(im.data(), &t, Size(im)); });
  EXPECT_EQ(image[16], 0xFF);
  // Prefilled with 7 so that a field Get fails to write shows up. The flag set as 2 comes back as
  // 1, because the image holds only the marker 0xFF in the week byte.
  _MANUFACTURETIME back{7, 7, 7};
  GetTimeManufacture(image.data(), &back);
  EXPECT_EQ(back.ModelYear_B, 1);
  EXPECT_EQ(back.Week_UB, 0);
  EXPECT_EQ(back.Year_UB, 30);

  const _EDIDSTRUCTURE v{1, 4};
  image = ExpectAccepted([&](std::vector<uint8_t>& im) {
    SetEDIDVersion(im.data(), &v, Size(im));
    return 0;
  });
  _EDIDSTRUCTURE vb{};
  GetEDIDVersion(image.data(), &vb);
  EXPECT_EQ(vb.Version_UB, 1);
  EXPECT_EQ(vb.Revision_UB, 4);
}

TEST(EdidBase, VideoInputDefinition) {
  // Every byte value decodes and encodes back to itself.
  for (int b = 0; b < 256; ++b) {
    std::vector<uint8_t> image = MakeSpoiltImage();
    image[20] = static_cast<uint8_t>(b);
    _VIDEOINPUTDEF v{};
    GetVideoInputDef(image.data(), &v);
    // The complement flips all eight bits, so a bit that Set leaves alone cannot pass by chance.
    image[20] = static_cast<uint8_t>(~b);
    SetVideoInputDef(image.data(), &v, Size(image));
    EXPECT_EQ(image[20], b);
  }
  // Codes out of their width (an unselected combo box gives -1) and stray flags stay in their bits.
  _VIDEOINPUTDEF analog{};
  // -1 keeps two bits, 3 << 5 = 0x60, and the flag 5 becomes a single 1, giving 0x61. Without the
  // mask, -1 would also set bit 7 and turn the input digital.
  analog.SignalLevel = static_cast<_SIGNALLEVEL>(-1);
  analog.Serration_B = 5;
  auto image = ExpectAccepted([&](std::vector<uint8_t>& im) {
    SetVideoInputDef(im.data(), &analog, Size(im));
    return 0;
  });
  EXPECT_EQ(image[20], 0x61) << "analog stays analog";
  _VIDEOINPUTDEF digital{};
  // Any non-zero flag gives 0x80, depth 9 keeps three bits (1 << 4 = 0x10) and interface 0x15
  // keeps four (5), which add up to 0x95.
  digital.Digital_B = -1;
  digital.ColorBitDepth = static_cast<_COLORBIT>(9);
  digital.VideoInterface = static_cast<_VIDEOINTERFACE>(0x15);
  image = ExpectAccepted([&](std::vector<uint8_t>& im) {
    SetVideoInputDef(im.data(), &digital, Size(im));
    return 0;
  });
  EXPECT_EQ(image[20], 0x95);
  // A Get keeps the fields of the other case.
  _VIDEOINPUTDEF kept{};
  kept.Setup_B = 42;
  kept.ColorBitDepth = ColorBit10;
  // 0xA5 has bit 7 set, so it is digital: bits 6-4 hold 2 for 8-bit colour and bits 3-0 hold 5 for
  // DisplayPort. The analog field Setup_B must therefore keep its 42.
  image[20] = 0xA5;
  GetVideoInputDef(image.data(), &kept);
  EXPECT_EQ(kept.Setup_B, 42);
  EXPECT_EQ(kept.ColorBitDepth, ColorBit8);
  EXPECT_EQ(kept.VideoInterface, VideoInterfaceDisplayPort);
}

// Sets a ratio with both sizes at 0, checks the return code and, for a refusal, that no byte
// changed. Callers then only need to check the bytes of accepted ratios.
std::vector<uint8_t> SetSize(_RATIO mode, float r, int32_t expectCode) {
  std::vector<uint8_t> image = MakeSpoiltImage();
  const std::vector<uint8_t> before = image;
  _SCREENSIZE s{mode, 0, 0, r};
  EXPECT_EQ(SetScreenSize(image.data(), &s, Size(image)), expectCode) << mode << " " << r;
  if (expectCode != 0) {
    EXPECT_EQ(image, before);
  }
  return image;
}

TEST(EdidBase, ScreenSizeRatios) {
  struct Case {
    _RATIO mode;
    float r;
    int32_t code;
    uint8_t b21, b22;
  };
  // Landscape stores ratio * 100 - 99 in byte 21, so 1.78 gives 79 = 0x4F. Portrait stores 100 /
  // ratio - 99 in byte 22, so 0.5625 gives 78.8, rounded to 79. At 0.28 the result is 258, and the
  // expected byte is the limit 0xFF. NaN is listed because each comparison with it is false, so a
  // check written as "below minimum or above maximum" would let it through.
  const Case cases[] = {
      {RatioLandscape, 3.54f, 0, 0xFF, 0x00}, {RatioLandscape, 1.78f, 0, 0x4F, 0x00},
      {RatioLandscape, 1.0f, 0, 0x01, 0x00},  {RatioLandscape, 1.005f, 0, 0x01, 0x00},  // double rounding
      {RatioLandscape, 0.99f, 1, 0, 0},       {RatioLandscape, 3.55f, 1, 0, 0},
      {RatioPortrait, 0.28f, 0, 0x00, 0xFF},  {RatioPortrait, 0.5625f, 0, 0x00, 0x4F},
      {RatioPortrait, 0.99f, 0, 0x00, 0x02},  {RatioPortrait, 1.0f, 0, 0x00, 0x01},
      {RatioPortrait, 1.01f, 1, 0, 0},        {RatioPortrait, 0.27f, 1, 0, 0},
      {RatioLandscape, std::numeric_limits<float>::quiet_NaN(), 1, 0, 0},
      {RatioPortrait, std::numeric_limits<float>::quiet_NaN(), 1, 0, 0},
      {RatioLandscape, std::numeric_limits<float>::infinity(), 1, 0, 0},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> image = SetSize(c.mode, c.r, c.code);
    if (c.code != 0) continue;
    EXPECT_EQ(image[21], c.b21) << c.r;
    EXPECT_EQ(image[22], c.b22) << c.r;
    EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0);
  }
  _SCREENSIZE back{};
  std::vector<uint8_t> image = SetSize(RatioPortrait, 0.28f, 0);
  EXPECT_EQ(GetScreenSize(image.data(), &back), 0);
  EXPECT_EQ(back.Ratio, RatioPortrait);
  // The stored 255 stands for 100 / (255 + 99) = 0.2825, not the 0.28 that was set.
  EXPECT_NEAR(back.AspectRatio_f, 0.2825, 1e-4);
  // A mode the codec does not know writes nothing but still ends with the checksum pass.
  image = SetSize(static_cast<_RATIO>(3), 2.0f, 0);
  EXPECT_EQ(image[21], 0);
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0);
}

TEST(EdidBase, ScreenSizeEveryStoredByteRoundTrips) {
  // The ratio encodes compute in double on the float value and round half up, so every stored
  // byte decodes and encodes back to itself.
  for (int v = 1; v < 256; ++v) {
    // The value starts at 1 because two zero bytes mean an undefined size, for which Get returns
    // 1.
    for (const bool portrait : {false, true}) {
      std::vector<uint8_t> image = MakeSpoiltImage();
      image[21] = portrait ? 0 : static_cast<uint8_t>(v);
      image[22] = portrait ? static_cast<uint8_t>(v) : 0;
      _SCREENSIZE s{};
      ASSERT_EQ(GetScreenSize(image.data(), &s), 0);
      // Both bytes are overwritten, so Set must also write the zero that tells landscape from
      // portrait.
      image[21] = image[22] = 0x33;
      ASSERT_EQ(SetScreenSize(image.data(), &s, Size(image)), 0) << v << " " << portrait;
      EXPECT_EQ(image[21], portrait ? 0 : v);
      EXPECT_EQ(image[22], portrait ? v : 0);
    }
  }
}

TEST(EdidBase, ScreenSizeInCentimetres) {
  std::vector<uint8_t> image = MakeSpoiltImage();
  _SCREENSIZE s{RatioScreenSize, 50, 30, 0.0f};
  EXPECT_EQ(SetScreenSize(image.data(), &s, Size(image)), 0);
  EXPECT_EQ(image[21], 50);
  EXPECT_EQ(image[22], 30);
  // Starts in another mode with a ratio of 9, to show which fields Get replaces and which it
  // leaves.
  _SCREENSIZE back{RatioLandscape, 0, 0, 9.0f};
  EXPECT_EQ(GetScreenSize(image.data(), &back), 0);
  EXPECT_EQ(back.Ratio, RatioScreenSize);
  EXPECT_EQ(back.HSize_UB, 50);
  EXPECT_EQ(back.VSize_UB, 30);
  EXPECT_EQ(back.AspectRatio_f, 9.0f) << "the ratio field belongs to the other modes";

  // Writing 50 and 0 as they are would read back as a landscape ratio of 1.49, so both bytes must
  // be cleared.
  s.VSize_UB = 0;  // one size missing: the size is undefined
  EXPECT_EQ(SetScreenSize(image.data(), &s, Size(image)), 0);
  EXPECT_EQ(image[21], 0);
  EXPECT_EQ(image[22], 0);
  // With an undefined size Get returns 1, and the caller's record must keep its old values.
  back = {RatioPortrait, 1, 2, 3.0f};
  EXPECT_EQ(GetScreenSize(image.data(), &back), 1);
  EXPECT_EQ(back.Ratio, RatioPortrait);
  EXPECT_EQ(back.HSize_UB, 1);
}

TEST(EdidBase, Gamma) {
  struct Case {
    float gamma;
    int32_t code;
    uint8_t byte;
  };
  // The byte is gamma * 100 - 100, so 2.2 gives 120 = 0x78 and 3.54 gives 254. 3.55 would give
  // 255, which is the undefined marker, and is refused. 0.0 lies outside the range but is accepted
  // as the way to write that marker.
  const Case cases[] = {
      {0.0f, 0, 0xFF}, {2.2f, 0, 0x78},  {3.54f, 0, 0xFE}, {1.0f, 0, 0x00},
      {1.005f, 0, 0x00},  // double on the float value rounds 0.4999... down
      {3.55f, 1, 0},   {0.99f, 1, 0},    {-1.0f, 1, 0},    {std::numeric_limits<float>::quiet_NaN(), 1, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = MakeSpoiltImage();
    const std::vector<uint8_t> before = image;
    EXPECT_EQ(SetGamma(image.data(), &c.gamma, Size(image)), c.code) << c.gamma;
    if (c.code != 0) {
      EXPECT_EQ(image, before);
      continue;
    }
    EXPECT_EQ(image[23], c.byte) << c.gamma;
    EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0);
  }
  // Every stored value 0..254 decodes and encodes back to itself; 0xFF is undefined.
  for (int b = 0; b < 255; ++b) {
    std::vector<uint8_t> image = MakeSpoiltImage();
    image[23] = static_cast<uint8_t>(b);
    float g = 0;
    ASSERT_EQ(GetGamma(image.data(), &g), 0);
    image[23] = 0x11;
    ASSERT_EQ(SetGamma(image.data(), &g, Size(image)), 0) << b;
    EXPECT_EQ(image[23], b);
  }
  std::vector<uint8_t> image = MakeSpoiltImage();
  image[23] = 0xFF;
  float g = 7.0f;
  EXPECT_EQ(GetGamma(image.data(), &g), 1);
  EXPECT_EQ(g, 7.0f);
}

TEST(EdidBase, FeatureSupportColourCodeSource) {
  _FEATURESUPPORT f{1, 1, 1, ColorTypeRGB, ColorEncRGB444YCrCb422, 1, 1, 1};
  struct Case {
    int32_t digital;
    uint8_t revision;
    uint8_t byte;
  };
  // Bits 4-3 take the colour encoding (2, byte 0xF7) for digital input at revision 4, and
  // otherwise the colour type (1, byte 0xEF). The case with -1 shows that any non-zero value
  // counts as digital.
  const Case cases[] = {{1, 4, 0xF7}, {1, 3, 0xEF}, {0, 4, 0xEF}, {-1, 4, 0xF7}};
  for (const Case& c : cases) {
    auto image = ExpectAccepted([&](std::vector<uint8_t>& im) {
      SetFeatureSupport(im.data(), &f, c.digital, Size(im), c.revision);
      return 0;
    });
    EXPECT_EQ(image[24], c.byte) << c.digital << " rev " << int(c.revision);
  }
  // The flag 3 becomes one bit, 0x80, and -1 keeps two bits, 3 << 3 = 0x18.
  _FEATURESUPPORT stray{3, 0, 0, static_cast<_COLORTYPE>(-1), ColorEncRGB444, 0, 0, 0};
  auto image = ExpectAccepted([&](std::vector<uint8_t>& im) {
    SetFeatureSupport(im.data(), &stray, 0, Size(im), 3);
    return 0;
  });
  EXPECT_EQ(image[24], 0x98) << "code -1 stays in bits 4-3";
  for (int b = 0; b < 256; ++b) {
    image[24] = static_cast<uint8_t>(b);
    _FEATURESUPPORT back{};
    GetFeatureSupport(image.data(), &back);
    // Get is told neither the input kind nor the revision, so it puts the same 2-bit code in both
    // fields and leaves the choice to the caller. That lets Set pick either one and still restore
    // the byte.
    EXPECT_EQ(back.ColorType, back.ColorEncFormat);
    image[24] = static_cast<uint8_t>(~b);
    SetFeatureSupport(image.data(), &back, 1, Size(image), 4);
    EXPECT_EQ(image[24], b);
  }
}

TEST(EdidBase, Chromaticity) {
  _CHROMAPOINT c{};
  c.RedX_UW = 1023;
  auto image = ExpectAccepted([&](std::vector<uint8_t>& im) {
    SetChromaticity(im.data(), &c, Size(im));
    return 0;
  });
  // A coordinate has ten bits: the upper eight fill byte 27, and the lower two go to bits 7-6 of
  // byte 25, hence 0xC0.
  EXPECT_EQ(image[27], 0xFF);
  EXPECT_EQ(image[25], 0xC0);
  EXPECT_EQ(image[26], 0x00);

  // Each field's low bits in its own 2-bit slot, high bits in its own byte.
  const _CHROMAPOINT all{0x3FD, 0x002, 0x101, 0x0FF, 0x200, 0x001, 0x140, 0x152};
  image = ExpectAccepted([&](std::vector<uint8_t>& im) {
    SetChromaticity(im.data(), &all, Size(im));
    return 0;
  });
  // The first two bytes collect the low bit pairs: 01, 10, 01, 11 make 0x67 for red and green, and
  // 00, 01, 00, 10 make 0x12 for blue and white. The other eight are each value shifted right by
  // two, such as 0x3FD >> 2 = 0xFF.
  const std::vector<uint8_t> expected = {0x67, 0x12, 0xFF, 0x00, 0x40, 0x3F, 0x80, 0x00, 0x50, 0x54};
  EXPECT_EQ(std::vector<uint8_t>(image.begin() + 25, image.begin() + 35), expected);
  _CHROMAPOINT back{};
  GetChromaticity(image.data(), &back);
  EXPECT_EQ(std::memcmp(&back, &all, sizeof back), 0);

  _CHROMAPOINT over{};
  over.RedY_UW = 0x7FF;  // past 10 bits: must not reach red x
  image = ExpectAccepted([&](std::vector<uint8_t>& im) {
    SetChromaticity(im.data(), &over, Size(im));
    return 0;
  });
  // 0x7FF is cut to 0x3FF, so byte 28 gets 0xFF and the low pair 11 lands in bits 5-4 as 0x30.
  EXPECT_EQ(image[25], 0x30);
  EXPECT_EQ(image[27], 0x00);
  EXPECT_EQ(image[28], 0xFF);
}

}  // namespace
