/*
 * Runs the video vendor block, extended tag 01, through decode and encode and compares bytes, OUI,
 * length and size. Length_UB covers the OUI and payload only, so the total is always two more, for
 * header and tag.
 */
#include "cea/codec/cea_vendorspecificvideo.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

TEST(VendorSpecVideoBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEAVENDORSPECVIDEOBLOCK>(DefaultVendorSpecVideoBlock, EncodeVendorSpecVideoBlock)),
            "E4 01 00 00 00");
  _CEAVENDORSPECVIDEOBLOCK Video{};
  DefaultVendorSpecVideoBlock(&Video);
  EXPECT_EQ(EmptySpaceVendorSpecVideoBlock(&Video), 5);
}

TEST(VendorSpecVideoBlock, Table) {
  // Tag, three OUI bytes and 27 payload bytes add up to 31, the most the header can state.
  const std::string FullVideo = "FF 01 46 D0 00 " + Repeat("5A", 27);
  // A cut-off OUI keeps its read length: E3 01 8B 84 gives length 2 and 0x848B.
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
    EXPECT_EQ(EmptySpaceVendorSpecVideoBlock(&Decoded), 2 + Case.Length);
  }
}

TEST(VendorSpecVideoBlock, EncoderGuardsTheLength) {
  _CEAVENDORSPECVIDEOBLOCK Video{};
  // One above the limit, since the extended tag would bring the header length to 32.
  Video.Length_UB = 31;
  EXPECT_FALSE(VendorSpecVideoBlockFits(&Video));
}

}  // namespace
