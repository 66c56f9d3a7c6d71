/*
 * Holds what the kind editors share: the tag, the references to the validation and tooltip
 * objects, and makeBox, through which an accepted text becomes the edited signal. Both referenced
 * objects must outlive the editor.
 */
#include "pages/base/DescriptorKindEditor.h"

#include <QLineEdit>

#include "widgets/InputValidation.h"
#include "widgets/KeyFilter.h"
#include "widgets/SharedToolTip.h"

DescriptorKindEditor::DescriptorKindEditor(uint8_t tag, const QString& title, const QString& objectName,
                                           InputValidation& validation, const SharedToolTip& toolTip,
                                           QWidget* parent)
    : QGroupBox(title, parent), mValidation(validation), mToolTip(toolTip), mTag(tag) {
  setObjectName(objectName);
}

QLineEdit* DescriptorKindEditor::makeBox(const QString& name, const QString& text, int maxLength, bool digitFilter,
                                         const QString& toolTip, std::function<InputCheck(const QString&)> check) {
  // The box starts as a child of the editor; a layout it is added to later may give it another
  // parent.
  auto* box = new QLineEdit(text, this);
  box->setObjectName(name);
  // A length of 0 sets no limit.
  if (maxLength > 0) box->setMaxLength(maxLength);
  if (digitFilter) installKeyFilter(box, KeyFilterKind::Digit);
  if (!toolTip.isEmpty()) mToolTip.SetToolTip(box, toolTip);
  mValidation.attach(box, std::move(check), [this] { emit edited(); });
  return box;
}
