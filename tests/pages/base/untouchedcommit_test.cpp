#include <QRadioButton>
#include <QtTest>

#include "PageTestSupport.h"

namespace {

// Leaves every visible, enabled text box of the page with the text it shows, as a user tabbing
// through them would; each accepted text is committed. Returns the boxes that refused their text.
QStringList LeaveEveryBox(PageWindow& w, QWidget* page) {
  QStringList refused;
  for (QLineEdit* box : page->findChildren<QLineEdit*>()) {
    if (!box->isVisibleTo(page) || !box->isEnabled()) continue;
    if (!w.form.validation().validate(box)) {
      refused << box->objectName();
      // The user was told, and the box shows what will be written; start again from the image.
      w.form.RefreshControlsValue();
    }
  }
  return refused;
}

// Bits the codec rewrites in its own normal form whatever the widgets say (the bits carry
// nothing): within a detailed timing, bit 0 of d17 when bits 6 and 5 say no stereo. Every other
// byte a page shows, reserved bits and a text's end and padding included, comes back as read.
bool Normalised(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, int offset) {
  if (offset < 54 || offset > 125) return false;
  const int slot = (offset - 54) / 18 + 1;
  const int d = (offset - 54) % 18;
  const uint8_t* s = before.data() + 18 * slot + 36;
  const bool timing = s[0] != 0 || s[1] != 0;
  return timing && d == 17 && (s[17] & 0x60) == 0 && (before[offset] ^ after[offset]) == 0x01;
}

}  // namespace

class UntouchedCommitTest : public QObject {
  Q_OBJECT

private slots:
  // Over every real image: committing what the pages show changes no byte of the image
  // beyond the codec's normal forms, on each of the four descriptor slots.
  void corpusKeepsItsBytes() {
    const auto files = kestrune::test::CorpusFiles();
    int checked = 0;
    for (const auto& path : files) {
      auto bytes = kestrune::test::ReadFileBytes(path);
      // Only images that load without a question or a repair: the repairs are not edits.
      if (bytes.size() < 128 || bytes.size() % 128 != 0 || CheckHeader(bytes.data()) != 0 ||
          VerifyChecksum(bytes.data(), uint32_t(bytes.size())) != 0 ||
          VerifyExtNb(bytes.data(), uint32_t(bytes.size())) != 0 || (bytes[19] != 3 && bytes[19] != 4) ||
          bytes[18] != 1 || (bytes[54] == 0 && bytes[55] == 0))
        continue;
      PageWindow w(bytes);
      const auto loaded = w.image();
      auto* tabs = w.form.findChild<QTabWidget*>();
      for (int n = 1; n <= 4; ++n) {
        w.setChecked(QStringLiteral("radioButtonBlock%1").arg(n), true);
        for (int t = 1; t <= 3; ++t) {
          const QStringList refused = LeaveEveryBox(w, tabs->widget(t));
          // Only an EDID 1.3 range-limits descriptor with a rate offset, which the 1.3 rules do
          // not have, shows a rate (above 255) that its own check refuses, and says so.
          const uint8_t* s = loaded.data() + 18 * n + 36;
          const bool offsetUnder13 = loaded[19] == 3 && s[0] == 0 && s[1] == 0 && s[3] == 0xFD && (s[4] & 0x0F) != 0;
          for (const QString& box : refused)
            QVERIFY2(offsetUnder13 && box.endsWith("Rate"), qPrintable(QString::fromStdString(path.filename().string()) + ": " + box));
        }
      }
      const auto after = w.image();
      for (int offset : ChangedBytes(loaded, after)) {
        QVERIFY2(Normalised(loaded, after, offset), qPrintable(QStringLiteral("%1: byte %2 %3 -> %4")
                                                            .arg(QString::fromStdString(path.filename().string()))
                                                            .arg(offset)
                                                            .arg(loaded[offset], 2, 16, QLatin1Char('0'))
                                                            .arg(after[offset], 2, 16, QLatin1Char('0'))));
      }
      ++checked;
    }
    QVERIFY(checked > 200);
  }
};

QTEST_MAIN(UntouchedCommitTest)
#include "untouchedcommit_test.moc"
