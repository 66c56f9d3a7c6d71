// The file writer when the system fails it late: the flush, the close or the rename of the
// temporary. These failures cannot be provoked on a sound disk, so this executable is linked
// with the three calls wrapped (see CMakeLists.txt) and fails the one a test arms.
#include "edid/edid_file.h"

#include <gtest/gtest.h>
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

enum class Call { None, Fsync, Close, Rename };
Call gArmed = Call::None;
int gErrno = 0;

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

}  // namespace
