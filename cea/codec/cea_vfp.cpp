#include "cea/codec/cea_vfp.h"

#include "cea/codec/cea_bytes.h"

#include <algorithm>

namespace {

// The bytes after the extended tag, as many as the length field and the span allow.
uint8_t CopyExtendedPayload(std::span<const uint8_t> Block, uint8_t* pOut_UB, std::size_t Capacity) {
  const std::span<const uint8_t> Payload = cea_kind::ExtendedBody(Block);
  const std::size_t Count = std::min(Payload.size(), Capacity);
  std::copy_n(Payload.begin(), Count, pOut_UB);
  return static_cast<uint8_t>(Count);
}

void AppendExtended(uint8_t ExtTag, const uint8_t* pBytes_UB, uint8_t Count, std::size_t Capacity,
                    std::vector<uint8_t>& Out) {
  const std::size_t n = std::min<std::size_t>(Count, Capacity);
  Out.push_back(cea_kind::ExtendedHeader(n + 1));
  Out.push_back(ExtTag);
  Out.insert(Out.end(), pBytes_UB, pBytes_UB + n);
}

}  // namespace

void DecodeVFPBlock(std::span<const uint8_t> Block, _CEAVFPBLOCK* pElement_X) {
  pElement_X->SVRNb_UB = CopyExtendedPayload(Block, pElement_X->SVR_UB, kCEAVFPMaxSVR);
}

void EncodeVFPBlock(const _CEAVFPBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  AppendExtended(kCEAExtTagVFP, pElement_X->SVR_UB, pElement_X->SVRNb_UB, kCEAVFPMaxSVR, Out);
}

void DefaultVFPBlock(_CEAVFPBLOCK* pElement_X) { *pElement_X = {}; }

uint8_t EmptySpaceVFPBlock(const _CEAVFPBLOCK* pElement_X) {
  return static_cast<uint8_t>(std::min(2 + pElement_X->SVRNb_UB, 255));
}

void DecodeY420CMBlock(std::span<const uint8_t> Block, _CEAY420CMBLOCK* pElement_X) {
  pElement_X->MapLength_UB = CopyExtendedPayload(Block, pElement_X->Map_UB, kCEAY420CMMaxMapBytes);
}

void EncodeY420CMBlock(const _CEAY420CMBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  AppendExtended(kCEAExtTagY420CM, pElement_X->Map_UB, pElement_X->MapLength_UB, kCEAY420CMMaxMapBytes,
                 Out);
}

void DefaultY420CMBlock(_CEAY420CMBLOCK* pElement_X) { *pElement_X = {}; }

uint8_t EmptySpaceY420CMBlock(const _CEAY420CMBLOCK* pElement_X) {
  return static_cast<uint8_t>(std::min(2 + pElement_X->MapLength_UB, 255));
}
