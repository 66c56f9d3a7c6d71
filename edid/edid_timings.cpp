#include "edid/edid_timings.h"

#include "edid/edid_bits.h"
#include "edid/edid_block.h"

using edid_bits::Bit;
using edid_bits::Code;
using edid_bits::Flag;

namespace {

constexpr uint32_t kEstablishedOffset = 35;
constexpr uint32_t kStandardOffset = 38;

}  // namespace

void GetEstablishedTimings(const uint8_t* pDataTable_UB, _ESTABLISHEDTIMINGS* pEstablTimings_X) noexcept {
  for (int i = 0; i < 16; ++i)
    pEstablTimings_X->Timing_B[i] =
        Bit(pDataTable_UB[kEstablishedOffset + i / 8], 7 - i % 8);
  pEstablTimings_X->Timing_B[16] = Bit(pDataTable_UB[kEstablishedOffset + 2], 7);
}

void SetEstablishedTimings(uint8_t* pDataTable_UB, const _ESTABLISHEDTIMINGS* pEstablTimings_X,
                           uint32_t TableSize_UL) noexcept {
  uint32_t Byte35_UL = 0, Byte36_UL = 0;
  for (int i = 0; i < 8; ++i) {
    Byte35_UL |= Flag(pEstablTimings_X->Timing_B[i]) << (7 - i);
    Byte36_UL |= Flag(pEstablTimings_X->Timing_B[8 + i]) << (7 - i);
  }
  pDataTable_UB[kEstablishedOffset] = static_cast<uint8_t>(Byte35_UL);
  pDataTable_UB[kEstablishedOffset + 1] = static_cast<uint8_t>(Byte36_UL);
  // No widget edits the manufacturer's timings, so an edit must not erase them.
  pDataTable_UB[kEstablishedOffset + 2] = static_cast<uint8_t>(
      Flag(pEstablTimings_X->Timing_B[16]) << 7 | (pDataTable_UB[kEstablishedOffset + 2] & 0x7F));
  SetChecksum(pDataTable_UB, TableSize_UL);
}

// No input is refused: A = 209 with B = 0xC0 reads as (209 + 31) * 8 = 1920, 16:9, 60 Hz. The pair
// 01 01, which EDID uses for an unused entry, reads as 256, 16:10, 61 Hz and encodes back to the
// same bytes.
void DecodeStandardTimingCode(uint8_t A_UB, uint8_t B_UB, _STANDARDTIMING* pStandardTiming_X) noexcept {
  pStandardTiming_X->HActive_UW = static_cast<uint16_t>((A_UB + 31) * 8);
  pStandardTiming_X->AspectRatio = static_cast<_ASPECTRATIO>(B_UB >> 6);
  pStandardTiming_X->Refresh_UB = static_cast<uint8_t>((B_UB & 63) + 60);
}

void EncodeStandardTimingCode(const _STANDARDTIMING* pStandardTiming_X, uint8_t* pOut_UB) noexcept {
  // The division drops a remainder, so 1366 becomes code 139, which reads back as 1360.
  pOut_UB[0] = static_cast<uint8_t>(Code(pStandardTiming_X->HActive_UW / 8 - 31, 8));
  pOut_UB[1] = static_cast<uint8_t>(Code(pStandardTiming_X->AspectRatio, 2) << 6 |
                                    Code(int64_t{pStandardTiming_X->Refresh_UB} - 60, 6));
}

void GetStandardTimings(const uint8_t* pDataTable_UB, _STANDARDTIMING* pStandardTimings_X) noexcept {
  for (int i = 0; i < kStandardTimingCount; ++i)
    DecodeStandardTimingCode(pDataTable_UB[kStandardOffset + 2 * i], pDataTable_UB[kStandardOffset + 2 * i + 1],
                             &pStandardTimings_X[i]);
}

uint8_t SetStandardTimings(uint8_t* pDataTable_UB, const _STANDARDTIMING* pStandardTimings_X,
                           uint32_t TableSize_UL) noexcept {
  for (int i = 0; i < kStandardTimingCount; ++i) {
    const _STANDARDTIMING& Entry_X = pStandardTimings_X[i];
    // An entry as the image already holds it is no new value: it goes back unchanged, so that a
    // stored code no box could take (00 xx, 248 pixels) never blocks an edit of another entry.
    _STANDARDTIMING Stored_X;
    DecodeStandardTimingCode(pDataTable_UB[kStandardOffset + 2 * i], pDataTable_UB[kStandardOffset + 2 * i + 1],
                             &Stored_X);
    if (Entry_X.HActive_UW == Stored_X.HActive_UW && Entry_X.AspectRatio == Stored_X.AspectRatio &&
        Entry_X.Refresh_UB == Stored_X.Refresh_UB)
      continue;
    if (Entry_X.HActive_UW < 256 || Entry_X.HActive_UW > 2288 || Entry_X.HActive_UW % 8 != 0) return 1;
    if (Entry_X.Refresh_UB < 60 || Entry_X.Refresh_UB > 123) return 2;
  }
  for (int i = 0; i < kStandardTimingCount; ++i)
    EncodeStandardTimingCode(&pStandardTimings_X[i], pDataTable_UB + kStandardOffset + 2 * i);
  SetChecksum(pDataTable_UB, TableSize_UL);
  return 0;
}
