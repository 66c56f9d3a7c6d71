#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// 5-bit length field of a data block header: at most 31 bytes follow the header.
inline constexpr uint8_t kCEAMaxBlockLength = 31;
// An extended data block spends one of those bytes on its extended tag code.
inline constexpr uint8_t kCEAMaxExtendedPayload = kCEAMaxBlockLength - 1;

// The byte helpers of the data-block kind codecs. A kind decoder sees only its own data block
// (header byte first), as the block walk hands it over: the span already stops at the block's
// length or at byte 126 of the extension, whichever comes first. These keep every read inside
// that view, whatever the length field claims.
namespace cea_kind {

// Bits 4..0 of a data block header: the number of bytes that follow it.
inline constexpr uint8_t kHeaderLengthMask = 0x1F;
// Tag code 7 announces an extended tag byte right after the header.
inline constexpr uint8_t kExtendedTagCode = 7;

// Byte i of the view (0 = header), or 0 when it lies beyond the view.
inline uint8_t ByteAt(std::span<const uint8_t> Bytes, size_t i) { return i < Bytes.size() ? Bytes[i] : 0; }

// The header's length field, as written (it may claim more than the view holds).
inline uint8_t HeaderLength(std::span<const uint8_t> Block) { return ByteAt(Block, 0) & kHeaderLengthMask; }

// Bytes that follow the header and really lie in the view: the header's length, clipped to the view.
inline size_t BodySize(std::span<const uint8_t> Block) {
  return Block.empty() ? 0 : std::min<size_t>(HeaderLength(Block), Block.size() - 1);
}

// The bytes 1 .. BodySize of the block, never more.
inline std::span<const uint8_t> Body(std::span<const uint8_t> Block) {
  return Block.empty() ? Block : Block.subspan(1, BodySize(Block));
}

// The data block as far as it really goes: the header and its body.
inline std::span<const uint8_t> Bounded(std::span<const uint8_t> Block) {
  return Block.first(Block.empty() ? 0 : 1 + BodySize(Block));
}

// The body of an extended data block after its extended tag byte.
inline std::span<const uint8_t> ExtendedBody(std::span<const uint8_t> Block) {
  const std::span<const uint8_t> All = Body(Block);
  return All.empty() ? All : All.subspan(1);
}

// Header byte for tag code Tag and PayloadLength bytes after the header.
inline constexpr uint8_t Header(uint8_t Tag, size_t PayloadLength) {
  return static_cast<uint8_t>((Tag << 5) | (PayloadLength & kHeaderLengthMask));
}

// The header of a data block of tag code 7 whose body (extended tag included) holds Length bytes.
inline constexpr uint8_t ExtendedHeader(size_t Length) { return Header(kExtendedTagCode, Length); }

inline void AppendLE16(std::vector<uint8_t>& Out, uint16_t Value) {
  Out.push_back(static_cast<uint8_t>(Value & 0xFF));
  Out.push_back(static_cast<uint8_t>(Value >> 8));
}

inline uint16_t LE16(std::span<const uint8_t> Bytes, size_t i) {
  return static_cast<uint16_t>(ByteAt(Bytes, i) | (ByteAt(Bytes, i + 1) << 8));
}

// Copies the bytes after the extended tag into pOut_UB, as many as the view and Capacity allow;
// returns how many.
inline uint8_t CopyExtendedBody(std::span<const uint8_t> Block, uint8_t* pOut_UB, size_t Capacity) {
  const std::span<const uint8_t> Payload = ExtendedBody(Block);
  const size_t Count = std::min(Payload.size(), Capacity);
  std::copy_n(Payload.begin(), Count, pOut_UB);
  return static_cast<uint8_t>(Count);
}

// Writes an extended data block of tag ExtTag whose payload is the first Count bytes of
// pBytes_UB, at most Capacity of them.
inline void AppendExtended(uint8_t ExtTag, const uint8_t* pBytes_UB, size_t Count, size_t Capacity,
                           std::vector<uint8_t>& Out) {
  const size_t n = std::min(Count, Capacity);
  Out.push_back(ExtendedHeader(n + 1));
  Out.push_back(ExtTag);
  Out.insert(Out.end(), pBytes_UB, pBytes_UB + n);
}

// A fixed-layout data block, written whole from Start in Out, cut back to the length field it
// was read with (ReadLength_UB; 0 keeps it whole). It grows again only as far as its last
// non-zero byte: a field set past the short length brings its bytes back.
inline void KeepReadLength(std::vector<uint8_t>& Out, size_t Start, uint8_t ReadLength_UB) {
  if (ReadLength_UB == 0 || Out.size() <= Start) return;
  size_t End = Out.size();
  while (End > Start + 1 + ReadLength_UB && Out[End - 1] == 0) --End;
  Out.resize(End);
  Out[Start] = static_cast<uint8_t>((Out[Start] & ~kHeaderLengthMask) | ((End - Start - 1) & kHeaderLengthMask));
}

// The length field of a block shorter than its kind's full layout of FullLength bytes, else 0.
inline uint8_t ShortReadLength(std::span<const uint8_t> Block, size_t FullLength) {
  const size_t Length = HeaderLength(Block);
  return Length < FullLength ? static_cast<uint8_t>(Length) : 0;
}

// Empty-space terms are bytes of a 128-byte block; an absurd record saturates rather than wraps.
inline uint8_t SaturatedTerm(size_t Term) {
  return static_cast<uint8_t>(std::min<size_t>(Term, 255));
}

}  // namespace cea_kind
