#include "pages/cea/CEAVideoDescriptors.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "pages/cea/CEARawCode.h"
#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"
#include "widgets/KeyFilter.h"
#include "widgets/NumberText.h"
#include "widgets/UserDialogs.h"

namespace {

// The codes the box takes: every one the label table names.
const QString kRangeMessage = QStringLiteral("Video ID Code must be in range of 1 to 127 or in range of 193 to 219");
const QString kInvalidVIC = QStringLiteral("Invalid VIC");
// VICs 1..64 are the ones whose SVD byte carries the native flag (table positions 0..63).
constexpr int kLastNativePosition = 63;
constexpr uint8_t kReservedFirst = 128;
constexpr uint8_t kReservedLast = 192;
constexpr uint8_t kFirstUnlisted = 220;
// Three digits: codes above 255 reach the range message instead of being cut short.
constexpr int kCodeDigits = 3;
// The label entry a slot adds while it shows a stored code the table does not name.
constexpr int kReservedPosition = static_cast<int>(kVICListSize);

// Codes the table does not name (0, 128, 220..255 as read; the box refuses them when typed).
bool IsReservedCode(uint8_t code) { return code == 0 || VICListPosition(code) < 0; }

}  // namespace

CEAVideoDescriptors::CEAVideoDescriptors(const CEAEditorArgs& args, const Texts& texts, QWidget* parent)
    : CEABlockEditor(args, parent), mTexts(texts) {
  const FlagGuard silent(mEvenDisabled_b);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);

  // The list selects pages of four descriptors ("1-4").
  auto* top = new QHBoxLayout;
  const Builders::SelectorRow row = Builders::Selector(this, top,
                                                       {.Label = QString::fromLatin1(texts.Heading),
                                                        .LabelName = QStringLiteral("labelVideoData"),
                                                        .ListName = QStringLiteral("comboBoxVideoDescNb"),
                                                        .ListChars = 0,
                                                        .AddName = QStringLiteral("buttonAddDesc"),
                                                        .RemoveName = QStringLiteral("buttonremoveDesc"),
                                                        .ButtonWidth = 26,
                                                        .ButtonGap = 12});
  mpHeading = row.Label;
  mpPages = row.List;
  mpAdd = row.Add;
  mpRemove = row.Remove;
  mpPages->addItem(QStringLiteral("1-1"));
  mpPages->setMinimumWidth(70);
  SetToolTip(mpPages, QString::fromLatin1(texts.PageToolTip));
  SetToolTip(mpAdd, QString::fromLatin1(texts.AddToolTip));
  SetToolTip(mpRemove, QString::fromLatin1(texts.RemoveToolTip));
  layout->addLayout(top);

  QStringList labels;
  for (const VICListVideoFormats& entry : mVICListVideoFormats_array) labels << QString::fromLatin1(entry.VideoFormat);

  auto* slotGrid = new QGridLayout;
  slotGrid->setSpacing(6);
  for (int s = 0; s < kSlots; ++s) {
    Slot& slot = mSlots[static_cast<std::size_t>(s)];
    const QString n = QString::number(s + 1);
    slot.Group =
        Builders::Group(this, QStringLiteral("groupBoxVideoDesc") + n, QStringLiteral("Video Descriptor ") + n);
    auto* grid = new QGridLayout(slot.Group);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setSpacing(3);
    slot.Code = new QLineEdit(QStringLiteral("1"), slot.Group);
    slot.Code->setObjectName(QStringLiteral("textBoxVIC") + n);
    slot.Code->setMaxLength(kCodeDigits);
    slot.Code->setFixedWidth(44);
    installKeyFilter(slot.Code, KeyFilterKind::Digit);
    SetToolTip(slot.Code, QStringLiteral("Video ID Code"));
    slot.Label = Builders::List(slot.Group, QStringLiteral("comboBoxVIC") + n, labels);
    slot.Label->setCurrentIndex(0);
    slot.Label->setMaxVisibleItems(20);
    // Two slots side by side fit the extension's tab; the list opens wide enough for every label.
    slot.Label->setFixedWidth(190);
    slot.Label->view()->setMinimumWidth(230);
    SetToolTip(slot.Label, QStringLiteral("CTA 861-H Video ID List"));
    slot.Native = Builders::Check(slot.Group, QStringLiteral("checkBoxNative") + n, QStringLiteral("Native"));
    SetToolTip(slot.Native, QStringLiteral("Native Format"));
    grid->addWidget(new QLabel(QStringLiteral("Video ID Code:"), slot.Group), 0, 0);
    grid->addWidget(slot.Code, 0, 1, Qt::AlignLeft);
    grid->addWidget(slot.Native, 0, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("Video ID Label:"), slot.Group), 1, 0);
    grid->addWidget(slot.Label, 1, 1);
    slot.Group->setEnabled(s == 0);
    slotGrid->addWidget(slot.Group, s / 2, s % 2);

    // The code box and the label list keep each other in step also while the editor is
    // filled; only the commits wait for change handling.
    connect(slot.Code, &QLineEdit::textChanged, this, [this, s] { textBoxVIC_TextChanged(s); });
    connect(slot.Label, &QComboBox::currentIndexChanged, this, [this, s] { comboBoxVIC_SelectedIndexChanged(s); });
    connect(slot.Native, &QCheckBox::toggled, this, [this] { RefreshEDIDStructure(); });
  }
  layout->addLayout(slotGrid);
  layout->addStretch(1);

  connect(mpPages, &QComboBox::currentIndexChanged, this, [this] { comboBoxVideoDescNb_SelectedIndexChanged(); });
  connect(mpAdd, &QPushButton::clicked, this, [this] { buttonAddDesc_Click(); });
  connect(mpRemove, &QPushButton::clicked, this, [this] { buttonremoveDesc_Click(); });
}

// Call this from the derived constructor or later, since it reaches List(). The page list is built
// first because the fill takes its first entry from the shown page.
void CEAVideoDescriptors::ShowFirstPage(bool show) {
  GenerateComboBoxVideoDescNb();
  if (show) RefreshControlsValues();
}

// A stored count above the capacity is cut to it, so loops and page numbers based on this result
// stay within the capacity; a missing element counts as empty.
int CEAVideoDescriptors::Count() const {
  const SVDList list = List();
  return list.Count_UB != nullptr ? std::min<int>(*list.Count_UB, mTexts.Capacity_UB) : 0;
}

// An empty selector reports -1, which becomes page 0 here.
int CEAVideoDescriptors::ShownPage() const { return std::max(0, mpPages->currentIndex()); }

void CEAVideoDescriptors::GenerateComboBoxVideoDescNb() {
  // The callers show the page once the list stands, so that a code the box refuses is
  // reported once per showing.
  const FlagGuard silent(mEvenDisabled_b);
  // Clearing and refilling the selector changes its current index, and without the blocker each
  // change would refresh the slots from a half-built list.
  const QSignalBlocker quiet(mpPages);
  // Read before clear(), which loses the position.
  int position = mpPages->currentIndex();
  mpPages->clear();
  const int n = Count();
  // Nine descriptors give (9 - 1) / 4 + 1 = 3 pages: "1-4", "5-8" and "9-9".
  const int pages = n <= 1 ? 1 : (n - 1) / kSlots + 1;
  for (int k = 0; k < pages; ++k) {
    const int a = kSlots * k + 1;
    const int b = n == 0 ? 1 : std::min(kSlots * k + kSlots, n);
    mpPages->addItem(QStringLiteral("%1-%2").arg(a).arg(b));
  }
  // Going from five descriptors to four leaves one page, so a user on the second page lands on the
  // first.
  position = std::clamp(position, 0, pages - 1);
  mpPages->setCurrentIndex(position);
  CaptionSlots();
  UpdateButtons(n);
}

void CEAVideoDescriptors::comboBoxVideoDescNb_SelectedIndexChanged() {
  CaptionSlots();
  RefreshControlsValues();
}

void CEAVideoDescriptors::CaptionSlots() {
  // Titles number the descriptors across the whole list: the second page shows 5 to 8.
  const int first = kSlots * ShownPage() + 1;
  for (int s = 0; s < kSlots; ++s) {
    mSlots[static_cast<std::size_t>(s)].Group->setTitle(QStringLiteral("Video Descriptor ") +
                                                        QString::number(first + s));
  }
}

// With one descriptor left "-" goes off, so the button cannot empty the list.
void CEAVideoDescriptors::UpdateButtons(int n) {
  mpRemove->setEnabled(n > 1);
  mpAdd->setEnabled(n < mTexts.Capacity_UB);
}

void CEAVideoDescriptors::FillControls() {
  const SVDList list = List();
  if (list.Count_UB == nullptr) return;
  const int n = Count();
  for (int s = 0; s < kSlots; ++s) FillSlot(s);
  UpdateButtons(n);
}

void CEAVideoDescriptors::FillSlot(int s) {
  const SVDList list = List();
  if (list.Count_UB == nullptr) return;
  const int n = Count();
  Slot& slot = mSlots[static_cast<std::size_t>(s)];
  const int i = kSlots * ShownPage() + s;
  const bool used = i < n;
  slot.Group->setEnabled(s == 0 || used);
  if (s != 0 && !used) return;
  // Without descriptors slot 1 shows the entry "+" would add, not the unused record entry.
  const _CEASHORTVIDEODESCRIPTOR svd = used ? list.SVD_X[i] : _CEASHORTVIDEODESCRIPTOR{0, 1};
  slot.Native->setChecked(svd.Native_B != 0);
  if (used && IsReservedCode(svd.VIC_UB)) {
    ShowReservedCode(s, svd.VIC_UB);
    return;
  }
  {
    // Cleared first so that the code's check and label always run, also for an unchanged text.
    const QSignalBlocker quiet(slot.Code);
    slot.Code->clear();
  }
  slot.Code->setText(QString::number(svd.VIC_UB));
  ApplyNativeRule(s);
}

void CEAVideoDescriptors::WriteControls() {
  const SVDList list = List();
  if (list.Count_UB == nullptr) return;
  const int n = Count();
  const int first = kSlots * ShownPage();
  for (int s = 0; s < kSlots; ++s) {
    const int i = first + s;
    // With an empty list slot 1 still writes to entry 0, but the count stays 0, so the entry is
    // not part of the list.
    if ((s != 0 && i >= n) || i >= mTexts.Capacity_UB) continue;
    const Slot& slot = mSlots[static_cast<std::size_t>(s)];
    _CEASHORTVIDEODESCRIPTOR& svd = list.SVD_X[i];
    svd.Native_B = slot.Native->isChecked() ? 1 : 0;
    // Text that does not read as a byte leaves the stored code alone.
    if (const auto code = NumberText::readU8(slot.Code->text())) svd.VIC_UB = *code;
  }
}

void CEAVideoDescriptors::textBoxVIC_TextChanged(int s) {
  Slot& slot = mSlots[static_cast<std::size_t>(s)];
  const auto code = NumberText::readU8(slot.Code->text());
  const bool reserved = code && *code >= kReservedFirst && *code <= kReservedLast;
  if (!code || *code == 0 || *code >= kFirstUnlisted || reserved) {
    UserDialogs::show(this, QStringLiteral("Error"), reserved ? kInvalidVIC : kRangeMessage, QMessageBox::Warning);
    // The slot shows its descriptor again and nothing is written: the element keeps its code.
    const FlagGuard silent(mEvenDisabled_b);
    FillSlot(s);
    return;
  }
  const int position = VICListPosition(*code);
  if (position >= 0 && slot.Label->currentIndex() != position) slot.Label->setCurrentIndex(position);
}

void CEAVideoDescriptors::ShowReservedCode(int s, uint8_t code) {
  // A stored code the table does not name is shown as it is, with no message, and kept: the
  // box holds it, so the next commit of the page writes it back unchanged.
  Slot& slot = mSlots[static_cast<std::size_t>(s)];
  {
    // With signals on, the text handler would refuse this code and put 1 in its place.
    const QSignalBlocker quiet(slot.Code);
    slot.Code->setText(QString::number(code));
  }
  {
    const QSignalBlocker quiet(slot.Label);
    // At most one extra entry may exist; dropping the previous one makes the new one land exactly
    // at kReservedPosition.
    if (slot.Label->count() > kReservedPosition) slot.Label->removeItem(kReservedPosition);
    slot.Label->addItem(CEARawCode::ReservedText(code));
    slot.Label->setCurrentIndex(kReservedPosition);
  }
  // The label's signals were blocked, so its handler did not apply the rule. The extra position
  // lies past the native range, so the box is unticked and disabled.
  ApplyNativeRule(s);
}

void CEAVideoDescriptors::comboBoxVIC_SelectedIndexChanged(int s) {
  Slot& slot = mSlots[static_cast<std::size_t>(s)];
  const int position = slot.Label->currentIndex();
  if (position < 0) return;
  // The stored code's entry goes once another entry is chosen.
  if (position < kReservedPosition && slot.Label->count() > kReservedPosition) {
    const QSignalBlocker quiet(slot.Label);
    slot.Label->removeItem(kReservedPosition);
  }
  // "Other" names no single code, so choosing it leaves the code box as it is.
  if (static_cast<std::size_t>(position) < kVICOtherPosition) {
    const QString code = QString::number(mVICListVideoFormats_array[static_cast<std::size_t>(position)].VIC);
    if (slot.Code->text() != code) slot.Code->setText(code);
  }
  // Native is settled before the refresh, so one call covers both the new code and the flag.
  ApplyNativeRule(s);
  RefreshEDIDStructure();
}

// Position 63, VIC 64, may be native; position 64 may not, and moving there clears the tick.
// Moving back enables the box again but does not restore the tick.
void CEAVideoDescriptors::ApplyNativeRule(int s) {
  Slot& slot = mSlots[static_cast<std::size_t>(s)];
  const int position = slot.Label->currentIndex();
  const bool native = position >= 0 && position <= kLastNativePosition;
  slot.Native->setEnabled(native);
  if (!native && slot.Native->isChecked()) {
    // Part of this change: the caller commits once.
    const FlagGuard silent(mEvenDisabled_b);
    slot.Native->setChecked(false);
  }
}

void CEAVideoDescriptors::buttonAddDesc_Click() {
  const SVDList list = List();
  if (list.Count_UB == nullptr) return;
  const int n = Count();
  if (!HasEmptySpace(1) || n >= mTexts.Capacity_UB) {
    ShowNoEmptySpace();
    return;
  }
  // The new entry matches the one slot 1 shows for an empty list. It goes at the end: with four
  // descriptors it becomes entry 4 on a new page "5-5", while the shown page stays the same.
  list.SVD_X[n] = _CEASHORTVIDEODESCRIPTOR{0, 1};
  *list.Count_UB = static_cast<uint8_t>(n + 1);
  GenerateComboBoxVideoDescNb();
  Commit();
  RefreshControlsValues();
}

// Drops the last descriptor of the list, whichever page is shown, by lowering the count; this
// handler does not clear the entry itself.
void CEAVideoDescriptors::buttonremoveDesc_Click() {
  const SVDList list = List();
  if (list.Count_UB == nullptr) return;
  const int n = Count();
  if (n <= 0) return;
  *list.Count_UB = static_cast<uint8_t>(n - 1);
  // The page list shrinks before the refresh, so the slots are not filled from a page that no
  // longer exists.
  GenerateComboBoxVideoDescNb();
  Commit();
  RefreshControlsValues();
}
