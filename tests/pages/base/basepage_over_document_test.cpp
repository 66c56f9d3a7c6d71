// A base-block page over a document that is not the main window: this executable links the
// pages and the widget kit, not the application, so it also shows that the page needs nothing
// above.
#include <QCheckBox>
#include <QtTest>
#include <numeric>
#include <vector>

#include "FakeDocument.h"
#include "ScriptedDialogs.h"
#include "common/corpus.h"
#include "pages/base/ColorPage.h"

namespace {

std::vector<uint8_t> FirstCorpusBaseBlock() {
  for (const auto& path : kestrune::test::CorpusFiles()) {
    auto bytes = kestrune::test::ReadFileBytes(path);
    if (bytes.size() >= 128) return std::vector<uint8_t>(bytes.begin(), bytes.begin() + 128);
  }
  return {};
}

}  // namespace

class BasePageOverDocumentTest : public QObject {
  Q_OBJECT
private slots:
  // The page shows the document's image, writes a ticked established timing into it (byte
  // 35 bit 7, the checksum kept right, nothing else moved) and asks for the hex refresh;
  // while the document says it is loading, a tick writes nothing.
  void editsTheDocumentItWasGiven() {
    const std::vector<uint8_t> original = FirstCorpusBaseBlock();
    QVERIFY2(!original.empty(), "no corpus image of a whole base block");
    ScriptedDialogs dialogs;
    FakeDocument doc(original);
    ColorPage page(&doc);
    doc.mLoading = true;
    page.refreshFromImage();
    auto* box = page.findChild<QCheckBox*>(QStringLiteral("checkBox72040070"));
    QVERIFY(box != nullptr);
    QCOMPARE(box->isChecked(), (original[35] & 0x80) != 0);

    box->click();
    QCOMPARE(doc.image(), original);
    QVERIFY(doc.refreshes.empty());
    box->click();

    doc.mLoading = false;
    box->click();
    QCOMPARE(doc.image()[35], static_cast<uint8_t>(original[35] ^ 0x80));
    QCOMPARE(std::accumulate(doc.image().begin(), doc.image().end(), 0u) % 256, 0u);
    for (std::size_t i = 0; i < original.size(); ++i) {
      if (i == 35 || i == 127) continue;
      QVERIFY2(doc.image()[i] == original[i], qPrintable(QStringLiteral("byte %1 moved").arg(i)));
    }
    QCOMPARE(doc.refreshes, std::vector<uint32_t>{128});
    QVERIFY(dialogs.shown.isEmpty());
  }
};

QTEST_MAIN(BasePageOverDocumentTest)
#include "basepage_over_document_test.moc"
