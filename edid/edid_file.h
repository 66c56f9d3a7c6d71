#pragma once

#include <cstdint>

// The only part of the codec that touches the file system.

// Writes Size_UL bytes as the whole content of the file pFileName_SB (8-bit path, as the file
// system spells it) without ever harming the old file: the bytes go to a temporary file in the
// target's folder, every write, the flush and the close are checked, then the temporary file is
// renamed over the target, keeping an existing file's mode. A target that exists but is no
// regular file (a device) is written in place, since it cannot be replaced.
// 0 written; 1 the file (or its temporary) cannot be created or opened, or the user may not
// write the existing file; 2 a write, the flush, the close or the rename failed. On 1 and 2 the
// old file is as it was and no temporary is left.
uint8_t WriteFileSafely(const char* pFileName_SB, const uint8_t* pData_UB, uint32_t Size_UL) noexcept;

// Repairs the header and every checksum in the caller's buffer (whatever the result), then writes
// the NumberToWrite_UL raw bytes through WriteFileSafely; same codes.
uint8_t WriteEDIDFile(const char* pFileName_SB, uint8_t* pDataTable_UB, uint32_t NumberToWrite_UL) noexcept;
