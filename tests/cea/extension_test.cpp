/*
 * Builds small EDID images from hex text, runs them through GetCEAExtension and SetCEAExtension,
 * and checks both the record in between and the bytes that come out. Most tests follow one path:
 * ImageWith lays out the blocks with right checksums, Decoded turns one into a _CEAEXTENSION, an
 * edit may change that record, and SetCEAExtension writes it back over the same image. The sums
 * rest on one budget: four header bytes and a checksum leave bytes 4..126, or 123 bytes, for data
 * blocks, timings and the tail kept after them. Refused writes are compared with a copy of the
 * image, because a refusal has to leave it untouched.
 */
#include "cea/codec/cea_extension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extension_fixture.h"

namespace {

// One 18-byte detailed timing. Its first two bytes are the pixel clock, low byte first, in units
// of 10 kHz: 01 1D is 0x1D01, or 7425, which is 74.25 MHz. Cases that need another clock cut this
// text by characters: substr(5) drops "01 1D" and keeps the space after it, substr(6) drops that
// space as well.
const std::string kDTD = "01 1D 00 72 51 D0 1E 20 6E 28 55 00 C4 8E 21 00 00 1E";

// A fresh revision 3 record for block 1 of a two-block image.
_CEAEXTENSION Fresh(uint8_t Revision = 3) {
  _CEAEXTENSION Record;
  // SetCEAExtension writes at this offset, not at an index. 128 is the first byte after the base
  // block; the offset has to be a multiple of 128 from there on, with the block inside the image,
  // or the write returns kCEABadBlockOffset.
  Record.BlockOffset_i = 128;
  Record.Revision_UB = Revision;
  return Record;
}

// Gives a timing the writer accepts. A timing left at its defaults has a pixel clock of 0 and is
// refused with code 2, so a test that raises DTDNb_UB and expects a successful write has to fill
// the new slot from here.
_DETAILEDTIMING SomeTiming() {
  const std::vector<uint8_t> Bytes = HexBytes(kDTD);
  _DETAILEDTIMING Timing{};
  DecodeDetailedTiming18(Bytes.data(), &Timing);
  return Timing;
}

// Writing does not follow the order read: data blocks are grouped by kind. In the second row the
// audio block 23 (tag 1, length 3) stands before the video block 41 (tag 2, length 1), and the
// rewrite puts 41 10 first. Byte 2, the offset just past the data blocks, stays 0A because the
// total size is the same.
TEST(CEAExtensionFrame, RewriteTable) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;  // the block's leading bytes after decode and rewrite; the rest must be 0
  };
  const Case Cases[] = {
      {"empty block", "02 03 04 00", "02 03 04 00"},
      {"kinds regrouped in write order", "02 03 0A 00 23 09 07 07 41 10", "02 03 0A 00 41 10 23 09 07 07"},
      {"unrecognised tag code kept", "02 03 0A 00 C5 11 22 33 44 55", "02 03 0A 00 C5 11 22 33 44 55"},
      {"unrecognised extended tag kept after the known kinds", "02 03 0D 00 E3 79 01 02 E2 00 40 41 10",
       "02 03 0D 00 41 10 E2 00 40 E3 79 01 02"},
      {"tag 7 without extended tag is kept as E0", "02 03 07 00 E0 41 10", "02 03 07 00 41 10 E0"},
      {"flags and native count; d = 0 stays 0", "02 03 00 F3", "02 03 00 F3"},
      {"revision 3 with a descriptor", Revision3("41 10") + " " + kDTD, Revision3("41 10") + " " + kDTD},
      // The walk moves past the header's length: payload bytes are never taken for headers.
      {"speaker allocation longer than its layout", "02 03 0C 00 85 01 00 00 41 42 41 10",
       "02 03 0C 00 41 10 85 01 00 00 41 42"},
      {"descriptor with a clock of 128.00 MHz", "02 03 04 00 00 32" + kDTD.substr(5),
       "02 03 04 00 00 32" + kDTD.substr(5)},
      {"revision 2 keeps flags and descriptors", "02 02 04 C5 " + kDTD + " " + kDTD,
       "02 02 04 C5 " + kDTD + " " + kDTD},
      {"revision 1 writes no flags", "02 01 04 FF " + kDTD, "02 01 04 00 " + kDTD},
      {"revision 1 without descriptor", "02 01 00 00", "02 01 00 00"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::vector<uint8_t> Image = ImageWith({C.In});
    ASSERT_EQ(Rewrite(Image), kCEAOk);
    const std::size_t Count = HexBytes(C.Out).size();
    EXPECT_EQ(BlockHex(Image, 1, Count), C.Out);
    // The comparison covers bytes 0..126, so leftovers from the earlier content would show behind
    // the expected bytes. Byte 127 is the checksum, which differs from row to row and is checked
    // through VerifyChecksum instead.
    EXPECT_EQ(BlockHex(Image, 1, 127), C.Out + " " + Repeat("00", 127 - static_cast<int>(Count)));
    EXPECT_EQ(VerifyChecksum(Image.data(), static_cast<uint32_t>(Image.size())), 0);
  }
}

TEST(CEAExtensionFrame, EmptyRecordBytesAndSpace) {
  // The block being written over starts with 70, not with the 02 of a CTA extension. The write
  // goes by the record's offset and does not ask for a CTA block to be there already.
  std::vector<uint8_t> Image = ImageWith({"70"});
  const _CEAEXTENSION Record = Fresh();
  ASSERT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEAOk);
  EXPECT_EQ(BlockHex(Image, 1, 4), "02 03 04 00");
  // The block's bytes must add up to 0 modulo 256. The header gives 2 + 3 + 4 + 0 = 9, so the
  // checksum is 256 - 9 = 247, or 0xF7. That also shows that the rest of the block adds nothing.
  EXPECT_EQ(Image[255], 0xF7);
  EXPECT_EQ(GetCEAEmptySpace(&Record), 123);
  _CEAEXTENSION Six = Fresh();
  Six.DTDNb_UB = 6;
  // Six timings take 6 x 18 = 108 of the 123 bytes, which leaves 15, less than another timing
  // needs.
  EXPECT_EQ(GetCEAEmptySpace(&Six), 15);
}

TEST(CEAExtensionFrame, DecodedElements) {
  // E0 is tag 7 with length 0, so it has no byte for an extended tag. It is therefore listed with
  // the unrecognised plain blocks under tag code 7, and the walk goes on one byte later to find
  // the video block 41 10.
  const _CEAEXTENSION A = Decoded(ImageWith({"02 03 07 00 E0 41 10"}));
  ASSERT_EQ(A.pUnknownBlock_X.size(), 1u);
  EXPECT_EQ(A.pUnknownBlock_X[0].TagCode_UB, 7);
  EXPECT_EQ(A.pUnknownBlock_X[0].Length_UB, 0);
  ASSERT_EQ(A.pVideoBlock_X.size(), 1u);
  EXPECT_EQ(A.pVideoBlock_X[0].SVD_X[0].VIC_UB, 0x10);

  const _CEAEXTENSION B = Decoded(ImageWith({"02 03 0D 00 C5 11 22 33 44 55 E2 79 AA"}));
  ASSERT_EQ(B.pUnknownBlock_X.size(), 1u);
  EXPECT_EQ(B.pUnknownBlock_X[0].TagCode_UB, 6);
  EXPECT_EQ(B.pUnknownBlock_X[0].Length_UB, 5);
  ASSERT_EQ(B.pUnknownExtendedBlock_X.size(), 1u);
  EXPECT_EQ(B.pUnknownExtendedBlock_X[0].ExtendedTag_UB, 121);
  // For an extended block the length held in the record leaves out the extended tag byte. E2 79 AA
  // has a header length of 2, one byte for the tag 0x79 (121) and one of payload, so Length_UB is
  // 1 while the block still takes 3 bytes in the block.
  EXPECT_EQ(B.pUnknownExtendedBlock_X[0].Length_UB, 1);
  EXPECT_EQ(GetCEAEmptySpace(&B), 123 - 6 - 3);

  // Flags are read in revision 3 even without data blocks or descriptors.
  const _CEAEXTENSION C = Decoded(ImageWith({"02 03 00 F3"}));
  // F3 has all four flag bits set and a native count of 3 in its low four bits. The sum can stand
  // for the four flags because a decoded flag is 1 when set.
  EXPECT_EQ(C.Underscan_B + C.BasicAudio_B + C.YCbCr444_B + C.YCbCr422_B, 4);
  EXPECT_EQ(C.NativeDTDNb_UB, 3);
}

TEST(CEAExtensionFrame, Byte3HoldsEachFlagAndTheCountInTheirOwnBits) {
  // Record values wider than their bits (a flag of 2 or 3, a count of 31) must not spill
  // into the neighbouring bits of byte 3.
  struct Case {
    const char* Name;
    int32_t Underscan, BasicAudio, YCbCr444, YCbCr422;
    uint8_t Native;
    uint8_t Byte3;
  };
  // Flags have to be tested for nonzero at full width before they are placed in their bit.
  // Shifting the raw value would go wrong: 3 << 6 is 0xC0 and sets underscan too, 2 << 7 leaves
  // the byte altogether, and 256 cut to eight bits is already 0. The count is masked instead: 0x12
  // & 0x0F is 2.
  const Case Cases[] = {
      {"count of 31 keeps 4 bits", 0, 0, 0, 0, 0x1F, 0x0F},
      {"count of 18 leaves 4:2:2 clear", 0, 0, 0, 0, 0x12, 0x02},
      {"underscan 2 is set", 2, 0, 0, 0, 0, 0x80},
      {"basic audio 3 leaves underscan clear", 0, 3, 0, 0, 0, 0x40},
      {"4:4:4 2 is its own bit", 0, 0, 2, 0, 0, 0x20},
      {"4:2:2 256 is set", 0, 0, 0, 256, 0, 0x10},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::vector<uint8_t> Image = ImageWith({"02 03 04 00"});
    _CEAEXTENSION Record = Fresh();
    Record.Underscan_B = C.Underscan;
    Record.BasicAudio_B = C.BasicAudio;
    Record.YCbCr444_B = C.YCbCr444;
    Record.YCbCr422_B = C.YCbCr422;
    Record.NativeDTDNb_UB = C.Native;
    ASSERT_EQ(SetCEAExtension(Image.data(), &Record, static_cast<uint32_t>(Image.size())), kCEAOk);
    EXPECT_EQ(Image[128 + 3], C.Byte3);
  }
}

TEST(CEAExtensionFrame, DetailedTimingArea) {
  struct Case {
    const char* Name;
    std::string Block;
    int Expected;
  };
  // Six timings fill bytes 4..111. The 11 bytes from 112 look like a nonzero clock, so a seventh
  // timing would be taken if one could start there, but its 18 bytes would run to 129, beyond the
  // block.
  const std::string SixAndMore = "02 02 04 00 " + Repeat(kDTD, 6) + " 11 11 11 11 11";
  const Case Cases[] = {
      {"six read, byte 112 never starts a seventh", SixAndMore, 6},
      {"d = 0 reads none", "02 02 00 00 " + kDTD, 0},
      {"revision 1, d = 1: at most six", "02 01 01 " + Repeat("11", 124), 6},
      {"clock of 0 ends the area", "02 02 04 00 " + kDTD + " 00 00 " + kDTD.substr(6) + " " + kDTD, 1},
      {"128.00 MHz is a clock, not the end", "02 03 04 00 00 32" + kDTD.substr(5), 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(Decoded(ImageWith({C.Block})).DTDNb_UB, C.Expected);
  }
  // Descriptors ending at bytes 124, 125 and 126 (the last before the checksum) are all read.
  for (int d : {107, 108, 109}) {
    SCOPED_TRACE(d);
    std::vector<uint8_t> Image = ImageWith({"02 03 00 00"});
    Image[128 + 2] = static_cast<uint8_t>(d);
    const std::vector<uint8_t> Bytes = HexBytes(kDTD);
    std::copy(Bytes.begin(), Bytes.end(), Image.begin() + 128 + d);
    // Byte 2 and the timing were put in after ImageWith had set the checksums, so they are set
    // again here.
    SetChecksum(Image.data(), 256);
    EXPECT_EQ(Decoded(Image).DTDNb_UB, 1);
  }
}

TEST(CEAExtensionFrame, TimingEndingAt125IsWrittenBackInPlace) {
  // 104 bytes of data blocks and a timing at 108..125: within the 123 bytes a block holds, so
  // a rewrite gives back the same bytes.
  const std::string VESADD = " FF 02 " + Repeat("00", 30);
  std::vector<uint8_t> Image =
      ImageWith({"02 03 6C 00 47 01 02 03 04 05 06 07" + VESADD + VESADD + VESADD + " " + kDTD});
  _CEAEXTENSION Record = Decoded(Image);
  EXPECT_EQ(Record.pVESADDBlock_X.size(), 3u);
  ASSERT_EQ(Record.DTDNb_UB, 1);
  EXPECT_EQ(GetCEAEmptySpace(&Record), 1);
  const std::vector<uint8_t> Before = Image;
  ASSERT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEAOk);
  EXPECT_EQ(Image, Before);
  // One byte more than the block holds is refused, and nothing moves.
  Record.pVideoBlock_X[0].SVDNb_UB = 9;
  EXPECT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEABlockFull);
  EXPECT_EQ(Image, Before);
}

TEST(CEAExtensionFrame, WalkStaysInsideTheLastBlock) {
  // Three 32-byte unrecognised blocks and a fourth that the block's end cuts after 26 bytes;
  // the extension is the last block of the image, so an over-read shows under ASan.
  const std::string Full = "1F " + Repeat("5A", 31);
  std::vector<uint8_t> Image =
      ImageWith({"02 03 7F 00 " + Full + " " + Full + " " + Full + " 1F " + Repeat("5A", 26)});
  const _CEAEXTENSION Record = Decoded(Image);
  ASSERT_EQ(Record.pUnknownBlock_X.size(), 4u);
  EXPECT_EQ(Record.pUnknownBlock_X[3].Length_UB, 26);
  EXPECT_EQ(Record.DTDNb_UB, 0);
  // Bytes 4..126 are all a block holds: the rewrite fits, the cut block's header now saying
  // the 26 bytes it has.
  ASSERT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEAOk);
  // The fourth block starts at 4 + 3 x 32 = 100. Its header 1F claimed 31 bytes, but only 101..126
  // are left, so the record holds 26 and the writer gives 0x1A: tag 0 in the top three bits, 26 in
  // the low five.
  EXPECT_EQ(Image[128 + 4 + 96], 0x1A);
  EXPECT_TRUE(Decoded(Image) == Record);

  // Every kind placed at the very end of the last block: nothing past byte 126 is read, and
  // the walk ends there.
  for (const CEAKindInfo& Kind : CEAKinds()) {
    SCOPED_TRACE(Kind.Name);
    for (std::size_t p : {120u, 122u, 124u}) {
      std::vector<uint8_t> Edge = ImageWith({"02 03 7F 00"});
      std::size_t Fillers = 0;
      // Fills bytes 4..p - 1 with tag 0 blocks so that the walk lands exactly on p. A block takes
      // at most 32 bytes with its header, and the header's length leaves the header itself out,
      // hence n - 1. For p = 120 the sizes are 32, 32, 32 and 20.
      for (std::size_t Pos = 4; Pos < p; ++Fillers) {
        const std::size_t n = std::min<std::size_t>(32, p - Pos);
        Edge[128 + Pos] = static_cast<uint8_t>(n - 1);  // tag code 0
        Pos += n;
      }
      // The header claims the longest payload its five length bits can express, 31 bytes, though
      // at p = 124 only two bytes remain before the checksum. The decoder has to clip the length
      // for every kind. Checksums are not set again after these edits, and the decode is still
      // expected to return 1.
      Edge[128 + p] = static_cast<uint8_t>(Kind.TagCode_UB << 5 | 0x1F);
      Edge[128 + p + 1] = Kind.ExtendedTag_i >= 0 ? static_cast<uint8_t>(Kind.ExtendedTag_i) : 0xFF;
      _CEAEXTENSION Cut;
      ASSERT_EQ(GetCEAExtension(Edge.data(), 256, 0, &Cut), 1);
      std::size_t Elements = 0;
      for (const CEAKindInfo& Any : CEAKinds()) Elements += Any.Count(&Cut);
      EXPECT_EQ(Elements, Fillers + 1);
      // The tag 0 fillers are listed as CEAKind::Unknown, so that kind counts them along with the
      // block at p. Any other kind has exactly the one cut element.
      EXPECT_EQ(Kind.Count(&Cut), Kind.Kind == CEAKind::Unknown ? Fillers + 1 : 1u);
    }
  }
}

TEST(CEAExtensionFrame, Counting) {
  // Byte 126 claims three extensions; only the blocks inside the image count.
  const std::vector<uint8_t> Short = ImageWith({"02 03 04 00", "02 03 04 00"}, 3);
  // Starts at a value no image here can give, so a call that leaves the count unwritten cannot
  // pass.
  uint8_t Count = 99;
  GetCEAExtensionNb(Short.data(), static_cast<uint32_t>(Short.size()), &Count);
  EXPECT_EQ(Count, 2);
  _CEAEXTENSION Record;
  EXPECT_EQ(GetCEAExtension(Short.data(), static_cast<uint32_t>(Short.size()), 2, &Record), 0);
  // A failed lookup returns 0 and leaves the record with block offset 0, which SetCEAExtension
  // refuses. A record from a failed read therefore cannot be written back over the base block.
  EXPECT_EQ(Record.BlockOffset_i, 0);

  const std::vector<uint8_t> Mapped = ImageWith({"F0 02 10", "02 03 04 00", "10 00"});
  GetCEAExtensionNb(Mapped.data(), 512, &Count);
  EXPECT_EQ(Count, 1);
  EXPECT_EQ(GetCEAExtension(Mapped.data(), 512, 0, &Record), 1);
  // The index counts CTA extensions, not blocks of the image. The first extension, at 128, starts
  // with F0 and is passed over, so index 0 is the block at 256.
  EXPECT_EQ(Record.BlockOffset_i, 256);
  GetUnknownExtensionsNb(Mapped.data(), 512, &Count);
  EXPECT_EQ(Count, 1);

  // Byte 126 above the blocks present, and an index past the last CTA block: no read past 255.
  const std::vector<uint8_t> Over = ImageWith({"02 03 04 00"}, 3);
  EXPECT_EQ(GetCEAExtension(Over.data(), 256, 1, &Record), 0);
  const std::vector<uint8_t> None = ImageWith({"02 03 04 00"}, 0);
  // The image does contain a CTA block, but byte 126 of the base block lists no extension, so
  // there is none to find. Both limits apply: the listed number and the size of the image.
  EXPECT_EQ(GetCEAExtension(None.data(), 256, 0, &Record), 0);
  GetCEAExtensionNb(None.data(), 256, nullptr);
}

TEST(CEAExtensionFrame, OtherRevisions) {
  std::vector<uint8_t> Image = ImageWith({"02 04 04 F0 41 10 " + kDTD});
  // For a revision other than 1 to 3 the record carries the revision number but no flags, blocks
  // or timings, although the bytes are there. Writing such a record would wipe the block, and the
  // refusal with kCEABadRevision prevents that.
  const _CEAEXTENSION Record = Decoded(Image);
  EXPECT_EQ(Record.Revision_UB, 4);
  EXPECT_EQ(Record.DTDNb_UB, 0);
  EXPECT_EQ(Record.pVideoBlock_X.size(), 0u);
  EXPECT_EQ(Record.Underscan_B, 0);
  const std::vector<uint8_t> Before = Image;
  EXPECT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEABadRevision);
  EXPECT_EQ(Image, Before);

  // Revision 1 and 2 records write no data block, whatever their lists hold.
  _CEAEXTENSION Two = Fresh(2);
  AppendCEADefaultElement(&Two, CEAKind::Video);
  Two.DTDNb_UB = 1;
  Two.DetailedTiming_X[0] = SomeTiming();
  ASSERT_EQ(SetCEAExtension(Image.data(), &Two, 256), kCEAOk);
  // The timing starts directly at byte 4. The video element is left out without an error: the
  // result is kCEAOk, so lowering a record's revision drops its data blocks on the next write.
  EXPECT_EQ(BlockHex(Image, 1, 22), "02 02 04 00 " + kDTD);
}

TEST(CEAExtensionFrame, ResultCodesAndPrecedence) {
  struct Case {
    const char* Name;
    // Edits start from a fresh revision 3 record. Where a row breaks two rules, its expected code
    // fixes which check comes first: revision, number of timings, capacity of the elements, size
    // of the block, then the fields of the timings.
    void (*Edit)(_CEAEXTENSION&);
    uint8_t Code;
  };
  const Case Cases[] = {
      {"revision 5", [](_CEAEXTENSION& r) { r.Revision_UB = 5; r.DTDNb_UB = 7; }, kCEABadRevision},
      {"seven descriptors before 32 SVDs",
       [](_CEAEXTENSION& r) {
         r.DTDNb_UB = 7;
         AppendCEADefaultElement(&r, CEAKind::Video);
         r.pVideoBlock_X[0].SVDNb_UB = 32;
       },
       kCEATooManyDTD},
      {"32 SVDs before a full block",
       [](_CEAEXTENSION& r) {
         // Five VESADD elements take 5 x 32 = 160 bytes, which alone is more than the block holds.
         // The SVD count has to be reported all the same, so element limits are checked before
         // sizes are added up.
         for (int i = 0; i < 5; ++i) AppendCEADefaultElement(&r, CEAKind::VESADD);
         AppendCEADefaultElement(&r, CEAKind::Video);
         r.pVideoBlock_X[0].SVDNb_UB = 32;
       },
       kCEATooManySVD},
      {"11 SADs",
       [](_CEAEXTENSION& r) {
         AppendCEADefaultElement(&r, CEAKind::Audio);
         r.pAudioBlock_X[0].ShortAudioDescNb_UB = 11;
       },
       kCEATooManySAD},
      {"vendor-specific length 32",
       [](_CEAEXTENSION& r) {
         AppendCEADefaultElement(&r, CEAKind::VendorSpec);
         r.pVendorSpecBlock_X[0].Length_UB = 32;
       },
       kCEAVendorSpecTooLong},
      {"31 YCbCr 4:2:0 SVDs",
       [](_CEAEXTENSION& r) {
         // The five-bit header length also covers the extended tag byte, so at most 30 SVDs can
         // follow it. A plain video block has no such byte and can hold 31.
         AppendCEADefaultElement(&r, CEAKind::YCbCr420Video);
         r.pYCbCr420VideoBlock_X[0].SVDNb_UB = 31;
       },
       kCEATooManyYCbCr420SVD},
      {"seven HDMI 3D audio descriptors",
       [](_CEAEXTENSION& r) {
         AppendCEADefaultElement(&r, CEAKind::HDMIAudio);
         r.pHDMIAudioBlock_X[0].HDMI3DAudioDescNb_UB = 7;
       },
       kCEAElementOverCapacity},
      {"unrecognised block of 32 bytes",
       [](_CEAEXTENSION& r) {
         AppendCEADefaultElement(&r, CEAKind::Unknown);
         r.pUnknownBlock_X[0].Length_UB = 32;
       },
       kCEAElementOverCapacity},
      {"over capacity before a full block",
       [](_CEAEXTENSION& r) {
         for (int i = 0; i < 5; ++i) AppendCEADefaultElement(&r, CEAKind::VESADD);
         AppendCEADefaultElement(&r, CEAKind::HDRStaticMetadata);
         r.pHDRStaticMetadataBlock_X[0].Length_UB = 7;
       },
       kCEAElementOverCapacity},
      {"124 bytes",
       [](_CEAEXTENSION& r) {
         // Three VESADD elements are 96 bytes and the video block is 1 + 27 = 28, together 124. No
         // element is over its own limit, so this is the smallest overflow of the block as a
         // whole.
         for (int i = 0; i < 3; ++i) AppendCEADefaultElement(&r, CEAKind::VESADD);
         AppendCEADefaultElement(&r, CEAKind::Video);
         r.pVideoBlock_X[0].SVDNb_UB = 27;
       },
       kCEABlockFull},
      {"full block before a descriptor field",
       [](_CEAEXTENSION& r) {
         // Four elements of 32 bytes already overflow the block. The timing is left at a clock of
         // 0, which gives code 2 in the next row, so kCEABlockFull here shows that the size is
         // judged before the timing fields.
         for (int i = 0; i < 4; ++i) AppendCEADefaultElement(&r, CEAKind::VESADD);
         r.DTDNb_UB = 1;
       },
       kCEABlockFull},
      {"pixel clock 0", [](_CEAEXTENSION& r) { r.DTDNb_UB = 1; }, 2},
      {"second descriptor's vertical front porch 64",
       [](_CEAEXTENSION& r) {
         r.DTDNb_UB = 2;
         r.DetailedTiming_X[0] = SomeTiming();
         r.DetailedTiming_X[1] = SomeTiming();
         // The front porch has six bits in a detailed timing, so 63 is its largest value. The
         // image size of 5000 is also beyond its twelve bits (4095), but the porch is reported, so
         // the order of the field checks matters as well. The first timing is good, which shows
         // that later ones are checked too.
         r.DetailedTiming_X[1].VFrontPorch_UB = 64;
         r.DetailedTiming_X[1].HImageSize_UW = 5000;
       },
       9},
      {"block offset 0", [](_CEAEXTENSION& r) { r.BlockOffset_i = 0; }, kCEABadBlockOffset},
      {"block offset inside a block", [](_CEAEXTENSION& r) { r.BlockOffset_i = 192; }, kCEABadBlockOffset},
      {"block offset past the image", [](_CEAEXTENSION& r) { r.BlockOffset_i = 256; }, kCEABadBlockOffset},
      {"negative block offset", [](_CEAEXTENSION& r) { r.BlockOffset_i = -128; }, kCEABadBlockOffset},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::vector<uint8_t> Image = ImageWith({"02 03 06 00 41 01"});
    const std::vector<uint8_t> Before = Image;
    _CEAEXTENSION Record = Fresh();
    C.Edit(Record);
    EXPECT_EQ(SetCEAExtension(Image.data(), &Record, 256), C.Code);
    // Holds for every row, so all checks have to be finished before the first byte is written.
    // Writing while checking would leave half a block behind for the codes found late.
    EXPECT_EQ(Image, Before);
  }
}

TEST(CEAExtensionFrame, SizeLimitIsExact) {
  // 3 x 32 + 9 = 105 bytes of data blocks and one descriptor: 123 bytes, last byte at 126.
  _CEAEXTENSION Record = Fresh();
  for (int i = 0; i < 3; ++i) AppendCEADefaultElement(&Record, CEAKind::VESADD);
  AppendCEADefaultElement(&Record, CEAKind::Video);
  Record.pVideoBlock_X[0].SVDNb_UB = 8;
  Record.DTDNb_UB = 1;
  Record.DetailedTiming_X[0] = SomeTiming();
  EXPECT_EQ(GetCEAEmptySpace(&Record), 0);
  std::vector<uint8_t> Image = ImageWith({"70"});
  ASSERT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEAOk);
  EXPECT_EQ(Image[128 + 2], 109);
  // In hex text a byte takes three characters with its space, so 3 * 109 is where byte 109 begins.
  // Bytes 109..126 are the 18 of the timing.
  EXPECT_EQ(BlockHex(Image, 1, 127).substr(3 * 109), kDTD);
  EXPECT_TRUE(Decoded(Image) == Record);

  Record.pVideoBlock_X[0].SVDNb_UB = 9;
  const std::vector<uint8_t> Before = Image;
  EXPECT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEABlockFull);
  EXPECT_EQ(Image, Before);
}

TEST(CEAExtensionFrame, EmptySpaceCountsWhatIsWritten) {
  // Every kind's default element: its term equals the bytes the writer gives it.
  for (const CEAKindInfo& Kind : CEAKinds()) {
    SCOPED_TRACE(Kind.Name);
    _CEAEXTENSION Record = Fresh();
    ASSERT_TRUE(Kind.AppendDefault(&Record));
    std::vector<uint8_t> Bytes;
    Kind.Encode(&Record, 0, Bytes);
    // Despite its name, a kind's EmptySpace gives the bytes one element takes, and
    // GetCEAEmptySpace subtracts them from 123. Both must agree with Encode; otherwise the space
    // reported and the size the writer checks would drift apart.
    EXPECT_EQ(Kind.EmptySpace(&Record, 0), Bytes.size());
    EXPECT_EQ(GetCEAEmptySpace(&Record), 123 - Bytes.size());
  }
}

TEST(CEAExtensionFrame, RecordEquality) {
  const std::vector<uint8_t> Image = ImageWith({Revision3("41 10 23 09 07 07 E2 00 40") + " " + kDTD});
  const _CEAEXTENSION A = Decoded(Image);
  _CEAEXTENSION B = Decoded(Image);
  EXPECT_TRUE(A == B);
  B.pVideoBlock_X[0].SVD_X[0].Native_B = 1;
  EXPECT_FALSE(A == B);
  B = A;
  B.DetailedTiming_X[0].HBorder_UB = 1;
  EXPECT_FALSE(A == B);
  B = A;
  B.DetailedTiming_X[3].HBorder_UB = 1;  // not in use
  EXPECT_TRUE(A == B);
}

TEST(CEAExtensionFrame, EveryByteNotEditedComesBack) {
  // Each block is rewritten as read, and again after a flag edit: every byte but byte 3's
  // flag and the checksum comes back.
  const std::string Serial = "00 00 00 FF 00 37 31 31 4E 54 41 42 41 56 30 38 38 0A";
  const std::string VESADD = "FF 02 " + Repeat("00", 30);
  struct Case {
    const char* Name;
    std::string Block;
  };
  // The rows hold what the decoded fields cannot express: reserved bits, blocks shorter or longer
  // than their layout, and bytes after the timings. A timing after an empty slot belongs here too,
  // since it is not counted as a timing and can only come back through the tail.
  const Case Cases[] = {
      {"serial number after the timings", Revision3("41 10") + " " + kDTD + " " + Serial},
      {"timing after an empty slot", "02 02 04 00 " + kDTD + " " + Repeat("00", 18) + " " + kDTD},
      {"timing ending at byte 126", Revision3("48 01 02 03 04 05 06 07 08 " + VESADD + " " + VESADD + " " + VESADD) +
                                        " " + kDTD},
      {"data blocks up to byte 126", Revision3(VESADD + " " + VESADD + " " + VESADD + " 1A " + Repeat("5A", 26))},
      {"override block first", Revision3("E2 78 01 41 10 23 09 07 07")},
      {"speaker allocation unassigned bits", Revision3("83 4F 00 F8")},
      {"speaker allocation short", Revision3("41 10 81 05")},
      {"speaker allocation empty", Revision3("41 10 80")},
      {"room configuration past its layout", Revision3("EE 13 45 0F 00 00 20 20 10 00 20 E0 01 02 03")},
      {"audio reserved bits and extension code", Revision3("26 89 FF FF FB 85 A7")},
      {"AC-4 reserved rate and channel bits", Revision3("23 7F 7F 61")},
      {"HDR static reserved bits", Revision3("E6 06 F5 FF 60 50 00")},
      {"HDR static without descriptor byte", Revision3("E2 06 05")},
      {"HDMI audio short", Revision3("E2 12 01")},
      {"HDMI audio with a speaker type naming none", Revision3("EB 12 F9 F9 F1 E0 FE 87 00 00 00 5F")},
      {"HDMI audio speaker type nibble 0", Revision3("EB 12 00 01 01 00 7F 07 01 00 00 00")},
      {"VESA display device short", Revision3("EA 02 11 20 01 04 B0 80 07 38 04")},
      {"DisplayID type VII short", Revision3("E6 22 0A 01 02 03 04")},
      {"DisplayID type VII revision bits", Revision3("F6 22 7A " + Repeat("11", 20))},
  };
  for (const Case& C : Cases) {
    for (const bool FlagEdit : {false, true}) {
      SCOPED_TRACE(std::string(C.Name) + (FlagEdit ? ", after a flag edit" : ""));
      std::vector<uint8_t> Image = ImageWith({C.Block});
      const std::vector<uint8_t> Before = Image;
      _CEAEXTENSION Record = Decoded(Image);
      // Toggles the flag whichever way it was read, so exactly bit 7 of byte 3 must differ. That
      // byte is then put back, which lets the comparison below cover everything else.
      if (FlagEdit) Record.Underscan_B = Record.Underscan_B != 0 ? 0 : 1;
      ASSERT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEAOk);
      if (FlagEdit) {
        EXPECT_EQ(Image[128 + 3] ^ Before[128 + 3], 0x80);
        Image[128 + 3] = Before[128 + 3];
        Image[255] = Before[255];
      }
      EXPECT_EQ(BlockHex(Image, 1, 127), BlockHex(Before, 1, 127));
    }
  }
}

TEST(CEAExtensionFrame, TailTakesItsRoom) {
  // The serial descriptor after the timings counts in the empty space; an edit that needs its
  // room is refused and the image stays as it was.
  const std::string Serial = "00 00 00 FF 00 37 31 31 4E 54 41 42 41 56 30 38 38 0A";
  std::vector<uint8_t> Image = ImageWith({Revision3("41 10") + " " + kDTD + " " + Serial});
  _CEAEXTENSION Record = Decoded(Image);
  EXPECT_EQ(HexText(Record.Tail_UB), Serial);
  EXPECT_EQ(GetCEAEmptySpace(&Record), 123 - 2 - 18 - 18);
  // A second timing goes before the tail.
  Record.DTDNb_UB = 2;
  Record.DetailedTiming_X[1] = SomeTiming();
  ASSERT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEAOk);
  // The data blocks end at 6 and two timings at 42, so the tail now occupies bytes 42..59.
  EXPECT_EQ(BlockHex(Image, 1, 6 + 54).substr(3 * 42), Serial);
  // Data blocks up to the last free byte fit; one more does not.
  AppendCEADefaultElement(&Record, CEAKind::VESADD);
  AppendCEADefaultElement(&Record, CEAKind::VESADD);
  AppendCEADefaultElement(&Record, CEAKind::Unknown);
  // After the second timing 123 - 2 - 36 - 18 = 67 bytes are free. Two VESADD elements take 64 and
  // the empty unrecognised block one header byte, which leaves 2.
  ASSERT_EQ(GetCEAEmptySpace(&Record), 2);
  Record.pUnknownBlock_X[0].Length_UB = 2;
  ASSERT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEAOk);
  EXPECT_EQ(GetCEAEmptySpace(&Record), 0);
  EXPECT_TRUE(Decoded(Image) == Record);
  const std::vector<uint8_t> Full = Image;
  ++Record.pUnknownBlock_X[0].Length_UB;
  EXPECT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEABlockFull);
  EXPECT_EQ(Image, Full);
}

TEST(CEAExtensionFrame, ATailNeverReadsAsATiming) {
  // Seventeen bytes after three timings, up to byte 126: too short to read as a timing where
  // they stand. Once a data block is removed they follow the timings behind two zeros, which
  // end the timings; the empty space counts those zeros, and every size it promises is written,
  // reads back the same and keeps the tail's bytes.
  const std::string Tail = "24 85 85 85 85 0E 0F 07 23 24 05 94 13 12 11 1D 1A";
  const std::string Blocks = "1F " + Repeat("5A", 31) + " 08 " + Repeat("5B", 8) + " 0A " + Repeat("5C", 10);
  std::vector<uint8_t> Image = ImageWith({Revision3(Blocks) + " " + Repeat(kDTD, 3) + " " + Tail});
  _CEAEXTENSION Record = Decoded(Image);
  ASSERT_EQ(HexText(Record.Tail_UB), Tail);
  EXPECT_EQ(GetCEAEmptySpace(&Record), 0);
  ASSERT_TRUE(RemoveCEAElement(&Record, CEAKind::Unknown, 1));
  ASSERT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEAOk);
  // Removing the 9-byte block frees 9 bytes, but the tail now starts at 101, where 18 bytes fit
  // before the checksum. Its first bytes 24 85 would read as a clock, so two zeros must go in
  // front, and 9 - 2 = 7 remain.
  ASSERT_EQ(GetCEAEmptySpace(&Record), 7);
  for (int Grow = 0; Grow <= 7; ++Grow) {
    SCOPED_TRACE(Grow);
    if (Grow > 0) ++Record.pUnknownBlock_X[1].Length_UB;
    ASSERT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEAOk);
    const _CEAEXTENSION Reopened = Decoded(Image);
    EXPECT_TRUE(Reopened == Record);
    EXPECT_EQ(Reopened.DTDNb_UB, 3);
    EXPECT_EQ(GetCEAEmptySpace(&Reopened), GetCEAEmptySpace(&Record));
    // The timings end at 101 + Grow. Two zeros and 17 tail bytes follow, 19 in all, which makes
    // the compared text end at 120 + Grow. At Grow = 7 the last tail byte is at 126.
    EXPECT_EQ(BlockHex(Image, 1, static_cast<std::size_t>(120 + Grow)).substr(3 * static_cast<std::size_t>(101 + Grow)),
              "00 00 " + Tail);
  }
  EXPECT_EQ(GetCEAEmptySpace(&Record), 0);
}

TEST(CEAExtensionFrame, EveryTimingTheEmptySpaceAllowsIsWritten) {
  // Timings added one by one while the empty space allows one: each is written in front of the
  // tail, which keeps its bytes, and the block read again offers the same room. Without a
  // timing, revisions 1 and 2 read nothing after byte 4, so their tail starts there and needs
  // zeros in front once a timing comes.
  struct Case {
    const char* Name;
    std::string Block;
  };
  const std::string Descriptor = "00 00 00 FC 00 4D 4F 4E 0A 20 20 20 20 20 20 20 20";
  const Case Cases[] = {
      {"revision 2 without timings, 103 bytes from byte 4", "02 02 00 00 " + Repeat("77", 103)},
      {"revision 2 without timings, 104 bytes from byte 4", "02 02 00 00 " + Repeat("77", 104)},
      {"revision 1 without timings, 105 bytes from byte 4", "02 01 00 00 " + Repeat("77", 105)},
      {"revision 2 without timings, a zero and 104 bytes", "02 02 00 00 00 " + Repeat("77", 104)},
      {"revision 2, a descriptor after a timing", "02 02 04 00 " + kDTD + " " + Descriptor},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::vector<uint8_t> Image = ImageWith({C.Block});
    _CEAEXTENSION Record = Decoded(Image);
    const std::vector<uint8_t> Tail = Record.Tail_UB;
    ASSERT_FALSE(Tail.empty());
    // The space offered must already allow for the zeros. With a tail of 103 bytes, 18 + 2 + 103 =
    // 123 just fits. With 104 the sum is 124, so the space has to stay below 18 although 123 - 104
    // is 19; otherwise the loop would try a write that cannot succeed.
    while (GetCEAEmptySpace(&Record) >= kCEADTDSize && Record.DTDNb_UB < kCEAMaxDTD) {
      Record.DetailedTiming_X[Record.DTDNb_UB++] = SomeTiming();
      ASSERT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEAOk) << Record.DTDNb_UB << " timings";
      const _CEAEXTENSION Reopened = Decoded(Image);
      EXPECT_EQ(Reopened.DTDNb_UB, Record.DTDNb_UB);
      ASSERT_GE(Reopened.Tail_UB.size(), Tail.size());
      // The reread tail may have separating zeros in front, so it is compared from its end.
      EXPECT_TRUE(std::equal(Tail.begin(), Tail.end(), Reopened.Tail_UB.end() - static_cast<std::ptrdiff_t>(Tail.size())));
      EXPECT_EQ(GetCEAEmptySpace(&Reopened), GetCEAEmptySpace(&Record));
    }
  }
}

TEST(CEAExtensionFrame, ADescriptorAfterTheTimingsKeepsItsWholeEighteenBytes) {
  // A name descriptor ending at byte 126, its last byte 0: a byte more in front of it would push
  // that byte onto the checksum, so the block is full; a byte less lets it move up whole.
  const std::string Descriptor = "00 00 00 FC 00 4D 4F 4E 0A 20 20 20 20 20 20 20 20";
  std::vector<uint8_t> Image = ImageWith({Revision3("1F " + Repeat("5A", 31) + " 1F " + Repeat("5A", 31) + " 16 " +
                                                    Repeat("5C", 22)) +
                                          " " + kDTD + " " + Descriptor});
  _CEAEXTENSION Record = Decoded(Image);
  ASSERT_EQ(HexText(Record.Tail_UB), Descriptor);
  // The tail is held as 17 bytes because the descriptor's final 0 is not stored, but its room
  // still counts: 87 bytes of data blocks, 18 of timing and 18 of descriptor make 123. Counting
  // the 17 stored bytes would offer one byte too many.
  EXPECT_EQ(GetCEAEmptySpace(&Record), 0);
  const std::vector<uint8_t> Full = Image;
  ++Record.pUnknownBlock_X[2].Length_UB;
  EXPECT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEABlockFull);
  EXPECT_EQ(Image, Full);
  Record.pUnknownBlock_X[2].Length_UB -= 2;
  ASSERT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEAOk);
  EXPECT_EQ(BlockHex(Image, 1, 126).substr(3 * 108), Descriptor + " 00");
  EXPECT_EQ(GetCEAEmptySpace(&Record), 1);
}

TEST(CEAExtensionFrame, ShortBlocksGrowOnlyForWhatIsSet) {
  struct Case {
    const char* Name;
    std::string In;
    void (*Edit)(_CEAEXTENSION&);
    std::string Out;  // the data blocks after the edit
  };
  // A block read short keeps its length until a field beyond it is set; then it grows just far
  // enough, with zeros in the gap. Setting HPixelNb_UW to 0x0780 takes the E3 block to E8, ending
  // in 80 07. The type VII clock lies within the length already read, so its header stays E4.
  const Case Cases[] = {
      {"HDMI audio: stream count needs its byte", "E1 12",
       [](_CEAEXTENSION& r) { r.pHDMIAudioBlock_X[0].MaxStreamCount_UB = 1; }, "E2 12 01"},
      {"HDR static: a luminance byte brings the descriptor byte", "E2 06 05",
       [](_CEAEXTENSION& r) {
         r.pHDRStaticMetadataBlock_X[0].Length_UB = 4;
         r.pHDRStaticMetadataBlock_X[0].MaxLuminance_UB = 0x60;
       },
       "E4 06 05 00 60"},
      {"VESA display device: a byte past the length", "E3 02 11 20",
       [](_CEAEXTENSION& r) { r.pVESADDBlock_X[0].HPixelNb_UW = 0x0780; }, "E8 02 11 20 00 00 00 80 07"},
      {"DisplayID type VII: the clock inside the length", "E4 22 00 01 02",
       [](_CEAEXTENSION& r) { r.pDisplayIDTypeVIIBlock_X[0].PixelClock_UL = 0x0305; }, "E4 22 00 05 03"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::vector<uint8_t> Image = ImageWith({Revision3(C.In)});
    _CEAEXTENSION Record = Decoded(Image);
    C.Edit(Record);
    ASSERT_EQ(SetCEAExtension(Image.data(), &Record, 256), kCEAOk);
    const std::size_t Bytes = HexBytes(C.Out).size();
    EXPECT_EQ(Image[128 + 2], 4 + Bytes);
    EXPECT_EQ(BlockHex(Image, 1, 4 + Bytes).substr(12), C.Out);
  }
}

TEST(CEAExtensionFrame, OddLayoutsRewriteStably) {
  // Decode, write, decode gives the same record, and a second write the same bytes.
  const std::string Filler = "1F " + Repeat("5A", 31);
  struct Case {
    const char* Name;
    std::string Block;
  };
  const Case Cases[] = {
      {"tag 7 header alone at byte 126", Revision3(Filler + " " + Filler + " " + Filler + " 19 " + Repeat("5A", 25) + " E5")},
      {"override block after another unrecognised one", Revision3("E2 79 01 E2 78 01")},
      {"shorter data blocks ahead of a tail that stays put",
       Revision3("85 01 00 00 11 22") + " " + kDTD + " " + Repeat("00", 4) + " 77 66"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::vector<uint8_t> Image = ImageWith({C.Block});
    const _CEAEXTENSION First = Decoded(Image);
    ASSERT_EQ(SetCEAExtension(Image.data(), &First, 256), kCEAOk);
    const _CEAEXTENSION Second = Decoded(Image);
    EXPECT_TRUE(First == Second);
    const std::vector<uint8_t> Once = Image;
    ASSERT_EQ(SetCEAExtension(Image.data(), &Second, 256), kCEAOk);
    // The second write is compared with the first, not with the input, because the first may
    // rearrange the block: E2 79 01 E2 78 01 comes out with the 78 block in front.
    EXPECT_EQ(Image, Once);
  }
  // The override is listed, and written, first.
  const _CEAEXTENSION Override = Decoded(ImageWith({Revision3("E2 79 01 E2 78 01")}));
  ASSERT_EQ(Override.pUnknownExtendedBlock_X.size(), 2u);
  EXPECT_EQ(Override.pUnknownExtendedBlock_X[0].ExtendedTag_UB, 0x78);
}

}  // namespace
