/*
 * Round-trips speaker allocation blocks as hex text: a header byte whose low five bits give the
 * payload length, three bytes of flags, then any further bytes. The decoded element remembers
 * unassigned bits, extra bytes and the length it was read with, so an unedited block encodes to
 * the same bytes, and an announced length running past the view is cut to the bytes present. Later
 * tests edit flags after decoding, where the encoder and the free-space function must agree on the
 * new size.
 */
#include "cea/codec/cea_speakeralloc.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

TEST(SpeakerAllocBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEASPEAKERALLOCBLOCK>(DefaultSpeakerAllocBlock, EncodeSpeakerAllocBlock)),
            "83 00 00 00");
}

TEST(SpeakerAllocBlock, Table) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
  };
  const Case Cases[] = {
      {"every flag and unassigned bit", "83 FF FF FF", "83 FF FF FF"},
      {"only unassigned bits", "83 40 00 F8", "83 40 00 F8"},
      {"front pair and LFE", "83 03 00 00", "83 03 00 00"},
      {"longer block keeps its bytes past the flags", "85 01 80 04 11 22", "85 01 80 04 11 22"},
      {"longest block", "9F 01 80 04 A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF B0 B1 B2 B3 B4 B5 B6 B7 B8 B9 BA BB",
       "9F 01 80 04 A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF B0 B1 B2 B3 B4 B5 B6 B7 B8 B9 BA BB"},
      {"length beyond the view keeps what the view holds", "9F 01 80 04 11", "84 01 80 04 11"},
      {"shorter block keeps its length", "81 05", "81 05"},
      {"two-byte block", "82 45 80", "82 45 80"},
      {"empty block", "80", "80"},
      {"short length beyond the view", "82 05", "81 05"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(RoundTrip<_CEASPEAKERALLOCBLOCK>(C.In, DecodeSpeakerAllocBlock, EncodeSpeakerAllocBlock), C.Out);
  }
  _CEASPEAKERALLOCBLOCK Decoded{};
  // One flag is set in each payload byte (bit 7, bit 7, bit 2), so the sum is 3 when all three
  // decode to 1.
  RoundTrip("83 80 80 04", DecodeSpeakerAllocBlock, EncodeSpeakerAllocBlock, &Decoded);
  EXPECT_EQ(Decoded.FLwFRw_B + Decoded.TpSiLTpSiR_B + Decoded.BtFLBtFR_B, 3);
  EXPECT_EQ(EmptySpaceSpeakerAllocBlock(&Decoded), 4);
  // The free-space term counts the kept bytes.
  RoundTrip("85 01 80 04 11 22", DecodeSpeakerAllocBlock, EncodeSpeakerAllocBlock, &Decoded);
  EXPECT_EQ(EmptySpaceSpeakerAllocBlock(&Decoded), 6);
}

TEST(SpeakerAllocBlock, ShortBlockGrowsOnlyAsFarAsAFlagNeeds) {
  struct Case {
    const char* Name;
    std::string In;
    // The pointer to member lets a table row name the flag that is edited after decoding.
    int32_t _CEASPEAKERALLOCBLOCK::*Field;
    int32_t Value;
    std::string Out;
  };
  // The read length is a floor: clearing the only flag of 82 05 01 leaves a zero byte instead of
  // trimming it. Growth fills skipped bytes with zero, so a third-byte flag on 81 05 gives length
  // 3 and a 00 in between.
  const Case Cases[] = {
      {"flag inside the read length", "81 05", &_CEASPEAKERALLOCBLOCK::FLwFRw_B, 1, "81 85"},
      {"flag in the second byte", "81 05", &_CEASPEAKERALLOCBLOCK::TpFLTpFR_B, 1, "82 05 01"},
      {"flag in the third byte", "81 05", &_CEASPEAKERALLOCBLOCK::BtFC_B, 1, "83 05 00 02"},
      {"flag in an empty block", "80", &_CEASPEAKERALLOCBLOCK::FLFR_B, 1, "81 01"},
      {"any non-zero flag is set", "81 05", &_CEASPEAKERALLOCBLOCK::TpFLTpFR_B, 2, "82 05 01"},
      {"flag cleared shrinks back to the read length", "82 05 01", &_CEASPEAKERALLOCBLOCK::TpFLTpFR_B, 0, "82 05 00"},
      {"cleared in an empty block grown by it", "80", &_CEASPEAKERALLOCBLOCK::BtFLBtFR_B, 0, "80"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEASPEAKERALLOCBLOCK Element{};
    RoundTrip(C.In, DecodeSpeakerAllocBlock, EncodeSpeakerAllocBlock, &Element);
    Element.*C.Field = C.Value;
    std::vector<uint8_t> Out;
    EncodeSpeakerAllocBlock(&Element, Out);
    EXPECT_EQ(HexText(Out), C.Out);
    // The free-space term follows the bytes the block really takes.
    EXPECT_EQ(EmptySpaceSpeakerAllocBlock(&Element), Out.size());
  }
  // Set past the read length and cleared again, the block is back at the length it was read with.
  _CEASPEAKERALLOCBLOCK Element{};
  RoundTrip("81 05", DecodeSpeakerAllocBlock, EncodeSpeakerAllocBlock, &Element);
  // This flag sits in the third byte and would need length 3. Nothing is encoded between the two
  // assignments, so only the final flag values may decide the length.
  Element.BtFLBtFR_B = 1;
  Element.BtFLBtFR_B = 0;
  std::vector<uint8_t> Out;
  EncodeSpeakerAllocBlock(&Element, Out);
  EXPECT_EQ(HexText(Out), "81 05");
}

}  // namespace
