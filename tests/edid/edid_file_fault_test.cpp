// The file writer when the system fails it late: the flush, the close or the rename of the
// temporary, and every step of a rewrite in place. These failures cannot be provoked on a sound
// disk, so this executable is linked with those calls wrapped (see CMakeLists.txt) and fails the
// one a test arms.
#include "edid/edid_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image_fixture.h"

namespace fs = std::filesystem;

namespace {

enum class Call { None, Fsync, Close, Rename, Pwrite, Ftruncate };
Call gArmed = Call::None;
int gErrno = 0;
// An armed pwrite first writes half of what it is given, as a disk filling up would, and fails
// on the next call.
bool gHalfWritten = false;

// True once: the armed call fails with gErrno.
bool Trip(Call call) {
  if (gArmed != call) return false;
  gArmed = Call::None;
  return true;
}

}  // namespace

extern "C" {
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char* from, const char* to);
ssize_t __real_pwrite(int fd, const void* data, size_t count, off_t offset);
int __real_ftruncate(int fd, off_t length);

int __wrap_fsync(int fd) {
  if (!Trip(Call::Fsync)) return __real_fsync(fd);
  errno = gErrno;
  return -1;
}
int __wrap_close(int fd) {
  if (!Trip(Call::Close)) return __real_close(fd);
  __real_close(fd);  // Linux frees the descriptor even when close reports an error
  errno = gErrno;
  return -1;
}
int __wrap_rename(const char* from, const char* to) {
  if (!Trip(Call::Rename)) return __real_rename(from, to);
  errno = gErrno;
  return -1;
}
ssize_t __wrap_pwrite(int fd, const void* data, size_t count, off_t offset) {
  if (gArmed == Call::Pwrite && !gHalfWritten && count > 1) {
    gHalfWritten = true;
    return __real_pwrite(fd, data, count / 2, offset);
  }
  if (!Trip(Call::Pwrite)) return __real_pwrite(fd, data, count, offset);
  errno = gErrno;
  return -1;
}
int __wrap_ftruncate(int fd, off_t length) {
  if (!Trip(Call::Ftruncate)) return __real_ftruncate(fd, length);
  errno = gErrno;
  return -1;
}
}

namespace {

using edid_test::ReadAll;

TEST(EdidFileFaults, ALateFailureIsReportedAndHarmsNothing) {
  const edid_test::TempDir tmp("kestrune-edid-fault");
  ASSERT_TRUE(tmp.ok());
  const fs::path dir = tmp.path();
  const fs::path target = dir / "old.bin";
  const std::vector<uint8_t> old(128, 0x77);
  const struct {
    const char* name;
    Call call;
    int error;
  } rows[] = {
      {"flush", Call::Fsync, EIO},
      // A file system that cannot flush has nothing to lose: that failure is no failure.
      {"flush not supported", Call::Fsync, EINVAL},
      {"close", Call::Close, EIO},
      {"rename", Call::Rename, EXDEV},
  };
  for (const auto& row : rows) {
    edid_test::WriteBytes(target, old);
    std::vector<uint8_t> image = edid_test::MakeImage(1);
    gArmed = row.call;
    gErrno = row.error;
    int reason = 0;
    const uint8_t code = WriteEDIDFile(target.c_str(), image.data(), edid_test::Size(image), &reason);
    EXPECT_EQ(gArmed, Call::None) << row.name << ": the call was made";
    gArmed = Call::None;
    EXPECT_EQ(tmp.Names(), std::vector<std::string>{"old.bin"}) << row.name << ": no temporary left";
    if (row.error == EINVAL) {
      EXPECT_EQ(code, 0) << row.name;
      EXPECT_EQ(ReadAll(target), image) << row.name;
      continue;
    }
    EXPECT_EQ(code, 2) << row.name;
    EXPECT_EQ(reason, row.error) << row.name;
    EXPECT_EQ(ReadAll(target), old) << row.name << ": the old file is as it was";
  }
}

TEST(EdidFileFaults, AFailedRewriteInPlacePutsTheOldBytesBack) {
  // A second name makes the writer rewrite the file in place; the old bytes must come back
  // whichever step fails, for both names, at the old length.
  const edid_test::TempDir tmp("kestrune-edid-fault");
  ASSERT_TRUE(tmp.ok());
  const fs::path target = tmp.path() / "linked.bin";
  const fs::path other = tmp.path() / "other.bin";
  const struct {
    const char* name;
    Call call;
    int error;
    uint32_t oldBlocks;  // the new image has two
  } rows[] = {
      {"a write stopping half way", Call::Pwrite, EIO, 1},
      {"a write stopping half way over a longer file", Call::Pwrite, ENOSPC, 3},
      {"cutting off the old tail", Call::Ftruncate, EIO, 3},
      {"flush", Call::Fsync, EIO, 3},
      {"close", Call::Close, EIO, 1},
  };
  for (const auto& row : rows) {
    fs::remove(target);
    fs::remove(other);
    std::vector<uint8_t> old(row.oldBlocks * 128u);
    for (size_t i = 0; i < old.size(); ++i) old[i] = static_cast<uint8_t>(i * 7 + 1);
    edid_test::WriteBytes(target, old);
    fs::create_hard_link(target, other);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);

    std::vector<uint8_t> image = edid_test::MakeImage(2);
    gArmed = row.call;
    gErrno = row.error;
    gHalfWritten = false;
    int reason = 0;
    const uint8_t code = WriteEDIDFile(target.c_str(), image.data(), edid_test::Size(image), &reason);
    EXPECT_EQ(gArmed, Call::None) << row.name << ": the call was made";
    gArmed = Call::None;
    EXPECT_EQ(code, 2) << row.name;
    EXPECT_EQ(reason, row.error) << row.name;
    EXPECT_EQ(ReadAll(target), old) << row.name;
    EXPECT_EQ(ReadAll(other), old) << row.name;
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << row.name;
    EXPECT_EQ(tmp.Names(), (std::vector<std::string>{"linked.bin", "other.bin"})) << row.name;
  }
}

}  // namespace
