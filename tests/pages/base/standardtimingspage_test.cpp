#include <QWidget>
#include <QtTest>

#include "PageTestSupport.h"
#include "pages/base/StandardTimingWidgets.h"

namespace {

// Timing n's widget suffix: none for timing 1, n - 1 for the others.
QString Suffix(int n) { return n == 1 ? QString() : QString::number(n - 1); }

// Pair i goes to bytes 38 + 2 * i and 39 + 2 * i, so the third pair lands at 42 and 43. Timings
// past the end of the list keep the template's bytes, and more than eight pairs would run into the
// fields that follow.
std::vector<uint8_t> WithTimings(const std::vector<std::pair<uint8_t, uint8_t>>& codes) {
  auto bytes = PageWindow::Template();
  for (size_t i = 0; i < codes.size(); ++i) {
    bytes[38 + 2 * i] = codes[i].first;
    bytes[39 + 2 * i] = codes[i].second;
  }
  // This comes after the loop so that it works on the finished bytes.
  PageWindow::Fix(bytes);
  return bytes;
}

}  // namespace

class StandardTimingsPageTest : public QObject {
  Q_OBJECT

private slots:
  void checks_data() {
    QTest::addColumn<bool>("hActive");  // else the refresh check
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("boxAfter");  // a refused box shows timing 1 as stored: 1920 at 75 Hz
    QTest::newRow("2288") << true << "2288" << true << "2288";
    QTest::newRow("256") << true << "256" << true << "256";
    QTest::newRow("2289") << true << "2289" << false << "1920";
    QTest::newRow("255") << true << "255" << false << "1920";
    QTest::newRow("1001") << true << "1001" << false << "1920";
    QTest::newRow("2296") << true << "2296" << false << "1920";
    QTest::newRow("fraction") << true << "12.5" << false << "1920";
    QTest::newRow("exponent") << true << "1e3" << false << "1920";
    QTest::newRow("empty H") << true << "" << false << "1920";
    QTest::newRow("123") << false << "123" << true << "123";
    QTest::newRow("60") << false << "60" << true << "60";
    QTest::newRow("124") << false << "124" << false << "75";
    QTest::newRow("59") << false << "59" << false << "75";
    // Text that does not read: the message, the stored rate back, and the focus moves on.
    QTest::newRow("empty refresh") << false << "" << false << "75";
    QTest::newRow("256 Hz") << false << "256" << false << "75";
    QTest::newRow("fraction Hz") << false << "60.5" << false << "75";
  }
  void checks() {
    QFETCH(bool, hActive);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, boxAfter);
    PageWindow w(WithTimings({{0xD1, 0xCF}}));
    const QString box = (hActive ? "textBoxHActive" : "textBoxRefresh") + Suffix(1);
    QCOMPARE(w.enter(box, text), accepted);
    QCOMPARE(w.text(box), boxAfter);
    const bool message = !accepted;
    QCOMPARE(w.dialogs.texts(), message ? QStringList{hActive ? "H. Active Pixels must be in the range of 256 to 2288 in "
                                                                "increments of 8 pixels"
                                                              : "Refresh must be in the range of 60 to 123 Hz"}
                                        : QStringList{});
    if (message) QCOMPARE(w.dialogs.shown[0].caption, QString("Format error"));
    // An accepted text is committed into timing 1 (1920 pixels at 75 Hz, 16:9 before).
    const auto b = w.image();
    if (accepted && hActive) QCOMPARE(int(b[38]), boxAfter.toInt() / 8 - 31);
    if (accepted && !hActive) QCOMPARE(int(b[39]), 0xC0 | (boxAfter.toInt() - 60));
    if (!accepted) QCOMPARE(int(b[38]) << 8 | b[39], 0xD1CF);
  }

  void commitsTheCode_data() {
    QTest::addColumn<int>("timing");
    QTest::addColumn<QString>("hActive");
    QTest::addColumn<QString>("refresh");
    QTest::addColumn<QString>("aspect");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    // The rows cover the four aspect codes: 16:10 is 0, 4:3 is 1, 5:4 is 2 and 16:9 is 3. In the
    // last row 640 / 8 - 31 = 49 = 0x31, and 0x40 + (85 - 60) = 0x59.
    QTest::newRow("1920 16:9 60") << 1 << "1920" << "60" << "radioButton169" << 0xD1 << 0xC0;
    QTest::newRow("1280 5:4 60") << 4 << "1280" << "60" << "radioButton54" << 0x81 << 0x80;
    QTest::newRow("2288 16:10 123") << 8 << "2288" << "123" << "radioButton1610" << 0xFF << 0x3F;
    QTest::newRow("640 4:3 85") << 5 << "640" << "85" << "radioButton43" << 0x31 << 0x59;
  }
  void commitsTheCode() {
    QFETCH(int, timing);
    QFETCH(QString, hActive);
    QFETCH(QString, refresh);
    QFETCH(QString, aspect);
    QFETCH(int, a);
    QFETCH(int, b);
    PageWindow w(PageWindow::Template());
    const auto before = w.image();
    const QString k = Suffix(timing);
    // Enable comes first because the panel of a cleared timing is disabled.
    w.setChecked("checkBoxEnable" + k, true);
    QVERIFY(w.enter("textBoxHActive" + k, hActive));
    QVERIFY(w.enter("textBoxRefresh" + k, refresh));
    w.setChecked(aspect + k, true);
    // Timing 1 is at byte 38 and timing 8 at byte 52.
    const int at = 36 + 2 * timing;
    QCOMPARE(ChangedBytes(before, w.image()), (std::set<int>{at, at + 1}));
    QCOMPARE(int(w.image()[at]), a);
    QCOMPARE(int(w.image()[at + 1]), b);
    QVERIFY(w.dialogs.shown.isEmpty());
  }

  // 01 01, 01 00 (the template's), 256 pixels at 75 Hz and a 61 Hz timing all show cleared;
  // a commit of another timing writes them back as they were, not as 01 01.
  void clearedTimingsKeepTheirBytes() {
    PageWindow w(WithTimings({{0x01, 0x01}, {0x01, 0x00}, {0x01, 0x0F}, {0xD1, 0xC1}, {0x81, 0x80}}));
    for (int n = 1; n <= 4; ++n) {
      QVERIFY(!w.isChecked("checkBoxEnable" + Suffix(n)));
      // Panel names count from 1, while the other widgets use Suffix, so panelSTD2 belongs with
      // checkBoxEnable1.
      QVERIFY(!w.find<QWidget>(QStringLiteral("panelSTD%1").arg(n))->isEnabled());
    }
    // The reset values are what 01 01 decodes to: (1 + 31) * 8 = 256 pixels, 60 + 1 = 61 Hz, and
    // aspect code 0 for 16:10.
    QCOMPARE(w.text("textBoxHActive"), QString("256"));
    QCOMPARE(w.text("textBoxRefresh"), QString("61"));
    QVERIFY(w.isChecked("radioButton1610"));
    QVERIFY(w.isChecked("checkBoxEnable4"));
    const auto before = w.image();
    // Suffix 4 is timing 5, at bytes 46 and 47. Its new rate is 75 - 60 = 15 beside the 5:4 bits,
    // and the four cleared timings must not appear among the changed bytes.
    QVERIFY(w.enter("textBoxRefresh4", "75"));
    QCOMPARE(ChangedBytes(before, w.image()), std::set<int>{47});
    QCOMPARE(w.image()[47], uint8_t(0x80 | 15));
  }

  // Clearing Enable by hand resets the timing and writes 01 01; the other timings stay.
  void clearingEnableWritesUnused() {
    PageWindow w(WithTimings({{0xD1, 0xC0}, {0xB3, 0x00}, {0xA9, 0xC0}, {0x81, 0x80}}));
    const auto before = w.image();
    // Suffix 2 is timing 3, at bytes 42 and 43. The untick is itself the commit.
    w.setChecked("checkBoxEnable2", false);
    QCOMPARE(ChangedBytes(before, w.image()), (std::set<int>{42, 43}));
    QCOMPARE(w.image()[42], uint8_t(0x01));
    QCOMPARE(w.image()[43], uint8_t(0x01));
    QCOMPARE(w.text("textBoxHActive2"), QString("256"));
    QCOMPARE(w.text("textBoxRefresh2"), QString("61"));
    QVERIFY(!w.find<QWidget>("panelSTD3")->isEnabled());
    // Ticked again by hand, the timing is written from its boxes.
    w.setChecked("checkBoxEnable2", true);
    QVERIFY(w.enter("textBoxHActive2", "1440"));
    QCOMPARE(w.image()[42], uint8_t(1440 / 8 - 31));
  }

  // 00 xx reads 248 pixels, which no box takes: the timing is shown as stored (ticked) and
  // written back as stored, so editing another timing goes through; an edit of that timing
  // itself while it still reads 248 is refused by the codec, and typing 248 by the box.
  void aStoredTimingNoBoxTakesIsWrittenBackAsStored() {
    PageWindow w(WithTimings({{0xD1, 0xC0}, {0x01, 0x01}, {0x00, 0x4F}}));
    QVERIFY(w.isChecked("checkBoxEnable2"));
    QCOMPARE(w.text("textBoxHActive2"), QString("248"));
    QCOMPARE(w.text("textBoxRefresh2"), QString("75"));
    QVERIFY(w.isChecked("radioButton432"));
    QVERIFY(w.type("textBoxHActive", "1280"));
    QVERIFY(w.dialogs.shown.isEmpty());
    QCOMPARE(int(w.image()[38]), 1280 / 8 - 31);
    QCOMPARE(int(w.image()[42]) << 8 | w.image()[43], 0x004F);
    QVERIFY(w.form.isModified());
    // Another refresh for the 248-pixel timing is a new value out of range: nothing is written.
    auto before = w.image();
    QVERIFY(!w.type("textBoxRefresh2", "60"));
    QCOMPARE(w.dialogs.texts(), QStringList{"H. Active Pixel is out of the range"});
    QCOMPARE(w.dialogs.shown[0].caption, QString("Error"));
    QCOMPARE(w.image(), before);
    // The value itself, typed into a box, is the box's to refuse.
    w.dialogs.shown.clear();
    QVERIFY(!w.type("textBoxHActive", "248"));
    QCOMPARE(w.dialogs.texts(), QStringList{"H. Active Pixels must be in the range of 256 to 2288 in increments of 8 pixels"});
    QCOMPARE(w.text("textBoxHActive"), QString("1280"));
    QCOMPARE(w.image(), before);
    // Disabled, it is written as unused.
    w.dialogs.shown.clear();
    w.setChecked("checkBoxEnable2", false);
    QVERIFY(w.dialogs.shown.isEmpty());
    QCOMPARE(int(w.image()[42]) << 8 | w.image()[43], 0x0101);
  }

  // Refreshed from real monitors: the ticked timings are edid-decode's standard timings.
  void refreshFromCorpus_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("BenQ") << "BNQ78D6-07DCE6E7B027.bin";
    QTest::newRow("Acer") << "ACR0739-658956F71D7D.bin";
    QTest::newRow("LG UltraGear") << "GSM5BEE-FDB45759FB17.bin";
  }
  void refreshFromCorpus() {
    QFETCH(QString, file);
    const QString decoded = EdidDecode(qPrintable(file));
    QVERIFY2(!decoded.isEmpty(), "edid-decode gave no output (tools/packages.txt installs it)");
    PageWindow w(PageWindow::Corpus(qPrintable(file)));
    const QString section = Capture(decoded, QStringLiteral("  Standard Timings:\\n((?: {4}.*\\n)*)"));
    const QRegularExpression line(QStringLiteral("(\\d+)x(\\d+) +[0-9.]+ Hz +(\\d+:\\d+)"));
    QStringList theirs;
    for (auto it = line.globalMatch(section); it.hasNext();) {
      const auto m = it.next();
      theirs << m.captured(1) + " " + m.captured(3);
    }
    QStringList ours;
    const QStringList aspects = {"radioButton169", "radioButton1610", "radioButton54", "radioButton43"};
    const QStringList ratios = {"16:9", "16:10", "5:4", "4:3"};
    for (int n = 1; n <= 8; ++n) {
      if (!w.isChecked("checkBoxEnable" + Suffix(n))) continue;
      QString ratio;
      for (int a = 0; a < 4; ++a)
        if (w.isChecked(aspects[a] + Suffix(n))) ratio = ratios[a];
      ours << w.text("textBoxHActive" + Suffix(n)) + " " + ratio;
    }
    QVERIFY(!theirs.isEmpty());
    QCOMPARE(ours, theirs);
  }
};

QTEST_MAIN(StandardTimingsPageTest)
#include "standardtimingspage_test.moc"
