#include "cea/codec/cea_hdmiaudio.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "extension_fixture.h"

namespace {

TEST(HDMIAudioBlock, DefaultElement) {
  // E3 holds tag code 7 in its top three bits and length 3 in the low five. With no audio
  // descriptor, no speaker descriptor follows.
  EXPECT_EQ((DefaultBytes<_CEAHDMIAUDIOBLOCK>(DefaultHDMIAudioBlock, EncodeHDMIAudioBlock)), "E3 12 00 00");
}

TEST(HDMIAudioBlock, Table) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    uint8_t Count;
  };
  std::string Seven = "FF 12 00 07";
  for (int i = 0; i < 7; ++i) Seven += " 01 07 04 07";
  const Case Cases[] = {
      {"one L-PCM descriptor, 22.2", "EB 12 00 01 01 07 04 07 05 00 00 20",
       "EB 12 00 01 01 07 04 07 05 00 00 20", 1},
      {"multi-stream, no descriptor", "E3 12 07 00", "E3 12 07 00", 0},
      {"One Bit Audio keeps its fourth byte; 32 channels", "EB 12 02 01 09 1F 7F 5A 01 02 03 30",
       "EB 12 02 01 09 1F 7F 5A 01 02 03 30", 1},
      {"reserved bits kept", "EB 12 F8 F9 F1 E7 84 FF FF 00 E0 2F", "EB 12 F8 F9 F1 E7 84 FF FF 00 E0 2F", 1},
      {"a type nibble naming no type is kept", "EB 12 00 01 01 07 04 07 01 00 00 70",
       "EB 12 00 01 01 07 04 07 01 00 00 70", 1},
      // Seven announced, six held: the seventh stands where the speaker descriptor goes, and
      // comes back as it was, the count of seven with it.
      {"count of seven", Seven, Seven, 6},
      {"count of seven, no descriptor", "E3 12 00 07", "E3 12 00 07", 0},
      // No speaker descriptor after the descriptor: none is made up.
      {"no speaker descriptor", "E7 12 00 01 01 01 07 07", "E7 12 00 01 01 01 07 07", 1},
      // Whole descriptors are decoded; the bytes after them come back as they were.
      {"descriptors cut short by the block", "EF 12 00 02 01 07 04 07 01", "E8 12 00 02 01 07 04 07 01", 1},
      {"bytes after the speaker descriptor", "ED 12 00 01 01 07 04 07 05 00 00 20 AA BB",
       "ED 12 00 01 01 07 04 07 05 00 00 20 AA BB", 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEAHDMIAUDIOBLOCK Decoded{};
    EXPECT_EQ(RoundTrip(C.In, DecodeHDMIAudioBlock, EncodeHDMIAudioBlock, &Decoded), C.Out);
    EXPECT_EQ(Decoded.HDMI3DAudioDescNb_UB, C.Count);
    EXPECT_EQ(EmptySpaceHDMIAudioBlock(&Decoded), HexBytes(C.Out).size());
  }
}

TEST(HDMIAudioBlock, AnyNonZeroFlagSetsItsBit) {
  // One L-PCM descriptor, no rate, no size, no speaker descriptor; each flag is set to 2.
  const std::string In = "E7 12 00 01 01 01 00 00";
  struct Case {
    const char* Name;
    std::function<void(_CEAHDMIAUDIOBLOCK&)> Set;
    std::string Out;
  };
  const Case Cases[] = {
      {"rate", [](_CEAHDMIAUDIOBLOCK& E) { E.HDMI3DAudioDesc_X[0].Freq48kHz_B = 2; }, "E7 12 00 01 01 01 04 00"},
      {"sample size", [](_CEAHDMIAUDIOBLOCK& E) { E.HDMI3DAudioDesc_X[0].Size24Bit_B = 2; }, "E7 12 00 01 01 01 00 04"},
      {"non-mixed", [](_CEAHDMIAUDIOBLOCK& E) { E.NonMixed_B = 2; }, "E7 12 04 01 01 01 00 00"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEAHDMIAUDIOBLOCK E{};
    RoundTrip(In, DecodeHDMIAudioBlock, EncodeHDMIAudioBlock, &E);
    C.Set(E);
    std::vector<uint8_t> Out;
    EncodeHDMIAudioBlock(&E, Out);
    EXPECT_EQ(HexText(Out), C.Out);
  }
}

TEST(HDMIAudioBlock, ChannelCodeAndDescriptorCap) {
  _CEAHDMIAUDIOBLOCK E{};
  // Above the limit of six, where 4 + 6 x 4 + 4 already makes 32 bytes.
  E.HDMI3DAudioDescNb_UB = 9;
  for (auto& d : E.HDMI3DAudioDesc_X) d.AudioFormatCode_UB = 1;
  std::vector<uint8_t> Out;
  EncodeHDMIAudioBlock(&E, Out);
  ASSERT_EQ(Out.size(), 32u);
  EXPECT_EQ(Out[3], 6);
  EXPECT_EQ(Out[5], 0);  // channels 0 taken as 1
}

}  // namespace
