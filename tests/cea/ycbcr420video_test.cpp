/*
 * Checks a list of video codes behind extended tag 0E, comparing bytes, code count and size after
 * each round trip.
 */
#include "cea/codec/cea_ycbcr420video.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

TEST(YCbCr420VideoBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEAYCBCR420VIDEOBLOCK>(DefaultYCbCr420VideoBlock, EncodeYCbCr420VideoBlock)),
            "E2 0E 01");
}

TEST(YCbCr420VideoBlock, Table) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    uint8_t Count;
  };
  // The tag takes one of the 31 payload bytes, so 30 codes are the maximum.
  const std::string Full = "FF 0E " + Repeat("61", 30);
  // A block without even the tag byte, E0, gains it on encoding and becomes E1 0E.
  const Case Cases[] = {
      {"two codes", "E3 0E 10 C1", "E3 0E 10 C1", 2},
      {"30 codes fill the block", Full, Full, 30},
      {"extended tag only", "E1 0E", "E1 0E", 0},
      {"length field 0 has no code", "E0", "E1 0E", 0},
      {"length beyond the block", "EF 0E 04", "E2 0E 04", 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEAYCBCR420VIDEOBLOCK Decoded{};
    EXPECT_EQ(RoundTrip(C.In, DecodeYCbCr420VideoBlock, EncodeYCbCr420VideoBlock, &Decoded), C.Out);
    EXPECT_EQ(Decoded.SVDNb_UB, C.Count);
    EXPECT_EQ(EmptySpaceYCbCr420VideoBlock(&Decoded), 2 + C.Count);
  }
}

}  // namespace
