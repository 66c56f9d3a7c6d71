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

// Records why a step failed and gives the writer's code for it.
uint8_t Fail(uint8_t Code_UB, int Errno_i, int* pErrno_i) noexcept {
  if (pErrno_i != nullptr) *pErrno_i = Errno_i;
  return Code_UB;
}

// Writes all bytes, going on after a short write or an interrupted call.
bool WriteAll(int Fd_i, const uint8_t* pData_UB, uint32_t Size_UL) noexcept {
  uint32_t Done_UL = 0;
  while (Done_UL < Size_UL) {
    const ssize_t Written = ::write(Fd_i, pData_UB + Done_UL, Size_UL - Done_UL);
    if (Written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (Written == 0) {
      errno = ENOSPC;
      return false;
    }
    Done_UL += static_cast<uint32_t>(Written);
  }
  return true;
}

bool IsDevice(mode_t Mode) { return S_ISCHR(Mode) || S_ISBLK(Mode); }

// A device cannot be replaced by a rename; it gets the bytes in place. The open does not wait
// (a pipe put there since the check is seen by the fstat and refused).
uint8_t WriteInPlace(const char* pFileName_SB, const uint8_t* pData_UB, uint32_t Size_UL, int* pErrno_i) noexcept {
  const int Fd_i = ::open(pFileName_SB, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (Fd_i < 0) return Fail(1, errno, pErrno_i);
  struct stat Opened {};
  if (::fstat(Fd_i, &Opened) != 0 || !IsDevice(Opened.st_mode)) {
    ::close(Fd_i);
    return Fail(1, ENOTSUP, pErrno_i);
  }
  const int Flags_i = ::fcntl(Fd_i, F_GETFL);
  if (Flags_i != -1) ::fcntl(Fd_i, F_SETFL, Flags_i & ~O_NONBLOCK);
  bool Ok_b = WriteAll(Fd_i, pData_UB, Size_UL);
  int Errno_i = Ok_b ? 0 : errno;
  if (::close(Fd_i) != 0 && Ok_b) {
    Ok_b = false;
    Errno_i = errno;
  }
  return Ok_b ? 0 : Fail(2, Errno_i, pErrno_i);
}

std::string FolderOf(const std::string& Path) {
  const std::string::size_type Slash = Path.rfind('/');
  if (Slash == std::string::npos) return ".";
  if (Slash == 0) return "/";
  return Path.substr(0, Slash);
}

// The path that a chain of symbolic links ends at, whether that file exists or not; false
// when the chain loops or a link cannot be read.
bool FollowLinks(std::string* pPath, int* pErrno_i) {
  constexpr int kMaxLinks = 40;  // the kernel's own limit for one lookup
  for (int Hop_i = 0; Hop_i < kMaxLinks; ++Hop_i) {
    struct stat Link {};
    if (::lstat(pPath->c_str(), &Link) != 0 || !S_ISLNK(Link.st_mode)) return true;
    char Content_c[PATH_MAX];
    const ssize_t Length = ::readlink(pPath->c_str(), Content_c, sizeof Content_c);
    if (Length < 0 || static_cast<size_t>(Length) >= sizeof Content_c) {
      *pErrno_i = Length < 0 ? errno : ENAMETOOLONG;
      return false;
    }
    const std::string Content(Content_c, static_cast<size_t>(Length));
    *pPath = !Content.empty() && Content.front() == '/' ? Content : FolderOf(*pPath) + "/" + Content;
  }
  *pErrno_i = ELOOP;
  return false;
}

// Creates a new, unique temporary file beside the target; -1 when the folder refuses it. Its
// name is short whatever the target's, so that a target at the name-length limit can be saved.
// The 0666 request lets the umask decide a new file's mode, as a plain create would.
int CreateTemporary(const std::string& Target, std::string* pTempName) noexcept {
  static std::atomic<unsigned> Counter_u{0};
  const std::string Stem = FolderOf(Target) + "/.kestrune-";
  for (int Try_i = 0; Try_i < 100; ++Try_i) {
    char Suffix_c[48];
    std::snprintf(Suffix_c, sizeof Suffix_c, "%lx-%x-%x.tmp", static_cast<unsigned long>(::getpid()),
                  Counter_u.fetch_add(1), static_cast<unsigned>(std::rand() & 0xFFFF));
    *pTempName = Stem + Suffix_c;
    const int Fd_i = ::open(pTempName->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Fd_i >= 0 || errno != EEXIST) return Fd_i;
  }
  return -1;
}

}  // namespace

uint8_t WriteFileSafely(const char* pFileName_SB, const uint8_t* pData_UB, uint32_t Size_UL, int* pErrno_i) noexcept {
  if (pFileName_SB == nullptr || *pFileName_SB == '\0') return Fail(1, ENOENT, pErrno_i);
  try {
    std::string Target = pFileName_SB;
    int LinkErrno_i = 0;
    if (!FollowLinks(&Target, &LinkErrno_i)) return Fail(1, LinkErrno_i, pErrno_i);
    struct stat Old {};
    const bool Exists_b = ::stat(Target.c_str(), &Old) == 0;
    if (Exists_b) {
      if (S_ISDIR(Old.st_mode)) return Fail(1, EISDIR, pErrno_i);
      if (IsDevice(Old.st_mode)) return WriteInPlace(Target.c_str(), pData_UB, Size_UL, pErrno_i);
      if (!S_ISREG(Old.st_mode)) return Fail(1, ENOTSUP, pErrno_i);
      // A rename would replace a file the user may not write; refuse it as opening it would.
      if (::access(Target.c_str(), W_OK) != 0) return Fail(1, errno, pErrno_i);
    }

    std::string TempName;
    const int Fd_i = CreateTemporary(Target, &TempName);
    if (Fd_i < 0) return Fail(1, errno, pErrno_i);
    bool Ok_b = true;
    int Errno_i = 0;
    const auto check = [&](bool StepOk_b) {
      if (Ok_b && !StepOk_b) {
        Ok_b = false;
        Errno_i = errno;
      }
    };
    if (Exists_b) {
      check(::fchmod(Fd_i, Old.st_mode & 07777) == 0);
      // Best effort: only a privileged writer can hand the file back to its owner.
      if (::fchown(Fd_i, Old.st_uid, Old.st_gid) != 0) {
      }
    }
    if (Ok_b) check(WriteAll(Fd_i, pData_UB, Size_UL));
    // The data must be on disk before the rename makes it the file; a file system without
    // sync support (EINVAL) has nothing to flush.
    if (Ok_b) check(::fsync(Fd_i) == 0 || errno == EINVAL);
    check(::close(Fd_i) == 0);
    if (Ok_b) check(::rename(TempName.c_str(), Target.c_str()) == 0);
    if (!Ok_b) {
      ::unlink(TempName.c_str());
      return Fail(2, Errno_i, pErrno_i);
    }
    return 0;
  } catch (...) {  // std::string allocation; no exception leaves the codec
    return Fail(1, ENOMEM, pErrno_i);
  }
}

uint8_t WriteEDIDFile(const char* pFileName_SB, uint8_t* pDataTable_UB, uint32_t NumberToWrite_UL,
                      int* pErrno_i) noexcept {
  SetHeader(pDataTable_UB);
  SetChecksum(pDataTable_UB, NumberToWrite_UL);
  return WriteFileSafely(pFileName_SB, pDataTable_UB, NumberToWrite_UL, pErrno_i);
}
