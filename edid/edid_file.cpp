#include "edid/edid_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "edid/edid_block.h"

namespace {

// The old content an in-place rewrite holds in memory to put back on failure. An image is at
// most 32 KiB; a larger file is no image, and beyond this it is not worth the memory.
constexpr off_t kMaxKeptBytes = off_t{16} << 20;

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

// Writes all bytes from the start of the file; *pDone_UL counts those that reached it.
bool WriteAllFromStart(int Fd_i, const uint8_t* pData_UB, uint32_t Size_UL, uint32_t* pDone_UL) noexcept {
  *pDone_UL = 0;
  while (*pDone_UL < Size_UL) {
    const ssize_t Written = ::pwrite(Fd_i, pData_UB + *pDone_UL, Size_UL - *pDone_UL, *pDone_UL);
    if (Written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (Written == 0) {
      errno = ENOSPC;
      return false;
    }
    *pDone_UL += static_cast<uint32_t>(Written);
  }
  return true;
}

bool IsDevice(mode_t Mode) { return S_ISCHR(Mode) || S_ISBLK(Mode); }

// A device cannot be replaced by a rename; it gets the bytes in place. The open does not wait
// (a pipe put there since the check is seen by the fstat and refused).
uint8_t WriteDevice(const char* pFileName_SB, const uint8_t* pData_UB, uint32_t Size_UL, int* pErrno_i) noexcept {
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

std::string NameOf(const std::string& Path) {
  const std::string::size_type Slash = Path.rfind('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// The path that a chain of symbolic links ends at, whether that file exists or not; false
// when the chain loops or a link cannot be read.
bool FollowLinks(std::string* pPath, int* pErrno_i) {
  constexpr int kMaxLinks = 40;  // the kernel follows 40 links in one lookup and refuses the 41st
  for (int Hop_i = 0;; ++Hop_i) {
    struct stat Link {};
    if (::lstat(pPath->c_str(), &Link) != 0 || !S_ISLNK(Link.st_mode)) return true;
    if (Hop_i == kMaxLinks) break;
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

// A name the file system cannot hold is refused before anything is written, as creating it
// would be.
bool NameFits(const std::string& Target) {
  if (Target.size() >= PATH_MAX) return false;
  const long Max_i = ::pathconf(FolderOf(Target).c_str(), _PC_NAME_MAX);
  return Max_i <= 0 || NameOf(Target).size() <= static_cast<size_t>(Max_i);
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

// What the rename road gave: its code, or that the file must be rewritten in place instead.
struct RenameOutcome {
  bool InPlace_b = false;
  uint8_t Code_UB = 0;
  int Errno_i = 0;
};

// The failures after which an existing file can still be written in place: a folder the saver
// may not write, no room for a second copy, a sticky folder's refusal to replace.
bool InPlaceMayWork(int Errno_i) {
  return Errno_i == EACCES || Errno_i == EPERM || Errno_i == ENOSPC || Errno_i == EDQUOT;
}

// Writes a new file under a temporary name and renames it over the target, so that the target
// is either wholly old or wholly new. An existing target (pOld) keeps its owner, group and mode,
// or the road gives way to the in-place rewrite.
RenameOutcome ReplaceByRename(const std::string& Target, const struct stat* pOld, const uint8_t* pData_UB,
                              uint32_t Size_UL) {
  RenameOutcome Outcome;
  const auto giveWay = [&](int Errno_i) {
    Outcome.InPlace_b = pOld != nullptr && InPlaceMayWork(Errno_i);
    Outcome.Code_UB = 2;
    Outcome.Errno_i = Errno_i;
  };
  std::string TempName;
  const int Fd_i = CreateTemporary(Target, &TempName);
  if (Fd_i < 0) {
    giveWay(errno);
    Outcome.Code_UB = 1;
    return Outcome;
  }
  bool Ok_b = true;
  const auto check = [&](bool StepOk_b) {
    if (Ok_b && !StepOk_b) {
      Ok_b = false;
      giveWay(errno);
    }
  };
  if (pOld != nullptr) {
    // Only the owner itself (or a privileged saver) can hand the file back to its owner and
    // group; anyone else would take the file over.
    if (::fchown(Fd_i, pOld->st_uid, pOld->st_gid) != 0) {
      Ok_b = false;
      Outcome.InPlace_b = true;
    }
    // After the chown, which clears the set-ID bits.
    check(::fchmod(Fd_i, pOld->st_mode & 07777) == 0);
  }
  if (Ok_b) check(WriteAll(Fd_i, pData_UB, Size_UL));
  // The data must be on disk before the rename makes it the file; a file system without
  // sync support (EINVAL) has nothing to flush.
  if (Ok_b) check(::fsync(Fd_i) == 0 || errno == EINVAL);
  check(::close(Fd_i) == 0);
  if (Ok_b) check(::rename(TempName.c_str(), Target.c_str()) == 0);
  if (!Ok_b) ::unlink(TempName.c_str());
  return Outcome;
}

// Gives the file its old bytes back after a failed rewrite: the first Changed bytes, the
// most the rewrite may have touched, and the old length.
void PutBack(int Fd_i, const std::vector<uint8_t>& Old, size_t Changed) noexcept {
  uint32_t Done_UL = 0;
  WriteAllFromStart(Fd_i, Old.data(), static_cast<uint32_t>(std::min(Changed, Old.size())), &Done_UL);
  if (::ftruncate(Fd_i, static_cast<off_t>(Old.size())) != 0) {
    // Nothing more can be done here; the failure reported is the rewrite's own.
  }
  ::fsync(Fd_i);
}

// Rewrites an existing file through its own inode, so that it stays the file its other names,
// its owner and its group know. The old bytes stay in memory until the new ones are flushed,
// and any failure writes them back before it is reported.
uint8_t RewriteInPlace(const std::string& Target, const uint8_t* pData_UB, uint32_t Size_UL, int* pErrno_i) {
  const int Fd_i = ::open(Target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (Fd_i < 0) return Fail(1, errno, pErrno_i);
  struct stat Opened {};
  int Refused_i = 0;
  if (::fstat(Fd_i, &Opened) != 0 || !S_ISREG(Opened.st_mode)) Refused_i = ENOTSUP;
  if (Refused_i == 0 && Opened.st_size > kMaxKeptBytes) Refused_i = EFBIG;
  std::vector<uint8_t> Old;
  if (Refused_i == 0) {
    Old.resize(static_cast<size_t>(Opened.st_size));
    size_t Got = 0;
    while (Got < Old.size()) {
      const ssize_t Read = ::pread(Fd_i, Old.data() + Got, Old.size() - Got, static_cast<off_t>(Got));
      if (Read < 0 && errno == EINTR) continue;
      if (Read < 0) {
        Refused_i = errno;
        break;
      }
      if (Read == 0) break;
      Got += static_cast<size_t>(Read);
    }
    Old.resize(Got);
  }
  if (Refused_i != 0) {
    ::close(Fd_i);
    return Fail(1, Refused_i, pErrno_i);
  }

  uint32_t Done_UL = 0;
  bool Ok_b = WriteAllFromStart(Fd_i, pData_UB, Size_UL, &Done_UL);
  int Errno_i = Ok_b ? 0 : errno;
  size_t Changed = Done_UL;
  if (Ok_b && Size_UL < Old.size()) {
    Changed = Old.size();
    if (::ftruncate(Fd_i, static_cast<off_t>(Size_UL)) != 0) {
      Ok_b = false;
      Errno_i = errno;
    }
  }
  if (Ok_b && ::fsync(Fd_i) != 0 && errno != EINVAL) {
    Ok_b = false;
    Errno_i = errno;
  }
  if (!Ok_b) {
    PutBack(Fd_i, Old, Changed);
    ::close(Fd_i);
    return Fail(2, Errno_i, pErrno_i);
  }
  if (::close(Fd_i) != 0) {
    // The descriptor is gone either way: the old bytes go back through a new one.
    Errno_i = errno;
    const int Again_i = ::open(Target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (Again_i >= 0) {
      PutBack(Again_i, Old, std::max(Changed, Old.size()));
      ::close(Again_i);
    }
    return Fail(2, Errno_i, pErrno_i);
  }
  return 0;
}

}  // namespace

uint8_t WriteFileSafely(const char* pFileName_SB, const uint8_t* pData_UB, uint32_t Size_UL, int* pErrno_i) noexcept {
  if (pFileName_SB == nullptr || *pFileName_SB == '\0') return Fail(1, ENOENT, pErrno_i);
  try {
    std::string Target = pFileName_SB;
    int LinkErrno_i = 0;
    if (!FollowLinks(&Target, &LinkErrno_i)) return Fail(1, LinkErrno_i, pErrno_i);
    if (!NameFits(Target)) return Fail(1, ENAMETOOLONG, pErrno_i);
    struct stat Old {};
    const bool Exists_b = ::stat(Target.c_str(), &Old) == 0;
    if (Exists_b) {
      if (S_ISDIR(Old.st_mode)) return Fail(1, EISDIR, pErrno_i);
      if (IsDevice(Old.st_mode)) return WriteDevice(Target.c_str(), pData_UB, Size_UL, pErrno_i);
      if (!S_ISREG(Old.st_mode)) return Fail(1, ENOTSUP, pErrno_i);
      // Neither road may write a file the user may not write, although a rename could.
      if (::faccessat(AT_FDCWD, Target.c_str(), W_OK, AT_EACCESS) != 0) return Fail(1, errno, pErrno_i);
      // A rename would split the names of a file with several links.
      if (Old.st_nlink > 1) return RewriteInPlace(Target, pData_UB, Size_UL, pErrno_i);
    }
    const RenameOutcome Outcome = ReplaceByRename(Target, Exists_b ? &Old : nullptr, pData_UB, Size_UL);
    if (Outcome.InPlace_b) return RewriteInPlace(Target, pData_UB, Size_UL, pErrno_i);
    return Outcome.Code_UB == 0 ? 0 : Fail(Outcome.Code_UB, Outcome.Errno_i, pErrno_i);
  } catch (...) {  // std::string and std::vector allocation; no exception leaves the codec
    return Fail(1, ENOMEM, pErrno_i);
  }
}

uint8_t WriteEDIDFile(const char* pFileName_SB, uint8_t* pDataTable_UB, uint32_t NumberToWrite_UL,
                      int* pErrno_i) noexcept {
  SetHeader(pDataTable_UB);
  SetChecksum(pDataTable_UB, NumberToWrite_UL);
  return WriteFileSafely(pFileName_SB, pDataTable_UB, NumberToWrite_UL, pErrno_i);
}
