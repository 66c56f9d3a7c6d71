#include "cea/codec/cea_displayidtypex.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

TEST(DisplayIDTypeXBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEADISPLAYIDTYPEXDATABLOCK>(DefaultDisplayIDTypeXBlock, EncodeDisplayIDTypeXBlock)),
            "E8 2A 00 " + Repeat("00", 6));
  _CEADISPLAYIDTYPEXDATABLOCK Fresh{};
  DefaultDisplayIDTypeXBlock(&Fresh);
  EXPECT_EQ(EmptySpaceDisplayIDTypeXBlock(&Fresh), 9);
  Fresh.DescSize_UB = 7;
  std::vector<uint8_t> Out;
  EncodeDisplayIDTypeXBlock(&Fresh, Out);
  EXPECT_EQ(HexText(Out), "E9 2A 10 " + Repeat("00", 7));
  EXPECT_EQ(EmptySpaceDisplayIDTypeXBlock(&Fresh), 10);
}

TEST(DisplayIDTypeXBlock, LoadedDescriptor) {
  // 4:2:0, stereo, formula 2 with its option, 1920x1080, refresh code 599.
  _CEADISPLAYIDTYPEXDATABLOCK E{};
  EXPECT_EQ(RoundTrip("E9 2A 10 D2 7F 07 37 04 57 02", DecodeDisplayIDTypeXBlock, EncodeDisplayIDTypeXBlock, &E),
            "E9 2A 10 D2 7F 07 37 04 57 02");
  ASSERT_EQ(E.DescNb_UB, 1);
  EXPECT_EQ(E.DescSize_UB, 7);
  EXPECT_EQ(E.Desc_X[0].YCbCr420_B, 1);
  EXPECT_EQ(E.Desc_X[0].Stereo3D_UB, 2);
  EXPECT_EQ(E.Desc_X[0].CVTOption_B, 1);
  EXPECT_EQ(E.Desc_X[0].Formula_UB, 2);
  EXPECT_EQ(E.Desc_X[0].HActive_UW, 1919);
  EXPECT_EQ(E.Desc_X[0].VActive_UW, 1079);
  EXPECT_EQ(E.Desc_X[0].RefreshRate_UW, 599);
}

TEST(DisplayIDTypeXBlock, Table) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    uint8_t Count;
    uint8_t Size;
  };
  const std::string Desc6 = "03 FF 0E 6F 08 3B";
  const Case Cases[] = {
      {"three 6-byte descriptors", "F4 2A 00 " + Desc6 + " " + Desc6 + " " + Desc6,
       "F4 2A 00 " + Desc6 + " " + Desc6 + " " + Desc6, 3, 6},
      // Sizes written as 6 or 7 by older files are read, and written back as they were.
      {"size written as 7", "E9 2A 70 00 00 00 00 00 EF 00", "E9 2A 70 00 00 00 00 00 EF 00", 1, 7},
      {"size written as 6", "E8 2A 60 " + Desc6, "E8 2A 60 " + Desc6, 1, 6},
      {"unknown size code reads as 6", "E8 2A 30 " + Desc6, "E8 2A 30 " + Desc6, 1, 6},
      // Bits no field holds: the flags byte outside the size, descriptor byte 0 bit 3 and byte 6 bits 7..2.
      {"flags byte bits", "E8 2A 03 00 80 07 38 04 3B", "E8 2A 03 00 80 07 38 04 3B", 1, 6},
      {"reserved descriptor bits", "E9 2A 10 0B 00 00 00 00 57 FE", "E9 2A 10 0B 00 00 00 00 57 FE", 1, 7},
      // Bytes after the last whole descriptor are no descriptor; they come back after it.
      {"trailing partial descriptor", "EB 2A 00 " + Desc6 + " 01 02 03", "EB 2A 00 " + Desc6 + " 01 02 03", 1, 6},
      {"no flags byte", "E1 2A", "E1 2A", 0, 6},
      {"length beyond the block", "F0 2A 00 " + Desc6 + " 01", "E9 2A 00 " + Desc6 + " 01", 1, 6},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEADISPLAYIDTYPEXDATABLOCK Decoded{};
    EXPECT_EQ(RoundTrip(C.In, DecodeDisplayIDTypeXBlock, EncodeDisplayIDTypeXBlock, &Decoded), C.Out);
    EXPECT_EQ(Decoded.DescNb_UB, C.Count);
    EXPECT_EQ(Decoded.DescSize_UB, C.Size);
  }
}

TEST(DisplayIDTypeXBlock, ASizeChangeWritesASizeCodeOfThatSize) {
  // The size code read stays while it gives the size; another size is written as the size less
  // 6, the flags byte's other bits kept. Bytes after the descriptors go once they would read as one.
  struct Case {
    const char* Name;
    std::string In;
    uint8_t Size;
    std::string Out;
  };
  const Case Cases[] = {
      {"7 to 6, the size itself", "E9 2A 70 00 80 07 38 04 3B 00", 6, "E8 2A 00 00 80 07 38 04 3B"},
      {"6 to 7, an unknown code", "E8 2A B3 00 80 07 38 04 3B", 7, "E9 2A 93 00 80 07 38 04 3B 00"},
      {"6 to 7, the size less 6", "E8 2A 00 00 80 07 38 04 3B", 7, "E9 2A 10 00 80 07 38 04 3B 00"},
      {"7 to 6 with six bytes after", "EF 2A 10 00 80 07 38 04 3B 00 01 02 03 04 05 06", 6,
       "E8 2A 00 00 80 07 38 04 3B"},
      {"6 to 7 with five bytes after", "ED 2A 00 00 80 07 38 04 3B 01 02 03 04 05", 7,
       "EE 2A 10 00 80 07 38 04 3B 00 01 02 03 04 05"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEADISPLAYIDTYPEXDATABLOCK E{};
    RoundTrip(C.In, DecodeDisplayIDTypeXBlock, EncodeDisplayIDTypeXBlock, &E);
    E.DescSize_UB = C.Size;
    std::vector<uint8_t> Out;
    EncodeDisplayIDTypeXBlock(&E, Out);
    EXPECT_EQ(HexText(Out), C.Out);
    EXPECT_EQ(EmptySpaceDisplayIDTypeXBlock(&E), Out.size());
  }
}

TEST(DisplayIDTypeXBlock, RefreshRateWidthFollowsTheSize) {
  _CEADISPLAYIDTYPEXDATABLOCK E{};
  DefaultDisplayIDTypeXBlock(&E);
  E.Desc_X[0].RefreshRate_UW = 599;
  std::vector<uint8_t> Out;
  EncodeDisplayIDTypeXBlock(&E, Out);
  EXPECT_EQ(HexText(Out), "E8 2A 00 00 00 00 00 00 57");
  E.DescNb_UB = 5;
  EXPECT_FALSE(DisplayIDTypeXBlockFits(&E));
}

}  // namespace
