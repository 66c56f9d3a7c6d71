/*
 * Locates the *.bin monitor images and loads them as bytes; lookups by name go through CorpusPath,
 * so an absent image raises an exception instead of yielding empty data.
 */
#include "common/corpus.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kestrune::test {

std::filesystem::path CorpusDir() { return KESTRUNE_CORPUS_DIR; }

std::vector<std::filesystem::path> CorpusFiles() {
  const std::filesystem::path dir = CorpusDir();
  std::error_code ec;
  // With the error_code overload a failed lookup counts as "no directory", so it ends in this
  // message and not in a filesystem_error.
  if (!std::filesystem::is_directory(dir, ec)) throw std::runtime_error("corpus folder missing: " + dir.string());
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".bin") files.push_back(entry.path());
  if (files.empty()) throw std::runtime_error("corpus folder holds no image: " + dir.string());
  // directory_iterator promises no order; sorting makes runs repeatable and gives front() a fixed
  // meaning.
  std::sort(files.begin(), files.end());
  return files;
}

std::filesystem::path CorpusPath(std::string_view name) {
  std::string file(name);
  if (!file.ends_with(".bin")) file += ".bin";
  const std::filesystem::path path = CorpusDir() / file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    throw std::runtime_error("corpus image " + file + " is missing from " + CorpusDir().string());
  return path;
}

std::vector<uint8_t> CorpusImage(std::string_view name) { return ReadFileBytes(CorpusPath(name)); }

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  // istreambuf_iterator skips no whitespace, so bytes such as 0x0A and 0x20 survive.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kestrune::test
