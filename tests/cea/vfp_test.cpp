/*
 * Checks a block that lists one-byte references behind extended tag 0D, copied without judging
 * their values, and compares count and size after each round trip.
 */
#include "cea/codec/cea_vfp.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

TEST(VFPBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEAVFPBLOCK>(DefaultVFPBlock, EncodeVFPBlock)), "E1 0D");
}

TEST(VFPBlock, Table) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    uint8_t Count;
  };
  // A header of E0 lacks even the tag byte; the encoder adds it, so the result is E1 0D with no
  // references.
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
}

}  // namespace
