// The number reader, the key filters and the General page's input checks, without widgets.
#include <QtTest>

#include "app/LoadRoad.h"
#include "pages/base/GeneralPage.h"
#include "widgets/KeyFilter.h"
#include "widgets/NumberText.h"

namespace {

struct CheckRow {
  const char* text;
  bool accepted;
  const char* message;  // empty: no message
  const char* newText;  // nullptr: the text stays (a refused box gets its committed text back)
};

// The check is a plain function pointer, so static functions and captureless lambdas fit. A
// failing macro returns from this helper only: the rest of that table is skipped, while the
// calling test goes on to its next table and is still reported as failed.
void RunChecks(const char* name, InputCheck (*check)(const QString&), std::initializer_list<CheckRow> rows,
               const char* caption = "Format error") {
  for (const CheckRow& row : rows) {
    const InputCheck verdict = check(QString::fromUtf8(row.text));
    // Names the failing row in the output, for example week("55").
    const QString where = QStringLiteral("%1(\"%2\")").arg(QLatin1String(name), QString::fromUtf8(row.text));
    QVERIFY2(verdict.accepted == row.accepted, qPrintable(where));
    // Texts are compared exactly, so a message reworded in the page must be changed in its table
    // too.
    QVERIFY2(verdict.message == QLatin1String(row.message), qPrintable(where + ": " + verdict.message));
    if (row.newText == nullptr) {
      QVERIFY2(!verdict.newText.has_value(), qPrintable(where));
    } else {
      // An empty optional never equals a string, so this also proves that a replacement text was
      // given.
      QVERIFY2(verdict.newText == QLatin1String(row.newText), qPrintable(where));
    }
    // Caption and icon matter only when a box is shown, so an accepted verdict is not held to
    // them.
    if (!verdict.accepted) {
      QVERIFY2(verdict.caption == QLatin1String(caption), qPrintable(where + ": " + verdict.caption));
      QCOMPARE(verdict.icon, QMessageBox::Warning);
    }
  }
}

}  // namespace

class InputChecksTest : public QObject {
  Q_OBJECT
private slots:
  void integersAreReadStrictly() {
    QCOMPARE(NumberText::readU32(QStringLiteral("4294967295")), std::optional<uint32_t>(4294967295u));
    // One above the largest 32-bit value is refused and does not wrap to 0.
    QCOMPARE(NumberText::readU32(QStringLiteral("4294967296")), std::nullopt);
    QCOMPARE(NumberText::readU32(QStringLiteral("")), std::nullopt);
    // Blanks around the number are dropped, whereas the group separator in the next line is
    // refused.
    QCOMPARE(NumberText::readU32(QStringLiteral(" 12 ")), std::optional<uint32_t>(12u));
    QCOMPARE(NumberText::readU32(QStringLiteral("1,000")), std::nullopt);
    QCOMPARE(NumberText::readU32(QStringLiteral("-1")), std::nullopt);
    QCOMPARE(NumberText::readU32(QString::fromUtf8("\u0661\u0662")), std::nullopt);  // Arabic-Indic digits
    QCOMPARE(NumberText::readU8(QStringLiteral("255")), std::optional<uint8_t>(255));
    QCOMPARE(NumberText::readU8(QStringLiteral("256")), std::nullopt);
    // Twenty nines exceed even 64 bits, so a reader that let a wider type overflow before its
    // range check could fail here.
    QCOMPARE(NumberText::readU8(QStringLiteral("99999999999999999999")), std::nullopt);
    QCOMPARE(NumberText::readI16(QStringLiteral("-32768")), std::optional<int16_t>(-32768));
    QCOMPARE(NumberText::readI16(QStringLiteral("32768")), std::nullopt);
    // A leading plus is accepted by the unsigned reader too.
    QCOMPARE(NumberText::readU16(QStringLiteral("+65535")), std::optional<uint16_t>(65535));
  }

  void decimalsUseThePointWhateverTheLocale() {
    // A default-constructed QLocale is a copy of the current default, which is put back further
    // down.
    const QLocale saved;
    // German writes the decimal sign as a comma, so a reader that asked the locale would accept
    // "2,2" and fail the test.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(NumberText::readF64(QStringLiteral("2.2")), std::optional<double>(2.2));
    QCOMPARE(NumberText::readF64(QStringLiteral("2,2")), std::nullopt);
    QCOMPARE(NumberText::readF64(QStringLiteral("1,000.5")), std::nullopt);
    QCOMPARE(NumberText::readF64(QStringLiteral(".5")), std::optional<double>(0.5));
    QCOMPARE(NumberText::readF64(QStringLiteral("3.")), std::optional<double>(3.0));
    QCOMPARE(NumberText::readF64(QStringLiteral("1e2")), std::optional<double>(100.0));
    // Several of these are accepted by common C conversions, such as nan, inf and 0x10. 1e999 is
    // too large for a double and must give no value instead of infinity.
    for (const char* bad : {"", ".", "nan", "inf", "1e", "1.2.3", "0x10", "1e999", "abc"}) {
      QVERIFY2(!NumberText::readF64(QString::fromLatin1(bad)), bad);
    }
    // 1e300 fits a double but lies far above the largest float, about 3.4e38, so the narrower
    // reader has to check its own range.
    QCOMPARE(NumberText::readF32(QStringLiteral("1e300")), std::nullopt);
    // The German default is still in force, so this shows that writing uses the point as well.
    QCOMPARE(NumberText::formatFixed(2.2, 2), QStringLiteral("2.20"));
    QCOMPARE(NumberText::formatFixed(1.21, 2), QStringLiteral("1.21"));
    QLocale::setDefault(saved);
    QCOMPARE(NumberText::hex2(0x0A), QStringLiteral("0A"));
  }

  void keyFiltersLetTheirCharactersThrough() {
    // Both strings are walked one character at a time up to the terminating zero, and each
    // character is tried as the text of one key press.
    struct Row {
      KeyFilterKind kind;
      const char* passes;
      const char* refused;
    } rows[] = {
        {KeyFilterKind::Hexa, "0123456789ABCDEFabcdef\b\x03\x16\x18", "gG .-xZ"},
        {KeyFilterKind::Digit, "0123456789\b\x16", "a. -+e"},
        {KeyFilterKind::DigitComa, "0123456789.\b", ",a -e"},
        {KeyFilterKind::Letter, "azAZqQ\b\x16", "0@[` -"},
    };
    for (const Row& r : rows) {
      for (const char* c = r.passes; *c != 0; ++c) QVERIFY(KeyPasses(r.kind, QString(QLatin1Char(*c))));
      for (const char* c = r.refused; *c != 0; ++c) QVERIFY2(!KeyPasses(r.kind, QString(QLatin1Char(*c))), c);
    }
    // Keys without text (arrows, Delete) pass; letters beyond ASCII do not.
    QVERIFY(KeyPasses(KeyFilterKind::Digit, QString()));
    // Unicode counts this character as a letter and the next one as a digit, so a filter built on
    // Unicode classes would let both through.
    QVERIFY(!KeyPasses(KeyFilterKind::Letter, QString::fromUtf8("\u00E9")));
    QVERIFY(!KeyPasses(KeyFilterKind::Digit, QString::fromUtf8("\u0661")));
  }

  void identificationChecks() {
    RunChecks("serial", &GeneralPage::textBoxSerialNumber_Validating,
              {{"0", true, "", nullptr},
               {"4294967295", true, "", nullptr},
               {"4294967296", false, "Serial number must be between 0 and 4294967295", nullptr},
               {"", false, "Serial number must be between 0 and 4294967295", nullptr}});
    // The range holds 256 years, as many as one byte can tell apart: 1990 + 255 = 2245.
    RunChecks("year", &GeneralPage::textBoxYear_Validating,
              {{"1990", true, "", nullptr},
               {"2245", true, "", nullptr},
               {"1989", false, "Year must be between 1990 and 2245", nullptr},
               {"2246", false, "Year must be between 1990 and 2245", nullptr},
               {"20x1", false, "Year must be between 1990 and 2245", nullptr}});
    // Week, manufacturer and product refusals carry the caption "Warning"; the other tables use
    // the default "Format error".
    RunChecks("week", &GeneralPage::textBoxWeek_Validating,
              {{"1", true, "", nullptr},
               {"54", true, "", nullptr},
               {"0", false, "Week must be between 1 and 54", nullptr},
               {"55", false, "Week must be between 1 and 54", nullptr},
               {"", false, "Week must be between 1 and 54", nullptr}},
              "Warning");
    // Only the length is checked here. The accented row has three characters but four UTF-8 bytes,
    // so it also shows that characters are counted, not bytes.
    RunChecks("manufacturer", &GeneralPage::textBoxManuID_Validating,
              {{"ABC", true, "", nullptr},
               {"\u00C9@Q", true, "", nullptr},  // the codec refuses it at the commit
               {"AB", false, "Manufacturer ID must have 3 characters", nullptr}},
              "Warning");
    RunChecks("product", &GeneralPage::textBoxProdID_Validating,
              {{"12AB", true, "", nullptr}, {"12A", false, "Product ID must have 4 characters", nullptr}}, "Warning");
  }

  void displayParameterChecks() {
    const char* gammaMessage = "Gamma must be 0 (Not Defined) or in the range of 1.00 to 3.54";
    // An empty text and any spelling of zero are accepted and replaced by "Not Defined". That text
    // is itself accepted unchanged, so checking the box again alters nothing.
    RunChecks("gamma", &GeneralPage::Gamma_Validating,
              {{"", true, "", "Not Defined"},
               {"0", true, "", "Not Defined"},
               {"0.00", true, "", "Not Defined"},
               {"Not Defined", true, "", nullptr},
               {"1.00", true, "", nullptr},
               {"3.54", true, "", nullptr},
               {"0.99", false, gammaMessage, nullptr},
               {"3.55", false, gammaMessage, nullptr},
               {"2,2", false, gammaMessage, nullptr}});
    RunChecks("hsize", &GeneralPage::textBoxHSize_Validating,
              {{"0", true, "", nullptr},
               {"255", true, "", nullptr},
               {"256", false, "Horizontal Size must be in the range of 0 to 255 cm", nullptr}});
    RunChecks("vsize", &GeneralPage::textBoxVSize_Validating,
              {{"", false, "Verticalal Size must be in the range of 0 to 255 cm", nullptr}});
    // Binds the orientation flag, since RunChecks() takes checks of one argument.
    const auto landscape = [](const QString& t) { return GeneralPage::textBoxAspectRatio_Validating(t, true); };
    const auto portrait = [](const QString& t) { return GeneralPage::textBoxAspectRatio_Validating(t, false); };
    // The unary plus turns the lambda into a plain function pointer, which works only while it
    // captures nothing.
    static InputCheck (*inLandscape)(const QString&) = +landscape;
    static InputCheck (*inPortrait)(const QString&) = +portrait;
    // A number outside the range gets the message of its orientation; a text that is no number
    // gets the general one.
    RunChecks("landscape", inLandscape,
              {{"1.00", true, "", nullptr},
               {"3.54", true, "", nullptr},
               {"0.99", false, "In Landscape Mode, Aspect Ratio must be in the range of 1.00 to 3.54", nullptr},
               {"abc", false, "Aspect Ratio is not in the range", nullptr}});
    // The two ranges meet without overlapping: 1.00 passes in landscape and is refused here. The
    // lower limit matches the upper one turned round, 1 / 3.54 being about 0.28.
    RunChecks("portrait", inPortrait,
              {{"0.28", true, "", nullptr},
               {"0.99", true, "", nullptr},
               {"1.00", false, "In Portrait Mode, Aspect Ration must be in the range of 0.28 to 0.99", nullptr},
               {"abc", false, "Aspect Ratio is not in the range", nullptr}});
  }

  void hexTextIsWholeBytes() {
    QCOMPARE(ParseHexText(u"00ff1A"), std::optional<std::vector<uint8_t>>({0x00, 0xFF, 0x1A}));
    // Blanks and line breaks may stand between bytes, and lower and upper case may be mixed.
    QCOMPARE(ParseHexText(u"00 FF\r\n1a\n"), std::optional<std::vector<uint8_t>>({0x00, 0xFF, 0x1A}));
    // An empty text is a valid result of no bytes, distinct from a refusal; CheckImageSize() then
    // reports it as Empty.
    QCOMPARE(ParseHexText(u""), std::optional<std::vector<uint8_t>>(std::vector<uint8_t>{}));
    // An odd number of digits, a foreign character, a blank inside a byte and a sign are all
    // refused, although NumberText accepts a leading plus.
    for (const char16_t* bad : {u"0", u"0G", u"0 0", u"00F", u"+1", u"\u0661\u0662"}) {
      QVERIFY(!ParseHexText(bad).has_value());
    }
  }

  void imageSizesTheRoadsAccept() {
    // Zero is a multiple of 128, so it needs its own answer or it would pass as whole blocks.
    QCOMPARE(CheckImageSize(0), ImageSize::Empty);
    QCOMPARE(CheckImageSize(200), ImageSize::NotWholeBlocks);
    QCOMPARE(CheckImageSize(128), ImageSize::Ok);
    // 256 blocks of 128 bytes make 32768, the largest size accepted; one block more is too large.
    QCOMPARE(CheckImageSize(32768), ImageSize::Ok);
    QCOMPARE(CheckImageSize(32768 + 128), ImageSize::TooLarge);
    QCOMPARE(ImageSizeText(Road::Open, ImageSize::NotWholeBlocks),
             QStringLiteral("File size error (should be a multiple of 128 bytes)."));
    QCOMPARE(ImageSizeText(Road::HexEditor, ImageSize::TooLarge),
             QStringLiteral("EDID size error (at most 256 blocks of 128 bytes)."));
    // The wording belongs to the road: this header question and the one for Road::Board differ
    // only in the capital of the second "Header".
    QCOMPARE(QuestionsFor(Road::Registry).header, QStringLiteral("EDID Header error.\nOpen anyway (Header will be fix)?"));
    QCOMPARE(QuestionsFor(Road::HexEditor).checksum, QStringLiteral("Checksum error.\nContinue (checksum will be fix)?"));
    QCOMPARE(QuestionsFor(Road::Board).header, QStringLiteral("EDID Header error.\nOpen anyway (header will be fix)?"));
  }
};

QTEST_MAIN(InputChecksTest)
#include "inputchecks_test.moc"
