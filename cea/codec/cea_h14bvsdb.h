#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cea/codec/cea_vendorspecific.h"

// The HDMI 1.4b vendor-specific data block: a tag-3 block of OUI 0x000C03 whose fields are
// mapped from and into the element's payload, so that an edit of one field rewrites that field
// alone. Every byte that no field names (reserved bits, 3D_Detail bytes, bytes of later HDMI
// versions after the known fields) is kept as read and written back where it stood.

inline constexpr uint32_t kHDMI14bOUI = 0x000C03;
// The default: the OUI and the two source physical address bytes (65 03 0C 00 00 00).
inline constexpr uint8_t kHDMI14bDefaultLength = 5;

void DefaultH14bVendorSpecBlock(_CEAVENDORSPECBLOCK* pElement_X);
// The add operation of the extension page's HDMI 1.4b entry; false when the list is full.
bool AppendH14bVendorSpecBlock(_CEAEXTENSION* pCEAExtension_X);

// HDMI 1.4b: byte 8 presence bits, byte p bits, and the HDMI_VIC_LEN / HDMI_3D_LEN limits.
inline constexpr uint8_t kH14bLatencyBit = 0x80;
inline constexpr uint8_t kH14bInterlacedLatencyBit = 0x40;
inline constexpr uint8_t kH14bHDMIVideoBit = 0x20;
inline constexpr uint8_t kH14b3DPresentBit = 0x80;
inline constexpr uint8_t kH14bMaxHDMIVIC = 7;   // 3-bit HDMI_VIC_LEN
inline constexpr uint8_t kH14bMax3DLength = 31; // 5-bit HDMI_3D_LEN
// The editor grows a block to 30 at most (a running length of 31 is refused).
inline constexpr uint8_t kH14bEditorMaxLength = 30;
// A 3D_Structure of 8 and up is followed by a 3D_Detail byte; new entries write 3D_Detail 1.
inline constexpr uint8_t kH14bDetailStructure = 8;
inline constexpr uint8_t kH14bNewDetail = 0x10;

// One 3D entry: 2D_VIC_order in bits 7..4, 3D_Structure in bits 3..0, and its 3D_Detail byte.
struct H14b3DEntry {
  uint8_t Code_UB = 0;
  bool HasDetail_b = false;
  uint8_t Detail_UB = 0;
  uint8_t Order() const { return Code_UB >> 4; }
  uint8_t Structure() const { return Code_UB & 0x0F; }
};

// The fields of an HDMI 1.4b block. The presence of the optional bytes 6, 7 and 8 is held
// apart from their values, so that switching a part off and on again brings its bytes back.
struct H14bVSDBFields {
  uint8_t Address_UB[2] = {0, 0};  // A.B and C.D, a nibble each
  uint8_t AddressBytes_UB = 2;     // address bytes the block holds: a short block keeps 0 or 1
  bool Misc1_b = false;            // byte 6 present
  bool TMDS_b = false;             // byte 7 present (only with byte 6)
  bool Misc2_b = false;            // byte 8 present (only with byte 7)
  uint8_t Misc1_UB = 0;            // byte 6 as a whole, reserved bits included
  uint8_t MaxTMDSClock_UB = 0;     // byte 7, units of 5 MHz
  uint8_t Misc2_UB = 0;            // byte 8 as a whole: presence bits 7..5 and the content types
  uint8_t Latency_UB[2] = {0, 0};            // video, audio
  uint8_t InterlacedLatency_UB[2] = {0, 0};  // video, audio
  uint8_t Video_UB = 0;            // byte p: 3D_present, 3D_Multi_present, Image_Size, reserved bits
  std::vector<uint8_t> HDMIVIC;    // the HDMI VIC codes in block order
  uint8_t Structure3DAll_UB[2] = {0, 0};  // 3D_Structure_ALL, high byte first
  uint8_t Mask3D_UB[2] = {0, 0};          // 3D_MASK, high byte first
  std::vector<H14b3DEntry> Entries3D;
  std::vector<uint8_t> Rest3D;     // 3D bytes after the last whole entry (a lone entry without its detail)
  std::vector<uint8_t> Tail;       // bytes after the last field the block announces

  bool Latency() const { return (Misc2_UB & kH14bLatencyBit) != 0; }
  bool InterlacedLatency() const { return Latency() && (Misc2_UB & kH14bInterlacedLatencyBit) != 0; }
  bool HDMIVideo() const { return (Misc2_UB & kH14bHDMIVideoBit) != 0; }
  uint8_t Multi3D() const { return (Video_UB >> 5) & 3; }
  bool Structure3DAllPresent() const { return Multi3D() == 1 || Multi3D() == 2; }
  bool Mask3DPresent() const { return Multi3D() == 2; }
  // HDMI_3D_LEN as the fields would write it.
  size_t Length3D() const;
};

// Reads the fields from a tag-3 element (only its first Length_UB - 3 payload bytes). Parts the
// block announces but does not hold read as zeros; a VIC or 3D list longer than the block keeps
// what is there.
H14bVSDBFields DecodeH14bVSDB(const _CEAVENDORSPECBLOCK& Element);
// The payload the fields make, or false (nothing written) when it would not fit the element or
// its count fields. A decoded block encodes back to the same bytes.
bool EncodeH14bVSDBPayload(const H14bVSDBFields& Fields, std::vector<uint8_t>& Payload);
// Writes the fields into the element (OUI 0x000C03, length and payload); false leaves it unchanged.
bool EncodeH14bVSDB(const H14bVSDBFields& Fields, _CEAVENDORSPECBLOCK* pElement_X);
// The block length (L) the fields encode to, or -1 when they cannot be written.
int H14bVSDBLength(const H14bVSDBFields& Fields);
