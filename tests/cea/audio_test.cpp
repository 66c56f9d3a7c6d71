/*
 * Checks the audio data block codec through hex text: bytes are decoded into a record, the record
 * is encoded, and the result is compared with the expected bytes. Some tests change the record
 * between the two steps, to see which bits an edit moves. The size function is held to the
 * encoder's output, header byte included, so the two must change together.
 */
#include "cea/codec/cea_audio.h"

#include <gtest/gtest.h>

#include <string>

#include "extension_fixture.h"

namespace {

TEST(AudioBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEAAUDIOBLOCK>(DefaultAudioBlock, EncodeAudioBlock)), "23 08 00 00");
}

TEST(AudioBlock, DescriptorKinds) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    uint8_t Channels;
  };
  // The channel count depends on the format. 0x15 has format 2 in bits 6 to 3 and 5 in its low
  // three bits, giving 6 channels. Format 15 takes an extension code from the top five bits of the
  // last byte: 0x68 gives 13, where bit 7 of the first two bytes joins the count, so FF 80 reads
  // 31 + 1 = 32. Extension 12 reads 1 although its low bits hold 7.
  const Case Cases[] = {
      {"L-PCM, sizes", "23 09 7F 07", "23 09 7F 07", 2},
      {"AC-3, bit rate", "23 15 07 50", "23 15 07 50", 6},
      {"Enhanced AC-3, format value", "23 57 06 03", "23 57 06 03", 8},
      {"WMA Pro, profile", "23 71 02 03", "23 71 02 03", 2},
      {"HE AAC, both frame lengths", "23 7A 7F 26", "23 7A 7F 26", 3},
      {"AAC LC + MPEG Surround", "23 79 06 57", "23 79 06 57", 2},
      {"DRA", "23 78 04 38", "23 78 04 38", 1},
      {"MPEG-H 3D Audio", "23 7B 06 5B", "23 7B 06 5B", 1},
      {"AC-4: rate and channel bits it does not use stay", "23 7F 7F 61", "23 7F 7F 61", 1},
      {"L-PCM 3D, 32 channels", "23 FF 80 68", "23 FF 80 68", 32},
      {"L-PCM 3D, 1 channel", "23 78 00 68", "23 78 00 68", 1},
      {"reserved extension keeps every bit", "23 7B 07 F7", "23 7B 07 F7", 4},
      {"reserved extension 20 with bit 7 of bytes 1 and 2", "23 FB 85 A7", "23 FB 85 A7", 4},
      {"reserved bits kept", "23 89 FF FF", "23 89 FF FF", 2},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEAAUDIOBLOCK Decoded{};
    EXPECT_EQ(RoundTrip(C.In, DecodeAudioBlock, EncodeAudioBlock, &Decoded), C.Out);
    ASSERT_EQ(Decoded.ShortAudioDescNb_UB, 1);
    EXPECT_EQ(Decoded.ShortAudioDesc_X[0].MaxChannelNb_UB, C.Channels);
  }
}

TEST(AudioBlock, DescriptorCount) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    uint8_t Count;
  };
  // 0x3F is tag 1 with length 31, the largest the 5-bit field can hold.
  std::string Ten = "3F";
  for (int i = 0; i < 10; ++i) Ten += " 09 07 07";
  // The bytes of a partial descriptor after the whole ones come back after them.
  const Case Cases[] = {
      {"31 bytes hold ten descriptors and a byte", Ten + " 00", Ten + " 00", 10},
      {"two bytes hold none", "22 09 07", "22 09 07", 0},
      {"a partial descriptor at the end", "28 00 00 00 00 00 00 00 00", "28 00 00 00 00 00 00 00 00", 2},
      {"length beyond the block keeps what is there", "2F 09 07 07 09 07", "25 09 07 07 09 07", 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEAAUDIOBLOCK Decoded{};
    EXPECT_EQ(RoundTrip(C.In, DecodeAudioBlock, EncodeAudioBlock, &Decoded), C.Out);
    EXPECT_EQ(Decoded.ShortAudioDescNb_UB, C.Count);
    EXPECT_EQ(EmptySpaceAudioBlock(&Decoded), HexBytes(C.Out).size());
  }
}

TEST(AudioBlock, APartialDescriptorStaysLastWhileItFits) {
  // A descriptor added in front of the partial one; at ten descriptors the 5-bit length has no
  // room left for it.
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
  };
  std::string Nine = "";
  for (int i = 0; i < 9; ++i) Nine += " 09 07 07";
  const Case Cases[] = {
      {"room for it", "25 09 07 07 AA BB", "28 09 07 07 09 07 07 AA BB"},
      {"no room for it", "3D" + Nine + " AA BB", "3E" + Nine + " 09 07 07"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEAAUDIOBLOCK E{};
    RoundTrip(C.In, DecodeAudioBlock, EncodeAudioBlock, &E);
    // Uses the slot after the whole descriptors; the partial bytes are not part of this count.
    // With nine descriptors and two bytes over, the new total would be 30 + 2 = 32, past 31, so
    // the two bytes go and the length is 30.
    _CEASHORTAUDIODESCRIPTOR& Added = E.ShortAudioDesc_X[E.ShortAudioDescNb_UB++];
    Added = E.ShortAudioDesc_X[0];
    std::vector<uint8_t> Out;
    EncodeAudioBlock(&E, Out);
    EXPECT_EQ(HexText(Out), C.Out);
    EXPECT_EQ(EmptySpaceAudioBlock(&E), Out.size());
  }
}

TEST(AudioBlock, AnyNonZeroFlagSetsItsBit) {
  // A flag holding 2 (or any value but 0) is set, as in the base block: its bit is written and
  // no other.
  struct Case {
    const char* Name;
    std::string In;
    int32_t _CEASHORTAUDIODESCRIPTOR::*Field;
    std::string Out;
  };
  const Case Cases[] = {
      {"L-PCM rate", "23 09 00 00", &_CEASHORTAUDIODESCRIPTOR::Freq48kHz_B, "23 09 04 00"},
      {"L-PCM sample size", "23 09 00 00", &_CEASHORTAUDIODESCRIPTOR::Size20Bit_B, "23 09 00 02"},
      {"AC-4 rate", "23 78 00 60", &_CEASHORTAUDIODESCRIPTOR::Freq48kHz_B, "23 78 04 60"},
      {"HE AAC frame length", "23 79 00 20", &_CEASHORTAUDIODESCRIPTOR::FrameLength960_B, "23 79 00 22"},
      {"MPEG-H profile", "23 78 00 58", &_CEASHORTAUDIODESCRIPTOR::MPEGH_BP_B, "23 78 00 5A"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    _CEAAUDIOBLOCK E{};
    RoundTrip(C.In, DecodeAudioBlock, EncodeAudioBlock, &E);
    // The value 2 has bit 0 clear: masking it with 1 would write nothing, and shifting it
    // unchanged would set the next bit up, 08 instead of 04 for the 48 kHz rate.
    E.ShortAudioDesc_X[0].*C.Field = 2;
    std::vector<uint8_t> Out;
    EncodeAudioBlock(&E, Out);
    EXPECT_EQ(HexText(Out), C.Out);
  }
}

// The block stores the channel count less one in three bits. A count of 0 taken as -1 would leave
// 7 there and give 0F; the encoder has to write 08, as for one channel.
TEST(AudioBlock, ZeroChannelsDoNotWrapToEight) {
  _CEAAUDIOBLOCK E{};
  E.ShortAudioDescNb_UB = 1;
  E.ShortAudioDesc_X[0].AudioFormatCode_UB = 1;
  std::vector<uint8_t> Out;
  EncodeAudioBlock(&E, Out);
  EXPECT_EQ(HexText(Out), "23 08 00 00");
}

}  // namespace
