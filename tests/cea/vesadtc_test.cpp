/*
 * Checks a transfer characteristic block whose first payload byte packs a colour into the top two
 * bits and a first value into the low six. The sample bytes after it are carried through
 * unchanged, whatever their number. Length_UB counts the colour byte and the samples, but not the
 * header.
 */
#include "cea/codec/cea_vesadtc.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

TEST(VESADTCBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEAVESADTCBLOCK>(DefaultVESADTCBlock, EncodeVESADTCBlock)), "A7 00 00 00 00 00 00 00");
  _CEAVESADTCBLOCK Fresh{};
  DefaultVESADTCBlock(&Fresh);
  EXPECT_EQ(EmptySpaceVESADTCBlock(&Fresh), 8);
}

TEST(VESADTCBlock, Table) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    uint8_t Length;
    int Color;
    uint8_t First;
  };
  // 4A is 01 001010 in binary, colour 1 and first value 10; with 30 sample bytes the length
  // reaches its maximum of 31.
  std::string ThirtyTwo = "BF 4A";
  for (int i = 0; i < 30; ++i) {
    ThirtyTwo += " 21";
  }
  const Case Cases[] = {
      {"eight samples of white", "A7 00 92 92 92 93 92 92", "A7 00 92 92 92 93 92 92", 7, 0, 0},
      {"32 samples, red from 10", ThirtyTwo, ThirtyTwo, 31, 1, 10},
      {"an odd length keeps its bytes", "A3 C5 01 02", "A3 C5 01 02", 3, 3, 5},
      {"no colour byte", "A0", "A0", 0, 0, 0},
      {"length beyond the block", "AF 80 10 20", "A3 80 10 20", 3, 2, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEAVESADTCBLOCK Decoded{};
    EXPECT_EQ(RoundTrip(C.In, DecodeVESADTCBlock, EncodeVESADTCBlock, &Decoded), C.Out);
    EXPECT_EQ(Decoded.Length_UB, C.Length);
    EXPECT_EQ(Decoded.Color, C.Color);
    EXPECT_EQ(Decoded.FirstValue_UB, C.First);
    EXPECT_EQ(EmptySpaceVESADTCBlock(&Decoded), 1 + C.Length);
  }
}

TEST(VESADTCBlock, EncoderMasksColourAndFirstValue) {
  _CEAVESADTCBLOCK E{};
  E.Color = static_cast<_CEAVESADTCCOLOR>(5);
  E.FirstValue_UB = 0x4A;
  E.Length_UB = 1;
  std::vector<uint8_t> Out;
  EncodeVESADTCBlock(&E, Out);
  // Colour 5 is cut to 1 and first value 4A to 0A, which combine to 4A.
  EXPECT_EQ(HexText(Out), "A1 4A");
  E.Length_UB = 32;
  EXPECT_FALSE(VESADTCBlockFits(&E));
}

}  // namespace
