// The CTA page over a document that is not the main window: this executable links the pages
// and the widget kit, not the application, so it also shows that the page needs nothing above.
#include <QCheckBox>
#include <QSpinBox>
#include <QtTest>
#include <algorithm>
#include <numeric>
#include <vector>

#include "FakeDocument.h"
#include "ScriptedDialogs.h"
#include "cea/codec/cea_extension.h"
#include "common/corpus.h"
#include "pages/cea/CEAExtension.h"

namespace {

// The first two-block corpus image whose extension is a CTA block.
std::vector<uint8_t> CorpusImageWithCTA() {
  for (const auto& path : kestrune::test::CorpusFiles()) {
    auto bytes = kestrune::test::ReadFileBytes(path);
    if (bytes.size() == 256 && bytes[128] == 0x02) return bytes;
  }
  return {};
}

bool BlockSumsToZero(const std::vector<uint8_t>& image, std::size_t block) {
  const auto first = image.begin() + static_cast<std::ptrdiff_t>(128 * block);
  return std::accumulate(first, first + 128, 0u) % 256 == 0;
}

}  // namespace

class ExtensionPageOverDocumentTest : public QObject {
  Q_OBJECT
private slots:
  // The page reads record 0 of the document, writes a flag back into the document's image
  // (byte 3 of the block, the checksum kept right, nothing else moved) and asks the document
  // to refresh the hex view of the whole image.
  void editsTheDocumentItWasGiven() {
    const std::vector<uint8_t> original = CorpusImageWithCTA();
    QVERIFY2(!original.empty(), "no two-block corpus image with a CTA extension");
    ScriptedDialogs dialogs;
    FakeDocument doc(original);
    doc.mpCEAExtensionTable_X.emplace_back();
    QVERIFY(GetCEAExtension(doc.mpTable, doc.mTableSize_UL, 0, &doc.mpCEAExtensionTable_X.back()) >= 0);

    CEAExtension page(&doc, 0, &doc.toolTipHexa);
    page.RefreshControlsValue();
    auto* underscan = page.findChild<QCheckBox*>(QStringLiteral("checkBoxCEAUnderscan"));
    auto* native = page.findChild<QSpinBox*>(QStringLiteral("numericUpDownNumberNative"));
    QVERIFY(underscan != nullptr && native != nullptr);
    QCOMPARE(underscan->isChecked(), (original[131] & 0x80) != 0);
    QCOMPARE(native->value(), original[131] & 0x0F);

    underscan->click();

    QCOMPARE(doc.image()[131], static_cast<uint8_t>(original[131] ^ 0x80));
    QVERIFY(BlockSumsToZero(doc.image(), 1));
    for (std::size_t i = 0; i < original.size(); ++i) {
      if (i == 131 || i == 255) continue;
      QVERIFY2(doc.image()[i] == original[i], qPrintable(QStringLiteral("byte %1 moved").arg(i)));
    }
    QCOMPARE(doc.refreshes, std::vector<uint32_t>{doc.mTableSize_UL});
    QVERIFY(dialogs.shown.isEmpty());
  }
};

QTEST_MAIN(ExtensionPageOverDocumentTest)
#include "extension_page_over_document_test.moc"
