#pragma once

#include <cstdint>

// The only part of the codec that touches the file system.

// Writes Size_UL bytes as the whole content of the file pFileName_SB (8-bit path, as the file
// system spells it) without ever harming the old file, and without changing what the file is
// for anyone else. Two roads:
// - rename: the bytes go to a temporary file in the target's folder, every write, the flush and
//   the close are checked, then the temporary is renamed over the target. New files take it,
//   and existing files whose owner, group and mode the saver can give the temporary.
// - in place: the target's own inode is rewritten, its old bytes held in memory and written
//   back on any failure. Existing files take it when a rename would change them for others or
//   cannot be done: more than one hard link, an owner or group the saver cannot give back, a
//   folder the saver may not write, a sticky folder that refuses the rename, no room for a
//   second copy. Devices are written in place too, with nothing to put back.
// A symbolic link, even one whose file does not exist yet, stays a link: the file it names is
// written; a chain is followed as far as the kernel follows one (40 links). A pipe, socket or
// anything else that is no regular file or device is refused, since opening it could wait
// forever.
// 0 written; 1 the file (or its temporary) cannot be created or opened, its name is too long
// for the file system, or the user may not write the existing file; 2 a write, the truncation,
// the flush, the close or the rename failed. On 1 and 2 the old file is as it was, no temporary
// is left and *pErrno_i (when given) holds the system's error number of the failing step.
uint8_t WriteFileSafely(const char* pFileName_SB, const uint8_t* pData_UB, uint32_t Size_UL,
                        int* pErrno_i = nullptr) noexcept;

// Repairs the header and every checksum in the caller's buffer (whatever the result), then writes
// the NumberToWrite_UL raw bytes through WriteFileSafely; same codes.
uint8_t WriteEDIDFile(const char* pFileName_SB, uint8_t* pDataTable_UB, uint32_t NumberToWrite_UL,
                      int* pErrno_i = nullptr) noexcept;
