/*
 * Checks a capability bitmap behind extended tag 0F, copied byte for byte, with a size of header,
 * tag and map.
 */
#include "cea/codec/cea_y420cm.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

TEST(Y420CMBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEAY420CMBLOCK>(DefaultY420CMBlock, EncodeY420CMBlock)), "E1 0F");
}

TEST(Y420CMBlock, Table) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    uint8_t Count;
  };
  // Trailing zero bytes are not trimmed, so 01 00 00 stays three bytes long. A cut-off map takes
  // the length of what is there.
  const Case Map[] = {
      {"bitmap copied unchanged", "E4 0F 01 00 00", "E4 0F 01 00 00", 3},
      {"empty map", "E1 0F", "E1 0F", 0},
      {"length beyond the block", "FF 0F 03", "E2 0F 03", 1},
  };
  for (const Case& C : Map) {
    SCOPED_TRACE(C.Name);
    _CEAY420CMBLOCK Decoded{};
    EXPECT_EQ(RoundTrip(C.In, DecodeY420CMBlock, EncodeY420CMBlock, &Decoded), C.Out);
    EXPECT_EQ(Decoded.MapLength_UB, C.Count);
    EXPECT_EQ(EmptySpaceY420CMBlock(&Decoded), 2 + C.Count);
  }
}

}  // namespace
