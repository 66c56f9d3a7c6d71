/*
 * Checks that the colorimetry block keeps its length through decoding and encoding, and that
 * setting a flag lengthens it only as far as that flag's byte. A table drives decode, an optional
 * edit and encode, then compares the bytes and the reported size.
 */
#include "cea/codec/cea_colorimetry.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

TEST(ColorimetryBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEACOLORIMETRYBLOCK>(DefaultColorimetryBlock, EncodeColorimetryBlock)), "E3 05 00 00");
}

TEST(ColorimetryBlock, FlagsAsReadAndWritten) {
  _CEACOLORIMETRYBLOCK Decoded{};
  EXPECT_EQ(RoundTrip("E3 05 FF FF", DecodeColorimetryBlock, EncodeColorimetryBlock, &Decoded), "E3 05 FF FF");
  EXPECT_EQ(Decoded.xvYCC601_B + Decoded.BT2020RGB_B + Decoded.MD3_B + Decoded.ICtCp_B + Decoded.ST2113RGB_B, 5);
  EXPECT_EQ(RoundTrip<_CEACOLORIMETRYBLOCK>("E3 05 81 40", DecodeColorimetryBlock, EncodeColorimetryBlock),
            "E3 05 81 40");
  // Cut short, the missing metadata byte reads 0 and the block keeps its length until a flag
  // there is set; a longer block keeps its bytes past the flags.
  struct Case {
    const char* Name;
    std::string In;
    int32_t _CEACOLORIMETRYBLOCK::*Field;  // set to Value, or null
    std::string Out;
    int32_t Value = 1;
  };
  // Length 1 covers only the extended tag 05. Setting ICtCp_B, bit 6 of the second flag byte,
  // needs both flag bytes, so the length rises to 3 and the first is written as 00. BT2020RGB_B is
  // bit 7 of the first byte, already inside length 2, so 21 just becomes A1.
  const Case Cases[] = {
      {"one flag byte", "E2 05 21", nullptr, "E2 05 21"},
      {"extended tag alone", "E1 05", nullptr, "E1 05"},
      {"four payload bytes", "E4 05 C0 00 00", nullptr, "E4 05 C0 00 00"},
      {"a flag inside the length", "E2 05 21", &_CEACOLORIMETRYBLOCK::BT2020RGB_B, "E2 05 A1"},
      {"a flag past the length", "E2 05 21", &_CEACOLORIMETRYBLOCK::MD0_B, "E3 05 21 01"},
      {"a flag of an empty block", "E1 05", &_CEACOLORIMETRYBLOCK::ICtCp_B, "E3 05 00 40"},
      {"a flag before the bytes past the layout", "E5 05 00 00 11 22", &_CEACOLORIMETRYBLOCK::MD3_B,
       "E5 05 00 08 11 22"},
      {"any non-zero flag is set", "E3 05 00 00", &_CEACOLORIMETRYBLOCK::BT2020RGB_B, "E3 05 80 00", 2},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEACOLORIMETRYBLOCK E{};
    RoundTrip(C.In, DecodeColorimetryBlock, EncodeColorimetryBlock, &E);
    // A null field leaves the record as decoded, so that row checks a plain round trip.
    if (C.Field != nullptr) E.*C.Field = C.Value;
    std::vector<uint8_t> Out;
    EncodeColorimetryBlock(&E, Out);
    EXPECT_EQ(HexText(Out), C.Out);
    EXPECT_EQ(EmptySpaceColorimetryBlock(&E), Out.size());
  }
}

}  // namespace
