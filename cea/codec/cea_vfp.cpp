/*
 * Moves a list of short video references between block bytes and struct through the shared
 * extended-block helpers, with kCEAVFPMaxSVR as the limit both ways.
 */
#include "cea/codec/cea_vfp.h"

#include "cea/codec/cea_bytes.h"

#include <algorithm>

void DecodeVFPBlock(std::span<const uint8_t> Block, _CEAVFPBLOCK* pElement_X) {
  pElement_X->SVRNb_UB = cea_kind::CopyExtendedBody(Block, pElement_X->SVR_UB, kCEAVFPMaxSVR);
}

void EncodeVFPBlock(const _CEAVFPBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  cea_kind::AppendExtended(kCEAExtTagVFP, pElement_X->SVR_UB, pElement_X->SVRNb_UB, kCEAVFPMaxSVR, Out);
}

// Clears the unused entries too, because operator== compares the whole array and not just the SVRs
// in use.
void DefaultVFPBlock(_CEAVFPBLOCK* pElement_X) { *pElement_X = {}; }

uint8_t EmptySpaceVFPBlock(const _CEAVFPBLOCK* pElement_X) {
  return static_cast<uint8_t>(std::min(2 + pElement_X->SVRNb_UB, 255));
}
