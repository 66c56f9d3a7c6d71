// The window's CTA extensions: records and pages built from the image, the add command, the
// close mark and the removal, the block maps kept in step, and the document's replacement.
#include <QCheckBox>
#include <QRadioButton>

#include "CEATestSupport.h"

using namespace CEATest;
using namespace WindowTest;

namespace {

constexpr int kFixed = 4;

QCheckBox* Underscan(CEAExtension* page) { return page->findChild<QCheckBox*>(QStringLiteral("checkBoxCEAUnderscan")); }

// Ticks "Underscan" on page k, which rewrites byte 3 of that page's block.
void TickUnderscan(MainForm& form, int k) {
  CEAExtension* page = form.ceaExtensionPage(k);
  QVERIFY(page != nullptr);
  QVERIFY(Underscan(page)->isEnabled());
  Underscan(page)->click();
}

// The CTA extension tabs' captions, in tab order.
QStringList ExtensionCaptions(const MainForm& form) { return TabTexts(form.tabControlGen()).mid(kFixed); }

std::vector<uint8_t> Repeated(int n, const std::vector<uint8_t>& block) {
  std::vector<uint8_t> image = BaseBlock(4);
  for (int i = 0; i < n; ++i) image.insert(image.end(), block.begin(), block.end());
  image[126] = static_cast<uint8_t>(n);
  SetChecksum(image.data(), static_cast<uint32_t>(image.size()));
  return image;
}

}  // namespace

class WindowExtensionsTest : public QObject {
  Q_OBJECT
private slots:
  void addingToA14ImageWithoutExtensions() {
    ScriptedDialogs dialogs;
    MainForm form;
    New(form, dialogs, false);
    QAction* add = Action(form, "toolStripButtonCEA");
    QVERIFY(add->isEnabled());
    add->trigger();
    QCOMPARE(form.mTableSize_UL, 256u);
    QCOMPARE(form.mpTable[126], uint8_t{1});
    QCOMPARE(form.mpTable[128], uint8_t{0x02});
    QCOMPARE(form.mpTable[129], uint8_t{0x01});
    QVERIFY(ChecksumsRight(form));
    QCOMPARE(ExtensionCaptions(form), QStringList{QStringLiteral("CTA Extension 1")});
    QCOMPARE(form.mpCEAExtensionTable_X.size(), std::size_t{1});
    QCOMPARE(form.mpCEAExtensionTable_X[0].BlockOffset_i, 128);
    QVERIFY(Action(form, "toolStripButtonSave")->isEnabled());
    QVERIFY(form.isModified());
    // The new page shows the new record: version 1, its groups disabled.
    CEAExtension* page = form.ceaExtensionPage(0);
    QVERIFY(page != nullptr);
    QCOMPARE(page->objectName(), QStringLiteral("CEAExtension0"));
    QCOMPARE(page->parentWidget()->objectName(), QStringLiteral("CEATabPage0"));
    QVERIFY(page->findChild<QRadioButton*>(QStringLiteral("radioButtonCEAV1"))->isChecked());
    QVERIFY(!page->findChild<QWidget*>(QStringLiteral("groupBoxCEAMonSup"))->isEnabled());
    QVERIFY(dialogs.shown.isEmpty());
  }

  void aSecondExtensionOfA13ImageGetsABlockMap() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    OpenImage(form, dialogs, dir, ImageOf(3, {CTABlock(3, 4, 0x00)}));
    QCOMPARE(form.mpCEAExtensionTable_X.size(), std::size_t{1});
    Action(form, "toolStripButtonCEA")->trigger();
    QCOMPARE(form.mTableSize_UL, 512u);
    QCOMPARE(form.mpTable[126], uint8_t{3});
    QCOMPARE(form.mpTable[128], uint8_t{0xF0});
    QCOMPARE(form.mpTable[129], uint8_t{0x02});
    QCOMPARE(form.mpTable[130], uint8_t{0x02});
    QCOMPARE(form.mpTable[131], uint8_t{0x00});
    QCOMPARE(form.mpTable[256], uint8_t{0x02});
    QCOMPARE(form.mpTable[384], uint8_t{0x02});
    QCOMPARE(form.mpCEAExtensionTable_X[0].BlockOffset_i, 256);
    QCOMPARE(form.mpCEAExtensionTable_X[1].BlockOffset_i, 384);
    QVERIFY(ChecksumsRight(form));
    // Both pages still edit their own blocks.
    TickUnderscan(form, 0);
    QCOMPARE(form.mpTable[256 + 3], uint8_t{0x80});
    QCOMPARE(form.mpTable[384 + 3], uint8_t{0x00});
    form.ceaExtensionPage(1)->findChild<QRadioButton*>(QStringLiteral("radioButtonCEAV3"))->click();
    QCOMPARE(form.mpTable[384 + 1], uint8_t{3});
    QCOMPARE(form.mpTable[256 + 1], uint8_t{3});
    QVERIFY(ChecksumsRight(form));
  }

  void aSecondExtensionOfA14ImageGetsNoMap() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    OpenImage(form, dialogs, dir, ImageOf(4, {CTABlock(3, 4, 0x00)}));
    Action(form, "toolStripButtonCEA")->trigger();
    QCOMPARE(form.mTableSize_UL, 384u);
    QCOMPARE(form.mpTable[126], uint8_t{2});
    QCOMPARE(form.mpTable[128], uint8_t{0x02});
    QCOMPARE(form.mpTable[256], uint8_t{0x02});
    QCOMPARE(form.mpCEAExtensionTable_X[1].BlockOffset_i, 256);
  }

  void loadingA13ImageWithTwoExtensionsInsertsAMapThatListsTheirTags() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    std::vector<uint8_t> other(128, 0);
    other[0] = 0x40;
    other[5] = 0x5A;
    OpenImage(form, dialogs, dir, ImageOf(3, {CTABlock(3, 4, 0x10), other}));
    QCOMPARE(form.mTableSize_UL, 512u);
    QCOMPARE(form.mpTable[126], uint8_t{3});
    QCOMPARE(form.mpTable[128], uint8_t{0xF0});
    QCOMPARE(form.mpTable[129], uint8_t{0x02});
    QCOMPARE(form.mpTable[130], uint8_t{0x40});
    QCOMPARE(form.mpTable[384 + 5], uint8_t{0x5A});
    QCOMPARE(form.mpCEAExtensionTable_X[0].BlockOffset_i, 256);
    QCOMPARE(form.mpUnknownExtensionsTable_X.size(), std::size_t{1});
    QCOMPARE(form.mpUnknownExtensionsTable_X[0].BlockOffset_i, 384);
    QVERIFY(ChecksumsRight(form));
    // The inserted map is a change of the document.
    QVERIFY(form.isModified());
  }

  void anExistingMapIsRefilledAndA14ImageGetsNone() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    std::vector<uint8_t> map(128, 0);
    map[0] = 0xF0;
    map[1] = 0x77;  // wrong: block 2 is a CTA block
    OpenImage(form, dialogs, dir, ImageOf(4, {map, CTABlock(3, 4, 0), CTABlock(3, 4, 0)}));
    QCOMPARE(form.mTableSize_UL, 512u);
    QCOMPARE(form.mpTable[129], uint8_t{0x02});
    QCOMPARE(form.mpTable[130], uint8_t{0x02});
    QCOMPARE(form.mpCEAExtensionTable_X.size(), std::size_t{2});
    QCOMPARE(form.mpCEAExtensionTable_X[1].BlockOffset_i, 384);

    MainForm other;
    OpenImage(other, dialogs, dir, ImageOf(4, {CTABlock(3, 4, 0), CTABlock(3, 4, 0)}), QStringLiteral("b.bin"));
    QCOMPARE(other.mTableSize_UL, 384u);
    QCOMPARE(other.mpTable[128], uint8_t{0x02});
  }

  void removingOneOfTwoExtensionsOfA13ImageRemovesTheMap() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    OpenImage(form, dialogs, dir, ImageOf(3, {CTABlock(3, 4, 0x00), CTABlock(2, 0, 0x40)}));
    QCOMPARE(form.mTableSize_UL, 512u);
    form.RemoveCEAExtension(0);
    QCOMPARE(form.mTableSize_UL, 256u);
    QCOMPARE(form.mpTable[126], uint8_t{1});
    QCOMPARE(form.mpTable[128], uint8_t{0x02});
    QCOMPARE(form.mpTable[129], uint8_t{0x02});
    QCOMPARE(form.mpCEAExtensionTable_X.size(), std::size_t{1});
    QCOMPARE(form.mpCEAExtensionTable_X[0].BlockOffset_i, 128);
    QVERIFY(ChecksumsRight(form));
    QCOMPARE(ExtensionCaptions(form), QStringList{QStringLiteral("CTA Extension 1")});
    // The remaining page is the former second one, rebuilt for index 0, and edits block 1.
    CEAExtension* page = form.ceaExtensionPage(0);
    QVERIFY(page->findChild<QRadioButton*>(QStringLiteral("radioButtonCEAV2"))->isChecked());
    QVERIFY(page->findChild<QCheckBox*>(QStringLiteral("checkBoxCEABasicAudio"))->isChecked());
    TickUnderscan(form, 0);
    QCOMPARE(form.mpTable[128 + 3], uint8_t{0xC0});
    QVERIFY(ChecksumsRight(form));
  }

  void removingTheFirstOfThreeRenumbersTheRest() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    // Told apart by their flags: 0x10, 0x20, 0x40.
    OpenImage(form, dialogs, dir, ImageOf(4, {CTABlock(2, 0, 0x10), CTABlock(2, 0, 0x20), CTABlock(2, 0, 0x40)}));
    form.RemoveCEAExtension(0);
    QCOMPARE(form.mTableSize_UL, 384u);
    QCOMPARE(form.mpTable[126], uint8_t{2});
    QCOMPARE(ExtensionCaptions(form),
             (QStringList{QStringLiteral("CTA Extension 1"), QStringLiteral("CTA Extension 2")}));
    QCOMPARE(TabNames(form.tabControlGen()).mid(kFixed), (QStringList{QStringLiteral("CEATabPage0"), QStringLiteral("CEATabPage1")}));
    QVERIFY(form.ceaExtensionPage(0)->findChild<QCheckBox*>(QStringLiteral("checkBoxCEAY444"))->isChecked());
    QVERIFY(form.ceaExtensionPage(1)->findChild<QCheckBox*>(QStringLiteral("checkBoxCEABasicAudio"))->isChecked());
    QCOMPARE(form.ceaExtensionPage(1)->objectName(), QStringLiteral("CEAExtension1"));
    TickUnderscan(form, 1);
    QCOMPARE(form.mpTable[256 + 3], uint8_t{0xC0});
    QCOMPARE(form.mpTable[128 + 3], uint8_t{0x20});
    form.RemoveCEAExtension(5);  // no such record: nothing happens
    QCOMPARE(form.mTableSize_UL, 384u);
  }

  void removingKeepsTheOtherExtensionBlocksAndTheirOffsets() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    std::vector<uint8_t> other(128, 0);
    other[0] = 0x40;
    other[9] = 0x99;
    OpenImage(form, dialogs, dir, ImageOf(3, {CTABlock(3, 4, 0), other, CTABlock(3, 4, 0x80)}));
    // A map was inserted: map, CTA, 0x40, CTA.
    QCOMPARE(form.mTableSize_UL, 640u);
    form.RemoveCEAExtension(0);
    // Map, 0x40, CTA: the map stays and lists the blocks it covers, 0 past the last.
    QCOMPARE(form.mTableSize_UL, 512u);
    QCOMPARE(form.mpTable[126], uint8_t{3});
    QCOMPARE(form.mpTable[129], uint8_t{0x40});
    QCOMPARE(form.mpTable[130], uint8_t{0x02});
    QCOMPARE(form.mpTable[131], uint8_t{0x00});
    QCOMPARE(form.mpTable[256 + 9], uint8_t{0x99});
    QCOMPARE(form.mpUnknownExtensionsTable_X[0].BlockOffset_i, 256);
    QCOMPARE(form.mpCEAExtensionTable_X[0].BlockOffset_i, 384);
    QCOMPARE(form.mpTable[384 + 3], uint8_t{0x80});
    QVERIFY(ChecksumsRight(form));
  }

  void theAddCommandStopsAt254RecordsAndNeverWrapsTheCount() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    OpenImage(form, dialogs, dir, Repeated(254, CTABlock(3, 4, 0)));
    QCOMPARE(form.mpCEAExtensionTable_X.size(), std::size_t{254});
    const auto before = Image(form);
    Action(form, "toolStripButtonCEA")->trigger();
    QVERIFY(Image(form) == before);
    QVERIFY(dialogs.shown.isEmpty());

    // A 1.3 image of 253 CTA blocks gets both maps on load (256 blocks): one more block
    // would make 257, so the add command refuses with a message.
    std::vector<uint8_t> image = Repeated(253, CTABlock(3, 4, 0));
    image[19] = 3;
    SetChecksum(image.data(), static_cast<uint32_t>(image.size()));
    OpenImage(form, dialogs, dir, image, QStringLiteral("v13.bin"));
    QCOMPARE(form.mTableSize_UL, 256u * 128u);
    QCOMPARE(form.mpTable[126], uint8_t{255});
    QCOMPARE(form.mpTable[128], uint8_t{0xF0});
    QCOMPARE(form.mpTable[128 * 128], uint8_t{0xF0});
    QCOMPARE(form.mpTable[128 * 128 + 1], uint8_t{0x02});
    QCOMPARE(form.mpCEAExtensionTable_X.size(), std::size_t{253});
    QCOMPARE(form.mpCEAExtensionTable_X[126].BlockOffset_i, 128 * 129);
    QVERIFY(ChecksumsRight(form));
    const auto full = Image(form);
    dialogs.shown.clear();
    Action(form, "toolStripButtonCEA")->trigger();
    QVERIFY(Image(form) == full);
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Warning"));
    QCOMPARE(form.mpCEAExtensionTable_X.size(), std::size_t{253});
  }

  void theSecondMapGoesWhenOnlyOneBlockFollowsIt() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    // 1.3 with 128 CTA blocks: maps at 1 and 128 on load, 130 blocks in all.
    std::vector<uint8_t> image = Repeated(128, CTABlock(3, 4, 0));
    image[19] = 3;
    SetChecksum(image.data(), static_cast<uint32_t>(image.size()));
    OpenImage(form, dialogs, dir, image);
    QCOMPARE(form.mTableSize_UL, 131u * 128u);
    QCOMPARE(form.mpTable[126], uint8_t{130});
    QCOMPARE(form.mpTable[128 * 128], uint8_t{0xF0});
    form.RemoveCEAExtension(0);
    QCOMPARE(form.mTableSize_UL, 129u * 128u);
    QCOMPARE(form.mpTable[126], uint8_t{128});
    QVERIFY(form.mpTable[128 * 128] == 0x02);
    QCOMPARE(form.mpCEAExtensionTable_X.back().BlockOffset_i, 128 * 128);
    QVERIFY(ChecksumsRight(form));
  }

  void captionsAreRenumberedWithoutPaddingBlanks() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    OpenImage(form, dialogs, dir, Repeated(12, CTABlock(2, 0, 0)));
    QStringList captions = ExtensionCaptions(form);
    QCOMPARE(captions.size(), 12);
    QCOMPARE(captions[9], QStringLiteral("CTA Extension 10"));
    QCOMPARE(captions[10], QStringLiteral("CTA Extension 11"));
    form.RemoveCEAExtension(11);
    captions = ExtensionCaptions(form);
    QCOMPARE(captions.size(), 11);
    for (int k = 0; k < captions.size(); ++k) QCOMPARE(captions[k], QStringLiteral("CTA Extension %1").arg(k + 1));
    form.RemoveCEAExtension(0);
    QCOMPARE(ExtensionCaptions(form).first(), QStringLiteral("CTA Extension 1"));
  }

  void theCloseMarkAsksAndOnlyItsSquareRemoves() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    form.show();
    OpenImage(form, dialogs, dir, ImageOf(4, {CTABlock(2, 0, 0), CTABlock(2, 0, 0)}));
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTabWidget* tabs = form.tabControlGen();
    QTabBar* bar = tabs->tabBar();
    const int last = tabs->count() - 1;
    tabs->setCurrentIndex(last);
    QApplication::processEvents();

    // The caption text: only selects.
    const QRect header = bar->tabRect(kFixed);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(header.x() + 12, header.center().y()));
    QCOMPARE(tabs->currentIndex(), kFixed);
    QVERIFY(dialogs.shown.isEmpty());
    // A fixed page has no mark.
    const QRect general = bar->tabRect(0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(general.x() + general.width() - 7, general.y() + 7));
    QVERIFY(dialogs.shown.isEmpty());

    dialogs.answers.push_back(QMessageBox::No);
    QTest::mouseClick(bar, Qt::LeftButton, {}, CloseBoxCentre(tabs, last));
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Confirm"));
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Would you like to remove this CTA extension?"));
    QCOMPARE(dialogs.shown[0].icon, QMessageBox::Question);
    QCOMPARE(form.mpCEAExtensionTable_X.size(), std::size_t{2});

    dialogs.answers.push_back(QMessageBox::Yes);
    QTest::mouseClick(bar, Qt::LeftButton, {}, CloseBoxCentre(tabs, kFixed));
    QCOMPARE(form.mpCEAExtensionTable_X.size(), std::size_t{1});
    QCOMPARE(form.mTableSize_UL, 256u);
    QCOMPARE(tabs->count(), kFixed + 1);
  }

  void aNewDocumentDropsTheExtensionPages() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    OpenImage(form, dialogs, dir, ImageOf(4, {CTABlock(3, 4, 0), CTABlock(3, 4, 0)}));
    QCOMPARE(form.tabControlGen()->count(), kFixed + 2);
    New(form, dialogs, true);
    QCOMPARE(form.tabControlGen()->count(), kFixed);
    QVERIFY(form.mpCEAExtensionTable_X.empty());
    QVERIFY(form.ceaExtensionPage(0) == nullptr);
  }

  void theVersionSwitchRebuildsThePagesAndInsertsTheMap() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    OpenImage(form, dialogs, dir, ImageOf(4, {CTABlock(3, 4, 0x10), CTABlock(3, 4, 0x20)}));
    QCOMPARE(form.mTableSize_UL, 384u);
    dialogs.answers.push_back(QMessageBox::Yes);
    Action(form, "toolStripMenuItem13")->trigger();
    QCOMPARE(form.mTableSize_UL, 512u);
    QCOMPARE(form.mpTable[128], uint8_t{0xF0});
    QCOMPARE(form.mpCEAExtensionTable_X.size(), std::size_t{2});
    QCOMPARE(form.tabControlGen()->count(), kFixed + 2);
    TickUnderscan(form, 1);
    QCOMPARE(form.mpTable[384 + 3], uint8_t{0xA0});
    QVERIFY(ChecksumsRight(form));
  }
};

QTEST_MAIN(WindowExtensionsTest)
#include "window_extensions_test.moc"
