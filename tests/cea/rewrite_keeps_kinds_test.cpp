// Data blocks whose length or unnamed bits do not match their kind's layout, as real monitors
// ship them: a rewrite with no edit gives each back byte for byte, and so does a rewrite after
// an edit of another block of the same extension.
#include "cea/codec/cea_extension.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "extension_fixture.h"

namespace {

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

struct Row {
  const char* Name;
  std::string In;
  const Elsewhere* Edit;  // null: a video code edited
  std::string AfterRewrite;
  std::string AfterEdit;
};

// The data block area of the extension holding the video block and `Block`, after a rewrite
// (with `Edit` applied first when given); the refusal code when the writer refuses.
std::string DataBlocksAfter(const std::string& Block, const Elsewhere* Edit) {
  std::vector<uint8_t> Image = ImageWith({Revision3(kVideo + " " + Block)});
  _CEAEXTENSION Record = Decoded(Image);
  if (Edit != nullptr) Edit->Apply(Record);
  if (const uint8_t Code = SetCEAExtension(Image.data(), &Record, 256); Code != kCEAOk)
    return "refused with " + std::to_string(Code);
  // The writer's block reads back as the record it was written from.
  EXPECT_TRUE(Decoded(Image) == Record);
  return BlockHex(Image, 1, Image[128 + 2]).substr(3 * 4);
}

TEST(RewriteKeepsKinds, Table) {
  const std::string TypeVIILong = "F8 22 02 13 44 02 04 7F 07 17 01 57 80 2B 00 37 04 2C 00 03 80 04 00 AA BB";
  const std::string RoomLong = "EE 13 45 0F 00 00 20 20 10 00 20 E0 01 02 03";
  const Row Rows[] = {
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
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    const Elsewhere& Edit = R.Edit != nullptr ? *R.Edit : kCodeEdited;
    EXPECT_EQ(DataBlocksAfter(R.In, nullptr), kVideo + " " + R.AfterRewrite);
    SCOPED_TRACE(Edit.Name);
    EXPECT_EQ(DataBlocksAfter(R.In, &Edit), Edit.Video + " " + R.AfterEdit);
  }
}

// Blocks of every kind made of arbitrary bytes under its tag: each comes back byte for byte,
// so no kind has a form of its own left that a rewrite gives instead of what was read.
TEST(RewriteKeepsKinds, AnyBlockOfAKindComesBackAsRead) {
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
      Block[0] = CEAHeader(Kind.TagCode_UB, Length);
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
