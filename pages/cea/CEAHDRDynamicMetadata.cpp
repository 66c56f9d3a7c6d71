/*
 * Edits the descriptors of one HDR dynamic metadata block. FillControls unpacks the block into
 * mSupported and the two lists, the buttons move a type from one list to the other, and
 * WriteControls rebuilds the block from mSupported. Rows of the supported list and entries of
 * mSupported match by index, so both have to change together. The displayed name is the key that
 * leads from an available row back to its type. The support-flags boxes supply a flags byte only
 * at the moment a type is added; after that the entry carries its own.
 */
#include "pages/cea/CEAHDRDynamicMetadata.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "cea/codec/cea_hdrdynamicmetadata.h"
#include "widgets/Builders.h"
#include "widgets/PageLayout.h"

namespace {

struct TypeRow {
  uint16_t Type_UW;
  const char* Name;
  uint8_t DescLength_UB;  // the descriptor's length byte: the type and its support-flags byte
};

// A length of 3 is two bytes of type and one of support flags. 0x0003 has length 2: it carries no
// flags byte, so GroupOf, FlagsOfControls and ShowFlags have no case for it. The names serve as
// lookup keys and must stay distinct.
constexpr std::array<TypeRow, 5> kTypes = {{
    {0x0001, "SMPTE ST 2094-10 HDR Dynamic Metadata Set", 3},
    {0x0002, "SMPTE ST 2094-20 HDR Dynamic Metadata Set", 3},
    {0x0003, "SMPTE ST 2094-30 HDR Dynamic Metadata Set", 2},
    {0x0004, "SMPTE ST 2094-40 HDR Dynamic Metadata Set", 3},
    {0x0100, "Graphics Overlay Flag", 3},
}};

const TypeRow* RowOf(uint16_t type) {
  for (const TypeRow& row : kTypes) {
    if (row.Type_UW == type) return &row;
  }
  return nullptr;
}

// Leads from a list item's text back to its row by exact comparison. The text NameOf builds for an
// unnamed type matches no row, so callers have to expect null.
const TypeRow* RowOf(const QString& name) {
  for (const TypeRow& row : kTypes) {
    if (name == QLatin1String(row.Name)) return &row;
  }
  return nullptr;
}

// A type the table does not name stays in the block and is listed by its number.
QString NameOf(uint16_t type) {
  if (const TypeRow* row = RowOf(type)) return QLatin1String(row->Name);
  // The padding and the upper case apply to the digits alone: type 0xab gives "ab", then "00ab",
  // and is listed as "Metadata type 0x00AB".
  return QStringLiteral("Metadata type 0x") + QString::number(type, 16).rightJustified(4, QLatin1Char('0')).toUpper();
}

// A support flags field: four bits, counted at every key.
QSpinBox* NewFlagBox(QWidget* parent, const char* name, int minimum) {
  return Builders::Number(parent, QLatin1String(name), minimum, 15, Builders::Typed::PerKey);
}

QGroupBox* NewSupportGroup(QWidget* parent, const char* name, const QString& caption,
                           std::initializer_list<std::pair<QString, QSpinBox*>> rows) {
  QGroupBox* group = Builders::Group(parent, QLatin1String(name), caption);
  auto* form = PageLayout::Tight(new QFormLayout(group));
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  for (const auto& [label, box] : rows) {
    // The boxes exist before their group and start under another parent. Moving them under the
    // group lets its enabled state govern them.
    box->setParent(group);
    form->addRow(label, box);
  }
  group->setEnabled(false);
  return group;
}

}  // namespace

CEAHDRDynamicMetadata::CEAHDRDynamicMetadata(const CEAEditorArgs& args, QWidget* parent)
    : CEABlockEditor(args, parent) {
  auto* available = Builders::Group(this, QStringLiteral("groupBoxInfoFrameTypeCodes"),
                                    QStringLiteral("Extended InfoFrame Type Codes"));
  listBoxInfoFrameTypeCodes = new QListWidget(available);
  listBoxInfoFrameTypeCodes->setObjectName(QStringLiteral("listBoxInfoFrameTypeCodes"));
  PageLayout::Tight(new QVBoxLayout(available))->addWidget(listBoxInfoFrameTypeCodes);

  auto* supported = Builders::Group(this, QStringLiteral("groupBoxSupportedType"),
                                    QStringLiteral("Supported HDR Dynamic Metadata Type"));
  listBoxSupportedType = new QListWidget(supported);
  listBoxSupportedType->setObjectName(QStringLiteral("listBoxSupportedType"));
  PageLayout::Tight(new QVBoxLayout(supported))->addWidget(listBoxSupportedType);

  buttonAdd = new QPushButton(QStringLiteral("-> +"), this);
  buttonAdd->setObjectName(QStringLiteral("buttonAdd"));
  buttonRemove = new QPushButton(QStringLiteral("<- -"), this);
  buttonRemove->setObjectName(QStringLiteral("buttonRemove"));
  auto* buttons = PageLayout::Bare(new QHBoxLayout, 6);
  buttons->addStretch(1);
  buttons->addWidget(buttonAdd);
  buttons->addWidget(buttonRemove);
  buttons->addStretch(1);

  groupBoxSupportFlags = Builders::Group(this, QStringLiteral("groupBoxSupportFlags"), QStringLiteral("Support Flags"));
  numericUpDownType1Version = NewFlagBox(this, "numericUpDownType1Version", 0);
  // The only flag box that starts at 1, which is why ShowFlags replaces a stored version of 0
  // before showing it.
  numericUpDownSpecVersion = NewFlagBox(this, "numericUpDownSpecVersion", 1);
  numericUpDownSLHDRMode = NewFlagBox(this, "numericUpDownSLHDRMode", 0);
  numericUpDownType4Version = NewFlagBox(this, "numericUpDownType4Version", 0);
  numericUpDownGraphicsOverlayVersion = NewFlagBox(this, "numericUpDownGraphicsOverlayVersion", 0);
  groupBoxST209410 = NewSupportGroup(groupBoxSupportFlags, "groupBoxST209410", QStringLiteral("SMPTE ST 2094-10"),
                                     {{QStringLiteral("Type 1 HDR Metadata version :"), numericUpDownType1Version}});
  groupBoxST209420 = NewSupportGroup(groupBoxSupportFlags, "groupBoxST209420", QStringLiteral("SMPTE ST 2094-20"),
                                     {{QStringLiteral("ts_103_433_spec_version :"), numericUpDownSpecVersion},
                                      {QStringLiteral("sl_hdr_mode_support :"), numericUpDownSLHDRMode}});
  groupBoxST209440 = NewSupportGroup(groupBoxSupportFlags, "groupBoxST209440", QStringLiteral("SMPTE ST 2094-40"),
                                     {{QStringLiteral("type_4_hdr_metadata_version :"), numericUpDownType4Version}});
  groupBoxGraphicsOverlay =
      NewSupportGroup(groupBoxSupportFlags, "groupBoxGraphicsOverlay", QStringLiteral("Graphics Overflay"),
                      {{QStringLiteral("graphics_overlay_flag_version :"), numericUpDownGraphicsOverlayVersion}});
  // The four groups one under the other beside the lists, so that the editor fits its tab.
  auto* flags = PageLayout::Tight(new QVBoxLayout(groupBoxSupportFlags));
  for (QGroupBox* group : {groupBoxST209410, groupBoxST209420, groupBoxST209440, groupBoxGraphicsOverlay}) {
    flags->addWidget(group);
  }
  flags->addStretch(1);

  // The available types above, the supported ones below, the two buttons between them.
  auto* lists = PageLayout::Bare(new QVBoxLayout, 4);
  lists->addWidget(available);
  lists->addLayout(buttons);
  lists->addWidget(supported);
  lists->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(6);
  layout->addLayout(lists, 1);
  layout->addWidget(groupBoxSupportFlags, 0, Qt::AlignTop);

  // Each list shows every type name whole and all five types at once.
  const QFontMetrics metrics(listBoxInfoFrameTypeCodes->font());
  int widest = 0;
  for (const TypeRow& row : kTypes) widest = std::max(widest, metrics.horizontalAdvance(QLatin1String(row.Name)));
  for (QListWidget* list : {listBoxInfoFrameTypeCodes, listBoxSupportedType}) {
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the horizontal scroll bar off, a name wider than the list could not be scrolled into
    // view, so the longest one sets the minimum width.
    list->setMinimumWidth(widest + 2 * list->frameWidth() + 12);
    // One text line per table row, the frame above and below, and 8 pixels to spare: a line
    // spacing of 16 and a frame of 1 give 5 * 16 + 2 + 8 = 90.
    list->setFixedHeight(static_cast<int>(kTypes.size()) * metrics.lineSpacing() + 2 * list->frameWidth() + 8);
  }

  // mSupported is still empty, so all five types are offered. The selection signal is connected
  // only afterwards, so this filling does not run InfoFrameSelectBeforeAdd.
  FillAvailableList();

  connect(buttonAdd, &QPushButton::clicked, this, &CEAHDRDynamicMetadata::buttonAdd_Click);
  connect(buttonRemove, &QPushButton::clicked, this, &CEAHDRDynamicMetadata::buttonRemove_Click);
  connect(listBoxInfoFrameTypeCodes, &QListWidget::currentRowChanged, this,
          &CEAHDRDynamicMetadata::InfoFrameSelectBeforeAdd);
}

QGroupBox* CEAHDRDynamicMetadata::GroupOf(uint16_t type) const {
  switch (type) {
    case 0x0001: return groupBoxST209410;
    case 0x0002: return groupBoxST209420;
    case 0x0004: return groupBoxST209440;
    case 0x0100: return groupBoxGraphicsOverlay;
    default: return nullptr;
  }
}

void CEAHDRDynamicMetadata::UpdateGroupBoxesControl(const QString& name, bool Enable_B) {
  const TypeRow* row = RowOf(name);
  if (row == nullptr) return;
  if (QGroupBox* group = GroupOf(row->Type_UW)) group->setEnabled(Enable_B);
}

void CEAHDRDynamicMetadata::InfoFrameSelectBeforeAdd() {
  // The previously selected type is not passed in, so every group is closed before the current one
  // is opened. With no current item, as after setCurrentRow(-1), they all stay closed.
  for (const TypeRow& row : kTypes) UpdateGroupBoxesControl(QLatin1String(row.Name), false);
  if (const QListWidgetItem* item = listBoxInfoFrameTypeCodes->currentItem())
    UpdateGroupBoxesControl(item->text(), true);
}

uint8_t CEAHDRDynamicMetadata::FlagsOfControls(uint16_t type) const {
  switch (type) {
    case 0x0001: return static_cast<uint8_t>(numericUpDownType1Version->value());
    // The version takes the low four bits and the mode the high four: version 1 with mode 2 gives
    // 1 + 16 * 2 = 33, or 0x21. Both boxes stop at 15, so the largest sum is 255 and fits the
    // byte.
    case 0x0002: return static_cast<uint8_t>(numericUpDownSpecVersion->value() + 16 * numericUpDownSLHDRMode->value());
    case 0x0004: return static_cast<uint8_t>(numericUpDownType4Version->value());
    case 0x0100: return static_cast<uint8_t>(numericUpDownGraphicsOverlayVersion->value());
    default: return 0;
  }
}

void CEAHDRDynamicMetadata::ShowFlags(uint16_t type, uint8_t flags) {
  // Reserved upper bits of a one-version byte are not shown; the descriptor keeps them.
  switch (type) {
    case 0x0001: numericUpDownType1Version->setValue(flags & 0x0F); break;
    case 0x0002:
      // A version of 0 lies below the box's minimum and is shown as 1. Only the display differs:
      // the entry in mSupported keeps its byte, so a loaded 0x20 is written back as 0x20.
      numericUpDownSpecVersion->setValue((flags & 0x0F) == 0 ? 1 : flags & 0x0F);
      numericUpDownSLHDRMode->setValue(flags >> 4);
      break;
    case 0x0004: numericUpDownType4Version->setValue(flags & 0x0F); break;
    case 0x0100: numericUpDownGraphicsOverlayVersion->setValue(flags & 0x0F); break;
    default: break;
  }
}

void CEAHDRDynamicMetadata::FillAvailableList() {
  listBoxInfoFrameTypeCodes->clear();
  for (const TypeRow& row : kTypes) {
    // The test reads mSupported, not the supported list widget, so mSupported has to be up to date
    // before this method is called.
    const bool taken = std::any_of(mSupported.begin(), mSupported.end(),
                                   [&](const SupportedType& s) { return s.MetadataType_UW == row.Type_UW; });
    if (!taken) listBoxInfoFrameTypeCodes->addItem(QLatin1String(row.Name));
  }
  listBoxInfoFrameTypeCodes->setCurrentRow(-1);
}

void CEAHDRDynamicMetadata::buttonAdd_Click() {
  const QListWidgetItem* item = listBoxInfoFrameTypeCodes->currentItem();
  if (item == nullptr || mEvenDisabled_b) return;
  const TypeRow* row = RowOf(item->text());
  // The element holds five descriptors; a sixth would vanish on the write.
  if (row == nullptr || mSupported.size() >= kCEAHDRDynamicMaxDesc) return;
  // Room for the whole descriptor: its length byte and what follows it, in the extension and
  // under the block's 5-bit length (descriptors read longer than their type can fill it).
  const _CEAHDRDYNAMICMETADATABLOCK* element = Element(&_CEAEXTENSION::pHDRDynamicMetadataBlock_X);
  // The length byte comes on top of DescLength_UB: a block of length 8 that gains a type of length
  // 3 grows to 8 + 3 + 1 = 12. Without an element the sum is 0 and only the HasEmptySpace test can
  // refuse.
  const unsigned length = element != nullptr ? element->Length_UB + row->DescLength_UB + 1u : 0u;
  if (!HasEmptySpace(static_cast<uint8_t>(row->DescLength_UB + 1)) || length > kCEAMaxBlockLength) {
    ShowNoEmptySpace(true);
    return;
  }
  const QString name = item->text();
  // The flags are read from the boxes here and nowhere later, so changing the flags of a listed
  // type means removing it and adding it again. An added descriptor has no extra bytes.
  mSupported.push_back({row->Type_UW, row->DescLength_UB, FlagsOfControls(row->Type_UW), {}});
  listBoxSupportedType->addItem(name);
  UpdateGroupBoxesControl(name, false);
  // takeItem gives up ownership, hence the delete. Taking the current row can make a neighbour
  // current and open its group; the setCurrentRow(-1) that follows closes it again.
  delete listBoxInfoFrameTypeCodes->takeItem(listBoxInfoFrameTypeCodes->row(item));
  listBoxInfoFrameTypeCodes->setCurrentRow(-1);
  RefreshEDIDStructure();
}

void CEAHDRDynamicMetadata::buttonRemove_Click() {
  const int at = listBoxSupportedType->currentRow();
  // The row is used directly as an index into mSupported, so it is checked against that size as
  // well as for "no selection" (-1).
  if (at < 0 || static_cast<std::size_t>(at) >= mSupported.size() || mEvenDisabled_b) return;
  const uint16_t type = mSupported[static_cast<std::size_t>(at)].MetadataType_UW;
  mSupported.erase(mSupported.begin() + at);
  // A type loaded twice is offered again only once neither entry is supported.
  const bool stillSupported = std::any_of(mSupported.begin(), mSupported.end(),
                                          [type](const SupportedType& s) { return s.MetadataType_UW == type; });
  // A type outside the table is not offered again: RowOf could not turn its text back into a type,
  // so it could not be added. A returned type goes to the end of the list; the next
  // FillAvailableList restores table order.
  if (RowOf(type) != nullptr && !stillSupported) listBoxInfoFrameTypeCodes->addItem(NameOf(type));
  delete listBoxSupportedType->takeItem(at);
  listBoxSupportedType->setCurrentRow(-1);
  listBoxInfoFrameTypeCodes->setCurrentRow(-1);
  RefreshEDIDStructure();
}

void CEAHDRDynamicMetadata::FillControls() {
  // Everything is emptied before the element is looked up, so a missing block leaves no supported
  // types and all five available.
  mSupported.clear();
  listBoxSupportedType->clear();
  for (QGroupBox* group : {groupBoxST209410, groupBoxST209420, groupBoxST209440, groupBoxGraphicsOverlay})
    group->setEnabled(false);
  const _CEAHDRDYNAMICMETADATABLOCK* element = Element(&_CEAEXTENSION::pHDRDynamicMetadataBlock_X);
  if (element != nullptr) {
    // The descriptors the block holds, walked as the writer walks them.
    unsigned counted = 2;
    // Two descriptors of lengths 3 and 2 make a block length of 1 + 4 + 3 = 8. The walk tests 8 >
    // 3, then 8 > 7 with counted at 6, and stops at 8 > 10 with counted at 9. A block length of 1
    // yields no descriptor.
    for (std::size_t i = 0; i < kCEAHDRDynamicMaxDesc && element->Length_UB > counted + 1; ++i) {
      const uint8_t k = HDRDynamicDescLength(element->DescLength_UB[i]);
      // A descriptor shorter than 3 has no flags byte, so its flags are taken as 0 whatever the
      // element's array holds.
      SupportedType entry{element->MetadataType_UW[i], k, k >= 3 ? element->SupportFlags_UB[i] : uint8_t{0}, {}};
      std::copy(std::begin(element->DescExtra_UB[i]), std::end(element->DescExtra_UB[i]), entry.Extra_UB.begin());
      mSupported.push_back(entry);
      listBoxSupportedType->addItem(NameOf(entry.MetadataType_UW));
      // The boxes are shared by all entries of a type, so when a type is loaded twice they show
      // the last one; each entry still keeps its own byte.
      ShowFlags(entry.MetadataType_UW, entry.SupportFlags_UB);
      counted += k + 1u;
    }
  }
  // Has to come after the walk, because it leaves out the types found in mSupported.
  FillAvailableList();
}

void CEAHDRDynamicMetadata::WriteControls() {
  _CEAHDRDYNAMICMETADATABLOCK* element = Element(&_CEAEXTENSION::pHDRDynamicMetadataBlock_X);
  if (element == nullptr) return;
  // What follows the descriptors is no type of the lists: it stays as loaded.
  _CEAHDRDYNAMICMETADATABLOCK written{};
  written.RestLength_UB = element->RestLength_UB;
  std::copy(std::begin(element->Rest_UB), std::end(element->Rest_UB), written.Rest_UB);
  // The length starts at 1 before any descriptor, and each one adds its own length plus its length
  // byte. One of each table type gives 1 + 4 * 4 + 3 = 20.
  written.Length_UB = 1;
  // Slots past the last entry stay zero from the initialisation of `written`, so a removed
  // descriptor leaves nothing behind in the arrays.
  for (std::size_t i = 0; i < mSupported.size() && i < kCEAHDRDynamicMaxDesc; ++i) {
    const SupportedType& entry = mSupported[i];
    written.DescLength_UB[i] = entry.DescLength_UB;
    written.MetadataType_UW[i] = entry.MetadataType_UW;
    written.SupportFlags_UB[i] = entry.DescLength_UB >= 3 ? entry.SupportFlags_UB : uint8_t{0};
    // A loaded descriptor keeps its bytes past the support flags as long as it is listed.
    if (entry.DescLength_UB > 3) std::copy(entry.Extra_UB.begin(), entry.Extra_UB.end(), written.DescExtra_UB[i]);
    written.Length_UB = static_cast<uint8_t>(written.Length_UB + entry.DescLength_UB + 1);
  }
  *element = written;
}
