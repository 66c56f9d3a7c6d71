/*
 * Builds and runs the hexadecimal editor shared by the vendor-specific blocks, with one box for
 * the OUI and one for each byte that may follow it. Element access goes through View, which the
 * derived class answers with pointers into its own element, so no pointer is kept between calls.
 * FillControls copies the element into the boxes and WriteControls parses the boxes back. The two
 * buttons change the stored length first, then commit and refresh. That length decides which byte
 * groups are enabled and which button can be pressed.
 */
#include "pages/cea/CEAVendorSpecRaw.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "cea/codec/cea_vendorspecific.h"
#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"
#include "widgets/PageLayout.h"

namespace {

constexpr int kByteColumns = 8;
constexpr uint8_t kFirstByte = 4;  // the byte boxes are numbered from the first byte after the OUI

// Pasted text passes the key filter; the validator keeps it to hexadecimal digits.
void HexOnly(QLineEdit* box) {
  static const QRegularExpression kHex(QStringLiteral("[0-9A-Fa-f]*"));
  box->setValidator(new QRegularExpressionValidator(kHex, box));
}

// Pads with zeros but does not cut: 0xC03 with 6 digits gives "000C03", so a wider value must be
// masked by the caller.
QString Hex(uint32_t value, int digits) {
  return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// The box read as hexadecimal; `fallback` when it holds no number.
uint32_t HexValue(const QLineEdit* box, uint32_t fallback) {
  // An empty box does not parse, so clearing it keeps the stored value instead of writing zero. A
  // single digit is enough: "A" reads as 10.
  bool ok = false;
  const uint32_t value = box->text().toUInt(&ok, 16);
  return ok ? value : fallback;
}

QWidget* HexField(QWidget* parent, QLineEdit* box) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel(QStringLiteral("0x"), parent));
  row->addWidget(box);
  row->addStretch();
  auto* holder = new QWidget(parent);
  holder->setLayout(row);
  return holder;
}

}  // namespace

// The boxes start at zero and the byte groups disabled, because View is still pure virtual here
// and the element cannot be read until the derived object exists.
CEAVendorSpecRaw::CEAVendorSpecRaw(const CEAEditorArgs& args, uint8_t maxLength, const QString& heading,
                                   const QString& removeName, QWidget* parent)
    : CEABlockEditor(args, parent), mMaxLength_UB(maxLength) {
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(heading, this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);

  QGroupBox* ouiGroup =
      Builders::Group(this, QStringLiteral("groupBoxCEAIEE"), QStringLiteral("24-bit IEEE Registration Id"));
  auto* ouiLayout = new QHBoxLayout(ouiGroup);
  textBoxCEAIEE = new QLineEdit(QStringLiteral("000000"), ouiGroup);
  textBoxCEAIEE->setObjectName(QStringLiteral("textBoxCEAIEE"));
  textBoxCEAIEE->setFixedWidth(textBoxCEAIEE->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWW")));
  ouiLayout->addWidget(HexField(ouiGroup, textBoxCEAIEE));
  ouiLayout->addStretch();
  auto* ouiRow = new QHBoxLayout;
  ouiRow->addWidget(ouiGroup);
  layout->addLayout(ouiRow);

  auto* bytes = new QGridLayout;
  // A largest length of 31 gives 28 boxes, Byte 4 to Byte 31, in four rows; Byte 12 has i = 8 and
  // opens the second row.
  for (int i = 0; i < ByteBoxes(); ++i) {
    const int n = kFirstByte + i;
    QGroupBox* group =
        Builders::Group(this, QStringLiteral("groupBoxCEAVendor%1").arg(n), QStringLiteral("Byte %1").arg(n));
    auto* box = new QLineEdit(QStringLiteral("00"), group);
    box->setObjectName(QStringLiteral("textBoxCEAVendor%1").arg(n));
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("WWW")));
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(HexField(group, box));
    group->setEnabled(false);
    bytes->addWidget(group, i / kByteColumns, i % kByteColumns);
    mByteGroups_O.push_back(group);
    mByteBoxes_O.push_back(box);
  }
  layout->addLayout(bytes);

  auto* buttons = new QHBoxLayout;
  const Builders::SelectorRow row = Builders::Selector(
      this, buttons, {.AddName = QStringLiteral("buttonAddDesc"), .RemoveName = removeName, .Stretch = false});
  buttonAddDesc = row.Add;
  buttonRemoveDesc = row.Remove;
  for (QPushButton* b : {buttonAddDesc, buttonRemoveDesc}) b->setFixedWidth(b->sizeHint().height() * 2);
  // The buttons beside the OUI, and tight margins, so that all the byte rows fit the tab.
  ouiRow->addLayout(buttons);
  ouiRow->addStretch();
  layout->addStretch();
  PageLayout::TightAll(this, 3);

  // textBoxCEAIEE_TextChanged and the byte boxes' shared handler: both commit the whole element.
  AttachHexBox(textBoxCEAIEE, 6);
  HexOnly(textBoxCEAIEE);
  for (QLineEdit* box : mByteBoxes_O) {
    AttachHexBox(box, 2);
    HexOnly(box);
  }
  connect(buttonAddDesc, &QPushButton::clicked, this, &CEAVendorSpecRaw::buttonAddDesc_Click);
  connect(buttonRemoveDesc, &QPushButton::clicked, this, &CEAVendorSpecRaw::buttonremoveDesc_Click);
}

// Takes the length as an argument so that callers can pass the value they have just stored. A
// block holding only its OUI cannot shrink, and one at its largest length cannot grow.
void CEAVendorSpecRaw::UpdateButtons(uint8_t length) {
  buttonRemoveDesc->setEnabled(length > kVendorSpecOUISize);
  buttonAddDesc->setEnabled(length < mMaxLength_UB);
}

void CEAVendorSpecRaw::FillControls() {
  VendorSpecView v;
  if (!View(&v)) return;
  // The id is 24 bits in a 32-bit field; the mask keeps the text to six digits.
  textBoxCEAIEE->setText(Hex(*v.IEEEId_UL & 0xFFFFFF, 6));
  for (int i = 0; i < ByteBoxes(); ++i) {
    // The length counts the OUI too: with length 5, Byte 4 and Byte 5 are in the block and Byte 6
    // is shown disabled as "00".
    const bool inBlock = kFirstByte + i <= *v.Length_UB;
    mByteGroups_O[static_cast<std::size_t>(i)]->setEnabled(inBlock);
    mByteBoxes_O[static_cast<std::size_t>(i)]->setText(inBlock ? Hex(v.Payload_UB[i], 2) : QStringLiteral("00"));
  }
  UpdateButtons(*v.Length_UB);
}

void CEAVendorSpecRaw::WriteControls() {
  VendorSpecView v;
  if (!View(&v)) return;
  const uint32_t oui = HexValue(textBoxCEAIEE, *v.IEEEId_UL) & 0xFFFFFF;
  // A block shorter than its OUI grows to hold every typed digit, when the extension has room;
  // without room the OUI is refused rather than cut to the bytes the block has.
  const uint8_t ouiBytes = oui > 0xFFFF ? 3 : oui > 0xFF ? 2 : oui > 0 ? 1 : 0;
  // Leading zeros need no room: 000C03 counts as 2 bytes, so a block of length 1 asks for one more
  // byte, and an OUI of zero never grows the block.
  if (ouiBytes > *v.Length_UB) {
    if (!HasEmptySpace(static_cast<uint8_t>(ouiBytes - *v.Length_UB))) {
      ShowNoEmptySpace();
      // Putting the old OUI back must not count as another edit. The return comes before any
      // store, so the byte boxes are not written either.
      const FlagGuard silent(mEvenDisabled_b);
      textBoxCEAIEE->setText(Hex(*v.IEEEId_UL & 0xFFFFFF, 6));
      return;
    }
    *v.Length_UB = ouiBytes;
    UpdateButtons(*v.Length_UB);
  }
  *v.IEEEId_UL = oui;
  // Disabled boxes are written too; FillControls set them to "00", so the bytes past the block's
  // end are stored as zero.
  for (int i = 0; i < ByteBoxes(); ++i) {
    v.Payload_UB[i] = static_cast<uint8_t>(HexValue(mByteBoxes_O[static_cast<std::size_t>(i)], v.Payload_UB[i]) & 0xFF);
  }
}

void CEAVendorSpecRaw::buttonAddDesc_Click() {
  VendorSpecView v;
  if (!View(&v)) return;
  // A full extension and a block at its largest length get the same message. The length is checked
  // here as well as in UpdateButtons because this method is public.
  if (!HasEmptySpace(1) || *v.Length_UB >= mMaxLength_UB) {
    ShowNoEmptySpace();
    return;
  }
  // Going from 3 to 4 brings Byte 4 into the block; growth up to 3 only covers OUI bytes, for
  // which FillControls enables no box.
  ++*v.Length_UB;
  UpdateButtons(*v.Length_UB);
  Commit();
  RefreshControlsValues();
}

void CEAVendorSpecRaw::buttonremoveDesc_Click() {
  VendorSpecView v;
  // The OUI stays: below 3 the dropped byte would lie before the payload.
  if (!View(&v) || *v.Length_UB <= kVendorSpecOUISize) return;
  --*v.Length_UB;
  // The reduced length gives the index of the byte just removed: from 5 to 4 it is 4 - 3 = 1,
  // which is Byte 5.
  const int dropped = *v.Length_UB - kVendorSpecOUISize;
  // Cleared so that a later "+" brings the byte back as zero; the test keeps the index inside the
  // payload array.
  if (dropped < kVendorSpecPayloadSize) v.Payload_UB[dropped] = 0;
  UpdateButtons(*v.Length_UB);
  Commit();
  RefreshControlsValues();
}
