#include "FormAccess.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include <vector>

namespace {

// A box a label can introduce: a text box (not the one inside a spin or combo box), a spin
// box or a combo box.
bool IsBox(const QWidget* w) {
  if (qobject_cast<const QAbstractSpinBox*>(w) != nullptr || qobject_cast<const QComboBox*>(w) != nullptr) return true;
  if (qobject_cast<const QLineEdit*>(w) == nullptr) return false;
  const QWidget* parent = w->parentWidget();
  return parent == nullptr ||
         (qobject_cast<const QAbstractSpinBox*>(parent) == nullptr && qobject_cast<const QComboBox*>(parent) == nullptr);
}

// The widget an item stands for: its own, or the first one of a nested row.
QWidget* FirstWidget(QLayoutItem* item) {
  if (item == nullptr) return nullptr;
  if (item->widget() != nullptr) return item->widget();
  QLayout* nested = item->layout();
  for (int i = 0; nested != nullptr && i < nested->count(); ++i) {
    if (QWidget* w = FirstWidget(nested->itemAt(i))) return w;
  }
  return nullptr;
}

void Pair(QLayoutItem* labelItem, QLayoutItem* boxItem) {
  if (labelItem == nullptr || boxItem == nullptr) return;
  auto* label = qobject_cast<QLabel*>(labelItem->widget());
  QWidget* box = FirstWidget(boxItem);
  if (label == nullptr || box == nullptr || label->buddy() != nullptr || !IsBox(box)) return;
  if (label->text().trimmed().isEmpty()) return;
  label->setBuddy(box);
}

void PairIn(QLayout* layout) {
  if (layout == nullptr) return;
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    for (int row = 0; row < grid->rowCount(); ++row) {
      for (int column = 0; column + 1 < grid->columnCount(); ++column) {
        QLayoutItem* here = grid->itemAtPosition(row, column);
        // The next occupied cell of the row, past empty spacer columns.
        QLayoutItem* next = nullptr;
        for (int c = column + 1; c < grid->columnCount() && next == nullptr; ++c) {
          QLayoutItem* item = grid->itemAtPosition(row, c);
          if (item != nullptr && item != here) next = item;
        }
        Pair(here, next);
      }
    }
  } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
    for (int row = 0; row < form->rowCount(); ++row) {
      Pair(form->itemAt(row, QFormLayout::LabelRole), form->itemAt(row, QFormLayout::FieldRole));
    }
  } else if (qobject_cast<QBoxLayout*>(layout) != nullptr) {
    QLayoutItem* previous = nullptr;
    for (int i = 0; i < layout->count(); ++i) {
      QLayoutItem* item = layout->itemAt(i);
      if (item->spacerItem() != nullptr) continue;
      Pair(previous, item);
      previous = item;
    }
  }
  for (int i = 0; i < layout->count(); ++i) PairIn(layout->itemAt(i)->layout());
}

// Only the checked button of the group takes Tab focus; with none checked, every button does.
void FollowChecked(const std::vector<QPointer<QAbstractButton>>& buttons) {
  bool anyChecked = false;
  for (const auto& b : buttons) anyChecked = anyChecked || (b != nullptr && b->isChecked());
  for (const auto& b : buttons) {
    if (b == nullptr) continue;
    const bool tab = !anyChecked || b->isChecked();
    b->setFocusPolicy(tab ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

}  // namespace

void FormAccess::AssignBuddies(QWidget* root) {
  if (root == nullptr) return;
  PairIn(root->layout());
  for (QWidget* child : root->findChildren<QWidget*>()) PairIn(child->layout());
}

void FormAccess::TabToCheckedRadio(QWidget* root) {
  if (root == nullptr) return;
  // A group is a button group, or the auto-exclusive buttons of one parent.
  std::vector<std::vector<QPointer<QAbstractButton>>> groups;
  std::vector<const QObject*> keys;
  for (QRadioButton* radio : root->findChildren<QRadioButton*>()) {
    if (radio->property("formAccessRadio").toBool()) continue;
    const QObject* key = radio->group() != nullptr ? static_cast<const QObject*>(radio->group())
                         : radio->autoExclusive() ? static_cast<const QObject*>(radio->parent())
                                                  : nullptr;
    if (key == nullptr) continue;
    radio->setProperty("formAccessRadio", true);
    std::size_t at = 0;
    while (at < keys.size() && keys[at] != key) ++at;
    if (at == keys.size()) {
      keys.push_back(key);
      groups.emplace_back();
    }
    groups[at].emplace_back(radio);
  }
  for (const auto& group : groups) {
    FollowChecked(group);
    for (const auto& button : group) {
      QObject::connect(button, &QAbstractButton::toggled, button, [group] { FollowChecked(group); });
    }
  }
}

void FormAccess::Apply(QWidget* root) {
  AssignBuddies(root);
  TabToCheckedRadio(root);
}
