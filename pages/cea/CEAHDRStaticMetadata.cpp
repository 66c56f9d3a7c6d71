/*
 * Edits an HDR static metadata block: the transfer function flags, the descriptor flag and up to
 * three optional luminance bytes. The optional bytes exist only as a run from byte 5 on, so the
 * block length alone tells which are present; FillControls turns the length into ticks and
 * LengthOfControls turns ticks into a length. A tick that lengthens the block first has to find
 * room in EnableBoxChanged. WriteControls stores the flags before it settles the length, because a
 * short block's length depends on them.
 */
#include "pages/cea/CEAHDRStaticMetadata.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "cea/codec/cea_hdrstaticmetadata.h"
#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"
#include "widgets/PageLayout.h"

namespace {

// One desired-content luminance group: its "Enable" box and its byte.
QGroupBox* NewByteGroup(QWidget* parent, const char* name, const QString& caption, QCheckBox** enable,
                        QSpinBox** value, int n) {
  // The two widgets are handed back through `enable` and `value` and belong to the group. `n` only
  // goes into their object names.
  QGroupBox* group = Builders::Group(parent, QLatin1String(name), caption);
  *enable = Builders::Check(group, QStringLiteral("checkBoxByte%1").arg(n), QStringLiteral("Enable"));
  *value = Builders::Number(group, QStringLiteral("numericUpDownByte%1").arg(n), 0, 255);
  auto* layout = new QHBoxLayout(group);
  layout->addWidget(*enable);
  layout->addWidget(*value);
  layout->addStretch(1);
  return group;
}

}  // namespace

CEAHDRStaticMetadata::CEAHDRStaticMetadata(const CEAEditorArgs& args, QWidget* parent)
    : CEABlockEditor(args, parent) {
  auto* eotf = Builders::Group(this, QStringLiteral("groupBoxEOTF"),
                               QStringLiteral("Supported Electro-Optical Transfer Function"));
  checkBoxSDR =
      Builders::Check(eotf, QStringLiteral("checkBoxSDR"), QStringLiteral("Traditional gamma - SDR Luminance Range"));
  checkBoxHDR =
      Builders::Check(eotf, QStringLiteral("checkBoxHDR"), QStringLiteral("Traditional gamma - HDR Luminance Range"));
  checkBoxPQ = Builders::Check(eotf, QStringLiteral("checkBoxPQ"),
                               QStringLiteral("Perceptual Quantization based on SMPTE ST 2084"));
  checkBoxHLG = Builders::Check(eotf, QStringLiteral("checkBoxHLG"),
                                QStringLiteral("Hybrid Log-Gamma based on Rec. ITU-R BT.2100"));
  auto* eotfLayout = new QVBoxLayout(eotf);
  for (QCheckBox* box : {checkBoxSDR, checkBoxHDR, checkBoxPQ, checkBoxHLG}) eotfLayout->addWidget(box);

  auto* descriptor = Builders::Group(this, QStringLiteral("groupBoxSMDescriptor"),
                                     QStringLiteral("Supported Static Metadata Descriptor"));
  checkBoxSMType1 =
      Builders::Check(descriptor, QStringLiteral("checkBoxSMType1"), QStringLiteral("Static Metadata Type 1"));
  (new QVBoxLayout(descriptor))->addWidget(checkBoxSMType1);

  groupBoxByte5 = NewByteGroup(this, "groupBoxByte5", QStringLiteral("Desired Content Max Luminance data"),
                               &checkBoxByte5, &numericUpDownByte5, 5);
  groupBoxByte6 = NewByteGroup(this, "groupBoxByte6", QStringLiteral("Desired Content Max Frame-average Luminance data"),
                               &checkBoxByte6, &numericUpDownByte6, 6);
  groupBoxByte7 = NewByteGroup(this, "groupBoxByte7", QStringLiteral("Desired Content Min Luminance data"),
                               &checkBoxByte7, &numericUpDownByte7, 7);

  // The transfer functions on top, the descriptor and the luminance bytes two by two below.
  auto* layout = new QGridLayout(this);
  layout->addWidget(eotf, 0, 0, 1, 2);
  layout->addWidget(descriptor, 1, 0);
  layout->addWidget(groupBoxByte5, 1, 1);
  layout->addWidget(groupBoxByte6, 2, 0);
  layout->addWidget(groupBoxByte7, 2, 1);
  layout->setRowStretch(3, 1);
  // Tight margins and spacing, so that every group fits the tab without scrolling.
  PageLayout::TightAll(this, 3);

  // Byte 5 heads the chain, so its group stays open; the groups of bytes 6 and 7 wait for the byte
  // before them, as in UpdateEnabling.
  groupBoxByte6->setEnabled(false);
  groupBoxByte7->setEnabled(false);
  for (QSpinBox* value : {numericUpDownByte5, numericUpDownByte6, numericUpDownByte7}) value->setEnabled(false);

  for (QCheckBox* box : {checkBoxSDR, checkBoxHDR, checkBoxPQ, checkBoxHLG, checkBoxSMType1})
    connect(box, &QCheckBox::toggled, this, [this] { RefreshEDIDStructure(); });
  for (QSpinBox* value : {numericUpDownByte5, numericUpDownByte6, numericUpDownByte7})
    connect(value, &QSpinBox::valueChanged, this, [this] { RefreshEDIDStructure(); });
  // Unlike the flags above, these three can make the block longer, so they go through a handler
  // that may take the tick back.
  connect(checkBoxByte5, &QCheckBox::toggled, this, &CEAHDRStaticMetadata::checkBoxByte5CheckChanged);
  connect(checkBoxByte6, &QCheckBox::toggled, this, &CEAHDRStaticMetadata::checkBoxByte6CheckChanged);
  connect(checkBoxByte7, &QCheckBox::toggled, this, &CEAHDRStaticMetadata::checkBoxByte7CheckChanged);
}

void CEAHDRStaticMetadata::checkBoxByte5CheckChanged() { EnableBoxChanged(checkBoxByte5); }
void CEAHDRStaticMetadata::checkBoxByte6CheckChanged() { EnableBoxChanged(checkBoxByte6); }
void CEAHDRStaticMetadata::checkBoxByte7CheckChanged() { EnableBoxChanged(checkBoxByte7); }

// Runs after the box has changed, so LengthOfControls already counts the new tick while the
// element still has the old length. Clearing a box never asks for space.
void CEAHDRStaticMetadata::EnableBoxChanged(QCheckBox* box) {
  if (!mEvenDisabled_b && box->isChecked()) {
    const _CEAHDRSTATICMETADATABLOCK* element = Element(&_CEAEXTENSION::pHDRStaticMetadataBlock_X);
    // Setting byte 5 again can bring bytes 6 and 7 back with it: ask for every byte it adds.
    // A tick that adds no byte asks for none.
    const int growth = element != nullptr ? LengthOfControls() - element->Length_UB : 0;
    if (growth > 0 && !HasEmptySpace(static_cast<uint8_t>(growth))) {
      {
        // Clearing the box emits toggled and enters this method again. The guard covers that
        // nested call, and its scope ends before the message is shown.
        const FlagGuard silent(mEvenDisabled_b);
        box->setChecked(false);
      }
      ShowNoEmptySpace();
      return;
    }
  }
  RefreshEDIDStructure();
}

uint8_t CEAHDRStaticMetadata::ShortLengthKept(const _CEAHDRSTATICMETADATABLOCK& element) const {
  // A block read without its descriptor (or EOTF) byte stays that short until a box needs it.
  if (element.Length_UB >= kCEAHDRStaticMinLength) return kCEAHDRStaticMinLength;
  // The descriptor byte is the third one, so any bit set in it, reserved bits included, calls for
  // the full minimum length.
  if (element.SMType1_B != 0 || element.DescriptorReserved_UB != 0) return kCEAHDRStaticMinLength;
  const bool Eotf = element.SDR_B != 0 || element.HDR_B != 0 || element.PQST2084_B != 0 ||
                    element.HLGBT2100_B != 0 || element.EOTFReserved_UB != 0;
  // Never shortens a block of length 1 or 2, and a length of 0 becomes 1. A block of length 1
  // grows to 2 once a transfer function is ticked, and stays at 2 when it is cleared again.
  return std::max<uint8_t>(element.Length_UB, Eotf ? 2 : 1);
}

uint8_t CEAHDRStaticMetadata::LengthOfControls() const {
  uint8_t length = kCEAHDRStaticMinLength;
  for (const QCheckBox* enable : {checkBoxByte5, checkBoxByte6, checkBoxByte7}) {
    // Stops at the first gap, since a later byte cannot be stored without those before it: bytes 5
    // and 7 ticked without 6 add one byte, not two.
    if (!enable->isChecked()) break;
    ++length;
  }
  return length;
}

// Each byte can be edited only if all earlier ones are ticked. Only the enabled state changes
// here; ticks and numbers further down the chain survive and count again when the chain is
// restored.
void CEAHDRStaticMetadata::UpdateEnabling() {
  const bool byte5 = checkBoxByte5->isChecked();
  const bool byte6 = byte5 && checkBoxByte6->isChecked();
  const bool byte7 = byte6 && checkBoxByte7->isChecked();
  numericUpDownByte5->setEnabled(byte5);
  groupBoxByte6->setEnabled(byte5);
  numericUpDownByte6->setEnabled(byte6);
  groupBoxByte7->setEnabled(byte6);
  numericUpDownByte7->setEnabled(byte7);
}

void CEAHDRStaticMetadata::FillControls() {
  const _CEAHDRSTATICMETADATABLOCK* element = Element(&_CEAEXTENSION::pHDRStaticMetadataBlock_X);
  if (element == nullptr) return;
  checkBoxSDR->setChecked(element->SDR_B != 0);
  checkBoxHDR->setChecked(element->HDR_B != 0);
  checkBoxPQ->setChecked(element->PQST2084_B != 0);
  checkBoxHLG->setChecked(element->HLGBT2100_B != 0);
  checkBoxSMType1->setChecked(element->SMType1_B != 0);
  const uint8_t length = element->Length_UB;
  // The ticks come from the length alone: a length of 5 ticks bytes 5 and 6 and leaves 7 clear.
  // The number of an absent byte is not loaded, so its box keeps what it showed before.
  checkBoxByte5->setChecked(length > 3);
  if (length > 3) numericUpDownByte5->setValue(element->MaxLuminance_UB);
  checkBoxByte6->setChecked(length > 4);
  if (length > 4) numericUpDownByte6->setValue(element->MaxFrameAvgLuminance_UB);
  checkBoxByte7->setChecked(length > 5);
  if (length > 5) numericUpDownByte7->setValue(element->MinLuminance_UB);
  UpdateEnabling();
}

void CEAHDRStaticMetadata::WriteControls() {
  // Done before the element is looked up, so the widgets follow the ticks even when there is no
  // block to write.
  UpdateEnabling();
  _CEAHDRSTATICMETADATABLOCK* element = Element(&_CEAEXTENSION::pHDRStaticMetadataBlock_X);
  if (element == nullptr) return;
  element->SDR_B = checkBoxSDR->isChecked() ? 1 : 0;
  element->HDR_B = checkBoxHDR->isChecked() ? 1 : 0;
  element->PQST2084_B = checkBoxPQ->isChecked() ? 1 : 0;
  element->HLGBT2100_B = checkBoxHLG->isChecked() ? 1 : 0;
  element->SMType1_B = checkBoxSMType1->isChecked() ? 1 : 0;
  const uint8_t controls = LengthOfControls();
  // ShortLengthKept needs the flags just stored and the length from before this assignment. When
  // the last luminance byte is cleared from a block of length 4, it returns the minimum.
  element->Length_UB = controls > kCEAHDRStaticMinLength ? controls : ShortLengthKept(*element);
  // A byte beyond the new length is not written, so the element keeps its former value there.
  if (element->Length_UB > 3) element->MaxLuminance_UB = static_cast<uint8_t>(numericUpDownByte5->value());
  if (element->Length_UB > 4) element->MaxFrameAvgLuminance_UB = static_cast<uint8_t>(numericUpDownByte6->value());
  if (element->Length_UB > 5) element->MinLuminance_UB = static_cast<uint8_t>(numericUpDownByte7->value());
}
