#include "app/PhoenixText.h"

#include <QMessageBox>
#include <cstring>

#include "app/LoadRoad.h"
#include "widgets/UserDialogs.h"

namespace {

// Layout of the file: three fixed lines of 13, 54 and 54 bytes, then eight rows of 54.
constexpr int kHeadSize = 121;
constexpr int kRowSize = 54;
constexpr int kRowLabelSize = 5;  // "0r |" and the blank before the first value
constexpr int kValueStride = 3;   // two digits and the blank (or CR) after them
constexpr int kRows = 8;
constexpr int kColumns = 16;

constexpr char kHead[] =
    "EDID BYTES:\r\n"
    "0x   00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n"
    "    ------------------------------------------------\r\n";
static_assert(sizeof(kHead) - 1 == kHeadSize);
static_assert(kHeadSize + kRows * kRowSize == kPhoenixFileSize);

// The Qt form of the filter "Phoenix files (.dat)|*.dat": Qt reads the last parentheses as the pattern.
const char kPhoenixFilter[] = "Phoenix files (.dat) (*.dat)";

constexpr int ValueOffset(int r, int c) { return kHeadSize + kRowLabelSize + kRowSize * r + kValueStride * c; }
static_assert(ValueOffset(0, 0) == 126);

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// The two characters of a refused value as the message shows them: control and non-ASCII bytes as \xNN.
QString Printable(QByteArrayView chars) {
  QString out;
  for (char ch : chars) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7F)
      out += QChar(byte);
    else
      out += "\\x" + QString::number(byte, 16).toUpper().rightJustified(2, '0');
  }
  return out;
}

void ShowImportError(QWidget* parent, const QString& error) {
  UserDialogs::show(parent, "File Error", "Poenix import error: " + error, QMessageBox::Warning);
}

// The codec's writer never harms an existing file when it fails. Empty on success, else what
// failed and the system's reason.
QString WriteWholeFile(const QString& path, const QByteArray& data) {
  int reason = 0;
  const uint8_t code = WriteNamedFile(path, reinterpret_cast<const uint8_t*>(data.constData()),
                                      uint32_t(data.size()), &reason);
  if (code == 0) return QString();
  const QString what = code == 1 ? "The file " + path + " cannot be created or opened for writing."
                                 : "Writing the file " + path + " failed.";
  return reason == 0 ? what : what + '\n' + QString::fromLocal8Bit(std::strerror(reason));
}

}  // namespace

QByteArray FormatPhoenixText(const uint8_t* pTable_UB) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  QByteArray out;
  out.reserve(kPhoenixFileSize);
  out.append(kHead, kHeadSize);
  for (int r = 0; r < kRows; ++r) {
    out.append('0').append(char('0' + r)).append(" |");
    for (int c = 0; c < kColumns; ++c) {
      const uint8_t value = pTable_UB[r * kColumns + c];
      out.append(' ').append(kDigits[value >> 4]).append(kDigits[value & 0x0F]);
    }
    out.append("\r\n");
  }
  return out;
}

PhoenixParseResult ParsePhoenixText(QByteArrayView text) {
  PhoenixParseResult result;
  const qsizetype size = text.size();
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const int offset = ValueOffset(r, c);
      if (size < offset + 2) {
        result.Error = QString("the file ends after %1 bytes, before byte %2.").arg(size).arg(kPhoenixFileSize);
        return result;
      }
      const int high = HexDigit(text[offset]);
      const int low = HexDigit(text[offset + 1]);
      if (high < 0 || low < 0) {
        // One substitution: the refused characters may themselves read as a placeholder.
        result.Error = QString("\"%1\" in row %2, column %3 is not a hexadecimal number.")
                           .arg(Printable(text.sliced(offset, 2)), QString::number(r),
                                QString::number(c, 16).toUpper().rightJustified(2, '0'));
        return result;
      }
      result.Table[r * kColumns + c] = uint8_t(high << 4 | low);
      ++result.ValuesRead;
    }
  }
  if (size < kPhoenixFileSize)
    result.Error = QString("the file ends after %1 bytes, before byte %2.").arg(size).arg(kPhoenixFileSize);
  return result;
}

std::optional<PhoenixImport> ImportPhoenixFile(QWidget* parent) {
  const QString path =
      UserDialogs::instance().openFileName(parent, "Import EDID From Phoenix File", kPhoenixFilter);
  if (path.isEmpty()) return std::nullopt;

  // Only the table's own bytes are read, whatever the file's length; a pipe is refused rather
  // than waited for.
  QString reason;
  const std::optional<QByteArray> text = ReadFileStart(path, kPhoenixFileSize, &reason);
  if (!text) {
    ShowImportError(parent, "cannot open " + path + ": " + reason);
    return std::nullopt;
  }

  const PhoenixParseResult parsed = ParsePhoenixText(*text);
  if (!parsed.Error.isEmpty()) ShowImportError(parent, parsed.Error);
  return PhoenixImport{path, QByteArray(reinterpret_cast<const char*>(parsed.Table.data()), kPhoenixBaseBlockSize)};
}

bool ExportPhoenixFile(QWidget* parent, const uint8_t* pTable_UB, uint32_t TableSize_UL) {
  if (pTable_UB == nullptr || TableSize_UL < kPhoenixBaseBlockSize) return false;
  // Byte 19 is the structure revision; the file has the fields of EDID 1.3 only.
  if (pTable_UB[19] != 3) {
    UserDialogs::show(parent, "Information",
                      "Phoenix Export requires EDID V1.3.\nYou need to convert it before exporting.",
                      QMessageBox::Information);
    return false;
  }
  const auto answer = UserDialogs::show(
      parent, "Information",
      "Phoenix Export doesn't support Extensions.\nThe exported file will not contain any extension.",
      QMessageBox::Information, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
  if (answer != QMessageBox::Ok) return false;

  QString filter;
  QString path = UserDialogs::instance().saveFileNameAndFilter(parent, "Export EDID To Phoenix File", kPhoenixFilter,
                                                                &filter);
  if (path.isEmpty()) return false;
  path = UserDialogs::WithFilterSuffix(path, filter);

  const QString failure = WriteWholeFile(path, FormatPhoenixText(pTable_UB));
  if (!failure.isEmpty()) {
    UserDialogs::show(parent, "Exception", "Exception : " + failure, QMessageBox::Critical);
    return false;
  }
  return true;
}
