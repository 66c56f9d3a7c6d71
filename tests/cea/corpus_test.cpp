// Every CTA extension of every real image: decode, rewrite, decode again. The rewrite must
// be stable, keep every data block and detailed timing (up to the normalisations listed
// below), and read the same in edid-decode as the original.
#include "cea/codec/cea_extension.h"
#include "common/corpus.h"
#include "edid/edid_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "extension_fixture.h"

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
      const uint8_t Count = ExtensionCount(R.Image);
      for (uint8_t k = 0; k < Count; ++k) {
        _CEAEXTENSION Record = Decoded(R.Image, k);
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
  for (std::size_t p = 4; p < Block[2] && p <= 126;) {
    const std::size_t L = Block[p] & 0x1F;
    Out.emplace_back(Block + p, Block + p + std::min<std::size_t>(1 + L, 127 - p));
    p += 1 + L;
  }
  return Out;
}

// Whether the last data block's length takes it past byte 2's start of the timings.
bool LastDataBlockRunsIntoTimings(const uint8_t* Block) {
  std::size_t End = 4;
  for (const Bytes& B : DataBlocks(Block)) End += 1 + (B[0] & 0x1F);
  return Block[1] == 3 && End > Block[2];
}

std::vector<Bytes> Timings(const uint8_t* Block) {
  std::vector<Bytes> Out;
  const std::size_t d = Block[2];
  if (d == 0 || Block[1] < 1 || Block[1] > 3) return Out;
  for (std::size_t s = d; Out.size() < 6 && s + 18 <= 127 && (Block[s] | Block[s + 1]) != 0; s += 18)
    Out.emplace_back(Block + s, Block + s + 18);
  return Out;
}

// The bytes after the timings up to byte 126, without the trailing zero fill.
Bytes Tail(const uint8_t* Block) {
  const std::size_t d = Block[2];
  std::size_t Start = d == 0 ? 4 : std::max<std::size_t>(4, d + 18 * Timings(Block).size());
  std::size_t End = 127;
  while (End > Start && Block[End - 1] == 0) --End;
  return Bytes(Block + std::min(Start, End), Block + End);
}

// The normal forms: the only changes a rewrite makes to bytes nobody edited, because they
// carry nothing. Each turns a block as read into the form the writer gives it.
struct NormalForm {
  const char* Name;
  bool (*Applies)(const Bytes& Timing);
  void (*Normalise)(Bytes& Timing);
};

const NormalForm kTimingNormalForms[] = {
    {"timing: stereo bit 0 alone means no stereo", [](const Bytes& T) { return (T[17] & 0x61) == 0x01; },
     [](Bytes& T) { T[17] &= 0xFE; }},
};

Bytes NormalTiming(Bytes Timing, std::map<std::string, int>& Hits) {
  for (const NormalForm& Form : kTimingNormalForms) {
    if (!Form.Applies(Timing)) continue;
    Form.Normalise(Timing);
    ++Hits[Form.Name];
  }
  return Timing;
}

TEST(CEACorpus, RewriteIsStable) {
  ASSERT_FALSE(Corpus().empty()) << "no corpus image holds a CTA extension";
  int Blocks = 0;
  for (const Rewritten& R : Corpus()) {
    SCOPED_TRACE(R.File);
    const auto Size = static_cast<uint32_t>(R.Image.size());
    for (int32_t Offset : R.Refused) {
      // A block the writer refuses is kept as it was.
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
      // Every element's free-space term is the bytes its writer gives back.
      for (const CEAKindInfo& Kind : CEAKinds()) {
        for (std::size_t i = 0; i < Kind.Count(&First); ++i) {
          Bytes Out;
          Kind.Encode(&First, i, Out);
          EXPECT_EQ(Kind.EmptySpace(&First, i), Out.size()) << Kind.Name << " at " << First.BlockOffset_i;
        }
      }
      if (First.Revision_UB == 3) {
        const int Written = (R.Image[First.BlockOffset_i + 2] - 4) + 18 * First.DTDNb_UB +
                            static_cast<int>(First.Tail_UB.size());
        EXPECT_EQ(GetCEAEmptySpace(&First), 123 - Written) << "block at " << First.BlockOffset_i;
      }
      Bytes Again = R.Image;
      ASSERT_EQ(SetCEAExtension(Again.data(), &Second, Size), kCEAOk);
      EXPECT_EQ(Again, R.Image) << "a second rewrite changed block at " << First.BlockOffset_i;
    }
  }
  EXPECT_GT(Blocks, 100);
}

// One edit per row, applied to the record before the rewrite; the flag it changes is the
// only header byte allowed to differ.
struct Edit {
  const char* Name;
  void (*Apply)(_CEAEXTENSION&);
  uint8_t FlagMask;  // byte 3 bits the edit may change
};

const Edit kEdits[] = {
    {"no edit", [](_CEAEXTENSION&) {}, 0x00},
    {"underscan flag", [](_CEAEXTENSION& r) { r.Underscan_B = r.Underscan_B != 0 ? 0 : 1; }, 0x80},
};

TEST(CEACorpus, EveryByteKeptThroughARewrite) {
  ASSERT_FALSE(Corpus().empty()) << "no corpus image holds a CTA extension";
  std::map<std::string, int> Hits;
  int Blocks = 0;
  for (const auto& Path : kestrune::test::CorpusFiles()) {
    const Bytes Original = kestrune::test::ReadFileBytes(Path);
    const auto Size = static_cast<uint32_t>(Original.size());
    const uint8_t Count = ExtensionCount(Original);
    for (uint8_t k = 0; k < Count; ++k) {
      for (const Edit& E : kEdits) {
        _CEAEXTENSION Record = Decoded(Original, k);
        if (Record.Revision_UB < 1 || Record.Revision_UB > 3) continue;
        if (Record.Revision_UB == 1 && E.FlagMask != 0) continue;  // revision 1 has no flags
        SCOPED_TRACE(Path.filename().string() + " block at " + std::to_string(Record.BlockOffset_i) + ", " + E.Name);
        E.Apply(Record);
        Bytes Image = Original;
        const uint8_t Code = SetCEAExtension(Image.data(), &Record, Size);
        const uint8_t* In = Original.data() + Record.BlockOffset_i;
        ASSERT_EQ(Code, kCEAOk);
        ++Blocks;
        const uint8_t* Out = Image.data() + Record.BlockOffset_i;
        EXPECT_EQ(In[3] & ~E.FlagMask, Out[3] & ~E.FlagMask);
        if (LastDataBlockRunsIntoTimings(In)) {
          // Read as ending at byte 2 and written back as read: the whole block comes back.
          for (std::size_t i = 0; i < 127; ++i) {
            if (i == 3) continue;
            EXPECT_EQ(In[i], Out[i]) << "byte " << i << " of a block whose last data block runs past byte 2";
          }
          ++Hits["kept byte for byte: a data block runs past byte 2"];
        }

        // Data blocks byte for byte; the writer may regroup them by kind, but an override
        // block that was first stays first.
        std::vector<Bytes> BlocksIn = DataBlocks(In), BlocksOut = DataBlocks(Out);
        if (!BlocksIn.empty() && BlocksIn[0].size() > 1 && BlocksIn[0][0] >> 5 == 7 && BlocksIn[0][1] == 0x78) {
          ASSERT_FALSE(BlocksOut.empty());
          EXPECT_EQ(HexText(BlocksOut[0]), HexText(BlocksIn[0])) << "override block no longer first";
        }
        std::sort(BlocksIn.begin(), BlocksIn.end());
        std::sort(BlocksOut.begin(), BlocksOut.end());
        std::vector<Bytes> Lost, Added;
        std::set_difference(BlocksIn.begin(), BlocksIn.end(), BlocksOut.begin(), BlocksOut.end(), std::back_inserter(Lost));
        std::set_difference(BlocksOut.begin(), BlocksOut.end(), BlocksIn.begin(), BlocksIn.end(), std::back_inserter(Added));
        for (const Bytes& B : Lost) ADD_FAILURE() << "data block lost or changed: " << HexText(B);
        for (const Bytes& B : Added) ADD_FAILURE() << "data block that was not there: " << HexText(B);

        const std::vector<Bytes> TimingsIn = Timings(In), TimingsOut = Timings(Out);
        ASSERT_EQ(TimingsIn.size(), TimingsOut.size());
        for (std::size_t i = 0; i < TimingsIn.size(); ++i)
          EXPECT_EQ(HexText(NormalTiming(TimingsIn[i], Hits)), HexText(TimingsOut[i]));
        EXPECT_EQ(HexText(Tail(In)), HexText(Tail(Out)));
      }
    }
  }
  EXPECT_GT(Blocks, 200);
  for (const auto& [Why, Hit] : Hits) std::printf("  %4d x %s\n", Hit, Why.c_str());
}

TEST(CEACorpus, SerialNumberAfterTheTimingsSurvivesAnEdit) {
  // A serial number descriptor placed after the four timings of the CTA block.
  Bytes Image = kestrune::test::CorpusImage("GSM76F6-A34D12137F87");
  const auto Size = static_cast<uint32_t>(Image.size());
  _CEAEXTENSION Record;
  ASSERT_EQ(GetCEAExtension(Image.data(), Size, 0, &Record), 1);
  Record.BasicAudio_B = 0;
  ASSERT_EQ(SetCEAExtension(Image.data(), &Record, Size), kCEAOk);
  const std::string Serial(reinterpret_cast<const char*>(Image.data()) + 128 + 102 + 5, 12);
  EXPECT_EQ(HexText(Bytes(Image.begin() + 128 + 102, Image.begin() + 128 + 107)), "00 00 00 FF 00");
  EXPECT_EQ(Serial, "711NTABAV088");
}

// Writes Image to a file and reads it back, as Save and Open do.
Bytes SavedAndReopened(Bytes Image, const std::string& Tag) {
  const std::filesystem::path Path =
      std::filesystem::temp_directory_path() / ("kestrune-cea-" + std::to_string(::getpid()) + "-" + Tag + ".bin");
  if (WriteEDIDFile(Path.string().c_str(), Image.data(), static_cast<uint32_t>(Image.size())) != 0) return {};
  Bytes Read = kestrune::test::ReadFileBytes(Path);
  std::filesystem::remove(Path);
  return Read;
}

TEST(CEACorpus, RoomFreedInFrontOfATailSurvivesSaveAndReopen) {
  // Every real block with bytes after its timings: each data block, and the last timing,
  // removed in the session, saved and opened again, twice over. The room is the same as in the
  // session, the tail keeps its bytes and does not grow, and an add the room allows is written.
  int Removals = 0;
  for (const auto& Path : kestrune::test::CorpusFiles()) {
    const Bytes Original = kestrune::test::ReadFileBytes(Path);
    const auto Size = static_cast<uint32_t>(Original.size());
    for (uint8_t k = 0; k < ExtensionCount(Original); ++k) {
      const _CEAEXTENSION Loaded = Decoded(Original, k);
      if (Loaded.Tail_UB.empty() || Loaded.Revision_UB < 1 || Loaded.Revision_UB > 3) continue;
      std::vector<std::pair<std::string, std::function<bool(_CEAEXTENSION&)>>> Removes;
      for (const CEAKindInfo& Kind : CEAKinds())
        for (std::size_t i = 0; i < Kind.Count(&Loaded); ++i)
          Removes.emplace_back(std::string(Kind.Name) + " " + std::to_string(i),
                               [&Kind, i](_CEAEXTENSION& r) { return RemoveCEAElement(&r, Kind.Kind, i); });
      Removes.emplace_back("last timing", [](_CEAEXTENSION& r) {
        if (r.DTDNb_UB == 0) return false;
        --r.DTDNb_UB;
        return true;
      });
      for (const auto& [Name, Remove] : Removes) {
        SCOPED_TRACE(Path.filename().string() + " block at " + std::to_string(Loaded.BlockOffset_i) + ", " + Name);
        Bytes Image = Original;
        _CEAEXTENSION Session = Loaded;
        for (int Cycle = 0; Cycle < 2; ++Cycle) {
          const uint8_t Before = GetCEAEmptySpace(&Session);
          if (!Remove(Session)) break;
          ++Removals;
          ASSERT_EQ(SetCEAExtension(Image.data(), &Session, Size), kCEAOk);
          EXPECT_GE(GetCEAEmptySpace(&Session), Before);
          Image = SavedAndReopened(Image, std::to_string(k));
          ASSERT_EQ(Image.size(), Original.size());
          const _CEAEXTENSION Reopened = Decoded(Image, k);
          EXPECT_EQ(GetCEAEmptySpace(&Reopened), GetCEAEmptySpace(&Session));
          EXPECT_EQ(HexText(Reopened.Tail_UB), HexText(Loaded.Tail_UB));
          for (const CEAKindInfo& Kind : CEAKinds()) {
            _CEAEXTENSION Grown = Reopened;
            if (Kind.Unrecognised_b || !Kind.AppendDefault(&Grown)) continue;
            if (Kind.EmptySpace(&Grown, Kind.Count(&Grown) - 1) > GetCEAEmptySpace(&Reopened)) continue;
            Bytes Added = Image;
            EXPECT_EQ(SetCEAExtension(Added.data(), &Grown, Size), kCEAOk) << "adding " << Kind.Name;
          }
          Session = Reopened;
        }
      }
    }
  }
  EXPECT_GT(Removals, 10);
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
  ASSERT_FALSE(Corpus().empty()) << "no corpus image holds a CTA extension";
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
