/*
 * Checks the table that gives each kind of CEA data block its tags and its functions for counting,
 * decoding, encoding and fitting. The tests look rows up by kind and by header bytes, then call
 * the functions through the row on a fresh extension record, so one loop covers all kinds. Element
 * index 0 is the one just appended. The last test fills one list up to its limit.
 */
#include "cea/codec/cea_extension.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "extension_fixture.h"

namespace {

TEST(CEAKindTable, RowsInWriteOrderWithTheirTags) {
  const std::span<const CEAKindInfo> Kinds = CEAKinds();
  ASSERT_EQ(Kinds.size(), 24u);
  std::set<std::pair<int, int>> Seen;
  for (std::size_t i = 0; i < Kinds.size(); ++i) {
    const CEAKindInfo& Kind = Kinds[i];
    SCOPED_TRACE(Kind.Name);
    // The enum value doubles as the row index, so a new kind needs its row at the matching
    // position. The next check compares addresses, so the lookup must return the table's own row
    // and not a copy.
    EXPECT_EQ(static_cast<std::size_t>(Kind.Kind), i);
    EXPECT_EQ(&CEAKindRow(Kind.Kind), &Kind);
    // These rows stand for many tags, so they have no single pair to look up.
    if (Kind.Unrecognised_b) continue;
    EXPECT_TRUE(Seen.insert({Kind.TagCode_UB, Kind.ExtendedTag_i}).second) << "two rows claim one tag";
    // A row outside tag code 7 has a negative extended tag.
    EXPECT_EQ((Kind.TagCode_UB == 7), (Kind.ExtendedTag_i >= 0));
    // Any length above 0 leaves room for the extended tag; tag code 7 gives E3 here.
    const uint8_t Header = static_cast<uint8_t>(Kind.TagCode_UB << 5 | 3);
    EXPECT_EQ(CEAKindOfDataBlock(Header, static_cast<uint8_t>(Kind.ExtendedTag_i & 0xFF)).Kind, Kind.Kind);
  }
  // The unrecognised kinds come last, tag codes first.
  EXPECT_EQ(Kinds[22].Kind, CEAKind::Unknown);
  EXPECT_EQ(Kinds[23].Kind, CEAKind::UnknownExtended);
}

TEST(CEAKindTable, UnrecognisedDispatch) {
  for (uint8_t Tag : {0, 6}) EXPECT_EQ(CEAKindOfDataBlock(static_cast<uint8_t>(Tag << 5 | 4), 0).Kind, CEAKind::Unknown);
  EXPECT_EQ(CEAKindOfDataBlock(0xE0, 0x00).Kind, CEAKind::Unknown);  // no room for an extended tag
  // These 17 extended tags, the five kinds with a tag code of their own and the two unrecognised
  // kinds make up the 24 rows.
  const std::set<int> Known = {0, 1, 2, 5, 6, 7, 13, 14, 15, 17, 18, 19, 20, 32, 34, 35, 42};
  // The counter is an int because a uint8_t would wrap to 0 before reaching 256 and the loop would
  // not end.
  for (int Ext = 0; Ext < 256; ++Ext) {
    SCOPED_TRACE(Ext);
    const CEAKind Kind = CEAKindOfDataBlock(0xE2, static_cast<uint8_t>(Ext)).Kind;
    EXPECT_EQ(Kind == CEAKind::UnknownExtended, Known.count(Ext) == 0);
  }
}

TEST(CEAKindTable, DefaultElementBytes) {
  struct Case {
    CEAKind Kind;
    std::string Bytes;
  };
  // One entry for each of the 22 recognised kinds. The low five bits of the first byte equal the
  // number of bytes after it: FF is 31, for the extended tag and 30 zeros. A kind added to the
  // table needs an entry here by hand, as this list is not built from the rows.
  const Case Cases[] = {
      {CEAKind::Video, "41 01"},
      {CEAKind::Audio, "23 08 00 00"},
      {CEAKind::SpeakerAlloc, "83 00 00 00"},
      {CEAKind::VendorSpec, "63 00 00 00"},
      {CEAKind::VESADTC, "A7 00 00 00 00 00 00 00"},
      {CEAKind::VideoCap, "E2 00 00"},
      {CEAKind::VendorSpecVideo, "E4 01 00 00 00"},
      {CEAKind::VESADD, "FF 02 " + Repeat("00", 30)},
      {CEAKind::Colorimetry, "E3 05 00 00"},
      {CEAKind::VFP, "E1 0D"},
      {CEAKind::YCbCr420Video, "E2 0E 01"},
      {CEAKind::Y420CM, "E1 0F"},
      {CEAKind::VendorSpecAudio, "E4 11 00 00 00"},
      {CEAKind::HDMIAudio, "E3 12 00 00"},
      {CEAKind::InfoFrame, "E3 20 00 00"},
      {CEAKind::HDRStaticMetadata, "E3 06 00 00"},
      {CEAKind::HDRDynamicMetadata, "E1 07"},
      // A room configuration block is written back whatever its speaker flag.
      {CEAKind::RoomConfig, "EB 13 " + Repeat("00", 10)},
      {CEAKind::SpeakerLocation, "E1 14"},
      {CEAKind::DisplayIDTypeVII, "F6 22 02 " + Repeat("00", 20)},
      {CEAKind::DisplayIDTypeVIII, "E3 23 01 00"},
      {CEAKind::DisplayIDTypeX, "E8 2A 00 " + Repeat("00", 6)},
  };
  for (const Case& C : Cases) {
    const CEAKindInfo& Kind = CEAKindRow(C.Kind);
    SCOPED_TRACE(Kind.Name);
    // A new record for each case keeps the appended element at index 0 and the count at 1.
    _CEAEXTENSION Record;
    ASSERT_TRUE(AppendCEADefaultElement(&Record, C.Kind));
    ASSERT_EQ(Kind.Count(&Record), 1u);
    std::vector<uint8_t> Out;
    Kind.Encode(&Record, 0, Out);
    EXPECT_EQ(HexText(Out), C.Bytes);
    EXPECT_TRUE(Kind.Fits(&Record, 0));
  }
}

TEST(CEAKindTable, ShortViewsReadNothingBeyondThemselves) {
  // Each decoder on views of 1 to 3 bytes (the header is always there) whose header claims 31
  // bytes: the buffer has exactly the view's size, so a read past it shows under ASan, and the
  // element still writes back whole.
  for (const CEAKindInfo& Kind : CEAKinds()) {
    SCOPED_TRACE(Kind.Name);
    for (std::size_t Size = 1; Size <= 3; ++Size) {
      // The filler 55 is nonzero, so bytes that are present differ from fields left at zero.
      std::vector<uint8_t> View(Size, 0x55);
      View[0] = static_cast<uint8_t>(Kind.TagCode_UB << 5 | 0x1F);
      // A view of one byte has no place for the extended tag, so its decoder sees only the header.
      if (Size > 1 && Kind.ExtendedTag_i >= 0) View[1] = static_cast<uint8_t>(Kind.ExtendedTag_i);
      _CEAEXTENSION Record;
      Kind.DecodeAppend(&Record, View);
      // Even a view too short for its kind must add an element, not be dropped.
      ASSERT_EQ(Kind.Count(&Record), 1u);
      EXPECT_TRUE(Kind.Fits(&Record, 0));
      std::vector<uint8_t> Out;
      Kind.Encode(&Record, 0, Out);
      // An element may write nothing at all; if it writes, the length must match the bytes really
      // produced, not the 31 claimed.
      if (!Out.empty()) {
        EXPECT_EQ(Out[0] & 0x1F, Out.size() - 1);
      }
    }
  }
}

TEST(CEAKindTable, ListsStopAtTheCountLimit) {
  _CEAEXTENSION Record;
  for (std::size_t i = 0; i < kCEAMaxElementsPerKind; ++i) ASSERT_TRUE(AppendCEADefaultElement(&Record, CEAKind::Video));
  // The refused append must return false and leave the list at its old size.
  EXPECT_FALSE(AppendCEADefaultElement(&Record, CEAKind::Video));
  EXPECT_EQ(Record.pVideoBlock_X.size(), kCEAMaxElementsPerKind);
  EXPECT_EQ(GetCEAEmptySpace(&Record), 0);
}

}  // namespace
