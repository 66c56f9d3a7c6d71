/*
 * Edits the video capability block through two check boxes and three lists whose positions are the
 * stored codes. FillControls copies the element into the controls, and a change in one of them
 * calls RefreshEDIDStructure. WriteControls stores all five fields together, so the controls must
 * hold the element's values before a write. Both look the element up afresh and do nothing when it
 * is gone.
 */
#include "pages/cea/CEAVideoCapability.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"

namespace {

// The combos' positions are the 2-bit codes, so every code has an entry.
QComboBox* NewBehaviourCombo(QWidget* parent, const char* name, const QString& first) {
  // Only the meaning of code 0 differs between the three lists, so the caller passes that entry;
  // codes 1 to 3 share their texts. Reordering the entries would change the codes that are stored.
  return Builders::List(parent, QLatin1String(name),
                        {first, QStringLiteral("Always Overscanned"), QStringLiteral("Always Underscanned"),
                         QStringLiteral("Support both")});
}

}  // namespace

CEAVideoCapability::CEAVideoCapability(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  checkBoxQY =
      Builders::Check(this, QStringLiteral("checkBoxQY"), QStringLiteral("Quantization Range Selectable (YCC)"));
  checkBoxQS =
      Builders::Check(this, QStringLiteral("checkBoxQS"), QStringLiteral("Quantization Range Selectable (RGB)"));
  comboBoxSPT = NewBehaviourCombo(this, "comboBoxSPT", QStringLiteral("No Data"));
  comboBoxSIT = NewBehaviourCombo(this, "comboBoxSIT", QStringLiteral("IT not supported"));
  comboBoxSCE = NewBehaviourCombo(this, "comboBoxSCE", QStringLiteral("CE not supported"));

  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->addRow(QStringLiteral("PT overscan/underscan:"), comboBoxSPT);
  form->addRow(QStringLiteral("IT overscan/underscan:"), comboBoxSIT);
  form->addRow(QStringLiteral("CE overscan/underscan:"), comboBoxSCE);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(checkBoxQY);
  layout->addWidget(checkBoxQS);
  layout->addSpacing(6);
  layout->addLayout(form);
  layout->addStretch(1);

  SetToolTip(checkBoxQY, QStringLiteral("Quantization Range (Applies to YCC only)"));
  SetToolTip(checkBoxQS, QStringLiteral("Quantization Range Selectable (Applies to RGB only)"));
  SetToolTip(comboBoxSPT, QStringLiteral("PT Overscan/underscan behavior (Applies to the Preferred Video Format)"));
  SetToolTip(comboBoxSIT, QStringLiteral("IT Overscan/underscan behavior (Applies to IT Video Formats)"));
  SetToolTip(comboBoxSCE, QStringLiteral("CE Overscan/underscan behavior (Applies to CE Video Formats)"));

  {
    const FlagGuard silent(mEvenDisabled_b);
    // Position 0 is code 0, so the lists start at "No Data" or "not supported" until the element
    // is read.
    for (QComboBox* combo : {comboBoxSPT, comboBoxSIT, comboBoxSCE}) combo->setCurrentIndex(0);
  }
  // Connected after the starting positions are set, so that building the editor does not report a
  // change.
  for (QCheckBox* box : {checkBoxQY, checkBoxQS})
    connect(box, &QCheckBox::toggled, this, [this] { RefreshEDIDStructure(); });
  for (QComboBox* combo : {comboBoxSPT, comboBoxSIT, comboBoxSCE})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { RefreshEDIDStructure(); });
}

void CEAVideoCapability::FillControls() {
  const _CEAVIDEOCAPBLOCK* element = Element(&_CEAEXTENSION::pVideoCapBlock_X);
  if (element == nullptr) return;
  // Any nonzero flag shows as checked, and WriteControls stores it as 1.
  checkBoxQY->setChecked(element->QY_UB != 0);
  checkBoxQS->setChecked(element->QS_UB != 0);
  // The mask keeps the position within the four entries: a field holding 5 selects entry 1, and
  // the next write stores 1.
  comboBoxSPT->setCurrentIndex(element->S_PT_UB & 3);
  comboBoxSIT->setCurrentIndex(element->S_IT_UB & 3);
  comboBoxSCE->setCurrentIndex(element->S_CE_UB & 3);
}

// Changes only the element's fields; the lists need no translation because position 2, "Always
// Underscanned", is stored as code 2.
void CEAVideoCapability::WriteControls() {
  _CEAVIDEOCAPBLOCK* element = Element(&_CEAEXTENSION::pVideoCapBlock_X);
  if (element == nullptr) return;
  element->QY_UB = checkBoxQY->isChecked() ? 1 : 0;
  element->QS_UB = checkBoxQS->isChecked() ? 1 : 0;
  element->S_PT_UB = static_cast<uint8_t>(comboBoxSPT->currentIndex() & 3);
  element->S_IT_UB = static_cast<uint8_t>(comboBoxSIT->currentIndex() & 3);
  element->S_CE_UB = static_cast<uint8_t>(comboBoxSCE->currentIndex() & 3);
}
