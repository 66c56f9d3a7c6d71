#pragma once

#include <cstdint>

// Detailed timing descriptors: the four 18-byte descriptor slots of the base block (bytes 54 to
// 125). The 18-byte layout lives here once; the CEA codec reuses it through the helpers below.

// Stereo viewing support, d17 bits 6, 5 and 0.
enum _STEREOVIEWINGSUPPORT : int32_t {
  StereoNone = 0,
  StereoFieldSequentialRight = 1,  // right image when the stereo sync is 1
  StereoFieldSequentialLeft = 2,   // left image when the stereo sync is 1
  StereoInterleaved2WayRight = 3,  // right image on even lines
  StereoInterleaved2WayLeft = 4,   // left image on even lines
  StereoInterleaved4Way = 5,
  StereoSideBySide = 6,
};

// Sync kind, d17 bits 4 and 3.
enum _SIGNALDEF : int32_t {
  SignalAnalogComposite = 0,
  SignalBipolarAnalogComposite = 1,
  SignalDigitalComposite = 2,
  SignalDigitalSeparate = 3,
};

struct _DETAILEDTIMING {
  uint16_t PixelClock_UW;   // units of 10 kHz, 1 to 65535
  uint16_t HActive_UW;      // 12 bits
  uint16_t HBlank_UW;       // 12 bits
  uint16_t VActive_UW;      // 12 bits
  uint16_t VBlank_UW;       // 12 bits
  uint16_t HFrontPorch_UW;  // 10 bits
  uint16_t HSyncWidth_UW;   // 10 bits
  uint8_t VFrontPorch_UB;   // 6 bits
  uint8_t VSyncWidth_UB;    // 6 bits
  uint16_t HImageSize_UW;   // mm, 12 bits
  uint16_t VImageSize_UW;   // mm, 12 bits
  uint8_t HBorder_UB;
  uint8_t VBorder_UB;
  int32_t Interlaced_B;
  _STEREOVIEWINGSUPPORT Stereo;
  _SIGNALDEF SignalDef;
  int32_t Serration_B;      // sync kinds 0, 1, 2 (d17 bit 2)
  int32_t SyncOnRGB_B;      // sync kinds 0, 1 (d17 bit 1)
  int32_t VSyncPolarity_B;  // sync kind 3 (d17 bit 2)
  int32_t HSyncPolarity_B;  // sync kinds 2, 3 (d17 bit 1)
};

inline constexpr uint32_t kDescriptorSize = 18;

// First byte of descriptor slot n (1 to 4) in the base block.
constexpr uint32_t DescriptorSlotOffset(uint8_t n) { return 18u * n + 36u; }

// 0 detailed timing, 1 display descriptor (d0 = d1 = 0), 2 slot number outside 1 to 4.
uint8_t GetBlockType(const uint8_t* pDataTable_UB, uint8_t BlockNumber_UB) noexcept;
// 0 decoded; 1 the slot holds a display descriptor; 2 slot number outside 1 to 4. On 1 and 2
// the record is untouched. The two sync flags that do not belong to the sync kind keep their values.
int32_t GetDetailedTimingDescriptor(const uint8_t* pDataTable_UB, _DETAILEDTIMING* pDetailedTiming_X,
                                    uint8_t BlockNumber_UB) noexcept;
// 0 written (then the checksum pass), 1 to 11 as CheckDetailedTiming, 12 slot number outside 1 to 4.
// Any code leaves the image as it was.
uint8_t SetDetailedTimingDescriptor(uint8_t* pDataTable_UB, const _DETAILEDTIMING* pDetailedTiming_X,
                                    uint8_t BlockNumber_UB, uint32_t TableSize_UL) noexcept;

// Shared 18-byte helpers.
// Decodes 18 bytes (no test for d0 = d1 = 0); the flags that do not belong to the sync kind keep
// the values they had in the record.
void DecodeDetailedTiming18(const uint8_t* pDescriptor_UB, _DETAILEDTIMING* pDetailedTiming_X) noexcept;
// 0, or the first failing test in field order: 1 pixel clock 0, 2 HActive > 4095, 3 HBlank, 4 VActive,
// 5 VBlank (> 4095), 6 HFrontPorch > 1023, 7 HSyncWidth, 8 VFrontPorch > 63, 9 VSyncWidth,
// 10 HImageSize > 4095, 11 VImageSize.
uint8_t CheckDetailedTiming(const _DETAILEDTIMING* pDetailedTiming_X) noexcept;
// Clears and writes the 18 bytes; every field is masked to its width; no checksum pass.
void EncodeDetailedTiming18(const _DETAILEDTIMING* pDetailedTiming_X, uint8_t* pDescriptor_UB) noexcept;
