#pragma once

#include <cstdint>
#include <span>
#include <vector>

// VESA display device data block (extended tag 2): 30 payload bytes in the layout of the VESA
// Display Device Data Block. The enums hold the raw codes; codes beyond their named values are kept.

inline constexpr uint8_t kCEAExtTagVESADD = 2;
// Fixed layout: header, extended tag and 30 payload bytes.
inline constexpr uint8_t kVESADDBlockSize = 32;
// Three additional primaries at most (2-bit count).
inline constexpr uint8_t kVESADDMaxAddPrimary = 3;

enum _CEAVESADDINTERFACETYPE : int32_t {
  VESADDInterfaceAnalog = 0, VESADDInterfaceLVDS, VESADDInterfaceRSDS, VESADDInterfaceDVID,
  VESADDInterfaceDVIIAnalog, VESADDInterfaceDVIIDigital, VESADDInterfaceHDMIA, VESADDInterfaceHDMIB,
  VESADDInterfaceMDDI, VESADDInterfaceDisplayPort, VESADDInterfaceIEEE1394, VESADDInterfaceM1Analog,
  VESADDInterfaceM1Digital,
};
enum _CEAVESADDCONTENTPROTECTION : int32_t {
  VESADDProtectionNone = 0, VESADDProtectionHDCP, VESADDProtectionDTCP, VESADDProtectionDPCP,
};
enum _CEAVESADDORIENTATION : int32_t {
  VESADDOrientationLandscape = 0, VESADDOrientationPortrait, VESADDOrientationNotFixed, VESADDOrientationUndefined,
};
enum _CEAVESADDROTATIONCAP : int32_t {
  VESADDRotationNone = 0, VESADDRotation90Clockwise, VESADDRotation90Counterclockwise, VESADDRotation90Any,
};
enum _CEAVESADDZEROPXLLOCATION : int32_t {
  VESADDZeroPixelUpperLeft = 0, VESADDZeroPixelUpperRight, VESADDZeroPixelLowerLeft, VESADDZeroPixelLowerRight,
};
enum _CEAVESADDSCANDIRECTION : int32_t {
  VESADDScanNotDefined = 0, VESADDScanFastLongAxis, VESADDScanFastShortAxis,
};
enum _CEAVESADDDITHERING : int32_t {
  VESADDDitheringNone = 0, VESADDDitheringSpatial, VESADDDitheringTemporal, VESADDDitheringSpatialTemporal,
};
enum _CEAVESADDFRAMERATECONVERSIONMODE : int32_t {
  VESADDFrameRateConversionNone = 0, VESADDFrameRateConversionSingleBuffering,
  VESADDFrameRateConversionDoubleBuffering, VESADDFrameRateConversionInterpolation,
};

struct _CEAVESADDBLOCK {
  _CEAVESADDINTERFACETYPE InterfaceType;    // 4 bits
  uint8_t LaneNb_UB;                        // 0..15
  uint8_t StdVersion_UB;                    // 0..15
  uint8_t StdRelease_UB;                    // 0..15
  _CEAVESADDCONTENTPROTECTION ContentProtection;  // one byte
  uint8_t MinClock_UB;                      // MHz, 0..63
  uint16_t MaxClock_UW;                     // MHz, 0..1023
  uint16_t HPixelNb_UW;
  uint16_t VPixelNb_UW;
  uint8_t AspectRatio_UB;                   // ratio = code / 100 + 1
  _CEAVESADDORIENTATION Orientation;        // 2 bits
  _CEAVESADDROTATIONCAP RotationCap;        // 2 bits
  _CEAVESADDZEROPXLLOCATION ZeroPixelLocation;  // 2 bits
  _CEAVESADDSCANDIRECTION ScanDirection;    // 2 bits
  uint8_t SubpixelLayout_UB;
  uint8_t HPitch_UB;                        // 0.01 mm
  uint8_t VPitch_UB;                        // 0.01 mm
  _CEAVESADDDITHERING Dithering;            // 2 bits
  int32_t DirectDrive_B;
  int32_t OverdriveNotRecom_B;
  int32_t Deinterlacing_B;
  int32_t AudioOnVideoInterface_B;
  int32_t SeparateAudioInputs_B;
  int32_t AudioInputOverride_B;
  int32_t AudioDelay_i;                     // ms, even, -254..254
  _CEAVESADDFRAMERATECONVERSIONMODE FrameRateConversion;  // 2 bits
  uint8_t FrameRateRange_UB;                // +-Hz, 0..63
  uint8_t NativeRate_UB;                    // Hz
  uint8_t InterfaceColorDepth_UB;           // bit depth - 1, 0..15
  uint8_t DeviceColorDepth_UB;              // bit depth - 1, 0..15
  uint8_t AddPrimaryNb_UB;                  // 0..3
  uint16_t Primary4X_UW;                    // 10-bit codes, coordinate = n / 1024
  uint16_t Primary4Y_UW;
  uint16_t Primary5X_UW;
  uint16_t Primary5Y_UW;
  uint16_t Primary6X_UW;
  uint16_t Primary6Y_UW;
  int32_t WhiteToBlack_B;
  uint8_t ResponseTime_UB;                  // ms, 0..127
  uint8_t HOverscan_UB;                     // percent, 0..15
  uint8_t VOverscan_UB;                     // percent, 0..15
  uint8_t ReadLength_UB;  // the length field of a block read short, else 0 (whole layout)
  // Bits without a field, as read: byte 16 bits 2..0, byte 17 bits 4..0, byte 23 bits 3..2.
  uint8_t Reserved_UB[3];
  // Bytes 22..29 as read, masked to the primary bits the read count left unused.
  uint8_t UnusedPrimary_UB[8];
  // A delay of 0 read with its sign bit set: written back so while the delay stays 0.
  int32_t AudioDelayPlusZero_B;
};

void DecodeVESADDBlock(std::span<const uint8_t> Block, _CEAVESADDBLOCK* pElement_X);
void EncodeVESADDBlock(const _CEAVESADDBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultVESADDBlock(_CEAVESADDBLOCK* pElement_X);
uint8_t EmptySpaceVESADDBlock(const _CEAVESADDBLOCK* pElement_X);

// Every element has the fixed layout; kept for a uniform per-kind check in the serializer.
inline bool VESADDBlockFits(const _CEAVESADDBLOCK*) { return true; }
