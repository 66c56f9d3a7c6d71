#include "edid/edid_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image_fixture.h"

namespace fs = std::filesystem;
using edid_test::MakeImage;
using edid_test::ReadAll;
using edid_test::Size;
using edid_test::WriteBytes;

namespace {

class EdidFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tmp_.ok()); }
  std::vector<std::string> Names() const { return tmp_.Names(); }
  edid_test::TempDir tmp_{"kestrune-edid-file"};
  const fs::path dir_ = tmp_.path();
};

TEST_F(EdidFile, WritesTheRepairedImageExactly) {
  std::vector<uint8_t> image = MakeImage(2);
  image[3] = 0x00;         // broken header
  image[128 + 5] = 0x42;  // block 1 checksum now wrong
  const fs::path target = dir_ / "out.bin";
  EXPECT_EQ(WriteEDIDFile(target.c_str(), image.data(), Size(image)), 0);
  EXPECT_EQ(CheckHeader(image.data()), 0);
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0);
  EXPECT_EQ(ReadAll(target), image) << "raw bytes, nothing added";
  EXPECT_EQ(Names(), std::vector<std::string>{"out.bin"});
}

TEST_F(EdidFile, MissingFolderGivesOneCreatesNothingButRepairsTheBuffer) {
  std::vector<uint8_t> image = MakeImage(1);
  image[0] = 0x12;
  const fs::path target = dir_ / "no-such-folder" / "out.bin";
  EXPECT_EQ(WriteEDIDFile(target.c_str(), image.data(), Size(image)), 1);
  EXPECT_EQ(CheckHeader(image.data()), 0);
  EXPECT_EQ(VerifyChecksum(image.data(), Size(image)), 0);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(WriteFileSafely(dir_.c_str(), image.data(), Size(image)), 1) << "a folder is no file";
  EXPECT_EQ(WriteFileSafely("", image.data(), Size(image)), 1);
}

TEST_F(EdidFile, FullDeviceGivesTwo) {
  // A write that fails (here ENOSPC, as a full disk would give at flush time) is never reported
  // as success, or the window would clear its modified flag over a truncated file.
  std::vector<uint8_t> image = MakeImage(1);
  EXPECT_EQ(WriteEDIDFile("/dev/full", image.data(), Size(image)), 2);
  EXPECT_TRUE(fs::is_character_file("/dev/full")) << "a device is written in place, never replaced";
}

TEST_F(EdidFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
  // The writer never destroys the user's file: bytes go to a temporary in the same folder and
  // only a complete, flushed and closed temporary replaces it. Here the file-size limit makes
  // the write stop short.
  const fs::path target = dir_ / "old.bin";
  const std::vector<uint8_t> old(128, 0x77);
  WriteBytes(target, old);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::vector<uint8_t> image = MakeImage(2);
    ::_exit(WriteEDIDFile(target.c_str(), image.data(), Size(image)));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(ReadAll(target), old);
  EXPECT_EQ(Names(), std::vector<std::string>{"old.bin"});
}

TEST_F(EdidFile, ReplacingKeepsTheModeAndFollowsALink) {
  const fs::path target = dir_ / "mode.bin";
  WriteBytes(target, std::vector<uint8_t>(256, 1));
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  const fs::path link = dir_ / "link.bin";
  fs::create_symlink(target, link);

  std::vector<uint8_t> image = MakeImage(1);
  EXPECT_EQ(WriteEDIDFile(link.c_str(), image.data(), Size(image)), 0);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(target), image) << "shorter than the old file: no old bytes remain";
  EXPECT_EQ(Names(), (std::vector<std::string>{"link.bin", "mode.bin"}));
}

TEST_F(EdidFile, ReadOnlyFileIsNotReplaced) {
  // The rename could replace a file the user may not write (the folder allows it); the writer
  // refuses it, as opening the file would. Root may write anything, so the write runs as nobody.
  const fs::path target = dir_ / "locked.bin";
  const std::vector<uint8_t> old(128, 0x55);
  WriteBytes(target, old);
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
    std::vector<uint8_t> image = MakeImage(1);
    ::_exit(WriteEDIDFile(target.c_str(), image.data(), Size(image)));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadAll(target), old);
  EXPECT_EQ(Names(), std::vector<std::string>{"locked.bin"});
}

TEST_F(EdidFile, SafeWriteOfPlainDataInTheCurrentFolder) {
  // A bare file name lives in the current folder; the routine writes any bytes unchanged.
  const fs::path cwd = fs::current_path();
  fs::current_path(dir_);
  const std::vector<uint8_t> text = {'a', 'b', '\n'};
  const uint8_t code = WriteFileSafely("plain.txt", text.data(), static_cast<uint32_t>(text.size()));
  fs::current_path(cwd);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadAll(dir_ / "plain.txt"), text);
}

TEST_F(EdidFile, NamesUpToTheFileSystemsLimitSave) {
  // The temporary beside the target must not be longer than the target's own name.
  std::string cjk;
  for (int i = 0; i < 80; ++i) cjk += "\xE6\xBC\xA2";  // 80 three-byte characters
  const std::string names[] = {std::string(236, 'n') + ".bin", cjk + ".bin", std::string(255, 'x')};
  for (const std::string& name : names) {
    const fs::path target = dir_ / name;
    std::vector<uint8_t> image = MakeImage(1);
    int reason = 0;
    EXPECT_EQ(WriteEDIDFile(target.c_str(), image.data(), Size(image), &reason), 0) << name.size() << " bytes";
    EXPECT_EQ(reason, 0);
    EXPECT_EQ(ReadAll(target), image);
    EXPECT_EQ(Names(), std::vector<std::string>{name}) << "no temporary left";
    fs::remove(target);
  }
}

TEST_F(EdidFile, ADanglingLinkGetsItsFileAndStaysALink) {
  // "later.bin" does not exist yet; a chain of two links, one relative, leads to it.
  const fs::path link = dir_ / "link.bin";
  const fs::path hop = dir_ / "hop.bin";
  fs::create_symlink("later.bin", hop);
  fs::create_symlink(hop, link);
  std::vector<uint8_t> image = MakeImage(2);
  EXPECT_EQ(WriteEDIDFile(link.c_str(), image.data(), Size(image)), 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(hop));
  EXPECT_EQ(ReadAll(dir_ / "later.bin"), image);
  EXPECT_EQ(Names(), (std::vector<std::string>{"hop.bin", "later.bin", "link.bin"}));

  // A link into a folder that does not exist fails as that folder would, and stays as it was.
  const fs::path nowhere = dir_ / "nowhere.bin";
  fs::create_symlink(dir_ / "no-such-folder" / "x.bin", nowhere);
  int reason = 0;
  EXPECT_EQ(WriteEDIDFile(nowhere.c_str(), image.data(), Size(image), &reason), 1);
  EXPECT_EQ(reason, ENOENT);
  EXPECT_TRUE(fs::is_symlink(nowhere));
  // A loop of links is refused, not followed forever.
  fs::create_symlink("loop-b", dir_ / "loop-a");
  fs::create_symlink("loop-a", dir_ / "loop-b");
  EXPECT_EQ(WriteEDIDFile((dir_ / "loop-a").c_str(), image.data(), Size(image), &reason), 1);
  EXPECT_EQ(reason, ELOOP);
}

TEST_F(EdidFile, APipeIsRefusedWithoutWaiting) {
  // With a reader on the pipe a plain open would succeed and feed it; without one it would
  // wait forever. Either way the pipe is no file to save into.
  const fs::path fifo = dir_ / "pipe.bin";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::vector<uint8_t> image = MakeImage(1);
  int reason = 0;
  EXPECT_EQ(WriteEDIDFile(fifo.c_str(), image.data(), Size(image), &reason), 1);
  EXPECT_EQ(reason, ENOTSUP);
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing was written into the pipe";
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo(fifo));
  // Through a link too.
  fs::create_symlink(fifo, dir_ / "to-pipe.bin");
  EXPECT_EQ(WriteEDIDFile((dir_ / "to-pipe.bin").c_str(), image.data(), Size(image)), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"pipe.bin", "to-pipe.bin"}));
}

TEST_F(EdidFile, FailuresSayWhy) {
  std::vector<uint8_t> image = MakeImage(1);
  const struct {
    std::string path;
    uint8_t code;
    int reason;
  } rows[] = {
      {(dir_ / "no-such-folder" / "x.bin").string(), 1, ENOENT},
      {dir_.string(), 1, EISDIR},
      {"/dev/full", 2, ENOSPC},
  };
  for (const auto& row : rows) {
    int reason = 0;
    EXPECT_EQ(WriteEDIDFile(row.path.c_str(), image.data(), Size(image), &reason), row.code) << row.path;
    EXPECT_EQ(reason, row.reason) << row.path;
  }
}

}  // namespace
