/*
 * Checks how a display descriptor record becomes the 18 bytes of a slot and back, mostly against
 * byte lists spelled out in the tests, since a mistake made alike in encoder and decoder would
 * survive a round trip. Write encodes into slot 3 of a fresh image and Read decodes from slot 2 of
 * another, so they share no state. The later tests work on images directly: a refused Set must
 * change nothing, and an accepted one takes the bits that no field names from the slot it
 * overwrites. Bytes of a slot are called d0 to d17.
 */
#include "edid/edid_descriptor.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "edid/edid_block.h"
#include "edid/edid_detailed.h"
#include "image_fixture.h"

using edid_test::MakeSpoiltImage;
using edid_test::Size;

namespace {

using Bytes = std::vector<uint8_t>;

// The record to decode into when a test must see which fields a Get left alone: those still hold
// 0xA5.
_DISPLAYDESCRIPTOR Sentinel() { return edid_test::Sentinel<_DISPLAYDESCRIPTOR>(); }

// The starting point for encoding: fields that a test does not set go in as 0.
_DISPLAYDESCRIPTOR Zeroed(uint8_t tag) {
  _DISPLAYDESCRIPTOR x;
  std::memset(&x, 0, sizeof x);
  x.DescriptorTag_UB = tag;
  return x;
}

// Writes x into slot 3 of a spoilt two-block image; returns the 18 slot bytes and checks that an
// accepted write repaired every checksum.
Bytes Write(const _DISPLAYDESCRIPTOR& x) {
  std::vector<uint8_t> image = MakeSpoiltImage();
  // A byte the encoder forgot would show up as 0xEE in the returned slot. As d0 is not 0 either,
  // the slot does not look like a descriptor whose unnamed bits could be kept, so Write shows the
  // normal form of a record.
  std::memset(image.data() + DescriptorSlotOffset(3), 0xEE, 18);  // whatever the slot held is cleared
  EXPECT_EQ(SetDisplayDescriptor(image.data(), &x, 3, Size(image)), 0);
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0);
  return Bytes(image.begin() + DescriptorSlotOffset(3), image.begin() + DescriptorSlotOffset(3) + 18);
}

// Pass Sentinel() as `x` to check what the decode leaves untouched; the default suits tests that
// look at decoded fields alone. `slot` must hold at least 18 bytes.
_DISPLAYDESCRIPTOR Read(const Bytes& slot, _DISPLAYDESCRIPTOR x = Zeroed(0)) {
  std::vector<uint8_t> image = MakeSpoiltImage();
  std::memcpy(image.data() + DescriptorSlotOffset(2), slot.data(), 18);
  EXPECT_EQ(GetDisplayDescriptor(image.data(), &x, 2), 0);
  return x;
}

// The 13 bytes d5 to d17, after the two zero bytes, d2, the tag and d4.
Bytes Payload(const Bytes& slot) { return Bytes(slot.begin() + 5, slot.end()); }

TEST(EdidDescriptor, TextRule) {
  // A text shorter than 13 characters is closed with 0x0A and padded with 0x20: "MONITOR" takes 7
  // bytes, then one 0x0A and 5 spaces. Twelve characters leave room for the 0x0A alone, and
  // thirteen fill the payload with no terminator.
  struct Case {
    const char* text;
    Bytes payload;
    const char* readBack;
  };
  const Case cases[] = {
      {"MONITOR", {0x4D, 0x4F, 0x4E, 0x49, 0x54, 0x4F, 0x52, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20}, "MONITOR"},
      {"ABCDEFGHIJKLM", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M'}, "ABCDEFGHIJKLM"},
      {"ABCDEFGHIJKL", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 0x0A}, "ABCDEFGHIJKL"},
      {"", {0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}, ""},
  };
  for (const uint8_t tag : {uint8_t{0xFF}, uint8_t{0xFE}, uint8_t{0xFC}}) {
    for (const Case& c : cases) {
      _DISPLAYDESCRIPTOR x = Zeroed(tag);
      char* field = tag == 0xFF ? x.SerialNumber_c : tag == 0xFE ? x.DataString_c : x.ProductName_c;
      std::strcpy(field, c.text);
      const Bytes slot = Write(x);
      EXPECT_EQ(Bytes(slot.begin(), slot.begin() + 5), (Bytes{0, 0, 0, tag, 0}));
      EXPECT_EQ(Payload(slot), c.payload) << c.text;

      // Starting from 0xA5 proves that the NULs behind the text are written by the decoder and
      // were not there before.
      _DISPLAYDESCRIPTOR back = Read(slot, Sentinel());
      const char* got = tag == 0xFF ? back.SerialNumber_c : tag == 0xFE ? back.DataString_c : back.ProductName_c;
      EXPECT_STREQ(got, c.readBack);
      for (size_t i = std::strlen(c.readBack); i < 14; ++i) EXPECT_EQ(got[i], '\0') << "the rest is NUL";
      EXPECT_EQ(back.MinVRate_UB, 0xA5) << "a text tag reads only its own field";
    }
  }
  // A 14-character field (no NUL within 13) is cut at 13.
  _DISPLAYDESCRIPTOR x = Zeroed(0xFC);
  // memcpy and not strcpy: the closing NUL of this literal would be a fifteenth byte, past the 14
  // that the field is read as.
  std::memcpy(x.ProductName_c, "ABCDEFGHIJKLMN", 14);
  EXPECT_EQ(Payload(Write(x)), (Bytes{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M'}));
  // A stored text without 0x0A keeps its trailing spaces.
  Bytes slot = {0, 0, 0, 0xFC, 0, 'A', 'B', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  EXPECT_STREQ(Read(slot).ProductName_c, "AB           ");
}

TEST(EdidDescriptor, RangeLimits) {
  _DISPLAYDESCRIPTOR x = Zeroed(0xFD);
  x.VRateOffset = RateOffsetMax;
  x.HRateOffset = RateOffsetMinMax;
  x.MinVRate_UB = 50;
  x.MaxVRate_UB = 75;
  x.MinHRate_UB = 30;
  x.MaxHRate_UB = 83;
  x.MaxPixelClock_UB = 17;
  x.TimingSupport = TimingSupportRangeLimitsOnly;
  // d4 packs both offsets, the vertical one in bits 1-0 and the horizontal one in bits 3-2: 2 | 3
  // << 2 = 0x0E. Support 1 has no parameters of its own, so d11 to d17 are the 0x0A and spaces
  // fill.
  EXPECT_EQ(Write(x), (Bytes{0, 0, 0, 0xFD, 0x0E, 50, 75, 30, 83, 17, 1, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}));

  x.TimingSupport = TimingSupportSecondaryGTF;
  x.GTFStartFreq_UB = 0x12;
  x.GTFC_UB = 0x28;
  x.GTFM_UW = 0x1234;
  x.GTFK_UB = 0x80;
  x.GTFJ_UB = 0x20;
  Bytes slot = Write(x);
  // d11 is 0 for secondary GTF, and the 16-bit M value goes low byte first: 0x1234 becomes 34 12.
  EXPECT_EQ(Bytes(slot.begin() + 10, slot.end()), (Bytes{2, 0x00, 0x12, 0x28, 0x34, 0x12, 0x80, 0x20}));
  _DISPLAYDESCRIPTOR back = Read(slot, Sentinel());
  EXPECT_EQ(back.GTFM_UW, 0x1234);
  EXPECT_EQ(back.HRateOffset, RateOffsetMinMax);
  EXPECT_EQ(back.CVTVersion_UB, 0xA5) << "GTF support leaves the CVT fields alone";

  x = Zeroed(0xFD);
  x.TimingSupport = TimingSupportCVT;
  x.CVTVersion_UB = 1;
  x.CVTRevision_UB = 1;
  x.CVTClockPrecision_UB = 63;
  x.CVTMaxActivePixels_UW = 240;  // 1920 pixels
  x.CVTAR43_B = x.CVTAR169_B = x.CVTAR159_B = 1;
  x.CVTPreferredAR = CVTAspect16x9;
  x.CVTReducedBlanking_B = 1;
  x.CVTStdBlanking_B = 1;
  x.CVTHShrink_B = x.CVTVStretch_B = 1;
  x.CVTPreferredRefresh_UB = 60;
  slot = Write(x);
  // d11 holds version and revision as nibbles. d12 is 63 << 2 = 0xFC plus the top two bits of the
  // pixel count, which are 0 for 240 (0xF0 in d13, in units of 8 pixels). d14 is 0x80 | 0x40 |
  // 0x08 for the three ratios, d15 is 1 << 5 for the preferred 16:9 plus 0x10 and 0x08 for the
  // blanking bits, and d16 is 0x80 | 0x10.
  EXPECT_EQ(Bytes(slot.begin() + 10, slot.end()), (Bytes{4, 0x11, 0xFC, 0xF0, 0xC8, 0x38, 0x90, 60}));
  back = Read(slot);
  _DISPLAYDESCRIPTOR again = back;
  // The write goes to a slot filled with 0xEE, so equality here means that the decoded fields
  // alone are enough to rebuild the bytes.
  EXPECT_EQ(Write(again), slot);
  EXPECT_EQ(back.CVTMaxActivePixels_UW, 240);
  EXPECT_EQ(back.CVTClockPrecision_UB, 63);

  // Out-of-width codes are masked: nothing spills into the neighbouring bits.
  x.CVTClockPrecision_UB = 0xFF;
  x.CVTMaxActivePixels_UW = 0xFFFF;
  x.CVTVersion_UB = 0x1F;
  x.CVTRevision_UB = 0x12;
  x.CVTPreferredAR = static_cast<_CVTASPECTRATIO>(9);
  x.VRateOffset = static_cast<_RATEOFFSETS>(-1);
  x.HRateOffset = RateOffsetNone;
  slot = Write(x);
  // By the masks: -1 & 3 gives 3 in d4; version 0x1F and revision 0x12 keep their low nibbles, F
  // and 2; d12 is 63 << 2 with both high pixel bits set, 0xFF; the preferred ratio 9 & 7 is 1, so
  // d15 stays 0x38 as above.
  EXPECT_EQ(slot[4], 0x03);
  EXPECT_EQ(slot[11], 0xF2);
  EXPECT_EQ(slot[12], 0xFF);
  EXPECT_EQ(slot[15], 0x38);
}

TEST(EdidDescriptor, RangeLimitBitsOneAtATime) {
  // The two CVT blanking bits, each alone, in d15.
  _DISPLAYDESCRIPTOR x = Zeroed(0xFD);
  x.TimingSupport = TimingSupportCVT;
  x.CVTPreferredRefresh_UB = 60;
  x.CVTStdBlanking_B = 1;
  // With both bits set, as in the test before, swapped masks would give the same byte; setting
  // them singly tells 0x08 from 0x10.
  EXPECT_EQ(Write(x)[15], 0x08);
  EXPECT_EQ(Read(Write(x)).CVTReducedBlanking_B, 0);
  x.CVTStdBlanking_B = 0;
  x.CVTReducedBlanking_B = 1;
  EXPECT_EQ(Write(x)[15], 0x10);
  EXPECT_EQ(Read(Write(x)).CVTStdBlanking_B, 0);

  // Support 0 and 1 decode neither the GTF nor the CVT fields, whatever d11 to d17 hold.
  for (uint8_t support : {uint8_t{0}, uint8_t{1}}) {
    const Bytes slot = {0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, support, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
    const _DISPLAYDESCRIPTOR back = Read(slot, Sentinel());
    EXPECT_EQ(back.TimingSupport, support);
    const _DISPLAYDESCRIPTOR sentinel = Sentinel();
    // Everything from the first GTF field to the CVT refresh is as it was.
    const auto first = offsetof(_DISPLAYDESCRIPTOR, GTFStartFreq_UB);
    // The comparison spans the record from one named field to the other, so it relies on their
    // declaration order: a GTF or CVT field declared outside this span would go unchecked. The + 1
    // takes in the one-byte refresh field itself.
    const auto last = offsetof(_DISPLAYDESCRIPTOR, CVTPreferredRefresh_UB) + 1;
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&back) + first, reinterpret_cast<const char*>(&sentinel) + first,
                          last - first),
              0)
        << "support " << int(support);
  }
}

TEST(EdidDescriptor, RangeLimitRefusalsComeBeforeTheClear) {
  // Even a slot that holds a detailed timing stays as it was on a refusal.
  struct Case {
    // Signed and wider than the three bits of the stored code, so that -1 can be tried: it must be
    // refused, not masked to 7.
    int32_t support;
    uint8_t refresh;
    uint8_t code;
  };
  // Code 16 stands for a support value that cannot be written, 17 for CVT support with a preferred
  // refresh of 0.
  const Case cases[] = {{3, 60, 16}, {5, 60, 16}, {7, 60, 16}, {-1, 60, 16}, {4, 0, 17}};
  for (const Case& c : cases) {
    std::vector<uint8_t> image = MakeSpoiltImage();
    // Nonzero d0 and d1 make slot 4 a detailed timing, and the distinct values would reveal even a
    // partial clear.
    for (int i = 0; i < 18; ++i) image[DescriptorSlotOffset(4) + i] = static_cast<uint8_t>(i + 1);
    const std::vector<uint8_t> before = image;
    _DISPLAYDESCRIPTOR x = Zeroed(0xFD);
    x.TimingSupport = static_cast<_VIDEOTIMINGSUPPORT>(c.support);
    x.CVTPreferredRefresh_UB = c.refresh;
    EXPECT_EQ(SetDisplayDescriptor(image.data(), &x, 4, Size(image)), c.code) << c.support;
    EXPECT_EQ(image, before);
    // SetDisplayRangeLimits reports the same two refusals as 6 and 7; SetDisplayDescriptor adds 10
    // to them. The whole image is compared both times, so a refusal may not touch the checksums
    // either.
    EXPECT_EQ(SetDisplayRangeLimits(image.data(), &x, 4, Size(image)), c.code - 10);
    EXPECT_EQ(image, before);
  }
  // A loaded support code of 3 (or with high bits) decodes masked, but cannot be written back.
  Bytes slot = {0, 0, 0, 0xFD, 0, 1, 2, 3, 4, 5, 0x0B, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
  const _DISPLAYDESCRIPTOR back = Read(slot);
  // 0x0B & 7 = 3: the decoder drops the high bits and reports the reserved code as it finds it.
  EXPECT_EQ(back.TimingSupport, 3);
  std::vector<uint8_t> image = MakeSpoiltImage();
  EXPECT_EQ(SetDisplayDescriptor(image.data(), &back, 2, Size(image)), 16);
}

TEST(EdidDescriptor, FixedPayloadKinds) {
  _DISPLAYDESCRIPTOR x = Zeroed(0xFB);
  x.WhitePointIndex1_UB = 1;
  x.White1X_UW = 0x3FF;
  x.White1Y_UW = 0x2A6;
  x.White1Gamma_UB = 120;
  x.WhitePointIndex2_UB = 2;
  x.White2X_UW = 0x141;
  x.White2Y_UW = 0x152;
  x.White2Gamma_UB = 0xFF;
  Bytes slot = Write(x);
  // Each white point puts the low two bits of x and y into one byte, then the upper eight bits of
  // each. For the first: 0x3FF ends in 3 and 0x2A6 in 2, so 3 << 2 | 2 = 0x0E, followed by 0xFF
  // and 0xA9.
  EXPECT_EQ(Payload(slot), (Bytes{1, 0x0E, 0xFF, 0xA9, 120, 2, 0x06, 0x50, 0x54, 0xFF, 0x0A, 0x20, 0x20}));
  _DISPLAYDESCRIPTOR back = Read(slot);
  EXPECT_EQ(back.White1Y_UW, 0x2A6);
  EXPECT_EQ(back.White2X_UW, 0x141);

  x = Zeroed(0xFA);
  // These values encode to 01 01, as 256 / 8 - 31 = 1 and 61 - 60 = 1 with aspect bits 0. The 1920
  // entry gives 1920 / 8 - 31 = 209 = 0xD1, and 3 << 6 = 0xC0 for 16:9 at 60 Hz.
  for (int i = 0; i < 6; ++i) x.StandardTiming_X[i] = {256, AspectRatio16x10, 61};
  x.StandardTiming_X[0] = {1920, AspectRatio16x9, 60};
  slot = Write(x);
  EXPECT_EQ(Payload(slot), (Bytes{0xD1, 0xC0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0x0A}));
  EXPECT_EQ(Read(slot).StandardTiming_X[0].HActive_UW, 1920);
  // No range tests here, but a refresh below 60 must not reach the aspect bits.
  x.StandardTiming_X[0] = {1920, AspectRatio16x10, 0};
  // The masked result is 4. Unmasked, 0 - 60 is 0xC4 as a byte, whose top bits would turn 16:10
  // into 16:9.
  EXPECT_EQ(Write(x)[6], (0 - 60) & 0x3F);

  x = Zeroed(0xF9);
  // Gives 0x1100, 0x2201 up to 0x6605. High and low bytes all differ, so a swapped byte order or a
  // shifted entry shows in the payload.
  for (int i = 0; i < 6; ++i) x.ColorManagement_UW[i] = static_cast<uint16_t>(0x1100 * (i + 1) + i);
  slot = Write(x);
  EXPECT_EQ(Payload(slot), (Bytes{0x03, 0x00, 0x11, 0x01, 0x22, 0x02, 0x33, 0x03, 0x44, 0x04, 0x55, 0x05, 0x66}));
  EXPECT_EQ(Read(slot).ColorManagement_UW[5], 0x6605);

  x = Zeroed(0xF7);
  x.EstablishedIII_B[0] = 1;   // 640x350 at 85: d6 bit 7
  x.EstablishedIII_B[15] = 1;  // 1280x1024 at 85: d7 bit 0
  // Entry i lies in byte d(6 + i / 8) at bit 7 - i % 8; for 43 that is d11, bit 4. The value 9
  // checks that any nonzero flag sets just its own bit, and it reads back as 1.
  x.EstablishedIII_B[43] = 9;  // 1920x1440 at 75: d11 bit 4
  slot = Write(x);
  EXPECT_EQ(Payload(slot), (Bytes{0x0A, 0x80, 0x01, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0}));
  back = Read(slot);
  EXPECT_EQ(back.EstablishedIII_B[43], 1);
  EXPECT_EQ(back.EstablishedIII_B[42], 0);

  EXPECT_EQ(Write(Zeroed(0x10)), (Bytes{0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(EdidDescriptor, CVTCodes) {
  _DISPLAYDESCRIPTOR x = Zeroed(0xF8);
  x.CVTCode_X[0] = {539, CVTCodeAspect16x9, VerticalRate60, 0, 1, 0, 0, 1};  // 1080 lines
  x.CVTCode_X[1] = {0xFFF, CVTCodeAspect15x9, VerticalRate85, 1, 1, 1, 1, 1};
  x.CVTCode_X[2] = {0x1FFF, static_cast<_CVTCODEASPECTRATIO>(4), static_cast<_VERTICALRATE>(4), 0, 0, 0, 0, 0};
  const Bytes slot = Write(x);
  // The first code traced: 539 = 0x21B puts 0x1B in d6, and its top nibble joins aspect 1 << 2 as
  // 0x24. In d8, rate 1 << 5 meets the five flags 01001 as 0x29. In the third code 0x1FFF is cut
  // to 12 bits, and aspect 4 and rate 4 are masked to 0 instead of spilling over. The fourth was
  // left zero and stays 00 00 00.
  EXPECT_EQ(Payload(slot), (Bytes{0x01, 0x1B, 0x24, 0x29, 0xFF, 0xFC, 0x7F, 0xFF, 0xF0, 0x00, 0, 0, 0}));
  const _DISPLAYDESCRIPTOR back = Read(slot);
  EXPECT_EQ(back.CVTCode_X[0].LinesCode_UW, 539);
  EXPECT_EQ(back.CVTCode_X[0].CodeAspectRatio, CVTCodeAspect16x9);
  EXPECT_EQ(back.CVTCode_X[0].PreferredVRate, VerticalRate60);
  EXPECT_EQ(back.CVTCode_X[0].Rate60RB_B, 1);
  EXPECT_EQ(back.CVTCode_X[1].LinesCode_UW, 0xFFF);
}

TEST(EdidDescriptor, SlotsAndTags) {
  std::vector<uint8_t> image = MakeSpoiltImage();
  _DISPLAYDESCRIPTOR x = Sentinel();
  const _DISPLAYDESCRIPTOR sentinel = Sentinel();
  EXPECT_EQ(GetDisplayDescriptor(image.data(), &x, 1), 2);
  EXPECT_EQ(GetDisplayDescriptor(image.data(), &x, 0), 1) << "slot 0 would read the timing bytes";
  EXPECT_EQ(GetDisplayDescriptor(image.data(), &x, 5), 1);
  image[DescriptorSlotOffset(3) + 1] = 0x1D;  // a detailed timing
  EXPECT_EQ(GetDisplayDescriptor(image.data(), &x, 3), 3);
  // The calls above all failed, so one comparison covers them: a refused Get may not write into
  // the record.
  EXPECT_EQ(std::memcmp(&x, &sentinel, sizeof x), 0);

  image[DescriptorSlotOffset(4) + 3] = 0x05;  // a manufacturer tag: the tag alone is decoded
  image[DescriptorSlotOffset(4) + 5] = 'X';
  EXPECT_EQ(GetDisplayDescriptor(image.data(), &x, 4), 0);
  EXPECT_EQ(x.DescriptorTag_UB, 0x05);
  // Putting the sentinel value back into the tag lets the whole record be compared, which shows
  // that the tag was the sole change and the 'X' in d5 went nowhere.
  x.DescriptorTag_UB = 0xA5;
  EXPECT_EQ(std::memcmp(&x, &sentinel, sizeof x), 0);

  struct Case {
    uint8_t slot, tag, code;
  };
  // Code 1 is a slot outside 1 to 4, 2 is slot 1, and 3 is a tag that cannot be written. 0x11 and
  // 0xF6 are the neighbours of the accepted 0x10 and 0xF7, where an off-by-one range test would
  // slip.
  const Case refused[] = {{0, 0xFC, 1}, {5, 0xFC, 1}, {255, 0xFC, 1}, {1, 0xFC, 2},
                          {2, 0x05, 3}, {2, 0x00, 3}, {2, 0x11, 3},   {2, 0xF6, 3}};
  for (const Case& c : refused) {
    std::vector<uint8_t> spoilt = edid_test::MakePatternedImage();
    const std::vector<uint8_t> before = spoilt;
    _DISPLAYDESCRIPTOR d = Zeroed(c.tag);
    EXPECT_EQ(SetDisplayDescriptor(spoilt.data(), &d, c.slot, Size(spoilt)), c.code) << int(c.slot) << " " << int(c.tag);
    EXPECT_EQ(spoilt, before);
  }
}

TEST(EdidDescriptor, ASetAfterAGetChangesOnlyWhatWasEdited) {
  // Slot 2 is read, the record edited (or not), and written back into slot 2.
  struct Case {
    const char* what;
    Bytes stored;
    // A plain function pointer suffices because the lambdas below capture nothing.
    void (*edit)(_DISPLAYDESCRIPTOR&);
    Bytes expected;  // empty: the stored bytes
  };
  const auto none = [](_DISPLAYDESCRIPTOR&) {};
  const Case cases[] = {
      {"unchanged text keeps d4 and its fill",
       {0, 0, 0, 0xFC, 0x01, 'A', 'B', 0x0A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, none, {}},
      {"an edited text rewrites its fill, d4 stays",
       {0, 0, 0, 0xFC, 0x01, 'A', 'B', 0x0A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       [](_DISPLAYDESCRIPTOR& x) { std::strcpy(x.ProductName_c, "XYZ"); },
       {0, 0, 0, 0xFC, 0x01, 'X', 'Y', 'Z', 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}},
      {"a rate edit keeps the fill of support 1",
       {0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0x31, 0, 0, 0, 0, 0, 0, 0},
       [](_DISPLAYDESCRIPTOR& x) { x.MinVRate_UB = 40; },
       {0, 0, 0, 0xFD, 0, 40, 75, 30, 83, 17, 0x31, 0, 0, 0, 0, 0, 0, 0}},
      {"another support rewrites the support byte and its fill",
       {0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0x31, 0, 0, 0, 0, 0, 0, 0},
       [](_DISPLAYDESCRIPTOR& x) { x.TimingSupport = TimingSupportDefaultGTF; },
       {0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0x00, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}},
      {"a stored CVT refresh of 0 is written back",
       {0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0x04, 0x11, 0, 0, 0x80, 0x08, 0, 0},
       [](_DISPLAYDESCRIPTOR& x) { x.CVTHShrink_B = 1; },
       {0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0x04, 0x11, 0, 0, 0x80, 0x08, 0x80, 0}},
      {"secondary GTF from CVT writes d11 as 00",
       {0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0x04, 0x11, 0x22, 0x33, 0x87, 0x0F, 0x0F, 60},
       [](_DISPLAYDESCRIPTOR& x) {
         // The CVT read left the GTF fields at the sentinel value, so the edit has to set all
         // five; otherwise 0xA5 would be encoded. M = 0x0403 is stored as 03 04, which makes d12
         // to d17 count from 1 to 6.
         x.TimingSupport = TimingSupportSecondaryGTF;
         x.GTFStartFreq_UB = 1, x.GTFC_UB = 2, x.GTFM_UW = 0x0403, x.GTFK_UB = 5, x.GTFJ_UB = 6;
       },
       {0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0x02, 0x00, 1, 2, 3, 4, 5, 6}},
      {"a dummy descriptor is written as zeros",
       {0, 0, 0x07, 0x10, 0x01, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, none,
       {0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = MakeSpoiltImage();
    std::memcpy(image.data() + DescriptorSlotOffset(2), c.stored.data(), 18);
    // Fields that do not belong to the stored kind keep 0xA5 through the edit, so the comparison
    // also shows that the encoder does not pick them up.
    _DISPLAYDESCRIPTOR x = Sentinel();
    ASSERT_EQ(GetDisplayDescriptor(image.data(), &x, 2), 0) << c.what;
    c.edit(x);
    EXPECT_EQ(SetDisplayDescriptor(image.data(), &x, 2, Size(image)), 0) << c.what;
    const Bytes slot(image.begin() + DescriptorSlotOffset(2), image.begin() + DescriptorSlotOffset(2) + 18);
    EXPECT_EQ(slot, c.expected.empty() ? c.stored : c.expected) << c.what;
    EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0) << c.what;
  }

  // The bytes belong to the slot they were read from: another slot gets the normal forms, and a
  // CVT refresh of 0 that it never held is refused there.
  std::vector<uint8_t> image = MakeSpoiltImage();
  const Bytes cvt = {0, 0, 0, 0xFD, 0xF0, 50, 75, 30, 83, 17, 0x04, 0x11, 0, 0, 0x87, 0x0F, 0x0F, 0};
  std::memcpy(image.data() + DescriptorSlotOffset(2), cvt.data(), 18);
  _DISPLAYDESCRIPTOR x = Zeroed(0);
  ASSERT_EQ(GetDisplayDescriptor(image.data(), &x, 2), 0);
  const std::vector<uint8_t> before = image;
  EXPECT_EQ(SetDisplayDescriptor(image.data(), &x, 3, Size(image)), 17);
  EXPECT_EQ(image, before);
  x.CVTPreferredRefresh_UB = 60;
  EXPECT_EQ(SetDisplayDescriptor(image.data(), &x, 3, Size(image)), 0);
  // What no field names is gone in slot 3: d4 falls from 0xF0 to 0, d14 from 0x87 to 0x80, d15
  // from 0x0F to 0x08 and d16 from 0x0F to 0. The rates and the CVT values arrive unchanged.
  EXPECT_EQ(Bytes(image.begin() + DescriptorSlotOffset(3), image.begin() + DescriptorSlotOffset(3) + 18),
            (Bytes{0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0x04, 0x11, 0, 0, 0x80, 0x08, 0, 60}));
}

TEST(EdidDescriptor, AnotherImagesSlotKeepsItsOwnUnnamedBytes) {
  // A record read from slot 2 of image A, written into slot 2 of image B: what no field names
  // comes from B's slot when it holds the same kind, and is written afresh otherwise; A's bytes
  // never reach B. A refresh of 0 that only A held is refused in B.
  const Bytes A = {0, 0, 0x07, 0xFD, 0xF0, 50, 75, 30, 83, 17, 0x31, 0, 0, 0, 0, 0, 0, 0};
  struct Case {
    const char* what;
    Bytes inB;
    Bytes expected;
  };
  const Case cases[] = {
      {"B holds range limits of its own",
       {0, 0, 0, 0xFD, 0x50, 40, 60, 31, 80, 15, 0x61, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
       {0, 0, 0, 0xFD, 0x50, 50, 75, 30, 83, 17, 0x61, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}},
      {"B holds a product name", {0, 0, 0, 0xFC, 0x01, 'A', 'B', 0x0A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0x01, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}},
      {"B holds a detailed timing", {0x01, 0x1D, 0x80, 0x18, 0x71, 0x1C, 0x16, 0x20, 0x58, 0x2C, 0x25, 0x00, 0xC4,
                                     0x8E, 0x21, 0x00, 0x00, 0x9E},
       {0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0x01, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}},
  };
  std::vector<uint8_t> imageA = MakeSpoiltImage();
  std::memcpy(imageA.data() + DescriptorSlotOffset(2), A.data(), 18);
  _DISPLAYDESCRIPTOR x = Zeroed(0);
  ASSERT_EQ(GetDisplayDescriptor(imageA.data(), &x, 2), 0);
  for (const Case& c : cases) {
    std::vector<uint8_t> imageB = MakeSpoiltImage();
    std::memcpy(imageB.data() + DescriptorSlotOffset(2), c.inB.data(), 18);
    // The Set does not use up the record: the same `x` is written into a fresh image B for each
    // case.
    EXPECT_EQ(SetDisplayDescriptor(imageB.data(), &x, 2, Size(imageB)), 0) << c.what;
    EXPECT_EQ(Bytes(imageB.begin() + DescriptorSlotOffset(2), imageB.begin() + DescriptorSlotOffset(2) + 18), c.expected)
        << c.what;
  }

  const Bytes cvtA = {0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0x04, 0x11, 0, 0, 0x80, 0x08, 0, 0};
  // Differs from cvtA in d17 alone. Holding the same kind with the same support is therefore not
  // enough for a refresh of 0 to pass; the target slot must already store that 0.
  const Bytes cvtB = {0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0x04, 0x11, 0, 0, 0x80, 0x08, 0, 60};
  std::memcpy(imageA.data() + DescriptorSlotOffset(2), cvtA.data(), 18);
  ASSERT_EQ(GetDisplayDescriptor(imageA.data(), &x, 2), 0);
  std::vector<uint8_t> imageB = MakeSpoiltImage();
  std::memcpy(imageB.data() + DescriptorSlotOffset(2), cvtB.data(), 18);
  const std::vector<uint8_t> before = imageB;
  EXPECT_EQ(SetDisplayDescriptor(imageB.data(), &x, 2, Size(imageB)), 17);
  EXPECT_EQ(imageB, before);
}

}  // namespace
