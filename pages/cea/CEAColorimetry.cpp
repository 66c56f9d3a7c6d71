/*
 * Shows the flags of a colorimetry element as check boxes in three groups, all driven by one
 * constant table. The constructor, FillControls and WriteControls walk that table with the same
 * index, so row i, box i and its element field stay paired. The constructor only builds and
 * connects the boxes; their states come from the element when the base class runs FillControls,
 * and a toggle goes back through RefreshEDIDStructure to WriteControls.
 */
#include "pages/cea/CEAColorimetry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "widgets/Builders.h"

namespace {

// The values serve as indexes into the constructor's groups and groupLayouts arrays, so the order
// here must match the order there.
enum class Group { IEC, BT2020, Metadata };

// Field is a pointer to member, which lets one loop reach a different flag per row. The table's
// size is kFlagNb: raising it without adding a row leaves a zeroed row whose null Field would be
// dereferenced.
struct FlagRow {
  const char* Caption;
  int32_t _CEACOLORIMETRYBLOCK::*Field;
  Group Box;
  const char16_t* ToolTip;
};

// The boxes in the order they stand in their groups; each drives one flag of the element.
constexpr std::array<FlagRow, CEAColorimetry::kFlagNb> kFlags = {{
    {"xvYCC601", &_CEACOLORIMETRYBLOCK::xvYCC601_B, Group::IEC,
     u"Standard Definition Colorimetry based on IEC 61966-2-4"},
    {"xvYCC709", &_CEACOLORIMETRYBLOCK::xvYCC709_B, Group::IEC, u"High Definition Colorimetry based on IEC 61966-2-4"},
    {"sYCC601", &_CEACOLORIMETRYBLOCK::sYCC601_B, Group::IEC, u"Colorimetry based on IEC 61966-2-1/Amendment 1"},
    {"opYCC601", &_CEACOLORIMETRYBLOCK::opYCC601_B, Group::IEC, u"Colorimetry based on IEC 61966-2-5"},
    {"opRGB", &_CEACOLORIMETRYBLOCK::opRGB_B, Group::IEC, u"Colorimetry based on IEC 61966-2-5"},
    {"ICtCp", &_CEACOLORIMETRYBLOCK::ICtCp_B, Group::IEC, u"Colorimetry based on Rec. ITU-R BT.2100 [48] ICTCP"},
    {"ST2113RGB", &_CEACOLORIMETRYBLOCK::ST2113RGB_B, Group::IEC,
     u"Colorimetry based on SMPTE ST 2113 [49] R\u2019G\u2019B\u2019"},
    {"BT2020RGB", &_CEACOLORIMETRYBLOCK::BT2020RGB_B, Group::BT2020,
     u"Colorimetry based on ITU-R BT.2020 R\u2019G\u2019B\u2019"},
    {"BT2020YCC", &_CEACOLORIMETRYBLOCK::BT2020YCC_B, Group::BT2020,
     u"Colorimetry based on ITU-R BT.2020 Y\u2019C\u2019BC\u2019R"},
    {"BT2020cYCC", &_CEACOLORIMETRYBLOCK::BT2020cYCC_B, Group::BT2020,
     u"Colorimetry based on ITU-R BT.2020 Y\u2019cC\u2019BCC\u2019RC"},
    {"MD0", &_CEACOLORIMETRYBLOCK::MD0_B, Group::Metadata, u"Future metadata profile"},
    {"MD1", &_CEACOLORIMETRYBLOCK::MD1_B, Group::Metadata, u"Future metadata profile"},
    {"MD2", &_CEACOLORIMETRYBLOCK::MD2_B, Group::Metadata, u"Future metadata profile"},
    {"MD3", &_CEACOLORIMETRYBLOCK::MD3_B, Group::Metadata, u"Future metadata profile"},
}};

}  // namespace

CEAColorimetry::CEAColorimetry(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  QGroupBox* iec = Builders::Group(this, QStringLiteral("groupBoxIEC61966"), QStringLiteral("IEC 61966-2"));
  QGroupBox* bt2020 = Builders::Group(this, QStringLiteral("groupBoxBT2020"), QStringLiteral("ITU-R BT.2020"));
  QGroupBox* metadata =
      Builders::Group(this, QStringLiteral("groupBoxMetadata"), QStringLiteral("Future gamut-related metadata"));
  QGroupBox* const groups[] = {iec, bt2020, metadata};
  QVBoxLayout* groupLayouts[3];
  for (int g = 0; g < 3; ++g) groupLayouts[g] = new QVBoxLayout(groups[g]);

  for (std::size_t i = 0; i < kFlagNb; ++i) {
    const FlagRow& row = kFlags[i];
    const int g = static_cast<int>(row.Box);
    // The object name is built from the caption, so "opRGB" gives "checkBoxopRGB"; changing a
    // caption also renames its widget.
    QCheckBox* box = Builders::Check(groups[g], QStringLiteral("checkBox") + QLatin1String(row.Caption),
                                     QLatin1String(row.Caption), groupLayouts[g]);
    SetToolTip(box, QString::fromUtf16(row.ToolTip));
    // toggled also fires for setChecked in code, so a fill relies on the base class's flag to keep
    // it from writing back.
    connect(box, &QCheckBox::toggled, this, [this] { RefreshEDIDStructure(); });
    mpFlagBoxes_O[i] = box;
  }
  for (QVBoxLayout* l : groupLayouts) l->addStretch(1);

  auto* layout = new QHBoxLayout(this);
  for (QGroupBox* g : groups) layout->addWidget(g, 0, Qt::AlignTop);
  layout->addStretch(1);
}

void CEAColorimetry::FillControls() {
  const _CEACOLORIMETRYBLOCK* element = Element(&_CEAEXTENSION::pColorimetryBlock_X);
  if (element == nullptr) return;
  // Only the value 1 shows as checked. An element holding any other non-zero value appears
  // unchecked, and the next write stores 0 for it.
  for (std::size_t i = 0; i < kFlagNb; ++i) mpFlagBoxes_O[i]->setChecked(element->*kFlags[i].Field == 1);
}

void CEAColorimetry::WriteControls() {
  _CEACOLORIMETRYBLOCK* element = Element(&_CEAEXTENSION::pColorimetryBlock_X);
  if (element == nullptr) return;
  // One toggle rewrites all the flags from the boxes, not just the one clicked, so the boxes must
  // have been filled from this element beforehand.
  for (std::size_t i = 0; i < kFlagNb; ++i) element->*kFlags[i].Field = mpFlagBoxes_O[i]->isChecked() ? 1 : 0;
}
