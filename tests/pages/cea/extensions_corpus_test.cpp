// Every real monitor image of the corpus through the Open road: one extension page per CTA
// block, and after an edit on every page and a save, every data block and every detailed
// timing descriptor is still there (data blocks as a multiset: a rewrite groups them by kind),
// as the codec writes them: the pages and the window drop, add or move nothing themselves.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <map>

#include "CEATestSupport.h"
#include "common/corpus.h"

using namespace CEATest;

namespace {

struct Content {
  std::map<Bytes, int> dataBlocks;  // each data block's bytes, header first, and how often
  std::vector<Bytes> descriptors;   // per CTA block, its descriptors in order
};

// An independent walk over the revision-3 CTA blocks of an image: the data blocks from
// byte 4 to byte d, then the 18-byte descriptors from d while their pixel clock is not 0.
Content ContentOf(const Bytes& image) {
  Content c;
  const std::size_t blocks = image.size() / 128;
  for (std::size_t b = 1; b < blocks; ++b) {
    const uint8_t* block = image.data() + 128 * b;
    if (block[0] != 0x02 || block[1] != 3) continue;
    // The block alone behind a blank base block, for the harness's walk of a first extension.
    Bytes alone(128, 0);
    alone.insert(alone.end(), block, block + 128);
    for (const Bytes& dataBlock : DataBlocksOf(alone)) ++c.dataBlocks[dataBlock];
    const std::size_t d = block[2];
    Bytes dtds;
    for (std::size_t s = d; d >= 4 && s + 18 <= 127 && (block[s] | block[s + 1]) != 0; s += 18) {
      Bytes dtd(block + s, block + s + 18);
      // Bit 0 of byte 17 means nothing while bits 6 and 5 are clear; the descriptor codec
      // writes it as 0 (no stereo).
      if ((dtd[17] & 0x60) == 0) dtd[17] &= 0xFE;
      dtds.insert(dtds.end(), dtd.begin(), dtd.end());
    }
    c.descriptors.push_back(dtds);
  }
  return c;
}

QString Hex(const std::vector<Bytes>& lists) {
  QStringList out;
  for (const auto& l : lists) out << CEATest::Hex(l);
  return out.join(QStringLiteral(" | "));
}

// The data blocks that one side holds more often than the other.
QString Diff(const std::map<Bytes, int>& saved, const std::map<Bytes, int>& expected) {
  QStringList out;
  for (const auto& [bytes, n] : expected) {
    const auto it = saved.find(bytes);
    if (it == saved.end() || it->second != n) out << QStringLiteral("lost ") + CEATest::Hex(bytes);
  }
  for (const auto& [bytes, n] : saved) {
    const auto it = expected.find(bytes);
    if (it == expected.end() || it->second != n) out << QStringLiteral("written ") + CEATest::Hex(bytes);
  }
  return QStringLiteral(": ") + out.join(QStringLiteral("; "));
}

// The image with every CTA block decoded and written again by the codec: what the window can
// keep at best, since a rewrite writes each element as its kind's codec holds it.
Bytes RewrittenByCodec(Bytes image) {
  uint8_t count = 0;
  GetCEAExtensionNb(image.data(), static_cast<uint32_t>(image.size()), &count);
  for (uint8_t i = 0; i < count; ++i) {
    if (Bytes rewritten = Rewritten(image, i); !rewritten.empty()) image = std::move(rewritten);
  }
  return image;
}

int CTABlocks(const Bytes& image) {
  int n = 0;
  for (std::size_t b = 1; b < image.size() / 128; ++b) n += image[128 * b] == 0x02 ? 1 : 0;
  return std::min(n, 254);
}

}  // namespace

class ExtensionsCorpusTest : public QObject {
  Q_OBJECT
private slots:
  void everyImageKeepsItsDataBlocksThroughAnEditAndASave() {
    const auto files = kestrune::test::CorpusFiles();
    int pages = 0;
    QStringList normalised;
    int edited = 0;
    // One window opens every image in turn, as a user's does; each was saved before the next.
    Window w;
    MainForm& form = w.form;
    ScriptedDialogs& dialogs = w.dialogs;
    for (const auto& file : files) {
      const QString name = QString::fromStdString(file.filename().string());
      const Bytes input = CorpusImage(name);
      QVERIFY2(!input.empty(), qPrintable(name));
      dialogs.shown.clear();
      w.open(input, name);
      QVERIFY2(form.mpTable != nullptr, qPrintable(name));
      // No save question: the image before was saved.
      for (const auto& s : dialogs.shown) QVERIFY2(!s.text.contains(QStringLiteral("save changes")), qPrintable(name));
      // A capture that read the EEPROM twice opens without the repeat.
      const int count = CTABlocks(Bytes(input.begin(), input.begin() + SizeWithoutRepeatedBlocks(
                                                                         input.data(), static_cast<uint32_t>(input.size()))));
      QCOMPARE(static_cast<int>(form.mpCEAExtensionTable_X.size()), count);
      QCOMPARE(form.tabControlGen()->count(), 4 + count);
      for (int k = 0; k < count; ++k) {
        QVERIFY2(form.ceaExtensionPage(k) != nullptr, qPrintable(name));
        QCOMPARE(form.mpTable[form.mpCEAExtensionTable_X[static_cast<std::size_t>(k)].BlockOffset_i], uint8_t{0x02});
      }
      pages += count;

      // The loaded image (after the road's repairs and any inserted map) is the baseline.
      const Bytes loaded = w.image();
      Content expected = ContentOf(RewrittenByCodec(loaded));
      if (ContentOf(loaded).dataBlocks != expected.dataBlocks) normalised << name + Diff(expected.dataBlocks, ContentOf(loaded).dataBlocks);
      dialogs.shown.clear();
      bool added = false;
      for (int k = 0; k < count; ++k) {
        CEAExtension* page = form.ceaExtensionPage(k);
        auto* underscan = page->findChild<QCheckBox*>(QStringLiteral("checkBoxCEAUnderscan"));
        if (!underscan->isEnabled()) continue;
        underscan->click();
        ++edited;
        const _CEAEXTENSION& record = form.mpCEAExtensionTable_X[static_cast<std::size_t>(k)];
        if (!added && record.Revision_UB == 3 && GetCEAEmptySpace(&record) >= 3) {
          const auto shownBefore = dialogs.shown.size();
          w.add(QStringLiteral("Video Capability"), k);
          // Added only when the block took it (a block already over the writer's limit refuses).
          if (dialogs.shown.size() == shownBefore) {
            ++expected.dataBlocks[Bytes{0xE2, 0x00, 0x00}];
            added = true;
          }
        }
      }
      // Only commit codes may be shown (a loaded block beyond the writer's limit answers 14).
      for (const auto& s : dialogs.shown) QVERIFY2(s.text.startsWith(QStringLiteral("CEA Extension error: ")), qPrintable(name + s.text));
      const Bytes saved = w.save();
      QVERIFY2(!saved.empty(), qPrintable(name));
      QVERIFY2(VerifyChecksum(saved.data(), static_cast<uint32_t>(saved.size())) == 0, qPrintable(name));
      QCOMPARE(saved.size(), loaded.size());
      const Content after = ContentOf(saved);
      QVERIFY2(after.dataBlocks == expected.dataBlocks, qPrintable(name + Diff(after.dataBlocks, expected.dataBlocks)));
      QVERIFY2(after.descriptors == expected.descriptors, qPrintable(name + Hex(after.descriptors) + " / " + Hex(expected.descriptors)));
      // Every block that is not a CTA extension is untouched.
      for (std::size_t b = 0; b < saved.size() / 128; ++b) {
        if (loaded[128 * b] == 0x02) continue;
        QVERIFY2(std::equal(saved.begin() + 128 * b, saved.begin() + 128 * b + 127, loaded.begin() + 128 * b), qPrintable(name));
      }
    }
    qInfo("%zu images, %d extension pages, %d edited", files.size(), pages, edited);
    // The codec itself writes every data block as the file holds it.
    QVERIFY2(normalised.isEmpty(), qPrintable(normalised.join(QLatin1Char(' '))));
    QVERIFY(pages > 0);
  }
};

QTEST_MAIN(ExtensionsCorpusTest)
#include "extensions_corpus_test.moc"
