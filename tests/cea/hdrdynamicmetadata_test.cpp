/*
 * Checks that HDR dynamic metadata blocks decode into descriptors and encode back to the expected
 * bytes, including blocks whose lengths do not add up. After the header and the extended tag 07,
 * each descriptor is a length byte, a type with its low byte first and, depending on type and
 * length, further bytes.
 */
#include "cea/codec/cea_hdrdynamicmetadata.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

TEST(HDRDynamicMetadataBlock, DefaultElement) {
  EXPECT_EQ(
      (DefaultBytes<_CEAHDRDYNAMICMETADATABLOCK>(DefaultHDRDynamicMetadataBlock, EncodeHDRDynamicMetadataBlock)),
      "E1 07");
}

TEST(HDRDynamicMetadataBlock, Table) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    uint8_t Length;
  };
  const Case Cases[] = {
      {"one descriptor", "E5 07 03 01 00 02", "E5 07 03 01 00 02", 5},
      {"type 3 has no flags byte", "E8 07 02 03 00 03 04 00 05", "E8 07 02 03 00 03 04 00 05", 8},
      // What no descriptor takes comes back after the descriptors, as read.
      {"leftover byte after the descriptor", "E6 07 03 01 00 05 09", "E6 07 03 01 00 05 09", 5},
      {"second descriptor runs past the length", "E8 07 03 01 00 05 05 04 00", "E8 07 03 01 00 05 05 04 00", 5},
      {"longer descriptor keeps all its bytes", "E6 07 04 04 00 01 77", "E6 07 04 04 00 01 77", 6},
      {"length byte too short for a type", "E4 07 01 01 00", "E4 07 01 01 00", 1},
      {"length field 0", "E0", "E1 07", 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEAHDRDYNAMICMETADATABLOCK Decoded{};
    EXPECT_EQ(RoundTrip(C.In, DecodeHDRDynamicMetadataBlock, EncodeHDRDynamicMetadataBlock, &Decoded), C.Out);
    // Length_UB counts the extended tag and the whole descriptors, not the leftovers. In the
    // leftover row the header says 6, but this is 1 + 4 = 5.
    EXPECT_EQ(Decoded.Length_UB, C.Length);
    EXPECT_EQ(EmptySpaceHDRDynamicMetadataBlock(&Decoded), HexBytes(C.Out).size());
  }
}

TEST(HDRDynamicMetadataBlock, HeaderFollowsTheBytesWritten) {
  // A length that the descriptors do not fill: the header tells what is really written.
  _CEAHDRDYNAMICMETADATABLOCK E{};
  // Nine bytes cover the tag, the first descriptor (4) and half of the second (8). The second is
  // still written whole, so the header carries 1 + 4 + 8 = 13, which makes ED.
  E.Length_UB = 9;
  E.DescLength_UB[0] = 3;
  E.MetadataType_UW[0] = 0x0004;
  E.SupportFlags_UB[0] = 1;
  E.DescLength_UB[1] = 7;
  E.MetadataType_UW[1] = 0x0100;
  std::vector<uint8_t> Out;
  EncodeHDRDynamicMetadataBlock(&E, Out);
  EXPECT_EQ(HexText(Out), "ED 07 03 04 00 01 07 00 01 00 00 00 00 00");
  // The reported space must match the bytes really written, header included, even when Length_UB
  // is smaller.
  EXPECT_EQ(EmptySpaceHDRDynamicMetadataBlock(&E), Out.size());
}

}  // namespace
