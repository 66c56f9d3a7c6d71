// Every CTA extension of every real image: decode, rewrite, decode again. The rewrite must
// be stable, keep every data block and detailed timing (up to the normalisations listed
// below), and read the same in edid-decode as the original.
#include "cea/codec/cea_extension.h"
#include "common/corpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "kind_test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Rewritten {
  std::string File;
  Bytes Original;
  Bytes Image;  // every CTA block that the writer accepts, rewritten
  std::vector<int32_t> Offsets;
  std::vector<int32_t> Refused;  // blocks the writer answered 14 for
};

const std::vector<Rewritten>& Corpus() {
  static const std::vector<Rewritten> All = [] {
    std::vector<Rewritten> Out;
    for (const auto& Path : kestrune::test::CorpusFiles()) {
      Rewritten R{Path.filename().string(), kestrune::test::ReadFileBytes(Path), {}, {}, {}};
      R.Image = R.Original;
      const auto Size = static_cast<uint32_t>(R.Image.size());
      uint8_t Count = 0;
      GetCEAExtensionNb(R.Image.data(), Size, &Count);
      for (uint8_t k = 0; k < Count; ++k) {
        _CEAEXTENSION Record;
        GetCEAExtension(R.Image.data(), Size, k, &Record);
        const uint8_t Code = SetCEAExtension(R.Image.data(), &Record, Size);
        (Code == kCEAOk ? R.Offsets : R.Refused).push_back(Record.BlockOffset_i);
      }
      if (Count > 0) Out.push_back(std::move(R));
    }
    return Out;
  }();
  return All;
}

// The data blocks of a revision 3 block as the walk frames them, each clipped at byte 126.
std::vector<Bytes> DataBlocks(const uint8_t* Block) {
  std::vector<Bytes> Out;
  if (Block[1] != 3) return Out;
  for (std::size_t p = 4; p < Block[2] && p <= 124;) {
    const std::size_t L = Block[p] & 0x1F;
    Out.emplace_back(Block + p, Block + p + std::min<std::size_t>(1 + L, 127 - p));
    p += 1 + L;
  }
  return Out;
}

std::vector<Bytes> Timings(const uint8_t* Block) {
  std::vector<Bytes> Out;
  const std::size_t d = Block[2];
  if (d == 0 || Block[1] < 1 || Block[1] > 3) return Out;
  for (std::size_t s = d; Out.size() < 6 && s + 18 <= 127 && (Block[s] | Block[s + 1]) != 0; s += 18)
    Out.emplace_back(Block + s, Block + s + 18);
  return Out;
}

// A field the writer normalises: the rewritten block is the original with its payload cut to
// a length and masked bit by bit. Each rule names the layout that says so.
struct Normalisation {
  const char* Name;
  const char* Reason;
  uint8_t Tag;
  int ExtendedTag;        // -1 for a tag code alone
  int PayloadLength;      // bytes after the header as written; -1: as the original, up to MaxLength
  int MaxLength;
  std::vector<uint8_t> Masks;  // for bytes 1.. of the block; missing entries keep the byte
};

const Normalisation kNormalisations[] = {
    {"speaker allocation reserved bits", "byte 1 bit 6 and byte 3 bits 7..3 have no flag", 4, -1, 3, 3,
     {0xBF, 0xFF, 0x07}},
    {"video capability extra bytes", "the layout holds one payload byte", 7, 0, 2, 2, {}},
    {"colorimetry reserved bits", "bits 5..4 of the second payload byte have no flag", 7, 5, 3, 3,
     {0xFF, 0xFF, 0xCF}},
    {"HDR static reserved bits", "EOTF bits 7..4 and descriptor bits 7..1 have no field", 7, 6, -1, 6,
     {0xFF, 0x0F, 0x01}},
};

std::optional<std::string> Explained(const Bytes& In, const Bytes& Out) {
  if (In.empty() || Out.empty()) return std::nullopt;
  const uint8_t Tag = In[0] >> 5;
  for (const Normalisation& N : kNormalisations) {
    if (N.Tag != Tag || (N.ExtendedTag >= 0 && (In.size() < 2 || In[1] != N.ExtendedTag))) continue;
    const std::size_t Length = N.PayloadLength >= 0
                                   ? static_cast<std::size_t>(N.PayloadLength)
                                   : std::min<std::size_t>(In.size() - 1, static_cast<std::size_t>(N.MaxLength));
    Bytes Expected{static_cast<uint8_t>(Tag << 5 | Length)};
    for (std::size_t i = 1; i <= Length; ++i) {
      const uint8_t Byte = i < In.size() ? In[i] : 0;
      Expected.push_back(i - 1 < N.Masks.size() ? Byte & N.Masks[i - 1] : Byte);
    }
    if (Expected == Out) return std::string(N.Name) + ": " + N.Reason;
  }
  return std::nullopt;
}

// Bit 0 of byte 17 means nothing while bits 6 and 5 are clear (no stereo).
bool SameTiming(const Bytes& In, const Bytes& Out) {
  Bytes Expected = In;
  if ((Expected[17] & 0x60) == 0) Expected[17] &= 0xFE;
  return Expected == Out;
}

TEST(CEACorpus, RewriteIsStable) {
  if (Corpus().empty()) GTEST_SKIP() << "no corpus folder";
  int Blocks = 0;
  for (const Rewritten& R : Corpus()) {
    SCOPED_TRACE(R.File);
    const auto Size = static_cast<uint32_t>(R.Image.size());
    for (int32_t Offset : R.Refused) {
      // A block that holds more than the writer's 121 bytes (a timing that ends at byte 125
      // or 126) is kept as it was.
      EXPECT_TRUE(std::equal(R.Image.begin() + Offset, R.Image.begin() + Offset + 128, R.Original.begin() + Offset));
    }
    uint8_t Count = 0;
    GetCEAExtensionNb(R.Image.data(), Size, &Count);
    for (uint8_t k = 0; k < Count; ++k) {
      _CEAEXTENSION First, Second;
      GetCEAExtension(R.Original.data(), Size, k, &First);
      GetCEAExtension(R.Image.data(), Size, k, &Second);
      if (std::find(R.Refused.begin(), R.Refused.end(), First.BlockOffset_i) != R.Refused.end()) continue;
      ++Blocks;
      EXPECT_TRUE(First == Second) << "block at " << First.BlockOffset_i;
      if (First.Revision_UB == 3 && First.pRoomConfigBlock_X.empty() && First.pSpeakerLocationBlock_X.empty()) {
        const int Written = (R.Image[First.BlockOffset_i + 2] - 4) + 18 * First.DTDNb_UB;
        EXPECT_EQ(GetCEAEmptySpace(&First), 121 - Written) << "block at " << First.BlockOffset_i;
      }
      Bytes Again = R.Image;
      ASSERT_EQ(SetCEAExtension(Again.data(), &Second, Size), kCEAOk);
      EXPECT_EQ(Again, R.Image) << "a second rewrite changed block at " << First.BlockOffset_i;
    }
  }
  EXPECT_GT(Blocks, 100);
}

TEST(CEACorpus, DataBlocksAndTimingsKept) {
  if (Corpus().empty()) GTEST_SKIP() << "no corpus folder";
  std::map<std::string, int> Hits;
  for (const Rewritten& R : Corpus()) {
    for (int32_t Offset : R.Offsets) {
      SCOPED_TRACE(R.File + " block at " + std::to_string(Offset));
      std::vector<Bytes> In = DataBlocks(R.Original.data() + Offset);
      std::vector<Bytes> Out = DataBlocks(R.Image.data() + Offset);
      std::sort(In.begin(), In.end());
      std::sort(Out.begin(), Out.end());
      std::vector<Bytes> OnlyIn, OnlyOut;
      std::set_difference(In.begin(), In.end(), Out.begin(), Out.end(), std::back_inserter(OnlyIn));
      std::set_difference(Out.begin(), Out.end(), In.begin(), In.end(), std::back_inserter(OnlyOut));
      // Every block that changed pairs with one rewritten block through a listed rule.
      for (const Bytes& Block : OnlyIn) {
        auto Match = OnlyOut.end();
        std::optional<std::string> Why;
        for (auto It = OnlyOut.begin(); It != OnlyOut.end() && !Why; ++It)
          if ((Why = Explained(Block, *It))) Match = It;
        if (!Why) {
          ADD_FAILURE() << "data block lost or changed: " << HexText(Block);
          continue;
        }
        ++Hits[*Why];
        OnlyOut.erase(Match);
      }
      for (const Bytes& Block : OnlyOut) ADD_FAILURE() << "data block that was not there: " << HexText(Block);

      const std::vector<Bytes> TimingsIn = Timings(R.Original.data() + Offset);
      const std::vector<Bytes> TimingsOut = Timings(R.Image.data() + Offset);
      ASSERT_EQ(TimingsIn.size(), TimingsOut.size());
      for (std::size_t i = 0; i < TimingsIn.size(); ++i) {
        EXPECT_TRUE(SameTiming(TimingsIn[i], TimingsOut[i])) << HexText(TimingsIn[i]) << " -> " << HexText(TimingsOut[i]);
        if (TimingsIn[i] != TimingsOut[i]) ++Hits["timing: stereo bit 0 alone means no stereo"];
      }
    }
  }
  for (const auto& [Why, Count] : Hits) std::printf("  %4d x %s\n", Count, Why.c_str());
}

// ---- edid-decode as an oracle ----

std::string RunEdidDecode(const Bytes& Image, const std::string& Tag) {
  const std::filesystem::path Path =
      std::filesystem::temp_directory_path() / ("kestrune-cea-" + std::to_string(::getpid()) + "-" + Tag + ".bin");
  {
    std::ofstream Out(Path, std::ios::binary);
    Out.write(reinterpret_cast<const char*>(Image.data()), static_cast<std::streamsize>(Image.size()));
  }
  std::string Text;
  if (FILE* Pipe = ::popen(("edid-decode -c --skip-sha '" + Path.string() + "' 2>&1").c_str(), "r")) {
    char Buffer[4096];
    std::size_t n;
    while ((n = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0) Text.append(Buffer, n);
    ::pclose(Pipe);
  }
  std::filesystem::remove(Path);
  return Text;
}

struct Report {
  std::vector<std::string> DataBlocks;  // titles of the CTA data blocks
  std::vector<std::string> Timings;     // every timing line of the CTA blocks
  std::vector<std::string> Failures;    // conformance failures, with their block
};

Report Parse(const std::string& Text) {
  Report R;
  std::istringstream In(Text);
  std::string Line, Section;
  bool InCTA = false, InFailures = false;
  while (std::getline(In, Line)) {
    if (Line == "Failures:") InFailures = true;
    else if (Line.rfind("Warnings:", 0) == 0 || Line.rfind("EDID conformity", 0) == 0) InFailures = false;
    if (InFailures) {
      if (Line.rfind("Block ", 0) == 0) Section = Line;
      else if (Line.rfind("  ", 0) == 0) R.Failures.push_back(Section + Line);
      continue;
    }
    if (Line.rfind("Block ", 0) == 0) InCTA = Line.find("CTA-861") != std::string::npos;
    else if (Line.rfind("Checksum", 0) == 0 || Line.rfind("----", 0) == 0) InCTA = false;
    if (!InCTA) continue;
    const std::size_t Indent = Line.find_first_not_of(' ');
    if (Indent == 2 && Line.find("Data Block") != std::string::npos) R.DataBlocks.push_back(Line);
    else if (Line.find("MHz") != std::string::npos || Line.find("front ") != std::string::npos)
      R.Timings.push_back(Line);
  }
  std::sort(R.DataBlocks.begin(), R.DataBlocks.end());
  std::sort(R.Timings.begin(), R.Timings.end());
  std::sort(R.Failures.begin(), R.Failures.end());
  return R;
}

TEST(CEACorpus, EdidDecodeReadsTheSame) {
  if (Corpus().empty()) GTEST_SKIP() << "no corpus folder";
  const std::vector<Rewritten>& All = Corpus();
  std::vector<std::string> Before(All.size()), After(All.size());
  const unsigned Threads = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
  {
    std::vector<std::jthread> Pool;
    for (unsigned t = 0; t < Threads; ++t)
      Pool.emplace_back([&, t] {
        for (std::size_t i = t; i < All.size(); i += Threads) {
          if (All[i].Image == All[i].Original) continue;
          Before[i] = RunEdidDecode(All[i].Original, std::to_string(i) + "a");
          After[i] = RunEdidDecode(All[i].Image, std::to_string(i) + "b");
        }
      });
  }
  int Compared = 0;
  for (std::size_t i = 0; i < All.size(); ++i) {
    if (All[i].Image == All[i].Original) continue;
    SCOPED_TRACE(All[i].File);
    ASSERT_FALSE(Before[i].empty()) << "edid-decode gave nothing (is it installed?)";
    const Report A = Parse(Before[i]), B = Parse(After[i]);
    EXPECT_EQ(A.DataBlocks, B.DataBlocks);
    EXPECT_EQ(A.Timings, B.Timings);
    std::vector<std::string> New;
    std::set_difference(B.Failures.begin(), B.Failures.end(), A.Failures.begin(), A.Failures.end(),
                        std::back_inserter(New));
    for (const std::string& Failure : New) ADD_FAILURE() << "new conformance failure: " << Failure;
    ++Compared;
  }
  EXPECT_GT(Compared, 50);
}

}  // namespace
