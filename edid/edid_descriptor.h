#pragma once

#include <cstdint>

#include "edid/edid_timings.h"

// Display descriptors: descriptor slots 2 to 4 whose d0 = d1 = 0, with the tag in d3 and a
// 13-byte payload in d5 to d17. Each tag reads and writes only its own fields of the record.

// Range-limit rate offsets (d4 bits 1-0 vertical, 3-2 horizontal).
enum _RATEOFFSETS : int32_t {
  RateOffsetNone = 0,
  RateOffsetReserved = 1,
  RateOffsetMax = 2,     // maximum rate + 255
  RateOffsetMinMax = 3,  // minimum and maximum rates + 255
};

// Range-limit video timing support (d10); 3 and 5 and up are not written.
enum _VIDEOTIMINGSUPPORT : int32_t {
  TimingSupportDefaultGTF = 0,
  TimingSupportRangeLimitsOnly = 1,
  TimingSupportSecondaryGTF = 2,
  TimingSupportCVT = 4,
};

// CVT preferred aspect ratio of the range limits (d15 bits 7-5).
enum _CVTASPECTRATIO : int32_t {
  CVTAspect4x3 = 0,
  CVTAspect16x9 = 1,
  CVTAspect16x10 = 2,
  CVTAspect5x4 = 3,
  CVTAspect15x9 = 4,
};

// Aspect ratio of a CVT 3-byte code (c1 bits 3-2).
enum _CVTCODEASPECTRATIO : int32_t {
  CVTCodeAspect4x3 = 0,
  CVTCodeAspect16x9 = 1,
  CVTCodeAspect16x10 = 2,
  CVTCodeAspect15x9 = 3,
};

// Preferred vertical rate of a CVT 3-byte code (c2 bits 6-5).
enum _VERTICALRATE : int32_t {
  VerticalRate50 = 0,
  VerticalRate60 = 1,
  VerticalRate75 = 2,
  VerticalRate85 = 3,
};

// One CVT 3-byte timing code (c0, c1, c2).
struct _CVTCODE {
  uint16_t LinesCode_UW;  // 12 bits; addressable lines = (value + 1) * 2
  _CVTCODEASPECTRATIO CodeAspectRatio;
  _VERTICALRATE PreferredVRate;
  int32_t Rate50_B;
  int32_t Rate60_B;
  int32_t Rate75_B;
  int32_t Rate85_B;
  int32_t Rate60RB_B;
};

inline constexpr int kDescriptorTextSize = 14;  // 13 payload characters and a NUL

struct _DISPLAYDESCRIPTOR {
  uint8_t DescriptorTag_UB;
  char SerialNumber_c[kDescriptorTextSize];  // 0xFF
  char DataString_c[kDescriptorTextSize];    // 0xFE
  // 0xFD range limits
  _RATEOFFSETS VRateOffset;
  _RATEOFFSETS HRateOffset;
  uint8_t MinVRate_UB;
  uint8_t MaxVRate_UB;
  uint8_t MinHRate_UB;
  uint8_t MaxHRate_UB;
  uint8_t MaxPixelClock_UB;  // units of 10 MHz
  _VIDEOTIMINGSUPPORT TimingSupport;
  uint8_t GTFStartFreq_UB;   // support 2
  uint8_t GTFC_UB;
  uint16_t GTFM_UW;
  uint8_t GTFK_UB;
  uint8_t GTFJ_UB;
  uint8_t CVTVersion_UB;     // support 4
  uint8_t CVTRevision_UB;
  uint8_t CVTClockPrecision_UB;     // 6 bits, units of 0.25 MHz
  uint16_t CVTMaxActivePixels_UW;   // 10 bits, pixels / 8
  int32_t CVTAR43_B;
  int32_t CVTAR169_B;
  int32_t CVTAR1610_B;
  int32_t CVTAR54_B;
  int32_t CVTAR159_B;
  _CVTASPECTRATIO CVTPreferredAR;
  int32_t CVTStdBlanking_B;
  int32_t CVTReducedBlanking_B;
  int32_t CVTHShrink_B;
  int32_t CVTHStretch_B;
  int32_t CVTVShrink_B;
  int32_t CVTVStretch_B;
  uint8_t CVTPreferredRefresh_UB;
  char ProductName_c[kDescriptorTextSize];  // 0xFC
  // 0xFB colour points (x, y: 10-bit fractions)
  uint8_t WhitePointIndex1_UB;
  uint16_t White1X_UW;
  uint16_t White1Y_UW;
  uint8_t White1Gamma_UB;
  uint8_t WhitePointIndex2_UB;
  uint16_t White2X_UW;
  uint16_t White2Y_UW;
  uint8_t White2Gamma_UB;
  _STANDARDTIMING StandardTiming_X[6];  // 0xFA
  uint16_t ColorManagement_UW[6];       // 0xF9: red a3, red a2, green a3, green a2, blue a3, blue a2
  _CVTCODE CVTCode_X[4];                // 0xF8
  int32_t EstablishedIII_B[44];         // 0xF7
};

// 0 decoded; 1 slot number 0 or above 4; 2 slot 1 (the preferred timing); 3 the slot holds a
// detailed timing. On a code the record is untouched. An unknown tag decodes the tag alone.
uint8_t GetDisplayDescriptor(const uint8_t* pDataTable_UB, _DISPLAYDESCRIPTOR* pDisplayDescriptor_X,
                             uint8_t BlockNumber_UB) noexcept;
// 0 written (then the checksum pass); 1 slot number 0 or above 4; 2 slot 1; 3 tag below 0xF7 and
// not 0x10; 16 range limits with a timing support other than 0, 1, 2, 4; 17 CVT support with a
// preferred refresh of 0, unless the slot already holds that 0. On a code nothing is written.
// When the slot already holds a descriptor of the record's tag, what no field names (reserved
// bits, fill, a support byte's unused bits, an unchanged text's padding) is kept from it, so a
// commit changes only what the user edited; any other slot gets the written forms.
uint8_t SetDisplayDescriptor(uint8_t* pDataTable_UB, const _DISPLAYDESCRIPTOR* pDisplayDescriptor_X,
                             uint8_t BlockNumber_UB, uint32_t TableSize_UL) noexcept;

// The range-limit (0xFD) decoder and encoder behind the two functions above. The decoder does
// nothing for a slot number outside 1 to 4. The encoder returns 0, 6 (timing support) or 7 (CVT
// refresh 0 the slot does not hold), 1 for a slot number 0 or above 4 and 2 for slot 1,
// writing nothing on a code; it writes d4 to d17 and leaves d0 to d3 to its caller.
void GetDisplayRangeLimits(const uint8_t* pDataTable_UB, _DISPLAYDESCRIPTOR* pDisplayDescriptor_X,
                           uint8_t BlockNumber_UB) noexcept;
uint8_t SetDisplayRangeLimits(uint8_t* pDataTable_UB, const _DISPLAYDESCRIPTOR* pDisplayDescriptor_X,
                              uint8_t BlockNumber_UB, uint32_t TableSize_UL) noexcept;
