#include "edid/edid_timings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "image_fixture.h"

using edid_test::MakeImage;
using edid_test::MakeSpoiltImage;
using edid_test::Size;

namespace {

std::array<uint8_t, 2> Encode(uint16_t h, _ASPECTRATIO ar, uint8_t refresh) {
  const _STANDARDTIMING t{h, ar, refresh};
  std::array<uint8_t, 2> out{};
  EncodeStandardTimingCode(&t, out.data());
  return out;
}

TEST(EdidTimings, StandardTimingCodeTable) {
  struct Case {
    uint8_t a, b;
    uint16_t h;
    _ASPECTRATIO ar;
    uint8_t refresh;
  };
  const Case cases[] = {
      {0x01, 0x01, 256, AspectRatio16x10, 61},  // the "unused" marker decodes as a real timing
      {0xD1, 0xC0, 1920, AspectRatio16x9, 60},
      {0x81, 0x80, 1280, AspectRatio5x4, 60},
      {0x61, 0x40, 1024, AspectRatio4x3, 60},
      {0xFF, 0xFF, 2288, AspectRatio16x9, 123},
      {0xFF, 0x3F, 2288, AspectRatio16x10, 123},
      {0x00, 0x00, 248, AspectRatio16x10, 60},
  };
  for (const Case& c : cases) {
    _STANDARDTIMING t{};
    DecodeStandardTimingCode(c.a, c.b, &t);
    EXPECT_EQ(t.HActive_UW, c.h);
    EXPECT_EQ(t.AspectRatio, c.ar);
    EXPECT_EQ(t.Refresh_UB, c.refresh);
    EXPECT_EQ(Encode(c.h, c.ar, c.refresh), (std::array<uint8_t, 2>{c.a, c.b})) << c.h << " " << int(c.refresh);
  }
}

TEST(EdidTimings, StandardTimingEncoderMasksEachPart) {
  // Without range tests (the 0xFA descriptor use), a bad part must not spill into its neighbour.
  EXPECT_EQ(Encode(1920, AspectRatio16x9, 0)[1], 0xC0 | ((0 - 60) & 0x3F));
  EXPECT_EQ(Encode(1920, static_cast<_ASPECTRATIO>(7), 60)[1], 0xC0);
  EXPECT_EQ(Encode(1920, static_cast<_ASPECTRATIO>(-1), 61)[1], 0xC1);
  EXPECT_EQ(Encode(2296, AspectRatio16x10, 60)[0], 0x00);  // 2296 / 8 - 31 = 256 wraps to 0
}

TEST(EdidTimings, SetStandardTimingsWritesAllEight) {
  std::vector<uint8_t> image = MakeSpoiltImage();
  _STANDARDTIMING t[8];
  for (int i = 0; i < 8; ++i) t[i] = {static_cast<uint16_t>(256 + 8 * i), AspectRatio4x3, static_cast<uint8_t>(60 + i)};
  t[7] = {1920, AspectRatio16x9, 60};
  EXPECT_EQ(SetStandardTimings(image.data(), t, Size(image)), 0);
  const std::vector<uint8_t> expected = {0x01, 0x40, 0x02, 0x41, 0x03, 0x42, 0x04, 0x43,
                                         0x05, 0x44, 0x06, 0x45, 0x07, 0x46, 0xD1, 0xC0};
  EXPECT_EQ(std::vector<uint8_t>(image.begin() + 38, image.begin() + 54), expected);
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0);

  _STANDARDTIMING back[8] = {};
  GetStandardTimings(image.data(), back);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(back[i].HActive_UW, t[i].HActive_UW);
    EXPECT_EQ(back[i].AspectRatio, t[i].AspectRatio);
    EXPECT_EQ(back[i].Refresh_UB, t[i].Refresh_UB);
  }
}

TEST(EdidTimings, SetStandardTimingsAcceptsBothBounds) {
  std::vector<uint8_t> image = MakeSpoiltImage();
  _STANDARDTIMING t[8];
  for (auto& e : t) e = {2288, AspectRatio16x9, 123};
  t[3] = {256, AspectRatio16x10, 60};
  EXPECT_EQ(SetStandardTimings(image.data(), t, Size(image)), 0);
  EXPECT_EQ(image[38], 0xFF);
  EXPECT_EQ(image[39], 0xFF);
  EXPECT_EQ(image[44], 0x01);
  EXPECT_EQ(image[45], 0x00);
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0);
}

TEST(EdidTimings, SetStandardTimingsIsAllOrNothing) {
  // Every entry is tested before any is written, so a refused entry leaves all eight as they were.
  struct Case {
    int entry;
    uint16_t h;
    uint8_t refresh;
    uint8_t code;
  };
  const Case cases[] = {
      {4, 2296, 60, 1}, {4, 1924, 60, 1}, {4, 248, 60, 1}, {0, 0, 60, 1},
      {4, 1920, 124, 2}, {4, 1920, 59, 2}, {7, 1920, 0, 2},
      {4, 2296, 124, 1},  // both bad: the horizontal test comes first
  };
  for (const Case& c : cases) {
    _STANDARDTIMING t[8];
    for (auto& e : t) e = {1024, AspectRatio4x3, 75};
    t[c.entry] = {c.h, AspectRatio16x9, c.refresh};
    std::vector<uint8_t> image = edid_test::MakePatternedImage();
    const std::vector<uint8_t> before = image;
    EXPECT_EQ(SetStandardTimings(image.data(), t, Size(image)), c.code) << c.h << " " << int(c.refresh);
    EXPECT_EQ(image, before);
  }
}

TEST(EdidTimings, AStoredEntryOutOfRangeGoesBackUnchanged) {
  // Entries read from the image are written back as they are, 00 xx (248 pixels) included, so an
  // edit of another entry goes through; a value that is not the stored one is still tested.
  std::vector<uint8_t> image = MakeImage(1);
  image[40] = 0x00, image[41] = 0x4F;  // entry 1: 248 pixels, 4:3, 75 Hz
  SetChecksum(image.data(), Size(image));
  _STANDARDTIMING loaded[8];
  GetStandardTimings(image.data(), loaded);
  ASSERT_EQ(loaded[1].HActive_UW, 248);
  const std::vector<uint8_t> before = image;
  EXPECT_EQ(SetStandardTimings(image.data(), loaded, Size(image)), 0);
  EXPECT_EQ(image, before);
  _STANDARDTIMING edited[8];
  std::copy(std::begin(loaded), std::end(loaded), edited);
  edited[0] = {1920, AspectRatio16x9, 60};
  EXPECT_EQ(SetStandardTimings(image.data(), edited, Size(image)), 0);
  EXPECT_EQ(image[38], 0xD1);
  EXPECT_EQ(image[39], 0xC0);
  EXPECT_EQ(image[40], 0x00);
  EXPECT_EQ(image[41], 0x4F);
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0);
  // The same 248 pixels with another refresh rate is a new value, and refused.
  const std::vector<uint8_t> written = image;
  edited[1].Refresh_UB = 60;
  EXPECT_EQ(SetStandardTimings(image.data(), edited, Size(image)), 1);
  EXPECT_EQ(image, written);
}

TEST(EdidTimings, EstablishedTimingsKeepTheManufacturerBits) {
  // Bits 6 to 0 of byte 37 belong to the manufacturer and no widget edits them: an edit of the
  // other flags must not erase them.
  std::vector<uint8_t> image = MakeSpoiltImage();
  image[35] = 0x00;
  image[36] = 0x00;
  image[37] = 0x7F;
  _ESTABLISHEDTIMINGS e{};
  e.Timing_B[0] = 1;    // 720x400 at 70: byte 35 bit 7
  e.Timing_B[7] = 1;    // 800x600 at 60: byte 35 bit 0
  e.Timing_B[11] = -3;  // 1024x768i at 87: byte 36 bit 4; any non-zero counts as set
  e.Timing_B[16] = 1;   // 1152x870 at 75: byte 37 bit 7
  SetEstablishedTimings(image.data(), &e, Size(image));
  EXPECT_EQ(image[35], 0x81);
  EXPECT_EQ(image[36], 0x10);
  EXPECT_EQ(image[37], 0xFF);
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0);

  e.Timing_B[16] = 0;
  SetEstablishedTimings(image.data(), &e, Size(image));
  EXPECT_EQ(image[37], 0x7F);

  _ESTABLISHEDTIMINGS back{};
  for (auto& f : back.Timing_B) f = 9;
  image[35] = 0xA5;
  image[36] = 0x3C;
  image[37] = 0x80;
  GetEstablishedTimings(image.data(), &back);
  const int expected[17] = {1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 0, 0, 1};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(back.Timing_B[i], expected[i]) << "flag " << i;
}

}  // namespace
