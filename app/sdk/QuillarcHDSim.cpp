// A stand-in for the board maker's SDK: it simulates the boards that a small text file
// describes (README.md beside this file gives the format), so that the program's board
// commands can be run and tested without the maker's library or hardware. The file is
// named by the environment variable QUILLARCHD_SIM_CONFIG; without it there are no boards.
// EDIDs loaded into a channel are kept in files beside the configuration, so that a later
// read, also by another process, gives them back.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/sdk/QuillarcHD.h"

// C linkage keeps the function names plain, so that a lookup by name (dlsym) finds them; default
// visibility exports them even when the build hides symbols.
#define QLA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

namespace fs = std::filesystem;
using namespace QuillarcCode;

// Statuses of this stand-in (the SDK gives only "0 is success" and 18).
constexpr ULONG kInvalidParameter = 0x01;
constexpr ULONG kInvalidHandle = 0x04;
constexpr ULONG kNotSupported = 0x07;
constexpr ULONG kInvalidIndex = 0x09;
// Comes with the needed size written back to the caller's size argument.
constexpr ULONG kBufferTooSmall = 0x1A;
constexpr ULONG kEdidTooLarge = 0x1B;
constexpr ULONG kIoError = 0x1C;

// A configured EDID larger than this is not a board's EDID; reading stops there.
constexpr std::uintmax_t kMaxEdidFile = 1 << 20;

// One configured board. The optional fields let it report counts or sizes that disagree with what
// it holds.
struct Board {
  ULONG type = 0;
  std::string model = "Quillarc board";
  ULONG capabilityBits = 0;
  std::vector<ULONG> rx;  // channel type of each receive channel
  std::vector<ULONG> tx;
  std::optional<ULONG> rxCount;  // counts reported instead of the channel lists' sizes
  std::optional<ULONG> txCount;
  std::optional<ULONG> maxEdid;  // capability 0x10000008; absent: the query fails
  std::map<std::string, std::string> edidFiles;  // "rx0" -> file with the channel's first EDID
  // Operations looked up here: open, type, caps, rx-count, tx-count, channel-type, max-edid,
  // stream, load and read. Another name is stored without effect.
  std::map<std::string, ULONG> fail;             // operation -> status it returns instead
  std::optional<ULONG> claimSize;                // size a read reports, whatever it delivered
};

// Replaced whole by Reload, so a Board pointer taken from it must not be kept past the next
// QLA_GetApiInfo or QLA_OpenBoardHandle.
struct Config {
  fs::path file;
  ULONG apiVersion = 1;
  std::optional<ULONG> apiStatus;
  std::vector<Board> boards;
};

// Board and stream handles share this type, told apart by the stream flag. The board is held as an
// index, not a pointer, because Reload rebuilds the list; an index that has gone is caught by
// BoardAt at the next call.
struct Handle {
  ULONG board = 0;
  bool stream = false;
  ULONG streamType = 0;
  ULONG mode = 0;
};

Config gConfig;
// Owns the open handles: added on open, erased and deleted on close. Membership is what makes a
// handle valid.
std::set<Handle*> gHandles;
std::string gLog;
// Model names handed out stay valid for the library's lifetime, across reloads.
std::deque<std::string> gModelNames;

void Log(const std::string& line) {
  gLog += line;
  gLog += '\n';
}

std::string Hex(ULONG value) {
  std::ostringstream out;
  out << "0x" << std::hex << std::uppercase << value;
  return out.str();
}

// Decimal (signed or not) or 0x hexadecimal, as 32 bits.
std::optional<ULONG> ParseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  long long value = 0;
  // Only the 0x prefix selects hexadecimal; a leading zero stays decimal, so "010" is 10.
  if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) {
    value = static_cast<long long>(std::strtoull(text.c_str() + 2, &end, 16));
  } else {
    value = std::strtoll(text.c_str(), &end, 10);
  }
  // The whole text must be used up: "12x" stops at the x and is refused.
  if (errno != 0 || end == nullptr || *end != '\0') return std::nullopt;
  // Takes signed and unsigned 32-bit values alike: -1 passes and becomes 0xFFFFFFFF, while
  // 4294967296 is refused.
  if (value < INT32_MIN || value > static_cast<long long>(UINT32_MAX)) return std::nullopt;
  return static_cast<ULONG>(value);
}

// An item that is not a number is left out and the later ones move up: "1,x,3" gives two entries,
// 1 and 3.
std::vector<ULONG> ParseList(const std::string& text) {
  std::vector<ULONG> out;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (auto v = ParseNumber(item)) out.push_back(*v);
  }
  return out;
}

// Splits a line into blank-separated words; a double-quoted part may hold blanks.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool any = false;
  for (char c : line) {
    // Quotes are dropped and may open inside a word: model="A B" gives the single word model=A B.
    // Setting any here makes "" an empty word rather than none.
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// Reads key=value words after the leading "board", split at the first '=' so that a value may hold
// another. Unknown keys, and numeric keys whose value is not a number, are skipped and keep the
// default. "edid-rx0=a.bin" is filed under "rx0", "fail-open=5" under "open".
void ParseBoard(const std::vector<std::string>& words, Board& board) {
  for (size_t i = 1; i < words.size(); ++i) {
    const auto eq = words[i].find('=');
    if (eq == std::string::npos) continue;
    const std::string key = words[i].substr(0, eq);
    const std::string value = words[i].substr(eq + 1);
    const auto number = ParseNumber(value);
    if (key == "type" && number) board.type = *number;
    else if (key == "model") board.model = value;
    else if (key == "caps" && number) board.capabilityBits = *number;
    else if (key == "rx") board.rx = ParseList(value);
    else if (key == "tx") board.tx = ParseList(value);
    else if (key == "rx-count" && number) board.rxCount = number;
    else if (key == "tx-count" && number) board.txCount = number;
    else if (key == "max-edid" && number) board.maxEdid = number;
    else if (key == "claim-size" && number) board.claimSize = number;
    else if (key.rfind("edid-", 0) == 0) board.edidFiles[key.substr(5)] = value;
    else if (key.rfind("fail-", 0) == 0 && number) board.fail[key.substr(5)] = *number;
  }
}

// Reads the configuration again, so that a test may change the boards between two calls.
void Reload() {
  // Starts from an empty configuration, so an unset variable or an unreadable file leaves no
  // boards instead of the earlier ones. Open handles are not touched.
  gConfig = Config{};
  const char* name = std::getenv("QUILLARCHD_SIM_CONFIG");
  if (name == nullptr || *name == '\0') return;
  gConfig.file = name;
  std::ifstream in(gConfig.file);
  std::string line;
  while (std::getline(in, line)) {
    // The cut comes before the split into words, so a # ends the line even inside quotes.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const auto words = Words(line);
    if (words.empty()) continue;
    if (words[0] == "board") {
      gConfig.boards.emplace_back();
      ParseBoard(words, gConfig.boards.back());
    } else if (words[0] == "api-status" && words.size() > 1) {
      gConfig.apiStatus = ParseNumber(words[1]);
    } else if (words[0] == "api-version" && words.size() > 1) {
      if (auto v = ParseNumber(words[1])) gConfig.apiVersion = *v;
    }
  }
}

const Board* BoardAt(ULONG index) { return index < gConfig.boards.size() ? &gConfig.boards[index] : nullptr; }

// The set is asked before h is read, so a null, closed or made-up pointer is refused without
// touching its memory. A board handle is also refused where a stream is wanted, and the reverse.
Handle* Live(QLA_HANDLE handle, bool stream) {
  auto* h = static_cast<Handle*>(handle);
  if (gHandles.count(h) == 0 || h->stream != stream) return nullptr;
  return h;
}

// The presence of an entry decides, not its value: a configured status of 0 also ends the
// operation early.
std::optional<ULONG> Failure(const Board& board, const std::string& operation) {
  const auto it = board.fail.find(operation);
  if (it == board.fail.end()) return std::nullopt;
  return it->second;
}

// "rx3" for receive channel 3 of stream type 10; nothing for a type the board lacks.
std::optional<std::string> ChannelOfStream(const Board& board, ULONG streamType) {
  for (int i = 0; i < kChannels; ++i) {
    if (kRxStreamType[i] == streamType && static_cast<size_t>(i) < board.rx.size()) return "rx" + std::to_string(i);
    // Stream type 11 is entry 2 of the transmit table, so it gives "tx2" when the board lists at
    // least three transmit channels.
    if (kTxStreamType[i] == streamType && static_cast<size_t>(i) < board.tx.size()) return "tx" + std::to_string(i);
  }
  return std::nullopt;
}

// Extends the configuration's own file name: rx1 of board 0 under boards.txt is kept in
// boards.txt.board0.rx1.bin. Because the index is part of the name, reordering the boards in the
// configuration hands stored EDIDs to other boards.
fs::path StoredEdid(ULONG board, const std::string& channel) {
  fs::path file = gConfig.file;
  file += ".board" + std::to_string(board) + "." + channel + ".bin";
  return file;
}

// Nothing means failure (missing, too large, unreadable or cut short), while an empty vector means
// a file without bytes. Deliver answers the two differently.
std::optional<std::vector<BYTE>> ReadBytes(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error || size > kMaxEdidFile) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<BYTE> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<size_t>(in.gcount()) != bytes.size()) return std::nullopt;
  return bytes;
}

// The channel's EDID: the last one loaded, else the configured one, else none.
std::optional<std::vector<BYTE>> ChannelEdid(ULONG index, const Board& board, const std::string& channel) {
  const fs::path stored = StoredEdid(index, channel);
  // A stored file wins even when it cannot be read: the read then fails and does not fall back to
  // the configured EDID.
  if (fs::exists(stored)) return ReadBytes(stored);
  const auto it = board.edidFiles.find(channel);
  // An empty vector, not nothing: a channel without an EDID is a normal state, not an I/O error.
  if (it == board.edidFiles.end()) return std::vector<BYTE>{};
  fs::path file = it->second;
  // Relative names start at the configuration's folder, not at the process's working directory.
  if (file.is_relative()) file = gConfig.file.parent_path() / file;
  return ReadBytes(file);
}

// Shared last step of both read calls; maybe_unused because a build can leave both out. On entry
// *size is the room in the buffer. On success it becomes the EDID's length, or keeps the caller's
// value when the channel has no EDID.
[[maybe_unused]] ULONG Deliver(ULONG index, const Board& board, const std::string& channel, BYTE* buffer, ULONG* size) {
  if (auto status = Failure(board, "read")) return *status;
  const auto edid = ChannelEdid(index, board, channel);
  if (!edid) return kIoError;
  if (edid->empty()) {
    // Nothing attached: the channel's memory reads as blank bytes.
    std::fill(buffer, buffer + *size, BYTE{0});
  } else {
    // A 256-byte EDID against room for 128 sets *size to 256 and leaves the buffer untouched, so
    // the caller can retry with enough room.
    if (edid->size() > *size) {
      *size = static_cast<ULONG>(edid->size());
      return kBufferTooSmall;
    }
    std::copy(edid->begin(), edid->end(), buffer);
    *size = static_cast<ULONG>(edid->size());
  }
  // Applied last and only on success, so the reported size can differ from the bytes copied.
  if (board.claimSize) *size = *board.claimSize;
  return 0;
}

}  // namespace

// Takes a fresh view of the configuration; the calls that receive a handle work on what this
// function or QLA_OpenBoardHandle read last.
QLA_EXPORT ULONG QLA_GetApiInfo(ULONG* pApiVersion, ULONG* pBoardCount) {
  Reload();
  Log("GetApiInfo");
  if (pApiVersion == nullptr || pBoardCount == nullptr) return kInvalidParameter;
  *pApiVersion = gConfig.apiVersion;
  // A configured status, even 0, hides the boards: the version is still written but the count is
  // 0.
  if (gConfig.apiStatus) {
    *pBoardCount = 0;
    return *gConfig.apiStatus;
  }
  *pBoardCount = static_cast<ULONG>(gConfig.boards.size());
  return 0;
}

// The event and its mask are ignored. A board may be opened several times, each time with a handle
// of its own; *pBoard is written only on success.
QLA_EXPORT ULONG QLA_OpenBoardHandle(ULONG BoardIndex, QLA_HANDLE* pBoard, QLA_HANDLE, ULONG) {
  Reload();
  Log("OpenBoardHandle " + std::to_string(BoardIndex));
  if (pBoard == nullptr) return kInvalidParameter;
  const Board* board = BoardAt(BoardIndex);
  if (board == nullptr) return kInvalidIndex;
  if (auto status = Failure(*board, "open")) return *status;
  auto* h = new Handle{BoardIndex};
  gHandles.insert(h);
  *pBoard = h;
  return 0;
}

// Frees the board handle alone: streams opened through it stay live and each needs its own close.
QLA_EXPORT ULONG QLA_CloseBoardHandle(QLA_HANDLE Board) {
  Handle* h = Live(Board, false);
  // Logged before the delete, while h can still be read; a bad handle leaves a line too.
  Log(h != nullptr ? "CloseBoardHandle " + std::to_string(h->board) : std::string("CloseBoardHandle invalid"));
  if (h == nullptr) return kInvalidHandle;
  gHandles.erase(h);
  delete h;
  return 0;
}

QLA_EXPORT ULONG QLA_GetBoardProperty(QLA_HANDLE BoardHandle, ULONG Property, ULONG* pValue) {
  Handle* h = Live(BoardHandle, false);
  if (h == nullptr || pValue == nullptr) return h == nullptr ? kInvalidHandle : kInvalidParameter;
  Log("GetBoardProperty " + std::to_string(h->board) + " " + Hex(Property));
  const Board* board = BoardAt(h->board);
  if (board == nullptr) return kInvalidIndex;
  // Puts a configured failure before the real value, so *pValue is written only on success.
  const auto answer = [&](const char* operation, ULONG value) {
    if (auto status = Failure(*board, operation)) return *status;
    *pValue = value;
    return ULONG{0};
  };
  switch (Property) {
    case kBoardType: return answer("type", board->type);
    case kCapabilityBits: return answer("caps", board->capabilityBits);
    // A configured count may exceed the list; the channels beyond the list then answer
    // kInvalidIndex below.
    case kRxChannelCount: return answer("rx-count", board->rxCount.value_or(static_cast<ULONG>(board->rx.size())));
    case kTxChannelCount: return answer("tx-count", board->txCount.value_or(static_cast<ULONG>(board->tx.size())));
    default: break;
  }
  // The code's place in its table is the channel index: 0x100001D is entry 2 of the receive table
  // and answers rx[2], or kInvalidIndex when the board has fewer than three receive channels.
  for (int i = 0; i < kChannels; ++i) {
    const bool rx = kRxChannelTypeProperty[i] == Property;
    if (!rx && kTxChannelTypeProperty[i] != Property) continue;
    const auto& channels = rx ? board->rx : board->tx;
    if (static_cast<size_t>(i) >= channels.size()) return kInvalidIndex;
    return answer("channel-type", channels[static_cast<size_t>(i)]);
  }
  return kNotSupported;
}

QLA_EXPORT const char* QLA_GetBoardModel(ULONG BoardIndex) {
  Log("GetBoardModel " + std::to_string(BoardIndex));
  const Board* board = BoardAt(BoardIndex);
  // An unknown index gives an empty string, not null. A deque does not move its elements when it
  // grows at the end, so pointers handed out earlier stay good.
  gModelNames.push_back(board != nullptr ? board->model : std::string());
  return gModelNames.back().c_str();
}

QLA_EXPORT ULONG QLA_GetBoardCapability(QLA_HANDLE BoardHandle, ULONG Capability, ULONG* pValue) {
  Handle* h = Live(BoardHandle, false);
  if (h == nullptr || pValue == nullptr) return h == nullptr ? kInvalidHandle : kInvalidParameter;
  Log("GetBoardCapability " + std::to_string(h->board) + " " + Hex(Capability));
  const Board* board = BoardAt(h->board);
  if (board == nullptr) return kInvalidIndex;
  if (Capability != kMaxEdidSize) return kNotSupported;
  // A configured failure is tested before the missing value, so that a test can choose a status
  // other than kNotSupported.
  if (auto status = Failure(*board, "max-edid")) return *status;
  if (!board->maxEdid) return kNotSupported;
  *pValue = *board->maxEdid;
  return 0;
}

// The processing mode is not checked here but kept in the handle, where QLA_LoadEEDID tests it.
// The setup lock and the event are ignored.
QLA_EXPORT ULONG QLA_OpenStreamHandle(QLA_HANDLE BoardHandle, ULONG StreamType, ULONG ProcessingMode, int*,
                                      QLA_HANDLE* pStream, QLA_HANDLE) {
  Handle* h = Live(BoardHandle, false);
  if (h == nullptr || pStream == nullptr) return h == nullptr ? kInvalidHandle : kInvalidParameter;
  Log("OpenStreamHandle " + std::to_string(h->board) + " " + std::to_string(StreamType) + " " + Hex(ProcessingMode));
  const Board* board = BoardAt(h->board);
  if (board == nullptr || !ChannelOfStream(*board, StreamType)) return kInvalidIndex;
  if (auto status = Failure(*board, "stream")) return *status;
  // One stream per board and type, whichever board handle opened it: two handles on board 0 cannot
  // both hold type 9 open.
  for (const Handle* other : gHandles) {
    if (other->stream && other->board == h->board && other->streamType == StreamType) return kStreamInUse;
  }
  auto* s = new Handle{h->board, true, StreamType, ProcessingMode};
  gHandles.insert(s);
  *pStream = s;
  return 0;
}

QLA_EXPORT ULONG QLA_CloseStreamHandle(QLA_HANDLE Stream) {
  Handle* s = Live(Stream, true);
  Log(s != nullptr ? "CloseStreamHandle " + std::to_string(s->board) + " " + std::to_string(s->streamType)
                   : std::string("CloseStreamHandle invalid"));
  if (s == nullptr) return kInvalidHandle;
  gHandles.erase(s);
  delete s;
  return 0;
}

QLA_EXPORT ULONG QLA_LoadEEDID(QLA_HANDLE Stream, BYTE* pBuffer, ULONG Size) {
  Handle* s = Live(Stream, true);
  if (s == nullptr) return kInvalidHandle;
  Log("LoadEEDID " + std::to_string(s->board) + " " + std::to_string(s->streamType) + " " + std::to_string(Size));
  const Board* board = BoardAt(s->board);
  if (board == nullptr || pBuffer == nullptr || Size == 0) return kInvalidParameter;
  const auto channel = ChannelOfStream(*board, s->streamType);
  // Only a receive channel presents an EDID of its own, and only a stream opened to load one.
  if (!channel || channel->rfind("rx", 0) != 0 || s->mode != kEdidLoadingMode) return kNotSupported;
  // Without a configured maximum, loads are not limited in size.
  if (board->maxEdid && Size > *board->maxEdid) return kEdidTooLarge;
  if (auto status = Failure(*board, "load")) return *status;
  std::ofstream out(StoredEdid(s->board, *channel), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(pBuffer), static_cast<std::streamsize>(Size));
  out.close();
  // Tested after the close, which flushes, so a failed open, write or flush shows up here.
  return out ? 0 : kIoError;
}

#ifndef QUILLARC_SIM_WITHOUT_READEEDID
QLA_EXPORT ULONG QLA_ReadEEDID(QLA_HANDLE BoardHandle, ULONG ConnectorIndex, BYTE* pBuffer, ULONG* pSize) {
  Handle* h = Live(BoardHandle, false);
  if (h == nullptr) return kInvalidHandle;
  if (pBuffer == nullptr || pSize == nullptr) return kInvalidParameter;
  // Logs the caller's room, before Deliver can overwrite *pSize.
  Log("ReadEEDID " + std::to_string(h->board) + " " + std::to_string(ConnectorIndex) + " " + std::to_string(*pSize));
  const Board* board = BoardAt(h->board);
  if (board == nullptr || ConnectorIndex >= static_cast<ULONG>(kChannels)) return kInvalidIndex;
  // Connector i is receive channel i where the board has one, else transmit channel i.
  std::string channel;
  // With two receive and four transmit channels, connector 1 reads rx1 and connector 3 reads tx3;
  // tx0 and tx1 are then reached only by stream type, through QLA_ReadEEDIDEx.
  if (ConnectorIndex < board->rx.size()) channel = "rx" + std::to_string(ConnectorIndex);
  else if (ConnectorIndex < board->tx.size()) channel = "tx" + std::to_string(ConnectorIndex);
  else return kInvalidIndex;
  return Deliver(h->board, *board, channel, pBuffer, pSize);
}
#endif

#ifndef QUILLARC_SIM_WITHOUT_READEEDIDEX
// Names the channel by stream type, in either direction: 9 is rx2 and 11 is tx2.
QLA_EXPORT ULONG QLA_ReadEEDIDEx(QLA_HANDLE BoardHandle, ULONG StreamType, BYTE* pBuffer, ULONG* pSize) {
  Handle* h = Live(BoardHandle, false);
  if (h == nullptr) return kInvalidHandle;
  if (pBuffer == nullptr || pSize == nullptr) return kInvalidParameter;
  Log("ReadEEDIDEx " + std::to_string(h->board) + " " + std::to_string(StreamType) + " " + std::to_string(*pSize));
  const Board* board = BoardAt(h->board);
  if (board == nullptr) return kInvalidIndex;
  const auto channel = ChannelOfStream(*board, StreamType);
  if (!channel) return kInvalidIndex;
  return Deliver(h->board, *board, *channel, pBuffer, pSize);
}
#endif

#ifndef QUILLARC_SIM_WITHOUT_SETSTREAMPROPERTY
// Accepts any property and value on a live stream and stores neither; the log line is the only
// trace.
QLA_EXPORT ULONG QLA_SetStreamProperty(QLA_HANDLE Stream, ULONG Property, ULONG Value) {
  Handle* s = Live(Stream, true);
  if (s == nullptr) return kInvalidHandle;
  Log("SetStreamProperty " + Hex(Property) + " " + std::to_string(Value));
  return 0;
}
#endif

// For tests: the board and stream handles open now, and the calls made so far.
QLA_EXPORT ULONG QuillarcSim_OpenHandles() { return static_cast<ULONG>(gHandles.size()); }

// Points into gLog itself: copy the text before the next logged call or a clear, which may move or
// change it.
QLA_EXPORT const char* QuillarcSim_CallLog() { return gLog.c_str(); }

// Clears the log alone; open handles, the configuration and stored EDIDs stay.
QLA_EXPORT void QuillarcSim_ClearCallLog() { gLog.clear(); }
