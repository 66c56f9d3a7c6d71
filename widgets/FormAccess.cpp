#include "widgets/FormAccess.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

// A list of its own (not the one a combo box pops up).
bool IsList(const QWidget* w) {
  if (qobject_cast<const QAbstractItemView*>(w) == nullptr) return false;
  for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
    if (qobject_cast<const QComboBox*>(p) != nullptr) return false;
  }
  return true;
}

// A box a label can introduce: a text box (not the one inside a spin or combo box), a spin
// box, a combo box or a list.
bool IsBox(const QWidget* w) {
  if (qobject_cast<const QAbstractSpinBox*>(w) != nullptr || qobject_cast<const QComboBox*>(w) != nullptr) return true;
  if (IsList(w)) return true;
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
    // A label alone on its row introduces the box right below it.
    for (int row = 0; row + 1 < grid->rowCount(); ++row) {
      for (int column = 0; column < grid->columnCount(); ++column) {
        QLayoutItem* here = grid->itemAtPosition(row, column);
        if (here == nullptr || qobject_cast<QLabel*>(here->widget()) == nullptr) continue;
        bool alone = true;
        for (int c = 0; c < grid->columnCount() && alone; ++c) {
          const QLayoutItem* other = grid->itemAtPosition(row, c);
          alone = other == nullptr || other == here;
        }
        if (alone) Pair(here, grid->itemAtPosition(row + 1, column));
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

// What a label tells of the box it introduces: its words without mnemonic marks or a closing
// colon. A separator (".") or the bare "0x" printed before a byte box tells nothing.
QString CaptionOf(const QWidget* widget) {
  const auto* label = qobject_cast<const QLabel*>(widget);
  if (label == nullptr) return {};
  QString text = label->text();
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  if (text.endsWith(QLatin1Char(':'))) text = text.chopped(1).trimmed();
  if (text.compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) return {};
  if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); })) return {};
  return text;
}

// The layout under `layout` that holds `widget` as one of its own items, with the item's index.
QLayout* HolderOf(QLayout* layout, const QWidget* widget, int* index) {
  for (int i = 0; layout != nullptr && i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == widget) {
      *index = i;
      return layout;
    }
    if (QLayout* inner = HolderOf(item->layout(), widget, index)) return inner;
  }
  return nullptr;
}

// The nearest caption left of (row, column) on its row and above it in its column, as one name.
QString GridCaption(const QGridLayout* grid, int row, int column) {
  const auto captionAt = [grid](int r, int c) {
    const QLayoutItem* item = grid->itemAtPosition(r, c);
    return item != nullptr ? CaptionOf(item->widget()) : QString();
  };
  QString rowCaption;
  for (int c = column - 1; c >= 0 && rowCaption.isEmpty(); --c) rowCaption = captionAt(row, c);
  QString columnCaption;
  for (int r = row - 1; r >= 0 && columnCaption.isEmpty(); --r) columnCaption = captionAt(r, column);
  if (rowCaption.isEmpty()) return columnCaption;
  return columnCaption.isEmpty() ? rowCaption : rowCaption + QLatin1Char(' ') + columnCaption;
}

bool Contains(QLayout* layout, const QLayout* inner) {
  if (layout == nullptr) return false;
  if (layout == inner) return true;
  for (int i = 0; i < layout->count(); ++i) {
    if (Contains(layout->itemAt(i)->layout(), inner)) return true;
  }
  return false;
}

// The caption of the form row whose field holds `holder` (a row of several boxes), if any.
QString FormCaption(QLayout* layout, const QLayout* holder) {
  if (layout == nullptr) return {};
  if (auto* form = qobject_cast<QFormLayout*>(layout)) {
    for (int row = 0; row < form->rowCount(); ++row) {
      QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
      QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
      if (field != nullptr && label != nullptr && Contains(field->layout(), holder)) return CaptionOf(label->widget());
    }
  }
  for (int i = 0; i < layout->count(); ++i) {
    const QString caption = FormCaption(layout->itemAt(i)->layout(), holder);
    if (!caption.isEmpty()) return caption;
  }
  return {};
}

// A name for `box` from its surroundings up to `root`: the captions of the grid cell that holds
// it (or the widget it sits in), or of the form row it shares, else the title of the nearest group.
QString PlaceName(const QWidget* box, const QWidget* root) {
  for (const QWidget* w = box; w != nullptr && w != root; w = w->parentWidget()) {
    QWidget* parent = w->parentWidget();
    if (parent == nullptr) break;
    int index = -1;
    QLayout* holder = HolderOf(parent->layout(), w, &index);
    if (auto* grid = qobject_cast<QGridLayout*>(holder)) {
      int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
      grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
      const QString name = GridCaption(grid, row, column);
      if (!name.isEmpty()) return name;
    } else if (holder != nullptr && qobject_cast<QFormLayout*>(holder) == nullptr) {
      const QString name = FormCaption(parent->layout(), holder);
      if (!name.isEmpty()) return name;
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(parent)) {
      QString title = group->title();
      title.remove(QLatin1Char('&'));
      if (!title.trimmed().isEmpty()) return title.trimmed();
    }
  }
  return {};
}

}  // namespace

void FormAccess::NameUncaptionedBoxes(QWidget* root) {
  if (root == nullptr) return;
  QSet<const QWidget*> captioned;
  for (const QLabel* label : root->findChildren<QLabel*>()) {
    if (label->buddy() != nullptr && !CaptionOf(label).isEmpty()) captioned.insert(label->buddy());
  }
  for (const QLabel* label : root->findChildren<QLabel*>()) {
    // A screen reader names a list by its own name alone, never by the label that introduces it.
    QWidget* list = label->buddy();
    if (list != nullptr && IsList(list) && list->accessibleName().isEmpty() && !CaptionOf(label).isEmpty()) {
      list->setAccessibleName(CaptionOf(label));
    }
  }
  for (QWidget* box : root->findChildren<QWidget*>()) {
    if (!IsBox(box) || box->focusPolicy() == Qt::NoFocus || !box->accessibleName().isEmpty()) continue;
    if (captioned.contains(box)) continue;
    const QString name = PlaceName(box, root);
    if (!name.isEmpty()) box->setAccessibleName(name);
  }
}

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
  NameUncaptionedBoxes(root);
  TabToCheckedRadio(root);
}
