// Layouts real monitors ship, rewritten with no edit and after one edit elsewhere: every byte
// nobody edited comes back, and the block reads back with the room the session promised.
#include "cea/codec/cea_extension.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "extension_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

const std::string kDTD = "01 1D 00 72 51 D0 1E 20 6E 28 55 00 C4 8E 21 00 00 1E";
const std::string kSerial = "00 00 00 FF 00 37 31 31 4E 54 41 42 41 56 30 38 38 0A";
// Seventeen bytes that would read as a timing's first bytes; up to byte 126 only the checksum
// keeps them from being one.
const std::string kTail17 = "24 85 85 85 85 0E 0F 07 23 24 05 94 13 12 11 1D 1A";
const std::string kTail16 = "24 85 85 85 85 0E 0F 07 23 24 05 94 13 12 11 1D";
const std::string kU32 = "1F " + Repeat("5A", 31);
const std::string kU19 = "12 " + Repeat("5B", 18);
const std::string kV32 = "5F " + Repeat("10", 31);
const std::string kV15 = "4E " + Repeat("04", 14);

struct Row {
  std::string Name;
  // The extension blocks after block 0, each its leading bytes in hex (the rest zero); the
  // first CTA extension among them is the one rewritten.
  std::vector<std::string> Image;
  // An edit of the record before the rewrite; none for a plain rewrite.
  std::function<void(_CEAEXTENSION&)> Edit;
  // The rewritten block's bytes 0..126 (hex, the rest zero); empty: the block as read...
  std::string Out;
  // ...but for these bytes (offset in the block, value).
  std::vector<std::pair<std::size_t, uint8_t>> Except;
};

void Underscan(_CEAEXTENSION& r) { r.Underscan_B = r.Underscan_B != 0 ? 0 : 1; }

const std::vector<Row>& Rows() {
  static const std::vector<Row> All = {
      // A data block whose length runs past byte 2 is read as ending there and written back as
      // read, the last data block; the timings stay where byte 2 says.
      {"audio header at byte 51 claiming the first timing's bytes",
       {"02 03 34 00 " + kV32 + " " + kV15 + " 2A " + kDTD + " " + kDTD}, {}, "", {}},
      {"...after a flag edit", {"02 03 34 00 " + kV32 + " " + kV15 + " 2A " + kDTD + " " + kDTD}, Underscan, "",
       {{3, 0x80}}},
      {"...after the block in front of it is removed",
       {"02 03 34 00 " + kV32 + " " + kV15 + " 2A " + kDTD + " " + kDTD},
       [](_CEAEXTENSION& r) { RemoveCEAElement(&r, CEAKind::Video, 0); },
       "02 03 14 00 " + kV15 + " 2A " + kDTD + " " + kDTD, {}},
      {"...after a block that the kind order puts behind it is added",
       {"02 03 34 00 " + kV32 + " " + kV15 + " 2A " + kDTD + " " + kDTD},
       [](_CEAEXTENSION& r) { AppendCEADefaultElement(&r, CEAKind::SpeakerAlloc); },
       "02 03 38 00 " + kV32 + " " + kV15 + " 83 00 00 00 2A " + kDTD + " " + kDTD, {}},
      {"video cut by byte 2 stays behind the audio", {"02 03 0B 00 23 09 07 07 45 10 04 " + kDTD}, {}, "", {}},
      {"...until it is edited itself: then its true length, in kind order",
       {"02 03 0B 00 23 09 07 07 45 10 04 " + kDTD},
       [](_CEAEXTENSION& r) {
         _CEAVIDEOBLOCK& v = r.pVideoBlock_X[0];
         v.SVD_X[v.SVDNb_UB++] = {0, 3};
       },
       "02 03 0C 00 43 10 04 03 23 09 07 07 " + kDTD, {}},
      {"override block cut by byte 2, alone", {"02 03 07 00 E5 78 01 " + kDTD}, {}, "", {}},
      {"...with a block added it must stay first: its true length",
       {"02 03 07 00 E5 78 01 " + kDTD},
       [](_CEAEXTENSION& r) { AppendCEADefaultElement(&r, CEAKind::Video); },
       "02 03 09 00 E2 78 01 41 01 " + kDTD, {}},
      {"claim ending at byte 126", {"02 03 66 00 " + kU32 + " " + kU32 + " " + kU32 + " 1A 5B " + kDTD}, {}, "", {}},
      {"override block cut by byte 2 behind another block: first, its true length",
       {"02 03 09 00 41 01 E5 78 01 " + kDTD}, {}, "02 03 09 00 E2 78 01 41 01 " + kDTD, {}},
      {"...pushed past byte 126 by an add: its true length",
       {"02 03 66 00 " + kU32 + " " + kU32 + " " + kU32 + " 1A 5B " + kDTD},
       [](_CEAEXTENSION& r) { AppendCEADefaultElement(&r, CEAKind::Video); },
       "02 03 68 00 41 01 " + kU32 + " " + kU32 + " " + kU32 + " 01 5B " + kDTD, {}},

      // The bytes after the timings follow them up when room is freed in front of them.
      {"serial descriptor after a removed data block",
       {Revision3("41 10 23 09 07 07") + " " + kDTD + " " + kSerial},
       [](_CEAEXTENSION& r) { RemoveCEAElement(&r, CEAKind::Audio, 0); },
       "02 03 06 00 41 10 " + kDTD + " " + kSerial, {}},
      {"serial descriptor after a removed timing", {Revision3("41 10") + " " + kDTD + " " + kDTD + " " + kSerial},
       [](_CEAEXTENSION& r) { r.DTDNb_UB = 1; }, Revision3("41 10") + " " + kDTD + " " + kSerial, {}},
      {"seventeen bytes kept by the checksum, one byte freed: a zero keeps the timings' end",
       {"02 03 38 00 40 " + kU32 + " " + kU19 + " " + Repeat(kDTD, 3) + " " + kTail17},
       [](_CEAEXTENSION& r) { RemoveCEAElement(&r, CEAKind::Video, 0); },
       "02 03 38 00 " + kU32 + " " + kU19 + " 00 " + Repeat(kDTD, 3) + " " + kTail17, {}},
      {"a partial audio descriptor in front of seventeen bytes kept by the checksum",
       {"02 03 38 00 21 09 " + kU32 + " 11 " + Repeat("5B", 17) + " " + Repeat(kDTD, 3) + " " + kTail17}, {}, "", {}},
      {"sixteen bytes kept by the checksum, one byte freed: two zeros end the timings",
       {"02 03 38 00 40 " + kU32 + " " + kU19 + " " + Repeat(kDTD, 3) + " " + kTail16},
       [](_CEAEXTENSION& r) { RemoveCEAElement(&r, CEAKind::Video, 0); },
       "02 03 37 00 " + kU32 + " " + kU19 + " " + Repeat(kDTD, 3) + " 00 00 " + kTail16, {}},

      // Revision 3 with byte 2 = 0 declares nothing; what bytes 4..126 hold stays.
      {"byte 2 = 0 over data blocks and a timing", {"02 03 00 F1 41 10 23 09 07 07 " + kDTD}, {}, "", {}},
      {"...after a flag edit", {"02 03 00 F1 41 10 23 09 07 07 " + kDTD}, Underscan, "", {{3, 0x71}}},
  };
  return All;
}

// The block number of the first CTA extension, 0 when there is none.
std::size_t FirstCTABlock(const Bytes& Image) {
  for (std::size_t b = 1; b < Image.size() / 128; ++b)
    if (Image[128 * b] == kCEAExtensionTag) return b;
  return 0;
}

void Check(const Row& R) {
  SCOPED_TRACE(R.Name);
  const Bytes In = ImageWith(R.Image);
  const auto Size = static_cast<uint32_t>(In.size());
  const std::size_t BlockNb = FirstCTABlock(In);
  ASSERT_NE(BlockNb, 0u);
  const std::size_t At = 128 * BlockNb;

  Bytes Expected(In.begin() + static_cast<std::ptrdiff_t>(At), In.begin() + static_cast<std::ptrdiff_t>(At + 127));
  if (!R.Out.empty()) {
    const Bytes Out = HexBytes(R.Out);
    ASSERT_LE(Out.size(), 127u);
    Expected.assign(127, 0);
    std::copy(Out.begin(), Out.end(), Expected.begin());
  }
  for (const auto& [Offset, Value] : R.Except) Expected[Offset] = Value;

  _CEAEXTENSION Record = Decoded(In);
  if (R.Edit) R.Edit(Record);
  Bytes Image = In;
  ASSERT_EQ(SetCEAExtension(Image.data(), &Record, Size), kCEAOk);
  EXPECT_EQ(HexText(Bytes(Image.begin() + static_cast<std::ptrdiff_t>(At),
                          Image.begin() + static_cast<std::ptrdiff_t>(At + 127))),
            HexText(Expected));
  EXPECT_EQ(VerifyChecksum(Image.data(), Size), 0);
  for (std::size_t i = 0; i < Image.size(); ++i) {
    if (i / 128 == BlockNb || i % 128 == 127) continue;
    ASSERT_EQ(Image[i], In[i]) << "byte " << i << " of another block";
  }

  // Read again, the block offers the room the session did, and writes back the same bytes; with
  // no edit it is the record it was written from.
  const _CEAEXTENSION Reopened = Decoded(Image);
  if (!R.Edit) {
    EXPECT_TRUE(Reopened == Record);
  }
  EXPECT_EQ(GetCEAEmptySpace(&Reopened), GetCEAEmptySpace(&Record));
  Bytes Again = Image;
  ASSERT_EQ(SetCEAExtension(Again.data(), &Reopened, Size), kCEAOk);
  EXPECT_EQ(HexText(Again), HexText(Image));
}

TEST(RewriteKeeps, EveryRow) {
  for (const Row& R : Rows()) Check(R);
}

}  // namespace
