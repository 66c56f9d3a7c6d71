#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kestrune::test {

// The real monitor images (*.bin) of the corpus folder, sorted by name. Throws when
// the folder is missing while running under CI, so that a misplaced corpus cannot
// turn the corpus tests into silent no-ops; elsewhere it returns an empty list.
std::vector<std::filesystem::path> CorpusFiles();

// The whole file as bytes; throws std::runtime_error when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);

}  // namespace kestrune::test
