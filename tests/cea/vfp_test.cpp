#include "cea/codec/cea_vfp.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

TEST(VFPAndY420CMBlocks, DefaultElements) {
  EXPECT_EQ((DefaultBytes<_CEAVFPBLOCK>(DefaultVFPBlock, EncodeVFPBlock)), "E1 0D");
  EXPECT_EQ((DefaultBytes<_CEAY420CMBLOCK>(DefaultY420CMBlock, EncodeY420CMBlock)), "E1 0F");
}

TEST(VFPAndY420CMBlocks, Table) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    uint8_t Count;
  };
  const Case VFP[] = {
      {"three references copied unchanged", "E4 0D 10 81 C1", "E4 0D 10 81 C1", 3},
      {"unknown reference kept", "E2 0D 96", "E2 0D 96", 1},
      {"length field 0", "E0", "E1 0D", 0},
      {"length beyond the block", "E8 0D 01 02", "E3 0D 01 02", 2},
  };
  for (const Case& C : VFP) {
    SCOPED_TRACE(C.Name);
    _CEAVFPBLOCK Decoded{};
    EXPECT_EQ(RoundTrip(C.In, DecodeVFPBlock, EncodeVFPBlock, &Decoded), C.Out);
    EXPECT_EQ(Decoded.SVRNb_UB, C.Count);
    EXPECT_EQ(EmptySpaceVFPBlock(&Decoded), 2 + C.Count);
  }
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
