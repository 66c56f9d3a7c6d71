/*
 * Leads from a CEAKind known only at run time to the matching vector in a CTA extension record.
 * VisitCEAList hands the vector itself to the functor, so the functor can change the record
 * through it. It must compile for the element type of every list, which is why RemoveCEAElement
 * passes a generic lambda. An erase shifts the later elements down by one, so whoever keeps
 * indices of that kind has to renumber them.
 */
#pragma once

#include <cstddef>

#include "cea/codec/cea_extension.h"

// Calls f with the record's list of `Kind` (a std::vector of the kind's element record).
template <typename F>
void VisitCEAList(_CEAEXTENSION& r, CEAKind Kind, F&& f) {
  // A value that matches no case leaves f uncalled, and RemoveCEAElement then returns false.
  switch (Kind) {
    case CEAKind::Video: f(r.pVideoBlock_X); return;
    case CEAKind::Audio: f(r.pAudioBlock_X); return;
    case CEAKind::SpeakerAlloc: f(r.pSpeakerAllocBlock_X); return;
    case CEAKind::VendorSpec: f(r.pVendorSpecBlock_X); return;
    case CEAKind::VESADTC: f(r.pVESADTCBlock_X); return;
    case CEAKind::VideoCap: f(r.pVideoCapBlock_X); return;
    case CEAKind::VendorSpecVideo: f(r.pVendorSpecVideoBlock_X); return;
    case CEAKind::VESADD: f(r.pVESADDBlock_X); return;
    case CEAKind::Colorimetry: f(r.pColorimetryBlock_X); return;
    case CEAKind::VFP: f(r.pVFPBlock_X); return;
    case CEAKind::YCbCr420Video: f(r.pYCbCr420VideoBlock_X); return;
    case CEAKind::Y420CM: f(r.pY420CMBlock_X); return;
    case CEAKind::VendorSpecAudio: f(r.pVendorSpecAudioBlock_X); return;
    case CEAKind::HDMIAudio: f(r.pHDMIAudioBlock_X); return;
    case CEAKind::InfoFrame: f(r.pInfoFrameBlock_X); return;
    case CEAKind::HDRStaticMetadata: f(r.pHDRStaticMetadataBlock_X); return;
    case CEAKind::HDRDynamicMetadata: f(r.pHDRDynamicMetadataBlock_X); return;
    case CEAKind::RoomConfig: f(r.pRoomConfigBlock_X); return;
    case CEAKind::SpeakerLocation: f(r.pSpeakerLocationBlock_X); return;
    case CEAKind::DisplayIDTypeVII: f(r.pDisplayIDTypeVIIBlock_X); return;
    case CEAKind::DisplayIDTypeVIII: f(r.pDisplayIDTypeVIIIBlock_X); return;
    case CEAKind::DisplayIDTypeX: f(r.pDisplayIDTypeXBlock_X); return;
    case CEAKind::Unknown: f(r.pUnknownBlock_X); return;
    case CEAKind::UnknownExtended: f(r.pUnknownExtendedBlock_X); return;
  }
}

// Removes element i of Kind's list, the others keeping their order; false when there is none.
inline bool RemoveCEAElement(_CEAEXTENSION& r, CEAKind Kind, std::size_t i) {
  bool removed = false;
  VisitCEAList(r, Kind, [&](auto& list) {
    // The index counts from 0, so with 3 elements i = 3 removes nothing, while i = 1 removes the
    // middle one and the former element 2 becomes element 1.
    if (i < list.size()) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  });
  return removed;
}
