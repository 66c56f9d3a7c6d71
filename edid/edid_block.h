#pragma once

#include <cstdint>

// An EDID image is a run of 128-byte blocks; block 0 is the base block.
inline constexpr uint32_t kEdidBlockSize = 128;
// Bytes 0 to 7 of the base block.
inline constexpr uint8_t kEdidHeader[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
// Byte 126 counts at most 255 extensions, so an image holds at most 256 blocks.
inline constexpr uint32_t kMaxEdidBlocks = 256;

// Whole-block checks and repairs over the caller's image. Only the TableSize_UL / 128 whole
// blocks are looked at; a trailing partial block is ignored. Check functions return 1 when the
// image fails the check, else 0.

// 1 when one of the whole blocks does not sum to 0 modulo 256.
int32_t VerifyChecksum(const uint8_t* pDataTable_UB, uint32_t TableSize_UL) noexcept;
// Sets byte 127 of every whole block so that the block sums to 0.
void SetChecksum(uint8_t* pDataTable_UB, uint32_t TableSize_UL) noexcept;
// 1 when byte 126 is not the number of blocks after block 0, when there are more than
// kMaxEdidBlocks blocks (byte 126 cannot count them), or when there is no whole block.
int32_t VerifyExtNb(const uint8_t* pDataTable_UB, uint32_t TableSize_UL) noexcept;
// The image's length without the blocks past byte 126's count when all of them repeat the
// image's first blocks in order, header included (a capture that read the EEPROM twice);
// otherwise TableSize_UL. The extension-count repair cuts to this length and only sets
// byte 126 when nothing is cut.
uint32_t SizeWithoutRepeatedBlocks(const uint8_t* pDataTable_UB, uint32_t TableSize_UL) noexcept;
// Byte 126 = low 8 bits of the number of blocks after block 0; no checksum pass.
void SetExtNb(uint8_t* pDataTable_UB, uint32_t TableSize_UL) noexcept;
// The next three need at least the 128 bytes of block 0.
int32_t CheckHeader(const uint8_t* pDataTable_UB) noexcept;
// Writes kEdidHeader into bytes 0 to 7; always 0; no checksum pass.
int32_t SetHeader(uint8_t* pDataTable_UB) noexcept;
void GetExtensionNb(const uint8_t* pDataTable_UB, uint8_t* pExtensionNb_UB) noexcept;
// Stores Tag_UB as extension-block-map entry n (1..126: byte 128 + n; 128..253: byte
// 16384 + n - 127), then the checksum pass. Any other n, or an entry that lies outside the
// image, writes no entry: only the checksums are recomputed.
void SetBlockTagNumber(uint8_t* pDataTable_UB, uint32_t ExtensionsNb_UL, uint8_t Tag_UB,
                       uint32_t TableSize_UL) noexcept;
// The entry alone, without the checksum pass: a fill of many entries runs SetChecksum once after.
void SetBlockTagEntry(uint8_t* pDataTable_UB, uint32_t ExtensionsNb_UL, uint8_t Tag_UB,
                      uint32_t TableSize_UL) noexcept;
// Byte 126 = *pExtensionFlag_UB, then the checksum pass.
void SetExtensionFlag(uint8_t* pDataTable_UB, const uint8_t* pExtensionFlag_UB,
                      uint32_t TableSize_UL) noexcept;
