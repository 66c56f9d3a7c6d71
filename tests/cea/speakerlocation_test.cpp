/*
 * Checks a codec for descriptor lists behind extended tag 14 (hex). A descriptor takes two bytes,
 * or five when bit 6 of its first byte announces coordinates, so the decoder has to walk the list
 * to find where each one starts. Whole descriptors are counted, and leftover bytes are kept and
 * written after them. The size and fit functions are checked against the same elements.
 */
#include "cea/codec/cea_speakerlocation.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

struct LocationCase {
  const char* Name;
  std::string In;
  std::string Out;
  // Counts whole descriptors only: E4 14 00 00 41 gives 1, with the final 41 kept as a leftover.
  uint8_t Count;
};

TEST(SpeakerLocationBlock, DefaultElementIsTheBareHeader) {
  // Kept even without descriptors, so that no loaded block disappears on a rewrite.
  EXPECT_EQ((DefaultBytes<_CEASPEAKERLOCATIONDATABLOCK>(DefaultSpeakerLocationBlock, EncodeSpeakerLocationBlock)),
            "E1 14");
  _CEASPEAKERLOCATIONDATABLOCK Fresh{};
  DefaultSpeakerLocationBlock(&Fresh);
  EXPECT_EQ(EmptySpaceSpeakerLocationBlock(&Fresh), 2);
  // "+" in the editor: one zeroed descriptor.
  Fresh.SpeakerLocationDescNb_UB = 1;
  std::vector<uint8_t> Out;
  EncodeSpeakerLocationBlock(&Fresh, Out);
  EXPECT_EQ(HexText(Out), "E3 14 00 00");
}

TEST(SpeakerLocationBlock, Table) {
  // Fills the length field exactly: one tag byte plus 15 times 2 is 31. The first bytes run from
  // 20 to 29 hex, so bit 6 stays clear and no descriptor takes five bytes.
  std::string Fifteen = "FF 14";
  for (int i = 0; i < 15; ++i) {
    Fifteen += " 2" + std::to_string(i % 10) + " 0" + std::to_string(i % 10);
  }
  const LocationCase Cases[] = {
      {"two descriptors as loaded", "E8 14 00 00 41 01 40 C0 20", "E8 14 00 00 41 01 40 C0 20", 2},
      {"fifteen short descriptors fill the block", Fifteen, Fifteen, 15},
      // A descriptor announcing coordinates that the block does not hold is no descriptor; its
      // bytes come back after the others.
      {"last descriptor runs past the length", "E4 14 00 00 41", "E4 14 00 00 41", 1},
      {"coordinates cut short", "E4 14 40 01 02", "E4 14 40 01 02", 0},
      {"length beyond the block", "FF 14 00 00 21 02", "E5 14 00 00 21 02", 2},
      {"a lone byte is no descriptor", "E2 14 07", "E2 14 07", 0},
      {"no descriptor at all", "E1 14", "E1 14", 0},
  };
  for (const LocationCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    _CEASPEAKERLOCATIONDATABLOCK Decoded{};
    EXPECT_EQ(RoundTrip(Case.In, DecodeSpeakerLocationBlock, EncodeSpeakerLocationBlock, &Decoded), Case.Out);
    EXPECT_EQ(Decoded.SpeakerLocationDescNb_UB, Case.Count);
    EXPECT_TRUE(SpeakerLocationBlockFits(&Decoded));
    EXPECT_EQ(EmptySpaceSpeakerLocationBlock(&Decoded), HexBytes(Case.Out).size());
  }
}

TEST(SpeakerLocationBlock, DescriptorsAndTerm) {
  _CEASPEAKERLOCATIONDATABLOCK Decoded{};
  RoundTrip("E8 14 00 00 41 01 40 C0 20", DecodeSpeakerLocationBlock, EncodeSpeakerLocationBlock, &Decoded);
  EXPECT_EQ(Decoded.SpeakerLocationDesc_X[0].Coordinates_B, 0);
  EXPECT_EQ(Decoded.SpeakerLocationDesc_X[1].Coordinates_B, 1);
  // Data_UB holds the descriptor's raw bytes, first byte included, so index 3 of 41 01 40 C0 20 is
  // C0, which is -64 as a signed byte.
  EXPECT_EQ(static_cast<int8_t>(Decoded.SpeakerLocationDesc_X[1].Data_UB[3]), -64);
  EXPECT_EQ(EmptySpaceSpeakerLocationBlock(&Decoded), 9);
}

TEST(SpeakerLocationBlock, EncoderKeepsHeaderAndBytesInStep) {
  _CEASPEAKERLOCATIONDATABLOCK Element{};
  Element.SpeakerLocationDescNb_UB = 1;
  Element.SpeakerLocationDesc_X[0].Coordinates_B = 1;  // flag set, bit 6 of the byte not yet
  Element.SpeakerLocationDesc_X[0].Data_UB[0] = 0x21;
  Element.SpeakerLocationDesc_X[0].Data_UB[2] = 0x10;
  std::vector<uint8_t> Out;
  EncodeSpeakerLocationBlock(&Element, Out);
  // The flag adds bit 6 to the first byte (21 becomes 61) and makes the descriptor five bytes
  // long; with the tag byte the length is 6.
  EXPECT_EQ(HexText(Out), "E6 14 61 00 10 00 00");

  // Seven descriptors with coordinates (35 bytes) cannot be written whole.
  _CEASPEAKERLOCATIONDATABLOCK Over{};
  Over.SpeakerLocationDescNb_UB = 7;
  for (auto& Desc : Over.SpeakerLocationDesc_X) {
    Desc.Coordinates_B = 1;
  }
  // With the tag byte the payload would be 36, above the 31 that five length bits can hold.
  EXPECT_FALSE(SpeakerLocationBlockFits(&Over));
  Out.clear();
  EncodeSpeakerLocationBlock(&Over, Out);
  // Fatal on failure, because the next check reads the first byte.
  ASSERT_FALSE(Out.empty());
  EXPECT_EQ(Out[0], 0xE0 + Out.size() - 1);  // header still matches what follows
  EXPECT_LE(Out.size(), 32u);
}

}  // namespace
