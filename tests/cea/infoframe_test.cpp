#include "cea/codec/cea_infoframe.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

TEST(InfoFrameBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEAINFOFRAMEBLOCK>(DefaultInfoFrameBlock, EncodeInfoFrameBlock)), "E3 20 00 00");
  _CEAINFOFRAMEBLOCK Fresh{};
  DefaultInfoFrameBlock(&Fresh);
  EXPECT_EQ(EmptySpaceInfoFrameBlock(&Fresh), 4);
}

TEST(InfoFrameBlock, LoadedDescriptors) {
  // Processing descriptor with 2 payload bytes and 1 extra VSIF, then a Vendor-Specific descriptor
  // with one payload byte, an Audio descriptor and a type 9 descriptor with two payload bytes.
  const std::string Loaded = "EE 20 40 01 AA BB 21 03 0C 00 77 04 49 10 20";
  _CEAINFOFRAMEBLOCK E{};
  EXPECT_EQ(RoundTrip(Loaded, DecodeInfoFrameBlock, EncodeInfoFrameBlock, &E), Loaded);
  EXPECT_EQ(E.IFPDLength_UB, 2);
  EXPECT_EQ(E.AddVSIFNb_UB, 1);
  EXPECT_EQ(E.IFPDPayload_UB[1], 0xBB);
  ASSERT_EQ(E.DescNb_UB, 3);
  EXPECT_EQ(E.Desc_X[0].TypeCode_UB, 1);
  EXPECT_EQ(E.Desc_X[0].OUI_UL, 0x000C03u);
  EXPECT_EQ(E.Desc_X[0].PayloadLength_UB, 1);
  EXPECT_EQ(E.Desc_X[0].Payload_UB[0], 0x77);
  EXPECT_EQ(E.Desc_X[1].TypeCode_UB, 4);
  EXPECT_EQ(E.Desc_X[2].TypeCode_UB, 9);
  EXPECT_EQ(E.Desc_X[2].PayloadLength_UB, 2);
  EXPECT_EQ(EmptySpaceInfoFrameBlock(&E), 15);
}

TEST(InfoFrameBlock, Table) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    uint8_t Descs;
  };
  std::string TwentyEight = "FF 20 00 00";
  for (int i = 0; i < 28; ++i) {
    TwentyEight += " 04";
  }
  const Case Cases[] = {
      {"vendor-specific then audio", "E8 20 00 00 01 03 0C 00 04", "E8 20 00 00 01 03 0C 00 04", 2},
      {"28 one-byte descriptors", TwentyEight, TwentyEight, 28},
      // Bits 4..0 of the processing descriptor's byte name nothing; they come back as read.
      {"processing descriptor low bits", "E3 20 1F 02", "E3 20 1F 02", 0},
      {"processing descriptor bits and a payload byte", "E4 20 05 00 02", "E4 20 05 00 02", 1},
      // A payload running past the block keeps the bytes there, and its length as read while it
      // stays last; so does the processing descriptor's.
      {"descriptor payload cut off", "E6 20 00 00 E4 01 02", "E6 20 00 00 E4 01 02", 1},
      {"processing payload cut off", "E5 20 E0 00 01 02", "E5 20 E0 00 01 02", 0},
      // A Vendor-Specific descriptor without its whole OUI cannot be held; its bytes come back.
      {"oui cut off", "E7 20 00 00 04 01 03 0C", "E7 20 00 00 04 01 03 0C", 1},
      {"no vsif count", "E2 20 00", "E2 20 00", 0},
      {"processing descriptor byte alone", "E2 20 45", "E2 20 45", 0},
      {"extended tag alone", "E1 20", "E1 20", 0},
      {"length beyond the block", "FF 20 00 00 04 05", "E5 20 00 00 04 05", 2},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEAINFOFRAMEBLOCK Decoded{};
    EXPECT_EQ(RoundTrip(C.In, DecodeInfoFrameBlock, EncodeInfoFrameBlock, &Decoded), C.Out);
    EXPECT_EQ(Decoded.DescNb_UB, C.Descs);
    EXPECT_TRUE(InfoFrameBlockFits(&Decoded));
    EXPECT_EQ(EmptySpaceInfoFrameBlock(&Decoded), HexBytes(C.Out).size());
  }
}

TEST(InfoFrameBlock, LengthsCutShortAreWrittenTrueOnceBytesFollow) {
  // A descriptor added after a payload or an OUI the block's end cut short: the cut length no
  // longer ends the block, so it is written as it stands, and the cut descriptor's bytes stay last.
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;  // after one Audio descriptor was added
  };
  const Case Cases[] = {
      {"descriptor payload", "E6 20 00 00 E4 01 02", "E7 20 00 00 44 01 02 04"},
      {"processing payload", "E5 20 E0 00 01 02", "E6 20 40 00 01 02 04"},
      {"oui", "E7 20 00 00 04 01 03 0C", "E8 20 00 00 04 04 01 03 0C"},
      {"short block", "E1 20", "E4 20 00 00 04"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEAINFOFRAMEBLOCK E{};
    RoundTrip(C.In, DecodeInfoFrameBlock, EncodeInfoFrameBlock, &E);
    E.Desc_X[E.DescNb_UB] = _CEASHORTINFOFRAMEDESCRIPTOR{};
    E.Desc_X[E.DescNb_UB++].TypeCode_UB = 4;
    std::vector<uint8_t> Out;
    EncodeInfoFrameBlock(&E, Out);
    EXPECT_EQ(HexText(Out), C.Out);
    EXPECT_EQ(EmptySpaceInfoFrameBlock(&E), Out.size());
  }
}

TEST(InfoFrameBlock, EncoderNeverOverflowsTheHeader) {
  _CEAINFOFRAMEBLOCK E{};
  E.DescNb_UB = 8;
  for (auto& Desc : E.Desc_X) {
    Desc.TypeCode_UB = 1;  // 4 bytes each: 8 of them need 3 + 32 > 31
  }
  EXPECT_FALSE(InfoFrameBlockFits(&E));
  std::vector<uint8_t> Out;
  EncodeInfoFrameBlock(&E, Out);
  EXPECT_EQ(Out.size(), 1u + (Out[0] & 0x1F));
  EXPECT_EQ(Out[0], 0xFF);  // seven whole descriptors: 3 + 7 x 4 = 31
  E.DescNb_UB = 1;
  E.Desc_X[0].PayloadLength_UB = 8;
  EXPECT_FALSE(InfoFrameBlockFits(&E));
}

}  // namespace
