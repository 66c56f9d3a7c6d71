#include "cea/codec/cea_hdrstaticmetadata.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "extension_fixture.h"

namespace {

TEST(HDRBlocks, DefaultElements) {
  EXPECT_EQ((DefaultBytes<_CEAHDRSTATICMETADATABLOCK>(DefaultHDRStaticMetadataBlock, EncodeHDRStaticMetadataBlock)),
            "E3 06 00 00");
  EXPECT_EQ(
      (DefaultBytes<_CEAHDRDYNAMICMETADATABLOCK>(DefaultHDRDynamicMetadataBlock, EncodeHDRDynamicMetadataBlock)),
      "E1 07");
}

TEST(HDRBlocks, StaticTable) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    uint8_t Length;
  };
  const Case Cases[] = {
      {"three luminance bytes", "E6 06 05 01 5A 3C 10", "E6 06 05 01 5A 3C 10", 6},
      {"fixed bytes only", "E3 06 0F 00", "E3 06 0F 00", 3},
      {"reserved EOTF and descriptor bits kept", "E4 06 FF FF 60", "E4 06 FF FF 60", 4},
      // The element holds three luminance bytes; the bytes past them are kept beside them.
      {"more luminance bytes than the element holds", "E8 06 01 01 11 22 33 44 55", "E8 06 01 01 11 22 33 44 55", 6},
      {"without the descriptor byte the length stays", "E2 06 05", "E2 06 05", 2},
      {"extended tag alone", "E1 06", "E1 06", 1},
      {"length beyond the block", "E7 06 01 01 40", "E4 06 01 01 40", 4},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEAHDRSTATICMETADATABLOCK Decoded{};
    EXPECT_EQ(RoundTrip(C.In, DecodeHDRStaticMetadataBlock, EncodeHDRStaticMetadataBlock, &Decoded), C.Out);
    EXPECT_EQ(Decoded.Length_UB, C.Length);
    EXPECT_EQ(EmptySpaceHDRStaticMetadataBlock(&Decoded), HexBytes(C.Out).size());
  }
}

TEST(HDRBlocks, BytesPastTheLuminanceBytesFollowTheMinLuminanceByte) {
  // They stand after byte 7 and so are written only while it is; they come back with it.
  _CEAHDRSTATICMETADATABLOCK E{};
  RoundTrip("E8 06 01 01 11 22 33 44 55", DecodeHDRStaticMetadataBlock, EncodeHDRStaticMetadataBlock, &E);
  for (const auto& [Length, Bytes] : {std::pair<uint8_t, std::string>{5, "E5 06 01 01 11 22"},
                                      {6, "E8 06 01 01 11 22 33 44 55"}}) {
    SCOPED_TRACE(Length);
    E.Length_UB = Length;
    std::vector<uint8_t> Out;
    EncodeHDRStaticMetadataBlock(&E, Out);
    EXPECT_EQ(HexText(Out), Bytes);
    EXPECT_EQ(EmptySpaceHDRStaticMetadataBlock(&E), Out.size());
  }
}

TEST(HDRBlocks, DynamicTable) {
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
    EXPECT_EQ(Decoded.Length_UB, C.Length);
    EXPECT_EQ(EmptySpaceHDRDynamicMetadataBlock(&Decoded), HexBytes(C.Out).size());
  }
}

TEST(HDRBlocks, DynamicHeaderFollowsTheBytesWritten) {
  // A length that the descriptors do not fill: the header tells what is really written.
  _CEAHDRDYNAMICMETADATABLOCK E{};
  E.Length_UB = 9;
  E.DescLength_UB[0] = 3;
  E.MetadataType_UW[0] = 0x0004;
  E.SupportFlags_UB[0] = 1;
  E.DescLength_UB[1] = 7;
  E.MetadataType_UW[1] = 0x0100;
  std::vector<uint8_t> Out;
  EncodeHDRDynamicMetadataBlock(&E, Out);
  EXPECT_EQ(HexText(Out), "ED 07 03 04 00 01 07 00 01 00 00 00 00 00");
  EXPECT_EQ(EmptySpaceHDRDynamicMetadataBlock(&E), Out.size());
}

}  // namespace
