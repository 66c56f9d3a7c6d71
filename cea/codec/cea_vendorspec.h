#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Vendor-specific data blocks: tag code 3 (also the HDMI 1.4b and HDMI Forum blocks), and the
// vendor-specific video (extended tag 1) and audio (extended tag 17) blocks. All three carry a
// 24-bit IEEE OUI, stored least significant byte first, followed by the vendor's own bytes.

// The OUI takes three bytes of the length.
inline constexpr uint8_t kVendorSpecOUISize = 3;
// 5-bit header length: a tag-3 block holds at most 31 bytes, the OUI and 28 more.
inline constexpr uint8_t kVendorSpecMaxLength = 31;
// The header length of an extended block counts the extended tag too, so one byte less.
inline constexpr uint8_t kVendorSpecExtMaxLength = 30;
// Room for the largest tag-3 payload (31 - 3).
inline constexpr uint8_t kVendorSpecPayloadSize = 28;

inline constexpr uint8_t kVendorSpecVideoExtTag = 1;
inline constexpr uint8_t kVendorSpecAudioExtTag = 17;

struct _CEAVENDORSPECBLOCK {
  uint8_t Length_UB;    // bytes after the header, OUI included
  uint32_t IEEEId_UL;   // 24-bit OUI; bits 31..24 zero
  uint8_t Payload_UB[kVendorSpecPayloadSize];  // the bytes after the OUI; Length_UB - 3 in use
};

struct _CEAVENDORSPECVIDEOBLOCK {
  uint8_t Length_UB;    // bytes after the extended tag, OUI included
  uint32_t IEEEId_UL;
  uint8_t Payload_UB[kVendorSpecPayloadSize];  // the last entry is never in use
};

struct _CEAVENDORSPECAUDIOBLOCK {
  uint8_t Length_UB;    // bytes after the extended tag, OUI included
  uint32_t IEEEId_UL;
  uint8_t Payload_UB[kVendorSpecPayloadSize];  // the last entry is never in use
};

void DecodeVendorSpecBlock(std::span<const uint8_t> Block, _CEAVENDORSPECBLOCK* pElement_X);
void EncodeVendorSpecBlock(const _CEAVENDORSPECBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVendorSpecBlock(_CEAVENDORSPECBLOCK* pElement_X);
uint8_t EmptySpaceVendorSpecBlock(const _CEAVENDORSPECBLOCK* pElement_X);

void DecodeVendorSpecVideoBlock(std::span<const uint8_t> Block, _CEAVENDORSPECVIDEOBLOCK* pElement_X);
void EncodeVendorSpecVideoBlock(const _CEAVENDORSPECVIDEOBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVendorSpecVideoBlock(_CEAVENDORSPECVIDEOBLOCK* pElement_X);
uint8_t EmptySpaceVendorSpecVideoBlock(const _CEAVENDORSPECVIDEOBLOCK* pElement_X);

void DecodeVendorSpecAudioBlock(std::span<const uint8_t> Block, _CEAVENDORSPECAUDIOBLOCK* pElement_X);
void EncodeVendorSpecAudioBlock(const _CEAVENDORSPECAUDIOBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVendorSpecAudioBlock(_CEAVENDORSPECAUDIOBLOCK* pElement_X);
uint8_t EmptySpaceVendorSpecAudioBlock(const _CEAVENDORSPECAUDIOBLOCK* pElement_X);

// Whether the encoder can write the element as it stands. A tag-3 element above 31 is the
// serializer's code 17; the extended ones above 30 would overflow their header length.
inline bool VendorSpecBlockFits(const _CEAVENDORSPECBLOCK* pElement_X) {
  return pElement_X->Length_UB <= kVendorSpecMaxLength;
}
inline bool VendorSpecVideoBlockFits(const _CEAVENDORSPECVIDEOBLOCK* pElement_X) {
  return pElement_X->Length_UB <= kVendorSpecExtMaxLength;
}
inline bool VendorSpecAudioBlockFits(const _CEAVENDORSPECAUDIOBLOCK* pElement_X) {
  return pElement_X->Length_UB <= kVendorSpecExtMaxLength;
}

// ---------------------------------------------------------------------------------------------
// The two vendor-specific blocks that have field editors: the HDMI 1.4b block and the HDMI Forum
// block. Both live in a _CEAVENDORSPECBLOCK; their fields are mapped from and into its payload
// here, so that an edit of one field rewrites that field alone. Every byte that no field names
// (reserved bits, 3D_Detail bytes, bytes of later HDMI versions after the known fields) is kept
// as read and written back where it stood.

struct _CEAEXTENSION;

inline constexpr uint32_t kHDMI14bOUI = 0x000C03;
inline constexpr uint32_t kHDMIForumOUI = 0xC45DD8;
// HDMI 1.4b default: the OUI and the two source physical address bytes (65 03 0C 00 00 00).
inline constexpr uint8_t kHDMI14bDefaultLength = 5;
// HDMI Forum default: the OUI, version 1 and nine zero bytes (6D D8 5D C4 01 00 ...).
inline constexpr uint8_t kHDMIForumDefaultLength = 13;

void DefaultH14bVendorSpecBlock(_CEAVENDORSPECBLOCK* pElement_X);
void DefaultHFVendorSpecBlock(_CEAVENDORSPECBLOCK* pElement_X);
// The add operations of the extension page's two HDMI entries; false when the list is full.
bool AppendH14bVendorSpecBlock(_CEAEXTENSION* pCEAExtension_X);
bool AppendHFVendorSpecBlock(_CEAEXTENSION* pCEAExtension_X);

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

// HDMI Forum: the optional parts and their payload sizes (additional fields 1 byte, VRR 2, DSC 3).
inline constexpr uint8_t kHFVersion = 1;
inline constexpr uint8_t kHFVRRMinMax = 48;    // "VRR Min:" 0..48
inline constexpr uint16_t kHFVRRMaxLow = 100;  // VRRmax range 100..1023 with a VRRmin
inline constexpr uint16_t kHFVRRMaxHigh = 1023;

// The fields of an HDMI Forum block, each byte kept whole so that bits no widget names survive.
struct HFVSDBFields {
  uint8_t Version_UB = kHFVersion;
  uint8_t MaxTMDSRate_UB = 0;  // byte 5
  uint8_t Flags_UB = 0;        // byte 6: SCDC, RR, LTE 340, 3D views and OSD disparity
  uint8_t FRL_UB = 0;          // byte 7: Max_FRL_Rate in bits 7..4, DC 4:2:0 bits 2..0
  bool Additional_b = false;   // byte 8 present
  bool VRR_b = false;          // bytes 9, 10 present (only with byte 8)
  bool DSC_b = false;          // bytes 11..13 present (only with bytes 8..10)
  uint8_t Additional_UB = 0;   // byte 8
  uint8_t VRR_UB[2] = {0, 0};  // bytes 9, 10
  uint8_t DSC_UB[3] = {0, 0, 0};  // bytes 11..13
  std::vector<uint8_t> Tail;   // bytes after byte 13 (fields of later HDMI versions)

  uint8_t VRRMin() const { return VRR_UB[0] & 0x3F; }
  uint16_t VRRMax() const { return static_cast<uint16_t>(((VRR_UB[0] & 0xC0) << 2) | VRR_UB[1]); }
  void SetVRRMin(uint8_t Value) { VRR_UB[0] = static_cast<uint8_t>((VRR_UB[0] & 0xC0) | (Value & 0x3F)); }
  void SetVRRMax(uint16_t Value) {
    VRR_UB[0] = static_cast<uint8_t>((VRR_UB[0] & 0x3F) | ((Value >> 2) & 0xC0));
    VRR_UB[1] = static_cast<uint8_t>(Value & 0xFF);
  }
};

// Reads the fields: byte 8 from L >= 8, the VRR bytes from L >= 9, the DSC bytes from L >= 12;
// bytes the block does not hold read as zeros.
HFVSDBFields DecodeHFVSDB(const _CEAVENDORSPECBLOCK& Element);
// Lengths written: 7, 8, 10 or 13, plus the kept bytes after byte 13 when the DSC part is written.
bool EncodeHFVSDBPayload(const HFVSDBFields& Fields, std::vector<uint8_t>& Payload);
bool EncodeHFVSDB(const HFVSDBFields& Fields, _CEAVENDORSPECBLOCK* pElement_X);
int HFVSDBLength(const HFVSDBFields& Fields);

// Bit helpers of the field editors.
inline bool VSDBBit(uint8_t Byte, uint8_t Mask) { return (Byte & Mask) != 0; }
inline void SetVSDBBit(uint8_t& Byte, uint8_t Mask, bool On) {
  Byte = static_cast<uint8_t>(On ? (Byte | Mask) : (Byte & ~Mask));
}
// Replaces the bits of Mask in Byte with Value shifted to Mask's lowest bit.
inline void SetVSDBBits(uint8_t& Byte, uint8_t Mask, uint8_t Value) {
  uint8_t Shift = 0;
  while (Shift < 8 && ((Mask >> Shift) & 1) == 0) ++Shift;
  Byte = static_cast<uint8_t>((Byte & ~Mask) | ((Value << Shift) & Mask));
}
inline uint8_t VSDBBits(uint8_t Byte, uint8_t Mask) {
  uint8_t Shift = 0;
  while (Shift < 8 && ((Mask >> Shift) & 1) == 0) ++Shift;
  return static_cast<uint8_t>((Byte & Mask) >> Shift);
}
