#include "cea/codec/cea_videocap.h"

#include <gtest/gtest.h>

#include "extension_fixture.h"

namespace {

TEST(VideoCapBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEAVIDEOCAPBLOCK>(DefaultVideoCapBlock, EncodeVideoCapBlock)), "E2 00 00");
}

TEST(VideoCapBlock, FieldsAsReadAndWritten) {
  _CEAVIDEOCAPBLOCK Decoded{};
  EXPECT_EQ(RoundTrip("E2 00 E7", DecodeVideoCapBlock, EncodeVideoCapBlock, &Decoded), "E2 00 E7");
  EXPECT_EQ((_CEAVIDEOCAPBLOCK{1, 1, 2, 1, 3, 2, {}}), Decoded);
  // Bytes past the layout come back as read; a block without its payload byte keeps its length.
  EXPECT_EQ(RoundTrip<_CEAVIDEOCAPBLOCK>("E3 00 C0 C0", DecodeVideoCapBlock, EncodeVideoCapBlock), "E3 00 C0 C0");
  EXPECT_EQ(RoundTrip<_CEAVIDEOCAPBLOCK>("E1 00", DecodeVideoCapBlock, EncodeVideoCapBlock), "E1 00");
  _CEAVIDEOCAPBLOCK Short{};
  DecodeVideoCapBlock(HexBytes("E1 00"), &Short);
  Short.QS_UB = 1;
  std::vector<uint8_t> Grown;
  EncodeVideoCapBlock(&Short, Grown);
  EXPECT_EQ(HexText(Grown), "E2 00 40");
  // Fields wider than their bits are masked.
  const _CEAVIDEOCAPBLOCK Wide{3, 2, 7, 4, 5, 0, {}};
  std::vector<uint8_t> Out;
  EncodeVideoCapBlock(&Wide, Out);
  EXPECT_EQ(HexText(Out), "E2 00 B1");
}

}  // namespace
