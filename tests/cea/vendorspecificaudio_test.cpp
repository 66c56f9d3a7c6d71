/*
 * Checks that the audio vendor block, extended tag 11 hex, decodes to OUI and payload and encodes
 * back unchanged, with the tag left out of Length_UB.
 */
#include "cea/codec/cea_vendorspecificaudio.h"

#include <gtest/gtest.h>

#include "extension_fixture.h"

namespace {

TEST(VendorSpecAudioBlock, DefaultElement) {
  EXPECT_EQ((DefaultBytes<_CEAVENDORSPECAUDIOBLOCK>(DefaultVendorSpecAudioBlock, EncodeVendorSpecAudioBlock)),
            "E4 11 00 00 00");
}

TEST(VendorSpecAudioBlock, SharesTheLayoutWithItsOwnTag) {
  _CEAVENDORSPECAUDIOBLOCK Decoded{};
  EXPECT_EQ(RoundTrip("E6 11 46 D0 00 70 80", DecodeVendorSpecAudioBlock, EncodeVendorSpecAudioBlock, &Decoded),
            "E6 11 46 D0 00 70 80");
  EXPECT_EQ(Decoded.Length_UB, 5);
  EXPECT_EQ(Decoded.Payload_UB[0], 0x70);
  EXPECT_EQ(Decoded.Payload_UB[1], 0x80);
  // F0 announces 16 bytes but three follow, so the header becomes E3.
  EXPECT_EQ(RoundTrip<_CEAVENDORSPECAUDIOBLOCK>("F0 11 46 D0", DecodeVendorSpecAudioBlock, EncodeVendorSpecAudioBlock),
            "E3 11 46 D0");
}

}  // namespace
