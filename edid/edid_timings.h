#pragma once

#include <cstdint>

// Established timings (bytes 35 to 37) and the eight standard timings (bytes 38 to 53).

// Aspect ratio code of a standard timing (bits 7 and 6 of its second byte).
enum _ASPECTRATIO : int32_t {
  AspectRatio16x10 = 0,
  AspectRatio4x3 = 1,
  AspectRatio5x4 = 2,
  AspectRatio16x9 = 3,
};

// Flags 0 to 7: byte 35 bits 7 down to 0; 8 to 15: byte 36 bits 7 down to 0; 16: byte 37 bit 7.
struct _ESTABLISHEDTIMINGS {
  int32_t Timing_B[17];
};

struct _STANDARDTIMING {
  uint16_t HActive_UW;  // 256 to 2288 in steps of 8
  _ASPECTRATIO AspectRatio;
  uint8_t Refresh_UB;   // Hz, 60 to 123
};

inline constexpr int kStandardTimingCount = 8;

void GetEstablishedTimings(const uint8_t* pDataTable_UB, _ESTABLISHEDTIMINGS* pEstablTimings_X) noexcept;
// Rebuilds bytes 35, 36 and bit 7 of byte 37; bits 6 to 0 of byte 37 (the manufacturer's own
// timings, which no record field holds) are kept. Then the checksum pass.
void SetEstablishedTimings(uint8_t* pDataTable_UB, const _ESTABLISHEDTIMINGS* pEstablTimings_X,
                           uint32_t TableSize_UL) noexcept;
// Decodes the eight codes into an array of eight records.
void GetStandardTimings(const uint8_t* pDataTable_UB, _STANDARDTIMING* pStandardTimings_X) noexcept;
// All or nothing over the eight entries, in order: 1 when an HActive_UW is outside 256..2288 or
// not a multiple of 8, 2 when a Refresh_UB is outside 60..123 (the H test of an entry comes first).
// An entry equal to the one the image holds is written back unchanged whatever its values.
uint8_t SetStandardTimings(uint8_t* pDataTable_UB, const _STANDARDTIMING* pStandardTimings_X,
                           uint32_t TableSize_UL) noexcept;

// Shared two-byte code: A = H / 8 - 31, B = AR << 6 | (Refresh - 60).
void DecodeStandardTimingCode(uint8_t A_UB, uint8_t B_UB, _STANDARDTIMING* pStandardTiming_X) noexcept;
// No range tests; each part is masked to its width so it cannot spill into its neighbour.
void EncodeStandardTimingCode(const _STANDARDTIMING* pStandardTiming_X, uint8_t* pOut_UB) noexcept;
