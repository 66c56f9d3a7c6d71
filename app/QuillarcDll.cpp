#include "app/QuillarcDll.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

#include "app/BadlyLoadedDllException.h"

namespace {

// Empty means the normal search. It is read only inside Load(), so a change leaves libraries that
// are already loaded alone.
QString gLibraryOverride;

constexpr const char* kLibraryFile = "libQuillarcHD.so";

// dlsym gives null for a name the library lacks, and that null is stored without an error;
// IsLoaded() decides afterwards whether the gap matters.
template <typename Fn>
void Resolve(void* library, const char* name, Fn& pointer) {
  pointer = reinterpret_cast<Fn>(dlsym(library, name));
}

// Index 0's code for a channel the SDK does not name.
ULONG Lookup(const ULONG (&table)[QuillarcCode::kChannels], int channel) {
  return table[channel >= 0 && channel < QuillarcCode::kChannels ? channel : 0];
}

}  // namespace

QuillarcDll::QuillarcDll() = default;

QuillarcDll::~QuillarcDll() { Unload(); }

void QuillarcDll::OverrideLibraryPath(const QString& path) { gLibraryOverride = path; }

// The old library goes first, so after a failed Load() the wrapper does not fall back to it, and
// function pointers copied from it earlier must not be called.
void QuillarcDll::Load() {
  Unload();
  // The program's own folder first, as the maker's platform searches it, then the system's search.
  QStringList candidates;
  // An override replaces both normal candidates: if it cannot be opened, Load() throws without
  // trying them.
  if (!gLibraryOverride.isEmpty()) {
    candidates << gLibraryOverride;
  } else {
    candidates << QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kLibraryFile))
               << QLatin1String(kLibraryFile);
  }
  // dlopen rather than QLibrary: QLibrary shares one load among all its objects for a file, so
  // the board dialog's wrapper would unload the main window's when it goes.
  for (const QString& candidate : candidates) {
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call, and RTLD_LOCAL keeps
    // the library's symbols out of those loaded afterwards. A name without a slash makes dlopen
    // use the system's search path.
    HInstance_H = dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL);
    if (HInstance_H != nullptr) break;
  }
  if (HInstance_H == nullptr) throw BadlyLoadedDllException("LoadLibrary method call failed : impossible to load library");

  void* library = HInstance_H;
  Resolve(library, "QLA_GetApiInfo", pQLA_GetApiInfo_Proc);
  Resolve(library, "QLA_OpenBoardHandle", pQLA_OpenBoardHandle_Proc);
  Resolve(library, "QLA_OpenStreamHandle", pQLA_OpenStreamHandle_Proc);
  Resolve(library, "QLA_SetStreamProperty", pQLA_SetStreamProperty_Proc);
  Resolve(library, "QLA_LoadEEDID", pQLA_LoadEEDID_Proc);
  Resolve(library, "QLA_CloseStreamHandle", pQLA_CloseStreamHandle_Proc);
  Resolve(library, "QLA_CloseBoardHandle", pQLA_CloseBoardHandle_Proc);
  Resolve(library, "QLA_ReadEEDID", pQLA_ReadEEDID_Proc);
  Resolve(library, "QLA_ReadEEDIDEx", pQLA_ReadEEDIDEx_Proc);
  Resolve(library, "QLA_GetBoardProperty", pQLA_GetBoardProperty_Proc);
  Resolve(library, "QLA_GetBoardModel", pQLA_GetBoardModel_Proc);
  Resolve(library, "QLA_GetBoardCapability", pQLA_GetBoardCapability_Proc);
  if (!IsLoaded()) {
    // The library stays loaded until the wrapper goes.
    throw BadlyLoadedDllException(
        "GetProcAddress method call failed : impossible to retrieve at least one function pointers");
  }
}

// Either of the two EEDID read functions is enough. The board model and board capability pointers
// are not tested, so they can be null even when this returns true.
bool QuillarcDll::IsLoaded() const {
  return pQLA_GetApiInfo_Proc != nullptr && pQLA_OpenBoardHandle_Proc != nullptr &&
         pQLA_OpenStreamHandle_Proc != nullptr && pQLA_SetStreamProperty_Proc != nullptr &&
         pQLA_LoadEEDID_Proc != nullptr && pQLA_CloseStreamHandle_Proc != nullptr &&
         pQLA_CloseBoardHandle_Proc != nullptr && pQLA_GetBoardProperty_Proc != nullptr &&
         (pQLA_ReadEEDIDEx_Proc != nullptr || pQLA_ReadEEDID_Proc != nullptr);
}

void QuillarcDll::ClearFunctions() {
  pQLA_GetApiInfo_Proc = nullptr;
  pQLA_OpenBoardHandle_Proc = nullptr;
  pQLA_OpenStreamHandle_Proc = nullptr;
  pQLA_SetStreamProperty_Proc = nullptr;
  pQLA_LoadEEDID_Proc = nullptr;
  pQLA_CloseStreamHandle_Proc = nullptr;
  pQLA_CloseBoardHandle_Proc = nullptr;
  pQLA_ReadEEDIDEx_Proc = nullptr;
  pQLA_ReadEEDID_Proc = nullptr;
  pQLA_GetBoardProperty_Proc = nullptr;
  pQLA_GetBoardModel_Proc = nullptr;
  pQLA_GetBoardCapability_Proc = nullptr;
}

// Pointers are cleared before dlclose because the code they lead to may be unmapped by it. The
// null handle makes a second call harmless, which the destructor relies on after an explicit
// Unload().
void QuillarcDll::Unload() {
  ClearFunctions();
  if (HInstance_H != nullptr) {
    dlclose(HInstance_H);
    HInstance_H = nullptr;
  }
}

// A bad channel is not reported: -1 gives the same code as channel 0, here and in the three
// lookups below.
ULONG QuillarcDll::GetCoreBPRXxType(int channel) { return Lookup(QuillarcCode::kRxChannelTypeProperty, channel); }

ULONG QuillarcDll::GetCoreBPTXxType(int channel) { return Lookup(QuillarcCode::kTxChannelTypeProperty, channel); }

ULONG QuillarcDll::GetStreamRXxType(int channel) { return Lookup(QuillarcCode::kRxStreamType, channel); }

ULONG QuillarcDll::GetStreamTXxType(int channel) { return Lookup(QuillarcCode::kTxStreamType, channel); }

// Searches receive and transmit types together and returns the first matching index. An unknown
// type gives 0, which callers cannot tell from a real match on channel 0.
ULONG QuillarcDll::GetStreamIndex(ULONG streamType) {
  for (int i = 0; i < QuillarcCode::kChannels; ++i) {
    if (QuillarcCode::kRxStreamType[i] == streamType || QuillarcCode::kTxStreamType[i] == streamType) {
      return static_cast<ULONG>(i);
    }
  }
  return 0;
}

bool QuillarcDll::IsDvChannelType(ULONG channelType) {
  switch (channelType) {
    case 6: case 7: case 12: case 13: case 14: case 15: return true;
    default: return false;
  }
}
