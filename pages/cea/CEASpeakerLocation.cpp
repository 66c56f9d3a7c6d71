/*
 * Edits the descriptors of a speaker location block one at a time, in the block itself. The
 * selector's index decides which descriptor FillControls shows and WriteControls stores.
 * Descriptors share a byte budget, and coordinates make one longer, so adding a descriptor or
 * turning coordinates on is checked for room first. The used size is recomputed from the record
 * before those checks and not counted along. Changes to the list go through AfterListChange, which
 * rebuilds the selector before the values are shown again.
 */
#include "pages/cea/CEASpeakerLocation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"
#include "widgets/UserDialogs.h"

#include <algorithm>

namespace {

// The position of a name is the speaker code in the low five bits of a descriptor's second byte,
// so the order is part of the data format. Codes 28 to 31 fit those bits but have no name here.
const char* const kSpeakerNameTexts[CEASpeakerLocation::kSpeakerNames] = {
    "Front Left",         "Front Right",      "Front Center",          "Low Frequency Effect 1",
    "Back Left",          "Back Right",       "Front Left of Center",  "Front Right of Center",
    "Back Center",        "Low Frequency Effect 2", "Side Left",       "Side Right",
    "Top Front Left",     "Top Front Right",  "Top Front Center",      "Top Center",
    "Top Back Left",      "Top Back Right",   "Top Side Left",         "Top Side Right",
    "Top Back Center",    "Bottom Front Center", "Bottom Front Left",  "Bottom Front Right",
    "Front Left Wide",    "Front Right Wide", "Left Surround",         "Right Surround",
};

const char* const kAxes[3] = {"X", "Y", "Z"};

// kChannelBits and kActiveBit belong to a descriptor's first byte, kSpeakerBits to its second.
constexpr uint8_t kChannelBits = 0x1F, kActiveBit = 0x20, kSpeakerBits = 0x1F;
constexpr int kChannels = 32;
// "+" adds a descriptor without coordinates: the extension must have room for its two bytes.
constexpr uint8_t kAddNeeds = kSpeakerLocationDescSize;
// A descriptor takes 2 bytes, 3 more with coordinates.
constexpr uint8_t kCoordinateBytes = kSpeakerLocationDescSizeXYZ - kSpeakerLocationDescSize;

}  // namespace

// An axis outside 0 to 2 is clamped to X or Z, so the array is not read out of bounds.
QString CEASpeakerLocation::PositionToolTip(int axis) {
  const QLatin1String a(kAxes[std::clamp(axis, 0, 2)]);
  return QStringLiteral(
             "Normalized position of this speaker on %1 axis relative to PLP represented by a Coordinate Value.\n"
             "The Real %1 Position represent the normalized parameter represented in 1.6 signed two's complement "
             "format.\nThe Unit Resolution of the axis can be computed as followed:\n%2max*(1/64).\n"
             "Range from -128 to 127.")
      .arg(a, a);
}

QString CEASpeakerLocation::RealToolTip() {
  return QStringLiteral(
      "This value must be multiplied to the Unit Resolution of the axis to obtain the real distance from the PLP");
}

// 0.015625 is 1/64, which a double holds exactly, so the shortest form shows no rounding noise:
// 127 gives 1.984375 and -128 gives -2.
QString CEASpeakerLocation::RealText(int coordinate) {
  return QLocale().toString(coordinate * 0.015625, 'g', QLocale::FloatingPointShortest);
}

CEASpeakerLocation::CEASpeakerLocation(const CEAEditorArgs& args, QWidget* parent)
    : CEABlockEditor(args, parent), mFromRefreshControl_B(args.Loaded_b) {
  BuildControls();
  SetToolTips();
  // The guard lasts to the end of the constructor. The selector's handler tests this flag, so
  // rebuilding the list below does not start a refresh of its own.
  const FlagGuard silent(mEvenDisabled_b);
  comboBoxChannelIndex->setCurrentIndex(0);
  comboBoxSpeakerIndex->setCurrentIndex(0);
  DisableNumerics();
  // With a count of 0 the group and the remove button stay disabled until a block with descriptors
  // is shown.
  EnableListButtons(0);
  if (!args.Loaded_b) {
    // A block just added comes with its first descriptor, shown at once.
    GenerateComboBoxAudioDescNb();
    // The selector must be rebuilt before this, since the fill takes the descriptor at its index.
    RefreshControlsValues();
  }
}

void CEASpeakerLocation::BuildControls() {
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(6, 6, 6, 6);
  auto* selectorRow = new QHBoxLayout;
  const Builders::SelectorRow selector =
      Builders::Selector(this, selectorRow,
                         {.Label = QStringLiteral("Speaker Location Descriptor:"),
                          .ListName = QStringLiteral("comboBoxSpeakerLocationDescNb"),
                          .AddName = QStringLiteral("buttonAddDesc"),
                          .RemoveName = QStringLiteral("buttonremoveDesc"),
                          .ButtonWidth = 32});
  comboBoxSpeakerLocationDescNb = selector.List;
  buttonAddDesc = selector.Add;
  buttonremoveDesc = selector.Remove;
  top->addLayout(selectorRow);

  groupBoxSpeakerLocation =
      Builders::Group(this, QStringLiteral("groupBoxSpeakerLocation"), QStringLiteral("Speaker Location"));
  auto* grid = new QGridLayout(groupBoxSpeakerLocation);
  grid->addWidget(new QLabel(QStringLiteral("Channel Index:"), groupBoxSpeakerLocation), 0, 0);
  comboBoxChannelIndex = Builders::List(groupBoxSpeakerLocation, QStringLiteral("comboBoxChannelIndex"));
  // The item index is the channel number itself, 0 to 31, which is what the five channel bits
  // hold.
  for (int c = 0; c < kChannels; ++c) comboBoxChannelIndex->addItem(QString::number(c));
  grid->addWidget(comboBoxChannelIndex, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Speaker Index:"), groupBoxSpeakerLocation), 1, 0);
  comboBoxSpeakerIndex = Builders::List(groupBoxSpeakerLocation, QStringLiteral("comboBoxSpeakerIndex"));
  for (const char* name : kSpeakerNameTexts) comboBoxSpeakerIndex->addItem(QLatin1String(name));
  grid->addWidget(comboBoxSpeakerIndex, 1, 1, 1, 3);
  checkBoxActive = Builders::Check(groupBoxSpeakerLocation, QStringLiteral("checkBoxActive"), QStringLiteral("Active"));
  checkBoxCoordinate =
      Builders::Check(groupBoxSpeakerLocation, QStringLiteral("checkBoxCoordinate"), QStringLiteral("Coordinates"));
  grid->addWidget(checkBoxActive, 2, 0);
  grid->addWidget(checkBoxCoordinate, 2, 1);
  for (int axis = 0; axis < 3; ++axis) {
    const QLatin1String a(kAxes[axis]);
    grid->addWidget(new QLabel(QStringLiteral("%1:").arg(a), groupBoxSpeakerLocation), 3 + axis, 0);
    // The range is that of a signed byte, the form in which a coordinate is stored.
    numericUpDownXYZ[axis] =
        Builders::Number(groupBoxSpeakerLocation, QStringLiteral("numericUpDown%1").arg(a), -128, 127);
    grid->addWidget(numericUpDownXYZ[axis], 3 + axis, 1);
    grid->addWidget(new QLabel(QStringLiteral("%1 Real:").arg(a), groupBoxSpeakerLocation), 3 + axis, 2);
    textBoxReal[axis] = new QLineEdit(groupBoxSpeakerLocation);
    textBoxReal[axis]->setObjectName(QStringLiteral("textBox%1Real").arg(a));
    textBoxReal[axis]->setReadOnly(true);
    textBoxReal[axis]->setMaximumWidth(90);
    // The text is set by hand because a number box that already stands at 0 sends no change
    // signal.
    textBoxReal[axis]->setText(RealText(0));
    grid->addWidget(textBoxReal[axis], 3 + axis, 3);
  }
  grid->setColumnStretch(4, 1);
  top->addWidget(groupBoxSpeakerLocation);
  top->addStretch(1);

  // Signals are connected after the lists are filled, because the first item added to an empty
  // list already changes its current index.
  const auto commit = [this] { RefreshEDIDStructure(); };
  connect(comboBoxChannelIndex, &QComboBox::currentIndexChanged, this, commit);
  connect(comboBoxSpeakerIndex, &QComboBox::currentIndexChanged, this, commit);
  connect(checkBoxActive, &QCheckBox::toggled, this, commit);
  // This box has its own handler because checking it makes the descriptor three bytes longer and
  // may have to be refused.
  connect(checkBoxCoordinate, &QCheckBox::toggled, this, [this] { checkBoxCoordinate_CheckedChanged(); });
  for (int axis = 0; axis < 3; ++axis) {
    connect(numericUpDownXYZ[axis], &QSpinBox::valueChanged, this, [this, axis] {
      // The real position is updated here whether or not the refresh that follows writes anything.
      ShowReal(axis);
      RefreshEDIDStructure();
    });
  }
  connect(comboBoxSpeakerLocationDescNb, &QComboBox::currentIndexChanged, this, [this] {
    // Picking another descriptor loads its values. While the flag is up, the index moves because
    // the code changes the list, and whoever raised the flag does the loading.
    if (!mEvenDisabled_b) RefreshControlsValues();
  });
  connect(buttonAddDesc, &QPushButton::clicked, this, [this] { buttonAddDesc_Click(); });
  connect(buttonremoveDesc, &QPushButton::clicked, this, [this] { buttonremoveDesc_Click(); });
}

void CEASpeakerLocation::SetToolTips() {
  for (int axis = 0; axis < 3; ++axis) {
    SetToolTip(numericUpDownXYZ[axis], PositionToolTip(axis));
    SetToolTip(textBoxReal[axis], RealToolTip());
  }
}

void CEASpeakerLocation::ShowReal(int axis) { textBoxReal[axis]->setText(RealText(numericUpDownXYZ[axis]->value())); }

void CEASpeakerLocation::EnabledNumerics() {
  for (QSpinBox* box : numericUpDownXYZ) box->setEnabled(true);
}

// Besides disabling the boxes this sets them to 0, so coordinates turned on again start from 0, 0,
// 0. ShowReal is called directly because a box already at 0 sends no signal.
void CEASpeakerLocation::DisableNumerics() {
  const FlagGuard silent(mEvenDisabled_b);
  for (int axis = 0; axis < 3; ++axis) {
    numericUpDownXYZ[axis]->setEnabled(false);
    numericUpDownXYZ[axis]->setValue(0);
    ShowReal(axis);
  }
}

void CEASpeakerLocation::ComputeDescriptorUsedSize() {
  const _CEASPEAKERLOCATIONDATABLOCK* block = Block();
  const unsigned bytes = block != nullptr ? SpeakerLocationDescBytes(block) : 0;
  // The cap keeps the cast from wrapping: 256 would turn into 0 and look like an empty block.
  mSizeUsedInBlock_UB = static_cast<uint8_t>(std::min(bytes, 255u));
}

// The add button depends on mSizeUsedInBlock_UB, so callers bring that up to date first. With 28
// bytes used another descriptor still fits the 30; with 29 it does not.
void CEASpeakerLocation::EnableListButtons(int count) {
  // The last descriptor stays: a block without any is not one to write (the tab's close mark
  // removes the block).
  buttonremoveDesc->setEnabled(count > 1);
  groupBoxSpeakerLocation->setEnabled(count > 0);
  // Another two-byte descriptor must still fit the block's 30 bytes.
  buttonAddDesc->setEnabled(mSizeUsedInBlock_UB + kSpeakerLocationDescSize <= kBudget);
}

// Rebuilds the selector from the record's count, capped at what the array holds, then the used
// size, then the buttons that depend on both.
void CEASpeakerLocation::GenerateComboBoxAudioDescNb() {
  const _CEASPEAKERLOCATIONDATABLOCK* block = Block();
  const int count = block != nullptr ? std::min<int>(block->SpeakerLocationDescNb_UB, kSpeakerLocationMaxDesc) : 0;
  RebuildSelector(comboBoxSpeakerLocationDescNb, count);
  ComputeDescriptorUsedSize();
  EnableListButtons(count);
}

void CEASpeakerLocation::FillControls() {
  const _CEASPEAKERLOCATIONDATABLOCK* block = Block();
  if (block == nullptr) return;
  // The budget follows the record, so no refill or refused edit can make it drift.
  ComputeDescriptorUsedSize();
  mFromRefreshControl_B = false;
  const int count = std::min<int>(block->SpeakerLocationDescNb_UB, kSpeakerLocationMaxDesc);
  EnableListButtons(count);
  if (count == 0) return;
  // An empty selector has index -1, which becomes 0, and an index left over from a longer list
  // becomes the last descriptor.
  const int i = std::clamp(comboBoxSpeakerLocationDescNb->currentIndex(), 0, count - 1);
  const _CEASPEAKERLOCATIONDESCRIPTOR& d = block->SpeakerLocationDesc_X[i];
  comboBoxChannelIndex->setCurrentIndex(d.Data_UB[0] & kChannelBits);
  checkBoxActive->setChecked((d.Data_UB[0] & kActiveBit) != 0);
  {
    const QSignalBlocker quiet(checkBoxCoordinate);  // loading never touches the budget
    // With the signal on, checkBoxCoordinate_CheckedChanged would ask for three more bytes
    // although the record already counts them. In a full block, 30 + 3 exceeds 30 and the box
    // would be unchecked again.
    checkBoxCoordinate->setChecked(d.Coordinates_B != 0);
  }
  if (d.Coordinates_B != 0) {
    EnabledNumerics();
    for (int axis = 0; axis < 3; ++axis) {
      // The cast restores the sign: a stored 0xE0 becomes -32, shown as -0.5.
      numericUpDownXYZ[axis]->setValue(static_cast<int8_t>(d.Data_UB[2 + axis]));
      ShowReal(axis);
    }
  } else {
    DisableNumerics();
  }
  // An index the list does not name shows no name, and is written back as it was.
  const int speaker = d.Data_UB[1] & kSpeakerBits;
  comboBoxSpeakerIndex->setCurrentIndex(speaker < kSpeakerNames ? speaker : -1);
}

// Stores the controls in the selected descriptor and leaves the others alone. With no descriptor
// there is nothing to write to.
void CEASpeakerLocation::WriteControls() {
  _CEASPEAKERLOCATIONDATABLOCK* block = Block();
  if (block == nullptr) return;
  const int count = std::min<int>(block->SpeakerLocationDescNb_UB, kSpeakerLocationMaxDesc);
  if (count == 0) return;
  const int i = std::clamp(comboBoxSpeakerLocationDescNb->currentIndex(), 0, count - 1);
  _CEASPEAKERLOCATIONDESCRIPTOR& d = block->SpeakerLocationDesc_X[i];
  const bool coordinates = checkBoxCoordinate->isChecked();
  // The flag and the coordinates bit in the first byte are set from the same box and must agree.
  // Channel 5, active and without coordinates, gives 0x05 | 0x20 = 0x25, plus bit 7 if it was set
  // before.
  d.Coordinates_B = coordinates ? 1 : 0;
  // The reserved bits (byte 1 bit 7, byte 2 bits 7..5) stay as they were read.
  d.Data_UB[0] = static_cast<uint8_t>((d.Data_UB[0] & 0x80) | (comboBoxChannelIndex->currentIndex() & kChannelBits) |
                                      (checkBoxActive->isChecked() ? kActiveBit : 0) |
                                      (coordinates ? kSpeakerLocationCoordinatesBit : 0));
  const int speaker = comboBoxSpeakerIndex->currentIndex();
  // Index -1 stands for a code without a name and leaves the byte alone. Otherwise the upper three
  // bits survive: 0x63 with index 4 becomes 0x64.
  if (speaker >= 0) d.Data_UB[1] = static_cast<uint8_t>((d.Data_UB[1] & ~kSpeakerBits) | (speaker & kSpeakerBits));
  for (int axis = 0; axis < 3; ++axis) {
    // Negative values are stored as two's complement, so -32 becomes 0xE0. Without coordinates the
    // bytes are cleared, so no old position stays behind.
    d.Data_UB[2 + axis] = coordinates ? static_cast<uint8_t>(numericUpDownXYZ[axis]->value() & 0xFF) : 0;
  }
}

void CEASpeakerLocation::ShowNotEnoughSpace() {
  UserDialogs::show(this, QStringLiteral("Information"),
                    QStringLiteral("Not enough space in block.\nYou have to add a new Speaker Data Block."),
                    QMessageBox::Information);
}

// The size is taken while the record still holds the descriptor's old form, so turning coordinates
// on adds three to it: 27 used bytes give 30 and pass, 28 give 31 and are refused.
void CEASpeakerLocation::checkBoxCoordinate_CheckedChanged() {
  ComputeDescriptorUsedSize();
  if (checkBoxCoordinate->isChecked()) {
    // The three bytes must fit both the block's 30 and the extension's free space.
    if (mSizeUsedInBlock_UB + kCoordinateBytes > kBudget || !HasEmptySpace(kCoordinateBytes)) {
      ShowNotEnoughSpace();
      // Without the blocker, unchecking the box would enter this method again and go on to its
      // refresh.
      const QSignalBlocker quiet(checkBoxCoordinate);
      checkBoxCoordinate->setChecked(false);
      DisableNumerics();
      return;  // nothing changed, so nothing to write
    }
    EnabledNumerics();
  } else {
    DisableNumerics();
  }
  // The refresh comes before the size is computed again, so that the add button is judged by the
  // descriptor's new length.
  RefreshEDIDStructure();
  const _CEASPEAKERLOCATIONDATABLOCK* block = Block();
  ComputeDescriptorUsedSize();
  EnableListButtons(block != nullptr ? block->SpeakerLocationDescNb_UB : 0);
}

// Runs after the record's descriptor count has changed. The selector has to match the new count
// before the values are loaded, as its index picks the descriptor.
void CEASpeakerLocation::AfterListChange() {
  GenerateComboBoxAudioDescNb();
  Commit();
  RefreshControlsValues();
}

void CEASpeakerLocation::buttonAddDesc_Click() {
  _CEASPEAKERLOCATIONDATABLOCK* block = Block();
  if (block == nullptr) return;
  ComputeDescriptorUsedSize();
  if (!HasEmptySpace(kAddNeeds) || mSizeUsedInBlock_UB + kSpeakerLocationDescSize > kBudget ||
      block->SpeakerLocationDescNb_UB >= kSpeakerLocationMaxDesc) {
    ShowNotEnoughSpace();
    return;
  }
  // The slot may still hold a removed descriptor, so it is reset before the count takes it in. The
  // new one has channel 0, speaker code 0, and is inactive without coordinates. The check above
  // keeps the index inside the array.
  block->SpeakerLocationDesc_X[block->SpeakerLocationDescNb_UB] = _CEASPEAKERLOCATIONDESCRIPTOR{};
  ++block->SpeakerLocationDescNb_UB;
  AfterListChange();
}

// Removes the last descriptor, whichever one is selected. Its data stays in the array beyond the
// count until an add resets the slot.
void CEASpeakerLocation::buttonremoveDesc_Click() {
  _CEASPEAKERLOCATIONDATABLOCK* block = Block();
  if (block == nullptr || block->SpeakerLocationDescNb_UB <= 1) return;
  // A count above the array's limit is first brought down to it, so the result indexes real
  // descriptors.
  block->SpeakerLocationDescNb_UB =
      static_cast<uint8_t>(std::min<int>(block->SpeakerLocationDescNb_UB, kSpeakerLocationMaxDesc) - 1);
  AfterListChange();
}
