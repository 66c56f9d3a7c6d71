#include "edid/edid_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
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
#include <utility>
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
      // Refused as creating it would be, before a temporary is written.
      {(dir_ / std::string(256, 'y')).string(), 1, ENAMETOOLONG},
  };
  for (const auto& row : rows) {
    int reason = 0;
    EXPECT_EQ(WriteEDIDFile(row.path.c_str(), image.data(), Size(image), &reason), row.code) << row.path;
    EXPECT_EQ(reason, row.reason) << row.path;
  }
  EXPECT_TRUE(Names().empty());
}

TEST_F(EdidFile, LinkChainsAreFollowedAsFarAsTheKernelFollowsThem) {
  // 40 links lead to the file, the 41st is one too many; the kernel's own open is the judge.
  const fs::path file = dir_ / "file.bin";
  WriteBytes(file, std::vector<uint8_t>(128, 0x33));
  fs::path previous = file;
  for (int links = 1; links <= 41; ++links) {
    const fs::path link = dir_ / ("link" + std::to_string(links));
    fs::create_symlink(previous, link);
    previous = link;
    if (links < 39) continue;
    const int fd = ::open(link.c_str(), O_RDONLY);
    const int kernelErrno = fd < 0 ? errno : 0;
    if (fd >= 0) ::close(fd);
    EXPECT_EQ(kernelErrno, links <= 40 ? 0 : ELOOP) << links;
    std::vector<uint8_t> image = MakeImage(1);
    image[20] = static_cast<uint8_t>(links);
    int reason = 0;
    EXPECT_EQ(WriteEDIDFile(link.c_str(), image.data(), Size(image), &reason), kernelErrno == 0 ? 0 : 1) << links;
    EXPECT_EQ(reason, kernelErrno) << links;
    EXPECT_EQ(ReadAll(file)[20], links <= 40 ? links : 40) << links;
    EXPECT_TRUE(fs::is_symlink(link));
  }
  EXPECT_EQ(Names().size(), 42u) << "no temporary left";
}

// The saver of the tests below: "nobody", also in the group "users", as on a shared machine.
constexpr uid_t kSaver = 65534;
constexpr gid_t kSaverGroup = 65534;
constexpr gid_t kUsers = 100;
constexpr uid_t kDaemon = 1;  // another user, with a group of its own
constexpr gid_t kDaemonGroup = 1;

struct WriteResult {
  int code = -1;
  int reason = 0;
};

// The writer as the saver runs it: a child that has given up root first.
WriteResult WriteAsSaver(const fs::path& target, std::vector<uint8_t> image) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    ::close(pipeFds[0]);
    const gid_t groups[] = {kUsers};
    if (::setgroups(1, groups) != 0 || ::setgid(kSaverGroup) != 0 || ::setuid(kSaver) != 0) ::_exit(99);
    WriteResult result;
    result.code = WriteEDIDFile(target.c_str(), image.data(), Size(image), &result.reason);
    const bool sent = ::write(pipeFds[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    ::_exit(sent ? 0 : 98);
  }
  ::close(pipeFds[1]);
  WriteResult result;
  if (::read(pipeFds[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result)) result = {};
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return result;
}

TEST_F(EdidFile, ASaveKeepsTheFileAsEveryoneElseSeesIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as a second user needs root";
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  enum class Road { Rename, InPlace };
  const struct {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    gid_t folderGroup;
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool secondLink;
    Road road;
  } rows[] = {
      {"the saver's own file in its own folder", 0755, kSaver, kSaverGroup, kSaver, kSaverGroup, 0640, false,
       Road::Rename},
      {"the saver's file of a group it is in", 0755, kSaver, kSaverGroup, kSaver, kUsers, 0664, false, Road::Rename},
      {"the saver's file of a group it is not in", 0755, kSaver, kSaverGroup, kSaver, kDaemonGroup, 0664, false,
       Road::InPlace},
      {"another user's group-writable file in a shared folder", 0775, 0, kUsers, kDaemon, kUsers, 0660, false,
       Road::InPlace},
      {"a file with a second name", 0755, kSaver, kSaverGroup, kSaver, kSaverGroup, 0644, true, Road::InPlace},
      {"a writable file in a folder the saver may not write", 0755, 0, 0, kSaver, kSaverGroup, 0644, false,
       Road::InPlace},
      {"another user's world-writable file in a sticky folder", 01777, 0, 0, kDaemon, kDaemonGroup, 0666, false,
       Road::InPlace},
  };
  int index = 0;
  for (const auto& row : rows) {
    const fs::path folder = dir_ / ("case" + std::to_string(index++));
    ASSERT_TRUE(fs::create_directory(folder));
    const fs::path target = folder / "shared.bin";
    const fs::path other = folder / "other-name.bin";
    // The old file is longer than the new image: no old byte may survive past the new end.
    WriteBytes(target, std::vector<uint8_t>(384, 0x77));
    if (row.secondLink) fs::create_hard_link(target, other);
    ASSERT_EQ(::chown(target.c_str(), row.owner, row.group), 0);
    ASSERT_EQ(::chmod(target.c_str(), row.mode), 0);
    ASSERT_EQ(::chown(folder.c_str(), row.folderOwner, row.folderGroup), 0);
    ASSERT_EQ(::chmod(folder.c_str(), row.folderMode), 0);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);

    const std::vector<uint8_t> image = MakeImage(2);
    const WriteResult result = WriteAsSaver(target, image);
    EXPECT_EQ(result.code, 0) << row.name << ": " << std::strerror(result.reason);
    EXPECT_EQ(ReadAll(target), image) << row.name;
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, row.owner) << row.name;
    EXPECT_EQ(after.st_gid, row.group) << row.name;
    EXPECT_EQ(after.st_mode & 07777, row.mode) << row.name;
    EXPECT_EQ(after.st_ino == before.st_ino, row.road == Road::InPlace) << row.name << ": the road taken";
    if (row.secondLink) {
      EXPECT_EQ(ReadAll(other), image) << row.name;
      EXPECT_EQ(after.st_nlink, 2u) << row.name;
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, row.secondLink ? (std::vector<std::string>{"other-name.bin", "shared.bin"})
                                    : std::vector<std::string>{"shared.bin"})
        << row.name << ": no temporary left";
  }
}

// A small tmpfs over `dir` in a mount namespace of the test's own, so that nothing outlives
// the test process. False (with the reason) where the system does not allow it.
bool MountSmallFileSystem(const fs::path& dir, const char* size, std::string* why) {
  if (::unshare(CLONE_NEWNS) != 0) {
    *why = std::string("no mount namespace: ") + std::strerror(errno);
    return false;
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", dir.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) != 0) {
    *why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    return false;
  }
  return true;
}

TEST_F(EdidFile, AFullDiskStillTakesASaveThatFitsInTheOldFile) {
  std::string why;
  if (!MountSmallFileSystem(dir_, "64k", &why)) GTEST_SKIP() << why;
  const fs::path target = dir_ / "full.bin";
  const std::vector<uint8_t> old = MakeImage(2);
  WriteBytes(target, old);
  // Fill every block that is left.
  {
    const int fd = ::open((dir_ / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const std::vector<char> chunk(4096, 'f');
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    ::close(fd);
  }
  struct stat before {};
  ASSERT_EQ(::stat(target.c_str(), &before), 0);

  // The same number of bytes needs no new room: they go in place.
  std::vector<uint8_t> image = MakeImage(2);
  image[20] = 0x42;
  int reason = 0;
  EXPECT_EQ(WriteEDIDFile(target.c_str(), image.data(), Size(image), &reason), 0) << std::strerror(reason);
  EXPECT_EQ(ReadAll(target), image);
  struct stat after {};
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);

  // A larger image needs room there is not: the old bytes stay, and the reason is said.
  std::vector<uint8_t> larger = MakeImage(64);
  EXPECT_EQ(WriteEDIDFile(target.c_str(), larger.data(), Size(larger), &reason), 2);
  EXPECT_EQ(reason, ENOSPC);
  EXPECT_EQ(ReadAll(target), image);
  EXPECT_EQ(Names(), (std::vector<std::string>{"filler", "full.bin"}));
  ::umount2(dir_.c_str(), MNT_DETACH);
}

}  // namespace
