#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include <array>

#include "WindowTestSupport.h"
#include "app/PhoenixText.h"

using WindowTest::ReadText;
using WindowTest::WriteText;

namespace {

// A new EDID 1.3 document: the program's template with revision 3 and its checksum.
constexpr std::array<uint8_t, 128> kNewV13 = {
    0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x04, 0x21, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    0x01, 0x00, 0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00,  //
    0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00,  //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00,  //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50};

QByteArray Fixture() { return ReadText(WindowTest::PhoenixFixture()); }

// The length is passed explicitly because the table holds zero bytes: its first byte is 0x00, so a
// conversion from the bare pointer would stop at once and give an empty array.
QByteArray Bytes(const std::array<uint8_t, 128>& table) {
  return QByteArray(reinterpret_cast<const char*>(table.data()), int(table.size()));
}

// Offset of value (row, column) in the file.
int At(int r, int c) { return 126 + 54 * r + 3 * c; }

}  // namespace

class PhoenixTextTest : public QObject {
  Q_OBJECT

private slots:
  // The size follows from the layout: a heading of 121 bytes, then 8 rows of 54 (5 for the label,
  // 47 for 16 values with blanks between them, 2 for CR LF), so 121 + 432 = 553. Checking it first
  // makes a fixture with converted line ends fail on its size.
  void formatGivesTheFixture() {
    const QByteArray fixture = Fixture();
    QCOMPARE(fixture.size(), 553);
    QCOMPARE(FormatPhoenixText(kNewV13.data()), fixture);
  }

  // Parses the hand-made file rather than formatted output, so an error made alike in both
  // directions cannot cancel out as it could in a round trip.
  void parseOfTheFixtureGivesTheTable() {
    const PhoenixParseResult parsed = ParsePhoenixText(Fixture());
    QCOMPARE(parsed.Error, QString());
    QCOMPARE(parsed.ValuesRead, 128);
    QCOMPARE(Bytes(parsed.Table), Bytes(kNewV13));
  }

  // Two tables are needed because one holds 128 values: the first pass covers 0x00 to 0x7F, the
  // second 0x80 to 0xFF. Neither is a valid EDID, so this also pins that format and parse judge
  // neither header nor checksum.
  void everyValueRoundTripsInBothCases() {
    for (int half = 0; half < 2; ++half) {
      std::array<uint8_t, 128> table{};
      for (int i = 0; i < 128; ++i) table[i] = uint8_t(half * 128 + i);
      const QByteArray text = FormatPhoenixText(table.data());
      QCOMPARE(text.size(), 553);
      // Upper case digits only; lower-casing also changes the ignored heading, which must not matter.
      QVERIFY(!text.mid(121).contains('a'));
      for (const QByteArray& variant : {text, text.toLower()}) {
        const PhoenixParseResult parsed = ParsePhoenixText(variant);
        QCOMPARE(parsed.Error, QString());
        QCOMPARE(Bytes(parsed.Table), Bytes(table));
      }
    }
  }

  // Row labels, separators and line ends all become X here, so a parser that searched for them or
  // split on blanks would fail; values are found by offset alone.
  void onlyTheValuePositionsAreRead() {
    QByteArray text = Fixture();
    QByteArray scrambled(text.size() + 40, 'X');  // longer than 553, with nothing but values in place
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 16; ++c) scrambled.replace(At(r, c), 2, text.mid(At(r, c), 2));
    const PhoenixParseResult parsed = ParsePhoenixText(scrambled);
    QCOMPARE(parsed.Error, QString());
    QCOMPARE(Bytes(parsed.Table), Bytes(kNewV13));
  }

  void malformedTexts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("valuesRead");

    const QByteArray fixture = Fixture();
    auto with = [&](int offset, const char* chars) { return QByteArray(fixture).replace(offset, 2, chars); };
    QTest::newRow("empty") << QByteArray() << "the file ends after 0 bytes, before byte 553." << 0;
    QTest::newRow("heading only") << fixture.left(126) << "the file ends after 126 bytes, before byte 553." << 0;
    QTest::newRow("last value cut") << fixture.left(550) << "the file ends after 550 bytes, before byte 553."
                                    << 127;
    QTest::newRow("final LF missing") << fixture.left(552) << "the file ends after 552 bytes, before byte 553."
                                      << 128;
    QTest::newRow("G1 at row 3, column 4")
        << with(At(3, 4), "G1") << "\"G1\" in row 3, column 04 is not a hexadecimal number." << 52;
    QTest::newRow("one good digit") << with(At(0, 10), "1Z")
                                    << "\"1Z\" in row 0, column 0A is not a hexadecimal number." << 10;
    QTest::newRow("blank in a value") << with(At(7, 15), " 5")
                                      << "\" 5\" in row 7, column 0F is not a hexadecimal number." << 127;
    QTest::newRow("control byte") << with(At(1, 0), "\t0")
                                  << "\"\\x090\" in row 1, column 00 is not a hexadecimal number." << 16;
    // The refused characters are shown as they are, never read as a placeholder.
    QTest::newRow("placeholder") << with(At(0, 0), "%1") << "\"%1\" in row 0, column 00 is not a hexadecimal number."
                                 << 0;
  }

  // Runs once per row of malformedTexts_data; Qt Test pairs the two by name. For "1Z" the check
  // that Table[10] is zero also proves that the good digit 1 is not stored on its own.
  void malformedTexts() {
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QFETCH(int, valuesRead);
    const PhoenixParseResult parsed = ParsePhoenixText(text);
    QCOMPARE(parsed.Error, error);
    QCOMPARE(parsed.ValuesRead, valuesRead);
    // The values read so far are kept; the rest stay zero.
    for (int i = 0; i < 128; ++i) QCOMPARE(parsed.Table[i], i < valuesRead ? kNewV13[i] : uint8_t(0));
  }

  // A good file brings up exactly one file dialog and no message.
  void importHandsBackPathAndBytes() {
    QTemporaryDir dir;
    const QString path = dir.filePath("monitor.dat");
    QVERIFY(WriteText(path, Fixture()));
    ScriptedDialogs dialogs;
    dialogs.fileNames.push_back(path);
    const auto imported = ImportPhoenixFile(nullptr);
    QVERIFY(imported.has_value());
    QCOMPARE(imported->Path, path);
    QCOMPARE(imported->Table, Bytes(kNewV13));
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(dialogs.fileCaptions.size(), 1);
  }

  // No file name is queued, which stands for a cancelled file dialog. The empty optional is the
  // whole answer; a message here would be wrong.
  void importCancelledDoesNothing() {
    ScriptedDialogs dialogs;
    QVERIFY(!ImportPhoenixFile(nullptr).has_value());
    QVERIFY(dialogs.shown.isEmpty());
  }

  // A file that gives no bytes yields no result, unlike a malformed one, which still yields a
  // table.
  void importOfAFileThatCannotBeOpenedEnds() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    const QString path = dir.filePath("missing.dat");
    dialogs.fileNames.push_back(path);
    QVERIFY(!ImportPhoenixFile(nullptr).has_value());
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QString("File Error"));
    QCOMPARE(dialogs.shown[0].icon, QMessageBox::Warning);
    QCOMPARE(dialogs.shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Only the start is compared, up to the colon after the path, so the wording of the reason
    // that follows is not pinned.
    QVERIFY2(dialogs.shown[0].text.startsWith("Poenix import error: cannot open " + path + ": "),
             qPrintable(dialogs.shown[0].text));
  }

  // Just the common prefix is checked, which leaves open whether a folder is turned away when it
  // is opened or when it is read.
  void importOfAFolderEnds() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    dialogs.fileNames.push_back(dir.path());
    QVERIFY(!ImportPhoenixFile(nullptr).has_value());
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY(dialogs.shown[0].text.startsWith("Poenix import error: "));
  }

  // A malformed text is reported but still returned, so callers must expect a partly filled table.
  // The short file lacks only its final LF and gives all 128 bytes; the bad one gives 52 good
  // bytes and 76 zeros.
  void importOfAMalformedFileShowsTheErrorAndGoesOn() {
    QTemporaryDir dir;
    const QString shortFile = dir.filePath("short.dat");
    const QString badFile = dir.filePath("bad.dat");
    QVERIFY(WriteText(shortFile, Fixture().left(552)));
    QVERIFY(WriteText(badFile, QByteArray(Fixture()).replace(At(3, 4), 2, "G1")));

    ScriptedDialogs dialogs;
    // The names are used in this order, one for each import.
    dialogs.fileNames = {shortFile, badFile};
    const auto fromShort = ImportPhoenixFile(nullptr);
    const auto fromBad = ImportPhoenixFile(nullptr);
    QCOMPARE(dialogs.texts(),
             QStringList({"Poenix import error: the file ends after 552 bytes, before byte 553.",
                          "Poenix import error: \"G1\" in row 3, column 04 is not a hexadecimal number."}));
    QCOMPARE(dialogs.shown[1].caption, QString("File Error"));
    QVERIFY(fromShort && fromBad);
    QCOMPARE(fromShort->Table, Bytes(kNewV13));
    QCOMPARE(fromBad->Table, Bytes(kNewV13).left(52) + QByteArray(76, '\0'));
  }

  void exportOfAVersion14DocumentIsRefused() {
    auto table = kNewV13;
    // Byte 19 is the EDID revision. The refusal must come before any file dialog, hence the check
    // on fileCaptions below.
    table[19] = 4;
    ScriptedDialogs dialogs;
    QVERIFY(!ExportPhoenixFile(nullptr, table.data(), 128));
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QString("Information"));
    QCOMPARE(dialogs.shown[0].text,
             QString("Phoenix Export requires EDID V1.3.\nYou need to convert it before exporting."));
    QCOMPARE(dialogs.shown[0].icon, QMessageBox::Information);
    QVERIFY(dialogs.fileCaptions.isEmpty());
  }

  // The notice appears even for a single block whose extension count is 0. A path is queued as
  // well, so an export that ignored Cancel would have a place to write and be caught by the last
  // two checks.
  void exportAsksAboutExtensionsEveryTime() {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.dat");
    ScriptedDialogs dialogs;
    dialogs.answers = {QMessageBox::Cancel};
    dialogs.fileNames.push_back(path);
    QVERIFY(!ExportPhoenixFile(nullptr, kNewV13.data(), 128));
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].text,
             QString("Phoenix Export doesn't support Extensions.\nThe exported file will not contain any extension."));
    QCOMPARE(dialogs.shown[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(dialogs.shown[0].icon, QMessageBox::Information);
    QVERIFY(dialogs.fileCaptions.isEmpty());
    QVERIFY(!QFile::exists(path));
  }

  // The target exists beforehand, so this covers replacing a file as well as writing one. The
  // table must come through unchanged.
  void exportWritesTheFixture() {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.dat");
    QVERIFY(WriteText(path, "an older, longer file that the export replaces whole"));
    ScriptedDialogs dialogs;
    dialogs.answers = {QMessageBox::Ok};
    dialogs.fileNames.push_back(path);
    const auto before = kNewV13;
    QVERIFY(ExportPhoenixFile(nullptr, kNewV13.data(), 128));
    QCOMPARE(ReadText(path), Fixture());
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.unexpected, 0);
    QVERIFY(before == kNewV13);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"out.dat"}));  // no temporary left behind
  }

  // The export takes the first 128 of 256 bytes and leaves the extension count as it is, so the
  // text says one extension though it carries none.
  void exportWithExtensionWritesTheBaseBlockOnly() {
    std::array<uint8_t, 256> image{};
    std::copy(kNewV13.begin(), kNewV13.end(), image.begin());
    // Raising the count from 0 to 1 lowers the checksum from 0x50 to 0x4F, which keeps the block's
    // sum a multiple of 256.
    image[126] = 0x01;
    image[127] = 0x4F;
    image[128] = 0x02;
    image[129] = 0x03;
    QTemporaryDir dir;
    const QString path = dir.filePath("out.dat");
    ScriptedDialogs dialogs;
    dialogs.answers = {QMessageBox::Ok};
    dialogs.fileNames.push_back(path);
    QVERIFY(ExportPhoenixFile(nullptr, image.data(), 256));
    const QByteArray written = ReadText(path);
    QCOMPARE(written.size(), 553);
    // Row 7 starts at 121 + 7 * 54 = 499 and runs to the end of the text.
    QCOMPARE(written.mid(499), QByteArray("07 | 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 4F\r\n"));
    const PhoenixParseResult parsed = ParsePhoenixText(written);
    QCOMPARE(parsed.Table[126], uint8_t(0x01));
  }

  void failedExportShowsTheReason() {
    QTemporaryDir dir;
    const QString blocker = dir.filePath("not-a-folder");
    QVERIFY(WriteText(blocker, "old"));
    const struct {
      QString path;
      QString text;
    } rows[] = {
        {blocker + "/out.dat", "Exception : The file " + blocker + "/out.dat cannot be created or opened for writing.\n" +
                                   QString::fromLocal8Bit(std::strerror(ENOTDIR))},
        {"/dev/full",
         "Exception : Writing the file /dev/full failed.\n" + QString::fromLocal8Bit(std::strerror(ENOSPC))},
    };
    for (const auto& row : rows) {
      ScriptedDialogs dialogs;
      dialogs.answers = {QMessageBox::Ok};
      dialogs.fileNames.push_back(row.path);
      QVERIFY(!ExportPhoenixFile(nullptr, kNewV13.data(), 128));
      QCOMPARE(dialogs.shown.size(), 2);
      QCOMPARE(dialogs.shown[1].caption, QString("Exception"));
      QCOMPARE(dialogs.shown[1].icon, QMessageBox::Critical);
      QCOMPARE(dialogs.shown[1].text, row.text);
    }
    QCOMPARE(ReadText(blocker), QByteArray("old"));
    QVERIFY(!QFile::exists(blocker + "/out.dat"));
  }

  // A null table and a size below one block, here 64, both return before even the extension
  // notice.
  void exportWithoutADocumentDoesNothing() {
    ScriptedDialogs dialogs;
    QVERIFY(!ExportPhoenixFile(nullptr, nullptr, 0));
    QVERIFY(!ExportPhoenixFile(nullptr, kNewV13.data(), 64));
    QVERIFY(dialogs.shown.isEmpty());
  }
};

// The Q_OBJECT class is defined in a source file rather than a header, so its moc output has to be
// included after it.
QTEST_MAIN(PhoenixTextTest)
#include "phoenix_text_test.moc"
