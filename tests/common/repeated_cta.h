#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "common/corpus.h"
#include "edid/edid.h"

namespace kestrune::test {

// A real TV's image (base block and its CTA block of twelve data blocks of ten kinds,
// detailed timings behind them), the CTA block repeated until the image holds `blocks`
// blocks. The base block is switched to EDID 1.4, so that no block map is inserted and
// every size holds exactly its CTA blocks. Empty below two blocks; throws without the image.
inline std::vector<uint8_t> RepeatedCTAImage(int blocks) {
  if (blocks < 2) return {};
  const std::vector<uint8_t> bytes = CorpusImage("HEC0030-EB2CD50F545F");
  if (bytes.size() < 256 || bytes[128] != 0x02) return {};
  std::vector<uint8_t> image(bytes.begin(), bytes.begin() + 128);
  image[19] = 4;
  image[126] = static_cast<uint8_t>(blocks - 1);
  for (int b = 1; b < blocks; ++b) image.insert(image.end(), bytes.begin() + 128, bytes.begin() + 256);
  SetChecksum(image.data(), static_cast<uint32_t>(image.size()));
  return image;
}

}  // namespace kestrune::test
