#pragma once

#include <QString>
#include <QStringList>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

// The widgets every page and editor builds, each made under `parent` with the object name the
// design gives it (tests and FormAccess find widgets by it). The arguments always come in one
// order: the parent, the name, then what the widget shows.
namespace Builders {

// Buttons are laid out at the end of `row` when one is given.
QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption, QBoxLayout* row = nullptr);
QRadioButton* Radio(QWidget* parent, const QString& name, const QString& caption, QBoxLayout* row = nullptr);
QGroupBox* Group(QWidget* parent, const QString& name, const QString& title);
// A drop-down list of `items`.
QComboBox* List(QWidget* parent, const QString& name, const QStringList& items = {});

// When typed digits count: once the box is left or Enter is pressed (the arrows count at once),
// or at every key.
enum class Typed { OnLeave, PerKey };

// Number boxes show and read their digits in the C locale whatever the user's locale, as every
// number of this program is written.
QSpinBox* Number(QWidget* parent, const QString& name, int minimum, int maximum, Typed typed = Typed::OnLeave);
// A decimal number box stepping by its last decimal; typed digits count once it is left.
QDoubleSpinBox* Decimal(QWidget* parent, const QString& name, double minimum, double maximum, int decimals);

// What a descriptor selector row shows: a caption, a list of the descriptors (or none, where
// "+" and "-" grow and shrink something the editor shows itself) and the two buttons.
struct SelectorLayout {
  QString Label = {};      // empty: no caption
  QString LabelName = {};  // the caption's object name, where the design gives it one
  QString ListName = {};   // empty: no list
  int ListChars = 3;       // the list is wide enough for this many characters; 0: as its items
  QString AddName = {};
  QString RemoveName = {};
  int ButtonWidth = 0;  // 0: the caller sizes the buttons
  int ButtonGap = 0;    // room between the list and "+"
  bool Stretch = true;  // the row ends in a stretch that keeps it at its natural width
};

// The row's widgets; "-" starts disabled, since nothing is there to remove until the editor is
// filled.
struct SelectorRow {
  QLabel* Label = nullptr;
  QComboBox* List = nullptr;
  QPushButton* Add = nullptr;
  QPushButton* Remove = nullptr;
};

// Builds the row under `parent` and lays it out at the end of `row`: caption, list, "+", "-".
SelectorRow Selector(QWidget* parent, QBoxLayout* row, const SelectorLayout& layout);

}  // namespace Builders
