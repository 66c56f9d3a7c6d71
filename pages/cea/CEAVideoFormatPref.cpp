/*
 * Edits the ordered short video references of a video format preference block. A list of integers
 * and the visible list are changed in step, row for row; the add, remove and move commands alter
 * both and then call RefreshEDIDStructure(). FillControls() loads both from the block element and
 * WriteControls() stores the integers back, so the row texts are for display only. The code label
 * and the code box follow each other through their change handlers, where unusable codes are also
 * refused.
 */
#include "pages/cea/CEAVideoFormatPref.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "cea/codec/cea_vfp.h"
#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"
#include "widgets/UserDialogs.h"

namespace {

// SVRs 129..144 name the detailed timings 1..16.
constexpr int kDTDBase = 128;
constexpr int kMaxDTDNumber = 16;
constexpr int kMaxVIC = 219;
// Both ends are refused: 127 and 193 are accepted, 128 and 192 are not. The detailed timing values
// 129 to 144 lie inside, so the VIC box cannot yield one of them.
constexpr int kReservedFirst = 128;
constexpr int kReservedLast = 192;

}  // namespace

CEAVideoFormatPref::CEAVideoFormatPref(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  const FlagGuard silent(mEvenDisabled_b);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(8);

  auto* listColumn = new QVBoxLayout;
  mpList = new QListWidget(this);
  mpList->setObjectName(QStringLiteral("listBoxVFPDB"));
  // No caption introduces the list: it is named after the block it shows.
  mpList->setAccessibleName(QStringLiteral("Video Format Preference"));
  mpList->setMinimumWidth(220);
  listColumn->addWidget(mpList, 1);
  auto* listButtons = new QHBoxLayout;
  mpRemove = new QPushButton(QStringLiteral("Remove"), this);
  mpRemove->setObjectName(QStringLiteral("buttonRemove"));
  mpUp = new QPushButton(QStringLiteral("Up"), this);
  mpUp->setObjectName(QStringLiteral("buttonUp"));
  mpDown = new QPushButton(QStringLiteral("Down"), this);
  mpDown->setObjectName(QStringLiteral("buttonDown"));
  for (QPushButton* b : {mpRemove, mpUp, mpDown}) {
    b->setEnabled(false);
    listButtons->addWidget(b);
  }
  listColumn->addLayout(listButtons);
  layout->addLayout(listColumn);

  auto* side = new QVBoxLayout;
  QGroupBox* vicGroup =
      Builders::Group(this, QStringLiteral("groupBoxVIC"), QStringLiteral("Video Identification Code (VIC)"));
  auto* vicGrid = new QGridLayout(vicGroup);
  vicGrid->setContentsMargins(6, 2, 6, 4);
  vicGrid->setSpacing(4);
  mpVICLabel = Builders::List(vicGroup, QStringLiteral("comboBoxVIC"));
  // Items are added in table order, so a combo box index is also a position in the table; both
  // change handlers rely on that.
  for (const VICListVideoFormats& entry : mVICListVideoFormats_array) mpVICLabel->addItem(QString::fromLatin1(entry.VideoFormat));
  mpVICLabel->setMaxVisibleItems(20);
  SetToolTip(mpVICLabel, QStringLiteral("CTA 861-H Video ID List"));
  // Typing "150" must not be checked at "15": the value counts once the box is left or stepped.
  mpVIC = Builders::Number(vicGroup, QStringLiteral("numericUpDownVIC"), 1, kMaxVIC);
  mpVIC->setValue(1);
  SetToolTip(mpVIC, QStringLiteral("Video ID Code"));
  auto* addVIC = new QPushButton(QStringLiteral("Add"), vicGroup);
  addVIC->setObjectName(QStringLiteral("buttonAddVIC"));
  SetToolTip(addVIC, QStringLiteral("Add VIC to the Video Format Preference list"));
  vicGrid->addWidget(mpVICLabel, 0, 0, 1, 3);
  vicGrid->addWidget(mpVIC, 1, 0);
  vicGrid->addWidget(addVIC, 1, 2);
  vicGrid->setColumnStretch(1, 1);
  side->addWidget(vicGroup);

  QGroupBox* dtdGroup =
      Builders::Group(this, QStringLiteral("groupBoxDTD"), QStringLiteral("Detailed Timing Descriptor (DTD)"));
  auto* dtdRow = new QHBoxLayout(dtdGroup);
  dtdRow->setContentsMargins(6, 2, 6, 4);
  mpDTD = Builders::Number(dtdGroup, QStringLiteral("numericUpDownDTD"), 1, kMaxDTDNumber, Builders::Typed::PerKey);
  mpDTD->setValue(1);
  SetToolTip(mpDTD, QStringLiteral("Detailed Timings Descriptor index"));
  auto* addDTD = new QPushButton(QStringLiteral("Add"), dtdGroup);
  addDTD->setObjectName(QStringLiteral("buttonAddDTD"));
  SetToolTip(addDTD, QStringLiteral("Add DTD to the Video Format Preference list"));
  dtdRow->addWidget(mpDTD);
  dtdRow->addStretch(1);
  dtdRow->addWidget(addDTD);
  side->addWidget(dtdGroup);
  side->addStretch(1);
  layout->addLayout(side);
  layout->addStretch(1);

  mpVICLabel->setCurrentIndex(0);
  // The signals are connected after the starting values are set, so building the page runs none of
  // these handlers.
  connect(mpVICLabel, &QComboBox::currentIndexChanged, this, [this] { comboBoxVIC_SelectedIndexChanged(); });
  connect(mpVIC, &QSpinBox::valueChanged, this, [this] { numericUpDownVIC_ValueChanged(); });
  connect(addVIC, &QPushButton::clicked, this, [this] { buttonAddVIC_Click(); });
  connect(addDTD, &QPushButton::clicked, this, [this] { buttonAddDTD_Click(); });
  connect(mpRemove, &QPushButton::clicked, this, [this] { buttonRemove_Click(); });
  connect(mpUp, &QPushButton::clicked, this, [this] { buttonUp_Click(); });
  connect(mpDown, &QPushButton::clicked, this, [this] { buttonDown_Click(); });
}

// Values 129 to 144 are tested first and become a timing number, so 130 gives "DTD 2". Other
// values take the table's text, or "VIC " and the number when the table has no position for them.
QString CEAVideoFormatPref::EntryText(int svr) const {
  if (svr > kDTDBase && svr <= kDTDBase + kMaxDTDNumber) return QStringLiteral("DTD ") + QString::number(svr - kDTDBase);
  const int position = VICListPosition(svr);
  if (position >= 0) return QString::fromLatin1(mVICListVideoFormats_array[static_cast<std::size_t>(position)].VideoFormat);
  return QStringLiteral("VIC ") + QString::number(svr);
}

void CEAVideoFormatPref::comboBoxVIC_SelectedIndexChanged() {
  const int position = mpVICLabel->currentIndex();
  if (position < 0 || static_cast<std::size_t>(position) == kVICOtherPosition) return;
  // The number handler runs only if the value really changes, and it moves the label only when the
  // position differs, so the two handlers settle instead of calling each other without end.
  mpVIC->setValue(mVICListVideoFormats_array[static_cast<std::size_t>(position)].VIC);
}

void CEAVideoFormatPref::numericUpDownVIC_ValueChanged() {
  const int vic = mpVIC->value();
  // Stepping up from 127 gives 128, which is refused: the warning appears, then setValue() runs
  // this handler again with 127, and that call passes the check.
  const bool reserved = vic >= kReservedFirst && vic <= kReservedLast;
  if (vic == 0 || reserved) {
    UserDialogs::show(this, QStringLiteral("Error"),
                      reserved ? QStringLiteral("Invalid VIC")
                               : QStringLiteral("Video ID Code must be in range of 1 to 127 or in range of 193 to 219"),
                      QMessageBox::Warning);
    // The box shows the code it held before, which the label still names.
    mpVIC->setValue(mAcceptedVIC_i);
    return;
  }
  mAcceptedVIC_i = vic;
  const int position = VICListPosition(vic);
  if (position >= 0 && mpVICLabel->currentIndex() != position) mpVICLabel->setCurrentIndex(position);
}

void CEAVideoFormatPref::Append(int svr, const QString& text) {
  if (Record() == nullptr) return;
  // A full list ends the command silently, while a lack of room in the block is reported. One byte
  // is asked for because WriteControls() stores each SVR as one byte.
  if (mVFPList_O.size() >= kCEAVFPMaxSVR) return;
  if (!HasEmptySpace(1)) {
    ShowNoEmptySpace();
    return;
  }
  mVFPList_O.append(svr);
  mpList->addItem(text);
  UpdateListButtons();
  RefreshEDIDStructure();
}

void CEAVideoFormatPref::buttonAddVIC_Click() {
  // The text is the label selected, "Other" included; a refresh shows the code's own label.
  Append(mpVIC->value(), mpVICLabel->currentText());
}

void CEAVideoFormatPref::buttonAddDTD_Click() {
  const int k = mpDTD->value();
  Append(kDTDBase + k, QStringLiteral("DTD ") + QString::number(k));
}

void CEAVideoFormatPref::buttonRemove_Click() {
  const int row = mpList->currentRow();
  // Rows of the two lists match one to one, so one index serves both. A row can be current without
  // being selected, hence the separate test.
  if (row < 0 || row >= mVFPList_O.size() || mpList->selectedItems().isEmpty()) return;
  mVFPList_O.removeAt(row);
  // takeItem() hands the item to the caller, so the view no longer frees it.
  delete mpList->takeItem(row);
  UpdateListButtons();
  RefreshEDIDStructure();
}

// Expects neighbouring rows. Taking the item out and inserting it at `to` matches the exchange of
// the integers only then: for A B C, 0 to 1 gives B A C in both lists, but 0 to 2 would give B C A
// in the view and C B A in the integers.
void CEAVideoFormatPref::Swap(int from, int to) {
  if (from < 0 || from >= mVFPList_O.size() || mpList->selectedItems().isEmpty()) return;
  // Up on the first row and Down on the last end here, since the buttons stay enabled there.
  if (to < 0 || to >= mVFPList_O.size()) return;
  mVFPList_O.swapItemsAt(from, to);
  QListWidgetItem* item = mpList->takeItem(from);
  mpList->insertItem(to, item);
  mpList->setCurrentRow(to);
  UpdateListButtons();
  RefreshEDIDStructure();
}

void CEAVideoFormatPref::buttonUp_Click() { Swap(mpList->currentRow(), mpList->currentRow() - 1); }

void CEAVideoFormatPref::buttonDown_Click() { Swap(mpList->currentRow(), mpList->currentRow() + 1); }

void CEAVideoFormatPref::UpdateListButtons() {
  const bool any = !mVFPList_O.isEmpty();
  for (QPushButton* b : {mpRemove, mpUp, mpDown}) b->setEnabled(any);
}

void CEAVideoFormatPref::FillControls() {
  const _CEAVFPBLOCK* element = Element(&_CEAEXTENSION::pVFPBlock_X);
  if (element == nullptr) return;
  mVFPList_O.clear();
  mpList->clear();
  // The stored count can be larger than kCEAVFPMaxSVR, so reading stops at that limit.
  const int n = std::min<int>(element->SVRNb_UB, kCEAVFPMaxSVR);
  for (int i = 0; i < n; ++i) {
    const int svr = element->SVR_UB[i];
    mVFPList_O.append(svr);
    mpList->addItem(EntryText(svr));
  }
  UpdateListButtons();
}

void CEAVideoFormatPref::WriteControls() {
  _CEAVFPBLOCK* element = Element(&_CEAEXTENSION::pVFPBlock_X);
  if (element == nullptr) return;
  const int n = std::min<int>(static_cast<int>(mVFPList_O.size()), kCEAVFPMaxSVR);
  // Bytes past the new count are left as they were; the count alone tells how many are valid.
  element->SVRNb_UB = static_cast<uint8_t>(n);
  for (int i = 0; i < n; ++i) element->SVR_UB[i] = static_cast<uint8_t>(mVFPList_O[i]);
}
