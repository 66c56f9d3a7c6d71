#pragma once

#include <QGroupBox>

#include <cstdint>
#include <functional>

#include "edid/edid_descriptor.h"
#include "widgets/InputCheck.h"

class QLineEdit;
class InputValidation;
class SharedToolTip;

// The group of one kind of display descriptor on the descriptor page. It fills its widgets
// from the record and writes them back into the record's fields of its kind; finding the
// slot, suppressing commits while the page refills and encoding belong to the page, which
// commits whenever `edited` fires.
class DescriptorKindEditor : public QGroupBox {
  Q_OBJECT
public:
  DescriptorKindEditor(uint8_t tag, const QString& title, const QString& objectName, InputValidation& validation,
                       const SharedToolTip& toolTip, QWidget* parent);

  uint8_t tag() const { return mTag; }
  // Shows a descriptor of this kind; the page keeps its commits off meanwhile.
  virtual void showDescriptor(const _DISPLAYDESCRIPTOR& descriptor) = 0;
  // Writes the widgets into the fields of this kind; the other fields are left alone.
  virtual void collect(_DISPLAYDESCRIPTOR& descriptor) = 0;
  // The EDID 1.3 (3) or 1.4 (4) rules.
  virtual void applyRevisionRules(uint8_t /*Revision_UB*/) {}

signals:
  void edited();

protected:
  // A text box with its label, check, key filter and tooltip; an accepted text commits.
  QLineEdit* makeBox(const QString& name, const QString& text, int maxLength, bool digitFilter,
                     const QString& toolTip, std::function<InputCheck(const QString&)> check);
  void emitEdited() { emit edited(); }

  InputValidation& mValidation;
  const SharedToolTip& mToolTip;

private:
  uint8_t mTag;
};
