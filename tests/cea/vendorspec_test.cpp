/*
 * Covers three vendor block kinds that share one body, a three-byte OUI stored low byte first and
 * then payload. One kind has its own tag in the header (63 when empty of payload), while video and
 * audio put an extended tag, 01 or 11 hex, before the OUI. Each test decodes, checks the fields,
 * and encodes back, including blocks too short for a full OUI. The size and fit functions must
 * follow the same length rules.
 */
#include "cea/codec/cea_vendorspec.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

struct VendorCase {
  const char* Name;
  std::string In;   // the decoder's view: header first, clipped as the frame clips it
  std::string Out;  // what the element encodes back to
  // Bytes of OUI and payload after clipping, without header or extended tag: 7F 03 0C 00 10
  // announces 31 but yields 4.
  uint8_t Length;
  // Assembled low byte first, so 12 34 56 reads as 0x563412. Bytes the block lacks count as zero:
  // 8B 84 alone gives 0x848B.
  uint32_t OUI;
};

TEST(VendorSpecBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEAVENDORSPECBLOCK>(DefaultVendorSpecBlock, EncodeVendorSpecBlock)), "63 00 00 00");
  // The header length is 4 here because the extended tag counts along with the three OUI bytes.
  EXPECT_EQ((DefaultBytes<_CEAVENDORSPECVIDEOBLOCK>(DefaultVendorSpecVideoBlock, EncodeVendorSpecVideoBlock)),
            "E4 01 00 00 00");
  EXPECT_EQ((DefaultBytes<_CEAVENDORSPECAUDIOBLOCK>(DefaultVendorSpecAudioBlock, EncodeVendorSpecAudioBlock)),
            "E4 11 00 00 00");
  _CEAVENDORSPECBLOCK Tag3{};
  DefaultVendorSpecBlock(&Tag3);
  EXPECT_EQ(EmptySpaceVendorSpecBlock(&Tag3), 4);
  _CEAVENDORSPECVIDEOBLOCK Video{};
  DefaultVendorSpecVideoBlock(&Video);
  EXPECT_EQ(EmptySpaceVendorSpecVideoBlock(&Video), 5);
}

TEST(VendorSpecBlock, Tag3Table) {
  // Three OUI bytes and 28 payload bytes make 31, the largest value of the five-bit length.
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

TEST(VendorSpecBlock, ExtendedTable) {
  // The extended tag uses one of the 31 bytes, which leaves 27 for payload after the OUI and a
  // Length_UB of 30.
  const std::string FullVideo = "FF 01 46 D0 00 " + Repeat("5A", 27);
  const VendorCase Cases[] = {
      {"video as loaded", "EB 01 46 D0 00 44 1F 32 9E 3E 26 AA", "EB 01 46 D0 00 44 1F 32 9E 3E 26 AA",
       10, 0x00D046},
      {"short video as loaded", "E5 01 8B 84 90 01", "E5 01 8B 84 90 01", 4, 0x90848B},
      {"longest block", FullVideo, FullVideo, 30, 0x00D046},
      {"no oui", "E1 01", "E1 01", 0, 0},
      {"partial oui", "E3 01 8B 84", "E3 01 8B 84", 2, 0x848B},
      {"length beyond the block", "FF 01 46 D0", "E3 01 46 D0", 2, 0xD046},
  };
  for (const VendorCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    _CEAVENDORSPECVIDEOBLOCK Decoded{};
    EXPECT_EQ(RoundTrip(Case.In, DecodeVendorSpecVideoBlock, EncodeVendorSpecVideoBlock, &Decoded), Case.Out);
    EXPECT_EQ(Decoded.Length_UB, Case.Length);
    EXPECT_EQ(Decoded.IEEEId_UL, Case.OUI);
    // The 2 stands for the header and the extended tag, neither of which Length_UB includes.
    EXPECT_EQ(EmptySpaceVendorSpecVideoBlock(&Decoded), 2 + Case.Length);
  }
}

TEST(VendorSpecBlock, AudioSharesTheLayoutWithItsOwnTag) {
  _CEAVENDORSPECAUDIOBLOCK Decoded{};
  EXPECT_EQ(RoundTrip("E6 11 46 D0 00 70 80", DecodeVendorSpecAudioBlock, EncodeVendorSpecAudioBlock, &Decoded),
            "E6 11 46 D0 00 70 80");
  EXPECT_EQ(Decoded.Length_UB, 5);
  EXPECT_EQ(Decoded.Payload_UB[0], 0x70);
  EXPECT_EQ(Decoded.Payload_UB[1], 0x80);
  // The header announces 16 bytes but three follow, so the length is rewritten from 10 to 3 hex.
  EXPECT_EQ(RoundTrip<_CEAVENDORSPECAUDIOBLOCK>("F0 11 46 D0", DecodeVendorSpecAudioBlock, EncodeVendorSpecAudioBlock),
            "E3 11 46 D0");
}

TEST(VendorSpecBlock, EncoderMasksTheOUIAndGuardsTheLength) {
  _CEAVENDORSPECBLOCK Tag3{};
  // Three OUI bytes plus one payload byte.
  Tag3.Length_UB = 4;
  Tag3.IEEEId_UL = 0xFF123456;  // stray high byte must not reach the block
  Tag3.Payload_UB[0] = 0x77;
  std::vector<uint8_t> Out;
  EncodeVendorSpecBlock(&Tag3, Out);
  EXPECT_EQ(HexText(Out), "64 56 34 12 77");
  EXPECT_TRUE(VendorSpecBlockFits(&Tag3));
  Tag3.Length_UB = 32;
  EXPECT_FALSE(VendorSpecBlockFits(&Tag3));
  _CEAVENDORSPECVIDEOBLOCK Video{};
  // The limit is 30 here, one below the tag 3 block: 31 plus the extended tag would need a header
  // length of 32.
  Video.Length_UB = 31;
  EXPECT_FALSE(VendorSpecVideoBlockFits(&Video));
}

}  // namespace
