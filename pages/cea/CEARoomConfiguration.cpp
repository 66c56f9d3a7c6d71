/*
 * Edits one Room Configuration data block through check boxes and number boxes that mirror the
 * bytes of Data_UB. FillControls spreads the bytes over the widgets and WriteControls packs them
 * again, keeping mask bits that have no box. The three flag boxes form a cascade: Speaker governs
 * SLD, the count, the mask and Display, while SLD governs the maximum distances and Display the
 * display position; clearing a flag zeroes and disables what depends on it. User changes end in
 * RefreshEDIDStructure, and mEvenDisabled_b is held during a cascade so that its intermediate
 * states are not written back.
 */
#include "pages/cea/CEARoomConfiguration.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "pages/cea/CEASpeakerLocation.h"
#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"

namespace {

// Ties a check box to one bit of the speaker mask; loading and writing both go through this table,
// so a box cannot read one bit and write another.
struct MaskBox {
  const char* Caption;
  const char* Name;
  int Byte;  // offset in Data_UB: 2..4
  int Bit;
};

// The order also sets the place in the grid, five boxes to a row: entry 7, "TpFL/TpFR", lands in
// row 1, column 2 and stands for bit 0 of byte 3. A bit that gains an entry here must leave
// kUnnamedMaskBits, or clearing its box would no longer clear the bit.
constexpr std::array<MaskBox, CEARoomConfiguration::kMaskBoxes> kMaskBoxTable = {{
    {"FL/FR", "checkBoxFLFR", 2, 0},         {"LFE1", "checkBoxLFE1", 2, 1},
    {"FC", "checkBoxFC", 2, 2},              {"BL/BR", "checkBoxBLBR", 2, 3},
    {"BC", "checkBoxBC", 2, 4},              {"FLC/FRC", "checkBoxFLCFRC", 2, 5},
    {"FLW/FRW", "checkBoxFLWFRW", 2, 7},     {"TpFL/TpFR", "checkBoxTpFLTpFR", 3, 0},
    {"TpC", "checkBoxTpC", 3, 1},            {"TpFC", "checkBoxTpFC", 3, 2},
    {"LS/RS", "checkBoxLSRS", 3, 3},         {"LFE2", "checkBoxLFE2", 3, 4},
    {"TpBC", "checkBoxTpBC", 3, 5},          {"SiL/SiR", "checkBoxSiLSiR", 3, 6},
    {"TpSiL/TpSiR", "checkBoxTpSiLTpSiR", 3, 7}, {"TpBL/TpBR", "checkBoxTpBLTpBR", 4, 0},
    {"BtFC", "checkBoxBtFC", 4, 1},          {"BtFL/BtFR", "checkBoxBtFLBtFR", 4, 2},
    {"TpLS/TpRS", "checkBoxTpLSTpRS", 4, 3},
}};

// Data_UB offsets.
constexpr int kFlags = 1, kMask = 2, kMax = 5, kDisplay = 8;
// These share data byte 1 with kRoomConfigSpeakerFlag. The value 0xA5, for example, means display
// and SLD set and a count of 5.
constexpr uint8_t kDisplayFlag = 0x80, kSLDFlag = 0x20, kCountBits = 0x1F;
// Mask bits that no box names (byte 2 bit 6, byte 4 bits 7..4): they stay as loaded.
constexpr std::array<uint8_t, 3> kUnnamedMaskBits = {0x40, 0x00, 0xF0};

// The axis index 0 to 2 picks the label and object name here and is also the offset added to kMax
// and kDisplay in the data.
const char* const kAxes[3] = {"X", "Y", "Z"};

}  // namespace

// The flag handlers are called by hand because freshly built, unchecked boxes send no toggled
// signal, and without the calls the dependent widgets would start out enabled. The guard stops
// these calls from writing the still unfilled widgets to the block.
CEARoomConfiguration::CEARoomConfiguration(const CEAEditorArgs& args, QWidget* parent)
    : CEABlockEditor(args, parent) {
  BuildControls();
  SetToolTips();
  const FlagGuard silent(mEvenDisabled_b);
  checkBoxSpeaker_CheckedChanged();
  checkBoxSLD_CheckedChanged();
  checkBoxDisplay_CheckedChanged();
  // A number box that already stands at 0 sends no change signal, so the text beside it has to be
  // set directly.
  for (int axis = 0; axis < 3; ++axis) ShowReal(axis);
}

void CEARoomConfiguration::BuildControls() {
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(6, 6, 6, 6);
  tabControlRoomConfig = new QTabWidget(this);
  tabControlRoomConfig->setObjectName(QStringLiteral("tabControlRoomConfig"));
  top->addWidget(tabControlRoomConfig);
  top->addStretch(1);

  auto* speakerPage = new QWidget;
  speakerPage->setObjectName(QStringLiteral("tabPageSpeaker"));
  auto* speakerLayout = new QVBoxLayout(speakerPage);
  tabControlSpeaker = new QTabWidget(speakerPage);
  tabControlSpeaker->setObjectName(QStringLiteral("tabControlSpeaker"));
  speakerLayout->addWidget(tabControlSpeaker);
  tabControlRoomConfig->addTab(speakerPage, QStringLiteral("Speaker"));

  auto* info = new QWidget;
  info->setObjectName(QStringLiteral("tabPageSpeakerInformations"));
  auto* infoGrid = new QGridLayout(info);
  checkBoxSpeaker = Builders::Check(info, QStringLiteral("checkBoxSpeaker"), QStringLiteral("Speaker"));
  checkBoxSLD = Builders::Check(info, QStringLiteral("checkBoxSLD"), QStringLiteral("SLD"));
  infoGrid->addWidget(checkBoxSpeaker, 0, 0);
  infoGrid->addWidget(checkBoxSLD, 0, 1);
  infoGrid->addWidget(new QLabel(QStringLiteral("Speaker Count:"), info), 1, 0);
  // The upper limit is the count's five-bit field, 31, so a value entered here never spills into
  // the flag bits.
  numericUpDownSpeakerCount = Builders::Number(info, QStringLiteral("numericUpDownSpeakerCount"), 0, kCountBits);
  infoGrid->addWidget(numericUpDownSpeakerCount, 1, 1);
  for (int axis = 0; axis < 3; ++axis) {
    infoGrid->addWidget(new QLabel(QStringLiteral("%1 Max:").arg(QLatin1String(kAxes[axis])), info), 2 + axis, 0);
    const QString name = QStringLiteral("numericUpDown%1Max").arg(QLatin1String(kAxes[axis]));
    numericUpDownMax[axis] = Builders::Number(info, name, 0, 255);
    infoGrid->addWidget(numericUpDownMax[axis], 2 + axis, 1);
  }
  infoGrid->setColumnStretch(2, 1);
  infoGrid->setRowStretch(5, 1);
  tabControlSpeaker->addTab(info, QStringLiteral("Speaker Informations"));

  auto* mask = new QWidget;
  mask->setObjectName(QStringLiteral("tabPageSpeakerPresenceMask"));
  auto* maskGrid = new QGridLayout(mask);
  for (int i = 0; i < kMaskBoxes; ++i) {
    checkBoxMask[i] =
        Builders::Check(mask, QLatin1String(kMaskBoxTable[i].Name), QLatin1String(kMaskBoxTable[i].Caption));
    maskGrid->addWidget(checkBoxMask[i], i / 5, i % 5);
  }
  maskGrid->setColumnStretch(5, 1);
  maskGrid->setRowStretch(4, 1);
  tabControlSpeaker->addTab(mask, QStringLiteral("Speaker Presence Mask"));

  auto* display = new QWidget;
  display->setObjectName(QStringLiteral("tabPageDisplay"));
  auto* displayGrid = new QGridLayout(display);
  checkBoxDisplay = Builders::Check(display, QStringLiteral("checkBoxDisplay"), QStringLiteral("Display"));
  displayGrid->addWidget(checkBoxDisplay, 0, 0);
  for (int axis = 0; axis < 3; ++axis) {
    const QLatin1String a(kAxes[axis]);
    displayGrid->addWidget(new QLabel(QStringLiteral("Display %1:").arg(a), display), 1 + axis, 0);
    // The position is a signed byte, hence -128 to 127, unlike the maximum distances, which are
    // unsigned.
    numericUpDownDisplay[axis] = Builders::Number(display, QStringLiteral("numericUpDownDisplay%1").arg(a), -128, 127);
    displayGrid->addWidget(numericUpDownDisplay[axis], 1 + axis, 1);
    displayGrid->addWidget(new QLabel(QStringLiteral("Display %1 Real:").arg(a), display), 1 + axis, 2);
    textBoxDisplayReal[axis] = new QLineEdit(display);
    textBoxDisplayReal[axis]->setObjectName(QStringLiteral("textBoxDisplay%1Real").arg(a));
    textBoxDisplayReal[axis]->setReadOnly(true);
    textBoxDisplayReal[axis]->setMaximumWidth(90);
    displayGrid->addWidget(textBoxDisplayReal[axis], 1 + axis, 3);
  }
  displayGrid->setColumnStretch(4, 1);
  displayGrid->setRowStretch(4, 1);
  tabControlRoomConfig->addTab(display, QStringLiteral("Display"));

  connect(checkBoxSpeaker, &QCheckBox::toggled, this, [this] { checkBoxSpeaker_CheckedChanged(); });
  connect(checkBoxSLD, &QCheckBox::toggled, this, [this] { checkBoxSLD_CheckedChanged(); });
  connect(checkBoxDisplay, &QCheckBox::toggled, this, [this] { checkBoxDisplay_CheckedChanged(); });
  connect(numericUpDownDisplay[0], &QSpinBox::valueChanged, this, [this] { numericUpDownDisplayX_ValueChanged(); });
  connect(numericUpDownDisplay[1], &QSpinBox::valueChanged, this, [this] { numericUpDownDisplayY_ValueChanged(); });
  connect(numericUpDownDisplay[2], &QSpinBox::valueChanged, this, [this] { numericUpDownDisplayZ_ValueChanged(); });
  // Count, maximum and mask boxes have no widgets depending on them, so their changes go straight
  // to the write-back.
  const auto commit = [this] { RefreshEDIDStructure(); };
  connect(numericUpDownSpeakerCount, &QSpinBox::valueChanged, this, commit);
  for (QSpinBox* box : numericUpDownMax) connect(box, &QSpinBox::valueChanged, this, commit);
  for (QCheckBox* box : checkBoxMask) connect(box, &QCheckBox::toggled, this, commit);
}

void CEARoomConfiguration::SetToolTips() {
  SetToolTip(checkBoxSLD, QStringLiteral("Speaker Location Descriptor"));
  for (int axis = 0; axis < 3; ++axis) {
    const QLatin1String a(kAxes[axis]);
    SetToolTip(numericUpDownMax[axis],
               QStringLiteral("Maximum distance along the %1 axis from the PLP to the furthest speaker in dm").arg(a));
    SetToolTip(numericUpDownDisplay[axis], CEASpeakerLocation::PositionToolTip(axis));
    SetToolTip(textBoxDisplayReal[axis], CEASpeakerLocation::RealToolTip());
  }
}

// Checking the box only enables its dependents and brings no earlier values back. The maximum and
// position boxes stay disabled until SLD or Display is checked as well.
void CEARoomConfiguration::checkBoxSpeaker_CheckedChanged() {
  const bool on = checkBoxSpeaker->isChecked();
  {
    // One write-back for the whole cascade, not one per widget it resets.
    const FlagGuard silent(mEvenDisabled_b);
    checkBoxSLD->setEnabled(on);
    numericUpDownSpeakerCount->setEnabled(on);
    for (QCheckBox* box : checkBoxMask) box->setEnabled(on);
    checkBoxDisplay->setEnabled(on);
    if (!on) {
      checkBoxSLD->setChecked(false);
      numericUpDownSpeakerCount->setValue(0);
      for (QCheckBox* box : checkBoxMask) box->setChecked(false);
      checkBoxDisplay->setChecked(false);
      // Boxes that were already clear send no change, yet their values go to 0 all the same.
      checkBoxSLD_CheckedChanged();
      checkBoxDisplay_CheckedChanged();
    }
  }
  // Stands outside the inner block so that the guard is gone by now; inside it, the finished state
  // would not be written.
  RefreshEDIDStructure();
}

// Clearing SLD loses the three maximum distances: they go to 0 and are not restored when it is
// checked again.
void CEARoomConfiguration::checkBoxSLD_CheckedChanged() {
  const bool on = checkBoxSLD->isChecked();
  {
    const FlagGuard silent(mEvenDisabled_b);
    for (QSpinBox* box : numericUpDownMax) {
      box->setEnabled(on);
      if (!on) box->setValue(0);
    }
  }
  RefreshEDIDStructure();
}

void CEARoomConfiguration::checkBoxDisplay_CheckedChanged() {
  const bool on = checkBoxDisplay->isChecked();
  {
    const FlagGuard silent(mEvenDisabled_b);
    for (QSpinBox* box : numericUpDownDisplay) {
      box->setEnabled(on);
      // The guard holds back the write-back, not the Qt signals, so a value that changes to 0 here
      // still reaches its handler and refreshes the text of that axis.
      if (!on) box->setValue(0);
    }
  }
  RefreshEDIDStructure();
}

void CEARoomConfiguration::ShowReal(int axis) {
  textBoxDisplayReal[axis]->setText(CEASpeakerLocation::RealText(numericUpDownDisplay[axis]->value()));
}

void CEARoomConfiguration::numericUpDownDisplayX_ValueChanged() {
  ShowReal(0);
  RefreshEDIDStructure();
}

void CEARoomConfiguration::numericUpDownDisplayY_ValueChanged() {
  ShowReal(1);
  RefreshEDIDStructure();
}

void CEARoomConfiguration::numericUpDownDisplayZ_ValueChanged() {
  ShowReal(2);
  RefreshEDIDStructure();
}

void CEARoomConfiguration::FillControls() {
  const _CEAROOMCONFIGDATABLOCK* block = Block();
  if (block == nullptr) return;
  const uint8_t* data = block->Data_UB;
  // The flags first: their cascades reset the values, which are loaded after them.
  checkBoxSpeaker->setChecked((data[kFlags] & kRoomConfigSpeakerFlag) != 0);
  // Setting a box works even while it is disabled. A block whose speaker flag is clear but whose
  // other flags or mask bits are set is therefore shown as stored, and written back that way,
  // until a cascade clears it.
  checkBoxSLD->setChecked((data[kFlags] & kSLDFlag) != 0);
  checkBoxDisplay->setChecked((data[kFlags] & kDisplayFlag) != 0);
  numericUpDownSpeakerCount->setValue(data[kFlags] & kCountBits);
  for (int i = 0; i < kMaskBoxes; ++i) {
    checkBoxMask[i]->setChecked(((data[kMaskBoxTable[i].Byte] >> kMaskBoxTable[i].Bit) & 1) != 0);
  }
  for (int axis = 0; axis < 3; ++axis) {
    numericUpDownMax[axis]->setValue(data[kMax + axis]);
    // The byte is read as signed: 0xC0 shows as -64. WriteControls reverses this with the 0xFF
    // mask, which turns -64 back into 0xC0.
    numericUpDownDisplay[axis]->setValue(static_cast<int8_t>(data[kDisplay + axis]));
    // Loading a value equal to the present one sends no signal, so the text is refreshed
    // explicitly.
    ShowReal(axis);
  }
}

void CEARoomConfiguration::WriteControls() {
  _CEAROOMCONFIGDATABLOCK* block = Block();
  if (block == nullptr) return;
  uint8_t* data = block->Data_UB;
  std::array<uint8_t, 3> mask{};
  // Each mask byte starts from the bits no box names and then gains those of the checked boxes. A
  // stored byte 4 of 0xF5 starts as 0xF0; with TpBL/TpBR checked and BtFL/BtFR cleared it ends as
  // 0xF1.
  for (int b = 0; b < 3; ++b) mask[b] = static_cast<uint8_t>(data[kMask + b] & kUnnamedMaskBits[b]);
  for (int i = 0; i < kMaskBoxes; ++i) {
    if (!checkBoxMask[i]->isChecked()) continue;
    // The table counts bytes from the start of Data_UB, the local array from the first mask byte,
    // hence the subtraction.
    uint8_t& byte = mask[kMaskBoxTable[i].Byte - kMask];
    byte = static_cast<uint8_t>(byte | (1u << kMaskBoxTable[i].Bit));
  }
  data[0] = kCEAExtTagRoomConfig;
  data[kFlags] = static_cast<uint8_t>((checkBoxDisplay->isChecked() ? kDisplayFlag : 0) |
                                      (checkBoxSpeaker->isChecked() ? kRoomConfigSpeakerFlag : 0) |
                                      (checkBoxSLD->isChecked() ? kSLDFlag : 0) |
                                      (numericUpDownSpeakerCount->value() & kCountBits));
  for (int b = 0; b < 3; ++b) data[kMask + b] = mask[b];
  for (int axis = 0; axis < 3; ++axis) {
    data[kMax + axis] = static_cast<uint8_t>(numericUpDownMax[axis]->value());
    data[kDisplay + axis] = static_cast<uint8_t>(numericUpDownDisplay[axis]->value() & 0xFF);
  }
  // A short block (the form without maximum and display bytes) keeps its length; a value set
  // past it brings the bytes up to that value back.
  uint8_t length = std::clamp<uint8_t>(block->Length_UB, 1, kRoomConfigDataSize);
  // The last nonzero byte past the present length decides, and zero bytes before it are taken in
  // too. With a length of 5, a Z maximum of 20 in data[7] gives 8, and the X and Y maximums in
  // between become part of the block as 0. The length never shrinks here: setting the value back
  // to 0 keeps the 8.
  for (uint8_t i = length; i < kRoomConfigDataSize; ++i)
    if (data[i] != 0) length = static_cast<uint8_t>(i + 1);
  block->Length_UB = length;
}
