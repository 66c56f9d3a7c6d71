#include "pages/cea/CEADisplayIDTypeVIII.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "cea/codec/cea_displayidtypeviii.h"
#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"
#include "widgets/KeyFilter.h"
#include "widgets/NumberText.h"
#include "widgets/PageLayout.h"

namespace {

// The 28 boxes make four rows of seven: box index 9 goes to row 1, column 2.
constexpr int kColumns = 7;
// A two-byte code needs two bytes, so half the byte capacity is the largest number of codes that
// can be kept when the size is switched from one byte to two.
constexpr int kMaxTwoByteCodes = kDisplayIDTypeVIIIMaxCodeBytes / 2;

}  // namespace

CEADisplayIDTypeVIII::CEADisplayIDTypeVIII(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  {
    const FlagGuard silent(mEvenDisabled_b);
    QGroupBox* size = Builders::Group(this, QStringLiteral("gbTimingCodeSize"), QStringLiteral("Timing Code Size"));
    auto* sizeLayout = new QVBoxLayout(size);
    rbTimeCodeSize_1byte =
        Builders::Radio(size, QStringLiteral("rbTimeCodeSize_1byte"), QStringLiteral("One-byte"), sizeLayout);
    rbTimeCodeSize_2byte =
        Builders::Radio(size, QStringLiteral("rbTimeCodeSize_2byte"), QStringLiteral("Two-byte"), sizeLayout);
    rbTimeCodeSize_1byte->setChecked(true);
    SetToolTip(rbTimeCodeSize_1byte, QStringLiteral("Timing Code Size of one-byte codes"));
    SetToolTip(rbTimeCodeSize_2byte, QStringLiteral("Timing Code Size of two-byte codes. Two-byte codes are stored with "
                                                    "the LSB in the lower Byte #"));

    QGroupBox* ycbcr =
        Builders::Group(this, QStringLiteral("gbYCbCR420"), QStringLiteral("YCbCr 4:2:0 Sampling mode support"));
    auto* ycbcrLayout = new QVBoxLayout(ycbcr);
    rbYCbCR420_Support = Builders::Radio(ycbcr, QStringLiteral("rbYCbCR420_Support"),
                                         QStringLiteral("RGB and YCbCR 4:2:0 support"), ycbcrLayout);
    rbYCbCR420_NoSupport =
        Builders::Radio(ycbcr, QStringLiteral("rbYCbCR420_NoSupport"), QStringLiteral("No support"), ycbcrLayout);
    rbYCbCR420_NoSupport->setChecked(true);
    SetToolTip(rbYCbCR420_Support,
               QStringLiteral("The timing format shall support both RGB and YCBCR 4:2:0 sampling mode"));
    SetToolTip(rbYCbCR420_NoSupport, QStringLiteral("The timing format does not support YCBCR 4:2:0 sampling mode"));

    auto* bytes = new QGridLayout;
    for (int i = 0; i < kBoxes; ++i) {
      const QString n = QString::number(i + 1);
      gbByte[i] = Builders::Group(this, QStringLiteral("gbByte") + n, QStringLiteral("Byte ") + n);
      auto* row = new QHBoxLayout(gbByte[i]);
      row->setContentsMargins(4, 2, 4, 2);
      mpHexLabel[i] = new QLabel(QStringLiteral("0x"), gbByte[i]);
      tbByte[i] = new QLineEdit(QStringLiteral("00"), gbByte[i]);
      tbByte[i]->setObjectName(QStringLiteral("tbByte") + n);
      tbByte[i]->setMaxLength(2);
      tbByte[i]->setFixedWidth(tbByte[i]->fontMetrics().horizontalAdvance(QStringLiteral("WWW")));
      tbByte[i]->setEnabled(false);
      installUpperCase(tbByte[i]);
      row->addWidget(mpHexLabel[i]);
      row->addWidget(tbByte[i]);
      QLineEdit* box = tbByte[i];
      connect(box, &QLineEdit::textChanged, this, [this, box] { tbBytexx_TextChanged(box); });
      bytes->addWidget(gbByte[i], i / kColumns, i % kColumns);
    }
    mpMSB = new QLabel(QStringLiteral("MSB"), gbByte[0]);
    mpLSB = new QLabel(QStringLiteral("LSB"), gbByte[1]);
    for (QLabel* label : {mpMSB, mpLSB}) {
      label->setStyleSheet(QStringLiteral("color: grey"));
      static_cast<QHBoxLayout*>(label->parentWidget()->layout())->addWidget(label);
      label->hide();
    }

    // The bytes' title and buttons beside the choices, so that every byte row fits the tab.
    auto* bytesTitle = new QHBoxLayout;
    const Builders::SelectorRow row = Builders::Selector(this, bytesTitle,
                                                         {.Label = QStringLiteral("DisplayID Type VIII bytes :"),
                                                          .AddName = QStringLiteral("buttonAdd"),
                                                          .RemoveName = QStringLiteral("buttonRemove"),
                                                          .ButtonWidth = 28,
                                                          .Stretch = false});
    buttonAdd = row.Add;
    buttonRemove = row.Remove;
    SetToolTip(buttonAdd, QStringLiteral("Add a Timing Code"));
    SetToolTip(buttonRemove, QStringLiteral("Remove a Timing Code"));

    connect(rbTimeCodeSize_2byte, &QRadioButton::toggled, this, [this] { rbTimeCodeSize_CheckedChangedEvent_Refresh(); });
    connect(rbYCbCR420_Support, &QRadioButton::toggled, this, [this](bool on) {
      if (on) RefreshEDIDStructure();
    });
    connect(rbYCbCR420_NoSupport, &QRadioButton::toggled, this, [this](bool on) {
      if (on) RefreshEDIDStructure();
    });
    connect(buttonAdd, &QPushButton::clicked, this, [this] { buttonAdd_Click(); });
    connect(buttonRemove, &QPushButton::clicked, this, [this] { buttonRemove_Click(); });

    auto* top = new QHBoxLayout;
    top->addWidget(size);
    top->addWidget(ycbcr);
    top->addLayout(bytesTitle, 0);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bytes);
    layout->addStretch(1);
    PageLayout::TightAll(this, 3);
  }
  // Unlike the other editors this one shows its element as soon as it exists.
  RefreshControlsValues();
}

// Sets every widget from the element, including which buttons may be pressed. Without an element
// everything stays as it is.
void CEADisplayIDTypeVIII::FillControls() {
  const _CEADISPLAYIDTYPEVIIIDATABLOCK* e = Element(&_CEAEXTENSION::pDisplayIDTypeVIIIBlock_X);
  if (e == nullptr) return;
  const bool two = e->TwoByteCodes_B != 0;
  (two ? rbTimeCodeSize_2byte : rbTimeCodeSize_1byte)->setChecked(true);
  mpMSB->setVisible(two);
  mpLSB->setVisible(two);
  for (int i = 0; i < kBoxes; ++i) {
    // With two-byte codes the prefix appears only on the first box of a pair, so the two boxes
    // read as one number.
    mpHexLabel[i]->setVisible(!two || i % 2 == 0);
    // With two-byte codes both boxes of a pair carry the number of their code: indexes 4 and 5 are
    // both "Byte 3". With one-byte codes the same boxes are "Byte 5" and "Byte 6".
    gbByte[i]->setTitle(QStringLiteral("Byte ") + QString::number(two ? i / 2 + 1 : i + 1));
  }
  // Beyond this count the codes would not fit in two bytes each, so the choice is not offered.
  rbTimeCodeSize_2byte->setEnabled(e->CodeNb_UB <= kMaxTwoByteCodes);
  // Three two-byte codes use six bytes, so boxes 0 to 5 are enabled. The limit keeps a larger
  // stored count from reaching past the last box.
  const int used = static_cast<int>(std::min<unsigned>(DisplayIDTypeVIIICodeBytes(e), kBoxes));
  for (int i = 0; i < kBoxes; ++i) {
    tbByte[i]->setEnabled(i < used);
    tbByte[i]->setText(i < used ? NumberText::hex2(e->Code_UB[i]) : QStringLiteral("00"));
  }
  (e->YCbCr420_B != 0 ? rbYCbCR420_Support : rbYCbCR420_NoSupport)->setChecked(true);
  // The last remaining code cannot be removed with the button.
  buttonRemove->setEnabled(e->CodeNb_UB > 1);
  buttonAdd->setEnabled(used < kBoxes);
}

// Throws std::invalid_argument when an enabled box holds no hexadecimal byte. For example, "G1" in
// box index 3 is reported as Byte 4, and the element keeps its former contents.
void CEADisplayIDTypeVIII::WriteControls() {
  _CEADISPLAYIDTYPEVIIIDATABLOCK* e = Element(&_CEAEXTENSION::pDisplayIDTypeVIIIBlock_X);
  if (e == nullptr) return;
  // Every box is read before anything is written, so a refused text leaves the element whole.
  uint8_t codes[kBoxes] = {};
  for (int i = 0; i < kBoxes; ++i) {
    // A disabled box is not parsed and leaves its entry in `codes` at 0.
    if (!tbByte[i]->isEnabled()) continue;
    bool ok = false;
    // A single digit is accepted, so typing "A" gives 10 before the second digit is entered.
    const uint value = tbByte[i]->text().toUInt(&ok, 16);
    if (!ok || value > 0xFF) {
      throw std::invalid_argument("Byte " + std::to_string(i + 1) + " is not a hexadecimal byte.");
    }
    codes[i] = static_cast<uint8_t>(value);
  }
  e->TwoByteCodes_B = rbTimeCodeSize_2byte->isChecked() ? 1 : 0;
  e->YCbCr420_B = rbYCbCR420_Support->isChecked() ? 1 : 0;
  // All 28 bytes are copied, so Code_UB must have room for them. The zeros from disabled boxes
  // clear whatever lay behind the last code.
  std::copy(codes, codes + kBoxes, e->Code_UB);
}

// Checks the room first, then stores the new size, refills and writes. No byte is moved: three
// one-byte codes become three pairs, the first made of the former first and second bytes. Going
// back, three codes keep the first three bytes and the rest are cleared by the write.
void CEADisplayIDTypeVIII::rbTimeCodeSize_CheckedChangedEvent_Refresh() {
  if (mEvenDisabled_b) return;
  _CEADISPLAYIDTYPEVIIIDATABLOCK* e = Element(&_CEAEXTENSION::pDisplayIDTypeVIIIBlock_X);
  if (e == nullptr) return;
  const bool two = rbTimeCodeSize_2byte->isChecked();
  // Two-byte codes take one byte more each: the block grows by the number of codes.
  if (two && e->TwoByteCodes_B == 0 && !HasEmptySpace(e->CodeNb_UB)) {
    ShowNoEmptySpace();
    // Checking the one-byte button switches the other one off, which would call this handler again
    // as if the user had asked for the change.
    const FlagGuard silent(mEvenDisabled_b);
    rbTimeCodeSize_1byte->setChecked(true);
    return;
  }
  e->TwoByteCodes_B = two ? 1 : 0;
  // The refill must come before the write. It enables the boxes for the new size, and
  // WriteControls reads enabled boxes only, so the old set would lose or keep the wrong bytes.
  RefreshControlsValues();
  RefreshEDIDStructure();
}

void CEADisplayIDTypeVIII::tbBytexx_TextChanged(QLineEdit* box) {
  if (mEvenDisabled_b) return;
  // Deleting the text passes through an empty box, which WriteControls would reject with an
  // exception. It becomes "00" instead.
  if (box->text().isEmpty()) {
    const FlagGuard silent(mEvenDisabled_b);
    box->setText(QStringLiteral("00"));
  }
  RefreshEDIDStructure();
}

void CEADisplayIDTypeVIII::buttonAdd_Click() {
  _CEADISPLAYIDTYPEVIIIDATABLOCK* e = Element(&_CEAEXTENSION::pDisplayIDTypeVIIIBlock_X);
  if (e == nullptr) return;
  // A new code takes one byte, or two with two-byte codes.
  const uint8_t codeSize = e->TwoByteCodes_B != 0 ? 2 : 1;
  // Two limits apply: the room for the block to grow, and the capacity of its own code list. With
  // five two-byte codes, ten bytes are used and the new total to test is twelve.
  if (!HasEmptySpace(codeSize) || DisplayIDTypeVIIICodeBytes(e) + codeSize > kDisplayIDTypeVIIIMaxCodeBytes) {
    ShowNoEmptySpace();
    return;
  }
  // Taken before the count goes up, so it is the index of the new code's first byte. After three
  // two-byte codes, bytes 6 and 7 are cleared and become the fourth.
  const unsigned first = DisplayIDTypeVIIICodeBytes(e);
  for (unsigned b = first; b < first + codeSize; ++b) e->Code_UB[b] = 0;
  ++e->CodeNb_UB;
  buttonRemove->setEnabled(e->CodeNb_UB > 1);
  buttonAdd->setEnabled(DisplayIDTypeVIIICodeBytes(e) < kDisplayIDTypeVIIIMaxCodeBytes);
  Commit();
  // Enables the boxes of the new code, which show 00 and can then be edited.
  RefreshControlsValues();
}

// Removes the last code, whichever box has the focus. A count of 0 is left alone, since lowering
// it would wrap around.
void CEADisplayIDTypeVIII::buttonRemove_Click() {
  _CEADISPLAYIDTYPEVIIIDATABLOCK* e = Element(&_CEAEXTENSION::pDisplayIDTypeVIIIBlock_X);
  if (e == nullptr || e->CodeNb_UB == 0) return;
  --e->CodeNb_UB;
  // The count is already lowered, so this is where the removed code began. From three two-byte
  // codes, `first` is 4 and `last` is 6, and bytes 4 and 5 are cleared. If the stored count
  // exceeds the capacity, both limits meet and nothing outside the array is touched.
  const unsigned first = std::min<unsigned>(DisplayIDTypeVIIICodeBytes(e), kDisplayIDTypeVIIIMaxCodeBytes);
  const unsigned last = std::min<unsigned>(first + (e->TwoByteCodes_B != 0 ? 2 : 1), kDisplayIDTypeVIIIMaxCodeBytes);
  for (unsigned b = first; b < last; ++b) e->Code_UB[b] = 0;
  buttonAdd->setEnabled(true);
  buttonRemove->setEnabled(e->CodeNb_UB > 1);
  Commit();
  RefreshControlsValues();
}
