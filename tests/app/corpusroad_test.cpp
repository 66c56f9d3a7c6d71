// Every real monitor image of the corpus through the Open road (every question answered
// Yes) and Save: the file written equals the input after the load road's repairs and the
// refill's conversions, and nothing else.
#include <QtTest>
#include <filesystem>

#include "WindowTestSupport.h"
#include "common/corpus.h"

using namespace WindowTest;

namespace {

// The block map rules on load: a 1.3 image with two or more extensions and no map gets one
// as block 1; a map at block 1 lists the tags of blocks 2 to 127.
void ApplyFirstBlockMap(std::vector<uint8_t>& image) {
  if (image.size() < 256 || image[126] <= 1) return;
  if (image[128] != 0xF0 && image[19] == 3 && image.size() / 128 < 256 && image[126] < 255) {
    image.insert(image.begin() + 128, 128, uint8_t{0});
    image[128] = 0xF0;
    ++image[126];
  }
  if (image[128] != 0xF0) return;
  const std::size_t last = std::min<std::size_t>(image[126], image.size() / 128 - 1);
  for (std::size_t b = 2; b <= std::min<std::size_t>(last, 127); ++b) image[128 + b - 1] = image[b * 128];
}

// What the window makes of `input`: the repairs of the load road (header, extension count,
// every checksum), then what the refill changes on its way.
std::vector<uint8_t> ExpectedAfterLoad(std::vector<uint8_t> image, bool descriptorPagePresent) {
  // A capture that read the EEPROM twice loses the repeat.
  image.resize(SizeWithoutRepeatedBlocks(image.data(), static_cast<uint32_t>(image.size())));
  const uint32_t size = static_cast<uint32_t>(image.size());
  SetHeader(image.data());
  SetExtNb(image.data(), size);
  // A structure revision other than 4 becomes 1.3; the version byte is always 1.
  image[18] = 1;
  if (image[19] != 4) image[19] = 3;
  // The descriptor page shows slot 1 at every refill and turns a display descriptor there
  // into a detailed timing of 1.00 MHz.
  if (descriptorPagePresent && image[54] == 0 && image[55] == 0) {
    std::fill(image.begin() + 54, image.begin() + 72, uint8_t{0});
    image[54] = 0x64;
  }
  ApplyFirstBlockMap(image);
  SetChecksum(image.data(), static_cast<uint32_t>(image.size()));
  return image;
}

}  // namespace

class CorpusRoadTest : public QObject {
  Q_OBJECT
private slots:
  void everyImageOpensAndSavesWithOnlyTheRepairs() {
    const auto files = kestrune::test::CorpusFiles();
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    const bool descriptorPage = form.findChild<QWidget*>(QStringLiteral("radioButtonBlock1")) != nullptr;
    int changedByLoad = 0;
    for (const auto& file : files) {
      const std::vector<uint8_t> input = kestrune::test::ReadFileBytes(file);
      const QString name = QString::fromStdString(file.filename().string());
      const QString path = WriteFile(dir, name, input);
      dialogs.answers.assign(8, QMessageBox::Yes);
      const int unexpectedBefore = dialogs.unexpected;
      Open(form, dialogs, path);
      QVERIFY2(dialogs.unexpected == unexpectedBefore, qPrintable(name));
      QVERIFY2(form.fileName() == path, qPrintable(name));
      QVERIFY2(!form.mLoading, qPrintable(name));

      const std::vector<uint8_t> expected = ExpectedAfterLoad(input, descriptorPage);
      QVERIFY2(Image(form) == expected, qPrintable(name));
      // The road's repairs are black; what the refill changed is red.
      QVERIFY2(form.isModified() == (RedBytes(form).size() > 0), qPrintable(name));
      if (form.isModified()) ++changedByLoad;

      QCOMPARE(form.SaveEDID(false), MainForm::SaveOutcome::Written);
      QVERIFY2(ReadFile(path) == expected, qPrintable(name));
      QVERIFY2(VerifyChecksum(expected.data(), static_cast<uint32_t>(expected.size())) == 0, qPrintable(name));
      QVERIFY2(RedBytes(form).empty() && !form.isModified(), qPrintable(name));
      dialogs.answers.clear();
    }
    qInfo("%zu images, %d changed by the refill", files.size(), changedByLoad);
  }
};

QTEST_MAIN(CorpusRoadTest)
#include "corpusroad_test.moc"
