#pragma once

#include <QString>

#include "app/sdk/QuillarcHD.h"

// Binds the board maker's SDK, the library QuillarcHD, at run time: loads it by name, looks
// up its functions and keeps them as pointers; also the SDK's channel and stream codes.
class QuillarcDll {
public:
  QuillarcDll();
  ~QuillarcDll();
  QuillarcDll(const QuillarcDll&) = delete;
  QuillarcDll& operator=(const QuillarcDll&) = delete;

  // Loads the library and its functions; throws BadlyLoadedDllException when it cannot.
  void Load();
  // Every function the program needs was found.
  bool IsLoaded() const;

  // Channel index (0 to 7; any other gives index 0's code) to the board property of the
  // channel's type, and to the channel's stream type.
  static ULONG GetCoreBPRXxType(int channel);
  static ULONG GetCoreBPTXxType(int channel);
  static ULONG GetStreamRXxType(int channel);
  static ULONG GetStreamTXxType(int channel);
  // Stream type back to its channel index; 0 for a type that names no channel.
  static ULONG GetStreamIndex(ULONG streamType);
  // The channel types that carry an EDID.
  static bool IsDvChannelType(ULONG channelType);

  // Where the library is looked for: the program's folder, then the system's library search.
  // A test may name one file instead (an empty path restores the search).
  static void OverrideLibraryPath(const QString& path);

  // The loaded library (a dlopen handle), null when not loaded. Each wrapper holds a
  // reference of its own, counted by the system as the maker's platform counts its loads.
  void* HInstance_H = nullptr;
  QLA_GetApiInfo_Fn pQLA_GetApiInfo_Proc = nullptr;
  QLA_OpenBoardHandle_Fn pQLA_OpenBoardHandle_Proc = nullptr;
  QLA_OpenStreamHandle_Fn pQLA_OpenStreamHandle_Proc = nullptr;
  QLA_SetStreamProperty_Fn pQLA_SetStreamProperty_Proc = nullptr;
  QLA_LoadEEDID_Fn pQLA_LoadEEDID_Proc = nullptr;
  QLA_CloseStreamHandle_Fn pQLA_CloseStreamHandle_Proc = nullptr;
  QLA_CloseBoardHandle_Fn pQLA_CloseBoardHandle_Proc = nullptr;
  QLA_ReadEEDIDEx_Fn pQLA_ReadEEDIDEx_Proc = nullptr;
  QLA_ReadEEDID_Fn pQLA_ReadEEDID_Proc = nullptr;
  QLA_GetBoardProperty_Fn pQLA_GetBoardProperty_Proc = nullptr;
  QLA_GetBoardModel_Fn pQLA_GetBoardModel_Proc = nullptr;
  QLA_GetBoardCapability_Fn pQLA_GetBoardCapability_Proc = nullptr;

private:
  void Unload();
  void ClearFunctions();
};
