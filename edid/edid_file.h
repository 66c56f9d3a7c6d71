#pragma once

#include <cstdint>

// The only part of the codec that touches the file system.

// Writes Size_UL bytes as the whole content of the file pFileName_SB (8-bit path, as the file
// system spells it) without ever harming the old file: the bytes go to a temporary file in the
// target's folder, every write, the flush and the close are checked, then the temporary file is
// renamed over the target, keeping an existing file's mode. A symbolic link, even one whose file
// does not exist yet, stays a link: the file it names is written. A device cannot be replaced
// and is written in place; a pipe, socket or anything else that is no regular file is refused,
// since opening it could wait forever.
// 0 written; 1 the file (or its temporary) cannot be created or opened, or the user may not
// write the existing file; 2 a write, the flush, the close or the rename failed. On 1 and 2 the
// old file is as it was, no temporary is left and *pErrno_i (when given) holds the system's
// error number of the failing step.
uint8_t WriteFileSafely(const char* pFileName_SB, const uint8_t* pData_UB, uint32_t Size_UL,
                        int* pErrno_i = nullptr) noexcept;

// Repairs the header and every checksum in the caller's buffer (whatever the result), then writes
// the NumberToWrite_UL raw bytes through WriteFileSafely; same codes.
uint8_t WriteEDIDFile(const char* pFileName_SB, uint8_t* pDataTable_UB, uint32_t NumberToWrite_UL,
                      int* pErrno_i = nullptr) noexcept;
