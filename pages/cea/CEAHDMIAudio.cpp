/*
 * Edits the HDMI audio block: multi-stream support, a list of 3D audio descriptors and the one
 * speaker allocation they share. FillControls copies the record into the widgets and WriteControls
 * copies it back, both for the descriptor chosen in the selector, so the two must stay mirror
 * images. User edits go through RefreshEDIDStructure, and mEvenDisabled_b marks changes made by
 * the program. Adding or removing a descriptor changes the record directly, after which
 * AfterListChange rebuilds the selector, commits and reloads the widgets.
 */
#include "pages/cea/CEAHDMIAudio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "pages/cea/CEARawCode.h"
#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"
#include "widgets/PageLayout.h"

#include <algorithm>

namespace {

// Allocation types a speaker box is meaningful for (bit 0: 10.2, bit 1: 22.2, bit 2: 30.2).
constexpr uint8_t k10 = 1, k22 = 2, k30 = 4;

// Ties one check box to one bit of SpeakerAlloc_UB. Types is tested against 1 << type: "TpC" is
// byte 1, bit 1 with k22 | k30 = 6, so it applies to types 1 and 2 but not to type 0.
struct SpeakerBox {
  const char* Caption;
  const char* Name;
  int Byte;  // 0..2: the speaker byte of the 3D speaker allocation descriptor
  int Bit;
  uint8_t Types;
};

// The position in this table is also the index into checkBoxSpeaker and sets the place in the
// grid. The table and kUnnamedBits together cover the 24 bits without overlap: byte 0 lists bits 0
// to 5 and 7 here, which leaves bit 6, 0x40, there. A box added here must have its bit cleared in
// kUnnamedBits.
constexpr std::array<SpeakerBox, CEAHDMIAudio::kSpeakerBoxes> kSpeakerBoxTable = {{
    {"FL/FR", "checkBoxFLFR", 0, 0, k10 | k22 | k30},
    {"LFE1", "checkBoxLFE1", 0, 1, k10 | k22 | k30},
    {"FC", "checkBoxFC", 0, 2, k10 | k22 | k30},
    {"BL/BR", "checkBoxBLBR", 0, 3, k10 | k22 | k30},
    {"BC", "checkBoxBC", 0, 4, k22 | k30},
    {"FLC/FRC", "checkBoxFLCFRC", 0, 5, k22 | k30},
    {"FLW/FRW", "checkBoxFLWFRW", 0, 7, k30},
    {"TpFL/TpFR", "checkBoxTpFLTpFR", 1, 0, k10 | k22 | k30},
    {"TpC", "checkBoxTpC", 1, 1, k22 | k30},
    {"TpFC", "checkBoxTpFC", 1, 2, k22 | k30},
    {"LS/RS", "checkBoxLSRS", 1, 3, k10 | k30},
    {"LFE2", "checkBoxLFE2", 1, 4, k10 | k22 | k30},
    {"TpBC", "checkBoxTpBC", 1, 5, k10 | k22 | k30},
    {"SiL/SiR", "checkBoxSiLSiR", 1, 6, k22 | k30},
    {"TpSiL/TpSiR", "checkBoxTpSiLTpSiR", 1, 7, k22 | k30},
    {"TpBL/TpBR", "checkBoxTpBLTpBR", 2, 0, k22 | k30},
    {"BtFC", "checkBoxBtFC", 2, 1, k22 | k30},
    {"BtFL/BtFR", "checkBoxBtFLBtFR", 2, 2, k22 | k30},
    {"TpLS/TpRS", "checkBoxTpLSTpRS", 2, 3, k30},
    {"LSd/LRd", "checkBoxLSdLRd", 2, 4, k30},
}};

// Bits of the three speaker bytes that no box names (byte 1 bit 6, byte 3 bits 7..5).
constexpr std::array<uint8_t, 3> kUnnamedBits = {0x40, 0x00, 0xE0};

// The allocation list's entry for a stored type nibble that names no type (after 10.2, 22.2, 30.2).
constexpr int kReservedTypeEntry = 3;

// The two values of AudioFormatCode_UB that have a radio button; a descriptor with another code
// shows neither chosen.
constexpr uint8_t kLPCM = 1;
constexpr uint8_t kOneBitAudio = 9;
constexpr int kMaxChannels = 32;

// The range test comes first because the list index can be -1 (nothing chosen) or 3 (the reserved
// entry). Both give false for every box, and the shift never sees a negative count.
bool Meaningful(const SpeakerBox& box, int type) { return type >= 0 && type <= 2 && (box.Types & (1u << type)) != 0; }

// The speaker bits of the boxes meaningful for `type`, byte by byte.
std::array<uint8_t, 3> MeaningfulBits(int type) {
  // For type 0 (10.2) the result is 0x0F, 0x39, 0x00: bits 0 to 3 of byte 0, then bits 0, 3, 4 and
  // 5 of byte 1. A type outside 0 to 2 gives three zero bytes.
  std::array<uint8_t, 3> bits{};
  for (const SpeakerBox& box : kSpeakerBoxTable) {
    if (Meaningful(box, type)) bits[box.Byte] = static_cast<uint8_t>(bits[box.Byte] | (1u << box.Bit));
  }
  return bits;
}

}  // namespace

CEAHDMIAudio::CEAHDMIAudio(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  BuildControls();
  SetToolTips();
  // BuildControls has already connected the signals, so setting the defaults below would otherwise
  // count as user edits.
  const FlagGuard silent(mEvenDisabled_b);
  comboBoxMaxStreamCount->setCurrentIndex(0);
  comboBoxSpeakerAlloc->setCurrentIndex(CEA_HDMI3D_SPEAKER_10_2);
  radioButtonLPCM->setChecked(true);
  // Called directly so that the enabled states do not depend on whether setChecked emitted a
  // change.
  radioButtonLPCM_CheckedChanged();
  EnableSpeakerBoxes();
  EnableDescriptorWidgets(0);
}

void CEAHDMIAudio::BuildControls() {
  auto* top = new QVBoxLayout(this);
  // Tight margins throughout: the editor's inner tabs must fit the block's tab.
  top->setContentsMargins(4, 4, 4, 4);
  tabControlHDMIAudio = new QTabWidget(this);
  tabControlHDMIAudio->setObjectName(QStringLiteral("tabControlHDMIAudio"));
  top->addWidget(tabControlHDMIAudio);
  top->addStretch(1);

  // "Multi-Stream"
  auto* multi = new QWidget;
  multi->setObjectName(QStringLiteral("tabPageMultiStream"));
  auto* multiGrid = PageLayout::Tight(new QGridLayout(multi));
  multiGrid->addWidget(new QLabel(QStringLiteral("Max Stream Count:"), multi), 0, 0);
  // The index is stored as MaxStreamCount_UB, so the order matters: value 2 means up to three
  // streams.
  comboBoxMaxStreamCount = Builders::List(
      multi, QStringLiteral("comboBoxMaxStreamCount"),
      {QStringLiteral("No Multi-Stream Audio support"), QStringLiteral("Multi-Stream with 2 audio streams"),
       QStringLiteral("Multi-Stream with 2 or 3 audio streams"),
       QStringLiteral("Multi-Stream with 2, 3 or 4 audio streams")});
  multiGrid->addWidget(comboBoxMaxStreamCount, 0, 1);
  checkBoxNonMixed = Builders::Check(multi, QStringLiteral("checkBoxNonMixed"), QStringLiteral("NonMixed Support:"));
  checkBoxNonMixed->setLayoutDirection(Qt::RightToLeft);
  multiGrid->addWidget(checkBoxNonMixed, 1, 0, Qt::AlignLeft);
  multiGrid->setColumnStretch(2, 1);
  multiGrid->setRowStretch(2, 1);
  tabControlHDMIAudio->addTab(multi, QStringLiteral("Multi-Stream"));

  // "HDMI 3D Audio" with its own two pages.
  auto* audio3D = new QWidget;
  audio3D->setObjectName(QStringLiteral("tabPageHDMI3DAudio"));
  auto* audio3DLayout = PageLayout::Tight(new QVBoxLayout(audio3D));
  tabControlHDMI3DAudio = new QTabWidget(audio3D);
  tabControlHDMI3DAudio->setObjectName(QStringLiteral("tabControlHDMI3DAudio"));
  audio3DLayout->addWidget(tabControlHDMI3DAudio);
  tabControlHDMIAudio->addTab(audio3D, QStringLiteral("HDMI 3D Audio"));

  auto* descPage = new QWidget;
  descPage->setObjectName(QStringLiteral("tabPageAudioDescriptor"));
  auto* descLayout = PageLayout::Tight(new QVBoxLayout(descPage));
  auto* selectorRow = new QHBoxLayout;
  const Builders::SelectorRow selector = Builders::Selector(descPage, selectorRow,
                                                            {.Label = QStringLiteral("HDMI 3D Audio Descriptor:"),
                                                             .ListName = QStringLiteral("comboBoxAudioDescNb"),
                                                             .AddName = QStringLiteral("buttonAddDesc"),
                                                             .RemoveName = QStringLiteral("buttonremoveDesc"),
                                                             .ButtonWidth = 32});
  comboBoxAudioDescNb = selector.List;
  buttonAddDesc = selector.Add;
  buttonremoveDesc = selector.Remove;
  descLayout->addLayout(selectorRow);

  groupBoxAudioDesc =
      Builders::Group(descPage, QStringLiteral("groupBoxAudioDesc"), QStringLiteral("HDMI 3D Audio Descriptor 1"));
  auto* grid = PageLayout::Tight(new QGridLayout(groupBoxAudioDesc));
  grid->addWidget(new QLabel(QStringLiteral("Audio Format:"), groupBoxAudioDesc), 0, 0);
  // Both radios have the same parent, and Qt makes auto-exclusive buttons under one parent exclude
  // each other. ShowFormat lifts this for a moment to show neither.
  radioButtonLPCM = Builders::Radio(groupBoxAudioDesc, QStringLiteral("radioButtonLPCM"), QStringLiteral("L-PCM"));
  radioButtonOneBitAudio =
      Builders::Radio(groupBoxAudioDesc, QStringLiteral("radioButtonOneBitAudio"), QStringLiteral("One Bit Audio"));
  grid->addWidget(radioButtonLPCM, 0, 1);
  grid->addWidget(radioButtonOneBitAudio, 0, 2, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Max Number of Channels:"), groupBoxAudioDesc), 1, 0);
  numericUpDownChannelNb =
      Builders::Number(groupBoxAudioDesc, QStringLiteral("numericUpDownChannelNb"), 1, kMaxChannels);
  grid->addWidget(numericUpDownChannelNb, 1, 1);

  // The order, highest rate first, must match the rates arrays in FillControls and WriteControls,
  // which pair boxes and fields by index. The size boxes below follow the same rule.
  static const char* const kRates[7][2] = {{"192 kHz", "checkBox192kHz"}, {"176 kHz", "checkBox176kHz"},
                                           {"96 kHz", "checkBox96kHz"},   {"88 kHz", "checkBox88kHz"},
                                           {"48 kHz", "checkBox48kHz"},   {"44 kHz", "checkBox44kHz"},
                                           {"32 kHz", "checkBox32kHz"}};
  auto* rates = new QGridLayout;
  for (int i = 0; i < 7; ++i) {
    checkBoxRate[i] = Builders::Check(groupBoxAudioDesc, QLatin1String(kRates[i][1]), QLatin1String(kRates[i][0]));
    rates->addWidget(checkBoxRate[i], i / 4, i % 4);
  }
  grid->addLayout(rates, 2, 0, 1, 4);
  static const char* const kSizes[3][2] = {
      {"24 bit", "checkBox24bit"}, {"20 bit", "checkBox20bit"}, {"16 bit", "checkBox16bit"}};
  auto* sizes = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    checkBoxSize[i] = Builders::Check(groupBoxAudioDesc, QLatin1String(kSizes[i][1]), QLatin1String(kSizes[i][0]));
    sizes->addWidget(checkBoxSize[i]);
  }
  sizes->addStretch(1);
  grid->addLayout(sizes, 3, 0, 1, 4);
  labelFormatDependent = new QLabel(QStringLiteral("Audio Format Code dependent value:"), groupBoxAudioDesc);
  labelFormatDependent->setObjectName(QStringLiteral("labelFormatDependent"));
  grid->addWidget(labelFormatDependent, 4, 0);
  numericUpDownFormatDependent =
      Builders::Number(groupBoxAudioDesc, QStringLiteral("numericUpDownFormatDependent"), 0, 255);
  grid->addWidget(numericUpDownFormatDependent, 4, 1);
  grid->setColumnStretch(4, 1);
  descLayout->addWidget(groupBoxAudioDesc);
  descLayout->addStretch(1);
  tabControlHDMI3DAudio->addTab(descPage, QStringLiteral("Audio Descriptor"));

  auto* speakerPage = new QWidget;
  speakerPage->setObjectName(QStringLiteral("tabPageSpeakerAllocation"));
  auto* speakerLayout = PageLayout::Tight(new QVBoxLayout(speakerPage));
  panelSpeakerAlloc = new QWidget(speakerPage);
  panelSpeakerAlloc->setObjectName(QStringLiteral("panelSpeakerAlloc"));
  auto* panelGrid = PageLayout::Tight(new QGridLayout(panelSpeakerAlloc));
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(new QLabel(QStringLiteral("Allocation Type:"), panelSpeakerAlloc));
  // The index doubles as the allocation type, 0 to 2. ShowSpeakerAllocType may append a fourth
  // entry for a reserved type.
  comboBoxSpeakerAlloc =
      Builders::List(panelSpeakerAlloc, QStringLiteral("comboBoxSpeakerAlloc"),
                     {QStringLiteral("10.2 - ITU-R BS.2159-4 (Type B 10.2ch)"), QStringLiteral("22.2 - SMPTE 2036-2"),
                      QStringLiteral("30.2 - IEC 62574 ed 1.0")});
  typeRow->addWidget(comboBoxSpeakerAlloc);
  typeRow->addStretch(1);
  panelGrid->addLayout(typeRow, 0, 0, 1, 5);
  for (int i = 0; i < kSpeakerBoxes; ++i) {
    checkBoxSpeaker[i] = Builders::Check(panelSpeakerAlloc, QLatin1String(kSpeakerBoxTable[i].Name),
                                         QLatin1String(kSpeakerBoxTable[i].Caption));
    // Five to a row below the type list: box 7, "TpFL/TpFR", goes to row 2, column 2.
    panelGrid->addWidget(checkBoxSpeaker[i], 1 + i / 5, i % 5);
  }
  panelGrid->setColumnStretch(5, 1);
  speakerLayout->addWidget(panelSpeakerAlloc);
  speakerLayout->addStretch(1);
  tabControlHDMI3DAudio->addTab(speakerPage, QStringLiteral("Speaker Allocation"));

  // Every editing widget commits at once; the selector only shows another descriptor.
  const auto commit = [this] { RefreshEDIDStructure(); };
  // The connections come after the lists are filled, because the first item added to an empty
  // combo box moves its index from -1 to 0 and emits currentIndexChanged.
  connect(comboBoxMaxStreamCount, &QComboBox::currentIndexChanged, this, commit);
  connect(checkBoxNonMixed, &QCheckBox::toggled, this, commit);
  connect(numericUpDownChannelNb, &QSpinBox::valueChanged, this, commit);
  connect(numericUpDownFormatDependent, &QSpinBox::valueChanged, this, commit);
  for (QCheckBox* box : checkBoxRate) connect(box, &QCheckBox::toggled, this, commit);
  for (QCheckBox* box : checkBoxSize) connect(box, &QCheckBox::toggled, this, commit);
  for (QCheckBox* box : checkBoxSpeaker) connect(box, &QCheckBox::toggled, this, commit);
  // The pair changes once per choice: act on the radio that became chosen.
  for (QRadioButton* radio : {radioButtonLPCM, radioButtonOneBitAudio}) {
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on) radioButtonLPCM_CheckedChanged();
    });
  }
  connect(comboBoxSpeakerAlloc, &QComboBox::currentIndexChanged, this,
          [this] { comboBoxSpeakerAlloc_SelectedIndexChanged(); });
  // Choosing another descriptor loads the widgets from the record and writes nothing, so an edit
  // has to be committed before the selection moves.
  connect(comboBoxAudioDescNb, &QComboBox::currentIndexChanged, this, [this] {
    if (!mEvenDisabled_b) RefreshControlsValues();
  });
  connect(buttonAddDesc, &QPushButton::clicked, this, [this] { buttonAddDesc_Click(); });
  connect(buttonremoveDesc, &QPushButton::clicked, this, [this] { buttonremoveDesc_Click(); });
}

void CEAHDMIAudio::SetToolTips() {
  SetToolTip(comboBoxMaxStreamCount,
             QStringLiteral("Indicates the maximum number of audio streams that the Sink is capable of receiving "
                            "with Multi-Stream Audio packets"));
  SetToolTip(checkBoxNonMixed, QStringLiteral("Mixing capability support"));
  SetToolTip(comboBoxAudioDescNb, QStringLiteral("Actual Audio Block"));
  SetToolTip(buttonAddDesc, QStringLiteral("Add HDMI 3D Audio Block"));
  SetToolTip(buttonremoveDesc, QStringLiteral("Remove HDMI 3D Audio Block"));
  SetToolTip(radioButtonLPCM, QStringLiteral("Uncompressed Format"));
  SetToolTip(radioButtonOneBitAudio, QStringLiteral("Compressed Format"));
  SetToolTip(numericUpDownChannelNb, QStringLiteral("Maximum number of Channels"));
  SetToolTip(comboBoxSpeakerAlloc, QStringLiteral("HDMI 3D Speaker Allocation Descriptor"));
}

// Runs when either radio becomes chosen, and directly from the constructor and ShowFormat. With
// neither radio chosen the format-dependent value is the enabled one. It ends in a commit, so
// ShowFormat, which gets here while FillControls is half done, needs commits suppressed; otherwise
// widgets still holding the previous descriptor would be written back.
void CEAHDMIAudio::radioButtonLPCM_CheckedChanged() {
  // Only L-PCM has sample sizes; every other format carries a format-dependent byte instead.
  const bool lpcm = radioButtonLPCM->isChecked();
  for (QCheckBox* box : checkBoxSize) box->setEnabled(lpcm);
  labelFormatDependent->setEnabled(!lpcm);
  numericUpDownFormatDependent->setEnabled(!lpcm);
  RefreshEDIDStructure();
}

// Changes the enabled state alone; a box that no longer applies keeps its tick, which
// WriteControls ignores.
void CEAHDMIAudio::EnableSpeakerBoxes() {
  const int type = comboBoxSpeakerAlloc->currentIndex();
  for (int i = 0; i < kSpeakerBoxes; ++i) checkBoxSpeaker[i]->setEnabled(Meaningful(kSpeakerBoxTable[i], type));
}

// Shows a stored type without running the selection handler, so the caller must update the speaker
// boxes itself, as FillControls does. A reserved entry left from an earlier block is removed
// first, which keeps the list at four entries at most. A stored type of 5 adds the text for nibble
// 6 and selects index 3.
void CEAHDMIAudio::ShowSpeakerAllocType(int type) {
  const QSignalBlocker quiet(comboBoxSpeakerAlloc);
  if (comboBoxSpeakerAlloc->count() > kReservedTypeEntry) comboBoxSpeakerAlloc->removeItem(kReservedTypeEntry);
  if (type >= CEA_HDMI3D_SPEAKER_10_2 && type <= CEA_HDMI3D_SPEAKER_30_2) {
    comboBoxSpeakerAlloc->setCurrentIndex(type);
    return;
  }
  // The record holds the nibble minus 1; the nibble is what the block says.
  comboBoxSpeakerAlloc->addItem(CEARawCode::ReservedText(type + 1));
  comboBoxSpeakerAlloc->setCurrentIndex(kReservedTypeEntry);
}

void CEAHDMIAudio::comboBoxSpeakerAlloc_SelectedIndexChanged() {
  if (comboBoxSpeakerAlloc->currentIndex() < kReservedTypeEntry &&
      comboBoxSpeakerAlloc->count() > kReservedTypeEntry) {
    // A named type was chosen over the stored one.
    const QSignalBlocker quiet(comboBoxSpeakerAlloc);
    // The removed entry lies after the chosen one, so the current index does not move. The
    // reserved type comes back only when a block holding one is loaded.
    comboBoxSpeakerAlloc->removeItem(kReservedTypeEntry);
  }
  {
    // The guard puts back whatever suppression was in force before.
    const FlagGuard silent(mEvenDisabled_b);
    EnableSpeakerBoxes();
  }
  // Placed after the guard's scope, since a commit inside it would be suppressed.
  RefreshEDIDStructure();
}

// With no descriptors, adding is the one action left; at the maximum, adding is the one switched
// off.
void CEAHDMIAudio::EnableDescriptorWidgets(int count) {
  panelSpeakerAlloc->setEnabled(count > 0);
  buttonremoveDesc->setEnabled(count > 0);
  groupBoxAudioDesc->setEnabled(count > 0);
  buttonAddDesc->setEnabled(count < kCEAHDMIAudioMaxDesc);
}

void CEAHDMIAudio::GenerateComboBoxAudioDescNb() {
  const _CEAHDMIAUDIOBLOCK* block = Block();
  // A missing block counts as empty, and a stored count above the maximum is cut so that it cannot
  // index past the descriptor array.
  const int count = block != nullptr ? std::min<int>(block->HDMI3DAudioDescNb_UB, kCEAHDMIAudioMaxDesc) : 0;
  RebuildSelector(comboBoxAudioDescNb, count);
  EnableDescriptorWidgets(count);
}

void CEAHDMIAudio::ShowFormat(uint8_t formatCode) {
  // A code that is neither L-PCM nor One Bit Audio chooses neither radio, and is kept.
  radioButtonLPCM->setAutoExclusive(false);
  // While auto-exclusive is on, Qt does not let setChecked(false) clear the chosen button of the
  // pair. A descriptor with code 2 shown after an L-PCM one would still show L-PCM, and the next
  // write would store it.
  radioButtonOneBitAudio->setAutoExclusive(false);
  radioButtonLPCM->setChecked(formatCode == kLPCM);
  radioButtonOneBitAudio->setChecked(formatCode == kOneBitAudio);
  radioButtonLPCM->setAutoExclusive(true);
  radioButtonOneBitAudio->setAutoExclusive(true);
  // Needed when both radios go off: the connected handler acts on a button turning on, so nothing
  // else would update the enabled states.
  radioButtonLPCM_CheckedChanged();
}

void CEAHDMIAudio::FillControls() {
  const _CEAHDMIAUDIOBLOCK* block = Block();
  if (block == nullptr) return;
  comboBoxMaxStreamCount->setCurrentIndex(block->MaxStreamCount_UB & 3);
  checkBoxNonMixed->setChecked(block->NonMixed_B == 1);
  const int count = std::min<int>(block->HDMI3DAudioDescNb_UB, kCEAHDMIAudioMaxDesc);
  if (count > 0) {
    // An index of -1 becomes 0, and one past the end falls back to the last descriptor: index 3
    // with a count of 3 gives 2. WriteControls clamps the same way, so both reach the same
    // descriptor.
    const int i = std::clamp(comboBoxAudioDescNb->currentIndex(), 0, count - 1);
    const _CEAHDMI3DAUDIODESCRIPTOR& d = block->HDMI3DAudioDesc_X[i];
    ShowFormat(d.AudioFormatCode_UB);
    numericUpDownChannelNb->setValue(d.MaxChannelNb_UB);
    const int32_t rates[7] = {d.Freq192kHz_B, d.Freq176kHz_B, d.Freq96kHz_B, d.Freq88kHz_B,
                              d.Freq48kHz_B,  d.Freq44kHz_B,  d.Freq32kHz_B};
    for (int r = 0; r < 7; ++r) checkBoxRate[r]->setChecked(rates[r] != 0);
    // Sizes and format-dependent value are alternatives, so just the one in use is loaded; the
    // widgets of the other keep what they showed and are disabled.
    if (d.AudioFormatCode_UB == kLPCM) {
      const int32_t sizes[3] = {d.Size24Bit_B, d.Size20Bit_B, d.Size16Bit_B};
      for (int s = 0; s < 3; ++s) checkBoxSize[s]->setChecked(sizes[s] != 0);
    } else {
      numericUpDownFormatDependent->setValue(d.FormatDependent_UB);
    }
    const int type = block->SpeakerAllocType;
    ShowSpeakerAllocType(type);
    EnableSpeakerBoxes();
    for (int b = 0; b < kSpeakerBoxes; ++b) {
      const SpeakerBox& box = kSpeakerBoxTable[b];
      if (!Meaningful(box, type)) continue;
      checkBoxSpeaker[b]->setChecked(((block->SpeakerAlloc_UB[box.Byte] >> box.Bit) & 1) != 0);
    }
  }
  EnableDescriptorWidgets(count);
}

void CEAHDMIAudio::WriteControls() {
  _CEAHDMIAUDIOBLOCK* block = Block();
  if (block == nullptr) return;
  // With nothing chosen the index is -1, which the cast would turn into 255; it is stored as 0
  // instead.
  block->MaxStreamCount_UB = static_cast<uint8_t>(std::max(comboBoxMaxStreamCount->currentIndex(), 0));
  block->NonMixed_B = checkBoxNonMixed->isChecked() ? 1 : 0;
  const int count = std::min<int>(block->HDMI3DAudioDescNb_UB, kCEAHDMIAudioMaxDesc);
  // Without a descriptor, the multi-stream fields above are all there is to write.
  if (comboBoxAudioDescNb->count() == 0 || count == 0) return;
  const int i = std::clamp(comboBoxAudioDescNb->currentIndex(), 0, count - 1);
  _CEAHDMI3DAUDIODESCRIPTOR& d = block->HDMI3DAudioDesc_X[i];
  if (radioButtonLPCM->isChecked()) {
    d.AudioFormatCode_UB = kLPCM;
  } else if (radioButtonOneBitAudio->isChecked()) {
    d.AudioFormatCode_UB = kOneBitAudio;
  }  // neither chosen: a loaded code of another format stays
  d.MaxChannelNb_UB = static_cast<uint8_t>(numericUpDownChannelNb->value());
  int32_t* rates[7] = {&d.Freq192kHz_B, &d.Freq176kHz_B, &d.Freq96kHz_B, &d.Freq88kHz_B,
                       &d.Freq48kHz_B,  &d.Freq44kHz_B,  &d.Freq32kHz_B};
  for (int r = 0; r < 7; ++r) *rates[r] = checkBoxRate[r]->isChecked() ? 1 : 0;
  // Tests the code just stored and not the radios, so a kept code of another format takes the else
  // branch. The fields of the other branch stay as they were.
  if (d.AudioFormatCode_UB == kLPCM) {
    d.Size24Bit_B = checkBoxSize[0]->isChecked() ? 1 : 0;
    d.Size20Bit_B = checkBoxSize[1]->isChecked() ? 1 : 0;
    d.Size16Bit_B = checkBoxSize[2]->isChecked() ? 1 : 0;
  } else {
    d.FormatDependent_UB = static_cast<uint8_t>(numericUpDownFormatDependent->value());
  }

  const int type = comboBoxSpeakerAlloc->currentIndex();
  // No named type shown: the speaker descriptor stays as loaded, its type nibble included.
  if (type < CEA_HDMI3D_SPEAKER_10_2 || type > CEA_HDMI3D_SPEAKER_30_2) return;
  // Bits that no box names always stay; so do the bits of boxes the type does not show, unless
  // the user has just chosen another type, which drops what the new type cannot carry.
  const bool typeChanged = type != block->SpeakerAllocType;
  const std::array<uint8_t, 3> shown = MeaningfulBits(type);
  std::array<uint8_t, 3> bytes{};
  for (int b = 0; b < 3; ++b) {
    // Example for byte 0 holding 0xE1 with 10.2 chosen, where shown is 0x0F. If 10.2 was already
    // stored, kept is 0xF0 and 0xE0 survives. If the type has just changed from 30.2, kept is
    // 0x40, so bits 5 and 7 are dropped and 0x40 survives. The loop below then sets the ticked
    // boxes.
    const uint8_t kept = typeChanged ? kUnnamedBits[b] : static_cast<uint8_t>(~shown[b]);
    bytes[b] = static_cast<uint8_t>(block->SpeakerAlloc_UB[b] & kept);
  }
  for (int b = 0; b < kSpeakerBoxes; ++b) {
    const SpeakerBox& box = kSpeakerBoxTable[b];
    if (Meaningful(box, type) && checkBoxSpeaker[b]->isChecked()) {
      bytes[box.Byte] = static_cast<uint8_t>(bytes[box.Byte] | (1u << box.Bit));
    }
  }
  std::copy(bytes.begin(), bytes.end(), block->SpeakerAlloc_UB);
  // Once the new type is stored, the next write finds it unchanged and again keeps the bits that
  // have no box for it.
  block->SpeakerAllocType = static_cast<_CEAHDMI3DSPEACKERALLOCTYPE>(type);
}

// The selector is rebuilt first so that its index fits the new count before the widgets are
// reloaded from it.
void CEAHDMIAudio::AfterListChange() {
  GenerateComboBoxAudioDescNb();
  Commit();
  RefreshControlsValues();
}

void CEAHDMIAudio::buttonAddDesc_Click() {
  _CEAHDMIAUDIOBLOCK* block = Block();
  if (block == nullptr) return;
  const int count = block->HDMI3DAudioDescNb_UB;
  if (count >= kCEAHDMIAudioMaxDesc) return;
  // Changes are made on a copy, so that a block without room for them is left untouched.
  _CEAHDMIAUDIOBLOCK grown = *block;
  if (count == 0) {
    // A first descriptor comes with its speaker descriptor, as in a new block.
    grown.SpeakerAllocType = CEA_HDMI3D_SPEAKER_10_2;
    std::fill(std::begin(grown.SpeakerAlloc_UB), std::end(grown.SpeakerAlloc_UB), uint8_t{0});
    grown.SpeakerDescAbsent_B = 0;
  }
  _CEAHDMI3DAUDIODESCRIPTOR& d = grown.HDMI3DAudioDesc_X[count];
  // The slot may hold an earlier descriptor, because removing one lowers the count and does not
  // clear the data.
  d = _CEAHDMI3DAUDIODESCRIPTOR{};
  d.AudioFormatCode_UB = kLPCM;
  d.MaxChannelNb_UB = 1;
  grown.HDMI3DAudioDescNb_UB = static_cast<uint8_t>(count + 1);
  // The block grows by the descriptor, and by the speaker descriptor that comes with the first.
  const int growth = EmptySpaceHDMIAudioBlock(&grown) - EmptySpaceHDMIAudioBlock(block);
  // A copy that needs no more room than the present block is accepted without asking for space.
  if (growth > 0 && !HasEmptySpace(static_cast<uint8_t>(growth))) return;
  *block = grown;
  AfterListChange();
}

// Drops the last descriptor, whichever one the selector shows. The early return on zero keeps the
// count from wrapping to 255. After the last one goes, the speaker fields stay in the record until
// buttonAddDesc_Click resets them with the next first descriptor.
void CEAHDMIAudio::buttonremoveDesc_Click() {
  _CEAHDMIAUDIOBLOCK* block = Block();
  if (block == nullptr || block->HDMI3DAudioDescNb_UB == 0) return;
  const int count = std::min<int>(block->HDMI3DAudioDescNb_UB, kCEAHDMIAudioMaxDesc);
  block->HDMI3DAudioDescNb_UB = static_cast<uint8_t>(count - 1);
  AfterListChange();
}
