#include "widgets/Builders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <cmath>

namespace Builders {

QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption, QBoxLayout* row) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  if (row != nullptr) row->addWidget(box);
  return box;
}

QRadioButton* Radio(QWidget* parent, const QString& name, const QString& caption, QBoxLayout* row) {
  auto* radio = new QRadioButton(caption, parent);
  radio->setObjectName(name);
  if (row != nullptr) row->addWidget(radio);
  return radio;
}

QGroupBox* Group(QWidget* parent, const QString& name, const QString& title) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(name);
  return group;
}

QComboBox* List(QWidget* parent, const QString& name, const QStringList& items) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems(items);
  return list;
}

QSpinBox* Number(QWidget* parent, const QString& name, int minimum, int maximum, Typed typed) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  box->setLocale(QLocale::c());
  box->setRange(minimum, maximum);
  box->setKeyboardTracking(typed == Typed::PerKey);
  return box;
}

QDoubleSpinBox* Decimal(QWidget* parent, const QString& name, double minimum, double maximum, int decimals) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(name);
  box->setLocale(QLocale::c());
  box->setDecimals(decimals);
  box->setRange(minimum, maximum);
  box->setSingleStep(std::pow(10.0, -decimals));
  box->setKeyboardTracking(false);
  return box;
}

SelectorRow Selector(QWidget* parent, QBoxLayout* row, const SelectorLayout& layout) {
  SelectorRow built;
  if (!layout.Label.isEmpty()) {
    built.Label = new QLabel(layout.Label, parent);
    if (!layout.LabelName.isEmpty()) built.Label->setObjectName(layout.LabelName);
    row->addWidget(built.Label);
  }
  if (!layout.ListName.isEmpty()) {
    built.List = List(parent, layout.ListName);
    if (layout.ListChars > 0) built.List->setMinimumContentsLength(layout.ListChars);
    row->addWidget(built.List);
  }
  if (layout.ButtonGap > 0) row->addSpacing(layout.ButtonGap);
  built.Add = new QPushButton(QStringLiteral("+"), parent);
  built.Add->setObjectName(layout.AddName);
  built.Remove = new QPushButton(QStringLiteral("-"), parent);
  built.Remove->setObjectName(layout.RemoveName);
  built.Remove->setEnabled(false);
  for (QPushButton* button : {built.Add, built.Remove}) {
    if (layout.ButtonWidth > 0) button->setFixedWidth(layout.ButtonWidth);
    row->addWidget(button);
  }
  if (layout.Stretch) row->addStretch(1);
  return built;
}

}  // namespace Builders
