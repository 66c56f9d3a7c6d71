#include "app/EDIDVersion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

EDIDVersion::EDIDVersion(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("EDIDVersion");
  setWindowTitle("E-EDID Version");

  auto* label = new QLabel("Choose the E-EDID Version:", this);
  label->setObjectName("labelChooseVersion");
  // Both radio buttons have the dialog as parent, which is what makes them exclusive: checking one
  // clears the other.
  radioButtonV13 = new QRadioButton("E-EDID V1.3", this);
  radioButtonV13->setObjectName("radioButtonV13");
  radioButtonv14 = new QRadioButton("E-EDID V1.4", this);
  radioButtonv14->setObjectName("radioButtonv14");
  radioButtonv14->setChecked(true);

  mButtonOk_O = new QPushButton("Ok", this);
  mButtonOk_O->setObjectName("buttonOk");
  mButtonOk_O->setDefault(true);
  mButtonCancel_O = new QPushButton("Cancel", this);
  mButtonCancel_O->setObjectName("buttonCancel");
  mButtonCancel_O->setAutoDefault(false);
  connect(mButtonOk_O, &QPushButton::clicked, this, &EDIDVersion::buttonOk_Click);
  connect(mButtonCancel_O, &QPushButton::clicked, this, &EDIDVersion::buttonCancel_Click);

  auto* radios = new QVBoxLayout;
  radios->setContentsMargins(16, 4, 0, 4);
  radios->addWidget(radioButtonV13);
  radios->addWidget(radioButtonv14);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(mButtonOk_O);
  buttons->addWidget(mButtonCancel_O);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 12);
  layout->setSpacing(8);
  layout->addWidget(label);
  layout->addLayout(radios);
  layout->addSpacing(4);
  layout->addLayout(buttons);
  // Ties the dialog to its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void EDIDVersion::buttonOk_Click() {
  // Set before accept(), because accept() emits the dialog's signals and a handler may read Result
  // there.
  Result = QDialog::Accepted;
  accept();
}

void EDIDVersion::buttonCancel_Click() {
  Result = QDialog::Rejected;
  reject();
}
