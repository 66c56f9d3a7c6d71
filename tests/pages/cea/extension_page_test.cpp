// The extension page: its header fields, the detailed timing "+" and "-", adding and removing
// data blocks with the free-space rule, the tabs and their names, and the commit messages.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "CEAPageKind.h"
#include "TabCloseMarks.h"

using namespace CEATest;
using namespace WindowTest;

namespace {

constexpr uint32_t kBlock = 128;  // the CTA block of the test images

const QString kNoSpace = QStringLiteral("No enough empty space in this CEA extension to proceed.\n"
                                        "You have to add a new CEA extension.");
const QString kNoSpaceCTA = QStringLiteral("No enough empty space in this CTA extension to proceed.\n"
                                           "You have to add a new CTA extension.");

// n detailed timing descriptors of 1.00 MHz, 18 bytes each.
std::vector<uint8_t> Descriptors(int n) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < n; ++i) {
    std::vector<uint8_t> d(18, 0);
    d[0] = 0x64;
    d[2] = static_cast<uint8_t>(i + 1);  // horizontal active, to tell them apart
    bytes.insert(bytes.end(), d.begin(), d.end());
  }
  return bytes;
}

std::vector<uint8_t> Block3(const std::vector<uint8_t>& dataBlocks, int descriptors = 0, uint8_t flags = 0) {
  std::vector<uint8_t> block(128, 0);
  block[0] = 0x02;
  block[1] = 3;
  block[2] = static_cast<uint8_t>(4 + dataBlocks.size());
  block[3] = flags;
  std::copy(dataBlocks.begin(), dataBlocks.end(), block.begin() + 4);
  const auto dtd = Descriptors(descriptors);
  std::copy(dtd.begin(), dtd.end(), block.begin() + 4 + static_cast<std::ptrdiff_t>(dataBlocks.size()));
  return block;
}

std::vector<uint8_t> ImageBytes(const MainForm& form, uint32_t from, uint32_t n) {
  return std::vector<uint8_t>(form.mpTable + from, form.mpTable + from + n);
}

template <typename W>
W* Find(CEAExtension* page, const char* name) {
  return page->findChild<W*>(QLatin1String(name));
}

int RowOf(const char* listText) {
  const auto kinds = CEAPageKinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (QLatin1String(kinds[i].ListText) == QLatin1String(listText)) return static_cast<int>(i);
  }
  return -1;
}

void AddFromList(CEAExtension* page, const char* listText) {
  Find<QListWidget>(page, "listBoxDataBlock")->setCurrentRow(RowOf(listText));
  Find<QPushButton>(page, "buttonAddDataBlock")->click();
}

// A window with one 1.4 image of the given CTA block, and its page.
struct Fixture {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  MainForm form;
  CEAExtension* page = nullptr;

  explicit Fixture(const std::vector<uint8_t>& block) {
    OpenImage(form, dialogs, dir, ImageOf(4, {block}));
    page = form.ceaExtensionPage(0);
  }
  QTabWidget* tabs() const { return page->tabControlCEA(); }
};

}  // namespace

class ExtensionPageTest : public QObject {
  Q_OBJECT
private slots:
  void aRevisionTwoBlockShowsItsHeader() {
    std::vector<uint8_t> block = Block3({}, 1, 0x52);
    block[1] = 2;
    Fixture f(block);
    QVERIFY(f.page != nullptr);
    QVERIFY(Find<QRadioButton>(f.page, "radioButtonCEAV2")->isChecked());
    QVERIFY(Find<QWidget>(f.page, "groupBoxCEAMonSup")->isEnabled());
    QVERIFY(Find<QWidget>(f.page, "groupBoxCEADetailedTiming")->isEnabled());
    QVERIFY(!Find<QWidget>(f.page, "groupBoxCEADataBlock")->isEnabled());
    QCOMPARE(Find<QSpinBox>(f.page, "numericUpDownNumberNative")->value(), 2);
    QVERIFY(Find<QCheckBox>(f.page, "checkBoxCEABasicAudio")->isChecked());
    QVERIFY(Find<QCheckBox>(f.page, "checkBoxCEAY422")->isChecked());
    QVERIFY(!Find<QCheckBox>(f.page, "checkBoxCEAUnderscan")->isChecked());
    QVERIFY(Find<QPushButton>(f.page, "buttonRemoveDTDesc")->isEnabled());
    QCOMPARE(TabNames(f.tabs()), QStringList{QStringLiteral("DTTabPage")});
    QCOMPARE(f.tabs()->tabText(0), QStringLiteral("Detailed Timing"));
    QVERIFY(f.page->findChild<QWidget*>(QStringLiteral("DTControl")) != nullptr);
    // Filling the page wrote nothing.
    QVERIFY(!f.form.isModified());
  }

  void headerEditsAndTheVersionSwitch() {
    Fixture f(Block3({0x42, 0x01, 0x02}));
    QVERIFY(Find<QRadioButton>(f.page, "radioButtonCEAV3")->isChecked());
    QVERIFY(Find<QWidget>(f.page, "groupBoxCEADataBlock")->isEnabled());
    Find<QCheckBox>(f.page, "checkBoxCEAY444")->click();
    QCOMPARE(f.form.mpTable[kBlock + 3], uint8_t{0x20});
    auto* native = Find<QSpinBox>(f.page, "numericUpDownNumberNative");
    native->setValue(5);
    QCOMPARE(f.form.mpTable[kBlock + 3], uint8_t{0x20});  // not before the box is left
    emit native->editingFinished();
    QCOMPARE(f.form.mpTable[kBlock + 3], uint8_t{0x25});
    QVERIFY(ChecksumsRight(f.form));

    // Version 1: header only, the groups disabled, the data-block tabs stay.
    Find<QRadioButton>(f.page, "radioButtonCEAV1")->click();
    std::vector<uint8_t> v1(128, 0);
    v1[0] = 0x02;
    v1[1] = 0x01;
    v1[127] = Block(f.form, 1)[127];
    QVERIFY(Block(f.form, 1) == v1);
    QVERIFY(!Find<QWidget>(f.page, "groupBoxCEAMonSup")->isEnabled());
    QVERIFY(!Find<QWidget>(f.page, "groupBoxCEADataBlock")->isEnabled());
    QCOMPARE(TabNames(f.tabs()), QStringList{QStringLiteral("VideoDataTabPage0")});

    // Back to version 3: the record kept the flags and the data block.
    Find<QRadioButton>(f.page, "radioButtonCEAV3")->click();
    QCOMPARE(ImageBytes(f.form, kBlock, 7), (std::vector<uint8_t>{0x02, 0x03, 0x07, 0x25, 0x42, 0x01, 0x02}));
    QVERIFY(ChecksumsRight(f.form));
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void descriptorPlusAndMinus() {
    Fixture f(Block3({}));
    auto* plus = Find<QPushButton>(f.page, "buttonAddDtDesc");
    auto* minus = Find<QPushButton>(f.page, "buttonRemoveDTDesc");
    QVERIFY(!minus->isEnabled());
    plus->click();
    QVERIFY(minus->isEnabled());
    QCOMPARE(TabNames(f.tabs()), QStringList{QStringLiteral("DTTabPage")});
    QCOMPARE(ImageBytes(f.form, kBlock, 6), (std::vector<uint8_t>{0x02, 0x03, 0x04, 0x00, 0x64, 0x00}));
    plus->click();
    QCOMPARE(f.form.mpCEAExtensionTable_X[0].DTDNb_UB, uint8_t{2});
    QCOMPARE(f.form.mpTable[kBlock + 4 + 18], uint8_t{0x64});
    QCOMPARE(TabNames(f.tabs()).size(), 1);
    minus->click();
    QCOMPARE(f.form.mpCEAExtensionTable_X[0].DTDNb_UB, uint8_t{1});
    QCOMPARE(f.form.mpTable[kBlock + 4 + 18], uint8_t{0x00});
    QVERIFY(minus->isEnabled());
    minus->click();
    QVERIFY(!minus->isEnabled());
    QVERIFY(TabNames(f.tabs()).isEmpty());
    QCOMPARE(ImageBytes(f.form, kBlock, 5), (std::vector<uint8_t>{0x02, 0x03, 0x04, 0x00, 0x00}));
    QVERIFY(ChecksumsRight(f.form));
  }

  void aSeventhDescriptorFindsNoRoom() {
    Fixture f(Block3({}, 6));
    QCOMPARE(f.form.mpCEAExtensionTable_X[0].DTDNb_UB, uint8_t{6});
    QCOMPARE(GetCEAEmptySpace(&f.form.mpCEAExtensionTable_X[0]), uint8_t{15});
    const auto before = Image(f.form);
    Find<QPushButton>(f.page, "buttonAddDtDesc")->click();
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Information"));
    QCOMPARE(f.dialogs.shown[0].text, kNoSpace);
    QCOMPARE(f.dialogs.shown[0].icon, QMessageBox::Information);
    QVERIFY(Image(f.form) == before);
    QCOMPARE(f.form.mpCEAExtensionTable_X[0].DTDNb_UB, uint8_t{6});
    // "-" takes the last one, whichever is shown.
    Find<QPushButton>(f.page, "buttonRemoveDTDesc")->click();
    QCOMPARE(f.form.mpCEAExtensionTable_X[0].DTDNb_UB, uint8_t{5});
    QCOMPARE(f.form.mpCEAExtensionTable_X[0].DetailedTiming_X[4].HActive_UW, uint16_t{5});
  }

  void vendorSpecificTabsFollowTheirOUI() {
    Fixture f(Block3({0x65, 0x03, 0x0C, 0x00, 0x10, 0x00,          // HDMI 1.4b
                      0x67, 0xD8, 0x5D, 0xC4, 0x01, 0x78, 0x00, 0x00,  // HDMI Forum
                      0x64, 0x11, 0x22, 0x33, 0x44}));              // another vendor
    QCOMPARE(TabNames(f.tabs()), (QStringList{QStringLiteral("VendorSpecTabPage0"), QStringLiteral("VendorSpecTabPage1"),
                                              QStringLiteral("VendorSpecTabPage2")}));
    QCOMPARE(TabTexts(f.tabs()), (QStringList{QStringLiteral("HDMI-14b VSDB"), QStringLiteral("HDMI-Forum VSDB"),
                                              QStringLiteral("Vendor Specific")}));
    QVERIFY(f.page->findChild<QWidget*>(QStringLiteral("H14bVSDBControl0")) != nullptr);
    QVERIFY(f.page->findChild<QWidget*>(QStringLiteral("HFVSDBControl1")) != nullptr);
    QVERIFY(f.page->findChild<QWidget*>(QStringLiteral("VendorSpecControl2")) != nullptr);
    for (int i = 0; i < 3; ++i) {
      f.dialogs.answers.push_back(QMessageBox::No);
      QVERIFY(!f.page->tabControlCEA_MouseDown(i));
      QCOMPARE(f.dialogs.shown.back().text, QStringLiteral("Would you like to remove this Vendor Specific data block?"));
      QCOMPARE(f.dialogs.shown.back().caption, QStringLiteral("Confirm"));
    }
    QCOMPARE(f.tabs()->count(), 3);
    QVERIFY(!f.form.isModified());
  }

  void anAddedBlockComesLastUntilTheNextFill() {
    Fixture f(Block3({0x41, 0x01, 0x41, 0x02, 0x23, 0x09, 0x07, 0x07}));
    QCOMPARE(TabNames(f.tabs()), (QStringList{QStringLiteral("VideoDataTabPage0"), QStringLiteral("VideoDataTabPage1"),
                                              QStringLiteral("AudioTabPage0")}));
    AddFromList(f.page, "Video");
    QCOMPARE(TabNames(f.tabs()).last(), QStringLiteral("VideoDataTabPage2"));
    QCOMPARE(f.tabs()->tabText(3), QStringLiteral("Video"));
    QVERIFY(f.page->findChild<QWidget*>(QStringLiteral("VideoControl2")) != nullptr);
    QCOMPARE(ImageBytes(f.form, kBlock + 2, 13),
             (std::vector<uint8_t>{0x0E, 0x00, 0x41, 0x01, 0x41, 0x02, 0x41, 0x01, 0x23, 0x09, 0x07, 0x07, 0x00}));
    QVERIFY(ChecksumsRight(f.form));
    f.page->RefreshControlsValue();
    QCOMPARE(TabNames(f.tabs()), (QStringList{QStringLiteral("VideoDataTabPage0"), QStringLiteral("VideoDataTabPage1"),
                                              QStringLiteral("VideoDataTabPage2"), QStringLiteral("AudioTabPage0")}));
  }

  void everyListEntryAddsItsDefaultBlock() {
    // Each entry on an empty block: the tab named, captioned and holding its editor.
    const auto kinds = CEAPageKinds();
    for (std::size_t row = 0; row < kinds.size(); ++row) {
      Fixture f(Block3({}));
      const CEAPageKind& kind = kinds[row];
      AddFromList(f.page, kind.ListText);
      QVERIFY2(f.dialogs.shown.isEmpty(), kind.ListText);
      QCOMPARE(f.tabs()->count(), 1);
      QCOMPARE(f.tabs()->widget(0)->objectName(), QLatin1String(kind.TabPrefix) + QStringLiteral("0"));
      QCOMPARE(f.tabs()->tabText(0), kind.caption());
      QVERIFY(f.page->findChild<QWidget*>(QLatin1String(kind.ControlPrefix) + QStringLiteral("0")) != nullptr);
      // A data block was written.
      QVERIFY2(f.form.mpTable[kBlock + 2] > 4, kind.ListText);
      QVERIFY(ChecksumsRight(f.form));
      // The next fill shows it under the same entry.
      f.page->RefreshControlsValue();
      QCOMPARE(f.tabs()->tabText(0), kind.caption());
    }
  }

  void tooLittleRoomChangesNothing() {
    // Five descriptors and a video block leave 31 bytes: the VESA display device block needs 32.
    Fixture f(Block3({0x41, 0x01}, 5));
    QCOMPARE(GetCEAEmptySpace(&f.form.mpCEAExtensionTable_X[0]), uint8_t{31});
    const auto before = Image(f.form);
    AddFromList(f.page, "VESA Display Device");
    QCOMPARE(f.dialogs.texts(), QStringList{kNoSpace});
    QVERIFY(Image(f.form) == before);
    QVERIFY(f.form.mpCEAExtensionTable_X[0].pVESADDBlock_X.empty());
    QCOMPARE(f.tabs()->count(), 2);  // the video block's tab and the descriptors' only
    AddFromList(f.page, "DisplayID Type VII Video Timing");
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.form.mpCEAExtensionTable_X[0].pDisplayIDTypeVIIBlock_X.size(), std::size_t{1});

    // Six descriptors leave 15: the DisplayID kinds say "CTA".
    Fixture g(Block3({}, 6));
    AddFromList(g.page, "DisplayID Type VII Video Timing");
    QCOMPARE(g.dialogs.texts(), QStringList{kNoSpaceCTA});
  }

  void theHDMIForumEntryAsksForTheRoomItsBlockTakes() {
    // 13 free bytes: the HDMI Forum block takes 14, so the entry is refused and nothing changes.
    Fixture f(Block3({0x41, 0x01}, 6));
    const auto before = Image(f.form);
    AddFromList(f.page, "HDMI-Forum Vendor Specific");
    QCOMPARE(f.dialogs.texts(), QStringList{kNoSpace});
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Information"));
    QVERIFY(Image(f.form) == before);
    QVERIFY(f.form.mpCEAExtensionTable_X[0].pVendorSpecBlock_X.empty());
    QCOMPARE(f.tabs()->count(), 2);
    // The HDMI 1.4b entry's 6 bytes still fit.
    AddFromList(f.page, "HDMI-14b Vendor Specific");
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.form.mpCEAExtensionTable_X[0].pVendorSpecBlock_X.size(), std::size_t{1});
    QCOMPARE(f.tabs()->tabText(f.tabs()->count() - 1), QStringLiteral("HDMI-14b VSDB"));
  }

  void aBlockOfAnUnknownRevisionAnswersOne() {
    std::vector<uint8_t> block = Block3({});
    block[1] = 4;
    Fixture f(block);
    QVERIFY(!Find<QWidget>(f.page, "groupBoxCEAMonSup")->isEnabled());
    const auto before = Image(f.form);
    f.page->buttonAddDTDesc_Click();
    QCOMPARE(f.dialogs.texts(), QStringList{QStringLiteral("CEA Extension error: 1")});
    QVERIFY(Image(f.form) == before);
  }

  void removingAVideoBlockRenumbersTheOthers() {
    Fixture f(Block3({0x41, 0x01, 0x41, 0x02, 0x41, 0x03, 0xE2, 0x00, 0x0F}));
    QCOMPARE(f.tabs()->count(), 4);
    f.dialogs.answers.push_back(QMessageBox::Yes);
    QVERIFY(f.page->tabControlCEA_MouseDown(0));
    QCOMPARE(f.dialogs.shown.back().text, QStringLiteral("Would you like to remove this Video data block?"));
    QCOMPARE(TabNames(f.tabs()), (QStringList{QStringLiteral("VideoDataTabPage0"), QStringLiteral("VideoDataTabPage1"),
                                              QStringLiteral("VideoCapTabPage0")}));
    QCOMPARE(f.page->editorAt(0)->blockIdx(), 0);
    QCOMPARE(f.page->editorAt(1)->blockIdx(), 1);
    QCOMPARE(f.page->editorAt(1)->objectName(), QStringLiteral("VideoControl1"));
    QCOMPARE(f.page->editorAt(0)->findChild<QLineEdit*>(QStringLiteral("textBoxVIC1"))->text(), QStringLiteral("2"));
    QCOMPARE(f.page->editorAt(1)->findChild<QLineEdit*>(QStringLiteral("textBoxVIC1"))->text(), QStringLiteral("3"));
    QCOMPARE(ImageBytes(f.form, kBlock + 2, 10),
             (std::vector<uint8_t>{0x0B, 0x00, 0x41, 0x02, 0x41, 0x03, 0xE2, 0x00, 0x0F, 0x00}));
    QVERIFY(ChecksumsRight(f.form));

    // Removing the last of a kind takes its tab only.
    f.dialogs.answers.push_back(QMessageBox::Yes);
    QVERIFY(f.page->tabControlCEA_MouseDown(2));
    QCOMPARE(TabNames(f.tabs()), (QStringList{QStringLiteral("VideoDataTabPage0"), QStringLiteral("VideoDataTabPage1")}));
    QCOMPARE(f.form.mpTable[kBlock + 2], uint8_t{0x08});
  }

  void theCloseMarkOfTheDescriptorTabNeverAsks() {
    Fixture f(Block3({0x41, 0x01}, 1));
    f.form.show();
    f.form.tabControlGen()->setCurrentIndex(4);
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    QCOMPARE(TabNames(f.tabs()), (QStringList{QStringLiteral("DTTabPage"), QStringLiteral("VideoDataTabPage0")}));
    QVERIFY(!f.page->closeMarks()->press(CloseBoxCentre(f.tabs(), 0)));
    QVERIFY(!f.page->tabControlCEA_MouseDown(0));
    QVERIFY(f.dialogs.shown.isEmpty());
    // A press on the caption of a block's tab selects it; on its close box it asks.
    QTabBar* bar = f.tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center() - QPoint(10, 0));
    QCOMPARE(f.tabs()->currentIndex(), 1);
    QVERIFY(f.dialogs.shown.isEmpty());
    f.dialogs.answers.push_back(QMessageBox::Yes);
    QTest::mouseClick(bar, Qt::LeftButton, {}, CloseBoxCentre(f.tabs(), 1));
    QCOMPARE(TabNames(f.tabs()), QStringList{QStringLiteral("DTTabPage")});
  }

  void unrecognisedBlocksHaveNoTabAndSurviveARewrite() {
    Fixture f(Block3({0x05, 0x11, 0x22, 0x33, 0x44, 0x55, 0x41, 0x01, 0xE2, 0x79, 0xAA}));
    QCOMPARE(TabNames(f.tabs()), QStringList{QStringLiteral("VideoDataTabPage0")});
    Find<QCheckBox>(f.page, "checkBoxCEAUnderscan")->click();
    QVERIFY(f.dialogs.shown.isEmpty());
    QCOMPARE(ImageBytes(f.form, kBlock, 15), (std::vector<uint8_t>{0x02, 0x03, 0x0F, 0x80, 0x41, 0x01, 0x05, 0x11, 0x22, 0x33,
                                                            0x44, 0x55, 0xE2, 0x79, 0xAA}));
  }

  void addWithoutSelectionDoesNothing() {
    Fixture f(Block3({}));
    const auto before = Image(f.form);
    Find<QPushButton>(f.page, "buttonAddDataBlock")->click();
    QVERIFY(Image(f.form) == before);
    QCOMPARE(f.tabs()->count(), 0);
    QVERIFY(f.dialogs.shown.isEmpty());
  }
};

QTEST_MAIN(ExtensionPageTest)
#include "extension_page_test.moc"
