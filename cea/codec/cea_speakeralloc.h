#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Speaker allocation data block (tag code 4): eighteen presence flags in three bytes; bytes past
// them are kept as read, and a shorter block keeps its length.

struct _CEASPEAKERALLOCBLOCK {
  int32_t FLwFRw_B;      // byte 1 bit 7
  int32_t FLcFRc_B;      // byte 1 bit 5
  int32_t BC_B;          // byte 1 bit 4
  int32_t BLBR_B;        // byte 1 bit 3
  int32_t FC_B;          // byte 1 bit 2
  int32_t LFE1_B;        // byte 1 bit 1
  int32_t FLFR_B;        // byte 1 bit 0
  int32_t TpFLTpFR_B;    // byte 2 bit 0
  int32_t TpC_B;         // byte 2 bit 1
  int32_t TpFC_B;        // byte 2 bit 2
  int32_t LSRS_B;        // byte 2 bit 3
  int32_t LFE2_B;        // byte 2 bit 4
  int32_t TpBC_B;        // byte 2 bit 5
  int32_t SiLSiR_B;      // byte 2 bit 6
  int32_t TpSiLTpSiR_B;  // byte 2 bit 7
  int32_t TpBLTpBR_B;    // byte 3 bit 0
  int32_t BtFC_B;        // byte 3 bit 1
  int32_t BtFLBtFR_B;    // byte 3 bit 2
  // Payload bits without a flag here (byte 1 bit 6, byte 3 bits 7..3), kept as read.
  uint8_t Reserved_UB[3];
  // The length field of a block read longer than its three payload bytes, with the bytes past
  // them kept as read; or, with Short_B, of one read shorter; else 0.
  uint8_t Length_UB;
  uint8_t Extra_UB[28];
  // Read with fewer than three payload bytes: written back at Length_UB, growing only as far
  // as a flag set past it needs.
  int32_t Short_B;
  bool operator==(const _CEASPEAKERALLOCBLOCK&) const = default;
};

void DecodeSpeakerAllocBlock(std::span<const uint8_t> Block, _CEASPEAKERALLOCBLOCK* pElement_X);
void EncodeSpeakerAllocBlock(const _CEASPEAKERALLOCBLOCK* pElement_X, std::vector<uint8_t>& Out);
void DefaultSpeakerAllocBlock(_CEASPEAKERALLOCBLOCK* pElement_X);
uint8_t EmptySpaceSpeakerAllocBlock(const _CEASPEAKERALLOCBLOCK* pElement_X);
// Fixed layout: every element fits.
inline bool SpeakerAllocBlockFits(const _CEASPEAKERALLOCBLOCK*) { return true; }
