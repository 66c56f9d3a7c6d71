/*
 * Checks the mapping between a raw HDMI 1.4b vendor-specific element and its editable fields, in
 * both directions. Most tests start from hex text, which VendorSpecElement turns into an element;
 * DecodeH14bVSDB splits it into fields, and EncodeH14bVSDB writes them into an element whose text
 * is compared. The texts begin with the header byte, with the tag in its top three bits and the
 * length in the low five, so 65 is tag 3 with five bytes to follow. The last test does the same
 * for blocks taken from real images.
 */
#include "cea/codec/cea_h14bvsdb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "extension_fixture.h"

namespace {

// Encodes into the element it decoded from, so stale bytes or an old length would show in the
// returned text. EXPECT is needed here, as the ASSERT macros return no value and do not compile in
// a function returning a string.
std::string H14bRoundTrip(const std::string& Block) {
  _CEAVENDORSPECBLOCK E = VendorSpecElement(Block);
  EXPECT_TRUE(EncodeH14bVSDB(DecodeH14bVSDB(E), &E));
  return VendorSpecText(E);
}

TEST(H14bVSDBBlock, DefaultElementAndItsAdd) {
  _CEAVENDORSPECBLOCK H14b{};
  DefaultH14bVendorSpecBlock(&H14b);
  EXPECT_EQ(VendorSpecText(H14b), "65 03 0C 00 00 00");

  _CEAEXTENSION Record{};
  ASSERT_TRUE(AppendH14bVendorSpecBlock(&Record));
  ASSERT_EQ(Record.pVendorSpecBlock_X.size(), 1u);
  EXPECT_EQ(VendorSpecText(Record.pVendorSpecBlock_X[0]), "65 03 0C 00 00 00");
  // With the list at its cap the next add must fail, and the size check shows that a refused add
  // leaves no element behind.
  Record.pVendorSpecBlock_X.resize(kCEAMaxElementsPerKind);
  EXPECT_FALSE(AppendH14bVendorSpecBlock(&Record));
  EXPECT_EQ(Record.pVendorSpecBlock_X.size(), kCEAMaxElementsPerKind);
}

TEST(H14bVSDBBlock, FieldsAsRead) {
  // Deep colour, 300 MHz, latencies, HDMI video with two VICs and 3D entries (one with a detail byte).
  const H14bVSDBFields F = DecodeH14bVSDB(VendorSpecElement("74 03 0C 00 12 34 B8 3C E0 15 0B 16 0C 80 44 01 02 00 41 08 10"));
  EXPECT_EQ(F.Address_UB[0], 0x12);
  EXPECT_EQ(F.Address_UB[1], 0x34);
  EXPECT_TRUE(F.Misc1_b && F.TMDS_b && F.Misc2_b);
  EXPECT_EQ(F.Misc1_UB, 0xB8);
  EXPECT_EQ(F.MaxTMDSClock_UB, 0x3C);
  // Misc 2 is E0: bits 7, 6 and 5 announce latency, interlaced latency and HDMI video, so 15 0B
  // and 16 0C are read as two pairs before the video byte 80.
  EXPECT_TRUE(F.Latency() && F.InterlacedLatency() && F.HDMIVideo());
  EXPECT_EQ(F.Latency_UB[0], 0x15);
  EXPECT_EQ(F.InterlacedLatency_UB[1], 0x0C);
  EXPECT_EQ(F.Multi3D(), 0);
  EXPECT_EQ(F.HDMIVIC, (std::vector<uint8_t>{1, 2}));
  // The length byte 44 announces two VICs in its top three bits and four 3D bytes in its low five.
  // Those four, 00 41 08 10, make three entries, because structure 8 takes the byte after it as
  // its detail.
  ASSERT_EQ(F.Entries3D.size(), 3u);
  EXPECT_EQ(F.Entries3D[1].Order(), 4);
  EXPECT_EQ(F.Entries3D[1].Structure(), 1);
  EXPECT_TRUE(F.Entries3D[2].HasDetail_b);
  EXPECT_EQ(F.Entries3D[2].Detail_UB, 0x10);
  EXPECT_TRUE(F.Tail.empty());
}

TEST(H14bVSDBBlock, EncodesBackWhatItRead) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
  };
  // Where a row's output differs from its input, the counts were rebuilt from what was decoded. E0
  // 01 announces seven VICs but holds one, so it comes back as 20 01; a missing latency pair is
  // filled with 00 00 and the header grows from 68 to 6A.
  const Case Cases[] = {
      {"address only", "65 03 0C 00 10 00", "65 03 0C 00 10 00"},
      {"misc 1 only", "66 03 0C 00 10 00 80", "66 03 0C 00 10 00 80"},
      {"reserved bits kept", "6E 03 0C 00 20 00 FE 3C 31 84 80 01 02 03 04",
       "6E 03 0C 00 20 00 FE 3C 31 84 80 01 02 03 04"},
      {"structure all, mask and a detail other than 1", "71 03 0C 00 10 00 00 3C 20 C0 26 01 01 00 00 01 38 30",
       "71 03 0C 00 10 00 00 3C 20 C0 26 01 01 00 00 01 38 30"},
      {"structure 15 keeps its detail byte", "6D 03 0C 00 10 00 00 3C 20 80 03 0F 20 06",
       "6D 03 0C 00 10 00 00 3C 20 80 03 0F 20 06"},
      {"bytes after the fields", "6C 03 0C 00 10 00 38 2D 00 AA BB CC DD", "6C 03 0C 00 10 00 38 2D 00 AA BB CC DD"},
      {"video bytes with bit 5 clear stay put", "6B 03 0C 00 10 00 38 2D 00 08 20 04",
       "6B 03 0C 00 10 00 38 2D 00 08 20 04"},
      {"3D bytes with 3D_present clear", "6D 03 0C 00 10 00 00 3C 20 20 03 00 41 26",
       "6D 03 0C 00 10 00 00 3C 20 20 03 00 41 26"},
      // Malformed blocks: announced parts the block lacks are completed, lists keep what is there.
      {"latency announced, not held", "68 03 0C 00 10 00 00 3C 80", "6A 03 0C 00 10 00 00 3C 80 00 00"},
      {"more VICs announced than held", "6B 03 0C 00 10 00 00 3C 20 00 E0 01", "6B 03 0C 00 10 00 00 3C 20 00 20 01"},
      {"3D bytes announced, not held", "6B 03 0C 00 10 00 00 3C 20 80 1F 00", "6B 03 0C 00 10 00 00 3C 20 80 01 00"},
      {"structure 8 without its detail byte", "6B 03 0C 00 10 00 00 3C 20 80 01 08",
       "6B 03 0C 00 10 00 00 3C 20 80 01 08"},
      {"length below the address", "64 03 0C 00 10", "64 03 0C 00 10"},
      {"OUI alone", "63 03 0C 00", "63 03 0C 00"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(H14bRoundTrip(C.In), C.Out);
  }
}

// An edit of one field, through the fields, changes that field's bytes and no other.
TEST(H14bVSDBBlock, EditsTouchTheirFieldOnly) {
  using Edit = std::function<void(H14bVSDBFields&)>;
  struct Case {
    const char* Name;
    std::string In;
    Edit Change;
    std::string Out;
  };
  // Misc 2 is 21, so only the HDMI video part follows: video byte 84, then 80 for four VICs and no
  // 3D bytes, then the VICs.
  const std::string Real = "6E 03 0C 00 20 00 F8 3C 21 84 80 01 02 03 04";
  // Lengths and counts follow the fields without being set by the edit. Removing one VIC turns the
  // count byte from 80 to 60 and the header from 6E to 6D; turning HDMI video off drops six bytes,
  // from 6E to 68.
  const Case Cases[] = {
      {"physical address", Real, [](H14bVSDBFields& F) { F.Address_UB[0] = 0x12; },
       "6E 03 0C 00 12 00 F8 3C 21 84 80 01 02 03 04"},
      {"one deep colour flag", Real, [](H14bVSDBFields& F) { SetVSDBBit(F.Misc1_UB, 0x40, false); },
       "6E 03 0C 00 20 00 B8 3C 21 84 80 01 02 03 04"},
      {"max TMDS clock", Real, [](H14bVSDBFields& F) { F.MaxTMDSClock_UB = 0x44; },
       "6E 03 0C 00 20 00 F8 44 21 84 80 01 02 03 04"},
      {"image size keeps the reserved bit", Real, [](H14bVSDBFields& F) { SetVSDBBits(F.Video_UB, 0x18, 2); },
       "6E 03 0C 00 20 00 F8 3C 21 94 80 01 02 03 04"},
      {"latency switched on", Real,
       [](H14bVSDBFields& F) {
         // The flag decides whether the pair is written: 21 becomes A1, and the two bytes go in
         // ahead of the video byte, which raises the length from 14 to 16.
         SetVSDBBit(F.Misc2_UB, kH14bLatencyBit, true);
         F.Latency_UB[0] = 21;
         F.Latency_UB[1] = 11;
       },
       "70 03 0C 00 20 00 F8 3C A1 15 0B 84 80 01 02 03 04"},
      {"hdmi video off drops its part only", Real, [](H14bVSDBFields& F) { SetVSDBBit(F.Misc2_UB, kH14bHDMIVideoBit, false); },
       "68 03 0C 00 20 00 F8 3C 01"},
      {"a VIC removed", Real, [](H14bVSDBFields& F) { F.HDMIVIC.erase(F.HDMIVIC.begin() + 1); },
       "6D 03 0C 00 20 00 F8 3C 21 84 60 01 03 04"},
      {"3D entry Side-by-Side with all and mask", "68 03 0C 00 00 00 00 44 20",
       [](H14bVSDBFields& F) {
         SetVSDBBit(F.Misc2_UB, kH14bHDMIVideoBit, true);
         // The value is shifted into its mask, so 2 under 0x60 gives the video byte 40. With it
         // both the structure-all and the mask pair are written, and the 3D length becomes 2 + 2 +
         // 2 = 6, the last two being the entry and its detail byte.
         SetVSDBBits(F.Video_UB, 0x60, 2);
         F.Structure3DAll_UB[0] = 0x01;
         F.Mask3D_UB[1] = 0xFF;
         F.Entries3D.push_back({0x08, true, kH14bNewDetail});
       },
       "70 03 0C 00 00 00 00 44 20 40 06 01 00 00 FF 08 10"},
      {"bytes after the fields survive an edit", "6C 03 0C 00 10 00 38 2D 00 AA BB CC DD",
       [](H14bVSDBFields& F) { F.MaxTMDSClock_UB = 0x3C; }, "6C 03 0C 00 10 00 38 3C 00 AA BB CC DD"},
      {"misc 2 off and on again", Real,
       [](H14bVSDBFields& F) {
         // Without misc 2 the payload ends after the TMDS clock, but the later fields keep their
         // values in F, so setting the flag again restores the whole block.
         F.Misc2_b = false;
         std::vector<uint8_t> Short;
         // The payload has neither header nor OUI. A failed ASSERT here leaves only this lambda,
         // not the test.
         ASSERT_TRUE(EncodeH14bVSDBPayload(F, Short));
         EXPECT_EQ(HexText(Short), "20 00 F8 3C");
         F.Misc2_b = true;
       },
       Real},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEAVENDORSPECBLOCK E = VendorSpecElement(C.In);
    H14bVSDBFields F = DecodeH14bVSDB(E);
    C.Change(F);
    ASSERT_TRUE(EncodeH14bVSDB(F, &E));
    EXPECT_EQ(VendorSpecText(E), C.Out);
  }
}

TEST(H14bVSDBBlock, RefusesWhatItCannotWrite) {
  H14bVSDBFields F = DecodeH14bVSDB(VendorSpecElement("6A 03 0C 00 10 00 00 3C 20 00 00"));
  F.HDMIVIC.assign(8, 1);  // HDMI_VIC_LEN holds 7
  // -1 is the answer for fields that cannot be written; callers must tell it from a length.
  EXPECT_EQ(H14bVSDBLength(F), -1);
  F.HDMIVIC.assign(7, 1);
  // The length counts the OUI but not the header byte: 3 + 7 payload bytes + 7 VICs = 17.
  EXPECT_EQ(H14bVSDBLength(F), 17);
  F.Tail.assign(15, 0xEE);  // 14 + 15 = 29 payload bytes: beyond the record
  _CEAVENDORSPECBLOCK E = VendorSpecElement("6A 03 0C 00 10 00 00 3C 20 00 00");
  EXPECT_FALSE(EncodeH14bVSDB(F, &E));
  // A refused encode must leave the target element as it was.
  EXPECT_EQ(VendorSpecText(E), "6A 03 0C 00 10 00 00 3C 20 00 00");
}

// Every HDMI 1.4b block of the real images maps to fields and back to the very same bytes.
TEST(H14bVSDBBlock, CorpusBlocksSurviveTheFieldMapping) {
  const auto Blocks = CorpusVendorSpecBlocks(kHDMI14bOUI);
  for (const auto& [Label, E] : Blocks) {
    SCOPED_TRACE(Label);
    _CEAVENDORSPECBLOCK Out = E;
    ASSERT_TRUE(EncodeH14bVSDB(DecodeH14bVSDB(E), &Out));
    EXPECT_EQ(VendorSpecText(Out), VendorSpecText(E));
  }
  // An empty corpus would pass the loop without checking anything, so a minimum count is required.
  EXPECT_GT(Blocks.size(), 100u);
}

}  // namespace
