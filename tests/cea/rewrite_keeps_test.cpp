// Layouts real monitors ship, rewritten with no edit and after one edit elsewhere: every byte
// nobody edited comes back, and the block reads back with the room the session promised.
#include "cea/codec/cea_extension.h"

#include "cea/codec/cea_bytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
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
  // Also after the edit the block reads back as the record it was written from (a plain
  // rewrite always must); an edit that moves a block into another form reads back otherwise.
  bool ReadsBackAsRecord = false;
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

// The other block of the extension: a video block of codes 16 and 3, written first by kind.
const std::string kVideo = "42 10 03";

// One edit elsewhere, and the video block it leaves.
struct Elsewhere {
  const char* Name;
  void (*Apply)(_CEAEXTENSION&);
  std::string Video;
};

const Elsewhere kCodeEdited = {
    "a video code edited", [](_CEAEXTENSION& r) { r.pVideoBlock_X[0].SVD_X[0].VIC_UB = 4; }, "42 04 03"};
const Elsewhere kCodeAdded = {"a video code added",
                              [](_CEAEXTENSION& r) {
                                _CEAVIDEOBLOCK& v = r.pVideoBlock_X[0];
                                v.SVD_X[v.SVDNb_UB++].VIC_UB = 1;
                              },
                              "43 10 03 01"};

struct KindRow {
  const char* Name;
  std::string In;
  const Elsewhere* Edit;  // null: a video code edited
  std::string AfterRewrite;
  std::string AfterEdit;
};

// Data blocks whose length or unnamed bits do not match their kind's layout, each behind a video
// block: rewritten with no edit, and after an edit of the video block.
std::vector<Row> KindRows() {
  const std::string TypeVIILong = "F8 22 02 13 44 02 04 7F 07 17 01 57 80 2B 00 37 04 2C 00 03 80 04 00 AA BB";
  const std::string RoomLong = "EE 13 45 0F 00 00 20 20 10 00 20 E0 01 02 03";
  const KindRow Kinds[] = {
      {"audio, a partial descriptor at the end", "28 00 00 00 00 00 00 00 00", nullptr, "28 00 00 00 00 00 00 00 00",
       "28 00 00 00 00 00 00 00 00"},
      {"audio, two bytes and no descriptor", "22 09 07", &kCodeAdded, "22 09 07", "22 09 07"},
      {"colorimetry, four payload bytes", "E4 05 C0 00 00", nullptr, "E4 05 C0 00 00", "E4 05 C0 00 00"},
      {"colorimetry, one payload byte", "E2 05 21", &kCodeAdded, "E2 05 21", "E2 05 21"},
      {"HDR static, length 7", "E7 06 05 01 60 50 20 11", nullptr, "E7 06 05 01 60 50 20 11",
       "E7 06 05 01 60 50 20 11"},
      {"HDR dynamic, a descriptor of length 4", "E6 07 04 04 00 04 04", nullptr, "E6 07 04 04 00 04 04",
       "E6 07 04 04 00 04 04"},
      {"HDR dynamic, a byte after the descriptors", "E6 07 03 01 00 05 09", &kCodeAdded, "E6 07 03 01 00 05 09",
       "E6 07 03 01 00 05 09"},
      {"HDMI audio, count 7 and no descriptor", "E3 12 00 07", nullptr, "E3 12 00 07", "E3 12 00 07"},
      {"HDMI audio, one 3D descriptor and no speaker descriptor", "E7 12 00 01 01 01 07 07", nullptr,
       "E7 12 00 01 01 01 07 07", "E7 12 00 01 01 01 07 07"},
      {"HDMI audio, bytes after the speaker descriptor", "ED 12 00 01 01 07 04 07 05 00 00 20 AA BB", &kCodeAdded,
       "ED 12 00 01 01 07 04 07 05 00 00 20 AA BB", "ED 12 00 01 01 07 04 07 05 00 00 20 AA BB"},
      {"speaker location, coordinates cut short", "E4 14 40 01 02", nullptr, "E4 14 40 01 02", "E4 14 40 01 02"},
      {"speaker location, a descriptor then one cut short", "E4 14 00 00 41", &kCodeAdded, "E4 14 00 00 41",
       "E4 14 00 00 41"},
      {"InfoFrame, processing-descriptor header bits 4-0", "E4 20 05 00 02", nullptr, "E4 20 05 00 02",
       "E4 20 05 00 02"},
      {"InfoFrame, a payload cut short", "E6 20 00 00 E4 01 02", &kCodeAdded, "E6 20 00 00 E4 01 02",
       "E6 20 00 00 E4 01 02"},
      {"InfoFrame, a Vendor-Specific descriptor cut inside its OUI", "E7 20 00 00 04 01 03 0C", nullptr,
       "E7 20 00 00 04 01 03 0C", "E7 20 00 00 04 01 03 0C"},
      {"DisplayID type VIII, flags byte bit 6", "E3 23 41 01", nullptr, "E3 23 41 01", "E3 23 41 01"},
      {"DisplayID type VIII, revision bits", "E3 23 00 05", &kCodeAdded, "E3 23 00 05", "E3 23 00 05"},
      {"DisplayID type VIII, an odd byte after two-byte codes", "E5 23 09 01 02 03", nullptr, "E5 23 09 01 02 03",
       "E5 23 09 01 02 03"},
      {"DisplayID type X, flags byte", "E8 2A 03 00 80 07 38 04 3B", nullptr, "E8 2A 03 00 80 07 38 04 3B",
       "E8 2A 03 00 80 07 38 04 3B"},
      {"DisplayID type X, descriptor byte 0 bit 3", "E8 2A 00 08 80 07 38 04 3B", &kCodeAdded,
       "E8 2A 00 08 80 07 38 04 3B", "E8 2A 00 08 80 07 38 04 3B"},
      {"DisplayID type X, 7-byte descriptor byte 6", "E9 2A 10 00 80 07 38 04 3B FC", nullptr,
       "E9 2A 10 00 80 07 38 04 3B FC", "E9 2A 10 00 80 07 38 04 3B FC"},
      {"DisplayID type X, size written as 7", "E9 2A 70 00 80 07 38 04 3B 00", nullptr,
       "E9 2A 70 00 80 07 38 04 3B 00", "E9 2A 70 00 80 07 38 04 3B 00"},
      {"DisplayID type VII, longer than 22 payload bytes", TypeVIILong, &kCodeAdded, TypeVIILong, TypeVIILong},
      {"speaker allocation, shorter than 3 payload bytes", "82 05 01", nullptr, "82 05 01", "82 05 01"},
      {"speaker allocation, one payload byte", "81 05", &kCodeAdded, "81 05", "81 05"},
      {"room configuration, longer than its 11-byte layout", RoomLong, nullptr, RoomLong, RoomLong},
      {"VESA display device, audio delay +0",
       "FF 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 00 00 00 00 00 00 00 00 00 00 00 00 00", nullptr,
       "FF 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 00 00 00 00 00 00 00 00 00 00 00 00 00",
       "FF 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 00 00 00 00 00 00 00 00 00 00 00 00 00"},
  };
  std::vector<Row> All;
  for (const KindRow& K : Kinds) {
    const Elsewhere& Edit = K.Edit != nullptr ? *K.Edit : kCodeEdited;
    All.push_back({K.Name, {Revision3(kVideo + " " + K.In)}, {}, Revision3(kVideo + " " + K.AfterRewrite), {}, true});
    All.push_back({std::string(K.Name) + ", after " + Edit.Name, {Revision3(kVideo + " " + K.In)}, Edit.Apply,
                   Revision3(Edit.Video + " " + K.AfterEdit), {}, true});
  }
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
  if (!R.Edit || R.ReadsBackAsRecord) {
    EXPECT_TRUE(Decoded(Image) == Record);
  }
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
  for (const Row& R : KindRows()) Check(R);
}

// Blocks of every kind made of arbitrary bytes under its tag: each comes back byte for byte,
// so no kind has a form of its own left that a rewrite gives instead of what was read.
TEST(RewriteKeeps, AnyBlockOfAKindComesBackAsRead) {
  // HDMI 1.4b, HDMI Forum and another OUI for the vendor-specific kinds.
  const uint8_t OUIs[3][3] = {{0x03, 0x0C, 0x00}, {0xD8, 0x5D, 0xC4}, {0x1A, 0x00, 0x00}};
  std::mt19937 Random(861);
  for (const CEAKindInfo& Kind : CEAKinds()) {
    if (Kind.Unrecognised_b) continue;
    SCOPED_TRACE(Kind.Name);
    int Changed = 0;
    for (int Round = 0; Round < 3000 && Changed < 3; ++Round) {
      const std::size_t Length = Kind.TagCode_UB == 7 ? 1 + Random() % 31 : Random() % 32;
      std::vector<uint8_t> Block(1 + Length);
      Block[0] = cea_kind::Header(Kind.TagCode_UB, Length);
      // Mostly zeros and single bits, the bytes real blocks are made of, and some of anything.
      for (std::size_t i = 1; i <= Length; ++i) {
        const unsigned Pick = Random() % 4;
        Block[i] = Pick == 0 ? 0 : Pick == 1 ? static_cast<uint8_t>(1u << (Random() % 8)) : static_cast<uint8_t>(Random());
      }
      std::size_t Payload = 1;
      if (Kind.TagCode_UB == 7) Block[Payload++] = static_cast<uint8_t>(Kind.ExtendedTag_i);
      if (Kind.TagCode_UB == 3 || Kind.Kind == CEAKind::VendorSpecVideo || Kind.Kind == CEAKind::VendorSpecAudio) {
        const uint8_t* OUI = OUIs[Random() % 3];
        for (std::size_t i = 0; i < 3 && Payload + i <= Length; ++i) Block[Payload + i] = OUI[i];
      }
      _CEAEXTENSION Record;
      Kind.DecodeAppend(&Record, Block);
      std::vector<uint8_t> Out;
      Kind.Encode(&Record, 0, Out);
      if (Out != Block && ++Changed <= 3) ADD_FAILURE() << HexText(Block) << " came back as " << HexText(Out);
      EXPECT_EQ(Kind.EmptySpace(&Record, 0), Out.size()) << HexText(Block);
    }
  }
}


}  // namespace
