// The CTA extensions of the document: one record and one extension page per CTA block, the
// list of the other extension blocks, the extension block maps, and the commands that add
// and remove CTA extensions (growing and shrinking the image by whole blocks).
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/MainForm.h"
#include "pages/cea/CEAExtension.h"
#include "pages/cea/TabCloseMarks.h"
#include "widgets/ExceptionHandler.h"
#include "widgets/FlagGuard.h"
#include "widgets/UserDialogs.h"

namespace {

constexpr int kFixedPages = 4;
const QString kCEATabPage = QStringLiteral("CEATabPage");
// Byte 126 of block 0 counts the extension blocks.
constexpr uint32_t kExtensionCountByte = 126;
constexpr uint32_t kChecksumByte = 127;
// The first map covers blocks 2..127, the second (block 128) blocks 129..254.
constexpr uint32_t kFirstMapBlock = 1;
constexpr uint32_t kSecondMapBlock = 128;
constexpr uint32_t kFirstMapLastBlock = 127;
constexpr uint32_t kSecondMapLastBlock = 254;
constexpr uint8_t kMapTag = kCEABlockMapTag;
constexpr uint8_t kMaxExtensionCount = 255;

// How many map blocks InitiateExtensionBlockMap would insert into an image whose blocks
// 1.. carry `tags` (byte 126 = n), for the structure revision given.
int MapsToInsert(std::vector<uint8_t> tags, uint32_t n, uint8_t revision) {
  if (n <= 1 || revision != 3) return 0;
  int inserted = 0;
  if (tags.empty() || tags[0] != kMapTag) {
    tags.insert(tags.begin(), kMapTag);
    ++inserted;
  }
  if (n + static_cast<uint32_t>(inserted) > 128) {
    const std::size_t at = kSecondMapBlock - 1;
    if (tags.size() <= at || tags[at] != kMapTag) ++inserted;
  }
  return inserted;
}

// Holds a shown tab bar still while many of its tabs come, go or are renamed: a shown bar lays
// every tab out again on each such change (a 256-block image made that quadratic), a hidden one
// once when it is shown again. The bar keeps the focus it had.
class TabBarBatch {
public:
  explicit TabBarBatch(QTabBar* bar) : mBar(bar), mShown(bar->isVisible()), mFocus(bar->hasFocus()) {
    if (mShown) mBar->hide();
  }
  ~TabBarBatch() {
    if (!mShown) return;
    mBar->show();
    if (mFocus) mBar->setFocus();
  }
  TabBarBatch(const TabBarBatch&) = delete;
  TabBarBatch& operator=(const TabBarBatch&) = delete;

private:
  QTabBar* mBar;
  bool mShown;
  bool mFocus;
};

// The tab page of record k: at index 4 + k, found by its name should the two part.
QWidget* CEATab(const QTabWidget* tabs, int k) {
  const QString name = kCEATabPage + QString::number(k);
  if (QWidget* tab = tabs->widget(kFixedPages + k); tab != nullptr && tab->objectName() == name) return tab;
  for (int i = kFixedPages; i < tabs->count(); ++i) {
    if (tabs->widget(i)->objectName() == name) return tabs->widget(i);
  }
  return nullptr;
}

}  // namespace

// No trailing blanks: the tab bar's style keeps the close mark's room (TabCloseMarks).
QString MainForm::CEATabCaption(int k) { return QStringLiteral("CTA Extension ") + QString::number(k + 1); }

CEAExtension* MainForm::ceaExtensionPage(int k) const {
  // Building a page changes no document state; it only does what showing its tab does.
  CEAExtension* page = const_cast<MainForm*>(this)->BuildCEAExtensionPage(CEATab(mpTabControlGen, k));
  if (page != nullptr) page->BuildAllEditors();
  return page;
}

CEAExtension* MainForm::builtCEAExtensionPage(int k) const {
  QWidget* tab = CEATab(mpTabControlGen, k);
  return tab != nullptr ? tab->findChild<CEAExtension*>() : nullptr;
}

void MainForm::InitializeExtensionTabs() {
  new TabCloseMarks(
      mpTabControlGen,
      [this](int index) { return mpTabControlGen->tabText(index).contains(QLatin1String("CTA")); },
      [this](int index) { return tabControlGen_MouseDown(index); });
  connect(mpTabControlGen, &QTabWidget::currentChanged, this, [this](int index) {
    if (!mRestructuringExtensions && index >= kFixedPages) {
      RunGuarded([this, index] { BuildCEAExtensionPage(mpTabControlGen->widget(index)); });
    }
  });
}

void MainForm::AddCEAExtensionPage(int k) {
  auto* tab = new QWidget;
  tab->setObjectName(kCEATabPage + QString::number(k));
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(0, 0, 0, 0);
  mpTabControlGen->addTab(tab, CEATabCaption(k));
}

CEAExtension* MainForm::BuildCEAExtensionPage(QWidget* tab) {
  if (tab == nullptr || !tab->objectName().startsWith(kCEATabPage)) return nullptr;
  if (auto* built = tab->findChild<CEAExtension*>()) return built;
  bool number = false;
  const int k = tab->objectName().mid(kCEATabPage.size()).toInt(&number);
  if (!number || k < 0 || static_cast<std::size_t>(k) >= mpCEAExtensionTable_X.size()) return nullptr;
  auto* page = new CEAExtension(this, k, &toolTipHexa, tab);
  page->setObjectName(QStringLiteral("CEAExtension") + QString::number(k));
  tab->layout()->addWidget(page);
  // A layout shows a child added to a shown tab only on the next event loop pass; the page
  // is there at once, so that a command right after the tab switch meets its boxes.
  page->show();
  // Also a page of a newly added extension: its record's state is the page's initial one.
  page->RefreshControlsValue();
  return page;
}

void MainForm::TearDownCEATab(int index) {
  QWidget* tab = mpTabControlGen->widget(index);
  if (tab == nullptr) return;
  if (auto* page = tab->findChild<CEAExtension*>()) page->PrepareTeardown();
  mValidation.forget(tab);
  const FlagGuard restructuring(mRestructuringExtensions);
  mpTabControlGen->removeTab(index);
  delete tab;
}

void MainForm::DropCEAExtensions() {
  // The pages go before the records, so that nothing a page holds is committed on its way out.
  const TabBarBatch batch(mpTabControlGen->tabBar());
  for (int i = mpTabControlGen->count() - 1; i >= kFixedPages; --i) {
    if (mpTabControlGen->widget(i)->objectName().startsWith(kCEATabPage)) TearDownCEATab(i);
  }
  mpCEAExtensionTable_X.clear();
}

void MainForm::RefreshCEAControls() {
  DropCEAExtensions();
  if (mpTable == nullptr) return;
  uint8_t count = 0;
  GetCEAExtensionNb(mpTable, mTableSize_UL, &count);
  // The modified panel follows the image length (once is enough: the length does not change here).
  if (count > 0) GenerateModifiedRawControls();
  mpCEAExtensionTable_X.reserve(std::min<std::size_t>(count, kMaxExtensionRecords));
  {
    const FlagGuard restructuring(mRestructuringExtensions);
    const TabBarBatch batch(mpTabControlGen->tabBar());
    for (uint32_t i = 0; i < count; ++i) {
      if (mpCEAExtensionTable_X.size() >= kMaxExtensionRecords) break;
      mpCEAExtensionTable_X.emplace_back();
      const int k = static_cast<int>(mpCEAExtensionTable_X.size()) - 1;
      GetCEAExtension(mpTable, mTableSize_UL, static_cast<uint8_t>(i), &mpCEAExtensionTable_X.back());
      AddCEAExtensionPage(k);
    }
  }
  BuildCEAExtensionPage(mpTabControlGen->currentWidget());
}

void MainForm::DetectunknowExtensions() {
  mpUnknownExtensionsTable_X.clear();
  if (mpTable == nullptr || mTableSize_UL < kEdidBlockSize) return;
  const uint32_t n = mpTable[kExtensionCountByte];
  for (uint32_t b = 1; b <= n; ++b) {
    const uint32_t offset = b * kEdidBlockSize;
    if (offset >= mTableSize_UL) break;
    const uint8_t tag = mpTable[offset];
    if (tag == kCEAExtensionTag || tag == kMapTag) continue;
    if (mpUnknownExtensionsTable_X.size() >= kMaxExtensionRecords) continue;
    mpUnknownExtensionsTable_X.push_back({static_cast<int32_t>(offset)});
  }
}

void MainForm::RelocateExtensionRecords() {
  // The blocks in order give every record its offset: CTA records follow the tag-0x02 blocks,
  // list entries the other non-map blocks.
  std::size_t cea = 0;
  std::size_t other = 0;
  const uint32_t n = mpTable[kExtensionCountByte];
  for (uint32_t b = 1; b <= n; ++b) {
    const uint32_t offset = b * kEdidBlockSize;
    if (offset >= mTableSize_UL) break;
    const uint8_t tag = mpTable[offset];
    if (tag == kCEAExtensionTag) {
      if (cea < mpCEAExtensionTable_X.size()) mpCEAExtensionTable_X[cea++].BlockOffset_i = static_cast<int32_t>(offset);
    } else if (tag != kMapTag) {
      if (other < mpUnknownExtensionsTable_X.size()) {
        mpUnknownExtensionsTable_X[other++].BlockOffset_i = static_cast<int32_t>(offset);
      }
    }
  }
}

void MainForm::InsertBlock(uint32_t at, uint8_t tag) {
  std::vector<uint8_t> bytes(mpTable, mpTable + mTableSize_UL);
  const auto where = bytes.begin() + static_cast<std::ptrdiff_t>(at * kEdidBlockSize);
  bytes.insert(where, kEdidBlockSize, uint8_t{0});
  bytes[at * kEdidBlockSize] = tag;
  bytes[kExtensionCountByte] = static_cast<uint8_t>(bytes[kExtensionCountByte] + 1);
  bytes[kChecksumByte] = static_cast<uint8_t>(bytes[kChecksumByte] - 1);
  SetImage(std::move(bytes));
  RelocateExtensionRecords();
}

void MainForm::CutBlock(uint32_t at) {
  std::vector<uint8_t> bytes(mpTable, mpTable + mTableSize_UL);
  const auto where = bytes.begin() + static_cast<std::ptrdiff_t>(at * kEdidBlockSize);
  bytes.erase(where, where + kEdidBlockSize);
  bytes[kExtensionCountByte] = static_cast<uint8_t>(bytes[kExtensionCountByte] - 1);
  bytes[kChecksumByte] = static_cast<uint8_t>(bytes[kChecksumByte] + 1);
  SetImage(std::move(bytes));
  RelocateExtensionRecords();
}

void MainForm::FillBlockMap(uint32_t mapBlock, bool clearPast) {
  const uint32_t blocks = mTableSize_UL / kEdidBlockSize;
  const uint32_t last = std::min<uint32_t>(mpTable[kExtensionCountByte], blocks - 1);
  const uint32_t first = mapBlock + 1;
  const uint32_t end = mapBlock == kFirstMapBlock ? kFirstMapLastBlock : kSecondMapLastBlock;
  for (uint32_t b = first; b <= end; ++b) {
    if (b > last && !clearPast) break;
    const uint8_t tag = b <= last ? mpTable[b * kEdidBlockSize] : uint8_t{0};
    SetBlockTagEntry(mpTable, b - 1, tag, mTableSize_UL);
  }
  // One checksum pass for the whole map, not one per entry.
  SetChecksum(mpTable, mTableSize_UL);
}

void MainForm::InitiateExtensionBlockMap() {
  if (mpTable == nullptr || mTableSize_UL < 2 * kEdidBlockSize) return;
  const uint32_t n = mpTable[kExtensionCountByte];
  if (n <= 1) return;
  const bool v13 = mpEDIDStruct_X->Revision_UB == 3;
  // An inserted map must neither push the image past 256 blocks nor wrap byte 126.
  const auto roomForMap = [this] {
    return mTableSize_UL / kEdidBlockSize < kMaxEdidBlocks && mpTable[kExtensionCountByte] < kMaxExtensionCount;
  };

  if (mpTable[kFirstMapBlock * kEdidBlockSize] == kMapTag) {
    FillBlockMap(kFirstMapBlock, false);
  } else if (v13 && roomForMap()) {
    InsertBlock(kFirstMapBlock, kMapTag);
    FillBlockMap(kFirstMapBlock, false);
  }

  // Counted after a first map went in: block 128 of a 1.3 image with more than 128
  // extension blocks must be the second map, whichever way it got there.
  if (mpTable[kExtensionCountByte] > 128) {
    const uint32_t second = kSecondMapBlock * kEdidBlockSize;
    if (second < mTableSize_UL && mpTable[second] == kMapTag) {
      FillBlockMap(kSecondMapBlock, false);
    } else if (v13 && second <= mTableSize_UL && roomForMap()) {
      InsertBlock(kSecondMapBlock, kMapTag);
      FillBlockMap(kSecondMapBlock, false);
    }
  }
  SetChecksum(mpTable, mTableSize_UL);
}

void MainForm::toolStripButtonCEA_Click() {
  if (mpTable == nullptr) return;
  if (mpCEAExtensionTable_X.size() >= kMaxExtensionRecords) return;
  // The new block and the maps a 1.3 image then needs must fit in 256 blocks (byte 126 at 255).
  const uint32_t blocks = mTableSize_UL / kEdidBlockSize;
  std::vector<uint8_t> tags;
  for (uint32_t b = 1; b < blocks; ++b) tags.push_back(mpTable[b * kEdidBlockSize]);
  tags.push_back(kCEAExtensionTag);
  const uint32_t n = static_cast<uint32_t>(mpTable[kExtensionCountByte]) + 1;
  const uint32_t after = blocks + 1 + static_cast<uint32_t>(MapsToInsert(tags, n, mpEDIDStruct_X->Revision_UB));
  if (after > kMaxEdidBlocks || mpTable[kExtensionCountByte] >= kMaxExtensionCount) {
    UserDialogs::show(this, QStringLiteral("Warning"),
                      QStringLiteral("An EDID image holds at most 255 extension blocks.\nNo CTA extension can be added."),
                      QMessageBox::Warning);
    return;
  }

  std::vector<uint8_t> bytes(mpTable, mpTable + mTableSize_UL);
  bytes.resize(bytes.size() + kEdidBlockSize, 0);
  bytes[kExtensionCountByte] = static_cast<uint8_t>(bytes[kExtensionCountByte] + 1);
  bytes[kChecksumByte] = static_cast<uint8_t>(bytes[kChecksumByte] - 1);
  SetImage(std::move(bytes));

  _CEAEXTENSION record;
  record.BlockOffset_i = static_cast<int32_t>(mTableSize_UL - kEdidBlockSize);
  record.Revision_UB = 1;
  mpCEAExtensionTable_X.push_back(record);
  const int k = static_cast<int>(mpCEAExtensionTable_X.size()) - 1;
  const uint8_t code = SetCEAExtension(mpTable, &mpCEAExtensionTable_X.back(), mTableSize_UL);
  if (code != kCEAOk) {
    UserDialogs::show(this, QStringLiteral("Error"), QStringLiteral("CEA Extension error: ") + QString::number(code),
                      QMessageBox::Critical);
  }
  InitiateExtensionBlockMap();
  GenerateModifiedRawControls();
  UpdateHexaViewer(mTableSize_UL);
  // The new page shows its initial state, which is that of the new record.
  AddCEAExtensionPage(k);
}

bool MainForm::tabControlGen_MouseDown(int tabIndex) {
  if (!mpTabControlGen->tabText(tabIndex).contains(QLatin1String("CTA"))) return false;
  bool removed = false;
  RunCommand([this, tabIndex, &removed] {
    if (!ValidatePendingInput()) {
      removed = true;  // the refused input keeps the focus; the press goes no further
      return;
    }
    const auto answer = UserDialogs::show(this, QStringLiteral("Confirm"),
                                          QStringLiteral("Would you like to remove this CTA extension?"),
                                          QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) return;
    RemoveCEAExtension(tabIndex - kFixedPages);
    removed = true;
  });
  return removed;
}

void MainForm::RemoveCEAExtension(int32_t k) {
  if (mpTable == nullptr || k < 0 || static_cast<std::size_t>(k) >= mpCEAExtensionTable_X.size()) return;
  // The page goes before its record: nothing it holds may reach the record that takes its index.
  if (QWidget* tab = CEATab(mpTabControlGen, k)) TearDownCEATab(mpTabControlGen->indexOf(tab));
  const uint32_t offset = static_cast<uint32_t>(mpCEAExtensionTable_X[static_cast<std::size_t>(k)].BlockOffset_i);
  const uint32_t block = offset / kEdidBlockSize;
  // Only a whole block after block 0 is cut; a record that points elsewhere only goes itself.
  const bool cut = offset % kEdidBlockSize == 0 && block >= 1 && offset < mTableSize_UL &&
                   mpTable[offset] == kCEAExtensionTag;
  mpCEAExtensionTable_X.erase(mpCEAExtensionTable_X.begin() + k);
  const uint32_t second = kSecondMapBlock * kEdidBlockSize;
  if (cut) {
    const bool secondMapMoves = block < kSecondMapBlock && second < mTableSize_UL && mpTable[second] == kMapTag;
    CutBlock(block);
    if (secondMapMoves) {
      // The second map slid down to block 127 with the blocks behind the cut: it goes back to
      // block 128 (the block now there takes 127), or goes when it no longer covers a block.
      if (second < mTableSize_UL) {
        std::swap_ranges(mpTable + second - kEdidBlockSize, mpTable + second, mpTable + second);
      } else {
        CutBlock(kSecondMapBlock - 1);
      }
      RelocateExtensionRecords();
    }
    const uint32_t m = mpTable[kExtensionCountByte];
    if (m == 129 && second < mTableSize_UL && mpTable[second] == kMapTag) {
      CutBlock(kSecondMapBlock);
    } else if (m == 2 && mpTable[kFirstMapBlock * kEdidBlockSize] == kMapTag) {
      CutBlock(kFirstMapBlock);
    }
    if (mTableSize_UL > kEdidBlockSize && mpTable[kFirstMapBlock * kEdidBlockSize] == kMapTag) {
      FillBlockMap(kFirstMapBlock, true);
    }
    if (second < mTableSize_UL && mpTable[second] == kMapTag) FillBlockMap(kSecondMapBlock, true);
    SetChecksum(mpTable, mTableSize_UL);
  }
  GenerateModifiedRawControls();
  UpdateHexaViewer(mTableSize_UL);

  // Every later tab takes its new index, and a page already built addresses it from now on;
  // every caption follows the new count.
  const int count = static_cast<int>(mpCEAExtensionTable_X.size());
  const TabBarBatch batch(mpTabControlGen->tabBar());
  for (int j = 0; j < count; ++j) {
    const int index = kFixedPages + j;
    QWidget* tab = mpTabControlGen->widget(index);
    if (tab == nullptr) break;
    const QString caption = CEATabCaption(j);
    if (mpTabControlGen->tabText(index) != caption) mpTabControlGen->setTabText(index, caption);
    if (j < k) continue;
    tab->setObjectName(kCEATabPage + QString::number(j));
    if (CEAExtension* page = tab->findChild<CEAExtension*>()) {
      page->setCEAExtensionIdx(j);
      page->setObjectName(QStringLiteral("CEAExtension") + QString::number(j));
    }
  }
  BuildCEAExtensionPage(mpTabControlGen->currentWidget());
}
