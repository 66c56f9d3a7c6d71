#include "app/LoadRoad.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "edid/edid_file.h"
#include "widgets/NativeFileName.h"

RoadQuestions QuestionsFor(Road road) {
  const QString checksumOpen = QStringLiteral("Checksum error.\nOpen anyway (checksum will be fix)?");
  const QString extension = QStringLiteral("Extension number error.\nContinue (it will be fix)?");
  switch (road) {
    case Road::Open:
    case Road::Board:
      return {QStringLiteral("EDID Header error.\nOpen anyway (header will be fix)?"), checksumOpen, extension};
    case Road::Registry:
    case Road::Phoenix:
      return {QStringLiteral("EDID Header error.\nOpen anyway (Header will be fix)?"), checksumOpen, extension};
    case Road::HexEditor:
      return {QStringLiteral("EDID Header error.\nContinue (header will be fix)?"),
              QStringLiteral("Checksum error.\nContinue (checksum will be fix)?"), extension};
  }
  return {};
}

ImageSize CheckImageSize(uint64_t bytes) {
  // Zero comes first because it would pass the block test. 200 bytes are not whole blocks; 257
  // blocks, 32896 bytes, are too large.
  if (bytes == 0) return ImageSize::Empty;
  if (bytes % 128 != 0) return ImageSize::NotWholeBlocks;
  if (bytes > kMaxImageBytes) return ImageSize::TooLarge;
  return ImageSize::Ok;
}

QString ImageSizeText(Road road, ImageSize problem) {
  if (problem == ImageSize::TooLarge) return QStringLiteral("EDID size error (at most 256 blocks of 128 bytes).");
  if (road == Road::Open) return QStringLiteral("File size error (should be a multiple of 128 bytes).");
  return QStringLiteral("EDID size error (should be a multiple of 128 bytes).");
}

// "4A 4b" gives the bytes 0x4A and 0x4B. "4 A" is refused, because the character after a first
// digit must be a digit too, and so is a single digit at the end. Empty text gives an empty
// vector, not a failure.
std::optional<std::vector<uint8_t>> ParseHexText(QStringView text) {
  auto digit = [](QChar c) -> int {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
  };
  auto blank = [](QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
           c == QChar(0x2029) /* paragraph separator of rich text boxes */;
  };
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(text.size() / 2));
  qsizetype i = 0;
  while (i < text.size()) {
    if (blank(text[i])) {
      ++i;
      continue;
    }
    if (i + 1 >= text.size()) return std::nullopt;
    const int high = digit(text[i]);
    const int low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    i += 2;
  }
  return bytes;
}

std::optional<QByteArray> ReadFileStart(const QString& path, qint64 maxBytes, QString* reason) {
  const auto fail = [reason](int error) -> std::optional<QByteArray> {
    if (reason != nullptr) *reason = QString::fromLocal8Bit(std::strerror(error));
    return std::nullopt;
  };
  int nameError = 0;
  const std::optional<QByteArray> name = NativeFileName(path, &nameError);
  if (!name) return fail(nameError);
  // Without O_NONBLOCK a pipe with no writer would hold the window in open() for good.
  const int fd = ::open(name->constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP;
    ::close(fd);
    return fail(error);
  }
  QByteArray data;
  char chunk[4096];
  while (data.size() < maxBytes) {
    const ssize_t got = ::read(fd, chunk, static_cast<size_t>(std::min<qint64>(sizeof chunk, maxBytes - data.size())));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;  // EAGAIN: a device with nothing to read now
      ::close(fd);
      return fail(error);
    }
    if (got == 0) break;
    data.append(chunk, static_cast<qsizetype>(got));
  }
  ::close(fd);
  return data;
}

QString WriteErrorText(uint8_t code, const QString& path, int systemError) {
  QString text = QStringLiteral("Writing file error: ") + QString::number(code) + QLatin1Char('\n') + path;
  // A systemError of 0 means there is no system reason, and the third line is left out.
  if (systemError != 0) text += QLatin1Char('\n') + QString::fromLocal8Bit(std::strerror(systemError));
  return text;
}

uint8_t WriteNamedFile(const QString& path, const uint8_t* data, uint32_t size, int* systemError) {
  const std::optional<QByteArray> name = NativeFileName(path, systemError);
  if (!name) return 1;
  return WriteFileSafely(name->constData(), data, size, systemError);
}
