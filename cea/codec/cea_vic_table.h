#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One entry of the table of video identification codes that the video, YCbCr 4:2:0 video
// and video format preference editors list; a label combo's position is a table position.
struct VICListVideoFormats {
  int32_t VIC;
  const char* VideoFormat;
};

// VICs 1..127, then 193..219, then {0, "Other"}.
inline constexpr std::size_t kVICListSize = 155;
inline constexpr std::size_t kVICOtherPosition = kVICListSize - 1;

extern const std::array<VICListVideoFormats, kVICListSize> kVICListVideoFormats;

// Table position of a VIC; VIC 0 gives the "Other" entry and a code without an entry -1.
int VICListPosition(int32_t VIC);
