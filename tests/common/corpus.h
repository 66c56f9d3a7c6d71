#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune::test {

// The folder of the real monitor images (tests/data/corpus unless the build sets another).
std::filesystem::path CorpusDir();

// The real monitor images (*.bin) of the corpus folder, sorted by name. Throws when the folder
// is missing or holds no image, so that a misplaced corpus cannot turn the corpus tests into
// silent no-ops.
std::vector<std::filesystem::path> CorpusFiles();

// The path of corpus image `name` ("ACR0739-658956F71D7D", ".bin" optional). Throws when the
// image is not there: a test that names an image fails without it, it never skips.
std::filesystem::path CorpusPath(std::string_view name);

// The bytes of corpus image `name`; throws as CorpusPath does.
std::vector<uint8_t> CorpusImage(std::string_view name);

// The whole file as bytes; throws std::runtime_error when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);

}  // namespace kestrune::test
