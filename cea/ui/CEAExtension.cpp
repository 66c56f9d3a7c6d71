/*
 * Shows and edits one CTA extension record. The left column holds its version, support flags,
 * descriptor buttons and block list; the tabs hold one editor per data block plus a single one for
 * all detailed timings. An edit goes into the record, which is looked up by index, and Commit then
 * encodes it into the byte table and updates the hex view. Loading runs the other way:
 * RefreshControlsValue copies the record into the controls and rebuilds the tabs while a flag
 * silences the handlers. A block's element index comes from its tab's position among tabs with the
 * same prefix, so tab order and element order must stay in step.
 */
#include "CEAExtension.h"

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

#include "CEABlockEditor.h"
#include "CEABlockPlaceholder.h"
#include "CEAElementLists.h"
#include "CEAPageKind.h"
#include "ExceptionHandler.h"
#include "FlagGuard.h"
#include "FormAccess.h"
#include "MainForm.h"
#include "TabCloseMarks.h"
#include "UserDialogs.h"
#include "WholeRowList.h"

namespace {

// The detailed timing tab is found by this object name, since its position and caption say nothing
// reliable about it.
const QString kDTTabName = QStringLiteral("DTTabPage");
// A new descriptor: 1.00 MHz, every other field 0.
constexpr uint16_t kNewDTDPixelClock = 100;
// The native count is a four-bit field in the extension header, hence 15.
constexpr int kMaxNativeDTD = 15;

// The braces zero the whole record before the clock is set. The clock counts 10 kHz steps, so 100
// is 1.00 MHz; a clock of 0 would not mark a timing at all in EDID data.
_DETAILEDTIMING NewDetailedTiming() {
  _DETAILEDTIMING timing{};
  timing.PixelClock_UW = kNewDTDPixelClock;
  return timing;
}

}  // namespace

// The controls must exist before access rights, tooltips and close marks are applied to them. No
// record is read here: the page shows the version 1 state until RefreshControlsValue is called.
CEAExtension::CEAExtension(MainForm* MainForm_O, int32_t CEAExtensionIdx_i, const SharedToolTip* toolTipHexa,
                           QWidget* parent)
    : QWidget(parent), mCEAExtensionIdx_i(CEAExtensionIdx_i), mMainForm_O(MainForm_O), mtoolTipHexa(toolTipHexa) {
  BuildControls();
  FormAccess::Apply(this);
  SetToolTips();
  // The object makes itself a child of the tab bar and so goes away with it. The first callback
  // decides which tabs carry a mark, the second asks the user and removes the block.
  mpCloseMarks = new TabCloseMarks(
      mpTabControlCEA,
      [this](int index) {
        QWidget* page = mpTabControlCEA->widget(index);
        // The object name set in AddBlockTab tells the kind; a page whose name maps to none gets
        // no mark.
        return page != nullptr && CEAPageKindOfTab(page->objectName()) != nullptr;
      },
      [this](int index) { return tabControlCEA_MouseDown(index); });
}

// Builds the fixed controls in the state of a version 1 extension: the groups that need a later
// version start disabled and ApplyRevisionGroups opens them.
void CEAExtension::BuildControls() {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(6);

  auto* left = new QVBoxLayout;
  left->setSpacing(4);

  groupBoxCEARev = new QGroupBox(QStringLiteral("Version"), this);
  groupBoxCEARev->setObjectName(QStringLiteral("groupBoxCEARev"));
  auto* rev = new QHBoxLayout(groupBoxCEARev);
  rev->setContentsMargins(6, 2, 6, 2);
  radioButtonCEAV1 = new QRadioButton(QStringLiteral("Version 1"), groupBoxCEARev);
  radioButtonCEAV1->setObjectName(QStringLiteral("radioButtonCEAV1"));
  radioButtonCEAV2 = new QRadioButton(QStringLiteral("Version 2"), groupBoxCEARev);
  radioButtonCEAV2->setObjectName(QStringLiteral("radioButtonCEAV2"));
  radioButtonCEAV3 = new QRadioButton(QStringLiteral("Version 3"), groupBoxCEARev);
  radioButtonCEAV3->setObjectName(QStringLiteral("radioButtonCEAV3"));
  radioButtonCEAV1->setChecked(true);
  for (QRadioButton* b : {radioButtonCEAV1, radioButtonCEAV2, radioButtonCEAV3}) {
    rev->addWidget(b);
    // One handler serves all three buttons because it reads their state instead of being told
    // which was pressed. The clicked signal comes from the user and not from setChecked, so
    // loading a record does not write it back.
    connect(b, &QRadioButton::clicked, this, [this] { radioButtonCEAV1_Click(); });
  }
  left->addWidget(groupBoxCEARev);

  groupBoxCEAMonSup = new QGroupBox(QStringLiteral("Monitor Support"), this);
  groupBoxCEAMonSup->setObjectName(QStringLiteral("groupBoxCEAMonSup"));
  auto* sup = new QGridLayout(groupBoxCEAMonSup);
  sup->setContentsMargins(6, 2, 6, 2);
  sup->setVerticalSpacing(2);
  checkBoxCEAUnderscan = new QCheckBox(QStringLiteral("Underscan"), groupBoxCEAMonSup);
  checkBoxCEAUnderscan->setObjectName(QStringLiteral("checkBoxCEAUnderscan"));
  checkBoxCEABasicAudio = new QCheckBox(QStringLiteral("Basic Audio"), groupBoxCEAMonSup);
  checkBoxCEABasicAudio->setObjectName(QStringLiteral("checkBoxCEABasicAudio"));
  checkBoxCEAY444 = new QCheckBox(QStringLiteral("YCrCb 4:4:4"), groupBoxCEAMonSup);
  checkBoxCEAY444->setObjectName(QStringLiteral("checkBoxCEAY444"));
  checkBoxCEAY422 = new QCheckBox(QStringLiteral("YCrCb 4:2:2"), groupBoxCEAMonSup);
  checkBoxCEAY422->setObjectName(QStringLiteral("checkBoxCEAY422"));
  sup->addWidget(checkBoxCEAUnderscan, 0, 0);
  sup->addWidget(checkBoxCEABasicAudio, 0, 1);
  sup->addWidget(checkBoxCEAY444, 1, 0);
  sup->addWidget(checkBoxCEAY422, 1, 1);
  for (QCheckBox* c : {checkBoxCEAUnderscan, checkBoxCEABasicAudio, checkBoxCEAY444, checkBoxCEAY422}) {
    connect(c, &QCheckBox::clicked, this, [this] { RefreshEDIDStructure(); });
  }
  // Support flags and timings need version 2 or 3; ApplyRevisionGroups enables them.
  groupBoxCEAMonSup->setEnabled(false);
  left->addWidget(groupBoxCEAMonSup);

  groupBoxCEADetailedTiming = new QGroupBox(QStringLiteral("Detailed Timing"), this);
  groupBoxCEADetailedTiming->setObjectName(QStringLiteral("groupBoxCEADetailedTiming"));
  auto* dt = new QHBoxLayout(groupBoxCEADetailedTiming);
  dt->setContentsMargins(6, 2, 6, 2);
  labelDT = new QLabel(QStringLiteral("Descriptors:"), groupBoxCEADetailedTiming);
  labelDT->setObjectName(QStringLiteral("labelDT"));
  buttonAddDtDesc = new QPushButton(QStringLiteral("+"), groupBoxCEADetailedTiming);
  buttonAddDtDesc->setObjectName(QStringLiteral("buttonAddDtDesc"));
  buttonRemoveDTDesc = new QPushButton(QStringLiteral("-"), groupBoxCEADetailedTiming);
  buttonRemoveDTDesc->setObjectName(QStringLiteral("buttonRemoveDTDesc"));
  buttonRemoveDTDesc->setEnabled(false);
  for (QPushButton* b : {buttonAddDtDesc, buttonRemoveDTDesc}) b->setFixedWidth(26);
  labelNumberNative = new QLabel(QStringLiteral("Native:"), groupBoxCEADetailedTiming);
  labelNumberNative->setObjectName(QStringLiteral("labelNumberNative"));
  numericUpDownNumberNative = new QSpinBox(groupBoxCEADetailedTiming);
  numericUpDownNumberNative->setObjectName(QStringLiteral("numericUpDownNumberNative"));
  // This range also keeps the cast to uint8_t in RefreshEDIDStructure lossless.
  numericUpDownNumberNative->setRange(0, kMaxNativeDTD);
  dt->addWidget(labelDT);
  dt->addWidget(buttonAddDtDesc);
  dt->addWidget(buttonRemoveDTDesc);
  dt->addStretch(1);
  dt->addWidget(labelNumberNative);
  dt->addWidget(numericUpDownNumberNative);
  connect(buttonAddDtDesc, &QPushButton::clicked, this, [this] { RunGuarded([this] { buttonAddDTDesc_Click(); }); });
  connect(buttonRemoveDTDesc, &QPushButton::clicked, this,
          [this] { RunGuarded([this] { buttonRemoveDTDesc_Click(); }); });
  // The native count commits when the user leaves the box (or presses Enter), and before any
  // command works on the document.
  connect(numericUpDownNumberNative, &QSpinBox::editingFinished, this, [this] { RefreshEDIDStructure(); });
  // A spin box edits its text in a child QLineEdit, and that is what the form's validation
  // attaches to. Without a main form there is nothing to attach to, and only editingFinished
  // commits the value.
  if (auto* text = numericUpDownNumberNative->findChild<QLineEdit*>(); text != nullptr && mMainForm_O != nullptr) {
    mMainForm_O->validation().attach(text, {}, [this] { RefreshEDIDStructure(); });
  }
  groupBoxCEADetailedTiming->setEnabled(false);
  left->addWidget(groupBoxCEADetailedTiming);

  groupBoxCEADataBlock = new QGroupBox(QStringLiteral("CTA Data Block Types"), this);
  groupBoxCEADataBlock->setObjectName(QStringLiteral("groupBoxCEADataBlock"));
  auto* blocks = new QVBoxLayout(groupBoxCEADataBlock);
  blocks->setContentsMargins(6, 2, 6, 4);
  blocks->setSpacing(3);
  listBoxDataBlock = new WholeRowList(groupBoxCEADataBlock);
  listBoxDataBlock->setObjectName(QStringLiteral("listBoxDataBlock"));
  // Rows follow the order of CEAPageKinds, because AddDataBlock uses the row number as an index
  // into that same table. Sorting or filtering the list would add the wrong kind.
  for (const CEAPageKind& kind : CEAPageKinds()) listBoxDataBlock->addItem(QString::fromLatin1(kind.ListText));
  // Nothing is preselected, so Add does nothing until the user picks a row.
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
  // The group boxes were created as children of this page; setLayout moves them under the column
  // widget, whose fixed width then holds for all of them.
  leftColumn->setLayout(left);
  left->setContentsMargins(0, 0, 0, 0);
  leftColumn->setFixedWidth(270);
  layout->addWidget(leftColumn);

  mpTabControlCEA = new QTabWidget(this);
  mpTabControlCEA->setObjectName(QStringLiteral("tabControlCEA"));
  mpTabControlCEA->setUsesScrollButtons(true);
  layout->addWidget(mpTabControlCEA, 1);
}

// Tooltips are optional: with no shared tooltip object the page works without them.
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

// Finds the record afresh on each call, so no address has to outlive a change to the form's table.
// Null means no form, a negative index or one past the end: with two records, index 2 gives null.
// Callers take null as nothing to do.
_CEAEXTENSION* CEAExtension::Record() const {
  if (mMainForm_O == nullptr || mCEAExtensionIdx_i < 0) return nullptr;
  auto& records = mMainForm_O->mpCEAExtensionTable_X;
  const auto k = static_cast<std::size_t>(mCEAExtensionIdx_i);
  return k < records.size() ? &records[k] : nullptr;
}

// Encodes the record into the byte table; every edit made in this class ends here. The flag only
// picks the prefix of the error message. On an error code the user sees that prefix with the
// number, and the hex view is not refreshed.
uint8_t CEAExtension::Commit(bool cta) {
  _CEAEXTENSION* record = Record();
  if (record == nullptr || mMainForm_O->mpTable == nullptr) return CEABlockEditor::kNoRecord;
  const uint8_t code = SetCEAExtension(mMainForm_O->mpTable, record, mMainForm_O->mTableSize_UL);
  if (code != kCEAOk) {
    const QString& prefix = cta ? CEABlockEditor::kCTAErrorPrefix : CEABlockEditor::kCEAErrorPrefix;
    UserDialogs::show(this, QStringLiteral("Error"), prefix + QString::number(code), QMessageBox::Critical);
  } else {
    mMainForm_O->UpdateHexaViewer(mMainForm_O->mTableSize_UL);
  }
  return code;
}

// The flag picks one of two wordings. Block commands pass their kind's CTAWording_b, the
// descriptor button passes false.
void CEAExtension::ShowNoEmptySpace(bool cta) {
  const QString text = cta ? QStringLiteral("No enough empty space in this CTA extension to proceed.\n"
                                            "You have to add a new CTA extension.")
                           : QStringLiteral("No enough empty space in this CEA extension to proceed.\n"
                                            "You have to add a new CEA extension.");
  UserDialogs::show(this, QStringLiteral("Information"), text, QMessageBox::Information);
}

void CEAExtension::ApplyRevisionGroups(uint8_t revision) {
  if (revision < 1 || revision > 3) return;  // no button follows an unknown revision
  // Qt ignores unchecking the checked button of an exclusive group, so the one call that passes
  // true moves the mark. Going from 1 to 3, the first line has no effect and the third unchecks
  // version 1.
  radioButtonCEAV1->setChecked(revision == 1);
  radioButtonCEAV2->setChecked(revision == 2);
  radioButtonCEAV3->setChecked(revision == 3);
  groupBoxCEAMonSup->setEnabled(revision >= 2);
  groupBoxCEADetailedTiming->setEnabled(revision >= 2);
  // Data blocks are open for version 3 alone, while the two groups above also open for version 2.
  groupBoxCEADataBlock->setEnabled(revision == 3);
}

// Loads the record into the controls and builds all tabs anew, so the editors that were open are
// destroyed.
void CEAExtension::RefreshControlsValue() {
  RunGuarded([this] {
    // RefreshEDIDStructure and radioButtonCEAV1_Click test this flag and return, so half-filled
    // controls cannot be written back over the record.
    const FlagGuard silent(mEvenDisabled_b);
    const _CEAEXTENSION* record = Record();
    if (record == nullptr) return;
    ApplyRevisionGroups(record->Revision_UB);
    checkBoxCEAUnderscan->setChecked(record->Underscan_B != 0);
    checkBoxCEABasicAudio->setChecked(record->BasicAudio_B != 0);
    checkBoxCEAY444->setChecked(record->YCbCr444_B != 0);
    checkBoxCEAY422->setChecked(record->YCbCr422_B != 0);
    // With version 1 the box keeps its value, just as RefreshEDIDStructure leaves the native count
    // alone for that version.
    if (record->Revision_UB > 1) numericUpDownNumberNative->setValue(record->NativeDTDNb_UB);
    buttonRemoveDTDesc->setEnabled(record->DTDNb_UB >= 1);

    // Old tabs go first, then timings and blocks are added in element order. RemoveDataBlock and
    // tabControlCEA_MouseDown count tabs to find an element and depend on this order.
    ClearTabs();
    // One tab serves the descriptors however many there are.
    if (record->DTDNb_UB >= 1) AddDetailedTimingTab(true);
    // Kind after kind in write order; the unrecognised kinds have no tab (they are kept and
    // written back as they were read).
    for (const CEAKindInfo& info : CEAKinds()) {
      if (info.Unrecognised_b) continue;
      const std::size_t n = info.Count(record);
      for (std::size_t i = 0; i < n; ++i) {
        // Re-read: building an editor must not keep the record's address.
        const _CEAEXTENSION* current = Record();
        if (current == nullptr) return;
        // The lookup takes the element as well as its kind, so the tab follows what that element
        // holds. An element without a page kind gets no tab.
        if (const CEAPageKind* kind = CEAPageKindOf(info.Kind, *current, i)) AddBlockTab(*kind, static_cast<int>(i), true);
      }
    }
  });
}

// Writes all header controls into the record and commits it. The check boxes, the native count and
// the version buttons share it, so each of them saves the others' current state too.
void CEAExtension::RefreshEDIDStructure() {
  if (mEvenDisabled_b) return;
  RunGuarded([this] {
    _CEAEXTENSION* record = Record();
    if (record == nullptr) return;
    if (radioButtonCEAV1->isChecked()) {
      // Only the version number changes here; the flags and the native count in the record are
      // left as they are.
      record->Revision_UB = 1;
    } else {
      record->NativeDTDNb_UB = static_cast<uint8_t>(numericUpDownNumberNative->value());
      record->Underscan_B = checkBoxCEAUnderscan->isChecked() ? 1 : 0;
      record->BasicAudio_B = checkBoxCEABasicAudio->isChecked() ? 1 : 0;
      record->YCbCr444_B = checkBoxCEAY444->isChecked() ? 1 : 0;
      record->YCbCr422_B = checkBoxCEAY422->isChecked() ? 1 : 0;
      // Version 1 was ruled out above, so a button other than version 2 means 3.
      record->Revision_UB = radioButtonCEAV2->isChecked() ? 2 : 3;
    }
    Commit();
  });
}

// Save first, then reload: the reload takes the version from the record to enable the groups and
// rebuild the tabs. In the other order it would put the old version back on the buttons and lose
// the click.
void CEAExtension::radioButtonCEAV1_Click() {
  if (mEvenDisabled_b) return;
  RefreshEDIDStructure();
  RefreshControlsValue();
}

// Appends one default descriptor after the existing ones and brings the timing tab up to date.
void CEAExtension::buttonAddDTDesc_Click() {
  _CEAEXTENSION* record = Record();
  if (record == nullptr) return;
  // Two limits apply: the free bytes left in the extension and the slots of the record's array.
  // The second also keeps the index used below inside the array.
  if (GetCEAEmptySpace(record) < kCEADTDSize || record->DTDNb_UB >= kCEAMaxDTD) {
    ShowNoEmptySpace(false);
    return;
  }
  buttonRemoveDTDesc->setEnabled(true);
  // The count is the index of the first free slot, so it is raised only after the slot is filled:
  // with 2 descriptors the new one goes to slot 2 and the count becomes 3.
  record->DetailedTiming_X[record->DTDNb_UB] = NewDetailedTiming();
  ++record->DTDNb_UB;
  // Taken before Commit, so the record is not touched again afterwards.
  const uint8_t count = record->DTDNb_UB;
  Commit();
  // The first descriptor needs a tab; later ones only need the existing editor refilled, so that
  // it knows of the new entry.
  if (count == 1) {
    AddDetailedTimingTab(false);
  } else {
    for (int i = 0; i < mpTabControlCEA->count(); ++i) {
      if (mpTabControlCEA->widget(i)->objectName() == kDTTabName) FillEditor(editorAt(i));
    }
  }
}

// Removes the last descriptor, whichever one the editor shows.
void CEAExtension::buttonRemoveDTDesc_Click() {
  _CEAEXTENSION* record = Record();
  if (record == nullptr || record->DTDNb_UB == 0) return;
  // The clamp keeps the index inside the array even if the count is above the limit. Normally a
  // count of 3 gives 2, which is both the slot to reset and the new count.
  const uint8_t last = static_cast<uint8_t>(std::min<int>(record->DTDNb_UB, kCEAMaxDTD) - 1);
  record->DetailedTiming_X[last] = NewDetailedTiming();
  record->DTDNb_UB = last;
  if (last == 0) buttonRemoveDTDesc->setEnabled(false);
  Commit();
  // Runs backwards so that removing a tab does not shift those still to be visited.
  for (int i = mpTabControlCEA->count() - 1; i >= 0; --i) {
    QWidget* page = mpTabControlCEA->widget(i);
    if (page->objectName() != kDTTabName) continue;
    if (last == 0) {
      // removeTab only detaches the page; the delete destroys it and the editor within.
      mpTabControlCEA->removeTab(i);
      delete page;
    } else {
      FillEditor(editorAt(i));
    }
  }
}

void CEAExtension::buttonAddDataBlock_Click() {
  const int row = listBoxDataBlock->currentRow();
  // A list can have a current row with nothing selected, so both are tested.
  if (row < 0 || listBoxDataBlock->selectedItems().isEmpty()) return;
  AddDataBlock(row);
}

// Adds a default block of the kind in that list row. Space is checked before the record is
// touched, and the append itself can still refuse; both cases give the same message and leave the
// tabs alone.
void CEAExtension::AddDataBlock(int row) {
  const auto kinds = CEAPageKinds();
  if (row < 0 || static_cast<std::size_t>(row) >= kinds.size()) return;
  const CEAPageKind& kind = kinds[static_cast<std::size_t>(row)];
  _CEAEXTENSION* record = Record();
  if (record == nullptr) return;
  if (GetCEAEmptySpace(record) < kind.FreeBytesNeeded_UB) {
    ShowNoEmptySpace(kind.CTAWording_b);
    return;
  }
  // The count before appending is the zero-based index of the new element: with two blocks of this
  // kind present, the new one is number 2.
  const std::size_t n = CEAKindRow(kind.Kind).Count(record);
  // A kind with its own default builder uses it; the others take the general default for their
  // storage kind.
  const bool appended = kind.AppendDefault != nullptr ? kind.AppendDefault(record)
                                                      : AppendCEADefaultElement(record, kind.Kind);
  if (!appended) {
    ShowNoEmptySpace(kind.CTAWording_b);
    return;
  }
  Commit(kind.CTAWording_b);
  AddBlockTab(kind, static_cast<int>(n), false);
  // The new block's tab is the last one; selecting it scrolls it into sight.
  mpTabControlCEA->setCurrentIndex(mpTabControlCEA->count() - 1);
}

// Takes the element out of the record, commits, and then repairs the tabs. If the removal is
// refused, neither table nor tabs change.
void CEAExtension::RemoveDataBlock(const CEAPageKind& kind, int i) {
  _CEAEXTENSION* record = Record();
  if (record == nullptr || i < 0) return;
  if (!RemoveCEAElement(*record, kind.Kind, static_cast<std::size_t>(i))) return;
  Commit(kind.CTAWording_b);

  // The kind's tabs in tab order: the i-th goes, the later ones take the next lower index
  // and get an editor built for it.
  const QString prefix = QString::fromLatin1(kind.TabPrefix);
  // Counts this kind's tabs by their old positions, the removed one included. With three tabs and
  // i = 1, tab 0 stays, tab 1 goes and tab 2 is rebuilt as 1.
  int seen = 0;
  for (int t = 0; t < mpTabControlCEA->count();) {
    QWidget* page = mpTabControlCEA->widget(t);
    const CEAPageKind* tabKind = CEAPageKindOfTab(page->objectName());
    // Kinds are compared by prefix text, so page kinds that share a prefix are numbered as one
    // series.
    if (tabKind == nullptr || QLatin1String(tabKind->TabPrefix) != prefix) {
      ++t;
      continue;
    }
    const int index = seen++;
    if (index == i) {
      // t is not advanced here, because the next tab slides into this position.
      mpTabControlCEA->removeTab(t);
      delete page;
      continue;
    }
    if (index > i) {
      // Noted before the removal, since Qt selects another tab when the current one is taken out.
      const bool current = mpTabControlCEA->currentIndex() == t;
      mpTabControlCEA->removeTab(t);
      delete page;
      const _CEAEXTENSION* now = Record();
      // The later elements have already moved down in the record, so old index 2 is now read at 1.
      // The page kind is looked up from that element, with the removed block's kind as fallback.
      const CEAPageKind* rebuilt = now != nullptr ? CEAPageKindOf(kind.Kind, *now, static_cast<std::size_t>(index - 1)) : nullptr;
      // An editor gets its block index when it is built, hence a new one. It goes back to position
      // t, which keeps the tab order, and is filled because its element already holds data.
      AddBlockTab(rebuilt != nullptr ? *rebuilt : kind, index - 1, true, t);
      if (current) mpTabControlCEA->setCurrentIndex(t);
    }
    ++t;
  }
}

// Handles a press on a close mark: works out which element the tab stands for, asks, and removes
// it. True tells TabCloseMarks to swallow the press, since the tab may be gone; false lets the tab
// bar handle it as usual.
bool CEAExtension::tabControlCEA_MouseDown(int index) {
  QWidget* page = mpTabControlCEA->widget(index);
  if (page == nullptr) return false;
  const CEAPageKind* kind = CEAPageKindOfTab(page->objectName());
  if (kind == nullptr) return false;
  int elementIndex = 0;
  // Tabs of the same prefix to the left give the element index. If that prefix is found at tabs 1,
  // 2 and 4, a press on tab 4 gives 2.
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

// The editor sits inside a scroll area and not directly on the page, so it is searched for. Null
// for a bad index or a page without an editor.
CEABlockEditor* CEAExtension::editorAt(int index) const {
  QWidget* page = mpTabControlCEA->widget(index);
  return page != nullptr ? page->findChild<CEABlockEditor*>() : nullptr;
}

// removeTab leaves the page alive, so each one is deleted by hand.
void CEAExtension::ClearTabs() {
  while (mpTabControlCEA->count() > 0) {
    QWidget* page = mpTabControlCEA->widget(0);
    mpTabControlCEA->removeTab(0);
    delete page;
  }
}

// The constructor applies access rights before any editor exists, so each editor gets them here
// once it is built.
CEABlockEditor* CEAExtension::MakeEditor(const CEAPageKind* kind, int i, bool loaded, QWidget* parent) {
  CEABlockEditor* editor = BuildEditor(kind, i, loaded, parent);
  FormAccess::Apply(editor);
  return editor;
}

// A null kind stands for the detailed timings. Where no editor maker is available a placeholder
// takes its place, so the result can always be put on a tab.
CEABlockEditor* CEAExtension::BuildEditor(const CEAPageKind* kind, int i, bool loaded, QWidget* parent) {
  CEAEditorArgs args;
  args.CEAExtensionIdx_i = mCEAExtensionIdx_i;
  args.BlockIdx_i = i;
  args.MainForm_O = mMainForm_O;
  args.toolTipHexa = mtoolTipHexa;
  args.CEAExtension_O = this;
  // Tells the editor whether its element was already in the record or has just been added with
  // default values.
  args.Loaded_b = loaded;
  if (kind == nullptr) {
    if (CEAEditorMaker make = CEADetailedTimingMaker()) return make(args, parent);
    return new CEABlockPlaceholder(args, std::nullopt, parent);
  }
  if (kind->Make != nullptr) return kind->Make(args, parent);
  return new CEABlockPlaceholder(args, kind->Kind, parent);
}

// Accepts null, so the result of editorAt can be passed straight in.
void CEAExtension::FillEditor(CEABlockEditor* editor) {
  if (editor == nullptr) return;
  editor->RefreshSelectors();
  editor->RefreshControlsValues();
}

namespace {

// A tab page that scrolls its editor when the editor is taller than the page.
QWidget* NewTabPage(const QString& name, QWidget** scrollParent) {
  // Made without a parent: the tab widget takes it over when the tab is added. The name is what
  // later lookups go by.
  auto* page = new QWidget;
  page->setObjectName(name);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(page);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the editor grow with the page; scrolling starts only when it no longer fits.
  scroll->setWidgetResizable(true);
  layout->addWidget(scroll);
  *scrollParent = scroll;
  return page;
}

}  // namespace

void CEAExtension::AddDetailedTimingTab(bool refresh) {
  QWidget* scroll = nullptr;
  QWidget* page = NewTabPage(kDTTabName, &scroll);
  // Index 0 is a formality here, as this one editor covers every descriptor.
  CEABlockEditor* editor = MakeEditor(nullptr, 0, refresh, nullptr);
  editor->setObjectName(QStringLiteral("DTControl"));
  // The editor was made without a parent; the scroll area owns it from here on.
  static_cast<QScrollArea*>(scroll)->setWidget(editor);
  mpTabControlCEA->addTab(page, QStringLiteral("Detailed Timing"));
  if (refresh) FillEditor(editor);
}

// Adds the tab for element i of a kind, at the end if at is negative, otherwise at that position.
// With refresh false the editor is told that its element is new and is not filled here.
void CEAExtension::AddBlockTab(const CEAPageKind& kind, int i, bool refresh, int at) {
  QWidget* scroll = nullptr;
  // The prefix makes the page recognisable to CEAPageKindOfTab; for i = 2 the name ends in 2.
  QWidget* page = NewTabPage(QString::fromLatin1(kind.TabPrefix) + QString::number(i), &scroll);
  CEABlockEditor* editor = MakeEditor(&kind, i, refresh, nullptr);
  editor->setObjectName(QString::fromLatin1(kind.ControlPrefix) + QString::number(i));
  static_cast<QScrollArea*>(scroll)->setWidget(editor);
  const int index =
      at < 0 ? mpTabControlCEA->addTab(page, kind.caption()) : mpTabControlCEA->insertTab(at, page, kind.caption());
  // Needs the index, so it can only follow the insertion.
  TabCloseMarks::reserveRoom(mpTabControlCEA->tabBar(), index);
  if (refresh) FillEditor(editor);
}
