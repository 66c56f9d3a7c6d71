/*
 * Maps the payload of an HDMI Forum vendor-specific element to named fields and back. Decoding
 * turns the payload size into presence flags, and encoding turns those flags back into a size. The
 * length query and the element writer share one payload encoder, so both reject the same oversized
 * field sets.
 */
#include "cea/codec/cea_hfvsdb.h"

#include <algorithm>

using cea_kind::ByteAt;

namespace {

// Payload offsets of the HDMI Forum bytes 8, 9 and 11, and the first kept byte after byte 13.
constexpr size_t kHFAdditionalAt = 4;
constexpr size_t kHFVRRAt = 5;
constexpr size_t kHFDSCAt = 7;
constexpr size_t kHFTailAt = 10;

}  // namespace

void DefaultHFVendorSpecBlock(_CEAVENDORSPECBLOCK* pElement_X) {
  *pElement_X = _CEAVENDORSPECBLOCK{};
  // 13 covers the three OUI bytes and ten payload bytes, of which only the version is set below.
  pElement_X->Length_UB = kHDMIForumDefaultLength;
  pElement_X->IEEEId_UL = kHDMIForumOUI;
  pElement_X->Payload_UB[0] = kHFVersion;
}

bool AppendHFVendorSpecBlock(_CEAEXTENSION* pCEAExtension_X) {
  return AppendVendorSpecElement(pCEAExtension_X, DefaultHFVendorSpecBlock);
}

HFVSDBFields DecodeHFVSDB(const _CEAVENDORSPECBLOCK& Element) {
  const std::span<const uint8_t> P = VendorSpecPayload(Element);
  HFVSDBFields F;
  F.Version_UB = ByteAt(P, 0);
  F.MaxTMDSRate_UB = ByteAt(P, 1);
  F.Flags_UB = ByteAt(P, 2);
  F.FRL_UB = ByteAt(P, 3);
  F.Additional_b = P.size() > kHFAdditionalAt;
  // One VRR byte is enough to set the flag; the second then reads as zero, and encoding writes
  // both.
  F.VRR_b = P.size() > kHFVRRAt;
  F.DSC_b = P.size() > kHFDSCAt + 1;  // from L = 12: the chunk byte may be missing
  F.Additional_UB = ByteAt(P, kHFAdditionalAt);
  F.VRR_UB[0] = ByteAt(P, kHFVRRAt);
  F.VRR_UB[1] = ByteAt(P, kHFVRRAt + 1);
  for (size_t i = 0; i < 3; ++i) F.DSC_UB[i] = ByteAt(P, kHFDSCAt + i);
  if (P.size() > kHFTailAt) F.Tail.assign(P.begin() + kHFTailAt, P.end());
  return F;
}

bool EncodeHFVSDBPayload(const HFVSDBFields& F, std::vector<uint8_t>& Out) {
  Out = {F.Version_UB, F.MaxTMDSRate_UB, F.Flags_UB, F.FRL_UB};
  // Fields are found by position alone, so a later part forces the earlier ones out: DSC_b by
  // itself still writes bytes 8 to 10, for 10 payload bytes in all.
  if (F.Additional_b || F.VRR_b || F.DSC_b) Out.push_back(F.Additional_UB);
  if (F.VRR_b || F.DSC_b) Out.insert(Out.end(), std::begin(F.VRR_UB), std::end(F.VRR_UB));
  if (F.DSC_b) {
    Out.insert(Out.end(), std::begin(F.DSC_UB), std::end(F.DSC_UB));
    // Later HDMI versions add their fields after byte 13; they only stand there behind the DSC bytes.
    Out.insert(Out.end(), F.Tail.begin(), F.Tail.end());
  }
  return Out.size() <= kVendorSpecPayloadSize;
}

bool EncodeHFVSDB(const HFVSDBFields& Fields, _CEAVENDORSPECBLOCK* pElement_X) {
  std::vector<uint8_t> Payload;
  // The size test comes first, so a payload that is too long leaves the element untouched.
  return EncodeHFVSDBPayload(Fields, Payload) && WriteVendorSpecPayload(kHDMIForumOUI, Payload, pElement_X);
}

int HFVSDBLength(const HFVSDBFields& Fields) {
  std::vector<uint8_t> Payload;
  return EncodeHFVSDBPayload(Fields, Payload) ? static_cast<int>(kVendorSpecOUISize + Payload.size()) : -1;
}
