#include "cea/codec/cea_displayidtypeviii.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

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

}  // namespace
