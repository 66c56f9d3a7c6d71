/*
 * Checks that HDR static metadata blocks keep their bytes through decoding and encoding, whether
 * they end early or run longer than the element's own fields. Length_UB decides how many of the
 * fields are written, and surplus bytes are held apart from them.
 */
#include "cea/codec/cea_hdrstaticmetadata.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "extension_fixture.h"

namespace {

TEST(HDRStaticMetadataBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEAHDRSTATICMETADATABLOCK>(DefaultHDRStaticMetadataBlock, EncodeHDRStaticMetadataBlock)),
            "E3 06 00 00");
}

TEST(HDRStaticMetadataBlock, Table) {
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
    // The length stops at 6, the tag, two fixed bytes and three luminance bytes, even if the
    // header says 8. It also drops to what is there: E7 with four bytes present gives 4.
    EXPECT_EQ(Decoded.Length_UB, C.Length);
    EXPECT_EQ(EmptySpaceHDRStaticMetadataBlock(&Decoded), HexBytes(C.Out).size());
  }
}

TEST(HDRStaticMetadataBlock, BytesPastTheLuminanceBytesFollowTheMinLuminanceByte) {
  // They stand after byte 7 and so are written only while it is; they come back with it.
  _CEAHDRSTATICMETADATABLOCK E{};
  RoundTrip("E8 06 01 01 11 22 33 44 55", DecodeHDRStaticMetadataBlock, EncodeHDRStaticMetadataBlock, &E);
  for (const auto& [Length, Bytes] : {std::pair<uint8_t, std::string>{5, "E5 06 01 01 11 22"},
                                      {6, "E8 06 01 01 11 22 33 44 55"}}) {
    SCOPED_TRACE(Length);
    // Length 5 leaves out 33 and with it 44 55, giving E5; length 6 brings all three back, giving
    // E8. The same element serves both passes in this order, so the second also shows that the
    // shorter encode did not discard the kept bytes.
    E.Length_UB = Length;
    std::vector<uint8_t> Out;
    EncodeHDRStaticMetadataBlock(&E, Out);
    EXPECT_EQ(HexText(Out), Bytes);
    EXPECT_EQ(EmptySpaceHDRStaticMetadataBlock(&E), Out.size());
  }
}

}  // namespace
