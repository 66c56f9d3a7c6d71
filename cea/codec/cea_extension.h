#pragma once

#include "cea/codec/cea_audio.h"
#include "cea/codec/cea_colorimetry.h"
#include "cea/codec/cea_displayidtypevii.h"
#include "cea/codec/cea_displayidtypeviii.h"
#include "cea/codec/cea_displayidtypex.h"
#include "cea/codec/cea_hdmiaudio.h"
#include "cea/codec/cea_hdrdynamicmetadata.h"
#include "cea/codec/cea_hdrstaticmetadata.h"
#include "cea/codec/cea_infoframe.h"
#include "cea/codec/cea_roomconfig.h"
#include "cea/codec/cea_speakeralloc.h"
#include "cea/codec/cea_speakerlocation.h"
#include "cea/codec/cea_unknown.h"
#include "cea/codec/cea_unknownextended.h"
#include "cea/codec/cea_vendorspecific.h"
#include "cea/codec/cea_vendorspecificaudio.h"
#include "cea/codec/cea_vendorspecificvideo.h"
#include "cea/codec/cea_vesadd.h"
#include "cea/codec/cea_vesadtc.h"
#include "cea/codec/cea_vfp.h"
#include "cea/codec/cea_video.h"
#include "cea/codec/cea_videocap.h"
#include "cea/codec/cea_y420cm.h"
#include "cea/codec/cea_ycbcr420video.h"
#include "edid/edid_detailed.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The CTA-861 extension block as one record, and the functions that move it between the
// record and the image. Each data-block kind lives in its own file, cea_<kind>; the kind table
// below ties them to the block walk, the writer and the empty-space rule.

inline constexpr uint8_t kCEAExtensionTag = 0x02;
inline constexpr uint8_t kCEABlockMapTag = 0xF0;
inline constexpr uint8_t kCEAMaxDTD = 6;
inline constexpr uint8_t kCEADTDSize = 18;
// Bytes 4..126: what data blocks, detailed timings and the tail may fill (byte 127 is the
// checksum).
inline constexpr uint8_t kCEAMaxContentBytes = 123;
// Extended tag of the HDMI Forum EDID extension override block, which must be the first
// data block of its extension.
inline constexpr uint8_t kCEAExtTagOverride = 0x78;
// Each kind's count is an unsigned 8-bit number.
inline constexpr std::size_t kCEAMaxElementsPerKind = 255;

// Result codes of SetCEAExtension.
enum : uint8_t {
  kCEAOk = 0,
  kCEABadRevision = 1,
  // 2..12: detailed timing field out of range (CheckDetailedTiming + 1)
  kCEATooManyDTD = 13,
  kCEABlockFull = 14,
  kCEATooManySVD = 15,
  kCEATooManySAD = 16,
  kCEAVendorSpecTooLong = 17,
  kCEATooManyYCbCr420SVD = 18,
  kCEABadBlockOffset = 19,
  kCEAElementOverCapacity = 20,
};

// The data-block kinds, in write order (the extension page lists and tabs them in this
// order too); the two unrecognised kinds come last.
enum class CEAKind : uint8_t {
  Video,
  Audio,
  SpeakerAlloc,
  VendorSpec,
  VESADTC,
  VideoCap,
  VendorSpecVideo,
  VESADD,
  Colorimetry,
  VFP,
  YCbCr420Video,
  Y420CM,
  VendorSpecAudio,
  HDMIAudio,
  InfoFrame,
  HDRStaticMetadata,
  HDRDynamicMetadata,
  RoomConfig,
  SpeakerLocation,
  DisplayIDTypeVII,
  DisplayIDTypeVIII,
  DisplayIDTypeX,
  Unknown,
  UnknownExtended,
};

// The last data block of a revision 3 block whose header claims bytes past byte 2 (into the
// timings): it is read as ending at byte 2, and written back as read, its header included,
// while its element still encodes as it did when read. The header then claims the timings'
// bytes as it did in the file, never another data block's: the block is written last.
struct _CEAOVERRUNBLOCK {
  CEAKind Kind = CEAKind::Unknown;
  std::size_t Index = 0;              // the element within its kind's list
  std::vector<uint8_t> Read_UB;       // its bytes as read, header first, up to byte 2
  std::vector<uint8_t> Encoded_UB;    // the bytes its element encoded to when read
};

struct _CEAEXTENSION {
  int32_t BlockOffset_i = 0;  // 128 x block number; 0 while no block is assigned
  uint8_t Revision_UB = 0;
  int32_t Underscan_B = 0;
  int32_t BasicAudio_B = 0;
  int32_t YCbCr444_B = 0;
  int32_t YCbCr422_B = 0;
  uint8_t NativeDTDNb_UB = 0;  // 0..15
  _DETAILEDTIMING DetailedTiming_X[kCEAMaxDTD] = {};
  uint8_t DTDNb_UB = 0;  // 0..6
  // The bytes after the last detailed timing up to byte 126, as read, without their
  // trailing zeros (often a display descriptor such as a serial number). They follow the
  // timings wherever these end, behind zeros where they would otherwise read as a timing.
  std::vector<uint8_t> Tail_UB;
  // The byte the tail began at when read: a tail of descriptors that the checksum already
  // cut there may stay or move up, never be pushed further.
  uint8_t TailOffset_UB = 0;
  // Set when the block holds a data block cut by byte 2 (see _CEAOVERRUNBLOCK).
  std::optional<_CEAOVERRUNBLOCK> Overrun_X;
  // A revision 3 block read with byte 2 = 0 declares neither data blocks nor timings: bytes
  // 4..126 as read (without their trailing zeros), written back with byte 2 = 0 while the
  // record declares none either.
  std::optional<std::vector<uint8_t>> Undeclared_UB;

  // One list per data-block kind, in block order; an element's count is its list's size.
  // Callers reach an element through the record, the kind and the index, never by address.
  std::vector<_CEAVIDEOBLOCK> pVideoBlock_X;
  std::vector<_CEAAUDIOBLOCK> pAudioBlock_X;
  std::vector<_CEASPEAKERALLOCBLOCK> pSpeakerAllocBlock_X;
  std::vector<_CEAVENDORSPECBLOCK> pVendorSpecBlock_X;
  std::vector<_CEAYCBCR420VIDEOBLOCK> pYCbCr420VideoBlock_X;
  std::vector<_CEAVESADTCBLOCK> pVESADTCBlock_X;
  std::vector<_CEAVIDEOCAPBLOCK> pVideoCapBlock_X;
  std::vector<_CEAVENDORSPECVIDEOBLOCK> pVendorSpecVideoBlock_X;
  std::vector<_CEAVESADDBLOCK> pVESADDBlock_X;
  std::vector<_CEACOLORIMETRYBLOCK> pColorimetryBlock_X;
  std::vector<_CEAVFPBLOCK> pVFPBlock_X;
  std::vector<_CEAY420CMBLOCK> pY420CMBlock_X;
  std::vector<_CEAVENDORSPECAUDIOBLOCK> pVendorSpecAudioBlock_X;
  std::vector<_CEAHDMIAUDIOBLOCK> pHDMIAudioBlock_X;
  std::vector<_CEAINFOFRAMEBLOCK> pInfoFrameBlock_X;
  std::vector<_CEAHDRSTATICMETADATABLOCK> pHDRStaticMetadataBlock_X;
  std::vector<_CEAHDRDYNAMICMETADATABLOCK> pHDRDynamicMetadataBlock_X;
  std::vector<_CEAROOMCONFIGDATABLOCK> pRoomConfigBlock_X;
  std::vector<_CEASPEAKERLOCATIONDATABLOCK> pSpeakerLocationBlock_X;
  std::vector<_CEAUNKNOWNBLOCK> pUnknownBlock_X;
  std::vector<_CEAUNKNOWNEXTENDEDBLOCK> pUnknownExtendedBlock_X;
  std::vector<_CEADISPLAYIDTYPEVIIDATABLOCK> pDisplayIDTypeVIIBlock_X;
  std::vector<_CEADISPLAYIDTYPEVIIIDATABLOCK> pDisplayIDTypeVIIIBlock_X;
  std::vector<_CEADISPLAYIDTYPEXDATABLOCK> pDisplayIDTypeXBlock_X;

  // The counts under their record names; each is its list's size (at most 255).
  uint8_t VideoBlockNb_UB() const { return static_cast<uint8_t>(pVideoBlock_X.size()); }
  uint8_t AudioBlockNb_UB() const { return static_cast<uint8_t>(pAudioBlock_X.size()); }
  uint8_t SpeakerAllocBlockNb_UB() const { return static_cast<uint8_t>(pSpeakerAllocBlock_X.size()); }
  uint8_t VendorSpecBlockNb_UB() const { return static_cast<uint8_t>(pVendorSpecBlock_X.size()); }
  uint8_t YCbCr420VideoBlockNb_UB() const { return static_cast<uint8_t>(pYCbCr420VideoBlock_X.size()); }
  uint8_t VESADTCBlockNb_UB() const { return static_cast<uint8_t>(pVESADTCBlock_X.size()); }
  uint8_t VideoCapBlockNb_UB() const { return static_cast<uint8_t>(pVideoCapBlock_X.size()); }
  uint8_t VendorSpecVideoBlockNb_UB() const { return static_cast<uint8_t>(pVendorSpecVideoBlock_X.size()); }
  uint8_t VESADDBlockNb_UB() const { return static_cast<uint8_t>(pVESADDBlock_X.size()); }
  uint8_t ColorimetryBlockNb_UB() const { return static_cast<uint8_t>(pColorimetryBlock_X.size()); }
  uint8_t VFPBlockNb_UB() const { return static_cast<uint8_t>(pVFPBlock_X.size()); }
  uint8_t Y420CMBlockNb_UB() const { return static_cast<uint8_t>(pY420CMBlock_X.size()); }
  uint8_t VendorSpecAudioBlockNb_UB() const { return static_cast<uint8_t>(pVendorSpecAudioBlock_X.size()); }
  uint8_t HDMIAudioBlockNb_UB() const { return static_cast<uint8_t>(pHDMIAudioBlock_X.size()); }
  uint8_t InfoFrameBlockNb_UB() const { return static_cast<uint8_t>(pInfoFrameBlock_X.size()); }
  uint8_t HDRStaticMetadataBlockNb_UB() const { return static_cast<uint8_t>(pHDRStaticMetadataBlock_X.size()); }
  uint8_t HDRDynamicMetadataBlockNb_UB() const { return static_cast<uint8_t>(pHDRDynamicMetadataBlock_X.size()); }
  uint8_t RoomConfigBlockNb_UB() const { return static_cast<uint8_t>(pRoomConfigBlock_X.size()); }
  uint8_t SpeakerLocationBlockNb_UB() const { return static_cast<uint8_t>(pSpeakerLocationBlock_X.size()); }
  uint8_t UnknownBlockNb_UB() const { return static_cast<uint8_t>(pUnknownBlock_X.size()); }
  uint8_t UnknownExtendedBlockNb_UB() const { return static_cast<uint8_t>(pUnknownExtendedBlock_X.size()); }
  uint8_t DisplayIDTypeVIIBlockNb_UB() const { return static_cast<uint8_t>(pDisplayIDTypeVIIBlock_X.size()); }
  uint8_t DisplayIDTypeVIIIBlockNb_UB() const { return static_cast<uint8_t>(pDisplayIDTypeVIIIBlock_X.size()); }
  uint8_t DisplayIDTypeXBlockNb_UB() const { return static_cast<uint8_t>(pDisplayIDTypeXBlock_X.size()); }
};

// Same header fields, same detailed timings in use and the same elements in every list
// (element records compared whole, entries past their counts included).
bool operator==(const _CEAEXTENSION& a, const _CEAEXTENSION& b);

// An extension block that is neither a CTA extension nor a block map.
struct _UNKNOWNEXTENSION {
  int32_t BlockOffset_i = 0;
};

// Extended tag of a row that is reached by its tag code alone.
inline constexpr int16_t kCEANoExtendedTag = -1;

// One row per kind: everything the walk, the writer, the empty-space rule and the
// extension page need to know about it.
struct CEAKindInfo {
  CEAKind Kind;
  const char* Name;
  uint8_t TagCode_UB;      // unrecognised kinds: 0 and 7 (each element keeps its own code)
  int16_t ExtendedTag_i;   // kCEANoExtendedTag unless TagCode_UB is 7
  bool Unrecognised_b;     // takes what no other row claims
  std::size_t (*Count)(const _CEAEXTENSION*);
  void (*Clear)(_CEAEXTENSION*);
  // Appends one element decoded from Block (header first, clipped to the block).
  void (*DecodeAppend)(_CEAEXTENSION*, std::span<const uint8_t> Block);
  // Appends element i as bytes; nothing for an element its kind leaves out.
  void (*Encode)(const _CEAEXTENSION*, std::size_t i, std::vector<uint8_t>& Out);
  // Whether element i is within its record's capacity, so that the encoder writes it whole.
  bool (*Fits)(const _CEAEXTENSION*, std::size_t i);
  uint8_t (*EmptySpace)(const _CEAEXTENSION*, std::size_t i);
  // Appends the element that the extension page's add operation creates; false when the
  // list is full.
  bool (*AppendDefault)(_CEAEXTENSION*);
  // Removes element i, the others keeping their order; false when there is none.
  bool (*Erase)(_CEAEXTENSION*, std::size_t i);
  bool (*SameElements)(const _CEAEXTENSION&, const _CEAEXTENSION&);
};

// Every kind, in write order.
std::span<const CEAKindInfo> CEAKinds();
const CEAKindInfo& CEAKindRow(CEAKind Kind);
// The row that a data block with this header (and, for tag code 7, extended tag) goes to.
const CEAKindInfo& CEAKindOfDataBlock(uint8_t Header_UB, uint8_t ExtendedTag_UB);

// Appends Kind's default element; false when the kind's list is full.
bool AppendCEADefaultElement(_CEAEXTENSION* pCEAExtension_X, CEAKind Kind);
// Removes element i of Kind's list, the others keeping their order, and keeps the record's
// note of a block cut by byte 2 on the element it names; false when there is no such element.
bool RemoveCEAElement(_CEAEXTENSION* pCEAExtension_X, CEAKind Kind, std::size_t i);

// Number of CTA extension blocks among blocks 1..byte 126 that lie inside the image.
void GetCEAExtensionNb(const uint8_t* pDataTable_UB, uint32_t TableSize_UL, uint8_t* pCEAExtensionNb_UB);

// Decodes the CTA extension with 0-based index CEAExtensionIdx_UB into the record: 1 found
// (whatever its revision), 0 not there (BlockOffset_i is then 0). Reads nothing outside
// the TableSize_UL bytes of the image.
int32_t GetCEAExtension(const uint8_t* pDataTable_UB, uint32_t TableSize_UL, uint8_t CEAExtensionIdx_UB,
                        _CEAEXTENSION* pCEAExtension_X);

// Rewrites the block at BlockOffset_i from the record and recomputes every checksum; on
// any code other than 0 the image is left exactly as it was.
//
// A record decoded from a block and written back unedited gives the block's bytes back, but
// for these normal forms, the only ones:
// - the data blocks come out grouped by kind in write order (an override block first, a block
//   cut by byte 2 last);
// - a detailed timing whose stereo bits 6..5 are 0 is written with bit 0 clear as well (both
//   mean no stereo).
// Revisions 1 and 2 have their timings at byte 4 (byte 2 is 4, or 0 without timings); a block
// of those revisions whose byte 2 says otherwise is written in that layout.
// Whatever follows the timings (the tail) keeps its bytes: it follows the timings up when room
// is freed in front of it, and is pushed along when the data blocks or the timings grow; where
// it would read as one more timing, zeros stand in front of it. Its room, those zeros and
// whole 18-byte descriptors where the tail starts as one, count in GetCEAEmptySpace, so that
// every growth the empty space allows is written and every removal is.
uint8_t SetCEAExtension(uint8_t* pDataTable_UB, const _CEAEXTENSION* pCEAExtension_X, uint32_t TableSize_UL);

// Bytes the block can still take, 0..123: any growth of the data blocks or the timings up to
// that many bytes is written. The figure is the same for the record written and read again.
uint8_t GetCEAEmptySpace(const _CEAEXTENSION* pCEAExtension_X);

// Number of extension blocks that are neither CTA extensions nor block maps.
void GetUnknownExtensionsNb(const uint8_t* pDataTable_UB, uint32_t TableSize_UL, uint8_t* pUnknownExtensionsNb_UB);
