/*
 * Exercises the two blocks that list video codes, the plain one and the YCbCr 4:2:0 one, together
 * with the table that gives each code its label. Hex text is decoded into a record and encoded
 * again, so one case shows both the fields read and the bytes written. The remaining tests cover
 * the native flag inside a code byte, a count larger than the array, and table lookup.
 */
#include "cea/codec/cea_video.h"
#include "cea/codec/cea_vic_table.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

TEST(VideoBlock, DefaultElements) {
  EXPECT_EQ((DefaultBytes<_CEAVIDEOBLOCK>(DefaultVideoBlock, EncodeVideoBlock)), "41 01");
  EXPECT_EQ((DefaultBytes<_CEAYCBCR420VIDEOBLOCK>(DefaultYCbCr420VideoBlock, EncodeYCbCr420VideoBlock)),
            "E2 0E 01");
}

TEST(VideoBlock, SVDNativeFlagOnlyForVics1To64) {
  struct Case {
    uint8_t Byte;
    int32_t Native;
    uint8_t Vic;
  };
  // Bit 7 means native only when the low seven bits are 1 to 64: 0x90 is native 16, while 0xC1 has
  // 65 there and is read whole as code 193. This is also why a native 65 must lose its flag on
  // encoding, as 0xC1 would come back as 193.
  const Case Cases[] = {{0x90, 1, 16}, {0x10, 0, 16}, {0xC0, 1, 64}, {0x41, 0, 65}, {0xC1, 0, 193},
                        {0x80, 0, 128}, {0x00, 0, 0},  {0xFF, 0, 255}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Byte));
    const _CEASHORTVIDEODESCRIPTOR Svd = DecodeSVD(C.Byte);
    EXPECT_EQ(Svd.Native_B, C.Native);
    EXPECT_EQ(Svd.VIC_UB, C.Vic);
    EXPECT_EQ(EncodeSVD(Svd), C.Byte);
  }
  // A native flag on a plain code is not written.
  EXPECT_EQ(EncodeSVD({1, 65}), 0x41);
}

TEST(VideoBlock, Table) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    uint8_t Count;
  };
  const std::string Full = "5F " + Repeat("10", 31);
  const std::string Full420 = "FF 0E " + Repeat("61", 30);
  const Case Cases[] = {
      {"three codes", "43 90 41 C1", "43 90 41 C1", 3},
      {"31 codes fill the block", Full, Full, 31},
      {"no code", "40", "40", 0},
      {"length beyond the block keeps what is there", "45 90 10", "42 90 10", 2},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEAVIDEOBLOCK Decoded{};
    EXPECT_EQ(RoundTrip(C.In, DecodeVideoBlock, EncodeVideoBlock, &Decoded), C.Out);
    EXPECT_EQ(Decoded.SVDNb_UB, C.Count);
    EXPECT_EQ(EmptySpaceVideoBlock(&Decoded), 1 + C.Count);
  }
  // Here the length field also counts the extended tag, so E3 holds two codes and FF holds 30. A
  // length of 0 decodes to no codes but is encoded as E1, because the tag byte is written again.
  const Case Cases420[] = {
      {"two codes", "E3 0E 10 C1", "E3 0E 10 C1", 2},
      {"30 codes fill the block", Full420, Full420, 30},
      {"extended tag only", "E1 0E", "E1 0E", 0},
      {"length field 0 has no code", "E0", "E1 0E", 0},
      {"length beyond the block", "EF 0E 04", "E2 0E 04", 1},
  };
  for (const Case& C : Cases420) {
    SCOPED_TRACE(C.Name);
    _CEAYCBCR420VIDEOBLOCK Decoded{};
    EXPECT_EQ(RoundTrip(C.In, DecodeYCbCr420VideoBlock, EncodeYCbCr420VideoBlock, &Decoded), C.Out);
    EXPECT_EQ(Decoded.SVDNb_UB, C.Count);
    EXPECT_EQ(EmptySpaceYCbCr420VideoBlock(&Decoded), 2 + C.Count);
  }
}

TEST(VideoBlock, EncoderNeverReadsPastTheArray) {
  _CEAVIDEOBLOCK Video{};
  // The 5-bit length stops at 31, so a count of 40 gives one header byte and 31 codes.
  Video.SVDNb_UB = 40;
  std::vector<uint8_t> Out;
  EncodeVideoBlock(&Video, Out);
  EXPECT_EQ(Out.size(), 32u);
  EXPECT_EQ(Out[0], 0x5F);
}

TEST(VICTable, OrderLookupAndLabels) {
  ASSERT_EQ(kVICListVideoFormats.size(), 155u);
  // Looking up each row's own code must give that row's index, which also fails if a code appears
  // twice.
  for (std::size_t i = 0; i < kVICListVideoFormats.size(); ++i) {
    EXPECT_EQ(VICListPosition(kVICListVideoFormats[i].VIC), static_cast<int>(i));
  }
  EXPECT_EQ(VICListPosition(128), -1);
  EXPECT_EQ(VICListPosition(192), -1);
  EXPECT_EQ(VICListPosition(220), -1);
  struct Label {
    int32_t Vic;
    const char* Text;
  };
  const Label Labels[] = {{1, "640x480p 60Hz 4:3"},
                          {16, "1920x1080p 60Hz 16:9"},
                          {64, "1920x1080p 100Hz 16:9"},
                          {127, "5120x2160p 2x100Hz 64:27"},
                          {193, "5120x2160p 2x120Hz 64:27"},
                          {219, "4096x2160p 120Hz 64:27"},
                          {0, "Other"}};
  for (const Label& L : Labels) {
    EXPECT_STREQ(kVICListVideoFormats[VICListPosition(L.Vic)].VideoFormat, L.Text);
  }
}

}  // namespace
