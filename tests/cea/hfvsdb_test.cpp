/*
 * Checks the mapping between a raw HDMI Forum vendor-specific element and HFVSDBFields, from
 * decoding through edits to encoding. The optional parts stand in a fixed order, additional byte,
 * VRR pair, DSC bytes, so a later part needs the earlier ones before it. Presence flags in the
 * fields record which parts exist and decide what is written. Real image blocks go through the
 * same path at the end.
 */
#include "cea/codec/cea_hfvsdb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "extension_fixture.h"

namespace {

// Starts from a fresh element for each text and encodes over it, so the result shows both the
// bytes and the length the encoder set.
std::string HFRoundTrip(const std::string& Block) {
  _CEAVENDORSPECBLOCK E = VendorSpecElement(Block);
  EXPECT_TRUE(EncodeHFVSDB(DecodeHFVSDB(E), &E));
  return VendorSpecText(E);
}

TEST(HFVSDBBlock, DefaultElementAndItsAdd) {
  _CEAVENDORSPECBLOCK HF{};
  DefaultHFVendorSpecBlock(&HF);
  EXPECT_EQ(VendorSpecText(HF), "6D D8 5D C4 01 00 00 00 00 00 00 00 00 00");
  // This size includes the header byte, so it is one more than the 13 in the low bits of 6D.
  EXPECT_EQ(EmptySpaceVendorSpecBlock(&HF), 14);

  _CEAEXTENSION Record{};
  ASSERT_TRUE(AppendHFVendorSpecBlock(&Record));
  ASSERT_EQ(Record.pVendorSpecBlock_X.size(), 1u);
  EXPECT_EQ(Record.pVendorSpecBlock_X[0].IEEEId_UL, kHDMIForumOUI);
  Record.pVendorSpecBlock_X.resize(kCEAMaxElementsPerKind);
  EXPECT_FALSE(AppendHFVendorSpecBlock(&Record));
  EXPECT_EQ(Record.pVendorSpecBlock_X.size(), kCEAMaxElementsPerKind);
}

TEST(HFVSDBBlock, FieldsAsReadAndWritten) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    bool Additional, VRR, DSC;
  };
  // The block's length decides which parts are read: 7 is the fixed bytes with the OUI, 8 adds the
  // additional byte, 10 the VRR pair and 13 DSC. A part begun but not finished counts as present
  // and is filled with zeros, so length 9 comes back as 10 and length 12 as 13.
  const Case Cases[] = {
      {"no optional part", "67 D8 5D C4 01 78 80 30", "67 D8 5D C4 01 78 80 30", false, false, false},
      {"additional fields", "68 D8 5D C4 01 78 88 07 02", "68 D8 5D C4 01 78 88 07 02", true, false, false},
      {"vrr", "6A D8 5D C4 01 78 80 63 00 30 F0", "6A D8 5D C4 01 78 80 63 00 30 F0", true, true, false},
      {"dsc", "6D D8 5D C4 01 78 88 33 02 30 90 C3 35 0C", "6D D8 5D C4 01 78 88 33 02 30 90 C3 35 0C", true, true, true},
      {"later version bytes and reserved bits", "70 D8 5D C4 02 78 B8 3F C2 30 90 F7 35 CC 11 22 33",
       "70 D8 5D C4 02 78 B8 3F C2 30 90 F7 35 CC 11 22 33", true, true, true},
      {"length 9 reads vrr", "69 D8 5D C4 01 78 80 63 00 28", "6A D8 5D C4 01 78 80 63 00 28 00", true, true, false},
      {"length 12 reads dsc", "6C D8 5D C4 01 78 80 63 00 28 90 80 22", "6D D8 5D C4 01 78 80 63 00 28 90 80 22 00",
       true, true, true},
      {"shorter than its fixed bytes", "65 D8 5D C4 01 78", "67 D8 5D C4 01 78 00 00", false, false, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const HFVSDBFields F = DecodeHFVSDB(VendorSpecElement(C.In));
    EXPECT_EQ(F.Additional_b, C.Additional);
    EXPECT_EQ(F.VRR_b, C.VRR);
    EXPECT_EQ(F.DSC_b, C.DSC);
    EXPECT_EQ(HFRoundTrip(C.In), C.Out);
  }
  const HFVSDBFields V = DecodeHFVSDB(VendorSpecElement("6A D8 5D C4 01 78 80 63 00 E8 FF"));
  // The minimum is the low six bits of the first VRR byte: E8 & 3F = 28, which is 40.
  EXPECT_EQ(V.VRRMin(), 40);
  // The maximum takes its two high bits from the top of that same byte: E8 gives 3, and 3 x 256 +
  // FF = 1023. Setting one value must therefore leave the other's bits alone.
  EXPECT_EQ(V.VRRMax(), 1023);
}

TEST(HFVSDBBlock, EditsTouchTheirFieldOnly) {
  using Edit = std::function<void(HFVSDBFields&)>;
  struct Case {
    const char* Name;
    Edit Change;
    std::string Out;
  };
  // This block has all optional parts, reserved bits set and three bytes after DSC, so a stray
  // change would show. Turning DSC off removes its three bytes and those three, taking the length
  // from 16 to 10.
  const std::string In = "70 D8 5D C4 02 78 B8 3F C2 30 90 F7 35 CC 11 22 33";
  const Case Cases[] = {
      {"max tmds", [](HFVSDBFields& F) { F.MaxTMDSRate_UB = 0x3C; }, "70 D8 5D C4 02 3C B8 3F C2 30 90 F7 35 CC 11 22 33"},
      {"max frl keeps dc bits", [](HFVSDBFields& F) { SetVSDBBits(F.FRL_UB, 0xF0, 3); },
       "70 D8 5D C4 02 78 B8 3F C2 30 90 F7 35 CC 11 22 33"},
      {"vrr min keeps max", [](HFVSDBFields& F) { F.SetVRRMin(40); }, "70 D8 5D C4 02 78 B8 3F C2 28 90 F7 35 CC 11 22 33"},
      {"vrr max", [](HFVSDBFields& F) { F.SetVRRMax(1023); }, "70 D8 5D C4 02 78 B8 3F C2 F0 FF F7 35 CC 11 22 33"},
      {"chunk keeps reserved bits", [](HFVSDBFields& F) { SetVSDBBits(F.DSC_UB[2], 0x3F, 1); },
       "70 D8 5D C4 02 78 B8 3F C2 30 90 F7 35 C1 11 22 33"},
      {"dsc off drops it and what follows", [](HFVSDBFields& F) { F.DSC_b = false; }, "6A D8 5D C4 02 78 B8 3F C2 30 90"},
      {"everything off", [](HFVSDBFields& F) { F.Additional_b = F.VRR_b = F.DSC_b = false; }, "67 D8 5D C4 02 78 B8 3F"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEAVENDORSPECBLOCK E = VendorSpecElement(In);
    HFVSDBFields F = DecodeHFVSDB(E);
    C.Change(F);
    ASSERT_TRUE(EncodeHFVSDB(F, &E));
    EXPECT_EQ(VendorSpecText(E), C.Out);
  }
  // The DSC part alone brings the additional and VRR bytes it stands behind.
  HFVSDBFields F = DecodeHFVSDB(VendorSpecElement("67 D8 5D C4 01 78 80 30"));
  F.DSC_b = true;
  // Only DSC_b is set, yet the length is 7 + 1 + 2 + 3 = 13, since the parts before DSC are
  // counted even with their own flags false.
  EXPECT_EQ(HFVSDBLength(F), 13);
}

// Every HDMI Forum block of the real images maps to fields and back to the very same bytes.
TEST(HFVSDBBlock, CorpusBlocksSurviveTheFieldMapping) {
  const auto Blocks = CorpusVendorSpecBlocks(kHDMIForumOUI);
  for (const auto& [Label, E] : Blocks) {
    SCOPED_TRACE(Label);
    _CEAVENDORSPECBLOCK Out = E;
    ASSERT_TRUE(EncodeHFVSDB(DecodeHFVSDB(E), &Out));
    EXPECT_EQ(VendorSpecText(Out), VendorSpecText(E));
  }
  // The loop proves nothing on an empty corpus, so enough blocks must have been found.
  EXPECT_GT(Blocks.size(), 15u);
}

}  // namespace
