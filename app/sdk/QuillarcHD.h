#pragma once

#include <cstdint>

// The board maker's SDK as this program calls it: twelve C functions, each returning a
// status (0 is success) except QLA_GetBoardModel. Handles are opaque. The program binds
// them at run time (QuillarcDll); the stand-in library in this folder exports them.
typedef std::uint32_t ULONG;
typedef std::uint8_t BYTE;
typedef void* QLA_HANDLE;

extern "C" {
typedef ULONG (*QLA_GetApiInfo_Fn)(ULONG* pApiVersion, ULONG* pBoardCount);
typedef ULONG (*QLA_OpenBoardHandle_Fn)(ULONG BoardIndex, QLA_HANDLE* pBoard, QLA_HANDLE StateEvent, ULONG StateMask);
typedef ULONG (*QLA_CloseBoardHandle_Fn)(QLA_HANDLE Board);
typedef ULONG (*QLA_GetBoardProperty_Fn)(QLA_HANDLE Board, ULONG Property, ULONG* pValue);
typedef const char* (*QLA_GetBoardModel_Fn)(ULONG BoardIndex);
typedef ULONG (*QLA_GetBoardCapability_Fn)(QLA_HANDLE Board, ULONG Capability, ULONG* pValue);
typedef ULONG (*QLA_OpenStreamHandle_Fn)(QLA_HANDLE Board, ULONG StreamType, ULONG ProcessingMode, int* pSetupLock,
                                         QLA_HANDLE* pStream, QLA_HANDLE DataEvent);
typedef ULONG (*QLA_CloseStreamHandle_Fn)(QLA_HANDLE Stream);
typedef ULONG (*QLA_LoadEEDID_Fn)(QLA_HANDLE Stream, BYTE* pBuffer, ULONG Size);
typedef ULONG (*QLA_ReadEEDID_Fn)(QLA_HANDLE Board, ULONG ConnectorIndex, BYTE* pBuffer, ULONG* pSize);
typedef ULONG (*QLA_ReadEEDIDEx_Fn)(QLA_HANDLE Board, ULONG StreamType, BYTE* pBuffer, ULONG* pSize);
typedef ULONG (*QLA_SetStreamProperty_Fn)(QLA_HANDLE Stream, ULONG Property, ULONG Value);
}

// The codes the program passes or tests; their values bind any library that serves it.
namespace QuillarcCode {
inline constexpr ULONG kBoardType = 0x1000004;
inline constexpr ULONG kCapabilityBits = 0x1000006;
inline constexpr ULONG kRxChannelCount = 0x100000D;
inline constexpr ULONG kTxChannelCount = 0x100000E;
// Largest EDID, in bytes, that the board takes or delivers.
inline constexpr ULONG kMaxEdidSize = 0x10000008;
// Processing mode of a stream opened to load an EDID.
inline constexpr ULONG kEdidLoadingMode = 0x10000000;
inline constexpr ULONG kStreamInUse = 18;
// The SDK names eight receive and eight transmit channels.
inline constexpr int kChannels = 8;
inline constexpr ULONG kRxChannelTypeProperty[kChannels] = {0x100001B, 0x100001C, 0x100001D, 0x100001E,
                                                             0x100002B, 0x100002C, 0x100002D, 0x100002E};
inline constexpr ULONG kTxChannelTypeProperty[kChannels] = {0x100001F, 0x1000020, 0x1000021, 0x1000022,
                                                             0x1000037, 0x1000038, 0x1000039, 0x100003A};
inline constexpr ULONG kRxStreamType[kChannels] = {0, 1, 9, 10, 20, 21, 22, 23};
inline constexpr ULONG kTxStreamType[kChannels] = {2, 3, 11, 12, 33, 34, 35, 36};
}  // namespace QuillarcCode
