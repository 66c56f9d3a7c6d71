#include "cea/codec/cea_displayidtypevii.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

struct BytesCase {
  const char* Name;
  std::string In;
  std::string Out;
};

// 1920x1080p at 148.5 MHz, 16:9, both syncs positive, as raw codes.
const std::string kTypeVII1080p = "F6 22 02 13 44 02 04 7F 07 17 01 57 80 2B 00 37 04 2C 00 03 80 04 00";

TEST(DisplayIDTypeVIIBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEADISPLAYIDTYPEVIIDATABLOCK>(DefaultDisplayIDTypeVIIBlock, EncodeDisplayIDTypeVIIBlock)),
            "F6 22 02 " + Repeat("00", 20));
  _CEADISPLAYIDTYPEVIIDATABLOCK Fresh{};
  EXPECT_EQ(EmptySpaceDisplayIDTypeVIIBlock(&Fresh), 23);
}

TEST(DisplayIDTypeVIIBlock, LoadedTiming) {
  _CEADISPLAYIDTYPEVIIDATABLOCK E{};
  EXPECT_EQ(RoundTrip(kTypeVII1080p, DecodeDisplayIDTypeVIIBlock, EncodeDisplayIDTypeVIIBlock, &E), kTypeVII1080p);
  EXPECT_EQ(E.PixelClock_UL, 148499u);
  EXPECT_EQ(E.HActive_UW, 1919);
  EXPECT_EQ(E.HBlank_UW, 279);
  EXPECT_EQ(E.HFrontPorch_UW, 87);
  EXPECT_EQ(E.HSyncPolarity_B, 1);
  EXPECT_EQ(E.HSyncWidth_UW, 43);
  EXPECT_EQ(E.VActive_UW, 1079);
  EXPECT_EQ(E.VBlank_UW, 44);
  EXPECT_EQ(E.VFrontPorch_UW, 3);
  EXPECT_EQ(E.VSyncPolarity_B, 1);
  EXPECT_EQ(E.VSyncWidth_UW, 4);
  EXPECT_EQ(E.AspectCode_UB, 4);
}

TEST(DisplayIDTypeVIIBlock, Table) {
  const BytesCase Cases[] = {
      {"every option bit, aspect code 15", "F6 22 02 FF FF FF FF " + Repeat("00", 16), "F6 22 02 FF FF FF FF " + Repeat("00", 16)},
      {"v front porch 300, negative", "F6 22 02 " + Repeat("00", 16) + " 2C 01 00 00", "F6 22 02 " + Repeat("00", 16) + " 2C 01 00 00"},
      // The revision byte's other bits come back as read.
      {"revision byte", "F6 22 07 " + Repeat("00", 20), "F6 22 07 " + Repeat("00", 20)},
      // A short block keeps what it holds and its length.
      {"short block", "E5 22 02 13 44 02", "E5 22 02 13 44 02"},
      {"length beyond the block", "F6 22 02 13", "F6 22 02 13 " + Repeat("00", 19)},
  };
  for (const BytesCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(RoundTrip<_CEADISPLAYIDTYPEVIIDATABLOCK>(C.In, DecodeDisplayIDTypeVIIBlock, EncodeDisplayIDTypeVIIBlock),
              C.Out);
  }
}

TEST(DisplayIDTypeVIIBlock, EncoderCutsWideFields) {
  _CEADISPLAYIDTYPEVIIDATABLOCK E{};
  E.PixelClock_UL = 0xFF123456;
  E.HFrontPorch_UW = 0xFFFF;  // 15 bits; bit 15 belongs to the polarity
  E.HSyncPolarity_B = 0;
  E.Stereo3D_UB = 6;
  E.AspectCode_UB = 0x18;
  std::vector<uint8_t> Out;
  EncodeDisplayIDTypeVIIBlock(&E, Out);
  EXPECT_EQ(HexText(Out), "F6 22 02 56 34 12 48 00 00 00 00 FF 7F " + Repeat("00", 10));
}

TEST(DisplayIDTypeVIIIBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEADISPLAYIDTYPEVIIIDATABLOCK>(DefaultDisplayIDTypeVIIIBlock, EncodeDisplayIDTypeVIIIBlock)),
            "E3 23 01 00");
  _CEADISPLAYIDTYPEVIIIDATABLOCK Fresh{};
  DefaultDisplayIDTypeVIIIBlock(&Fresh);
  EXPECT_EQ(EmptySpaceDisplayIDTypeVIIIBlock(&Fresh), 4);
}

TEST(DisplayIDTypeVIIIBlock, Table) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    uint8_t Codes;
  };
  std::string Full = "FF 23 01";
  for (int i = 0; i < 29; ++i) Full += " 1" + std::to_string(i % 10);
  const Case Cases[] = {
      {"two one-byte codes", "E4 23 01 4A 10", "E4 23 01 4A 10", 2},
      {"two two-byte codes, 4:2:0", "E6 23 29 4A 10 00 00", "E6 23 29 4A 10 00 00", 2},
      {"no code", "E2 23 01", "E2 23 01", 0},
      // Only bits 5 and 3 of the flags byte are fields; the others come back as read.
      {"flags byte", "E3 23 C6 05", "E3 23 C6 05", 1},
      {"flags byte bit 6", "E3 23 41 01", "E3 23 41 01", 1},
      {"revision bits", "E3 23 00 05", "E3 23 00 05", 1},
      // An odd byte after two-byte codes is no code, but it is written back after them.
      {"odd byte after two-byte codes", "E5 23 09 01 02 03", "E5 23 09 01 02 03", 1},
      // 29 code bytes fit the header; the record holds 28 codes and the 29th byte beside them.
      {"more bytes than the record holds", Full, Full, 28},
      {"no flags byte", "E1 23", "E1 23", 0},
      {"length beyond the block", "EA 23 01 4A", "E3 23 01 4A", 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEADISPLAYIDTYPEVIIIDATABLOCK Decoded{};
    EXPECT_EQ(RoundTrip(C.In, DecodeDisplayIDTypeVIIIBlock, EncodeDisplayIDTypeVIIIBlock, &Decoded), C.Out);
    EXPECT_EQ(Decoded.CodeNb_UB, C.Codes);
    EXPECT_TRUE(DisplayIDTypeVIIIBlockFits(&Decoded));
    // Nothing beyond the whole codes is held, so a reload of the written block is the same element.
    for (unsigned i = DisplayIDTypeVIIICodeBytes(&Decoded); i < kDisplayIDTypeVIIIMaxCodeBytes; ++i) {
      EXPECT_EQ(Decoded.Code_UB[i], 0) << i;
    }
  }
  _CEADISPLAYIDTYPEVIIIDATABLOCK Over{};
  Over.TwoByteCodes_B = 1;
  Over.CodeNb_UB = 15;
  EXPECT_FALSE(DisplayIDTypeVIIIBlockFits(&Over));
}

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
