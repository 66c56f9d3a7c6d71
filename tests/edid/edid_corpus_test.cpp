// Real monitor images through the whole codec: every Get/Set pair must give the image back, and
// our decoding must agree with the independent edid-decode.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/corpus.h"
#include "edid/edid.h"
#include "image_fixture.h"

namespace {

using Image = std::vector<uint8_t>;
// Per byte of block 0, the bits a Get then Set may change (the fields normalised on encode).
using Mask = std::array<uint8_t, 128>;

struct Report {
  std::map<std::string, int> hits;  // reason -> number of images
  void Hit(const std::string& reason) { ++hits[reason]; }
};

// Runs one Get/Set pair on a copy of `base` and checks that only the masked bits changed, that
// the extension blocks are untouched and that every checksum is sound. `set` returns the Set's
// code; a refused Set must leave the copy exactly as it was.
template <typename Pair>
void CheckPair(const std::string& file, const char* what, const Image& base, const Mask& allowed, Pair pair) {
  Image work = base;
  const int code = pair(work);
  if (code != 0) {
    EXPECT_EQ(work, base) << file << ": refused " << what << " (code " << code << ") wrote bytes";
    return;
  }
  EXPECT_EQ(VerifyChecksum(work.data(), static_cast<uint32_t>(work.size())), 0) << file << ": " << what;
  for (uint32_t i = 0; i < 127; ++i)
    EXPECT_EQ((work[i] ^ base[i]) & ~allowed[i], 0)
        << file << ": " << what << " changed byte " << i << " from " << int(base[i]) << " to " << int(work[i]);
  EXPECT_TRUE(std::equal(work.begin() + 128, work.end(), base.begin() + 128)) << file << ": " << what;
}

void MaskRange(Mask& m, uint32_t from, uint32_t to) {  // whole bytes from..to inclusive
  for (uint32_t i = from; i <= to; ++i) m[i] = 0xFF;
}

// The normal forms, in one place: the bits a Get then Set may rewrite because they carry nothing.
// Everything else, reserved bits and fill included, must come back byte for byte.
//  - a detailed timing's d17 bit 0 with bits 6-5 clear (no stereo) is written 0;
//  - a dummy descriptor (0x10) is written as zeros after its tag.
// Two kinds of descriptor are refused rather than written, and must then stay as they were: a
// reserved timing support (3, 5-7; the page keeps such bytes itself) and a manufacturer or
// undefined tag.
Mask NormalForms(const uint8_t* d, uint32_t o, bool timing, Report& report, bool* pRefusalAllowed) {
  Mask m{};
  *pRefusalAllowed = false;
  if (timing) {
    m[o + 17] = 0x01;
    if ((d[17] & 0x61) == 0x01) report.Hit("DTD d17 bit 0 without bits 6-5 (no stereo): written 0");
    return m;
  }
  const uint8_t tag = d[3];
  if (tag == 0x10) {
    MaskRange(m, o, o + 17);
    bool zero = d[2] == 0 && d[4] == 0;
    for (uint32_t i = 5; i < 18; ++i) zero = zero && d[i] == 0;
    if (!zero) report.Hit("dummy descriptor with bytes besides its tag: written as zeros");
  } else if (tag == 0xFD) {
    const uint8_t support = d[10] & 7;
    if (support == 3 || support > 4) {
      *pRefusalAllowed = true;
      report.Hit("range limits with a reserved timing support: Set refuses");
    }
  } else if (tag < 0xF7) {
    *pRefusalAllowed = true;
    report.Hit("display descriptor with a manufacturer or undefined tag: Set refuses");
  }
  return m;
}

// Every Get/Set pair of the base block on one image, as a commit of that field or descriptor
// does it: only the normal forms may change.
void RoundTrip(const std::string& file, Image base, Report& report) {
  ASSERT_GE(base.size(), 128u) << file;
  const auto size = static_cast<uint32_t>(base.size());
  SetChecksum(base.data(), size);  // the pairs are compared with the image as the load road leaves it
  const Mask none{};

  if (base[8] & 0x80) report.Hit("manufacturer ID byte 8 bit 7 (reserved) set: kept");
  CheckPair(file, "manufacturer", base, none, [&](Image& im) {
    char name[4];
    GetIdManufacturerName(im.data(), name);
    return SetIdManufacturerName(im.data(), name, size);
  });
  CheckPair(file, "product code", base, none, [&](Image& im) {
    char code[5];
    GetIdProductCode(im.data(), code);
    return SetIdProductCode(im.data(), code, size);
  });
  CheckPair(file, "serial", base, none, [&](Image& im) {
    uint32_t serial = 0;
    GetIdSerialNumber(im.data(), &serial);
    SetIdSerialNumber(im.data(), &serial, size);
    return 0;
  });
  if (base[16] >= 55 && base[16] != 0xFF) report.Hit("week 55 to 254: Set refuses, the image stays");
  CheckPair(file, "manufacture time", base, none, [&](Image& im) {
    _MANUFACTURETIME t{};
    GetTimeManufacture(im.data(), &t);
    const int code = SetTimeManufacture(im.data(), &t, size);
    EXPECT_TRUE(code == 0 || (base[16] >= 55 && base[16] != 0xFF)) << file;
    return code;
  });
  CheckPair(file, "version", base, none, [&](Image& im) {
    _EDIDSTRUCTURE v{};
    GetEDIDVersion(im.data(), &v);
    SetEDIDVersion(im.data(), &v, size);
    return 0;
  });
  CheckPair(file, "video input", base, none, [&](Image& im) {
    _VIDEOINPUTDEF v{};
    GetVideoInputDef(im.data(), &v);
    SetVideoInputDef(im.data(), &v, size);
    return 0;
  });
  CheckPair(file, "screen size", base, none, [&](Image& im) {
    _SCREENSIZE s{RatioScreenSize, 0, 0, 0.0f};  // undefined stays undefined (00 00)
    GetScreenSize(im.data(), &s);
    const int code = SetScreenSize(im.data(), &s, size);
    EXPECT_EQ(code, 0) << file;
    return code;
  });
  CheckPair(file, "gamma", base, none, [&](Image& im) {
    float gamma = 0.0f;  // undefined (FF) is written back from 0.0
    GetGamma(im.data(), &gamma);
    const int code = SetGamma(im.data(), &gamma, size);
    EXPECT_EQ(code, 0) << file;
    return code;
  });
  CheckPair(file, "feature support", base, none, [&](Image& im) {
    _FEATURESUPPORT f{};
    GetFeatureSupport(im.data(), &f);
    SetFeatureSupport(im.data(), &f, im[20] >> 7, size, im[19]);
    return 0;
  });
  CheckPair(file, "chromaticity", base, none, [&](Image& im) {
    _CHROMAPOINT c{};
    GetChromaticity(im.data(), &c);
    SetChromaticity(im.data(), &c, size);
    return 0;
  });
  // The manufacturer's timing bits (byte 37, bits 6-0) are kept by the encoder: no mask.
  if (base[37] & 0x7F) report.Hit("manufacturer timings in byte 37 bits 6-0: kept");
  CheckPair(file, "established timings", base, none, [&](Image& im) {
    _ESTABLISHEDTIMINGS e{};
    GetEstablishedTimings(im.data(), &e);
    SetEstablishedTimings(im.data(), &e, size);
    return 0;
  });
  bool zeroEntry = false;
  for (int i = 0; i < 8; ++i) zeroEntry = zeroEntry || base[38 + 2 * i] == 0;
  if (zeroEntry) report.Hit("standard timing with first byte 00 (248 px): Set refuses all eight");
  CheckPair(file, "standard timings", base, none, [&](Image& im) {
    _STANDARDTIMING t[8];
    GetStandardTimings(im.data(), t);
    const int code = SetStandardTimings(im.data(), t, size);
    EXPECT_TRUE(code == 0 || (code == 1 && zeroEntry)) << file << " code " << code;
    return code;
  });

  for (uint8_t n = 1; n <= 4; ++n) {
    const uint32_t o = DescriptorSlotOffset(n);
    const std::string what = "descriptor " + std::to_string(n);
    const bool timing = GetBlockType(base.data(), n) == 0;
    if (!timing && n == 1) {
      report.Hit("slot 1 holds a display descriptor: not decoded as one");
      continue;
    }
    bool refusalAllowed = false;
    const Mask m = NormalForms(base.data() + o, o, timing, report, &refusalAllowed);
    CheckPair(file, what.c_str(), base, m, [&](Image& im) {
      if (timing) {
        _DETAILEDTIMING t{};
        EXPECT_EQ(GetDetailedTimingDescriptor(im.data(), &t, n), 0);
        return static_cast<int>(SetDetailedTimingDescriptor(im.data(), &t, n, size));
      }
      _DISPLAYDESCRIPTOR x{};
      EXPECT_EQ(GetDisplayDescriptor(im.data(), &x, n), 0);
      const int code = SetDisplayDescriptor(im.data(), &x, n, size);
      EXPECT_TRUE(code == 0 || refusalAllowed) << file << " " << what << " code " << code;
      return code;
    });
  }
}

// The folder holds exactly the images its manifest lists, each with the listed block count and
// extension tags: an image lost or changed in the repository fails here, whichever test uses it.
TEST(EdidCorpus, FolderHoldsExactlyTheImagesOfItsManifest) {
  std::ifstream manifest(kestrune::test::CorpusDir() / "MANIFEST.tsv");
  ASSERT_TRUE(manifest) << "no MANIFEST.tsv in " << kestrune::test::CorpusDir();
  std::string line;
  std::getline(manifest, line);  // the column names
  std::vector<std::string> listed;
  while (std::getline(manifest, line)) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    ASSERT_GE(cells.size(), 4u) << line;
    const std::string& file = cells[0];
    listed.push_back(file);
    const Image bytes = kestrune::test::CorpusImage(file);
    EXPECT_EQ(bytes.size() % 128, 0u) << file;
    EXPECT_EQ(std::to_string(bytes.size() / 128), cells[3]) << file;
    std::string tags;
    for (std::size_t b = 1; b < bytes.size() / 128; ++b) {
      char tag[4];
      std::snprintf(tag, sizeof tag, "%02X", bytes[128 * b]);
      tags += (tags.empty() ? "" : " ") + std::string(tag);
    }
    EXPECT_EQ(tags, cells.size() > 4 ? cells[4] : std::string()) << file;
  }
  std::vector<std::string> present;
  for (const auto& path : kestrune::test::CorpusFiles()) present.push_back(path.filename().string());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(present, listed);
  EXPECT_EQ(listed.size(), 363u);
}

TEST(EdidCorpus, EveryGetThenSetGivesTheImageBack) {
  const auto files = kestrune::test::CorpusFiles();
  Report report;
  for (const auto& path : files) RoundTrip(path.filename().string(), kestrune::test::ReadFileBytes(path), report);
  for (const auto& [reason, count] : report.hits) std::printf("  %4d x %s\n", count, reason.c_str());
}

// What real images carry and no field names, one row per kind: each must survive its Get/Set.
TEST(EdidCorpus, ReservedBitsAndFillSurviveGetThenSet) {
  struct Row {
    const char* what;
    uint32_t offset;  // where `bytes` go in an otherwise plain image
    std::vector<uint8_t> bytes;
  };
  const Row rows[] = {
      {"text descriptor with reserved d4", 72, {0, 0, 0, 0xFC, 0x01, 'A', 'B', 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
                                                0x20, 0x20, 0x20, 0x20}},
      {"range limits, support 01, fill other than 0A 20..", 72,
       {0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"range limits, support byte 0x34 (read as CVT)", 72,
       {0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0x34, 0x11, 0x00, 0x00, 0xC0, 0x20, 0x00, 60}},
      {"range limits, CVT bytes with unnamed bits", 72,
       {0, 0, 0, 0xFD, 0xA0, 50, 75, 30, 83, 17, 0x04, 0x11, 0x00, 0x00, 0xC7, 0x27, 0x0F, 60}},
      {"0xFA with d17 other than 0A", 72,
       {0, 0, 0, 0xFA, 0, 0x81, 0xC0, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00}},
      {"0xF9 with a version other than 03", 72,
       {0, 0, 0, 0xF9, 0, 0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"0xF7 with bits after the last timing", 72,
       {0, 0, 0, 0xF7, 0, 0x0A, 0x80, 0, 0, 0, 0, 0x1F, 0x01, 0, 0, 0, 0, 0x40}},
      {"manufacturer byte 8 bit 7", 8, {0x84, 0x21}},
  };
  Report report;
  for (const Row& row : rows) {
    Image image = edid_test::MakeImage(1);
    for (uint8_t n = 2; n <= 4; ++n) image[DescriptorSlotOffset(n) + 3] = 0x10;
    std::copy(row.bytes.begin(), row.bytes.end(), image.begin() + row.offset);
    RoundTrip(row.what, image, report);
  }
}

// ---- edid-decode as an oracle ----

struct Oracle {
  std::string manufacturer;
  long model = -1;
  std::string made;  // "week W of Y", "Y" or "model Y"
  std::string version;
  std::string size;  // "H x V", "variable" or "landscape"/"portrait"
  double aspect = 0;
  struct Dtd {
    double mhz;
    long hActive, vActive, hBlank, vBlank;
    bool interlaced;
  };
  std::vector<Dtd> dtds;
};

std::string RunEdidDecode(const std::filesystem::path& path) {
  const std::string name = path.string();
  if (name.find('\'') != std::string::npos) return {};
  const std::string cmd = "edid-decode -s -L --skip-sha '" + name + "' 2>/dev/null";
  std::string out;
  if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    ::pclose(pipe);
  }
  return out;
}

Oracle Parse(const std::string& text) {
  Oracle o;
  std::istringstream in(text);
  std::string line;
  bool inBase = false;
  static const std::regex manu(R"(^\s+Manufacturer: (\S+))");
  static const std::regex model(R"(^\s+Model: (\d+))");
  static const std::regex madeWeek(R"(^\s+Made in: week (\d+) of (\d+))");
  static const std::regex madeYear(R"(^\s+Made in: (\d+)\s*$)");
  static const std::regex modelYear(R"(^\s+Model year: (\d+))");
  static const std::regex version(R"(^\s+EDID Structure Version & Revision: (\d+\.\d+))");
  static const std::regex size(R"(^\s+Maximum image size: (\d+) cm x (\d+) cm)");
  static const std::regex aspect(R"(^\s+Aspect ratio: ([\d.]+) \((landscape|portrait)\))");
  static const std::regex dtd(R"(^\s+DTD\s+\d+:\s+(\d+)x(\d+)(i?)\s.*\s([\d.]+) MHz)");
  static const std::regex porch(R"(^\s+([HV])front\s+(-?\d+) [HV]sync\s+(\d+) [HV]back\s+(-?\d+))");
  std::smatch m;
  while (std::getline(in, line)) {
    if (line.rfind("Block 0,", 0) == 0) inBase = true;
    else if (line.rfind("Block ", 0) == 0 || line.rfind("----", 0) == 0) inBase = false;
    if (!inBase) continue;
    if (std::regex_search(line, m, manu)) o.manufacturer = m[1];
    else if (std::regex_search(line, m, model)) o.model = std::stol(m[1]);
    else if (std::regex_search(line, m, madeWeek)) o.made = "week " + m[1].str() + " of " + m[2].str();
    else if (std::regex_search(line, m, madeYear)) o.made = m[1];
    else if (std::regex_search(line, m, modelYear)) o.made = "model " + m[1].str();
    else if (std::regex_search(line, m, version)) o.version = m[1];
    else if (std::regex_search(line, m, size)) o.size = m[1].str() + " x " + m[2].str();
    else if (line.find("Image size is variable") != std::string::npos) o.size = "variable";
    else if (std::regex_search(line, m, aspect)) {
      o.size = m[2];
      o.aspect = std::stod(m[1]);
    }
    else if (std::regex_search(line, m, dtd))
      o.dtds.push_back({std::stod(m[4]), std::stol(m[1]), std::stol(m[2]), -1, -1, m[3] == "i"});
    else if (std::regex_search(line, m, porch) && !o.dtds.empty()) {
      // The second line of an interlaced timing repeats the vertical values for the other field.
      const long blank = std::stol(m[2]) + std::stol(m[3]) + std::stol(m[4]);
      if (m[1] == "H") o.dtds.back().hBlank = blank;
      else if (o.dtds.back().vBlank < 0) o.dtds.back().vBlank = blank;
    }
  }
  return o;
}

// Bytes 21 and 22 as we decode them against edid-decode's line.
void ExpectSameScreenSize(const Image& image, const Oracle& o, const std::string& file) {
  _SCREENSIZE s{};
  if (GetScreenSize(image.data(), &s) == 1) {
    EXPECT_EQ(o.size, "variable") << file;
  } else if (s.Ratio == RatioScreenSize) {
    EXPECT_EQ(o.size, std::to_string(s.HSize_UB) + " x " + std::to_string(s.VSize_UB)) << file;
  } else if (image[19] < 4) {
    // A real disagreement, and edid-decode is right for such an image: the aspect-ratio form of
    // bytes 21-22 exists only from EDID 1.4 on, and under 1.3 one zero byte means the size is
    // undefined. Our Get reads the ratio whatever the revision, as the window's design asks;
    // the bytes themselves survive a Get/Set round trip, which is what an editor owes the user.
    EXPECT_EQ(o.size, "variable") << file;
  } else {
    EXPECT_EQ(o.size, s.Ratio == RatioLandscape ? "landscape" : "portrait") << file;
    EXPECT_NEAR(o.aspect, s.AspectRatio_f, 0.0051) << file;  // edid-decode prints two decimals
  }
}

TEST(EdidCorpus, AgreesWithEdidDecode) {
  const auto files = kestrune::test::CorpusFiles();
  // One edid-decode per image, spread over a few threads so the test stays quick.
  std::vector<std::string> outputs(files.size());
  const unsigned threads = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
  {
    std::vector<std::jthread> pool;
    for (unsigned t = 0; t < threads; ++t)
      pool.emplace_back([&, t] {
        for (size_t i = t; i < files.size(); i += threads) outputs[i] = RunEdidDecode(files[i]);
      });
  }
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string file = files[i].filename().string();
    ASSERT_FALSE(outputs[i].empty()) << "edid-decode gave nothing for " << file << " (is it installed?)";
    const Oracle o = Parse(outputs[i]);
    const Image image = kestrune::test::ReadFileBytes(files[i]);

    char manu[4];
    GetIdManufacturerName(image.data(), manu);
    EXPECT_EQ(o.manufacturer, manu) << file;

    char code[5];
    GetIdProductCode(image.data(), code);
    EXPECT_EQ(o.model, std::stol(code, nullptr, 16)) << file;

    _MANUFACTURETIME t{};
    GetTimeManufacture(image.data(), &t);
    const std::string year = std::to_string(1990 + t.Year_UB);
    const std::string made = t.ModelYear_B ? "model " + year
                             : t.Week_UB == 0 ? year
                                              : "week " + std::to_string(t.Week_UB) + " of " + year;
    EXPECT_EQ(o.made, made) << file;

    _EDIDSTRUCTURE v{};
    GetEDIDVersion(image.data(), &v);
    EXPECT_EQ(o.version, std::to_string(v.Version_UB) + "." + std::to_string(v.Revision_UB)) << file;

    ExpectSameScreenSize(image, o, file);

    std::vector<_DETAILEDTIMING> ours;
    for (uint8_t n = 1; n <= 4; ++n) {
      _DETAILEDTIMING d{};
      if (GetDetailedTimingDescriptor(image.data(), &d, n) == 0) ours.push_back(d);
    }
    ASSERT_EQ(o.dtds.size(), ours.size()) << file;
    for (size_t k = 0; k < ours.size(); ++k) {
      const _DETAILEDTIMING& d = ours[k];
      const Oracle::Dtd& e = o.dtds[k];
      EXPECT_NEAR(e.mhz * 100.0, d.PixelClock_UW, 1e-3) << file << " DTD " << k + 1;
      EXPECT_EQ(e.hActive, d.HActive_UW) << file << " DTD " << k + 1;
      EXPECT_EQ(e.hBlank, d.HBlank_UW) << file << " DTD " << k + 1;
      EXPECT_EQ(e.vBlank, d.VBlank_UW) << file << " DTD " << k + 1;
      EXPECT_EQ(e.interlaced, d.Interlaced_B != 0) << file << " DTD " << k + 1;
      // Not a disagreement: for an interlaced timing edid-decode reports the frame height, while
      // the descriptor (and our record) hold the lines of one field.
      EXPECT_EQ(e.vActive, d.Interlaced_B ? 2 * d.VActive_UW : d.VActive_UW) << file << " DTD " << k + 1;
    }
  }
}

TEST(EdidCorpus, AspectRatiosAgreeWithEdidDecode) {
  // No corpus image stores an aspect ratio, so a few are made here from a real image.
  const auto files = kestrune::test::CorpusFiles();
  Image base = kestrune::test::ReadFileBytes(files.front());
  base.resize(128);
  base[126] = 0;
  const edid_test::TempDir dir("kestrune-aspect");
  ASSERT_TRUE(dir.ok());
  struct Case {
    uint8_t revision, b21, b22;
  };
  const Case cases[] = {{4, 0x4F, 0}, {4, 0, 0x4F}, {4, 0xFF, 0}, {4, 0, 0xFF}, {4, 1, 0}, {3, 0x4F, 0}, {3, 0, 0x4F}};
  for (const Case& c : cases) {
    Image image = base;
    image[19] = c.revision;
    image[21] = c.b21;
    image[22] = c.b22;
    const std::string path = (dir.path() / "aspect.bin").string();
    ASSERT_EQ(WriteEDIDFile(path.c_str(), image.data(), 128), 0);
    const Oracle o = Parse(RunEdidDecode(path));
    ExpectSameScreenSize(image, o, "revision " + std::to_string(c.revision) + " bytes " + std::to_string(c.b21) +
                                       "," + std::to_string(c.b22));
  }
}

}  // namespace
