/*
 * Checks the DisplayID type VII timing block between hex text and a record that holds raw codes.
 * One full timing pins down where the fields sit, a table covers odd lengths and spare bits, and
 * the last test gives the encoder values too wide for their fields.
 */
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
  // A zeroed record that was never decoded still counts as a full block, the header byte plus 22.
  _CEADISPLAYIDTYPEVIIDATABLOCK Fresh{};
  EXPECT_EQ(EmptySpaceDisplayIDTypeVIIBlock(&Fresh), 23);
}

TEST(DisplayIDTypeVIIBlock, LoadedTiming) {
  _CEADISPLAYIDTYPEVIIDATABLOCK E{};
  EXPECT_EQ(RoundTrip(kTypeVII1080p, DecodeDisplayIDTypeVIIBlock, EncodeDisplayIDTypeVIIBlock, &E), kTypeVII1080p);
  // The clock and the sizes are held as one less than the real quantity: 13 44 02 is 0x024413 =
  // 148499 for 148500 kHz, and 7F 07 is 1919 for 1920 pixels.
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
  // The last row announces 22 bytes but holds 3; it comes back at the announced length, filled
  // with zeros.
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
  // Stereo keeps two bits and the aspect four: 6 becomes 2, which is 0x40 in place, and 0x18
  // becomes 8, together 0x48. Uncut, they would spill into bits 7 and 4.
  E.Stereo3D_UB = 6;
  E.AspectCode_UB = 0x18;
  std::vector<uint8_t> Out;
  EncodeDisplayIDTypeVIIBlock(&E, Out);
  EXPECT_EQ(HexText(Out), "F6 22 02 56 34 12 48 00 00 00 00 FF 7F " + Repeat("00", 10));
}

}  // namespace
