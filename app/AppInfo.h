#pragma once

// The program's own settings, in one place: what the about box shows.

#ifndef KESTRUNE_VERSION
#error "KESTRUNE_VERSION comes from the CMake project version"
#endif

namespace AppInfo {

inline constexpr char kProductName[] = "Brenvoy Kestrune";
// major.minor.patch[.tweak] of the CMake project; the about box shows the first three.
inline constexpr char kFileVersion[] = KESTRUNE_VERSION;
inline constexpr char kMakerLine[] = "Brenvoy display tools";
inline constexpr char kWebAddress[] = "https://www.example.com/brenvoy/kestrune";

}  // namespace AppInfo
