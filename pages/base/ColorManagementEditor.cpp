#include "pages/base/ColorManagementEditor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "widgets/NumberText.h"
#include "widgets/PageLayout.h"

namespace {

struct Coefficient {
  const char* name;
  const char* label;
  const char* toolTip;
};

// The order of ColorManagement_UW.
constexpr Coefficient kCoefficients[6] = {
    {"textBoxRedA3", "Red a3:", "Red a3 Polynomial Coefficient"},
    {"textBoxRedA2", "Red a2:", "Red a2 Polynomial Coefficient"},
    {"textBoxGreenA3", "Green a3:", "Green a3 Polynomial Coefficient"},
    {"textBoxGreenA2", "Green a2:", "Green a2 Polynomial Coefficient"},
    {"textBoxBlueA3", "Blue a3:", "Blue a3 Polynomial Coefficient"},
    {"textBoxBlueA2", "Blue a2:", "Blue a2 Polynomial Coefficient"},
};

}  // namespace

ColorManagementEditor::ColorManagementEditor(InputValidation& validation, const SharedToolTip& toolTip,
                                             QWidget* parent)
    : DescriptorKindEditor(0xF9, QStringLiteral("Color Management Data - Polynomial Coefficients"),
                           QStringLiteral("groupBoxColorManagement"), validation, toolTip, parent) {
  auto* grid = PageLayout::Tight(new QGridLayout(this));
  // Row i / 2 picks the colour and i % 2 the coefficient: index 3, green a2, gets its label in row
  // 1, column 2 and its box in column 3.
  for (int i = 0; i < 6; ++i) {
    mBoxes[i] = makeBox(QString::fromLatin1(kCoefficients[i].name), QStringLiteral("0"), 5, true,
                        QString::fromLatin1(kCoefficients[i].toolTip), &ColorManagementEditor::ColorManag_Validating);
    mBoxes[i]->setFixedWidth(56);
    // a3 in the left pair of columns, a2 in the right, one colour per row.
    grid->addWidget(new QLabel(QString::fromLatin1(kCoefficients[i].label), this), i / 2, (i % 2) * 2);
    grid->addWidget(mBoxes[i], i / 2, (i % 2) * 2 + 1);
  }
  grid->setColumnMinimumWidth(2, 70);
  // Column 4 and row 3 hold no widgets; they take up the spare space so that the boxes stay
  // together at the top left.
  grid->setColumnStretch(4, 1);
  grid->setRowStretch(3, 1);
}

InputCheck ColorManagementEditor::ColorManag_Validating(const QString& text) {
  if (NumberText::readU16(text)) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Polynomial Coefficients must be in the range of 0 to 65535"));
}

void ColorManagementEditor::showDescriptor(const _DISPLAYDESCRIPTOR& d) {
  for (int i = 0; i < 6; ++i) mBoxes[i]->setText(QString::number(d.ColorManagement_UW[i]));
}

// A box whose text does not read leaves its coefficient in the record as it was, while the other
// boxes are still stored.
void ColorManagementEditor::collect(_DISPLAYDESCRIPTOR& d) {
  for (int i = 0; i < 6; ++i)
    if (const auto v = NumberText::readU16(mBoxes[i]->text())) d.ColorManagement_UW[i] = *v;
}
