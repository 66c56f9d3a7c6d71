/*
 * Works on an EDID image in the caller's buffer as a run of 128-byte blocks and checks or repairs
 * its checksums, extension count, header and block-map entries. The checks only read, while the
 * setters change the buffer in place. SetExtNb, SetHeader and SetBlockTagEntry leave byte 127 of
 * the block they touch as it was, so SetChecksum has to run after them. SetBlockTagNumber and
 * SetExtensionFlag end with that pass themselves.
 */
#include "edid/edid_block.h"

#include <cstring>

namespace {

// The sum includes the checksum byte, so an intact block gives 0. The cast keeps the sum modulo
// 256.
uint8_t BlockSum(const uint8_t* pBlock_UB) noexcept {
  uint32_t Sum_UL = 0;
  for (uint32_t i = 0; i < kEdidBlockSize; ++i) Sum_UL += pBlock_UB[i];
  return static_cast<uint8_t>(Sum_UL);
}

// First map: block 1, entries 1..126. Second map: block 128, entries 128..253.
constexpr uint32_t kFirstMapOffset = 1 * kEdidBlockSize;
constexpr uint32_t kSecondMapOffset = 128 * kEdidBlockSize;

}  // namespace

// With no whole block the loop does not run and the result is 0.
int32_t VerifyChecksum(const uint8_t* pDataTable_UB, uint32_t TableSize_UL) noexcept {
  const uint32_t Blocks_UL = TableSize_UL / kEdidBlockSize;
  for (uint32_t k = 0; k < Blocks_UL; ++k)
    if (BlockSum(pDataTable_UB + k * kEdidBlockSize) != 0) return 1;
  return 0;
}

void SetChecksum(uint8_t* pDataTable_UB, uint32_t TableSize_UL) noexcept {
  const uint32_t Blocks_UL = TableSize_UL / kEdidBlockSize;
  for (uint32_t k = 0; k < Blocks_UL; ++k) {
    uint8_t* pBlock_UB = pDataTable_UB + k * kEdidBlockSize;
    // The sum still includes the old byte 127, so the subtraction cancels it. If the other bytes
    // sum to 0x30 and byte 127 is 0x10, the sum is 0x40, the new byte is 0xD0, and 0x30 + 0xD0
    // wraps to 0.
    pBlock_UB[kEdidBlockSize - 1] = static_cast<uint8_t>(pBlock_UB[kEdidBlockSize - 1] - BlockSum(pBlock_UB));
  }
}

int32_t VerifyExtNb(const uint8_t* pDataTable_UB, uint32_t TableSize_UL) noexcept {
  const uint32_t Blocks_UL = TableSize_UL / kEdidBlockSize;
  // Byte 126 does not exist without block 0 and cannot count past 255 extensions.
  if (Blocks_UL == 0 || Blocks_UL > kMaxEdidBlocks) return 1;
  return pDataTable_UB[126] != static_cast<uint8_t>(Blocks_UL - 1) ? 1 : 0;
}

uint32_t SizeWithoutRepeatedBlocks(const uint8_t* pDataTable_UB, uint32_t TableSize_UL) noexcept {
  const uint32_t Blocks_UL = TableSize_UL / kEdidBlockSize;
  if (pDataTable_UB == nullptr || Blocks_UL < 2) return TableSize_UL;
  // The addition is done in 32 bits, so a count of 255 gives 256. In 8 bits it would wrap to 0 and
  // the modulo below would divide by zero.
  const uint32_t Listed_UL = uint32_t{pDataTable_UB[126]} + 1;
  if (Blocks_UL <= Listed_UL || CheckHeader(pDataTable_UB) != 0) return TableSize_UL;
  for (uint32_t k = Listed_UL; k < Blocks_UL; ++k) {
    const uint8_t* pCopy_UB = pDataTable_UB + k * kEdidBlockSize;
    // With byte 126 = 1 and four blocks, Listed_UL is 2: block 2 must equal block 0 and block 3
    // must equal block 1, and the result is 256 bytes. One differing block keeps the full length.
    const uint8_t* pFirst_UB = pDataTable_UB + (k % Listed_UL) * kEdidBlockSize;
    if (std::memcmp(pCopy_UB, pFirst_UB, kEdidBlockSize) != 0) return TableSize_UL;
  }
  return Listed_UL * kEdidBlockSize;
}

void SetExtNb(uint8_t* pDataTable_UB, uint32_t TableSize_UL) noexcept {
  const uint32_t Blocks_UL = TableSize_UL / kEdidBlockSize;
  if (Blocks_UL == 0) return;
  pDataTable_UB[126] = static_cast<uint8_t>(Blocks_UL - 1);
}

int32_t CheckHeader(const uint8_t* pDataTable_UB) noexcept {
  return std::memcmp(pDataTable_UB, kEdidHeader, sizeof kEdidHeader) == 0 ? 0 : 1;
}

int32_t SetHeader(uint8_t* pDataTable_UB) noexcept {
  std::memcpy(pDataTable_UB, kEdidHeader, sizeof kEdidHeader);
  return 0;
}

void GetExtensionNb(const uint8_t* pDataTable_UB, uint8_t* pExtensionNb_UB) noexcept {
  *pExtensionNb_UB = pDataTable_UB[126];
}

void SetBlockTagEntry(uint8_t* pDataTable_UB, uint32_t ExtensionsNb_UL, uint8_t Tag_UB,
                      uint32_t TableSize_UL) noexcept {
  uint32_t Offset_UL = 0;  // 0: no place for this entry
  // Entry 126 lands on byte 254, just before block 1's checksum in byte 255. Entry 128 lands on
  // byte 16385, the second byte of block 128. Entry 127 fits neither range and leaves the offset
  // at 0.
  if (ExtensionsNb_UL >= 1 && ExtensionsNb_UL <= 126)
    Offset_UL = kFirstMapOffset + ExtensionsNb_UL;
  else if (ExtensionsNb_UL >= 128 && ExtensionsNb_UL <= 253)
    Offset_UL = kSecondMapOffset + (ExtensionsNb_UL - 127);
  // The map block must exist: an entry beyond the image would write past the caller's buffer.
  if (Offset_UL != 0 && Offset_UL < TableSize_UL) pDataTable_UB[Offset_UL] = Tag_UB;
}

void SetBlockTagNumber(uint8_t* pDataTable_UB, uint32_t ExtensionsNb_UL, uint8_t Tag_UB,
                       uint32_t TableSize_UL) noexcept {
  SetBlockTagEntry(pDataTable_UB, ExtensionsNb_UL, Tag_UB, TableSize_UL);
  SetChecksum(pDataTable_UB, TableSize_UL);
}

void SetExtensionFlag(uint8_t* pDataTable_UB, const uint8_t* pExtensionFlag_UB,
                      uint32_t TableSize_UL) noexcept {
  pDataTable_UB[126] = *pExtensionFlag_UB;
  SetChecksum(pDataTable_UB, TableSize_UL);
}
