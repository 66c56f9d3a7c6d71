/*
 * Edits one extension record of the document: a header column on the left, and one tab per
 * detailed timing group or data block on the right. The record in the document's table is the
 * source of the display, and a change is made on a copy, encoded into the table by Write and
 * stored back by Adopt if the encoding succeeds. Tabs start as empty pages carrying their kind,
 * index and fill flag, and BuildEditor turns a page into an editor when it is needed. While tabs
 * are being added or removed, mRestructuring_b keeps tab change signals from building editors.
 * While the header is being filled, mEvenDisabled_b keeps its handlers from writing.
 */
#include "pages/cea/CEAExtension.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "pages/cea/CEABlockEditor.h"
#include "pages/cea/CEAPageKind.h"
#include "pages/cea/TabCloseMarks.h"
#include "widgets/Builders.h"
#include "widgets/Document.h"
#include "widgets/ExceptionHandler.h"
#include "widgets/FlagGuard.h"
#include "widgets/FormAccess.h"
#include "widgets/MeasuredTabWidget.h"
#include "widgets/UserDialogs.h"
#include "widgets/WholeRowList.h"

namespace {

// Object name by which the single detailed timing tab is found again; all detailed timings share
// that tab.
const QString kDTTabName = QStringLiteral("DTTabPage");
// What the editor of a tab not shown yet will be: the row of its kind in CEAPageKinds (-1:
// the detailed timings), and whether it is filled from its element when it is built.
const char* const kKindRowProperty = "ceaKindRow";
const char* const kFillProperty = "ceaFill";
// A new descriptor: 1.00 MHz, every other field 0.
constexpr uint16_t kNewDTDPixelClock = 100;
// Upper end of the native count box. With the lower end at 0, the value fits the uint8_t cast in
// WriteHeader.
constexpr int kMaxNativeDTD = 15;

// Used both for a descriptor being appended and for overwriting the slot of one being removed, so
// a freed slot holds no old timing.
_DETAILEDTIMING NewDetailedTiming() {
  _DETAILEDTIMING timing{};
  timing.PixelClock_UW = kNewDTDPixelClock;
  return timing;
}

}  // namespace

// The controls have to exist before the later steps, which work on them. No record is read here:
// the page has no tabs until RefreshControlsValue runs.
CEAExtension::CEAExtension(Document* MainForm_O, int32_t CEAExtensionIdx_i, const SharedToolTip* toolTipHexa,
                           QWidget* parent)
    : QWidget(parent), mCEAExtensionIdx_i(CEAExtensionIdx_i), mMainForm_O(MainForm_O), mtoolTipHexa(toolTipHexa) {
  BuildControls();
  FormAccess::Apply(this);
  SetToolTips();
  mpCloseMarks = new TabCloseMarks(
      mpTabControlCEA,
      [this](int index) {
        // The detailed timing tab belongs to no page kind; its descriptors are removed with the
        // button in the header instead. An index without a page gives null.
        QWidget* page = mpTabControlCEA->widget(index);
        return page != nullptr && CEAPageKindOfTab(page->objectName()) != nullptr;
      },
      [this](int index) { return tabControlCEA_MouseDown(index); });
  if (mMainForm_O != nullptr) mMainForm_O->validation().guardTabBar(mpTabControlCEA->tabBar());
  // Builds an editor when its tab is first shown. Qt also emits this signal when a removal moves
  // the current tab, and with index -1 when the last tab goes. Code that restructures the tabs
  // therefore mutes it and builds the current tab itself afterwards.
  connect(mpTabControlCEA, &QTabWidget::currentChanged, this, [this](int index) {
    if (!mRestructuring_b && index >= 0) RunGuarded([this, index] { BuildEditor(index); });
  });
}

// Editors already built hold their own copy of the index and have to be told. Tabs without an
// editor need nothing, because CreateEditor reads the member when the editor is made.
void CEAExtension::setCEAExtensionIdx(int32_t k) {
  mCEAExtensionIdx_i = k;
  for (CEABlockEditor* editor : findChildren<CEABlockEditor*>()) editor->setCEAExtensionIdx(k);
}

// Mutes this page and its built editors first, so that nothing they emit during the following
// steps is taken as user input; then the document's validation drops its hold on them and input
// still waiting is discarded.
void CEAExtension::PrepareTeardown() {
  DisableEvent();
  for (CEABlockEditor* editor : findChildren<CEABlockEditor*>()) editor->DisableEvent();
  if (mMainForm_O != nullptr) mMainForm_O->validation().forget(this);
  InputValidation::DropPendingInput(this);
}

// Repeated here so that pending input is dropped even when the page is deleted without
// PrepareTeardown.
CEAExtension::~CEAExtension() { InputValidation::DropPendingInput(this); }

// The three groups below the version buttons start disabled; ApplyRevisionGroups enables them once
// a record's revision is known.
void CEAExtension::BuildControls() {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(6);

  auto* left = new QVBoxLayout;
  left->setSpacing(4);

  groupBoxCEARev = Builders::Group(this, QStringLiteral("groupBoxCEARev"), QStringLiteral("Version"));
  auto* rev = new QHBoxLayout(groupBoxCEARev);
  rev->setContentsMargins(6, 2, 6, 2);
  radioButtonCEAV1 =
      Builders::Radio(groupBoxCEARev, QStringLiteral("radioButtonCEAV1"), QStringLiteral("Version 1"), rev);
  radioButtonCEAV2 =
      Builders::Radio(groupBoxCEARev, QStringLiteral("radioButtonCEAV2"), QStringLiteral("Version 2"), rev);
  radioButtonCEAV3 =
      Builders::Radio(groupBoxCEARev, QStringLiteral("radioButtonCEAV3"), QStringLiteral("Version 3"), rev);
  radioButtonCEAV1->setChecked(true);
  // Connected to clicked, which setChecked does not emit, so showing a record's revision does not
  // count as a choice by the user.
  for (QRadioButton* b : {radioButtonCEAV1, radioButtonCEAV2, radioButtonCEAV3}) {
    connect(b, &QRadioButton::clicked, this, [this] { radioButtonCEAV1_Click(); });
  }
  left->addWidget(groupBoxCEARev);

  groupBoxCEAMonSup = Builders::Group(this, QStringLiteral("groupBoxCEAMonSup"), QStringLiteral("Monitor Support"));
  auto* sup = new QGridLayout(groupBoxCEAMonSup);
  sup->setContentsMargins(6, 2, 6, 2);
  sup->setVerticalSpacing(2);
  checkBoxCEAUnderscan =
      Builders::Check(groupBoxCEAMonSup, QStringLiteral("checkBoxCEAUnderscan"), QStringLiteral("Underscan"));
  checkBoxCEABasicAudio =
      Builders::Check(groupBoxCEAMonSup, QStringLiteral("checkBoxCEABasicAudio"), QStringLiteral("Basic Audio"));
  checkBoxCEAY444 =
      Builders::Check(groupBoxCEAMonSup, QStringLiteral("checkBoxCEAY444"), QStringLiteral("YCrCb 4:4:4"));
  checkBoxCEAY422 =
      Builders::Check(groupBoxCEAMonSup, QStringLiteral("checkBoxCEAY422"), QStringLiteral("YCrCb 4:2:2"));
  sup->addWidget(checkBoxCEAUnderscan, 0, 0);
  sup->addWidget(checkBoxCEABasicAudio, 0, 1);
  sup->addWidget(checkBoxCEAY444, 1, 0);
  sup->addWidget(checkBoxCEAY422, 1, 1);
  for (QCheckBox* c : {checkBoxCEAUnderscan, checkBoxCEABasicAudio, checkBoxCEAY444, checkBoxCEAY422}) {
    connect(c, &QCheckBox::clicked, this, [this] { RefreshEDIDStructure(); });
  }
  groupBoxCEAMonSup->setEnabled(false);
  left->addWidget(groupBoxCEAMonSup);

  groupBoxCEADetailedTiming =
      Builders::Group(this, QStringLiteral("groupBoxCEADetailedTiming"), QStringLiteral("Detailed Timing"));
  auto* dt = new QHBoxLayout(groupBoxCEADetailedTiming);
  dt->setContentsMargins(6, 2, 6, 2);
  const Builders::SelectorRow descriptors = Builders::Selector(groupBoxCEADetailedTiming, dt,
                                                               {.Label = QStringLiteral("Descriptors:"),
                                                                .LabelName = QStringLiteral("labelDT"),
                                                                .AddName = QStringLiteral("buttonAddDtDesc"),
                                                                .RemoveName = QStringLiteral("buttonRemoveDTDesc"),
                                                                .ButtonWidth = 26});
  labelDT = descriptors.Label;
  buttonAddDtDesc = descriptors.Add;
  buttonRemoveDTDesc = descriptors.Remove;
  labelNumberNative = new QLabel(QStringLiteral("Native:"), groupBoxCEADetailedTiming);
  labelNumberNative->setObjectName(QStringLiteral("labelNumberNative"));
  // Every typed digit counts: the box commits when it is left, and a pending commit reads its value.
  numericUpDownNumberNative = Builders::Number(groupBoxCEADetailedTiming, QStringLiteral("numericUpDownNumberNative"),
                                               0, kMaxNativeDTD, Builders::Typed::PerKey);
  dt->addWidget(labelNumberNative);
  dt->addWidget(numericUpDownNumberNative);
  connect(buttonAddDtDesc, &QPushButton::clicked, this, [this] { RunGuarded([this] { buttonAddDTDesc_Click(); }); });
  connect(buttonRemoveDTDesc, &QPushButton::clicked, this,
          [this] { RunGuarded([this] { buttonRemoveDTDesc_Click(); }); });
  // The native count commits when the user leaves the box (or presses Enter), and before any
  // command works on the document.
  // Leaving the box unchanged writes nothing: a rewrite would put the data blocks in write order.
  connect(numericUpDownNumberNative, &QSpinBox::editingFinished, this, [this] {
    const _CEAEXTENSION* record = Record();
    if (record != nullptr && record->NativeDTDNb_UB != numericUpDownNumberNative->value()) RefreshEDIDStructure();
  });
  // A spin box keeps its text in an inner line edit, which is what the validation has to watch.
  // With it attached, ValidatePendingInput can commit a count that was typed while the box still
  // has the focus.
  if (auto* text = numericUpDownNumberNative->findChild<QLineEdit*>(); text != nullptr && mMainForm_O != nullptr) {
    mMainForm_O->validation().attach(text, {}, [this] { RefreshEDIDStructure(); });
  }
  groupBoxCEADetailedTiming->setEnabled(false);
  left->addWidget(groupBoxCEADetailedTiming);

  groupBoxCEADataBlock =
      Builders::Group(this, QStringLiteral("groupBoxCEADataBlock"), QStringLiteral("CTA Data Block Types"));
  auto* blocks = new QVBoxLayout(groupBoxCEADataBlock);
  blocks->setContentsMargins(6, 2, 6, 4);
  blocks->setSpacing(3);
  listBoxDataBlock = new WholeRowList(groupBoxCEADataBlock);
  listBoxDataBlock->setObjectName(QStringLiteral("listBoxDataBlock"));
  // One row per page kind, in table order: AddDataBlock uses the row number directly as an index
  // into CEAPageKinds, so the list must not be sorted or filtered.
  for (const CEAPageKind& kind : CEAPageKinds()) listBoxDataBlock->addItem(QString::fromLatin1(kind.ListText));
  // Nothing is chosen at first, and the Add button does nothing until a row is.
  listBoxDataBlock->setCurrentRow(-1);
  buttonAddDataBlock = new QPushButton(QStringLiteral("Add"), groupBoxCEADataBlock);
  buttonAddDataBlock->setObjectName(QStringLiteral("buttonAddDataBlock"));
  blocks->addWidget(listBoxDataBlock, 1);
  blocks->addWidget(buttonAddDataBlock, 0, Qt::AlignRight);
  connect(buttonAddDataBlock, &QPushButton::clicked, this,
          [this] { RunGuarded([this] { buttonAddDataBlock_Click(); }); });
  groupBoxCEADataBlock->setEnabled(false);
  left->addWidget(groupBoxCEADataBlock, 1);

  auto* leftColumn = new QWidget(this);
  leftColumn->setObjectName(QStringLiteral("panelCEAHeader"));
  leftColumn->setLayout(left);
  left->setContentsMargins(0, 0, 0, 0);
  leftColumn->setFixedWidth(270);
  layout->addWidget(leftColumn);

  mpTabControlCEA = new MeasuredTabWidget(this);
  mpTabControlCEA->setObjectName(QStringLiteral("tabControlCEA"));
  mpTabControlCEA->setUsesScrollButtons(true);
  layout->addWidget(mpTabControlCEA, 1);
}

void CEAExtension::SetToolTips() {
  if (mtoolTipHexa == nullptr) return;
  mtoolTipHexa->SetToolTip(buttonRemoveDTDesc, QStringLiteral("Remove Detailed Timings Descriptor"));
  mtoolTipHexa->SetToolTip(buttonAddDtDesc, QStringLiteral("Add Detailed Timings Descriptor"));
  mtoolTipHexa->SetToolTip(numericUpDownNumberNative, QStringLiteral("Number of native Detailed Timing Descriptors"));
  mtoolTipHexa->SetToolTip(checkBoxCEAY422, QStringLiteral("YCBCR 4:2:2 in addition to RGB sink support"));
  mtoolTipHexa->SetToolTip(checkBoxCEAY444, QStringLiteral("YCBCR 4:4:4 in addition to RGB sink support"));
  mtoolTipHexa->SetToolTip(checkBoxCEABasicAudio, QStringLiteral("Basic Audio sink support"));
  mtoolTipHexa->SetToolTip(checkBoxCEAUnderscan, QStringLiteral("Sink underscans IT Video Formats by default"));
  mtoolTipHexa->SetToolTip(radioButtonCEAV1, QStringLiteral("CTA Extension Version 1"));
  mtoolTipHexa->SetToolTip(radioButtonCEAV2, QStringLiteral("CTA Extension Version 2"));
  mtoolTipHexa->SetToolTip(radioButtonCEAV3, QStringLiteral("CTA Extension Version 3"));
  mtoolTipHexa->SetToolTip(buttonAddDataBlock, QStringLiteral("Add selected CTA data block"));
  mtoolTipHexa->SetToolTip(listBoxDataBlock, QStringLiteral("CTA 861-H CEA available data block type"));
}

// Null without a document, for a negative index, or for an index past the table's end. Otherwise
// the pointer leads into the document's own table, so it is looked up afresh by each operation
// rather than stored.
_CEAEXTENSION* CEAExtension::Record() const {
  if (mMainForm_O == nullptr || mCEAExtensionIdx_i < 0) return nullptr;
  auto& records = mMainForm_O->mpCEAExtensionTable_X;
  const auto k = static_cast<std::size_t>(mCEAExtensionIdx_i);
  return k < records.size() ? &records[k] : nullptr;
}

// Encodes the candidate into the document's table and leaves the record as it is. A refusal is
// shown with its code and returns false. A non-null Record also proves that mMainForm_O is set,
// which the following accesses rely on.
bool CEAExtension::Write(const _CEAEXTENSION& candidate, bool cta) {
  if (Record() == nullptr || mMainForm_O->mpTable == nullptr) return false;
  const uint8_t code = SetCEAExtension(mMainForm_O->mpTable, &candidate, mMainForm_O->mTableSize_UL);
  if (code == kCEAOk) return true;
  // The flag selects the wording of the message; the encoding is the same either way.
  const QString& prefix = cta ? CEABlockEditor::kCTAErrorPrefix : CEABlockEditor::kCEAErrorPrefix;
  UserDialogs::show(this, QStringLiteral("Error"), prefix + QString::number(code), QMessageBox::Critical);
  return false;
}

// Second half of a change: makes the written candidate the document's record and refreshes the hex
// view. Call it after Write has returned true, since it uses mMainForm_O without a check.
void CEAExtension::Adopt(_CEAEXTENSION&& written) {
  if (_CEAEXTENSION* record = Record()) *record = std::move(written);
  mMainForm_O->UpdateHexaViewer(mMainForm_O->mTableSize_UL);
}

// Write and Adopt in one step, for changes that need no work between them. On false the record
// still holds its old contents. The two removal methods call the halves separately, because a tab
// has to go after the write and before the record changes.
bool CEAExtension::Commit(_CEAEXTENSION&& candidate, bool cta) {
  if (!Write(candidate, cta)) return false;
  Adopt(std::move(candidate));
  return true;
}

void CEAExtension::ShowNoEmptySpace(bool cta) {
  const QString text = cta ? QStringLiteral("No enough empty space in this CTA extension to proceed.\n"
                                            "You have to add a new CTA extension.")
                           : QStringLiteral("No enough empty space in this CEA extension to proceed.\n"
                                            "You have to add a new CEA extension.");
  UserDialogs::show(this, QStringLiteral("Information"), text, QMessageBox::Information);
}

// Each revision unlocks more: 1 enables none of the groups, 2 enables monitor support and detailed
// timing, 3 adds the data blocks. For 0 or 4, say, buttons and groups stay as they were.
void CEAExtension::ApplyRevisionGroups(uint8_t revision) {
  if (revision < 1 || revision > 3) return;  // no button follows an unknown revision
  radioButtonCEAV1->setChecked(revision == 1);
  radioButtonCEAV2->setChecked(revision == 2);
  radioButtonCEAV3->setChecked(revision == 3);
  groupBoxCEAMonSup->setEnabled(revision >= 2);
  groupBoxCEADetailedTiming->setEnabled(revision >= 2);
  groupBoxCEADataBlock->setEnabled(revision == 3);
}

// Shows the record in the header without writing it back: with the flag set, RefreshEDIDStructure
// returns at once. It also serves to undo the boxes after a refused write.
void CEAExtension::FillHeader(const _CEAEXTENSION& record) {
  const FlagGuard silent(mEvenDisabled_b);
  ApplyRevisionGroups(record.Revision_UB);
  checkBoxCEAUnderscan->setChecked(record.Underscan_B != 0);
  checkBoxCEABasicAudio->setChecked(record.BasicAudio_B != 0);
  checkBoxCEAY444->setChecked(record.YCbCr444_B != 0);
  checkBoxCEAY422->setChecked(record.YCbCr422_B != 0);
  // For revision 1 the box keeps what it showed before, and its group is disabled.
  if (record.Revision_UB > 1) numericUpDownNumberNative->setValue(record.NativeDTDNb_UB);
  buttonRemoveDTDesc->setEnabled(record.DTDNb_UB >= 1);
}

// Rebuilds the whole page from the record. Existing editors are destroyed, each element gets an
// empty page, and just the current tab's editor is built, which keeps loading cheap when there are
// many blocks.
void CEAExtension::RefreshControlsValue() {
  RunGuarded([this] {
    const FlagGuard silent(mEvenDisabled_b);
    const _CEAEXTENSION* record = Record();
    if (record == nullptr) return;
    FillHeader(*record);

    {
      // Without this flag the first tab added would become current and build its editor in the
      // middle of the loop.
      const FlagGuard restructuring(mRestructuring_b);
      ClearTabs();
      if (record->DTDNb_UB >= 1) AddDetailedTimingTab(true);
      // Kind after kind in write order; the unrecognised kinds have no tab (they are kept and
      // written back as they were read).
      for (const CEAKindInfo& info : CEAKinds()) {
        if (info.Unrecognised_b) continue;
        const std::size_t n = info.Count(record);
        for (std::size_t i = 0; i < n; ++i) {
          // The page kind is chosen from the element itself as well as its kind, and an element
          // for which none is found gets no tab. The index counts within the kind, starting at 0.
          if (const CEAPageKind* kind = CEAPageKindOf(info.Kind, *record, i)) AddBlockTab(*kind, static_cast<int>(i), true);
        }
      }
    }
    // With no tabs the current index is -1, for which BuildEditor finds no page and returns null.
    BuildEditor(mpTabControlCEA->currentIndex());
  });
}

// Common handler of the header boxes. It does nothing while the controls are being filled, as the
// record would otherwise be rewritten from half-filled boxes.
void CEAExtension::RefreshEDIDStructure() {
  if (mEvenDisabled_b) return;
  RunGuarded([this] { WriteHeader(); });
}

// Works on a copy, so a refused write leaves the record whole and the boxes can be reset from it.
// The return value tells the version buttons whether to reload the page.
bool CEAExtension::WriteHeader() {
  const _CEAEXTENSION* record = Record();
  if (record == nullptr) return false;
  _CEAEXTENSION candidate = *record;
  if (radioButtonCEAV1->isChecked()) {
    // Version 1 changes the revision alone; the native count and the four flags stay in the record
    // as they were.
    candidate.Revision_UB = 1;
  } else {
    candidate.NativeDTDNb_UB = static_cast<uint8_t>(numericUpDownNumberNative->value());
    candidate.Underscan_B = checkBoxCEAUnderscan->isChecked() ? 1 : 0;
    candidate.BasicAudio_B = checkBoxCEABasicAudio->isChecked() ? 1 : 0;
    candidate.YCbCr444_B = checkBoxCEAY444->isChecked() ? 1 : 0;
    candidate.YCbCr422_B = checkBoxCEAY422->isChecked() ? 1 : 0;
    candidate.Revision_UB = radioButtonCEAV2->isChecked() ? 2 : 3;
  }
  if (Commit(std::move(candidate))) return true;
  // Refused: the boxes show the record again.
  if (const _CEAEXTENSION* kept = Record()) FillHeader(*kept);
  return false;
}

// An accepted version change reloads the page, tabs included. After a refusal WriteHeader has
// already put the buttons back, so nothing more is needed.
void CEAExtension::radioButtonCEAV1_Click() {
  if (mEvenDisabled_b) return;
  RunGuarded([this] {
    if (WriteHeader()) RefreshControlsValue();
  });
}

// Pending input is committed first, so that the copy taken below includes it; if it is refused,
// nothing is added.
void CEAExtension::buttonAddDTDesc_Click() {
  if (mMainForm_O != nullptr && !mMainForm_O->ValidatePendingInput()) return;
  const _CEAEXTENSION* record = Record();
  if (record == nullptr) return;
  // Two limits apply: the free bytes in the extension and the number of descriptors. The second
  // also keeps the count, used as an index just below, under kCEAMaxDTD.
  if (GetCEAEmptySpace(record) < kCEADTDSize || record->DTDNb_UB >= kCEAMaxDTD) {
    ShowNoEmptySpace(false);
    return;
  }
  _CEAEXTENSION candidate = *record;
  candidate.DetailedTiming_X[candidate.DTDNb_UB] = NewDetailedTiming();
  ++candidate.DTDNb_UB;
  // Read before the commit, because the candidate is moved away there.
  const uint8_t count = candidate.DTDNb_UB;
  if (!Commit(std::move(candidate))) return;
  buttonRemoveDTDesc->setEnabled(true);
  if (count == 1) {
    // A tab the user has just added holds its editor at once, in its initial state.
    AddDetailedTimingTab(false);
    // A tab added at the end has index count - 1. If showing the tab has already built its editor,
    // this call just returns it.
    BuildEditor(mpTabControlCEA->count() - 1);
  } else {
    for (int i = 0; i < mpTabControlCEA->count(); ++i) {
      if (mpTabControlCEA->widget(i)->objectName() == kDTTabName) RefillEditor(i);
    }
  }
}

// Removes the last descriptor, whichever one the editor shows. With three descriptors, slot 2 is
// reset and the count becomes 2; the tab goes with the last remaining one.
void CEAExtension::buttonRemoveDTDesc_Click() {
  if (mMainForm_O != nullptr && !mMainForm_O->ValidatePendingInput()) return;
  const _CEAEXTENSION* record = Record();
  if (record == nullptr || record->DTDNb_UB == 0) return;
  // The count is capped before the subtraction, so a record claiming more than kCEAMaxDTD
  // descriptors still yields an index below that limit.
  const uint8_t last = static_cast<uint8_t>(std::min<int>(record->DTDNb_UB, kCEAMaxDTD) - 1);
  _CEAEXTENSION candidate = *record;
  candidate.DetailedTiming_X[last] = NewDetailedTiming();
  candidate.DTDNb_UB = last;
  if (!Write(candidate)) return;
  if (last == 0) {
    // The tab goes before the descriptor: nothing its editor holds may be written any more.
    const FlagGuard restructuring(mRestructuring_b);
    // Runs backwards so that removing a tab does not shift the ones still to be visited.
    for (int i = mpTabControlCEA->count() - 1; i >= 0; --i) {
      if (mpTabControlCEA->widget(i)->objectName() == kDTTabName) RemoveTab(i);
    }
    buttonRemoveDTDesc->setEnabled(false);
  }
  Adopt(std::move(candidate));
  // Comes after Adopt, because the editor has to be refilled from the shortened record. If the tab
  // has just been removed, the loop finds nothing.
  for (int i = mpTabControlCEA->count() - 1; i >= 0; --i) {
    if (mpTabControlCEA->widget(i)->objectName() == kDTTabName) RefillEditor(i);
  }
  // Tab changes were muted during the removal, so a tab that became current through it may still
  // lack its editor.
  BuildEditor(mpTabControlCEA->currentIndex());
}

void CEAExtension::buttonAddDataBlock_Click() {
  if (mMainForm_O != nullptr && !mMainForm_O->ValidatePendingInput()) return;
  const int row = listBoxDataBlock->currentRow();
  // A list can have a current row that is not selected, so both are checked.
  if (row < 0 || listBoxDataBlock->selectedItems().isEmpty()) return;
  AddDataBlock(row);
}

// Adds an element of the kind in that list row, then its tab. The tab comes last, so a lack of
// space or a refused write leaves neither behind.
void CEAExtension::AddDataBlock(int row) {
  const auto kinds = CEAPageKinds();
  if (row < 0 || static_cast<std::size_t>(row) >= kinds.size()) return;
  const CEAPageKind& kind = kinds[static_cast<std::size_t>(row)];
  _CEAEXTENSION* record = Record();
  if (record == nullptr) return;
  if (GetCEAEmptySpace(record) < kind.FreeBytesNeeded()) {
    ShowNoEmptySpace(kind.CTAWording_b);
    return;
  }
  // Counted before the append, this is the index the new element will have: with two present, 0
  // and 1, the new one is 2.
  const std::size_t n = CEAKindRow(kind.Kind).Count(record);
  _CEAEXTENSION candidate = *record;
  if (!kind.AppendElement(&candidate)) {
    ShowNoEmptySpace(kind.CTAWording_b);
    return;
  }
  // Refused: no element and no tab.
  if (!Commit(std::move(candidate), kind.CTAWording_b)) return;
  // A tab the user has just added holds its editor at once, in its initial state.
  AddBlockTab(kind, static_cast<int>(n), false);
  // Built before the tab is selected, so the selection finds a finished editor.
  BuildEditor(mpTabControlCEA->count() - 1);
  // The new block's tab is the last one; selecting it scrolls it into sight.
  mpTabControlCEA->setCurrentIndex(mpTabControlCEA->count() - 1);
}

// Removes element i of the kind in four steps: write the shortened copy, drop the tab, adopt the
// copy, renumber the later tabs. The order matters, since an editor addresses its element by index
// and would otherwise reach the wrong one.
void CEAExtension::RemoveDataBlock(const CEAPageKind& kind, int i) {
  const _CEAEXTENSION* record = Record();
  if (record == nullptr || i < 0 || static_cast<std::size_t>(i) >= CEAKindRow(kind.Kind).Count(record)) return;
  const QString prefix = QString::fromLatin1(kind.TabPrefix);
  // Compares the prefix text rather than the kind's address, so page kinds sharing a prefix are
  // counted together.
  const auto isKindTab = [this, &prefix](int t) {
    const CEAPageKind* tabKind = CEAPageKindOfTab(mpTabControlCEA->widget(t)->objectName());
    return tabKind != nullptr && QLatin1String(tabKind->TabPrefix) == prefix;
  };
  _CEAEXTENSION candidate = *record;
  if (!RemoveCEAElement(&candidate, kind.Kind, static_cast<std::size_t>(i))) return;
  // Refused: the element and its tab stay.
  if (!Write(candidate, kind.CTAWording_b)) return;
  {
    // The element's tab goes before the element, so that nothing its editor holds reaches the
    // element that takes its index.
    const FlagGuard restructuring(mRestructuring_b);
    // Counts just the tabs of this kind. With tabs A0, B0, A1, A2 and i = 1 for kind A, the tab at
    // position 2 is removed.
    for (int t = 0, seen = 0; t < mpTabControlCEA->count(); ++t) {
      if (!isKindTab(t)) continue;
      if (seen++ == i) {
        RemoveTab(t);
        break;
      }
    }
  }
  Adopt(std::move(candidate));

  {
    // The kind's later tabs take the next lower index; an editor already built is replaced
    // by one for that index, built when its tab is shown.
    const FlagGuard restructuring(mRestructuring_b);
    // Continuing that example, A0 stays as it is, B0 is skipped, and A2, now second of its kind,
    // becomes A1.
    for (int t = 0, seen = 0; t < mpTabControlCEA->count(); ++t) {
      if (!isKindTab(t)) continue;
      const int index = seen++;
      if (index < i) continue;
      QWidget* page = mpTabControlCEA->widget(t);
      // Without an editor a new name is enough, because BuildEditor reads the element's index from
      // it.
      if (page->findChild<CEABlockEditor*>() == nullptr) {
        page->setObjectName(prefix + QString::number(index));
        continue;
      }
      // Noted before the removal, which makes another tab current; the replacement is selected
      // again below.
      const bool current = mpTabControlCEA->currentIndex() == t;
      RemoveTab(t);
      const _CEAEXTENSION* after = Record();
      // Looked up again in the shortened record, as the page kind depends on the element. If the
      // lookup gives nothing, the kind being removed is used. Inserting at the same position keeps
      // the loop's index and count valid.
      const CEAPageKind* rebuilt = after != nullptr ? CEAPageKindOf(kind.Kind, *after, static_cast<std::size_t>(index)) : nullptr;
      AddBlockTab(rebuilt != nullptr ? *rebuilt : kind, index, true, t);
      if (current) mpTabControlCEA->setCurrentIndex(t);
    }
  }
  BuildEditor(mpTabControlCEA->currentIndex());
}

// Handles a press on a tab's close mark. True means that the press is used up, by a refused
// pending input or by the removal; false, for instance after the answer No, lets it go on.
bool CEAExtension::tabControlCEA_MouseDown(int index) {
  QWidget* page = mpTabControlCEA->widget(index);
  if (page == nullptr) return false;
  const CEAPageKind* kind = CEAPageKindOfTab(page->objectName());
  if (kind == nullptr) return false;
  bool accepted = true;
  RunGuarded([this, &accepted] { accepted = mMainForm_O == nullptr || mMainForm_O->ValidatePendingInput(); });
  if (!accepted) return true;  // the refused input keeps the focus; the press goes no further
  // The element's index is the number of tabs with the same prefix to the left of this one.
  int elementIndex = 0;
  for (int t = 0; t < index; ++t) {
    const CEAPageKind* before = CEAPageKindOfTab(mpTabControlCEA->widget(t)->objectName());
    if (before != nullptr && QLatin1String(before->TabPrefix) == QLatin1String(kind->TabPrefix)) ++elementIndex;
  }
  const auto answer = UserDialogs::show(this, QStringLiteral("Confirm"), QString::fromLatin1(kind->RemoveQuestion),
                                        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
  if (answer != QMessageBox::Yes) return false;
  RunGuarded([this, kind, elementIndex] { RemoveDataBlock(*kind, elementIndex); });
  return true;
}

// Builds the editor if the tab has none yet; use builtEditorAt to look without building.
CEABlockEditor* CEAExtension::editorAt(int index) const {
  // Building an editor changes no document state; it only does what showing its tab does.
  return const_cast<CEAExtension*>(this)->BuildEditor(index);
}

// Null both for an index without a page and for a tab whose editor is not built yet.
CEABlockEditor* CEAExtension::builtEditorAt(int index) const {
  QWidget* page = mpTabControlCEA->widget(index);
  return page != nullptr ? page->findChild<CEABlockEditor*>() : nullptr;
}

// For callers that need every editor to exist, including those of tabs not shown so far.
void CEAExtension::BuildAllEditors() const {
  for (int t = 0; t < mpTabControlCEA->count(); ++t) editorAt(t);
}

void CEAExtension::ClearTabs() {
  const FlagGuard restructuring(mRestructuring_b);
  while (mpTabControlCEA->count() > 0) RemoveTab(0);
}

// The editor is muted and its boxes are forgotten by the validation before the page goes, so that
// losing the focus cannot commit a value to the record. QTabWidget::removeTab leaves the page
// alive, hence the delete.
void CEAExtension::RemoveTab(int index) {
  QWidget* page = mpTabControlCEA->widget(index);
  if (page == nullptr) return;
  if (CEABlockEditor* editor = page->findChild<CEABlockEditor*>()) editor->DisableEvent();
  if (mMainForm_O != nullptr) mMainForm_O->validation().forget(page);
  // Callers that hold the flag go on restructuring after this returns, so they rely on a nested
  // guard putting back the value it found.
  const FlagGuard restructuring(mRestructuring_b);
  mpTabControlCEA->removeTab(index);
  delete page;
}

// A tab without an editor is just marked, so that it loads the current record when it is first
// shown.
void CEAExtension::RefillEditor(int index) {
  if (CEABlockEditor* editor = builtEditorAt(index)) {
    FillEditor(editor);
  } else if (QWidget* page = mpTabControlCEA->widget(index)) {
    page->setProperty(kFillProperty, true);
  }
}

CEABlockEditor* CEAExtension::MakeEditor(const CEAPageKind* kind, int i, bool loaded, QWidget* parent) {
  CEABlockEditor* editor = CreateEditor(kind, i, loaded, parent);
  FormAccess::Apply(editor);
  // An editor's own tabs keep the window's rule: a switch first checks the pending box.
  if (mMainForm_O != nullptr) {
    for (QTabWidget* inner : editor->findChildren<QTabWidget*>()) mMainForm_O->validation().guardTabBar(inner->tabBar());
  }
  return editor;
}

// A null kind stands for the detailed timings, which have no row in CEAPageKinds.
CEABlockEditor* CEAExtension::CreateEditor(const CEAPageKind* kind, int i, bool loaded, QWidget* parent) {
  CEAEditorArgs args;
  args.CEAExtensionIdx_i = mCEAExtensionIdx_i;
  args.BlockIdx_i = i;
  args.MainForm_O = mMainForm_O;
  args.toolTipHexa = mtoolTipHexa;
  args.CEAExtension_O = this;
  args.Loaded_b = loaded;
  return (kind != nullptr ? kind->Make : CEADetailedTimingMaker())(args, parent);
}

// Selectors come first: where an editor has several descriptors, its controls show the one
// selected.
void CEAExtension::FillEditor(CEABlockEditor* editor) {
  if (editor == nullptr) return;
  editor->RefreshSelectors();
  editor->RefreshControlsValues();
}

namespace {

// A tab page, empty until its editor is built; it then scrolls the editor when the editor is
// taller than the page.
QWidget* NewTabPage(const QString& name, int kindRow, bool fill) {
  // Made without a parent; the tab widget takes ownership when the page is added or inserted.
  auto* page = new QWidget;
  page->setObjectName(name);
  page->setProperty(kKindRowProperty, kindRow);
  page->setProperty(kFillProperty, fill);
  // Created while the page is still empty, because BuildEditor adds the scroll area through
  // page->layout().
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  return page;
}

}  // namespace

void CEAExtension::AddDetailedTimingTab(bool refresh) {
  mpTabControlCEA->addTab(NewTabPage(kDTTabName, -1, refresh), QStringLiteral("Detailed Timing"));
}

void CEAExtension::AddBlockTab(const CEAPageKind& kind, int i, bool refresh, int at) {
  // The row is the distance from the start of the table, so the argument must refer to an entry of
  // CEAPageKinds itself, not to a copy.
  const int row = static_cast<int>(&kind - CEAPageKinds().data());
  QWidget* page = NewTabPage(QString::fromLatin1(kind.TabPrefix) + QString::number(i), row, refresh);
  if (at < 0) {
    mpTabControlCEA->addTab(page, kind.caption());
  } else {
    mpTabControlCEA->insertTab(at, page, kind.caption());
  }
}

// Turns a page into an editor once; later calls return the one already there, so it can be called
// freely after any change of tabs.
CEABlockEditor* CEAExtension::BuildEditor(int index) {
  QWidget* page = mpTabControlCEA->widget(index);
  if (page == nullptr) return nullptr;
  if (CEABlockEditor* built = page->findChild<CEABlockEditor*>()) return built;
  const auto kinds = CEAPageKinds();
  const int row = page->property(kKindRowProperty).toInt();
  const bool fill = page->property(kFillProperty).toBool();
  // Row -1 leaves the kind null, which leads to the detailed timing editor.
  const CEAPageKind* kind = row >= 0 && static_cast<std::size_t>(row) < kinds.size() ? &kinds[static_cast<std::size_t>(row)] : nullptr;
  int i = 0;
  QString name = QStringLiteral("DTControl");
  if (kind != nullptr) {
    // The index is what follows the prefix: with a prefix of five characters and a name ending in
    // 12 after it, mid(5) gives 12.
    i = page->objectName().mid(static_cast<qsizetype>(qstrlen(kind->TabPrefix))).toInt();
    name = QString::fromLatin1(kind->ControlPrefix) + QString::number(i);
  }
  auto* scroll = new QScrollArea(page);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  page->layout()->addWidget(scroll);
  // No parent is needed, as setWidget hands the editor to the scroll area, which belongs to the
  // page and is deleted with it.
  CEABlockEditor* editor = MakeEditor(kind, i, fill, nullptr);
  editor->setObjectName(name);
  scroll->setWidget(editor);
  scroll->show();  // at once, not on the layout's next pass: see BuildCEAExtensionPage
  // A block just added by the user skips this and keeps the editor's initial state.
  if (fill) FillEditor(editor);
  return editor;
}
