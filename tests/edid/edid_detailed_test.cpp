/*
 * Checks the conversion between an 18-byte detailed timing descriptor and its record, and the
 * storing of such descriptors in the four slots of an EDID base block. The tests mostly start from
 * one known 720p descriptor, change a byte or a field, and compare the decoded record or the
 * re-encoded bytes. The earlier tests work on bare bytes; the later ones go through the field
 * check and a whole image, where a refused write must change nothing. Decoding fills only the
 * flags its sync kind uses, so what the record held before the call matters.
 */
#include "edid/edid_detailed.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "image_fixture.h"

using edid_test::MakeImage;
using edid_test::MakeSpoiltImage;
using edid_test::Size;

namespace {

using Bytes18 = std::array<uint8_t, 18>;

// 1280x720 at 74.25 MHz, digital separate sync, both polarities positive.
constexpr Bytes18 k720p = {0x01, 0x1D, 0x00, 0x72, 0x51, 0xD0, 0x1E, 0x20, 0x6E,
                           0x28, 0x55, 0x00, 0xC4, 0x8E, 0x21, 0x00, 0x00, 0x1E};

_DETAILEDTIMING Sentinel() { return edid_test::Sentinel<_DETAILEDTIMING>(); }

// Starts from a zeroed record, so flags the descriptor's sync kind does not use read as 0. Tests
// about kept flags call the decoder directly instead.
_DETAILEDTIMING Decode(const Bytes18& d) {
  _DETAILEDTIMING t{};
  DecodeDetailedTiming18(d.data(), &t);
  return t;
}

Bytes18 Encode(const _DETAILEDTIMING& t) {
  Bytes18 d;
  d.fill(0xCC);  // the encoder clears what it does not write
  EncodeDetailedTiming18(&t, d.data());
  return d;
}

TEST(EdidDetailed, Decodes720pAndEncodesItBack) {
  const _DETAILEDTIMING t = Decode(k720p);
  // The clock is little-endian in units of 10 kHz: bytes 01 1D give 0x1D01 = 7425, or 74.25 MHz.
  EXPECT_EQ(t.PixelClock_UW, 7425);
  // Byte 4 (0x51) holds the top four bits of two fields: its 5 joins 0x00 to make 0x500 = 1280,
  // its 1 joins 0x72 to make 0x172 = 370.
  EXPECT_EQ(t.HActive_UW, 1280);
  EXPECT_EQ(t.HBlank_UW, 370);
  EXPECT_EQ(t.VActive_UW, 720);
  EXPECT_EQ(t.VBlank_UW, 30);
  EXPECT_EQ(t.HFrontPorch_UW, 110);
  EXPECT_EQ(t.HSyncWidth_UW, 40);
  EXPECT_EQ(t.VFrontPorch_UB, 5);
  EXPECT_EQ(t.VSyncWidth_UB, 5);
  // Byte 14 (0x21) is split the same way: 0x2C4 = 708 and 0x18E = 398.
  EXPECT_EQ(t.HImageSize_UW, 708);
  EXPECT_EQ(t.VImageSize_UW, 398);
  EXPECT_EQ(t.HBorder_UB, 0);
  EXPECT_EQ(t.VBorder_UB, 0);
  EXPECT_EQ(t.Interlaced_B, 0);
  EXPECT_EQ(t.Stereo, StereoNone);
  EXPECT_EQ(t.SignalDef, SignalDigitalSeparate);
  EXPECT_EQ(t.VSyncPolarity_B, 1);
  EXPECT_EQ(t.HSyncPolarity_B, 1);
  EXPECT_EQ(Encode(t), k720p);
}

TEST(EdidDetailed, HighBitsOfEveryFieldLandInTheirNibbles) {
  // Every field at its maximum: each high part sits in its own bits and nothing overlaps.
  _DETAILEDTIMING t{};
  t.PixelClock_UW = 0xFFFF;
  t.HActive_UW = 0xFFF;
  t.HBlank_UW = 0x123;
  t.VActive_UW = 0xABC;
  t.VBlank_UW = 0x0FF;
  t.HFrontPorch_UW = 0x3FF;
  t.HSyncWidth_UW = 0x155;
  // The two vertical sync fields share byte 10 for their low nibbles (F and 5). Byte 11 takes the
  // top two bits of all four porch and width fields: 3, 1, 3, 1 pack to 11 01 11 01 = 0xDD.
  t.VFrontPorch_UB = 0x3F;
  t.VSyncWidth_UB = 0x15;
  t.HImageSize_UW = 0x987;
  t.VImageSize_UW = 0xFED;
  t.HBorder_UB = 7;
  t.VBorder_UB = 9;
  const Bytes18 expected = {0xFF, 0xFF, 0xFF, 0x23, 0xF1, 0xBC, 0xFF, 0xA0, 0xFF,
                            0x55, 0xF5, 0xDD, 0x87, 0xED, 0x9F, 0x07, 0x09, 0x00};
  EXPECT_EQ(Encode(t), expected);
  const _DETAILEDTIMING back = Decode(expected);
  EXPECT_EQ(back.HBlank_UW, 0x123);
  EXPECT_EQ(back.VFrontPorch_UB, 0x3F);
  EXPECT_EQ(back.VSyncWidth_UB, 0x15);
  EXPECT_EQ(back.HSyncWidth_UW, 0x155);
  EXPECT_EQ(back.VImageSize_UW, 0xFED);
}

TEST(EdidDetailed, StereoCodesAndBit0Alone) {
  const uint8_t bits[7] = {0x00, 0x20, 0x40, 0x21, 0x41, 0x60, 0x61};
  // The array index is the enum value, so the order of the table must follow the order of the
  // stereo enum.
  for (int32_t code = 0; code < 7; ++code) {
    Bytes18 d = k720p;
    // 0x18 selects separate digital sync with both polarities 0, so only the stereo bits vary.
    // Code 4 gives 0x18 | 0x41 = 0x59.
    d[17] = static_cast<uint8_t>(0x18 | bits[code]);
    _DETAILEDTIMING t = Decode(d);
    EXPECT_EQ(t.Stereo, code);
    EXPECT_EQ(Encode(t), d) << "stereo " << code;
  }
  // Bit 0 without bits 6 and 5 means no stereo, and is dropped on encode.
  Bytes18 d = k720p;
  d[17] = 0x1F;
  _DETAILEDTIMING t = Decode(d);
  EXPECT_EQ(t.Stereo, StereoNone);
  EXPECT_EQ(t.VSyncPolarity_B, 1);
  EXPECT_EQ(t.HSyncPolarity_B, 1);
  EXPECT_EQ(Encode(t)[17], 0x1E);
}

// Bits 4 and 3 select the sync kind, and that kind decides which two flags bits 2 and 1 stand for.
// In 0x14 the kind is 2, so bit 2 is serration (1) and bit 1 is the horizontal polarity (0).
TEST(EdidDetailed, SyncKindsDecideBits2And1) {
  struct Case {
    uint8_t d17;
    _SIGNALDEF kind;
    int32_t serration, syncOnRgb, vPol, hPol;  // -1: kept from the record
  };
  const Case cases[] = {
      {0x06, SignalAnalogComposite, 1, 1, -1, -1},
      {0x0A, SignalBipolarAnalogComposite, 0, 1, -1, -1},
      {0x14, SignalDigitalComposite, 1, -1, -1, 0},
      {0x12, SignalDigitalComposite, 0, -1, -1, 1},
      {0x1C, SignalDigitalSeparate, -1, -1, 1, 0},
  };
  for (const Case& c : cases) {
    Bytes18 d = k720p;
    d[17] = c.d17;
    _DETAILEDTIMING t{};
    // The decoder stores 0 or 1 in a flag it uses, so a 77 found afterwards proves the flag was
    // not touched.
    t.Serration_B = t.SyncOnRGB_B = t.VSyncPolarity_B = t.HSyncPolarity_B = 77;
    DecodeDetailedTiming18(d.data(), &t);
    EXPECT_EQ(t.SignalDef, c.kind);
    EXPECT_EQ(t.Serration_B, c.serration < 0 ? 77 : c.serration) << int(c.d17);
    EXPECT_EQ(t.SyncOnRGB_B, c.syncOnRgb < 0 ? 77 : c.syncOnRgb) << int(c.d17);
    EXPECT_EQ(t.VSyncPolarity_B, c.vPol < 0 ? 77 : c.vPol) << int(c.d17);
    EXPECT_EQ(t.HSyncPolarity_B, c.hPol < 0 ? 77 : c.hPol) << int(c.d17);
    // For 0x14 the sync-on-RGB flag still holds 77 while the horizontal polarity is 0. An encoder
    // that read the wrong one for bit 1 would give 0x16.
    EXPECT_EQ(Encode(t)[17], c.d17) << "kept flags (77) read as 1 only where their kind uses them";
  }
}

TEST(EdidDetailed, FlagsOfAnotherKindSurviveADecode) {
  // A kind-0 descriptor then a kind-3 one: serration and sync-on-RGB keep the first decode's values.
  _DETAILEDTIMING t{};
  Bytes18 analog = k720p;
  analog[17] = 0x06;
  DecodeDetailedTiming18(analog.data(), &t);
  // The same record is passed again without a reset; the Decode helper would hide the effect by
  // starting from zero.
  DecodeDetailedTiming18(k720p.data(), &t);
  EXPECT_EQ(t.SignalDef, SignalDigitalSeparate);
  EXPECT_EQ(t.Serration_B, 1);
  EXPECT_EQ(t.SyncOnRGB_B, 1);
}

TEST(EdidDetailed, OutOfRangeCodesAndStrayFlagsAddNoStrayBits) {
  _DETAILEDTIMING t = Decode(k720p);
  t.Stereo = static_cast<_STEREOVIEWINGSUPPORT>(7);
  EXPECT_EQ(Encode(t)[17], 0x1E) << "unknown stereo adds no bits";
  t.Stereo = static_cast<_STEREOVIEWINGSUPPORT>(-1);
  EXPECT_EQ(Encode(t)[17], 0x1E);
  t.Stereo = StereoNone;
  // The record still has both polarities set, yet bits 2 and 1 must stay clear too, because no
  // known kind claims them.
  t.SignalDef = static_cast<_SIGNALDEF>(4);
  EXPECT_EQ(Encode(t)[17], 0x00) << "unknown sync kind adds no bits";
  t.SignalDef = SignalDigitalSeparate;
  // Negative and larger values must be reduced to one bit before shifting: a raw 2 shifted to bit
  // 2 would land on bit 3. The result is 0x80 | 0x18 | 0x04 = 0x9C.
  t.Interlaced_B = -1;
  t.VSyncPolarity_B = 2;
  t.HSyncPolarity_B = 0;
  EXPECT_EQ(Encode(t)[17], 0x9C) << "any non-zero flag is one bit";
}

TEST(EdidDetailed, CheckCodesInFieldOrder) {
  struct Case {
    void (*spoil)(_DETAILEDTIMING&);
    uint8_t code;
  };
  // The first bad field decides the code, as the last two rows show with two bad fields each. A
  // zero clock is refused because it would encode as d0 = d1 = 0, the mark of a display
  // descriptor.
  const Case cases[] = {
      {[](_DETAILEDTIMING& t) { t.PixelClock_UW = 0; }, 1},
      {[](_DETAILEDTIMING& t) { t.HActive_UW = 4096; }, 2},
      {[](_DETAILEDTIMING& t) { t.HBlank_UW = 4096; }, 3},
      {[](_DETAILEDTIMING& t) { t.VActive_UW = 4096; }, 4},
      {[](_DETAILEDTIMING& t) { t.VBlank_UW = 4096; }, 5},
      {[](_DETAILEDTIMING& t) { t.HFrontPorch_UW = 1024; }, 6},
      {[](_DETAILEDTIMING& t) { t.HSyncWidth_UW = 1024; }, 7},
      {[](_DETAILEDTIMING& t) { t.VFrontPorch_UB = 64; }, 8},
      {[](_DETAILEDTIMING& t) { t.VSyncWidth_UB = 64; }, 9},
      {[](_DETAILEDTIMING& t) { t.HImageSize_UW = 4096; }, 10},
      {[](_DETAILEDTIMING& t) { t.VImageSize_UW = 4096; }, 11},
      {[](_DETAILEDTIMING& t) { t.VFrontPorch_UB = 64; t.HImageSize_UW = 5000; }, 8},
      {[](_DETAILEDTIMING& t) { t.PixelClock_UW = 0; t.HActive_UW = 9999; }, 1},
  };
  for (const Case& c : cases) {
    _DETAILEDTIMING t = Decode(k720p);
    c.spoil(t);
    EXPECT_EQ(CheckDetailedTiming(&t), c.code);
    std::vector<uint8_t> image = edid_test::MakePatternedImage();
    const std::vector<uint8_t> before = image;
    EXPECT_EQ(SetDetailedTimingDescriptor(image.data(), &t, 2, Size(image)), c.code);
    EXPECT_EQ(image, before) << "a refused Set writes nothing, checksums included";
  }
  // These are the largest values that fit in 12, 10 and 6 bits, one below the refused ones.
  _DETAILEDTIMING edge = Decode(k720p);
  edge.HActive_UW = 4095;
  edge.HFrontPorch_UW = 1023;
  edge.VSyncWidth_UB = 63;
  EXPECT_EQ(CheckDetailedTiming(&edge), 0);
}

TEST(EdidDetailed, EveryFieldAtItsUpperLimitIsWrittenAndReadBack) {
  struct Case {
    void (*set)(_DETAILEDTIMING&);
    // Widening to 32 bits lets fields of different sizes share one table.
    uint32_t (*get)(const _DETAILEDTIMING&);
    uint32_t limit;
  };
  const Case cases[] = {
      {[](_DETAILEDTIMING& t) { t.PixelClock_UW = 0xFFFF; }, [](const _DETAILEDTIMING& t) { return uint32_t(t.PixelClock_UW); }, 0xFFFF},
      {[](_DETAILEDTIMING& t) { t.HActive_UW = 4095; }, [](const _DETAILEDTIMING& t) { return uint32_t(t.HActive_UW); }, 4095},
      {[](_DETAILEDTIMING& t) { t.HBlank_UW = 4095; }, [](const _DETAILEDTIMING& t) { return uint32_t(t.HBlank_UW); }, 4095},
      {[](_DETAILEDTIMING& t) { t.VActive_UW = 4095; }, [](const _DETAILEDTIMING& t) { return uint32_t(t.VActive_UW); }, 4095},
      {[](_DETAILEDTIMING& t) { t.VBlank_UW = 4095; }, [](const _DETAILEDTIMING& t) { return uint32_t(t.VBlank_UW); }, 4095},
      {[](_DETAILEDTIMING& t) { t.HFrontPorch_UW = 1023; }, [](const _DETAILEDTIMING& t) { return uint32_t(t.HFrontPorch_UW); }, 1023},
      {[](_DETAILEDTIMING& t) { t.HSyncWidth_UW = 1023; }, [](const _DETAILEDTIMING& t) { return uint32_t(t.HSyncWidth_UW); }, 1023},
      {[](_DETAILEDTIMING& t) { t.VFrontPorch_UB = 63; }, [](const _DETAILEDTIMING& t) { return uint32_t(t.VFrontPorch_UB); }, 63},
      {[](_DETAILEDTIMING& t) { t.VSyncWidth_UB = 63; }, [](const _DETAILEDTIMING& t) { return uint32_t(t.VSyncWidth_UB); }, 63},
      {[](_DETAILEDTIMING& t) { t.HImageSize_UW = 4095; }, [](const _DETAILEDTIMING& t) { return uint32_t(t.HImageSize_UW); }, 4095},
      {[](_DETAILEDTIMING& t) { t.VImageSize_UW = 4095; }, [](const _DETAILEDTIMING& t) { return uint32_t(t.VImageSize_UW); }, 4095},
      {[](_DETAILEDTIMING& t) { t.HBorder_UB = 255; }, [](const _DETAILEDTIMING& t) { return uint32_t(t.HBorder_UB); }, 255},
      {[](_DETAILEDTIMING& t) { t.VBorder_UB = 255; }, [](const _DETAILEDTIMING& t) { return uint32_t(t.VBorder_UB); }, 255},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    _DETAILEDTIMING t = Decode(k720p);
    c.set(t);
    std::vector<uint8_t> image = MakeSpoiltImage();
    EXPECT_EQ(SetDetailedTimingDescriptor(image.data(), &t, 2, Size(image)), 0) << "field " << i;
    // Starting from the sentinel means a limit found here must have come from the image. Flags of
    // other sync kinds may keep sentinel values, so the whole result is compared in encoded form,
    // not as raw records.
    _DETAILEDTIMING back = Sentinel();
    EXPECT_EQ(GetDetailedTimingDescriptor(image.data(), &back, 2), 0);
    EXPECT_EQ(c.get(back), c.limit) << "field " << i;
    // The neighbours of the field keep the 720p values.
    EXPECT_EQ(Encode(back), Encode(t)) << "field " << i;
  }
}

TEST(EdidDetailed, SlotsInTheBaseBlock) {
  std::vector<uint8_t> image = MakeSpoiltImage();
  const _DETAILEDTIMING t = Decode(k720p);
  EXPECT_EQ(GetBlockType(image.data(), 3), 1) << "a zeroed slot is a display descriptor";
  EXPECT_EQ(SetDetailedTimingDescriptor(image.data(), &t, 3, Size(image)), 0);
  // Slots are 18 bytes apart from offset 54, so slot 3 starts at 54 + 2 * 18 = 90.
  EXPECT_EQ(std::memcmp(image.data() + 90, k720p.data(), 18), 0);
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0) << "the closing pass covers block 1 too";
  EXPECT_EQ(GetBlockType(image.data(), 3), 0);

  _DETAILEDTIMING back = Sentinel();
  EXPECT_EQ(GetDetailedTimingDescriptor(image.data(), &back, 3), 0);
  EXPECT_EQ(back.HActive_UW, 1280);

  // A display descriptor slot (d0 = d1 = 0) leaves the record as it was.
  image[108 + 2] = 0x55;  // only d0 and d1 matter
  // The previous Get filled this record, so it is reset before checking that the next call leaves
  // it alone.
  back = Sentinel();
  const _DETAILEDTIMING sentinel = Sentinel();
  EXPECT_EQ(GetDetailedTimingDescriptor(image.data(), &back, 4), 1);
  EXPECT_EQ(std::memcmp(&back, &sentinel, sizeof back), 0);
}

// By the slot formula, slot 0 would start at 36 and slot 5 at 126, where it would also run into
// the next block. Slot 255 would start at 4626.
TEST(EdidDetailed, SlotNumbersOutside1To4AreRefused) {
  // Slot 0 would hit the established and standard timings; slot 5 block 0's count and checksum.
  // Both are refused with a code of their own (2 for Get, 12 for Set) and nothing is written.
  for (uint8_t n : {uint8_t{0}, uint8_t{5}, uint8_t{255}}) {
    std::vector<uint8_t> image = edid_test::MakePatternedImage();
    const std::vector<uint8_t> before = image;
    EXPECT_EQ(GetBlockType(image.data(), n), 2);
    _DETAILEDTIMING t = Sentinel();
    const _DETAILEDTIMING sentinel = Sentinel();
    EXPECT_EQ(GetDetailedTimingDescriptor(image.data(), &t, n), 2);
    EXPECT_EQ(std::memcmp(&t, &sentinel, sizeof t), 0);
    t = Decode(k720p);
    // The record itself is valid, so only the slot number can cause the refusal; 12 lies beyond
    // the field codes 1 to 11.
    EXPECT_EQ(SetDetailedTimingDescriptor(image.data(), &t, n, Size(image)), 12);
    EXPECT_EQ(image, before);
  }
  EXPECT_EQ(DescriptorSlotOffset(1), 54u);
  EXPECT_EQ(DescriptorSlotOffset(4), 108u);
}

}  // namespace
