#include "cea/codec/cea_h14bvsdb.h"

#include <algorithm>

using cea_kind::ByteAt;

namespace {

// Payload offsets of the HDMI 1.4b bytes 6, 7, 8 and 9 (block byte - 4).
constexpr size_t kH14bMisc1At = 2;
constexpr size_t kH14bTMDSAt = 3;
constexpr size_t kH14bMisc2At = 4;
constexpr size_t kH14bLatencyAt = 5;

}  // namespace

void DefaultH14bVendorSpecBlock(_CEAVENDORSPECBLOCK* pElement_X) {
  *pElement_X = _CEAVENDORSPECBLOCK{};
  pElement_X->Length_UB = kHDMI14bDefaultLength;
  pElement_X->IEEEId_UL = kHDMI14bOUI;
}

bool AppendH14bVendorSpecBlock(_CEAEXTENSION* pCEAExtension_X) {
  return AppendVendorSpecElement(pCEAExtension_X, DefaultH14bVendorSpecBlock);
}

size_t H14bVSDBFields::Length3D() const {
  size_t Length = Structure3DAllPresent() ? 2 : 0;
  if (Mask3DPresent()) Length += 2;
  for (const H14b3DEntry& Entry : Entries3D) Length += Entry.HasDetail_b ? 2 : 1;
  return Length + Rest3D.size();
}

H14bVSDBFields DecodeH14bVSDB(const _CEAVENDORSPECBLOCK& Element) {
  const std::span<const uint8_t> P = VendorSpecPayload(Element);
  H14bVSDBFields F;
  F.Address_UB[0] = ByteAt(P, 0);
  F.Address_UB[1] = ByteAt(P, 1);
  F.AddressBytes_UB = static_cast<uint8_t>(std::min<size_t>(P.size(), 2));
  F.Misc1_b = P.size() > kH14bMisc1At;
  F.TMDS_b = P.size() > kH14bTMDSAt;
  F.Misc2_b = P.size() > kH14bMisc2At;
  F.Misc1_UB = ByteAt(P, kH14bMisc1At);
  F.MaxTMDSClock_UB = ByteAt(P, kH14bTMDSAt);
  F.Misc2_UB = ByteAt(P, kH14bMisc2At);
  if (!F.Misc2_b) return F;

  size_t Pos = kH14bLatencyAt;
  if (F.Latency()) {
    F.Latency_UB[0] = ByteAt(P, Pos);
    F.Latency_UB[1] = ByteAt(P, Pos + 1);
    Pos += 2;
    if (F.InterlacedLatency()) {
      F.InterlacedLatency_UB[0] = ByteAt(P, Pos);
      F.InterlacedLatency_UB[1] = ByteAt(P, Pos + 1);
      Pos += 2;
    }
  }
  if (F.HDMIVideo()) {
    F.Video_UB = ByteAt(P, Pos);
    const uint8_t Lengths = ByteAt(P, Pos + 1);
    Pos += 2;
    const size_t VICs = Lengths >> 5;
    for (size_t k = 0; k < VICs && Pos < P.size(); ++k) F.HDMIVIC.push_back(P[Pos++]);
    // The 3D bytes are read whenever HDMI_3D_LEN counts some, so that they are written back.
    const size_t End = std::min(Pos + (Lengths & 0x1F), P.size());
    const std::span<const uint8_t> R = Pos < End ? P.subspan(Pos, End - Pos) : std::span<const uint8_t>{};
    size_t i = 0;
    if (F.Structure3DAllPresent()) {
      F.Structure3DAll_UB[0] = ByteAt(R, 0);
      F.Structure3DAll_UB[1] = ByteAt(R, 1);
      i = 2;
    }
    if (F.Mask3DPresent()) {
      F.Mask3D_UB[0] = ByteAt(R, 2);
      F.Mask3D_UB[1] = ByteAt(R, 3);
      i = 4;
    }
    while (i < R.size()) {
      H14b3DEntry Entry;
      Entry.Code_UB = R[i];
      if (Entry.Structure() >= kH14bDetailStructure) {
        if (i + 1 >= R.size()) {
          F.Rest3D.push_back(R[i]);
          break;
        }
        Entry.HasDetail_b = true;
        Entry.Detail_UB = R[i + 1];
        i += 2;
      } else {
        i += 1;
      }
      F.Entries3D.push_back(Entry);
    }
    Pos = std::max(Pos, End);
  }
  if (Pos < P.size()) F.Tail.assign(P.begin() + static_cast<std::ptrdiff_t>(Pos), P.end());
  return F;
}

bool EncodeH14bVSDBPayload(const H14bVSDBFields& F, std::vector<uint8_t>& Out) {
  Out.clear();
  // A block read without its address bytes stays that short until an address or a later
  // byte needs them.
  size_t Address = F.Misc1_b ? 2 : std::min<size_t>(F.AddressBytes_UB, 2);
  if (F.Address_UB[1] != 0) Address = 2;
  if (F.Address_UB[0] != 0) Address = std::max<size_t>(Address, 1);
  Out.insert(Out.end(), F.Address_UB, F.Address_UB + Address);
  if (F.Misc1_b) {
    Out.push_back(F.Misc1_UB);
    if (F.TMDS_b) {
      Out.push_back(F.MaxTMDSClock_UB);
      if (F.Misc2_b) {
        Out.push_back(F.Misc2_UB);
        if (F.Latency()) {
          Out.insert(Out.end(), std::begin(F.Latency_UB), std::end(F.Latency_UB));
          if (F.InterlacedLatency()) {
            Out.insert(Out.end(), std::begin(F.InterlacedLatency_UB), std::end(F.InterlacedLatency_UB));
          }
        }
        if (F.HDMIVideo()) {
          const size_t Length3D = F.Length3D();
          if (F.HDMIVIC.size() > kH14bMaxHDMIVIC || Length3D > kH14bMax3DLength) return false;
          Out.push_back(F.Video_UB);
          Out.push_back(static_cast<uint8_t>((F.HDMIVIC.size() << 5) | Length3D));
          Out.insert(Out.end(), F.HDMIVIC.begin(), F.HDMIVIC.end());
          if (F.Structure3DAllPresent()) Out.insert(Out.end(), std::begin(F.Structure3DAll_UB), std::end(F.Structure3DAll_UB));
          if (F.Mask3DPresent()) Out.insert(Out.end(), std::begin(F.Mask3D_UB), std::end(F.Mask3D_UB));
          for (const H14b3DEntry& Entry : F.Entries3D) {
            Out.push_back(Entry.Code_UB);
            if (Entry.HasDetail_b) Out.push_back(Entry.Detail_UB);
          }
          Out.insert(Out.end(), F.Rest3D.begin(), F.Rest3D.end());
        }
        // Bytes after the last known field only follow a complete byte 8; anywhere earlier they
        // would read as fields.
        Out.insert(Out.end(), F.Tail.begin(), F.Tail.end());
      }
    }
  }
  return Out.size() <= kVendorSpecPayloadSize;
}

bool EncodeH14bVSDB(const H14bVSDBFields& Fields, _CEAVENDORSPECBLOCK* pElement_X) {
  std::vector<uint8_t> Payload;
  return EncodeH14bVSDBPayload(Fields, Payload) && WriteVendorSpecPayload(kHDMI14bOUI, Payload, pElement_X);
}

int H14bVSDBLength(const H14bVSDBFields& Fields) {
  std::vector<uint8_t> Payload;
  return EncodeH14bVSDBPayload(Fields, Payload) ? static_cast<int>(kVendorSpecOUISize + Payload.size()) : -1;
}
