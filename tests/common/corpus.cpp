/*
 * Supplies corpus tests with image paths and file contents, throwing on a failed open so that a
 * test cannot run on an empty buffer by mistake.
 */
#include "common/corpus.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kestrune::test {

std::vector<std::filesystem::path> CorpusFiles() {
  const std::filesystem::path dir = KESTRUNE_CORPUS_DIR;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    // The variable only has to exist; its value is not looked at.
    if (std::getenv("CI") != nullptr)
      throw std::runtime_error("corpus folder missing: " + dir.string());
    return files;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".bin") files.push_back(entry.path());
  // Directory iteration has no guaranteed order, so sorting keeps runs comparable.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kestrune::test
