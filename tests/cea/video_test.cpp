/*
 * Tests the video block, a header followed by one byte per video code, and the conversion of a
 * single code byte on its own. Decoding and encoding a byte must be exact inverses, and the block
 * keeps only the codes really present.
 */
#include "cea/codec/cea_video.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

TEST(VideoBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEAVIDEOBLOCK>(DefaultVideoBlock, EncodeVideoBlock)), "41 01");
}

TEST(VideoBlock, SVDNativeFlagOnlyForVics1To64) {
  struct Case {
    uint8_t Byte;
    int32_t Native;
    uint8_t Vic;
  };
  // Bit 7 is a native flag only when the low seven bits are 1 to 64: 90 is native 16, but C1 is
  // plain code 193. Writing the flag on code 65 would therefore turn it into 193.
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
}

TEST(VideoBlock, EncoderNeverReadsPastTheArray) {
  _CEAVIDEOBLOCK Video{};
  // More than the 31 codes a block can hold; the encoder must stop there, giving 32 bytes with the
  // header.
  Video.SVDNb_UB = 40;
  std::vector<uint8_t> Out;
  EncodeVideoBlock(&Video, Out);
  EXPECT_EQ(Out.size(), 32u);
  EXPECT_EQ(Out[0], 0x5F);
}

}  // namespace
