/*
 * Edits a YCbCr 4:2:0 capability map as a list of positions, one per set bit. The row texts are
 * the working data: WriteControls() turns them into bits, and FillControls() turns the bits into
 * rows again. Since a bit can be set only once and bits are read upwards, a refilled list comes
 * out sorted and without duplicates, whatever order the positions were added in.
 */
#include "pages/cea/CEAY420CapabilityMap.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

#include "cea/codec/cea_y420cm.h"
#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"

namespace {

// The editor offers the positions of the first 129 SVDs (17 map bytes).
constexpr int kMaxPosition = 128;
// Checked only when adding: FillControls() can list more rows than this from a fuller map, and Add
// then does nothing.
constexpr int kMaxEntries = 30;

}  // namespace

CEAY420CapabilityMap::CEAY420CapabilityMap(const CEAEditorArgs& args, QWidget* parent)
    : CEABlockEditor(args, parent) {
  const FlagGuard silent(mEvenDisabled_b);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(8);

  QGroupBox* svdGroup = Builders::Group(this, QStringLiteral("groupBoxSVD"), QStringLiteral("Video Descriptor index"));
  auto* svdRow = new QHBoxLayout(svdGroup);
  svdRow->setContentsMargins(6, 2, 6, 4);
  mpSVD = Builders::Number(svdGroup, QStringLiteral("numericUpDownSVD"), 0, kMaxPosition, Builders::Typed::PerKey);
  mpSVD->setValue(1);
  SetToolTip(mpSVD, QStringLiteral("Video Descriptor index, listed in one or more regular CEA Video Data Blocks,\n"
                                   "that supports YCBCR 4:2:0 sampling mode - in addition to other modes such as "
                                   "RGB, YCBCR 4:4:4, and/or YCBCR 4:2:2"));
  auto* add = new QPushButton(QStringLiteral("Add"), svdGroup);
  add->setObjectName(QStringLiteral("buttonAdd"));
  SetToolTip(add, QStringLiteral("Add SVD index to the YCBCR 4:2:0 Capability Map"));
  svdRow->addWidget(mpSVD);
  svdRow->addWidget(add);
  auto* left = new QVBoxLayout;
  left->addWidget(svdGroup);
  left->addStretch(1);
  layout->addLayout(left);

  QGroupBox* mapGroup =
      Builders::Group(this, QStringLiteral("groupBoxMap"), QStringLiteral("YCbCr 4:2:0 Video Id List"));
  auto* mapColumn = new QVBoxLayout(mapGroup);
  mapColumn->setContentsMargins(6, 2, 6, 4);
  mpList = new QListWidget(mapGroup);
  mpList->setObjectName(QStringLiteral("listBoxMap"));
  mpList->setMinimumSize(120, 160);
  mpRemove = new QPushButton(QStringLiteral("Remove"), mapGroup);
  mpRemove->setObjectName(QStringLiteral("buttonRemove"));
  mpRemove->setEnabled(false);
  mapColumn->addWidget(mpList, 1);
  mapColumn->addWidget(mpRemove, 0, Qt::AlignRight);
  layout->addWidget(mapGroup);
  layout->addStretch(1);

  connect(add, &QPushButton::clicked, this, [this] { buttonAdd_Click(); });
  connect(mpRemove, &QPushButton::clicked, this, [this] { buttonRemove_Click(); });
}

// `extra` is a position counted in as if it were listed, or -1 for none. With 3 and 9 listed, -1
// gives 9 / 8 + 1 = 2 bytes, and 20 gives 3.
int CEAY420CapabilityMap::MapLengthOfList(int extra) const {
  int largest = extra;
  for (int i = 0; i < mpList->count(); ++i) largest = std::max(largest, mpList->item(i)->text().toInt());
  return largest < 0 ? 0 : largest / 8 + 1;
}

void CEAY420CapabilityMap::buttonAdd_Click() {
  const _CEAY420CMBLOCK* element = Element(&_CEAEXTENSION::pY420CMBlock_X);
  if (element == nullptr || mpList->count() >= kMaxEntries) return;
  const int v = mpSVD->value();
  // The block grows by what the new map needs beyond the bytes it holds now.
  const int growth = std::max(0, MapLengthOfList(v) - static_cast<int>(element->MapLength_UB));
  if (!HasEmptySpace(static_cast<uint8_t>(growth))) {
    ShowNoEmptySpace();
    return;
  }
  mpList->addItem(QString::number(v));
  mpRemove->setEnabled(true);
  RefreshEDIDStructure();
}

void CEAY420CapabilityMap::buttonRemove_Click() {
  const int row = mpList->currentRow();
  if (row < 0 || mpList->selectedItems().isEmpty()) return;
  delete mpList->takeItem(row);
  mpRemove->setEnabled(mpList->count() > 0);
  RefreshEDIDStructure();
}

void CEAY420CapabilityMap::FillControls() {
  const _CEAY420CMBLOCK* element = Element(&_CEAEXTENSION::pY420CMBlock_X);
  if (element == nullptr) return;
  mpList->clear();
  const int length = std::min<int>(element->MapLength_UB, kCEAY420CMMaxMapBytes);
  for (int j = 0; j < length; ++j) {
    for (int b = 0; b < 8; ++b) {
      // Bit b of byte j is position 8 * j + b, lowest bit first: byte 2 holding 0x05 gives 16 and
      // 18.
      if ((element->Map_UB[j] >> b) & 1) mpList->addItem(QString::number(8 * j + b));
    }
  }
  mpRemove->setEnabled(mpList->count() > 0);
}

void CEAY420CapabilityMap::WriteControls() {
  _CEAY420CMBLOCK* element = Element(&_CEAEXTENSION::pY420CMBlock_X);
  if (element == nullptr) return;
  // The loop below only sets bits, so without clearing the map first a removed position would stay
  // in it.
  std::memset(element->Map_UB, 0, sizeof element->Map_UB);
  for (int i = 0; i < mpList->count(); ++i) {
    const int v = mpList->item(i)->text().toInt();
    // Positions beyond the map's limit are skipped; 18 goes to byte 2, bit 2.
    if (v < 0 || v / 8 >= kCEAY420CMMaxMapBytes) continue;
    element->Map_UB[v / 8] = static_cast<uint8_t>(element->Map_UB[v / 8] | (1u << (v % 8)));
  }
  // The length follows the largest position, so trailing zero bytes are dropped: removing 20 from
  // 3 and 20 shortens the map from three bytes to one, and an empty list gives 0.
  element->MapLength_UB = static_cast<uint8_t>(std::min(MapLengthOfList(-1), static_cast<int>(kCEAY420CMMaxMapBytes)));
}
