#include "cea/codec/cea_vendorspecific.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

TEST(VendorSpecBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEAVENDORSPECBLOCK>(DefaultVendorSpecBlock, EncodeVendorSpecBlock)), "63 00 00 00");
  _CEAVENDORSPECBLOCK Tag3{};
  DefaultVendorSpecBlock(&Tag3);
  EXPECT_EQ(EmptySpaceVendorSpecBlock(&Tag3), 4);
}

TEST(VendorSpecBlock, Table) {
  const std::string Full = "7F 03 0C 00 " + Repeat("A5", 28);
  const VendorCase Cases[] = {
      {"hdmi 1.4b as loaded", "65 03 0C 00 10 00", "65 03 0C 00 10 00", 5, 0x000C03},
      {"hdmi forum as loaded", "67 D8 5D C4 01 78 80 30", "67 D8 5D C4 01 78 80 30", 7, 0xC45DD8},
      {"longest block", Full, Full, 31, 0x000C03},
      {"oui only", "63 12 34 56", "63 12 34 56", 3, 0x563412},
      // A block too short for its OUI keeps the bytes it has and no more.
      {"length 1", "61 03", "61 03", 1, 0x03},
      {"length 0", "60", "60", 0, 0},
      // The frame clips a block that runs past the extension block: only what was there is kept.
      {"length beyond the block", "7F 03 0C 00 10", "64 03 0C 00 10", 4, 0x000C03},
  };
  for (const VendorCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    _CEAVENDORSPECBLOCK Decoded{};
    EXPECT_EQ(RoundTrip(Case.In, DecodeVendorSpecBlock, EncodeVendorSpecBlock, &Decoded), Case.Out);
    EXPECT_EQ(Decoded.Length_UB, Case.Length);
    EXPECT_EQ(Decoded.IEEEId_UL, Case.OUI);
    EXPECT_EQ(EmptySpaceVendorSpecBlock(&Decoded), 1 + Case.Length);
  }
}

TEST(VendorSpecBlock, EncoderMasksTheOUIAndGuardsTheLength) {
  _CEAVENDORSPECBLOCK Tag3{};
  Tag3.Length_UB = 4;
  Tag3.IEEEId_UL = 0xFF123456;  // stray high byte must not reach the block
  Tag3.Payload_UB[0] = 0x77;
  std::vector<uint8_t> Out;
  EncodeVendorSpecBlock(&Tag3, Out);
  EXPECT_EQ(HexText(Out), "64 56 34 12 77");
  EXPECT_TRUE(VendorSpecBlockFits(&Tag3));
  Tag3.Length_UB = 32;
  EXPECT_FALSE(VendorSpecBlockFits(&Tag3));
}

}  // namespace
