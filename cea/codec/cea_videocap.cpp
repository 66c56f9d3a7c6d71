/*
 * Unpacks the capability byte into its bit fields and packs it again, keeping the block's original
 * length and trailing bytes so that longer or shorter blocks can be written back. Lengths here
 * count the extended tag: 1 is the tag alone, 2 adds the payload byte.
 */
#include "cea/codec/cea_videocap.h"

#include "cea/codec/cea_bytes.h"

#include <algorithm>

void DecodeVideoCapBlock(std::span<const uint8_t> Block, _CEAVIDEOCAPBLOCK* pElement_X) {
  // The payload byte follows the extended tag; one beyond the length field reads as 0.
  const uint8_t Payload = cea_kind::ByteAt(cea_kind::Body(Block), 1);
  // 0xD9 reads as QY 1, QS 1, S_PT 1, S_IT 2, S_CE 1.
  pElement_X->QY_UB = (Payload >> 7) & 1;
  pElement_X->QS_UB = (Payload >> 6) & 1;
  pElement_X->S_PT_UB = (Payload >> 4) & 3;
  pElement_X->S_IT_UB = (Payload >> 2) & 3;
  pElement_X->S_CE_UB = Payload & 3;
  const std::size_t Length = cea_kind::BodySize(Block);
  pElement_X->Length_UB = static_cast<uint8_t>(Length);
  // Block[0] is the header, [1] the tag and [2] the payload, so extras start at index 3. A length
  // of 31 fills all 29 entries.
  for (std::size_t i = 3; i <= Length && i - 3 < sizeof pElement_X->Extra_UB; ++i)
    pElement_X->Extra_UB[i - 3] = Block[i];
}

void EncodeVideoCapBlock(const _CEAVIDEOCAPBLOCK* pElement_X, std::vector<uint8_t>& Out) {
  const uint8_t Payload = static_cast<uint8_t>((pElement_X->QY_UB & 1) << 7 | (pElement_X->QS_UB & 1) << 6 |
                                               (pElement_X->S_PT_UB & 3) << 4 | (pElement_X->S_IT_UB & 3) << 2 |
                                               (pElement_X->S_CE_UB & 3));
  // A block read without its payload byte stays that short until a field is set.
  std::size_t Length = pElement_X->Length_UB == 0 ? 2 : std::min<std::size_t>(pElement_X->Length_UB, 2 + sizeof pElement_X->Extra_UB);
  if (Length < 2 && Payload != 0) Length = 2;
  Out.push_back(cea_kind::ExtendedHeader(Length));
  Out.push_back(kCEAExtTagVideoCap);
  if (Length >= 2) Out.push_back(Payload);
  // Here i counts from the tag, one less than the block index used when decoding.
  for (std::size_t i = 2; i < Length; ++i) Out.push_back(pElement_X->Extra_UB[i - 2]);
}

void DefaultVideoCapBlock(_CEAVIDEOCAPBLOCK* pElement_X) { *pElement_X = {}; }

uint8_t EmptySpaceVideoCapBlock(const _CEAVIDEOCAPBLOCK* pElement_X) {
  // Runs the encoder on a scratch buffer so the size follows its length rules: 3 for a default
  // element, 32 at most.
  std::vector<uint8_t> Bytes;
  EncodeVideoCapBlock(pElement_X, Bytes);
  return static_cast<uint8_t>(Bytes.size());
}
