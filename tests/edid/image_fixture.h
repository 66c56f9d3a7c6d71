#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "edid/edid_block.h"

namespace edid_test {

// An image of `blocks` blocks: block 0 gets the header and the extension count, every block a
// sound checksum, so a test starts from a valid image and sees only its own change.
inline std::vector<uint8_t> MakeImage(uint32_t blocks) {
  std::vector<uint8_t> image(blocks * kEdidBlockSize, 0);
  for (uint32_t i = 0; i < 8; ++i) image[i] = kEdidHeader[i];
  image[126] = static_cast<uint8_t>(blocks - 1);
  for (uint32_t k = 1; k < blocks; ++k) image[k * kEdidBlockSize] = 0x02;
  SetChecksum(image.data(), static_cast<uint32_t>(image.size()));
  return image;
}

// The refusal idiom: a two-block image whose block 1 checksum is wrong. A refused Set must leave
// it byte for byte (block 1 stays wrong); an accepted Set must repair it, proving that its
// checksum pass covered the whole image and not just block 0.
inline std::vector<uint8_t> MakeSpoiltImage() {
  std::vector<uint8_t> image = MakeImage(2);
  image[kEdidBlockSize + 127] ^= 0x5A;
  return image;
}

// The spoilt image with every byte after the header (block 0's checksum aside) holding a
// non-zero pattern, so a refused Set that clears or zeroes bytes before refusing is seen.
inline std::vector<uint8_t> MakePatternedImage() {
  std::vector<uint8_t> image = MakeSpoiltImage();
  for (uint32_t i = 8; i < 126; ++i) image[i] = static_cast<uint8_t>(0xA0 + i * 7);
  SetChecksum(image.data(), kEdidBlockSize);  // block 0 alone: block 1 stays spoilt
  return image;
}

inline uint32_t Size(const std::vector<uint8_t>& image) { return static_cast<uint32_t>(image.size()); }

// A record with every byte 0xA5, so that a field a decoder should not touch shows if it did.
template <typename Record>
Record Sentinel() {
  Record record;
  std::memset(&record, 0xA5, sizeof record);
  return record;
}

// The whole file; empty when it cannot be read.
inline std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder under /tmp, removed with everything in it when the test ends.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix) {
    std::string name = "/tmp/" + prefix + "-XXXXXX";
    if (::mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ~TempDir() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  // Every name in the folder, sorted: a failed or finished write must leave no temporary behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace edid_test
