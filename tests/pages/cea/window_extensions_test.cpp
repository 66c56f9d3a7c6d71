// The window's CTA extensions: records and pages built from the image, the add command, the
// close mark and the removal, the block maps kept in step, and the document's replacement.
#include <QCheckBox>
#include <QRadioButton>

#include "CEATestSupport.h"

using namespace CEATest;
using namespace WindowTest;

namespace {

// Number of fixed tabs before the extension tabs: extension k sits at tab kFixed + k.
constexpr int kFixed = 4;

QCheckBox* Underscan(CEAExtension* page) { return page->findChild<QCheckBox*>(QStringLiteral("checkBoxCEAUnderscan")); }

// Ticks "Underscan" on page k, which rewrites byte 3 of that page's block.
void TickUnderscan(MainForm& form, int k) {
  // A failed QVERIFY returns from this helper but not from the test that called it, so the byte
  // checks after the call still run.
  CEAExtension* page = form.ceaExtensionPage(k);
  QVERIFY(page != nullptr);
  // A click on a disabled box does nothing, so this shows a disabled box here rather than as a
  // wrong byte later.
  QVERIFY(Underscan(page)->isEnabled());
  // The click toggles bit 7 of the flags byte, so callers start from a block where it is clear:
  // 0x40 becomes 0xC0.
  Underscan(page)->click();
}

// The CTA extension tabs' captions, in tab order.
QStringList ExtensionCaptions(const MainForm& form) { return TabTexts(form.tabControlGen()).mid(kFixed); }

}  // namespace

class WindowExtensionsTest : public QObject {
  Q_OBJECT
private slots:
  void addingToA14ImageWithoutExtensions() {
    Window w;
    New(w.form, w.dialogs, false);
    QAction* add = Action(w.form, "toolStripButtonCEA");
    QVERIFY(add->isEnabled());
    add->trigger();
    // Two blocks of 128 bytes, the base block and the new extension. Byte 126 counts the
    // extensions, so it does not include the base block.
    QCOMPARE(w.form.mTableSize_UL, 256u);
    QCOMPARE(w.form.mpTable[126], uint8_t{1});
    QCOMPARE(w.form.mpTable[128], uint8_t{0x02});
    QCOMPARE(w.form.mpTable[129], uint8_t{0x01});
    QVERIFY(w.checksumsRight());
    QCOMPARE(ExtensionCaptions(w.form), QStringList{QStringLiteral("CTA Extension 1")});
    QCOMPARE(w.form.mpCEAExtensionTable_X.size(), std::size_t{1});
    QCOMPARE(w.form.mpCEAExtensionTable_X[0].BlockOffset_i, 128);
    QVERIFY(Action(w.form, "toolStripButtonSave")->isEnabled());
    QVERIFY(w.form.isModified());
    // The new page shows the new record: version 1, its groups disabled.
    CEAExtension* page = w.form.ceaExtensionPage(0);
    QVERIFY(page != nullptr);
    QCOMPARE(page->objectName(), QStringLiteral("CEAExtension0"));
    QCOMPARE(page->parentWidget()->objectName(), QStringLiteral("CEATabPage0"));
    QVERIFY(page->findChild<QRadioButton*>(QStringLiteral("radioButtonCEAV1"))->isChecked());
    QVERIFY(!page->findChild<QWidget*>(QStringLiteral("groupBoxCEAMonSup"))->isEnabled());
    QVERIFY(w.dialogs.shown.isEmpty());
  }

  void aSecondExtensionOfA13ImageGetsABlockMap() {
    // CTABlock takes the version first and the flags byte (byte 3) last; tests that need to
    // recognise a block again give it its own flags.
    Window w(ImageOf(3, {CTABlock(3, 4, 0x00)}));
    QCOMPARE(w.form.mpCEAExtensionTable_X.size(), std::size_t{1});
    Action(w.form, "toolStripButtonCEA")->trigger();
    QCOMPARE(w.form.mTableSize_UL, 512u);
    // The count includes the map: base, map and two CTA blocks make 4 * 128 = 512 bytes and 3
    // extensions.
    QCOMPARE(w.form.mpTable[126], uint8_t{3});
    QCOMPARE(w.form.mpTable[128], uint8_t{0xF0});
    // Byte n of the map holds the tag of block n + 1, so bytes 129 and 130 describe blocks 2 and
    // 3, and byte 131 is 0 because there is no block 4.
    QCOMPARE(w.form.mpTable[129], uint8_t{0x02});
    QCOMPARE(w.form.mpTable[130], uint8_t{0x02});
    QCOMPARE(w.form.mpTable[131], uint8_t{0x00});
    QCOMPARE(w.form.mpTable[256], uint8_t{0x02});
    QCOMPARE(w.form.mpTable[384], uint8_t{0x02});
    // The map pushes the loaded block from 128 to 256. Its record holds an offset into the image,
    // so it has to move too, or page 0 would edit the map.
    QCOMPARE(w.form.mpCEAExtensionTable_X[0].BlockOffset_i, 256);
    QCOMPARE(w.form.mpCEAExtensionTable_X[1].BlockOffset_i, 384);
    QVERIFY(w.checksumsRight());
    // Both pages still edit their own blocks.
    TickUnderscan(w.form, 0);
    QCOMPARE(w.form.mpTable[256 + 3], uint8_t{0x80});
    QCOMPARE(w.form.mpTable[384 + 3], uint8_t{0x00});
    w.form.ceaExtensionPage(1)->findChild<QRadioButton*>(QStringLiteral("radioButtonCEAV3"))->click();
    QCOMPARE(w.form.mpTable[384 + 1], uint8_t{3});
    // Block 2 was loaded as version 3 and must still be; the click on page 1 raises just the new
    // block from version 1 to 3.
    QCOMPARE(w.form.mpTable[256 + 1], uint8_t{3});
    QVERIFY(w.checksumsRight());
  }

  void aSecondExtensionOfA14ImageGetsNoMap() {
    Window w(ImageOf(4, {CTABlock(3, 4, 0x00)}));
    Action(w.form, "toolStripButtonCEA")->trigger();
    QCOMPARE(w.form.mTableSize_UL, 384u);
    QCOMPARE(w.form.mpTable[126], uint8_t{2});
    QCOMPARE(w.form.mpTable[128], uint8_t{0x02});
    QCOMPARE(w.form.mpTable[256], uint8_t{0x02});
    QCOMPARE(w.form.mpCEAExtensionTable_X[1].BlockOffset_i, 256);
  }

  void loadingA13ImageWithTwoExtensionsInsertsAMapThatListsTheirTags() {
    Window w;
    Bytes other(128, 0);
    // The tag 0x40 is neither a CTA block nor a map, so this block gets a record in the unknown
    // extensions table. The marker at byte 5 shows that its contents move with it.
    other[0] = 0x40;
    other[5] = 0x5A;
    w.open(ImageOf(3, {CTABlock(3, 4, 0x10), other}));
    QCOMPARE(w.form.mTableSize_UL, 512u);
    QCOMPARE(w.form.mpTable[126], uint8_t{3});
    QCOMPARE(w.form.mpTable[128], uint8_t{0xF0});
    QCOMPARE(w.form.mpTable[129], uint8_t{0x02});
    QCOMPARE(w.form.mpTable[130], uint8_t{0x40});
    QCOMPARE(w.form.mpTable[384 + 5], uint8_t{0x5A});
    QCOMPARE(w.form.mpCEAExtensionTable_X[0].BlockOffset_i, 256);
    QCOMPARE(w.form.mpUnknownExtensionsTable_X.size(), std::size_t{1});
    QCOMPARE(w.form.mpUnknownExtensionsTable_X[0].BlockOffset_i, 384);
    QVERIFY(w.checksumsRight());
    // The inserted map is a change of the document.
    QVERIFY(w.form.isModified());
  }

  void anExistingMapIsRefilledAndA14ImageGetsNone() {
    Window w;
    Bytes map(128, 0);
    map[0] = 0xF0;
    map[1] = 0x77;  // wrong: block 2 is a CTA block
    w.open(ImageOf(4, {map, CTABlock(3, 4, 0), CTABlock(3, 4, 0)}));
    QCOMPARE(w.form.mTableSize_UL, 512u);
    // Loading fills the map again from the tags really present, so the wrong 0x77 becomes 0x02.
    // The size stays at 512: the map is reused, not added a second time.
    QCOMPARE(w.form.mpTable[129], uint8_t{0x02});
    QCOMPARE(w.form.mpTable[130], uint8_t{0x02});
    // The map itself gets no CTA record; the two records point to blocks 2 and 3.
    QCOMPARE(w.form.mpCEAExtensionTable_X.size(), std::size_t{2});
    QCOMPARE(w.form.mpCEAExtensionTable_X[1].BlockOffset_i, 384);

    Window other(ImageOf(4, {CTABlock(3, 4, 0), CTABlock(3, 4, 0)}), QStringLiteral("b.bin"));
    QCOMPARE(other.form.mTableSize_UL, 384u);
    QCOMPARE(other.form.mpTable[128], uint8_t{0x02});
  }

  void removingOneOfTwoExtensionsOfA13ImageRemovesTheMap() {
    Window w(ImageOf(3, {CTABlock(3, 4, 0x00), CTABlock(2, 0, 0x40)}));
    QCOMPARE(w.form.mTableSize_UL, 512u);
    // One call takes out two blocks, the CTA block and the map that a single remaining extension
    // no longer needs: 512 - 2 * 128 = 256.
    w.form.RemoveCEAExtension(0);
    QCOMPARE(w.form.mTableSize_UL, 256u);
    QCOMPARE(w.form.mpTable[126], uint8_t{1});
    QCOMPARE(w.form.mpTable[128], uint8_t{0x02});
    // Version 2 shows that the block now at 128 is the former second one.
    QCOMPARE(w.form.mpTable[129], uint8_t{0x02});
    QCOMPARE(w.form.mpCEAExtensionTable_X.size(), std::size_t{1});
    QCOMPARE(w.form.mpCEAExtensionTable_X[0].BlockOffset_i, 128);
    QVERIFY(w.checksumsRight());
    QCOMPARE(ExtensionCaptions(w.form), QStringList{QStringLiteral("CTA Extension 1")});
    // The remaining page is the former second one, rebuilt for index 0, and edits block 1.
    CEAExtension* page = w.form.ceaExtensionPage(0);
    QVERIFY(page->findChild<QRadioButton*>(QStringLiteral("radioButtonCEAV2"))->isChecked());
    // 0x40 is the basic audio flag; with underscan ticked, the byte becomes 0x40 + 0x80 = 0xC0.
    QVERIFY(page->findChild<QCheckBox*>(QStringLiteral("checkBoxCEABasicAudio"))->isChecked());
    TickUnderscan(w.form, 0);
    QCOMPARE(w.form.mpTable[128 + 3], uint8_t{0xC0});
    QVERIFY(w.checksumsRight());
  }

  void removingTheFirstOfThreeRenumbersTheRest() {
    Window w;
    // Told apart by their flags: 0x10, 0x20, 0x40.
    w.open(ImageOf(4, {CTABlock(2, 0, 0x10), CTABlock(2, 0, 0x20), CTABlock(2, 0, 0x40)}));
    w.form.RemoveCEAExtension(0);
    QCOMPARE(w.form.mTableSize_UL, 384u);
    QCOMPARE(w.form.mpTable[126], uint8_t{2});
    QCOMPARE(ExtensionCaptions(w.form),
             (QStringList{QStringLiteral("CTA Extension 1"), QStringLiteral("CTA Extension 2")}));
    // The tabs' object names are renumbered as well as their captions, so a lookup by name still
    // finds the page of the same index.
    QCOMPARE(TabNames(w.form.tabControlGen()).mid(kFixed), (QStringList{QStringLiteral("CEATabPage0"), QStringLiteral("CEATabPage1")}));
    QVERIFY(w.form.ceaExtensionPage(0)->findChild<QCheckBox*>(QStringLiteral("checkBoxCEAY444"))->isChecked());
    QVERIFY(w.form.ceaExtensionPage(1)->findChild<QCheckBox*>(QStringLiteral("checkBoxCEABasicAudio"))->isChecked());
    QCOMPARE(w.form.ceaExtensionPage(1)->objectName(), QStringLiteral("CEAExtension1"));
    TickUnderscan(w.form, 1);
    // Page 1 now stands for the block flagged 0x40, at offset 256. A page still bound to its old
    // index or offset would write elsewhere, which the unchanged 0x20 in block 1 rules out.
    QCOMPARE(w.form.mpTable[256 + 3], uint8_t{0xC0});
    QCOMPARE(w.form.mpTable[128 + 3], uint8_t{0x20});
    w.form.RemoveCEAExtension(5);  // no such record: nothing happens
    QCOMPARE(w.form.mTableSize_UL, 384u);
  }

  void removingKeepsTheOtherExtensionBlocksAndTheirOffsets() {
    Window w;
    Bytes other(128, 0);
    other[0] = 0x40;
    other[9] = 0x99;
    w.open(ImageOf(3, {CTABlock(3, 4, 0), other, CTABlock(3, 4, 0x80)}));
    // A map was inserted: map, CTA, 0x40, CTA.
    QCOMPARE(w.form.mTableSize_UL, 640u);
    // Before the call the map is at 128, the CTA block at 256, the 0x40 block at 384 and the last
    // CTA block at 512. Removing the first CTA block moves the last two down by 128 bytes, and the
    // records of both tables must follow.
    w.form.RemoveCEAExtension(0);
    // Map, 0x40, CTA: the map stays and lists the blocks it covers, 0 past the last.
    QCOMPARE(w.form.mTableSize_UL, 512u);
    // Two extensions remain besides the map, which is enough to keep it: 3 in byte 126 and 4 * 128
    // = 512 bytes.
    QCOMPARE(w.form.mpTable[126], uint8_t{3});
    QCOMPARE(w.form.mpTable[129], uint8_t{0x40});
    QCOMPARE(w.form.mpTable[130], uint8_t{0x02});
    QCOMPARE(w.form.mpTable[131], uint8_t{0x00});
    QCOMPARE(w.form.mpTable[256 + 9], uint8_t{0x99});
    QCOMPARE(w.form.mpUnknownExtensionsTable_X[0].BlockOffset_i, 256);
    QCOMPARE(w.form.mpCEAExtensionTable_X[0].BlockOffset_i, 384);
    QCOMPARE(w.form.mpTable[384 + 3], uint8_t{0x80});
    QVERIFY(w.checksumsRight());
  }

  void theAddCommandStopsAt254RecordsAndNeverWrapsTheCount() {
    Window w(WithExtensions(BaseBlock(4), 254));
    QCOMPARE(w.form.mpCEAExtensionTable_X.size(), std::size_t{254});
    // With 254 records, the limit on records stops the command without a message. The image below
    // has 253, so there the limit on blocks is reached instead, and that one does give a message.
    const auto before = w.image();
    Action(w.form, "toolStripButtonCEA")->trigger();
    QVERIFY(w.image() == before);
    QVERIFY(w.dialogs.shown.isEmpty());

    // A 1.3 image of 253 CTA blocks gets both maps on load (256 blocks): one more block
    // would make 257, so the add command refuses with a message.
    const Bytes image = WithExtensions(BaseBlock(3), 253);
    w.open(image, QStringLiteral("v13.bin"));
    QCOMPARE(w.form.mTableSize_UL, 256u * 128u);
    QCOMPARE(w.form.mpTable[126], uint8_t{255});
    QCOMPARE(w.form.mpTable[128], uint8_t{0xF0});
    // The second map stands in block 128 and lists the blocks from 129 on, so its byte 1 is the
    // tag of block 129.
    QCOMPARE(w.form.mpTable[128 * 128], uint8_t{0xF0});
    QCOMPARE(w.form.mpTable[128 * 128 + 1], uint8_t{0x02});
    QCOMPARE(w.form.mpCEAExtensionTable_X.size(), std::size_t{253});
    // Records 0 to 125 fill blocks 2 to 127, between the two maps. Record 126 therefore skips
    // block 128 and lands in block 129.
    QCOMPARE(w.form.mpCEAExtensionTable_X[126].BlockOffset_i, 128 * 129);
    QVERIFY(w.checksumsRight());
    const auto full = w.image();
    // Earlier messages are dropped so that the count below covers the add command alone.
    w.dialogs.shown.clear();
    Action(w.form, "toolStripButtonCEA")->trigger();
    QVERIFY(w.image() == full);
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Warning"));
    QCOMPARE(w.form.mpCEAExtensionTable_X.size(), std::size_t{253});
  }

  void theSecondMapGoesWhenOnlyOneBlockFollowsIt() {
    Window w;
    // 1.3 with 128 CTA blocks: maps at 1 and 128 on load, 130 blocks in all.
    const Bytes image = WithExtensions(BaseBlock(3), 128);
    w.open(image);
    // The base block, 2 maps and 128 CTA blocks make 131. The CTA blocks fill 2 to 127 (126 of
    // them) and then 129 and 130, after the second map.
    QCOMPARE(w.form.mTableSize_UL, 131u * 128u);
    QCOMPARE(w.form.mpTable[126], uint8_t{130});
    QCOMPARE(w.form.mpTable[128 * 128], uint8_t{0xF0});
    // With 127 CTA blocks left, one would follow the second map. That map is dropped and the block
    // takes its place at 128, leaving 1 + 1 + 127 = 129 blocks.
    w.form.RemoveCEAExtension(0);
    QCOMPARE(w.form.mTableSize_UL, 129u * 128u);
    QCOMPARE(w.form.mpTable[126], uint8_t{128});
    QVERIFY(w.form.mpTable[128 * 128] == 0x02);
    QCOMPARE(w.form.mpCEAExtensionTable_X.back().BlockOffset_i, 128 * 128);
    QVERIFY(w.checksumsRight());
  }

  void captionsAreRenumberedWithoutPaddingBlanks() {
    Window w(WithExtensions(BaseBlock(4), 12));
    QStringList captions = ExtensionCaptions(w.form);
    QCOMPARE(captions.size(), 12);
    // Positions 9 and 10 are the first captions with two-digit numbers, where padding would show.
    QCOMPARE(captions[9], QStringLiteral("CTA Extension 10"));
    QCOMPARE(captions[10], QStringLiteral("CTA Extension 11"));
    // Removing the last page needs no renumbering; removing the first one below shifts all the
    // others down.
    w.form.RemoveCEAExtension(11);
    captions = ExtensionCaptions(w.form);
    QCOMPARE(captions.size(), 11);
    for (int k = 0; k < captions.size(); ++k) QCOMPARE(captions[k], QStringLiteral("CTA Extension %1").arg(k + 1));
    w.form.RemoveCEAExtension(0);
    QCOMPARE(ExtensionCaptions(w.form).first(), QStringLiteral("CTA Extension 1"));
  }

  void theCloseMarkAsksAndOnlyItsSquareRemoves() {
    Window w;
    // The clicks go to real tab rectangles, so the window has to be on screen and laid out before
    // they are read.
    w.form.show();
    w.open(ImageOf(4, {CTABlock(2, 0, 0), CTABlock(2, 0, 0)}));
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    QTabWidget* tabs = w.form.tabControlGen();
    QTabBar* bar = tabs->tabBar();
    const int last = tabs->count() - 1;
    // Another tab is selected first, so that the click on the caption makes a change the test can
    // see.
    tabs->setCurrentIndex(last);
    QApplication::processEvents();

    // The caption text: only selects.
    const QRect header = bar->tabRect(kFixed);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(header.x() + 12, header.center().y()));
    QCOMPARE(tabs->currentIndex(), kFixed);
    QVERIFY(w.dialogs.shown.isEmpty());
    // A fixed page has no mark.
    const QRect general = bar->tabRect(0);
    // Seven pixels in from the top right corner, where a mark would be looked for; on a fixed page
    // a click there must not ask anything.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(general.x() + general.width() - 7, general.y() + 7));
    QVERIFY(w.dialogs.shown.isEmpty());

    // The answer is queued before the click, because the question is asked and answered while the
    // click is still being handled.
    w.dialogs.answers.push_back(QMessageBox::No);
    QTest::mouseClick(bar, Qt::LeftButton, {}, CloseBoxCentre(tabs, kFixed));
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Confirm"));
    QCOMPARE(w.dialogs.shown[0].text, QStringLiteral("Would you like to remove this CTA extension?"));
    QCOMPARE(w.dialogs.shown[0].icon, QMessageBox::Question);
    // "No" leaves both records in place; the second click, answered "Yes", removes one record, its
    // 128 bytes and its tab.
    QCOMPARE(w.form.mpCEAExtensionTable_X.size(), std::size_t{2});

    w.dialogs.answers.push_back(QMessageBox::Yes);
    QTest::mouseClick(bar, Qt::LeftButton, {}, CloseBoxCentre(tabs, kFixed));
    QCOMPARE(w.form.mpCEAExtensionTable_X.size(), std::size_t{1});
    QCOMPARE(w.form.mTableSize_UL, 256u);
    QCOMPARE(tabs->count(), kFixed + 1);
  }

  void aNewDocumentDropsTheExtensionPages() {
    Window w(ImageOf(4, {CTABlock(3, 4, 0), CTABlock(3, 4, 0)}));
    QCOMPARE(w.form.tabControlGen()->count(), kFixed + 2);
    New(w.form, w.dialogs, true);
    QCOMPARE(w.form.tabControlGen()->count(), kFixed);
    QVERIFY(w.form.mpCEAExtensionTable_X.empty());
    // The lookup gives null for an index without a page, so no page of the old document can still
    // be reached.
    QVERIFY(w.form.ceaExtensionPage(0) == nullptr);
  }

  void theVersionSwitchRebuildsThePagesAndInsertsTheMap() {
    Window w(ImageOf(4, {CTABlock(3, 4, 0x10), CTABlock(3, 4, 0x20)}));
    QCOMPARE(w.form.mTableSize_UL, 384u);
    // The version switch asks for confirmation, so "Yes" has to be waiting before the action is
    // triggered.
    w.dialogs.answers.push_back(QMessageBox::Yes);
    Action(w.form, "toolStripMenuItem13")->trigger();
    QCOMPARE(w.form.mTableSize_UL, 512u);
    QCOMPARE(w.form.mpTable[128], uint8_t{0xF0});
    QCOMPARE(w.form.mpCEAExtensionTable_X.size(), std::size_t{2});
    QCOMPARE(w.form.tabControlGen()->count(), kFixed + 2);
    // The inserted map moves the second CTA block from 256 to 384. The rebuilt page must write
    // there: 0x20 + 0x80 = 0xA0.
    TickUnderscan(w.form, 1);
    QCOMPARE(w.form.mpTable[384 + 3], uint8_t{0xA0});
    QVERIFY(w.checksumsRight());
  }
};

QTEST_MAIN(WindowExtensionsTest)
#include "window_extensions_test.moc"
