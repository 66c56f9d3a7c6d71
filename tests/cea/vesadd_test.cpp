/*
 * Tests the codec for a display device block with a fixed layout of 32 bytes, many of them shared
 * by several bit fields. A fully populated sample pins down where each field sits, and a table
 * shows that reserved bits, unnamed codes and unused primaries survive a round trip. Further tests
 * edit a decoded element or fill one with out-of-range values, to prove that each field changes
 * only its own bits. Offsets into the output count from the header byte.
 */
#include "cea/codec/cea_vesadd.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

// The layout's 32 bytes less the header and the extended tag.
const std::string kZeros30 = Repeat("00", 30);

// DisplayPort x4, clocks 25..600 MHz, 1920x1080, aspect 1.78, every 2-bit field distinct,
// audio delay +254 ms, one additional primary (0.640, 0.330), overscan 5/10.
const std::string kLoaded =
    "FF 02 94 12 01 66 58 80 07 38 04 4E 1B 05 1D 1D E8 E0 FF 7F 3C 77 E0 01 A3 54 00 00 00 00 8A 5A";

TEST(VESADDBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEAVESADDBLOCK>(DefaultVESADDBlock, EncodeVESADDBlock)), "FF 02 " + kZeros30);
  _CEAVESADDBLOCK Fresh{};
  DefaultVESADDBlock(&Fresh);
  EXPECT_EQ(EmptySpaceVESADDBlock(&Fresh), 32);
}

TEST(VESADDBlock, LoadedBlockDecodesFieldByField) {
  _CEAVESADDBLOCK E{};
  EXPECT_EQ(RoundTrip(kLoaded, DecodeVESADDBlock, EncodeVESADDBlock, &E), kLoaded);
  EXPECT_EQ(E.InterfaceType, VESADDInterfaceDisplayPort);
  EXPECT_EQ(E.LaneNb_UB, 4);
  // Bytes 5 and 6 are 66 58: the upper six bits of 66 give 25, and its lower two bits (2) sit
  // above 58, so the maximum clock is 2 * 256 + 88 = 600.
  EXPECT_EQ(E.MinClock_UB, 25);
  EXPECT_EQ(E.MaxClock_UW, 600);
  EXPECT_EQ(E.HPixelNb_UW, 1920);
  EXPECT_EQ(E.VPixelNb_UW, 1080);
  EXPECT_EQ(E.AspectRatio_UB, 78);
  // The two-bit fields share byte 12, which is 1B or 00 01 10 11 in binary, so mixing up two of
  // them would change a value.
  EXPECT_EQ(E.RotationCap, VESADDRotation90Clockwise);
  EXPECT_EQ(E.ZeroPixelLocation, VESADDZeroPixelLowerLeft);
  EXPECT_EQ(E.ScanDirection, 3);  // no name for it, kept as read
  EXPECT_EQ(E.Dithering, VESADDDitheringSpatialTemporal);
  EXPECT_EQ(E.DirectDrive_B, 1);
  EXPECT_EQ(E.OverdriveNotRecom_B, 0);
  EXPECT_EQ(E.Deinterlacing_B, 1);
  EXPECT_EQ(E.AudioInputOverride_B, 1);
  // Byte 18 is FF: bit 7 marks a positive delay and the low seven bits count steps of 2 ms, 127 *
  // 2 = 254.
  EXPECT_EQ(E.AudioDelay_i, 254);
  EXPECT_EQ(E.FrameRateRange_UB, 63);
  EXPECT_EQ(E.AddPrimaryNb_UB, 1);
  // Ten-bit codes are split: the upper eight bits are in bytes 24 and 25, the lower two in the top
  // of byte 22. A3 with low bits 3 gives 163 * 4 + 3 = 655, and 54 with low bits 2 gives 84 * 4 +
  // 2 = 338.
  EXPECT_EQ(E.Primary4X_UW, 655);
  EXPECT_EQ(E.Primary4Y_UW, 338);
  EXPECT_EQ(E.WhiteToBlack_B, 1);
  EXPECT_EQ(E.ResponseTime_UB, 10);
  EXPECT_EQ(E.HOverscan_UB, 5);
  EXPECT_EQ(E.VOverscan_UB, 10);
}

TEST(VESADDBlock, Table) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
  };
  // A header whose length matches its bytes keeps that length even when short, as in E5. One that
  // announces the full 31 but is cut off stays FF, and the missing bytes are written as zero.
  const Case Cases[] = {
      {"three primaries at code 1023, unnamed codes everywhere",
       "FF 02 F4 FF FF FF FF FF FF FF FF FF FF FF FF FF F8 E0 FF FF FF FF FF F3 FF FF FF FF FF FF FF FF",
       "FF 02 F4 FF FF FF FF FF FF FF FF FF FF FF FF FF F8 E0 FF FF FF FF FF F3 FF FF FF FF FF FF FF FF"},
      // Reserved bits (16: 2..0, 17: 4..0, 23: 3..2) and primaries beyond the count are kept.
      {"reserved bits kept", "FF 02 " + std::string("00 00 00 00 00 00 00 00 00 00 00 00 00 00 07 1F 00 00 00 00 "
                                                    "FF 0C FF FF FF FF FF FF 00 00"),
       "FF 02 " + std::string("00 00 00 00 00 00 00 00 00 00 00 00 00 00 07 1F 00 00 00 00 "
                              "FF 0C FF FF FF FF FF FF 00 00")},
      {"bytes after one primary kept", "FF 02 " + std::string("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                                              "A5 C1 11 22 33 44 55 66 00 00"),
       "FF 02 " + std::string("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                              "A5 C1 11 22 33 44 55 66 00 00")},
      // Sign set with magnitude 0 is "+0": written back so while the delay stays 0.
      {"audio delay +0", "FF 02 " + std::string("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 00 00 00 "
                                                "00 00 00 00 00 00 00 00 00 00"),
       "FF 02 " + std::string("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 00 00 00 "
                              "00 00 00 00 00 00 00 00 00 00")},
      // A block shorter than the layout: missing bytes read as 0, and it keeps its length.
      {"short block", "E5 02 94 12 01 66", "E5 02 94 12 01 66"},
      {"length beyond the block", "FF 02 94 12",
       "FF 02 94 12 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(RoundTrip<_CEAVESADDBLOCK>(C.In, DecodeVESADDBlock, EncodeVESADDBlock), C.Out);
  }
}

TEST(VESADDBlock, PrimaryCountEditsOwnTheirBytes) {
  // Lowering the count clears the codes it drops; raising it writes the new codes over the kept bytes.
  _CEAVESADDBLOCK E{};
  const std::vector<uint8_t> In = HexBytes(kLoaded);
  // Decoded directly, without a round trip, because the count is edited before the first encode.
  DecodeVESADDBlock(In, &E);
  E.AddPrimaryNb_UB = 0;
  std::vector<uint8_t> Out;
  EncodeVESADDBlock(&E, Out);
  // Offset 22 holds the low code bits, 23 the count, 24 and 25 the upper bits of the dropped
  // primary.
  EXPECT_EQ(HexText({Out.begin() + 22, Out.begin() + 26}), "00 00 00 00");
  const std::vector<uint8_t> Unused = HexBytes("FF 02"
                                               " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                               " FF F0 FF FF FF FF FF FF 00 00");
  _CEAVESADDBLOCK F{};
  DecodeVESADDBlock(Unused, &F);
  F.AddPrimaryNb_UB = 1;
  F.Primary4X_UW = 0;
  F.Primary4Y_UW = 0;
  Out.clear();
  EncodeVESADDBlock(&F, Out);
  // Only the first primary's bits change: the top half of byte 22 and bytes 24 and 25 become zero,
  // and the count turns F0 into F1. The codes of the other two primaries stay as read.
  EXPECT_EQ(HexText({Out.begin() + 22, Out.end()}), "0F F1 00 00 FF FF FF FF 00 00");
}

TEST(VESADDBlock, AudioDelayAndFieldMasks) {
  // Odd delays round toward zero, so 3 is written like 2. INT32_MIN has no positive counterpart in
  // 32 bits, so plain negation would overflow; it must come out as 00.
  const std::pair<int32_t, uint8_t> Delays[] = {{254, 0xFF}, {-254, 0x7F}, {2, 0x81}, {-2, 0x01},
                                                {0, 0x00},   {3, 0x81},    {INT32_MIN, 0x00}};
  for (const auto& [Delay, Byte] : Delays) {
    SCOPED_TRACE(Delay);
    _CEAVESADDBLOCK E{};
    E.AudioDelay_i = Delay;
    std::vector<uint8_t> Out;
    EncodeVESADDBlock(&E, Out);
    ASSERT_EQ(Out.size(), 32u);
    EXPECT_EQ(Out[18], Byte);
  }
  // Over-wide fields never spill into their neighbours.
  _CEAVESADDBLOCK Wide{};
  Wide.InterfaceType = static_cast<_CEAVESADDINTERFACETYPE>(0x1F);
  Wide.LaneNb_UB = 0x10;
  Wide.MinClock_UB = 0xFF;
  Wide.MaxClock_UW = 0xFFFF;
  Wide.AddPrimaryNb_UB = 7;
  Wide.DirectDrive_B = 2;
  std::vector<uint8_t> Out;
  EncodeVESADDBlock(&Wide, Out);
  // Interface 1F keeps its low four bits (F) and lane count 10 hex keeps 0.
  EXPECT_EQ(Out[2], 0xF0);
  EXPECT_EQ(Out[5], 0xFF);
  EXPECT_EQ(Out[6], 0xFF);
  // DirectDrive_B is 2, yet it sets just its own bit 5: any non-zero flag counts as 1.
  EXPECT_EQ(Out[16], 0x20);
  // A count of 7 is masked to two bits, giving 3.
  EXPECT_EQ(Out[23] & 0x0F, 0x03);
}

}  // namespace
