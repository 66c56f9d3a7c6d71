/*
 * Edits an InfoFrame data block: a count of additional VSIFs and an ordered list of short
 * descriptors. FillControls copies the block into three parallel lists (type codes, OUIs and
 * payloads) and one list box row per descriptor; WriteControls copies the lists back. The Add,
 * Remove, Up and Down handlers change the lists and the list box together and then call
 * RefreshEDIDStructure. Index i must mean the same descriptor in all four places, so any new
 * operation has to update each of them.
 */
#include "pages/cea/CEAInfoFrame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"
#include "widgets/KeyFilter.h"
#include "widgets/PageLayout.h"

#include <algorithm>

namespace {

// Indexed by type code minus 1. The type list box is filled in the same order, so its row plus 1
// is the code written to the block.
const char* const kTypeTexts[7] = {"Vendor-Specific", "Auxiliary Video Information", "Source Product Description",
                                   "Audio", "MPEG Source", "NTSC VBI", "Dynamic Range and Mastering"};
// The first byte of a descriptor; a Vendor-Specific one also carries its 3-byte OUI.
constexpr unsigned kDescBytes = 1;
// One byte for the descriptor's start plus three for the OUI.
constexpr unsigned kVendorSpecificDescBytes = 4;
constexpr uint32_t kOUIMask = 0xFFFFFF;

}  // namespace

// Codes outside 1 to 7 have no name and are shown as a plain number, so a descriptor read with
// code 9 appears as "9". For a Vendor-Specific one the OUI follows in hexadecimal: 0xC45DD8 gives
// "Vendor-Specific 0xc45dd8".
QString CEAInfoFrame::DescriptorText(uint8_t typeCode, uint32_t oui) {
  if (typeCode < 1 || typeCode > 7) return QString::number(typeCode);
  QString text = QLatin1String(kTypeTexts[typeCode - 1]);
  if (typeCode == kInfoFrameVendorSpecificType) text += QStringLiteral(" 0x") + QString::number(oui, 16);
  return text;
}

// Starts with nothing selected and no descriptors, so Add, the OUI group and the three list
// buttons are all disabled until a selection or FillControls changes that.
CEAInfoFrame::CEAInfoFrame(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  BuildControls();
  SetToolTips();
  const FlagGuard silent(mEvenDisabled_b);
  groupBoxIEEE->setEnabled(false);
  buttonAdd->setEnabled(false);
  EnableListButtons();
}

void CEAInfoFrame::BuildControls() {
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(6, 6, 6, 6);
  auto* vsifRow = new QHBoxLayout;
  vsifRow->addWidget(new QLabel(QStringLiteral("Additional VSIFs number:"), this));
  numericUpDownAddVSIF = Builders::Number(this, QStringLiteral("numericUpDownAddVSIF"), 0, 255);
  vsifRow->addWidget(numericUpDownAddVSIF);
  vsifRow->addStretch(1);
  top->addLayout(vsifRow);

  auto* lists = new QHBoxLayout;
  groupBoxInfoFrameTypes =
      Builders::Group(this, QStringLiteral("groupBoxInfoFrameTypes"), QStringLiteral("InfoFrame Types"));
  auto* typesLayout = PageLayout::Tight(new QVBoxLayout(groupBoxInfoFrameTypes), 4);
  listBoxInfoFrameTypes = new QListWidget(groupBoxInfoFrameTypes);
  listBoxInfoFrameTypes->setObjectName(QStringLiteral("listBoxInfoFrameTypes"));
  for (const char* text : kTypeTexts) listBoxInfoFrameTypes->addItem(QLatin1String(text));
  typesLayout->addWidget(listBoxInfoFrameTypes);
  groupBoxIEEE =
      Builders::Group(groupBoxInfoFrameTypes, QStringLiteral("groupBoxIEEE"), QStringLiteral("24-bit IEEE OUI"));
  auto* ouiRow = new QHBoxLayout(groupBoxIEEE);
  ouiRow->addWidget(new QLabel(QStringLiteral("0x"), groupBoxIEEE));
  textBoxCEAIEE = new QLineEdit(QStringLiteral("000000"), groupBoxIEEE);
  textBoxCEAIEE->setObjectName(QStringLiteral("textBoxCEAIEE"));
  // Six hexadecimal digits are exactly the 24 bits of an OUI.
  textBoxCEAIEE->setMaxLength(6);
  // Typed keys go through the key filter; pasted text must be hexadecimal digits too.
  textBoxCEAIEE->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,6}")), textBoxCEAIEE));
  installKeyFilter(textBoxCEAIEE, KeyFilterKind::Hexa, true);
  textBoxCEAIEE->setMaximumWidth(90);
  ouiRow->addWidget(textBoxCEAIEE);
  ouiRow->addStretch(1);
  typesLayout->addWidget(groupBoxIEEE);
  lists->addWidget(groupBoxInfoFrameTypes, 1);

  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  buttonAdd = new QPushButton(QStringLiteral("Add -->"), this);
  buttonAdd->setObjectName(QStringLiteral("buttonAdd"));
  middle->addWidget(buttonAdd);
  middle->addStretch(1);
  lists->addLayout(middle);

  groupBoxShortInfoFrameDesc = Builders::Group(this, QStringLiteral("groupBoxShortInfoFrameDesc"),
                                               QStringLiteral("Short InfoFrame Descriptors"));
  auto* descLayout = PageLayout::Tight(new QVBoxLayout(groupBoxShortInfoFrameDesc), 4);
  listBoxShortInfoFrameDesc = new QListWidget(groupBoxShortInfoFrameDesc);
  listBoxShortInfoFrameDesc->setObjectName(QStringLiteral("listBoxShortInfoFrameDesc"));
  descLayout->addWidget(listBoxShortInfoFrameDesc);
  auto* buttons = new QHBoxLayout;
  buttonUp = new QPushButton(QStringLiteral("Up"), groupBoxShortInfoFrameDesc);
  buttonUp->setObjectName(QStringLiteral("buttonUp"));
  buttonDown = new QPushButton(QStringLiteral("Down"), groupBoxShortInfoFrameDesc);
  buttonDown->setObjectName(QStringLiteral("buttonDown"));
  buttonRemove = new QPushButton(QStringLiteral("Remove"), groupBoxShortInfoFrameDesc);
  buttonRemove->setObjectName(QStringLiteral("buttonRemove"));
  for (QPushButton* b : {buttonUp, buttonDown, buttonRemove}) buttons->addWidget(b);
  descLayout->addLayout(buttons);
  lists->addWidget(groupBoxShortInfoFrameDesc, 1);
  // Both lists wide enough for the longest type name and an OUI, rather than cut them off.
  const int listWidth = listBoxInfoFrameTypes->sizeHintForColumn(0) + 2 * listBoxInfoFrameTypes->frameWidth() + 24;
  listBoxInfoFrameTypes->setMinimumWidth(listWidth);
  listBoxShortInfoFrameDesc->setMinimumWidth(listWidth);
  top->addLayout(lists);
  top->addStretch(1);

  // Changing the count needs no handler of its own: WriteControls reads the spin box directly.
  connect(numericUpDownAddVSIF, &QSpinBox::valueChanged, this, [this] { RefreshEDIDStructure(); });
  connect(listBoxInfoFrameTypes, &QListWidget::currentRowChanged, this,
          [this] { listBoxInfoFrameTypes_SelectedIndexChanged(); });
  connect(textBoxCEAIEE, &QLineEdit::textChanged, this, [this] { textBoxCEAIEE_TextChanged(); });
  connect(buttonAdd, &QPushButton::clicked, this, [this] { buttonAdd_Click(); });
  connect(buttonRemove, &QPushButton::clicked, this, [this] { buttonRemove_Click(); });
  connect(buttonUp, &QPushButton::clicked, this, [this] { buttonUp_Click(); });
  connect(buttonDown, &QPushButton::clicked, this, [this] { buttonDown_Click(); });
}

void CEAInfoFrame::SetToolTips() {
  SetToolTip(numericUpDownAddVSIF, QStringLiteral("Number of additional VSIFs that can be received simultaneously"));
  SetToolTip(listBoxInfoFrameTypes, QStringLiteral("List of InfoFrame Type"));
  SetToolTip(textBoxCEAIEE, QStringLiteral("IEEE OUI hex digits"));
  SetToolTip(buttonAdd, QStringLiteral("Add the selected InfoFrames type to the Short InfoFrame Descriptors list"));
  SetToolTip(listBoxShortInfoFrameDesc,
             QStringLiteral("Short InfoFrame Descriptors list used to declare supported InfoFrames"));
}

// The buttons depend on the list having entries, not on the selected row. The click handlers
// therefore check for no selection and for the ends of the list themselves.
void CEAInfoFrame::EnableListButtons() {
  const bool any = listBoxShortInfoFrameDesc->count() > 0;
  buttonUp->setEnabled(any);
  buttonDown->setEnabled(any);
  buttonRemove->setEnabled(any);
}

void CEAInfoFrame::listBoxInfoFrameTypes_SelectedIndexChanged() {
  const int row = listBoxInfoFrameTypes->currentRow();
  buttonAdd->setEnabled(row >= 0);
  // Only the Vendor-Specific type carries an OUI, so the input is open just for its row, which is
  // the code minus 1.
  groupBoxIEEE->setEnabled(row == kInfoFrameVendorSpecificType - 1);
}

void CEAInfoFrame::textBoxCEAIEE_TextChanged() {
  // Keeps a number in the field when the user deletes everything. setText emits textChanged again,
  // but the text is then not empty, so the second call ends at once.
  if (textBoxCEAIEE->text().isEmpty()) textBoxCEAIEE->setText(QStringLiteral("000000"));
}

// Rebuilds all lists from the block. They are cleared first, so a missing block leaves an empty
// descriptor list rather than the previous one.
void CEAInfoFrame::FillControls() {
  mInfoFrameCodeList_O.clear();
  mIEERegIdList_O.clear();
  mPayloadList_O.clear();
  listBoxShortInfoFrameDesc->clear();
  const _CEAINFOFRAMEBLOCK* block = Block();
  if (block != nullptr) {
    // The stored count is capped at kInfoFrameMaxDesc, so a larger number in the block cannot lead
    // the loop beyond the descriptors it may hold. The payload length below is capped for the same
    // reason.
    const int count = std::min<int>(block->DescNb_UB, kInfoFrameMaxDesc);
    for (int i = 0; i < count; ++i) {
      const _CEASHORTINFOFRAMEDESCRIPTOR& d = block->Desc_X[i];
      mInfoFrameCodeList_O.append(d.TypeCode_UB);
      mIEERegIdList_O.append(d.OUI_UL);
      const uint8_t length = std::min(d.PayloadLength_UB, kInfoFrameMaxPayload);
      // The payload has no widget here. It is kept with its declared length so that WriteControls
      // can return it unchanged, even after the descriptor has been moved.
      mPayloadList_O.append(Payload{std::vector<uint8_t>(d.Payload_UB, d.Payload_UB + length), d.DeclaredLength_UB});
      listBoxShortInfoFrameDesc->addItem(DescriptorText(d.TypeCode_UB, d.OUI_UL));
    }
    // Set after the lists are filled, because a changed value triggers RefreshEDIDStructure and
    // the lists should be complete by then.
    numericUpDownAddVSIF->setValue(block->AddVSIFNb_UB);
  }
  EnableListButtons();
}

// Rebuilds the descriptors from the three lists, in list order. Without a block nothing is
// written.
void CEAInfoFrame::WriteControls() {
  _CEAINFOFRAMEBLOCK* block = Block();
  if (block == nullptr) return;
  block->AddVSIFNb_UB = static_cast<uint8_t>(numericUpDownAddVSIF->value());
  const int count = std::min<int>(static_cast<int>(mInfoFrameCodeList_O.size()), kInfoFrameMaxDesc);
  block->DescNb_UB = static_cast<uint8_t>(count);
  for (int i = 0; i < count; ++i) {
    _CEASHORTINFOFRAMEDESCRIPTOR& d = block->Desc_X[i];
    // Resets the whole slot before filling it. After a move or removal the slot may have held
    // another descriptor, and a shorter payload would leave the old one's last bytes behind.
    d = _CEASHORTINFOFRAMEDESCRIPTOR{};
    d.TypeCode_UB = mInfoFrameCodeList_O[i];
    d.OUI_UL = mIEERegIdList_O[i];
    const Payload& payload = mPayloadList_O[i];
    d.PayloadLength_UB = static_cast<uint8_t>(std::min<std::size_t>(payload.Bytes.size(), kInfoFrameMaxPayload));
    std::copy_n(payload.Bytes.begin(), d.PayloadLength_UB, d.Payload_UB);
    d.DeclaredLength_UB = payload.DeclaredLength_UB;
  }
}

// Appends a descriptor of the selected type, with an empty payload, at the end of the list. All
// limits are tested before any list changes, so a refusal leaves nothing to undo.
void CEAInfoFrame::buttonAdd_Click() {
  const int row = listBoxInfoFrameTypes->currentRow();
  _CEAINFOFRAMEBLOCK* block = Block();
  if (row < 0 || block == nullptr) return;
  const uint8_t code = static_cast<uint8_t>(row + 1);
  // Space used by the new entry: 4 bytes for Vendor-Specific, 1 for the other types.
  const unsigned needed = code == kInfoFrameVendorSpecificType ? kVendorSpecificDescBytes : kDescBytes;
  // The header's 5-bit length caps the block as surely as the extension's free space does.
  if (mInfoFrameCodeList_O.size() >= kInfoFrameMaxDesc || !HasEmptySpace(static_cast<uint8_t>(needed)) ||
      InfoFrameLength(block) + needed > kInfoFrameMaxLength) {
    ShowNoEmptySpace();
    return;
  }
  bool ok = false;
  // The text is read as base 16. If it does not parse, the OUI stored and shown below is 0.
  const uint32_t oui = textBoxCEAIEE->text().toUInt(&ok, 16) & kOUIMask;
  mInfoFrameCodeList_O.append(code);
  // An entry is added for types without an OUI too, because the three lists have to stay the same
  // length.
  mIEERegIdList_O.append(ok ? oui : 0);
  mPayloadList_O.append(Payload{});
  QString text = QLatin1String(kTypeTexts[row]);
  if (code == kInfoFrameVendorSpecificType) {
    // Padded to six digits and in upper case: 0xD046 is shown as "0x00D046". Just the digits pass
    // through toUpper, so the "0x" stays lower case.
    text += QStringLiteral(" 0x") + QStringLiteral("%1").arg(ok ? oui : 0, 6, 16, QLatin1Char('0')).toUpper();
  }
  listBoxShortInfoFrameDesc->addItem(text);
  EnableListButtons();
  RefreshEDIDStructure();
}

// Swaps two descriptors in the lists and in the list box. Both indices must be valid, since item()
// returns null for a missing row; the callers check that. Exchanging the texts leaves the items in
// place, so the selection does not move and the callers set it.
void CEAInfoFrame::SwapEntries(int a, int b) {
  mInfoFrameCodeList_O.swapItemsAt(a, b);
  mIEERegIdList_O.swapItemsAt(a, b);
  mPayloadList_O.swapItemsAt(a, b);
  const QString textA = listBoxShortInfoFrameDesc->item(a)->text();
  listBoxShortInfoFrameDesc->item(a)->setText(listBoxShortInfoFrameDesc->item(b)->text());
  listBoxShortInfoFrameDesc->item(b)->setText(textA);
}

void CEAInfoFrame::buttonRemove_Click() {
  const int row = listBoxShortInfoFrameDesc->currentRow();
  // A row of -1 means nothing is selected.
  if (row < 0 || row >= mInfoFrameCodeList_O.size()) return;
  mInfoFrameCodeList_O.removeAt(row);
  mIEERegIdList_O.removeAt(row);
  mPayloadList_O.removeAt(row);
  // takeItem detaches the item and passes its ownership to the caller, so it has to be deleted
  // here.
  delete listBoxShortInfoFrameDesc->takeItem(row);
  EnableListButtons();
  RefreshEDIDStructure();
}

void CEAInfoFrame::buttonUp_Click() {
  const int row = listBoxShortInfoFrameDesc->currentRow();
  // Covers both no selection (-1) and the first row (0), which has nothing above it.
  if (row <= 0 || row >= mInfoFrameCodeList_O.size()) return;
  SwapEntries(row, row - 1);
  // The selection follows the moved descriptor, so repeated clicks carry the same one further up.
  listBoxShortInfoFrameDesc->setCurrentRow(row - 1);
  EnableListButtons();
  RefreshEDIDStructure();
}

void CEAInfoFrame::buttonDown_Click() {
  const int row = listBoxShortInfoFrameDesc->currentRow();
  // The last row has nothing below it: with three entries, row 2 gives 2 + 1 >= 3 and the click is
  // ignored.
  if (row < 0 || row + 1 >= mInfoFrameCodeList_O.size()) return;
  SwapEntries(row, row + 1);
  listBoxShortInfoFrameDesc->setCurrentRow(row + 1);
  EnableListButtons();
  RefreshEDIDStructure();
}
