#include "cea/codec/cea_speakeralloc.h"

#include <gtest/gtest.h>

#include <string>

#include "kind_test_support.h"

namespace {

TEST(SpeakerAllocBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEASPEAKERALLOCBLOCK>(DefaultSpeakerAllocBlock, EncodeSpeakerAllocBlock)),
            "83 00 00 00");
}

TEST(SpeakerAllocBlock, Table) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
  };
  const Case Cases[] = {
      {"every flag and unassigned bit", "83 FF FF FF", "83 FF FF FF"},
      {"only unassigned bits", "83 40 00 F8", "83 40 00 F8"},
      {"front pair and LFE", "83 03 00 00", "83 03 00 00"},
      {"longer block reads its first three bytes", "85 01 80 04 11 22", "83 01 80 04"},
      {"shorter block leaves the missing flags clear", "81 05", "83 05 00 00"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(RoundTrip<_CEASPEAKERALLOCBLOCK>(C.In, DecodeSpeakerAllocBlock, EncodeSpeakerAllocBlock), C.Out);
  }
  _CEASPEAKERALLOCBLOCK Decoded{};
  RoundTrip("83 80 80 04", DecodeSpeakerAllocBlock, EncodeSpeakerAllocBlock, &Decoded);
  EXPECT_EQ(Decoded.FLwFRw_B + Decoded.TpSiLTpSiR_B + Decoded.BtFLBtFR_B, 3);
  EXPECT_EQ(EmptySpaceSpeakerAllocBlock(&Decoded), 4);
}

}  // namespace
