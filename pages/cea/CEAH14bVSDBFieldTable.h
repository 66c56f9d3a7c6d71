#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cea/codec/cea_h14bvsdb.h"

// The HDMI 1.4b editor's boxes that each edit bits of one byte of the fields, one row per box,
// and the texts of its codes. The loops that build, tip, fill, enable and connect these boxes
// all read the same row.

// HDMI VIC codes 1 to 4, and the 3D_Structure codes a new entry can take.
inline constexpr const char* kH14bHDMIVICTexts[] = {"4K x 2K 29.97, 30Hz", "4K x 2K 25Hz", "4K x 2K 23.98, 24Hz",
                                                    "4K x 2K 24Hz"};
struct H14bStructureText {
  uint8_t Code;
  const char* Text;
};
inline constexpr std::array<H14bStructureText, 3> kH14bStructures = {
    {{0, "Frame packing"}, {6, "Top-and-Bottom"}, {8, "Side-by-Side (Half)"}}};

// Where a box stands in the editor; the part's presence box switches it on.
enum class H14bPart : uint8_t {
  Address,            // bytes 4 and 5, always there
  Misc1,              // byte 6 flags
  TMDS,               // byte 7
  ContentType,        // byte 8 bits 3..0
  Latency,            // bytes 9 and 10
  InterlacedLatency,  // bytes 11 and 12
  Structure3DAll,     // 3D_Structure_ALL flags
};

// The bytes of the fields that the boxes edit (3D_Structure_ALL: bits 15..8, then 7..0).
enum class H14bByte : uint8_t {
  AddressAB, AddressCD, Misc1, MaxTMDSClock, Misc2, VideoLatency, AudioLatency, VideoIntLatency, AudioIntLatency,
  Structure3DAllHigh, Structure3DAllLow,
};

// The byte `byte` of `f` (a const or a mutable H14bVSDBFields).
template <typename Fields>
auto& H14bByteOf(Fields& f, H14bByte byte) {
  switch (byte) {
    case H14bByte::AddressAB: return f.Address_UB[0];
    case H14bByte::AddressCD: return f.Address_UB[1];
    case H14bByte::Misc1: return f.Misc1_UB;
    case H14bByte::MaxTMDSClock: return f.MaxTMDSClock_UB;
    case H14bByte::Misc2: return f.Misc2_UB;
    case H14bByte::VideoLatency: return f.Latency_UB[0];
    case H14bByte::AudioLatency: return f.Latency_UB[1];
    case H14bByte::VideoIntLatency: return f.InterlacedLatency_UB[0];
    case H14bByte::AudioIntLatency: return f.InterlacedLatency_UB[1];
    case H14bByte::Structure3DAllHigh: return f.Structure3DAll_UB[0];
    case H14bByte::Structure3DAllLow: break;
  }
  return f.Structure3DAll_UB[1];
}

// A check box for one bit.
struct H14bFlagRow {
  const char* Name;
  const char* Caption;
  H14bPart Part;
  H14bByte Byte;
  uint8_t Mask;
  const char* ToolTip;
};

// A spin box for the bits of Mask, ranged 0 to Mask's value shifted down.
struct H14bValueRow {
  const char* Name;
  const char* Label;  // null: the box stands without a label of its own
  H14bPart Part;
  H14bByte Byte;
  uint8_t Mask;
  const char* ToolTip;
};

// In the order the boxes are built, each part's boxes in the order they stand in it.
inline constexpr std::array<H14bFlagRow, 13> kH14bFlags = {{
    {"checkBoxSupportsAI", "Supports AI", H14bPart::Misc1, H14bByte::Misc1, 0x80,
     "Indicates if the Sink support at least one function that uses information carried by the ACP, ISRC1 or "
     "ISRC2 packets"},
    {"checkBox48Bits", "48 bits", H14bPart::Misc1, H14bByte::Misc1, 0x40, "48 bits/pixel (16 bits/color) support"},
    {"checkBox36Bits", "36 bits", H14bPart::Misc1, H14bByte::Misc1, 0x20, "36 bits/pixel (12 bits/color) support"},
    {"checkBox30Bits", "30 bits", H14bPart::Misc1, H14bByte::Misc1, 0x10, "30 bits/pixel (10 bits/color) support"},
    {"checkBoxYCbCr444", "YCbCr 4:4:4", H14bPart::Misc1, H14bByte::Misc1, 0x08,
     "YCbCr 4:4:4 in Deep Color modes support"},
    {"checkBoxDVIDual", "DVI Dual", H14bPart::Misc1, H14bByte::Misc1, 0x01, "DVI dual-link operation support"},
    {"checkBoxGraphics", "Graphics", H14bPart::ContentType, H14bByte::Misc2, 0x01,
     "The sink device can pass the pixel data without filtering and analog reconstruction because adjacent pixels "
     "are completely independent and should not interact"},
    {"checkBoxPhoto", "Photo", H14bPart::ContentType, H14bByte::Misc2, 0x02,
     "The sink device has specific processing for still pictures"},
    {"checkBoxCinema", "Cinema", H14bPart::ContentType, H14bByte::Misc2, 0x04,
     "The sink device has specific processing for cinema content"},
    {"checkBoxGame", "Game", H14bPart::ContentType, H14bByte::Misc2, 0x08,
     "The sink device has specific processing mode with low Audio and Video latency"},
    {"checkBox3DFramePacking", "Frame packing", H14bPart::Structure3DAll, H14bByte::Structure3DAllLow, 0x01,
     "Indicates if the Sink supports Frame packing 3D formats for all of the VICs listed in the first 16 entries in "
     "the EDID"},
    {"checkBox3DTopBottom", "Top-and-Bottom", H14bPart::Structure3DAll, H14bByte::Structure3DAllLow, 0x40,
     "Indicates if the Sink supports Top-and-Bottom 3D formats for all of the VICs listed in the first 16 entries in "
     "the EDID"},
    {"checkBox3DSBS", "Side-by-Side(Half)", H14bPart::Structure3DAll, H14bByte::Structure3DAllHigh, 0x01,
     "Indicates if the Sink supports Side-by-Side (Half) with horizontal sub-sampling 3D formats for all of the VICs "
     "listed in the first 16 entries in the EDID"},
}};

inline constexpr std::array<H14bValueRow, 9> kH14bValues = {{
    {"numericUpDownPhysicalAddressA", nullptr, H14bPart::Address, H14bByte::AddressAB, 0xF0,
     "A component of Source Physical Address (A.B.C.D)"},
    {"numericUpDownPhysicalAddressB", nullptr, H14bPart::Address, H14bByte::AddressAB, 0x0F,
     "B component of Source Physical Address (A.B.C.D)"},
    {"numericUpDownPhysicalAddressC", nullptr, H14bPart::Address, H14bByte::AddressCD, 0xF0,
     "C component of Source Physical Address (A.B.C.D)"},
    {"numericUpDownPhysicalAddressD", nullptr, H14bPart::Address, H14bByte::AddressCD, 0x0F,
     "D component of Source Physical Address (A.B.C.D)"},
    {"numericUpDownMaxTMDSClk", "Max TMDS Clock:", H14bPart::TMDS, H14bByte::MaxTMDSClock, 0xFF,
     "Indicates the maximum TMDS clock rate supported.\nMax rate = Max TMDS Clock * 5MHz"},
    {"numericUpDownVideoLatency", "Video:", H14bPart::Latency, H14bByte::VideoLatency, 0xFF,
     "Value is number of (milliseconds/2)+1 with a maximum allowed value of 251 (indicating 500 millisecond "
     "duration).\nA value of 0 indicates that the field is not valid or that the latency is unknown.\nA value of 255 "
     "indicates that no video is supported in this device or downstream."},
    {"numericUpDownAudioLatency", "Audio:", H14bPart::Latency, H14bByte::AudioLatency, 0xFF,
     "Value is number of (milliseconds/2)+1 with a maximum allowed value of 251 (indicating 500 millisecond "
     "duration).\nA value of 0 indicates that the field is not valid or that the latency is unknown.\nA value of 255 "
     "indicates that no audio is supported in this device or downstream."},
    {"numericUpDownVideoIntLatency", "Video:", H14bPart::InterlacedLatency, H14bByte::VideoIntLatency, 0xFF,
     "Value is number of (milliseconds/2)+1 with a maximum allowed value of 251 (indicating 500 millisecond "
     "duration) when receiving an interlaced video format.\nA value of 0 indicates that the field is not valid or "
     "that the latency is unknown.\nA value of 255 indicates that no video is supported in this device or "
     "downstream."},
    {"numericUpDownAudioIntLatency", "Audio:", H14bPart::InterlacedLatency, H14bByte::AudioIntLatency, 0xFF,
     "Value is number of (milliseconds/2)+1 with a maximum allowed value of 251 (indicating 500 millisecond "
     "duration) when receiving an interlaced video format.\nA value of 0 indicates that the field is not valid or "
     "that the latency is unknown.\nA value of 255 indicates that no audio is supported in this device or "
     "downstream."},
}};

// The rows of `part` in `table` (kH14bFlags or kH14bValues), in table order.
template <typename Table>
std::vector<std::size_t> H14bRowsOf(const Table& table, H14bPart part) {
  std::vector<std::size_t> rows;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].Part == part) rows.push_back(i);
  }
  return rows;
}
