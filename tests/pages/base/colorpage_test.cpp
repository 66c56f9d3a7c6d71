#include <QCheckBox>
#include <QtTest>

#include "PageTestSupport.h"
#include "pages/base/ChromaText.h"
#include "widgets/NumberText.h"

namespace {

// The order matches the index i of Coordinate and SetCoordinate, and puts x before y for each
// colour, so a box can also be reached as 2 * colour + axis: blue y is 2 * 2 + 1 = 5.
const char* const kChromaBoxes[8] = {"textBoxRedX",  "textBoxRedY",  "textBoxGreenX", "textBoxGreenY",
                                     "textBoxBlueX", "textBoxBlueY", "textBoxWhiteX", "textBoxWhiteY"};

// The 10-bit coordinate i (field order) as the image holds it.
int Coordinate(const std::vector<uint8_t>& b, int i) {
  // Bytes 25 and 26 each pack the two low bits of four coordinates, the first in the top bits. For
  // i = 5 this reads byte 26 shifted right by 4. The shift binds tighter than the mask, so no more
  // brackets are needed.
  const int low = b[25 + i / 4] >> (6 - 2 * (i % 4)) & 3;
  return b[27 + i] << 2 | low;
}

// Leaves the block's checksum stale, so the caller must run PageWindow::Fix before loading the
// image. The value must lie in 0 to 1023.
void SetCoordinate(std::vector<uint8_t>& b, int i, int value) {
  b[27 + i] = static_cast<uint8_t>(value >> 2);
  const int shift = 6 - 2 * (i % 4);
  // Clears this coordinate's two bits before setting them; the other six bits of the byte belong
  // to three neighbours.
  b[25 + i / 4] = static_cast<uint8_t>((b[25 + i / 4] & ~(3 << shift)) | (value & 3) << shift);
}

}  // namespace

class ColorPageTest : public QObject {
  Q_OBJECT

private slots:
  // The one formatting helper rounds exact ties away from zero; printf would give 0.312.
  void decimalTies_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("320/1024") << 0.3125 << 3 << "0.313";
    QTest::newRow("0.625") << 0.625 << 2 << "0.63";
    QTest::newRow("2.5") << 2.5 << 0 << "3";
    QTest::newRow("64/1024") << 0.0625 << 3 << "0.063";
    QTest::newRow("below a tie") << 1.005 << 2 << "1.00";  // the double lies under 1.005
    // Not a tie: 655 / 1024 is 0.63964..., which rounds up to 0.640 in the ordinary way.
    QTest::newRow("655/1024") << 655.0 / 1024.0 << 3 << "0.640";
  }
  void decimalTies() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(NumberText::formatFixed(value, decimals), text);
  }

  // Text turns into the nearest 1024th: 0.640 * 1024 = 655.36 gives 655, and 0.999 * 1024 =
  // 1022.976 gives 1023, so three decimals still reach the top value.
  void coordinateRule() {
    QCOMPARE(ChromaText::FromValue(0.640f), uint16_t(655));
    QCOMPARE(ChromaText::FromValue(0.999f), uint16_t(1023));
    QCOMPARE(ChromaText::FromValue(0.0), uint16_t(0));
    QCOMPARE(ChromaText::FromValue(0.313f), uint16_t(321));
    // Shown and typed back, 27 of the 1024 values move up one step; the commit rule keeps them.
    int drifting = 0;
    // Takes each 10-bit value through text and back. 320 is 0.3125, shown as 0.313, and 0.313 *
    // 1024 = 320.5 reads as 321; Commit also gets the stored value and so returns 320 for the text
    // that 320 itself shows.
    for (int f = 0; f < 1024; ++f) {
      const QString shown = ChromaText::Format(uint16_t(f));
      const int back = ChromaText::FromValue(*NumberText::readF32(shown));
      QVERIFY(back == f || back == f + 1);
      drifting += back != f;
      QCOMPARE(int(ChromaText::Commit(shown, uint16_t(f))), f);
    }
    QCOMPARE(drifting, 27);
  }

  void chromaticityInput_data() {
    QTest::addColumn<int>("coordinate");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored");  // -1: refused, the image unchanged
    QTest::newRow("0.640") << 0 << "0.640" << 655;
    QTest::newRow("0.999") << 7 << "0.999" << 1023;
    QTest::newRow("0.000") << 3 << "0.000" << 0;
    QTest::newRow("0.3125") << 4 << "0.3125" << 320;
    QTest::newRow("short") << 5 << ".5" << 512;
    QTest::newRow("1.000") << 1 << "1.000" << -1;
    QTest::newRow("empty") << 2 << "" << -1;
    QTest::newRow("comma") << 6 << "0,5" << -1;
    QTest::newRow("negative") << 6 << "-0.1" << -1;
  }
  void chromaticityInput() {
    QFETCH(int, coordinate);
    QFETCH(QString, text);
    QFETCH(int, stored);
    auto bytes = PageWindow::Template();
    for (int i = 0; i < 8; ++i) SetCoordinate(bytes, i, 100 + i);
    PageWindow::Fix(bytes);
    PageWindow w(bytes);
    const auto before = w.image();
    const QString box = QString::fromLatin1(kChromaBoxes[coordinate]);
    QCOMPARE(w.enter(box, text), stored >= 0);
    const auto after = w.image();
    if (stored < 0) {
      QCOMPARE(w.dialogs.texts(),
               QStringList{"Display x, y Chromaticity must be in the range of 0.000 to 0.999"});
      QCOMPARE(w.dialogs.shown[0].caption, QString("Format error"));
      // The box shows the stored coordinate again, not a stand-in the next leave would write.
      QCOMPARE(w.text(box), ChromaText::Format(uint16_t(100 + coordinate)));
      QCOMPARE(after, before);
      return;
    }
    QVERIFY(w.dialogs.shown.isEmpty());
    QCOMPARE(Coordinate(after, coordinate), stored);
    // The other seven keep their stored values.
    for (int i = 0; i < 8; ++i)
      if (i != coordinate) QCOMPARE(Coordinate(after, i), 100 + i);
    QCOMPARE(VerifyChecksum(after.data(), uint32_t(after.size())), 0);
  }

  // 0.640 goes to the high byte A3 and the two low bits 11 of byte 25; it shows 0.640 again.
  void redXBytes() {
    PageWindow w(PageWindow::Template());
    QVERIFY(w.enter("textBoxRedX", "0.640"));
    // 655 is binary 1010001111: the upper eight bits are A3 and the lower two are 11, which red x
    // keeps at the top of byte 25.
    QCOMPARE(w.image()[27], uint8_t(0xA3));
    QCOMPARE(w.image()[25] >> 6, 3);
    w.form.RefreshControlsValue();
    QCOMPARE(w.text("textBoxRedX"), QString("0.640"));
  }

  // Values that would drift when typed back (320 shows 0.313) stay put when another box changes.
  void untouchedCoordinatesKeepTheirBits() {
    auto bytes = PageWindow::Template();
    for (int i = 0; i < 8; ++i) SetCoordinate(bytes, i, 320);
    PageWindow::Fix(bytes);
    PageWindow w(bytes);
    QCOMPARE(w.text("textBoxWhiteX"), QString("0.313"));
    const auto before = w.image();
    QVERIFY(w.enter("textBoxRedX", "0.501"));  // 513: high byte and low bits both change
    // 320 is stored as 50 hex with low bits 00, and 513 as 80 hex with low bits 01, so both bytes
    // of red x must differ and no others.
    QCOMPARE(ChangedBytes(before, w.image()), (std::set<int>{25, 27}));
    // Leaving a box unchanged writes nothing new at all.
    QVERIFY(w.enter("textBoxGreenY", "0.313"));
    QCOMPARE(Coordinate(w.image(), 3), 320);
  }

  void establishedTimings_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("bit");
    QTest::newRow("720x400@70") << "checkBox72040070" << 35 << 7;
    QTest::newRow("800x600@60") << "checkBox80060060" << 35 << 0;
    QTest::newRow("800x600@72") << "checkBox80060072" << 36 << 7;
    QTest::newRow("1024x768@87i") << "checkBox102476887" << 36 << 4;
    QTest::newRow("1280x1024@75") << "checkBox1280102475" << 36 << 0;
    QTest::newRow("1152x870@75") << "checkBox115287075" << 37 << 7;
  }
  void establishedTimings() {
    QFETCH(QString, box);
    QFETCH(int, byte);
    QFETCH(int, bit);
    // Byte 37: the manufacturer's own timings, which no box shows.
    PageWindow w(WithBytes(PageWindow::Template(), {{37, 0x7F}}));
    const auto before = w.image();
    w.click(box);
    const auto after = w.image();
    QCOMPARE(ChangedBytes(before, after), std::set<int>{byte});
    // The click toggles, so this relies on the template having the tested bit clear. In the row
    // for byte 37 the seeded 7F becomes FF.
    QCOMPARE(int(after[byte]), int(before[byte]) | 1 << bit);
    QCOMPARE(after[37] & 0x7F, 0x7F);
    w.click(box);
    // The second click must restore the checksum as well, since whole images are compared here.
    QCOMPARE(w.image(), before);
  }

  // Refreshed from real monitors, the page shows what edid-decode decodes.
  void refreshFromCorpus_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("BenQ, CVT range limits") << "BNQ78D6-07DCE6E7B027.bin";
    QTest::newRow("LG, rate offsets") << "LGD066E-9033ECD59E34.bin";
    QTest::newRow("Acer, vendor timings in byte 37") << "ACR000D-C447186064A1.bin";
  }
  void refreshFromCorpus() {
    QFETCH(QString, file);
    const QString decoded = EdidDecode(qPrintable(file));
    QVERIFY2(!decoded.isEmpty(), "edid-decode gave no output (tools/packages.txt installs it)");
    PageWindow w(PageWindow::Corpus(qPrintable(file)));
    const QRegularExpression point(QStringLiteral("(Red|Green|Blue|White) *: ([0-9.]+), ([0-9.]+)"));
    int seen = 0;
    for (auto it = point.globalMatch(decoded); it.hasNext(); ++seen) {
      const auto m = it.next();
      const int colour = QStringList{"Red", "Green", "Blue", "White"}.indexOf(m.captured(1));
      for (int axis = 0; axis < 2; ++axis) {
        const double theirs = m.captured(2 + axis).toDouble();
        const double ours = w.text(kChromaBoxes[2 * colour + axis]).toDouble();
        QVERIFY2(std::abs(theirs - ours) <= 0.0006, qPrintable(m.captured(0)));
      }
    }
    QCOMPARE(seen, 4);
    // As many ticked boxes as edid-decode lists established timings (byte 37's own bits aside).
    const QString section = Capture(decoded, QStringLiteral("Established Timings I & II:\\n((?: {4}.*\\n)*)"));
    int listed = 0;
    for (const QString& line : section.split('\n', Qt::SkipEmptyParts))
      listed += !line.contains(QLatin1String("Manufacturer"));
    int ticked = 0;
    for (QCheckBox* box : w.form.findChildren<QCheckBox*>(QRegularExpression("^checkBox(72040|64048|80060|83262|1024768|12801024|115287)")))
      ticked += box->isChecked();
    QCOMPARE(ticked, listed);
  }
};

QTEST_MAIN(ColorPageTest)
#include "colorpage_test.moc"
