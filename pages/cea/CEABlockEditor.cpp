/*
 * Carries a widget edit into the extension record and from there into the EDID table, and undoes
 * it when it does not fit or is refused. Filling runs the other way, from record to widgets, with
 * mEvenDisabled_b set so that the widgets' own change signals are ignored. Both edit entries,
 * plain and resizing, end in Rewrite, which snapshots the record, applies the edit, checks free
 * space and calls Commit. Records are looked up by index on each access, so a stale index gives
 * null instead of a dangling pointer.
 */
#include "pages/cea/CEABlockEditor.h"

#include <QComboBox>
#include <QLineEdit>

#include "widgets/Document.h"
#include "widgets/ExceptionHandler.h"
#include "widgets/FlagGuard.h"
#include "widgets/InputValidation.h"
#include "widgets/KeyFilter.h"
#include "widgets/UserDialogs.h"

const QString CEABlockEditor::kCEAErrorPrefix = QStringLiteral("CEA Extension error: ");
const QString CEABlockEditor::kCTAErrorPrefix = QStringLiteral("CTA Extension error: ");

CEABlockEditor::CEABlockEditor(const CEAEditorArgs& args, QWidget* parent)
    : QWidget(parent),
      mCEAExtensionIdx_i(args.CEAExtensionIdx_i),
      mBlockIdx_i(args.BlockIdx_i),
      mMainForm_O(args.MainForm_O),
      mtoolTipHexa(args.toolTipHexa),
      mCEAExtension_O(args.CEAExtension_O) {}

CEABlockEditor::~CEABlockEditor() { InputValidation::DropPendingInput(this); }

void CEABlockEditor::RefreshControlsValues() {
  RunGuarded([this] {
    // Without the flag, the first widget set would signal a change and WriteControls would copy
    // the still unfilled widgets over the element.
    const FlagGuard silent(mEvenDisabled_b);
    FillControls();
  });
}

namespace {

// Bytes the record's data blocks take when written: the sum of their free-space terms.
long DataBlockBytes(const _CEAEXTENSION& record) {
  long bytes = 0;
  for (const CEAKindInfo& kind : CEAKinds()) {
    const std::size_t count = kind.Count(&record);
    for (std::size_t i = 0; i < count; ++i) bytes += kind.EmptySpace(&record, i);
  }
  return bytes;
}

}  // namespace

void CEABlockEditor::RefreshEDIDStructure() {
  if (mEvenDisabled_b) return;
  Rewrite([this] { WriteControls(); });
}

void CEABlockEditor::RefreshEDIDStructureResized(int length, int newLength, int maxLength,
                                                 const std::function<void()>& write) {
  if (mEvenDisabled_b) return;
  const int growth = newLength - length;
  // Only growth is tested against the limits, so an element already over maxLength can still
  // shrink. Going from 5 to 8 bytes with a maximum of 10 asks for 3 free bytes.
  if (newLength < 0 || (growth > 0 && (newLength > maxLength || !HasEmptySpace(static_cast<uint8_t>(growth))))) {
    ShowNoEmptySpace();
    return;
  }
  Rewrite(write);
}

void CEABlockEditor::Rewrite(const std::function<void()>& write) {
  RunGuarded([this, &write] {
    _CEAEXTENSION* record = Record();
    if (record == nullptr) return;
    // A block kept at its short read length grows when a field needs its bytes: ask the
    // free-space rule for them first. On a refusal, the free-space rule's or the writer's, the
    // record and the widgets are left as they were.
    const _CEAEXTENSION before = *record;
    write();
    // Free space is measured on the snapshot because the edited record already counts the new
    // bytes. If the blocks go from 20 to 23 bytes and the snapshot had 2 free, 3 > 2 and the edit
    // is undone.
    const long growth = DataBlockBytes(*record) - DataBlockBytes(before);
    if (growth > 0 && GetCEAEmptySpace(&before) < growth) {
      *record = before;
      RefreshControlsValues();
      ShowNoEmptySpace();
      return;
    }
    const uint8_t code = Commit();
    // With kNoRecord nothing reached SetCEAExtension, so there is no refusal to undo.
    if (code == kCEAOk || code == kNoRecord) return;
    // Looked up again because a pointer taken before Commit would not survive a change of the
    // record array while the error was shown.
    if (_CEAEXTENSION* now = Record()) *now = before;
    // Selectors come first, since the selected position decides which descriptor the refill shows.
    RefreshSelectors();
    RefreshControlsValues();
  });
}

_CEAEXTENSION* CEABlockEditor::Record() const {
  if (mMainForm_O == nullptr || mCEAExtensionIdx_i < 0) return nullptr;
  auto& records = mMainForm_O->mpCEAExtensionTable_X;
  const auto k = static_cast<std::size_t>(mCEAExtensionIdx_i);
  return k < records.size() ? &records[k] : nullptr;
}

uint8_t CEABlockEditor::Commit(const QString& errorPrefix) {
  _CEAEXTENSION* record = Record();
  if (record == nullptr || mMainForm_O->mpTable == nullptr) return kNoRecord;
  const uint8_t code = SetCEAExtension(mMainForm_O->mpTable, record, mMainForm_O->mTableSize_UL);
  if (code != kCEAOk) {
    UserDialogs::show(this, QStringLiteral("Error"), errorPrefix + QString::number(code), QMessageBox::Critical);
  } else {
    mMainForm_O->UpdateHexaViewer(mMainForm_O->mTableSize_UL);
  }
  return code;
}

bool CEABlockEditor::HasEmptySpace(uint8_t needed) const {
  const _CEAEXTENSION* record = Record();
  return record != nullptr && GetCEAEmptySpace(record) >= needed;
}

void CEABlockEditor::ShowNoEmptySpace(bool ctaWording) const {
  const QString text = ctaWording ? QStringLiteral("No enough empty space in this CTA extension to proceed.\n"
                                                   "You have to add a new CTA extension.")
                                  : QStringLiteral("No enough empty space in this CEA extension to proceed.\n"
                                                   "You have to add a new CEA extension.");
  UserDialogs::show(const_cast<CEABlockEditor*>(this), QStringLiteral("Information"), text, QMessageBox::Information);
}

void CEABlockEditor::SetToolTip(QWidget* widget, const QString& text) const {
  if (mtoolTipHexa != nullptr) mtoolTipHexa->SetToolTip(widget, text);
}

void CEABlockEditor::RebuildSelector(QComboBox* selector, int count) {
  const FlagGuard silent(mEvenDisabled_b);
  // Read before clear(), which resets the index to -1. With position 4 and a count of 3, the last
  // item, index 2 ("3"), ends up selected.
  int position = selector->currentIndex();
  selector->clear();
  for (int i = 1; i <= count; ++i) selector->addItem(QString::number(i));
  if (count <= 0) {
    selector->setCurrentIndex(-1);
    return;
  }
  if (position < 0) position = 0;
  if (position > count - 1) position = count - 1;
  selector->setCurrentIndex(position);
}

void CEABlockEditor::AttachHexBox(QLineEdit* box, int digits) {
  box->setMaxLength(digits);
  installKeyFilter(box, KeyFilterKind::Hexa, true);
  connect(box, &QLineEdit::textChanged, this, [this, box, digits](const QString& text) {
    if (mEvenDisabled_b) return;
    if (text.isEmpty()) {
      // The box never stays empty: an emptied byte reads as zero and is written as such.
      const FlagGuard silent(mEvenDisabled_b);
      // Setting the zeros fires textChanged again; the flag stops that nested call, so the edit is
      // committed once, by the call below, after the guard's scope has ended.
      box->setText(QString(digits, QLatin1Char('0')));
    }
    RefreshEDIDStructure();
  });
}
