#include "cea/codec/cea_speakeralloc.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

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
      {"longer block keeps its bytes past the flags", "85 01 80 04 11 22", "85 01 80 04 11 22"},
      {"longest block", "9F 01 80 04 A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF B0 B1 B2 B3 B4 B5 B6 B7 B8 B9 BA BB",
       "9F 01 80 04 A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF B0 B1 B2 B3 B4 B5 B6 B7 B8 B9 BA BB"},
      {"length beyond the view keeps what the view holds", "9F 01 80 04 11", "84 01 80 04 11"},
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
  // The free-space term counts the kept bytes.
  RoundTrip("85 01 80 04 11 22", DecodeSpeakerAllocBlock, EncodeSpeakerAllocBlock, &Decoded);
  EXPECT_EQ(EmptySpaceSpeakerAllocBlock(&Decoded), 6);
}

}  // namespace
