#pragma once

#include <cstdint>

// Identification and display parameters of the base block (bytes 8 to 34). Enumeration fields
// hold the raw bit code of their EDID field; the codec moves the codes, the window names them.

// Analog video signal level (byte 20 bits 6-5): video/sync levels in volts.
enum _SIGNALLEVEL : int32_t {
  SignalLevel0700_0300 = 0,
  SignalLevel0714_0286 = 1,
  SignalLevel1000_0400 = 2,
  SignalLevel0700_0000 = 3,
};

// Digital colour bit depth per primary (byte 20 bits 6-4).
enum _COLORBIT : int32_t {
  ColorBitUndefined = 0,
  ColorBit6 = 1,
  ColorBit8 = 2,
  ColorBit10 = 3,
  ColorBit12 = 4,
  ColorBit14 = 5,
  ColorBit16 = 6,
  ColorBitReserved = 7,
};

// Digital video interface (byte 20 bits 3-0); 6 to 15 are reserved.
enum _VIDEOINTERFACE : int32_t {
  VideoInterfaceUndefined = 0,
  VideoInterfaceDVI = 1,
  VideoInterfaceHDMIa = 2,
  VideoInterfaceHDMIb = 3,
  VideoInterfaceMDDI = 4,
  VideoInterfaceDisplayPort = 5,
};

// How bytes 21 and 22 are read.
enum _RATIO : int32_t {
  RatioScreenSize = 0,  // horizontal and vertical size in cm
  RatioLandscape = 1,   // aspect ratio in byte 21
  RatioPortrait = 2,    // aspect ratio in byte 22
};

// Display colour type (byte 24 bits 4-3, analog input or EDID 1.3).
enum _COLORTYPE : int32_t {
  ColorTypeMonochrome = 0,
  ColorTypeRGB = 1,
  ColorTypeNonRGB = 2,
  ColorTypeUndefined = 3,
};

// Supported colour encodings (byte 24 bits 4-3, digital input under EDID 1.4).
enum _COLORENCFORMAT : int32_t {
  ColorEncRGB444 = 0,
  ColorEncRGB444YCrCb444 = 1,
  ColorEncRGB444YCrCb422 = 2,
  ColorEncRGB444YCrCb444YCrCb422 = 3,
};

struct _EDIDSTRUCTURE {
  uint8_t Version_UB;   // byte 18
  uint8_t Revision_UB;  // byte 19: 3 EDID 1.3 rules, 4 EDID 1.4 rules
};

struct _MANUFACTURETIME {
  int32_t ModelYear_B;  // byte 16 is 0xFF: byte 17 is a model year
  uint8_t Week_UB;      // byte 16; 0 with a model year
  uint8_t Year_UB;      // byte 17, year - 1990
};

struct _VIDEOINPUTDEF {
  int32_t Digital_B;  // bit 7
  _SIGNALLEVEL SignalLevel;
  int32_t Setup_B;
  int32_t SeparateSync_B;
  int32_t CompositeSyncOnH_B;
  int32_t SyncOnGreen_B;
  int32_t Serration_B;
  _COLORBIT ColorBitDepth;
  _VIDEOINTERFACE VideoInterface;
};

struct _SCREENSIZE {
  _RATIO Ratio;
  uint8_t HSize_UB;      // cm, mode 0
  uint8_t VSize_UB;      // cm, mode 0
  float AspectRatio_f;   // width / height, modes 1 and 2
};

struct _FEATURESUPPORT {
  int32_t Standby_B;
  int32_t Suspend_B;
  int32_t ActiveOff_B;
  _COLORTYPE ColorType;
  _COLORENCFORMAT ColorEncFormat;
  int32_t sRGB_B;
  int32_t PreferredTiming_B;
  int32_t ContinuousFreq_B;
};

// 10-bit binary fractions (value / 1024).
struct _CHROMAPOINT {
  uint16_t RedX_UW;
  uint16_t RedY_UW;
  uint16_t GreenX_UW;
  uint16_t GreenY_UW;
  uint16_t BlueX_UW;
  uint16_t BlueY_UW;
  uint16_t WhiteX_UW;
  uint16_t WhiteY_UW;
};

// Get functions write only the fields of the case they decode. Set functions that accept their
// input end with the checksum pass over TableSize_UL bytes; a refusal (1) writes nothing.

// Three letters and a NUL (4 chars).
void GetIdManufacturerName(const uint8_t* pDataTable_UB, char* pIdManuName_c) noexcept;
// 1 when one of the three characters is outside 64..95 ('@' to '_'); lower case is refused.
int32_t SetIdManufacturerName(uint8_t* pDataTable_UB, const char* pIdManuName_c, uint32_t TableSize_UL) noexcept;
// Four upper-case hex digits, byte 11 first, and a NUL (5 chars).
void GetIdProductCode(const uint8_t* pDataTable_UB, char* pIdProductCode_c) noexcept;
// 1 when a character is not 0-9 or A-F.
int32_t SetIdProductCode(uint8_t* pDataTable_UB, const char* pIdProductCode_c, uint32_t TableSize_UL) noexcept;
void GetIdSerialNumber(const uint8_t* pDataTable_UB, uint32_t* pSerialNumber_UL) noexcept;
void SetIdSerialNumber(uint8_t* pDataTable_UB, const uint32_t* pSerialNumber_UL, uint32_t TableSize_UL) noexcept;
void GetTimeManufacture(const uint8_t* pDataTable_UB, _MANUFACTURETIME* pManuTime_X) noexcept;
// 1 when there is no model year and the week is 55 or more.
int32_t SetTimeManufacture(uint8_t* pDataTable_UB, const _MANUFACTURETIME* pManuTime_X,
                           uint32_t TableSize_UL) noexcept;
void GetEDIDVersion(const uint8_t* pDataTable_UB, _EDIDSTRUCTURE* pEDIDStruct_X) noexcept;
void SetEDIDVersion(uint8_t* pDataTable_UB, const _EDIDSTRUCTURE* pEDIDStruct_X, uint32_t TableSize_UL) noexcept;
void GetVideoInputDef(const uint8_t* pDataTable_UB, _VIDEOINPUTDEF* pVideoInput_X) noexcept;
void SetVideoInputDef(uint8_t* pDataTable_UB, const _VIDEOINPUTDEF* pVideoInput_X, uint32_t TableSize_UL) noexcept;
// 1 when bytes 21 and 22 are both 0 (undefined; record untouched).
int32_t GetScreenSize(const uint8_t* pDataTable_UB, _SCREENSIZE* pScreenSize_X) noexcept;
// 1 for a landscape ratio outside [1.0, 3.54) or a portrait ratio outside (0.28, 1.0] (NaN included).
int32_t SetScreenSize(uint8_t* pDataTable_UB, const _SCREENSIZE* pScreenSize_X, uint32_t TableSize_UL) noexcept;
// 1 when byte 23 is 0xFF (undefined; value untouched).
int32_t GetGamma(const uint8_t* pDataTable_UB, float* pGamma_f) noexcept;
// 0.0 writes 0xFF (undefined); 1 for anything else outside [1.0, 3.54].
int32_t SetGamma(uint8_t* pDataTable_UB, const float* pGamma_f, uint32_t TableSize_UL) noexcept;
// Bits 4-3 go to both ColorType and ColorEncFormat.
void GetFeatureSupport(const uint8_t* pDataTable_UB, _FEATURESUPPORT* pFeatureSupport_X) noexcept;
// Bits 4-3 come from ColorEncFormat for a digital input under revision 4, else from ColorType.
void SetFeatureSupport(uint8_t* pDataTable_UB, const _FEATURESUPPORT* pFeatureSupport_X, int32_t DigitalSignal_B,
                       uint32_t TableSize_UL, uint8_t Revision_UB) noexcept;
void GetChromaticity(const uint8_t* pDataTable_UB, _CHROMAPOINT* pChromaPoint_X) noexcept;
void SetChromaticity(uint8_t* pDataTable_UB, const _CHROMAPOINT* pChromaPoint_X, uint32_t TableSize_UL) noexcept;
