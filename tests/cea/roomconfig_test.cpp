#include "cea/codec/cea_roomconfig.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

struct RoomCase {
  const char* Name;
  std::string In;
  std::string Out;
  uint8_t Length;
};

TEST(RoomConfigBlock, DefaultElementIsWrittenWithItsTag) {
  // A fresh element is written at once (blocks are never left out), as tag 19 with zero payload.
  EXPECT_EQ((DefaultBytes<_CEAROOMCONFIGDATABLOCK>(DefaultRoomConfigBlock, EncodeRoomConfigBlock)),
            "EB 13 00 00 00 00 00 00 00 00 00 00");
  _CEAROOMCONFIGDATABLOCK Fresh{};
  DefaultRoomConfigBlock(&Fresh);
  EXPECT_EQ(Fresh.Length_UB, 11);
  EXPECT_EQ(Fresh.Data_UB[0], kCEAExtTagRoomConfig);
  EXPECT_EQ(EmptySpaceRoomConfigBlock(&Fresh), 12);
}

TEST(RoomConfigBlock, Table) {
  const std::string kLayout = "FF 13 45 0F 00 00 20 20 10 00 20 E0";
  const std::string kTail20 = "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF B0 B1 B2 B3";
  const RoomCase Cases[] = {
      {"speakers as loaded", "EB 13 45 0F 00 00 20 20 10 00 20 E0", "EB 13 45 0F 00 00 20 20 10 00 20 E0", 11},
      // Speaker flag clear, display data only: still a block of the image.
      {"display only", "EB 13 80 00 00 00 00 00 00 10 20 30", "EB 13 80 00 00 00 00 00 00 10 20 30", 11},
      {"short block", "E3 13 45 0F", "E3 13 45 0F", 3},
      {"length beyond the block", "EB 13 45 0F 00", "E4 13 45 0F 00", 4},
      // The record holds the 11 bytes of the layout; the bytes past it are kept beside them.
      {"longer than the layout", "EE 13 45 0F 00 00 20 20 10 00 20 E0 01 02 03",
       "EE 13 45 0F 00 00 20 20 10 00 20 E0 01 02 03", 11},
      {"longest block", kLayout + " " + kTail20, kLayout + " " + kTail20, 11},
      {"long length beyond the block", "FF 13 45 0F 00 00 20 20 10 00 20 E0 01 02",
       "ED 13 45 0F 00 00 20 20 10 00 20 E0 01 02", 11},
  };
  for (const RoomCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    _CEAROOMCONFIGDATABLOCK Decoded{};
    EXPECT_EQ(RoundTrip(Case.In, DecodeRoomConfigBlock, EncodeRoomConfigBlock, &Decoded), Case.Out);
    EXPECT_EQ(Decoded.Length_UB, Case.Length);
    EXPECT_TRUE(RoomConfigBlockFits(&Decoded));
  }
  // A record whose tag byte was never set is still written as a room configuration block.
  _CEAROOMCONFIGDATABLOCK Zeroed{};
  Zeroed.Length_UB = 11;
  std::vector<uint8_t> Out;
  EncodeRoomConfigBlock(&Zeroed, Out);
  EXPECT_EQ(HexText(Out), "EB 13 00 00 00 00 00 00 00 00 00 00");
}

TEST(RoomConfigBlock, SpeakerFlagAndFieldsLandWhereTheLayoutSays) {
  _CEAROOMCONFIGDATABLOCK Decoded{};
  RoundTrip("EB 13 45 0F 00 00 20 20 10 00 20 E0", DecodeRoomConfigBlock, EncodeRoomConfigBlock, &Decoded);
  EXPECT_NE(Decoded.Data_UB[1] & kRoomConfigSpeakerFlag, 0);
  EXPECT_EQ(Decoded.Data_UB[1] & 0x1F, 5);
  EXPECT_EQ(static_cast<int8_t>(Decoded.Data_UB[10]), -32);
  Decoded.Length_UB = 12;
  EXPECT_FALSE(RoomConfigBlockFits(&Decoded));
  Decoded.Length_UB = 11;
  Decoded.ExtraLength_UB = kRoomConfigMaxExtra + 1;
  EXPECT_FALSE(RoomConfigBlockFits(&Decoded));
}

TEST(RoomConfigBlock, BytesPastTheLayoutSurviveAnEdit) {
  // An edit of the speaker count, as the editor writes it back: the whole layout, then the tail.
  _CEAROOMCONFIGDATABLOCK Element{};
  RoundTrip("EE 13 45 0F 00 00 20 20 10 00 20 E0 01 02 03", DecodeRoomConfigBlock, EncodeRoomConfigBlock, &Element);
  EXPECT_EQ(Element.ExtraLength_UB, 3);
  Element.Data_UB[1] = static_cast<uint8_t>((Element.Data_UB[1] & ~0x1F) | 7);
  Element.Length_UB = kRoomConfigDataSize;
  std::vector<uint8_t> Out;
  EncodeRoomConfigBlock(&Element, Out);
  EXPECT_EQ(HexText(Out), "EE 13 47 0F 00 00 20 20 10 00 20 E0 01 02 03");
  EXPECT_EQ(EmptySpaceRoomConfigBlock(&Element), Out.size());
  // A block short of its layout has nothing past it; its term is its own bytes.
  _CEAROOMCONFIGDATABLOCK Short{};
  RoundTrip("E3 13 45 0F", DecodeRoomConfigBlock, EncodeRoomConfigBlock, &Short);
  EXPECT_EQ(Short.ExtraLength_UB, 0);
  EXPECT_EQ(EmptySpaceRoomConfigBlock(&Short), 4);
}

}  // namespace
