/*
 * Edits the short audio descriptors of a CEA audio block, one at a time. The selector list picks a
 * descriptor, `FillControls` copies it into the widgets and `WriteControls` copies the widgets
 * back. The format list decides through `ApplyFormatItem` which detail groups can be edited, using
 * the table `kFormats`, whose row numbers are also the list's item numbers. Adding or removing a
 * descriptor changes the block first, then rebuilds the selector, then commits. Both directions
 * find their target through `SelectedDescriptor`, which gives null when there is nothing to edit.
 */
#include "pages/cea/CEAAudio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "cea/codec/cea_audio.h"
#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"
#include "widgets/PageLayout.h"

namespace {

// One row of the format list. `Groups` is a bit set, so a format can enable several detail groups
// at once, as the MPEG Surround rows do, or none, as DRA does.
struct FormatItem {
  const char* Text;
  uint8_t Code_UB;
  uint8_t Extension_UB;  // looked at with code 15 only
  unsigned Groups;       // bit g: detail group g is enabled
};

constexpr unsigned G(int group) { return 1u << group; }
constexpr int kBitDepth = CEAAudio::BitDepth, kBitRate = CEAAudio::BitRate, kFormatDependent = CEAAudio::FormatDependent,
              kProfile = CEAAudio::Profile, kAAC = CEAAudio::AACFrameLengths, kMPS = CEAAudio::MPEGSurround,
              kMPEGH = CEAAudio::MPEGH;

// These are row positions in kFormats. Inserting or moving a row means adjusting them and
// kFirstExtensionItem, or the special cases in `ApplyFormatItem` would apply to the wrong format.
constexpr int kMPEGHItem = 20;
constexpr int kAC4Item = 21;
constexpr int kLPCM3DItem = 22;
// Item 14 onwards have format code 15 and carry their format in the extension code.
constexpr int kFirstExtensionItem = 14;

// The order matters: rows 0 to 13 hold codes 1 to 14 in sequence, so that `FormatItemOf` can
// compute the row as code - 1. The groups of a row must also agree with the branches in
// `FillControls`, which choose by code and extension which detail widgets to load.
constexpr std::array<FormatItem, 23> kFormats = {{
    {"L-PCM", 1, 0, G(kBitDepth)},
    {"AC-3", 2, 0, G(kBitRate)},
    {"MPEG-1", 3, 0, G(kBitRate)},
    {"MP3", 4, 0, G(kBitRate)},
    {"MPEG2", 5, 0, G(kBitRate)},
    {"AAC LC", 6, 0, G(kBitRate)},
    {"DTS", 7, 0, G(kBitRate)},
    {"ATRAC", 8, 0, G(kBitRate)},
    {"One Bit Audio", 9, 0, G(kFormatDependent)},
    {"Enhanced AC-3", 10, 0, G(kFormatDependent)},
    {"DTS-HD", 11, 0, G(kFormatDependent)},
    {"MAT", 12, 0, G(kFormatDependent)},
    {"DST", 13, 0, G(kFormatDependent)},
    {"WMA Pro", 14, 0, G(kProfile)},
    {"MPEG-4 HE AAC", 15, 4, G(kAAC)},
    {"MPEG-4 HE AAC v2", 15, 5, G(kAAC)},
    {"MPEG-4 AAC LC", 15, 6, G(kAAC)},
    {"DRA", 15, 7, 0},
    {"MPEG-4 HE AAC + MPEG Surround", 15, 8, G(kAAC) | G(kMPS)},
    {"MPEG-4 AAC LC + MPEG Surround", 15, 10, G(kAAC) | G(kMPS)},
    {"MPEG-H 3D Audio", 15, 11, G(kMPEGH)},
    {"AC-4", 15, 12, G(kFormatDependent)},
    {"L-PCM 3D Audio", 15, 13, G(kBitDepth)},
}};

// The channel box holds what the format can carry: five bits for L-PCM 3D, three otherwise.
constexpr int kMaxChannels = 8;
constexpr int kMaxChannels3D = 32;
// The level box offers levels 0..5; a loaded level 6 or 7 is shown as it is.
constexpr int kMaxLevel = 5;
constexpr int kBitRateStep = 8;
// The rate is stored in one byte, so the box ends at 255 * 8 = 2040 kHz.
constexpr int kMaxBitRate = 255 * kBitRateStep;

// Bit rate in kHz to units of 8 kHz, halves to the even unit.
uint8_t BitRateUnits(int kHz) {
  // For example 640 gives 80 units exactly. 100 is 12 units with 4 left over, a tie that stays at
  // the even 12; 108 is 13 units with 4 left over, a tie that goes up to 14.
  int units = kHz / kBitRateStep;
  const int rest = kHz % kBitRateStep;
  if (rest * 2 > kBitRateStep || (rest * 2 == kBitRateStep && units % 2 == 1)) ++units;
  return static_cast<uint8_t>(std::min(units, 255));
}

// A group holding one labelled number box at its natural width.
void AddNumberRow(QGroupBox* group, const QString& label, QSpinBox* box) {
  auto* form = new QFormLayout(group);
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->addRow(label, box);
}

// Flags are written as exactly 0 or 1, while `FillControls` takes any non-zero value as ticked.
int32_t Tick(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

}  // namespace

int CEAAudio::FormatItemOf(uint8_t code, uint8_t extension) {
  // Code 10 gives item 9. With code 15 the extension decides: extension 11 gives item 20, and
  // extension 9, which no row has, gives -1. Code 0 also gives -1, which as a list index means no
  // selection.
  if (code >= 1 && code <= 14) return code - 1;
  if (code != 15) return -1;
  for (int i = kFirstExtensionItem; i < static_cast<int>(kFormats.size()); ++i) {
    if (kFormats[static_cast<std::size_t>(i)].Extension_UB == extension) return i;
  }
  return -1;
}

CEAAudio::CEAAudio(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  auto* selector = new QHBoxLayout;
  const Builders::SelectorRow row = Builders::Selector(this, selector,
                                                       {.Label = QStringLiteral("Audio data"),
                                                        .ListName = QStringLiteral("comboBoxCEAShortAudioBlockNbr"),
                                                        .AddName = QStringLiteral("buttonAddDesc"),
                                                        .RemoveName = QStringLiteral("buttonremoveDesc"),
                                                        .ButtonWidth = 32});
  comboBoxCEAShortAudioBlockNbr = row.List;
  buttonAddDesc = row.Add;
  buttonremoveDesc = row.Remove;

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(selector);
  layout->addWidget(BuildDetails());
  layout->addStretch(1);
  // Tight margins and spacing, so that every group fits the tab without scrolling.
  PageLayout::TightAll(this, 3);
  SetToolTips();
  // Connected only after the lists are filled and the ranges set, so that the signals sent while
  // building reach no handler of this class.
  ConnectHandlers();
  // The first descriptor is selected and shown from the start, also in a block just added.
  GenerateComboBoxAudioDescNb();
}

QGroupBox* CEAAudio::BuildDetails() {
  groupBoxAudioDetails = Builders::Group(this, QStringLiteral("groupBoxAudioDetails"), QStringLiteral("Audio Details"));
  QWidget* details = groupBoxAudioDetails;
  comboBoxAudioFormat = Builders::List(details, QStringLiteral("comboBoxAudioFormat"));
  // Items are added in table order, which is what lets a list index be used directly as an index
  // into kFormats.
  for (const FormatItem& f : kFormats) comboBoxAudioFormat->addItem(QLatin1String(f.Text));
  numericUpDownChannelNb = Builders::Number(details, QStringLiteral("numericUpDownChannelNb"), 1, kMaxChannels);
  auto* top = new QFormLayout;
  top->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  top->addRow(QStringLiteral("Audio Format:"), comboBoxAudioFormat);
  top->addRow(QStringLiteral("Max Number of Channels:"), numericUpDownChannelNb);
  QGroupBox* rates = BuildRates(details);
  // Has to run before the layout below, which takes the group boxes from mpDetailGroups_O that
  // this call stores there.
  BuildDetailGroups(details);

  // The format and its rates on top; the detail groups in three columns below.
  auto& g = mpDetailGroups_O;
  auto* detailsLayout = new QGridLayout(groupBoxAudioDetails);
  detailsLayout->addLayout(top, 0, 0, 1, 2);
  detailsLayout->addWidget(g[BitDepth], 0, 2);
  detailsLayout->addWidget(rates, 1, 0, 1, 3);
  detailsLayout->addWidget(g[BitRate], 2, 0);
  detailsLayout->addWidget(g[FormatDependent], 2, 1);
  detailsLayout->addWidget(g[Profile], 2, 2);
  detailsLayout->addWidget(g[AACFrameLengths], 3, 0);
  detailsLayout->addWidget(g[MPEGSurround], 3, 1);
  detailsLayout->addWidget(g[MPEGH], 3, 2);
  // L-PCM, the first format of the list, uses only the bit depths.
  for (int i = 0; i < DetailGroupNb; ++i) g[static_cast<std::size_t>(i)]->setEnabled(i == BitDepth);
  return groupBoxAudioDetails;
}

QGroupBox* CEAAudio::BuildRates(QWidget* details) {
  auto* rates =
      Builders::Group(details, QStringLiteral("groupBoxSamplingFrequency"), QStringLiteral("Sampling Frequency"));
  checkBox192kHz = Builders::Check(rates, QStringLiteral("checkBox192kHz"), QStringLiteral("192 kHz"));
  checkBox176kHz = Builders::Check(rates, QStringLiteral("checkBox176kHz"), QStringLiteral("176 kHz"));
  checkBox96kHz = Builders::Check(rates, QStringLiteral("checkBox96kHz"), QStringLiteral("96 kHz"));
  checkBox88kHz = Builders::Check(rates, QStringLiteral("checkBox88kHz"), QStringLiteral("88 kHz"));
  checkBox48kHz = Builders::Check(rates, QStringLiteral("checkBox48kHz"), QStringLiteral("48 kHz"));
  checkBox44kHz = Builders::Check(rates, QStringLiteral("checkBox44kHz"), QStringLiteral("44 kHz"));
  checkBox32kHz = Builders::Check(rates, QStringLiteral("checkBox32kHz"), QStringLiteral("32 kHz"));
  auto* ratesLayout = new QGridLayout(rates);
  QCheckBox* const rateBoxes[] = {checkBox192kHz, checkBox176kHz, checkBox96kHz, checkBox88kHz,
                                  checkBox48kHz,  checkBox44kHz,  checkBox32kHz};
  // Four boxes to a row: 192, 176, 96 and 88 kHz on top, 48, 44 and 32 kHz below.
  for (int i = 0; i < 7; ++i) ratesLayout->addWidget(rateBoxes[i], i / 4, i % 4);
  return rates;
}

void CEAAudio::BuildDetailGroups(QWidget* details) {
  auto& g = mpDetailGroups_O;
  g[BitDepth] = Builders::Group(details, QStringLiteral("groupBoxBitDepth"), QStringLiteral("Bit Depth"));
  checkBox24bit = Builders::Check(g[BitDepth], QStringLiteral("checkBox24bit"), QStringLiteral("24 bit"));
  checkBox20bit = Builders::Check(g[BitDepth], QStringLiteral("checkBox20bit"), QStringLiteral("20 bit"));
  checkBox16bit = Builders::Check(g[BitDepth], QStringLiteral("checkBox16bit"), QStringLiteral("16 bit"));
  auto* depth = new QHBoxLayout(g[BitDepth]);
  for (QCheckBox* b : {checkBox24bit, checkBox20bit, checkBox16bit}) depth->addWidget(b);

  g[BitRate] = Builders::Group(details, QStringLiteral("groupBoxBitRate"), QStringLiteral("Bit Rate"));
  numericUpDownBitRate = Builders::Number(g[BitRate], QStringLiteral("numericUpDownBitRate"), 0, kMaxBitRate);
  // The step affects only the arrows and keys. A typed rate need not be a multiple of 8, which is
  // why `WriteControls` rounds it through `BitRateUnits`.
  numericUpDownBitRate->setSingleStep(kBitRateStep);
  AddNumberRow(g[BitRate], QStringLiteral("Maximum Bit Rate:"), numericUpDownBitRate);

  g[FormatDependent] = Builders::Group(details, QStringLiteral("groupBoxFormatDependent"),
                                       QStringLiteral("Audio Format Code Dependent"));
  numericUpDownFormatDependent =
      Builders::Number(g[FormatDependent], QStringLiteral("numericUpDownFormatDependent"), 0, 255);
  AddNumberRow(g[FormatDependent], QStringLiteral("Value:"), numericUpDownFormatDependent);

  g[Profile] = Builders::Group(details, QStringLiteral("groupBoxProfile"), QStringLiteral("Profile"));
  numericUpDownProfile = Builders::Number(g[Profile], QStringLiteral("numericUpDownProfile"), 0, 7);
  AddNumberRow(g[Profile], QStringLiteral("Profile:"), numericUpDownProfile);

  g[AACFrameLengths] =
      Builders::Group(details, QStringLiteral("groupBoxAACFrameLengths"), QStringLiteral("AAC Audio Frame Lengths"));
  checkBox1024 = Builders::Check(g[AACFrameLengths], QStringLiteral("checkBox1024"), QStringLiteral("1024"));
  checkBox960 = Builders::Check(g[AACFrameLengths], QStringLiteral("checkBox960"), QStringLiteral("960"));
  auto* aac = new QHBoxLayout(g[AACFrameLengths]);
  aac->addWidget(checkBox1024);
  aac->addWidget(checkBox960);
  aac->addStretch(1);

  g[MPEGSurround] = Builders::Group(details, QStringLiteral("groupBoxMPEGSurround"), QStringLiteral("MPEG Surround"));
  checkBoxMPS = Builders::Check(g[MPEGSurround], QStringLiteral("checkBoxMPS"), QStringLiteral("MPS"));
  (new QHBoxLayout(g[MPEGSurround]))->addWidget(checkBoxMPS);

  g[MPEGH] = Builders::Group(details, QStringLiteral("groupBoxMPEGH"), QStringLiteral("MPEG-H 3D Audio"));
  checkBoxBP = Builders::Check(g[MPEGH], QStringLiteral("checkBoxBP"), QStringLiteral("BP"));
  checkBoxLCP = Builders::Check(g[MPEGH], QStringLiteral("checkBoxLCP"), QStringLiteral("LCP"));
  numericUpDownAudioLevel = Builders::Number(g[MPEGH], QStringLiteral("numericUpDownAudioLevel"), 0, kMaxLevel);
  auto* mpegh = new QHBoxLayout(g[MPEGH]);
  mpegh->addWidget(checkBoxBP);
  mpegh->addWidget(checkBoxLCP);
  mpegh->addWidget(new QLabel(QStringLiteral("Audio level:"), g[MPEGH]));
  mpegh->addWidget(numericUpDownAudioLevel);
  mpegh->addStretch(1);
}

void CEAAudio::SetToolTips() {
  SetToolTip(comboBoxCEAShortAudioBlockNbr, QStringLiteral("Actual Audio Block"));
  SetToolTip(buttonAddDesc, QStringLiteral("Add Audio Block"));
  SetToolTip(buttonremoveDesc, QStringLiteral("Remove Audio Block"));
  SetToolTip(numericUpDownChannelNb, QStringLiteral("Maximum number of Channels"));
  SetToolTip(numericUpDownBitRate, QStringLiteral("Maximum Bit Rate in kHz, Increments of 8kHZ"));
  SetToolTip(checkBox960, QStringLiteral("AAC audio frame lengths"));
  SetToolTip(checkBox1024, QStringLiteral("AAC audio frame lengths"));
  SetToolTip(checkBoxMPS, QStringLiteral("Indicate whether the Sink supports implicit or both implicit and explicit "
                                         "signaling of MPEG Surround data"));
  SetToolTip(checkBoxBP, QStringLiteral("Indicate support for the MPEG-H 3D Audio Low Complexity Profile"));
  SetToolTip(checkBoxLCP, QStringLiteral("Indicate support for the MPEG-H 3D Audio Baseline Profile"));
  SetToolTip(numericUpDownAudioLevel,
             QStringLiteral("Maximal supported MPEG-H 3D Audio level 1 to level 6 with 0 = Unspecified"));
}

void CEAAudio::ConnectHandlers() {
  connect(comboBoxCEAShortAudioBlockNbr, &QComboBox::currentIndexChanged, this,
          &CEAAudio::comboBoxCEAShortAudioBlockNbr_SelectedIndexChanged);
  connect(comboBoxAudioFormat, &QComboBox::currentIndexChanged, this,
          &CEAAudio::comboBoxAudioFormat_SelectedIndexChanged);
  connect(buttonAddDesc, &QPushButton::clicked, this, &CEAAudio::buttonAddDesc_Click);
  connect(buttonremoveDesc, &QPushButton::clicked, this, &CEAAudio::buttonremoveDesc_Click);
  // These signals also fire when code changes a widget, not only on user input. A new check box or
  // number box must be added to one of these two lists, or its edits would not start a write-back.
  for (QCheckBox* b : {checkBox192kHz, checkBox176kHz, checkBox96kHz, checkBox88kHz, checkBox48kHz, checkBox44kHz,
                       checkBox32kHz, checkBox24bit, checkBox20bit, checkBox16bit, checkBox1024, checkBox960,
                       checkBoxMPS, checkBoxBP, checkBoxLCP})
    connect(b, &QCheckBox::toggled, this, [this] { RefreshEDIDStructure(); });
  for (QSpinBox* n : {numericUpDownChannelNb, numericUpDownBitRate, numericUpDownFormatDependent,
                      numericUpDownProfile, numericUpDownAudioLevel})
    connect(n, &QSpinBox::valueChanged, this, [this] { RefreshEDIDStructure(); });
}

_CEASHORTAUDIODESCRIPTOR* CEAAudio::SelectedDescriptor() const {
  _CEAAUDIOBLOCK* element = Element(&_CEAEXTENSION::pAudioBlock_X);
  if (element == nullptr) return nullptr;
  // The stored count is capped at the size of the array, so that a larger count cannot lead to an
  // entry beyond its end. The result points into the block itself, so writing through it changes
  // the block directly.
  const int count = std::min<int>(element->ShortAudioDescNb_UB, kCEAAudioMaxSAD);
  const int i = comboBoxCEAShortAudioBlockNbr->currentIndex();
  return i >= 0 && i < count ? &element->ShortAudioDesc_X[i] : nullptr;
}

void CEAAudio::UpdateButtons(int count) {
  // Remove is disabled at one descriptor, so the button cannot empty the block. Add is disabled
  // once the array is full.
  buttonremoveDesc->setEnabled(count > 1);
  buttonAddDesc->setEnabled(count < kCEAAudioMaxSAD);
}

void CEAAudio::GenerateComboBoxAudioDescNb() {
  const _CEAAUDIOBLOCK* element = Element(&_CEAEXTENSION::pAudioBlock_X);
  // A missing block counts as zero descriptors, which leaves the selector empty and, through
  // `FillControls`, the details disabled.
  const int count = element != nullptr ? std::min<int>(element->ShortAudioDescNb_UB, kCEAAudioMaxSAD) : 0;
  RebuildSelector(comboBoxCEAShortAudioBlockNbr, count);
  // The rebuild may leave the selection where it was while the descriptors changed.
  RefreshControlsValues();
}

void CEAAudio::comboBoxCEAShortAudioBlockNbr_SelectedIndexChanged() {
  // Also during a rebuild: the widgets must never show a descriptor other than the selected one.
  RefreshControlsValues();
}

void CEAAudio::ApplyFormatItem(int item) {
  // Everything goes back to a common starting state first, so that no restriction of the previous
  // format stays behind. Disabling a group does not clear its widgets; they keep their values.
  for (QGroupBox* group : mpDetailGroups_O) group->setEnabled(false);
  numericUpDownChannelNb->setEnabled(true);
  for (QCheckBox* b : {checkBox32kHz, checkBox88kHz, checkBox176kHz}) b->setEnabled(true);
  {
    // A narrower range may clamp the shown count; the write-back that follows stores it.
    const FlagGuard silent(mEvenDisabled_b);
    // Going from L-PCM 3D with 24 channels to AC-3 lowers the maximum to 8 and the box drops to 8.
    // The flag is up meanwhile because that drop sends a change signal before the detail groups
    // match the new format.
    numericUpDownChannelNb->setMaximum(item == kLPCM3DItem ? kMaxChannels3D : kMaxChannels);
  }
  // With no item selected all detail groups stay disabled, while the channel count and the
  // sampling rates remain editable.
  if (item < 0 || item >= static_cast<int>(kFormats.size())) return;
  const unsigned groups = kFormats[static_cast<std::size_t>(item)].Groups;
  for (int i = 0; i < DetailGroupNb; ++i) {
    if (groups & G(i)) mpDetailGroups_O[static_cast<std::size_t>(i)]->setEnabled(true);
  }
  // For MPEG-H and AC-4 the channel count is locked but still shown, and `WriteControls` still
  // stores the shown value. AC-4 also locks the 32, 88 and 176 kHz boxes without unticking them.
  if (item == kMPEGHItem) numericUpDownChannelNb->setEnabled(false);
  if (item == kAC4Item) {
    numericUpDownChannelNb->setEnabled(false);
    for (QCheckBox* b : {checkBox32kHz, checkBox88kHz, checkBox176kHz}) b->setEnabled(false);
  }
}

void CEAAudio::comboBoxAudioFormat_SelectedIndexChanged() {
  // The groups and the channel range are settled before the write-back, so that it stores a
  // channel count the new format allows.
  ApplyFormatItem(comboBoxAudioFormat->currentIndex());
  RefreshEDIDStructure();
}

void CEAAudio::FillControls() {
  const _CEAAUDIOBLOCK* element = Element(&_CEAEXTENSION::pAudioBlock_X);
  const int count = element != nullptr ? std::min<int>(element->ShortAudioDescNb_UB, kCEAAudioMaxSAD) : 0;
  // Done before the early return below, so that the buttons are also right when no descriptor is
  // selected.
  UpdateButtons(count);
  const _CEASHORTAUDIODESCRIPTOR* d = SelectedDescriptor();
  groupBoxAudioDetails->setEnabled(d != nullptr);
  if (d == nullptr) return;

  // A format the list does not name selects no item, so that no edit recodes it.
  const int item = FormatItemOf(d->AudioFormatCode_UB, d->AudioFormatCodeExt_UB);
  comboBoxAudioFormat->setCurrentIndex(item);
  // Called directly as well, because setting the list to the index it already has sends no signal.
  // It must come before the channel count is set: with the maximum still at 8, a stored count of
  // 24 would be cut to 8.
  ApplyFormatItem(item);

  numericUpDownChannelNb->setValue(d->MaxChannelNb_UB);
  checkBox192kHz->setChecked(d->Freq192kHz_B != 0);
  checkBox176kHz->setChecked(d->Freq176kHz_B != 0);
  checkBox96kHz->setChecked(d->Freq96kHz_B != 0);
  checkBox88kHz->setChecked(d->Freq88kHz_B != 0);
  checkBox48kHz->setChecked(d->Freq48kHz_B != 0);
  checkBox44kHz->setChecked(d->Freq44kHz_B != 0);
  checkBox32kHz->setChecked(d->Freq32kHz_B != 0);

  const uint8_t code = d->AudioFormatCode_UB;
  // The extension counts only with code 15. For other codes it is taken as 0, so that a leftover
  // value in the record cannot influence the choice below.
  const uint8_t ext = code == 15 ? d->AudioFormatCodeExt_UB : 0;
  // Only the widgets the format uses are loaded; those of other groups keep what they showed
  // before. DRA and formats the list does not name match no branch, so nothing beyond the channel
  // count and the rates is loaded for them.
  if (code == 1 || (code == 15 && ext == 13)) {
    checkBox24bit->setChecked(d->Size24Bit_B != 0);
    checkBox20bit->setChecked(d->Size20Bit_B != 0);
    checkBox16bit->setChecked(d->Size16Bit_B != 0);
  } else if (code >= 2 && code <= 8) {
    // 80 units show as 640 kHz. The product is a multiple of 8, so writing it back unchanged gives
    // the same 80 units.
    numericUpDownBitRate->setValue(d->MaxBitRate_UB * kBitRateStep);
  } else if ((code >= 9 && code <= 13) || (code == 15 && ext == 12)) {
    numericUpDownFormatDependent->setValue(d->FormatDependent_UB);
  } else if (code == 14) {
    numericUpDownProfile->setValue(d->Profile_UB);
  } else if (code == 15 && (ext == 4 || ext == 5 || ext == 6 || ext == 8 || ext == 10)) {
    checkBox960->setChecked(d->FrameLength960_B != 0);
    checkBox1024->setChecked(d->FrameLength1024_B != 0);
    if (ext == 8 || ext == 10) checkBoxMPS->setChecked(d->MPS_B != 0);
  } else if (code == 15 && ext == 11) {
    checkBoxLCP->setChecked(d->MPEGH_LCP_B != 0);
    checkBoxBP->setChecked(d->MPEGH_BP_B != 0);
    // The maximum is set before the value, or a stored level 7 would be cut to 5. For a stored
    // level 3 the maximum goes back to 5, which undoes the widening made for an earlier
    // descriptor.
    numericUpDownAudioLevel->setMaximum(std::max<int>(kMaxLevel, d->MPEGHLevel_UB & 7));
    numericUpDownAudioLevel->setValue(d->MPEGHLevel_UB & 7);
  }
}

void CEAAudio::WriteControls() {
  _CEASHORTAUDIODESCRIPTOR* d = SelectedDescriptor();
  if (d == nullptr) return;
  const int item = comboBoxAudioFormat->currentIndex();
  // With no item selected neither branch runs, and the stored format code and extension stay as
  // they are. Items 0 to 13 set only the code and leave the extension alone.
  if (item >= 0 && item < kFirstExtensionItem) {
    d->AudioFormatCode_UB = kFormats[static_cast<std::size_t>(item)].Code_UB;
  } else if (item >= kFirstExtensionItem && item < static_cast<int>(kFormats.size())) {
    d->AudioFormatCode_UB = 15;
    d->AudioFormatCodeExt_UB = kFormats[static_cast<std::size_t>(item)].Extension_UB;
  }
  // From here on every field is written whatever the format is, including those whose group is
  // disabled; such fields receive the value their widget currently holds.
  d->MaxChannelNb_UB = static_cast<uint8_t>(numericUpDownChannelNb->value());
  d->Size24Bit_B = Tick(checkBox24bit);
  d->Size20Bit_B = Tick(checkBox20bit);
  d->Size16Bit_B = Tick(checkBox16bit);
  d->MaxBitRate_UB = BitRateUnits(numericUpDownBitRate->value());
  d->Freq192kHz_B = Tick(checkBox192kHz);
  d->Freq176kHz_B = Tick(checkBox176kHz);
  d->Freq96kHz_B = Tick(checkBox96kHz);
  d->Freq88kHz_B = Tick(checkBox88kHz);
  d->Freq48kHz_B = Tick(checkBox48kHz);
  d->Freq44kHz_B = Tick(checkBox44kHz);
  d->Freq32kHz_B = Tick(checkBox32kHz);
  d->FormatDependent_UB = static_cast<uint8_t>(numericUpDownFormatDependent->value());
  d->Profile_UB = static_cast<uint8_t>(numericUpDownProfile->value());
  d->FrameLength960_B = Tick(checkBox960);
  d->FrameLength1024_B = Tick(checkBox1024);
  d->MPS_B = Tick(checkBoxMPS);
  d->MPEGH_BP_B = Tick(checkBoxBP);
  d->MPEGH_LCP_B = Tick(checkBoxLCP);
  d->MPEGHLevel_UB = static_cast<uint8_t>(numericUpDownAudioLevel->value());
}

void CEAAudio::buttonAddDesc_Click() {
  _CEAAUDIOBLOCK* element = Element(&_CEAEXTENSION::pAudioBlock_X);
  if (element == nullptr || mEvenDisabled_b) return;
  // A short audio descriptor takes three bytes, so both that much free space and a free array
  // entry are needed. If either is lacking, the click changes nothing.
  if (!HasEmptySpace(3) || element->ShortAudioDescNb_UB >= kCEAAudioMaxSAD) return;
  _CEASHORTAUDIODESCRIPTOR& added = element->ShortAudioDesc_X[element->ShortAudioDescNb_UB];
  // The entry is cleared before it is filled, so that no old values remain. The new descriptor
  // starts as L-PCM with one channel and no sampling rate ticked.
  added = {};
  added.AudioFormatCode_UB = 1;
  added.MaxChannelNb_UB = 1;
  // The count goes up before the selector is rebuilt, because the rebuild reads the number of
  // entries from the block.
  ++element->ShortAudioDescNb_UB;
  GenerateComboBoxAudioDescNb();
  Commit();
}

void CEAAudio::buttonremoveDesc_Click() {
  _CEAAUDIOBLOCK* element = Element(&_CEAEXTENSION::pAudioBlock_X);
  if (element == nullptr || mEvenDisabled_b || element->ShortAudioDescNb_UB == 0) return;
  // Capped like in `SelectedDescriptor`, so that an oversized stored count also leads to the last
  // real entry of the array.
  const uint8_t count = std::min<uint8_t>(element->ShortAudioDescNb_UB, kCEAAudioMaxSAD);
  // The last descriptor goes, whichever one is selected: out of three, entry 2 is cleared and the
  // count becomes 2. The remaining entries keep their positions, so none has to be moved.
  element->ShortAudioDesc_X[count - 1] = {};
  element->ShortAudioDescNb_UB = static_cast<uint8_t>(count - 1);
  GenerateComboBoxAudioDescNb();
  Commit();
}
