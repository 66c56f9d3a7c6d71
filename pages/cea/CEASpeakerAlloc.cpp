/*
 * Shows the flags of a speaker allocation block as check boxes and stores them back as 0 or 1. One
 * table drives the code: the constructor builds a box from each row, and filling and writing walk
 * the same rows by the same index, so box i and row i must stay paired. A toggled box asks the
 * base class to refresh the EDID structure.
 */
#include "pages/cea/CEASpeakerAlloc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "widgets/Builders.h"

namespace {

// The values index the caption and name arrays and give the grid cell, so a new group goes before
// GroupNb, with an entry in both arrays.
enum Group { Front, Top, Side, LowFrequency, Back, Bottom, GroupNb };

// A row ties a box to its field. Fewer rows than kSpeakerNb still compile, but leave null member
// pointers that the fill and write loops would follow.
struct SpeakerRow {
  const char* Name;     // the box is checkBoxCEA_SPKALLOC_ + Name
  const char* Caption;
  int32_t _CEASPEAKERALLOCBLOCK::*Field;
  Group Box;
  const char* ToolTip;  // null: the box has none
};

// In group order, each group's boxes in the order they stand in it.
constexpr std::array<SpeakerRow, CEASpeakerAlloc::kSpeakerNb> kSpeakers = {{
    {"FLFR", "FL/FR", &_CEASPEAKERALLOCBLOCK::FLFR_B, Front, "Front Left / Front Right"},
    {"FLcFRc", "FLc/FRc", &_CEASPEAKERALLOCBLOCK::FLcFRc_B, Front, "Front Left of Center / Front Right of Center"},
    {"FLwFRw", "FLw/FRw", &_CEASPEAKERALLOCBLOCK::FLwFRw_B, Front, nullptr},
    {"FC", "FC", &_CEASPEAKERALLOCBLOCK::FC_B, Front, "Front Center"},
    {"TpFLTpFR", "TpFL/TpFr", &_CEASPEAKERALLOCBLOCK::TpFLTpFR_B, Top, "Top Front Left / Top Front Right"},
    {"TpC", "TpC", &_CEASPEAKERALLOCBLOCK::TpC_B, Top, "Top Center"},
    {"TpFC", "TpFC", &_CEASPEAKERALLOCBLOCK::TpFC_B, Top, "Top Front Center"},
    {"TpBC", "TpBC", &_CEASPEAKERALLOCBLOCK::TpBC_B, Top, "Top Back Center"},
    {"TpBLTpBR", "TpBL/TpBR", &_CEASPEAKERALLOCBLOCK::TpBLTpBR_B, Top, "Top Back Left / Top Back Right"},
    {"TpSiLTpSiR", "TpSiL/TpSiR", &_CEASPEAKERALLOCBLOCK::TpSiLTpSiR_B, Top, "Top Side Left / Top Side Right"},
    {"SiLSiR", "SiL/SiR", &_CEASPEAKERALLOCBLOCK::SiLSiR_B, Side, "Side Left / Side Right"},
    {"LSRS", "LS/RS", &_CEASPEAKERALLOCBLOCK::LSRS_B, Side, "Left Surround / Right Surround"},
    {"LFE1", "LFE1", &_CEASPEAKERALLOCBLOCK::LFE1_B, LowFrequency, "Low Frequency Effects 1"},
    {"LFE2", "LFE2", &_CEASPEAKERALLOCBLOCK::LFE2_B, LowFrequency, "Low Frequency Effects 2"},
    {"BC", "BC", &_CEASPEAKERALLOCBLOCK::BC_B, Back, "Back Center"},
    {"BLBR", "BL/BR", &_CEASPEAKERALLOCBLOCK::BLBR_B, Back, "Back Left / Back Right"},
    {"BtFC", "BtFC", &_CEASPEAKERALLOCBLOCK::BtFC_B, Bottom, "Bottom Front Center"},
    {"BtFLBtFR", "BtFL/BtFR", &_CEASPEAKERALLOCBLOCK::BtFLBtFR_B, Bottom, "Bottom Front Left / Bottom Front Right"},
}};

// Both arrays are read by Group value and must keep the order of the enum.
constexpr const char* kGroupCaptions[GroupNb] = {"Front", "Top", "Side", "Low Frequency Effects", "Back", "Bottom"};
constexpr const char* kGroupNames[GroupNb] = {"groupBoxFront", "groupBoxTop",  "groupBoxSide",
                                              "groupBoxLFE",   "groupBoxBack", "groupBoxBottom"};

}  // namespace

CEASpeakerAlloc::CEASpeakerAlloc(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  // The groups and their layouts come first, because the boxes below take them as parent and
  // layout.
  QGroupBox* groups[GroupNb];
  QVBoxLayout* groupLayouts[GroupNb];
  for (int g = 0; g < GroupNb; ++g) {
    groups[g] = Builders::Group(this, QLatin1String(kGroupNames[g]), QLatin1String(kGroupCaptions[g]));
    groupLayouts[g] = new QVBoxLayout(groups[g]);
  }
  for (std::size_t i = 0; i < kSpeakerNb; ++i) {
    const SpeakerRow& row = kSpeakers[i];
    QCheckBox* box = Builders::Check(groups[row.Box], QStringLiteral("checkBoxCEA_SPKALLOC_") + QLatin1String(row.Name),
                                     QLatin1String(row.Caption), groupLayouts[row.Box]);
    if (row.ToolTip != nullptr) SetToolTip(box, QLatin1String(row.ToolTip));
    // toggled also fires when FillControls changes a box, so this call is made during a fill too.
    connect(box, &QCheckBox::toggled, this, [this] { RefreshEDIDStructure(); });
    mpSpeakerBoxes_O[i] = box;
  }
  for (QVBoxLayout* l : groupLayouts) l->addStretch(1);

  // Front, Top and Side on the first row; the low-frequency, back and bottom groups below.
  auto* grid = new QGridLayout(this);
  // Three groups to a row: Back is 4, so it lands in row 1, column 1.
  for (int g = 0; g < GroupNb; ++g) grid->addWidget(groups[g], g / 3, g % 3);
  // The empty fourth column and third row take the spare space and keep the groups together at the
  // top left.
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(2, 1);
}

void CEASpeakerAlloc::FillControls() {
  const _CEASPEAKERALLOCBLOCK* element = Element(&_CEAEXTENSION::pSpeakerAllocBlock_X);
  if (element == nullptr) return;
  // A field with a nonzero value other than 1 shows as checked and is written back as 1.
  for (std::size_t i = 0; i < kSpeakerNb; ++i) mpSpeakerBoxes_O[i]->setChecked(element->*kSpeakers[i].Field != 0);
}

void CEASpeakerAlloc::WriteControls() {
  _CEASPEAKERALLOCBLOCK* element = Element(&_CEAEXTENSION::pSpeakerAllocBlock_X);
  if (element == nullptr) return;
  for (std::size_t i = 0; i < kSpeakerNb; ++i) element->*kSpeakers[i].Field = mpSpeakerBoxes_O[i]->isChecked() ? 1 : 0;
}
