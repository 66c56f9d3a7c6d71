#include "edid/edid_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "edid/edid_block.h"

namespace {

// Writes all bytes, going on after a short write or an interrupted call.
bool WriteAll(int Fd_i, const uint8_t* pData_UB, uint32_t Size_UL) noexcept {
  uint32_t Done_UL = 0;
  while (Done_UL < Size_UL) {
    const ssize_t Written = ::write(Fd_i, pData_UB + Done_UL, Size_UL - Done_UL);
    if (Written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (Written == 0) return false;
    Done_UL += static_cast<uint32_t>(Written);
  }
  return true;
}

// A device or pipe cannot be replaced by a rename; it gets the bytes in place.
uint8_t WriteInPlace(const char* pFileName_SB, const uint8_t* pData_UB, uint32_t Size_UL) noexcept {
  const int Fd_i = ::open(pFileName_SB, O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (Fd_i < 0) return 1;
  const bool Ok_b = WriteAll(Fd_i, pData_UB, Size_UL);
  return ::close(Fd_i) == 0 && Ok_b ? 0 : 2;
}

std::string FolderOf(const std::string& Path) {
  const std::string::size_type Slash = Path.rfind('/');
  if (Slash == std::string::npos) return ".";
  if (Slash == 0) return "/";
  return Path.substr(0, Slash);
}

std::string NameOf(const std::string& Path) {
  const std::string::size_type Slash = Path.rfind('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// Creates a new, unique temporary file beside the target; -1 when the folder refuses it.
// The 0666 request lets the umask decide a new file's mode, as a plain create would.
int CreateTemporary(const std::string& Target, std::string* pTempName) noexcept {
  static std::atomic<unsigned> Counter_u{0};
  const std::string Stem = FolderOf(Target) + "/." + NameOf(Target) + ".tmp-";
  for (int Try_i = 0; Try_i < 100; ++Try_i) {
    char Suffix_c[32];
    std::snprintf(Suffix_c, sizeof Suffix_c, "%ld-%u-%d", static_cast<long>(::getpid()), Counter_u.fetch_add(1),
                  std::rand() & 0xFFFF);
    *pTempName = Stem + Suffix_c;
    const int Fd_i = ::open(pTempName->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Fd_i >= 0 || errno != EEXIST) return Fd_i;
  }
  return -1;
}

}  // namespace

uint8_t WriteFileSafely(const char* pFileName_SB, const uint8_t* pData_UB, uint32_t Size_UL) noexcept {
  if (pFileName_SB == nullptr || *pFileName_SB == '\0') return 1;
  try {
    std::string Target = pFileName_SB;
    struct stat Old {};
    const bool Exists_b = ::stat(pFileName_SB, &Old) == 0;
    if (Exists_b) {
      if (S_ISDIR(Old.st_mode)) return 1;
      if (!S_ISREG(Old.st_mode)) return WriteInPlace(pFileName_SB, pData_UB, Size_UL);
      // A rename would replace a file the user may not write; refuse it as opening it would.
      if (::access(pFileName_SB, W_OK) != 0) return 1;
      // Through a symbolic link the file it names is replaced, and the link stays a link.
      char Resolved_c[PATH_MAX];
      if (::realpath(pFileName_SB, Resolved_c) != nullptr) Target = Resolved_c;
    }

    std::string TempName;
    const int Fd_i = CreateTemporary(Target, &TempName);
    if (Fd_i < 0) return 1;
    bool Ok_b = true;
    if (Exists_b) {
      Ok_b = ::fchmod(Fd_i, Old.st_mode & 07777) == 0;
      // Best effort: only a privileged writer can hand the file back to its owner.
      if (::fchown(Fd_i, Old.st_uid, Old.st_gid) != 0) {
      }
    }
    Ok_b = Ok_b && WriteAll(Fd_i, pData_UB, Size_UL);
    // The data must be on disk before the rename makes it the file; a file system without
    // sync support (EINVAL) has nothing to flush.
    Ok_b = Ok_b && (::fsync(Fd_i) == 0 || errno == EINVAL);
    Ok_b = (::close(Fd_i) == 0) && Ok_b;
    Ok_b = Ok_b && ::rename(TempName.c_str(), Target.c_str()) == 0;
    if (!Ok_b) {
      ::unlink(TempName.c_str());
      return 2;
    }
    return 0;
  } catch (...) {  // std::string allocation; no exception leaves the codec
    return 1;
  }
}

uint8_t WriteEDIDFile(const char* pFileName_SB, uint8_t* pDataTable_UB, uint32_t NumberToWrite_UL) noexcept {
  SetHeader(pDataTable_UB);
  SetChecksum(pDataTable_UB, NumberToWrite_UL);
  return WriteFileSafely(pFileName_SB, pDataTable_UB, NumberToWrite_UL);
}
