#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cea/codec/cea_vendorspecific.h"

// The HDMI Forum vendor-specific data block: a tag-3 block of OUI 0xC45DD8 whose fields are
// mapped from and into the element's payload, so that an edit of one field rewrites that field
// alone. Every byte that no field names (bits no widget shows, bytes of later HDMI versions after
// byte 13) is kept as read and written back where it stood.

inline constexpr uint32_t kHDMIForumOUI = 0xC45DD8;
// The default: the OUI, version 1 and nine zero bytes (6D D8 5D C4 01 00 ...).
inline constexpr uint8_t kHDMIForumDefaultLength = 13;

void DefaultHFVendorSpecBlock(_CEAVENDORSPECBLOCK* pElement_X);
// The add operation of the extension page's HDMI Forum entry; false when the list is full.
bool AppendHFVendorSpecBlock(_CEAEXTENSION* pCEAExtension_X);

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
