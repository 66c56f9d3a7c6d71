#pragma once

#include <QComboBox>
#include <QRadioButton>
#include <QString>
#include <QVariant>

// Lists and radio groups whose codes come from the block: a code that no entry names is kept
// and shown as "Reserved (n)", so that an edit of another field writes it back unchanged.
namespace CEARawCode {

inline constexpr int kReservedRole = Qt::UserRole + 1;

// Fills `list` with `texts`, entry i standing for code i.
inline void FillCodes(QComboBox* list, const QStringList& texts) {
  list->clear();
  for (int i = 0; i < texts.size(); ++i) list->addItem(texts.at(i), i);
}

inline QString ReservedText(int code) { return QStringLiteral("Reserved (%1)").arg(code); }

// Selects the entry of `code`, adding a "Reserved (n)" entry for a code the list does not name.
inline void SelectCode(QComboBox* list, int code) {
  for (int i = list->count() - 1; i >= 0; --i) {
    if (list->itemData(i, kReservedRole).toBool()) list->removeItem(i);
  }
  const int named = list->findData(code);
  if (named >= 0) {
    list->setCurrentIndex(named);
    return;
  }
  list->addItem(ReservedText(code), code);
  list->setItemData(list->count() - 1, true, kReservedRole);
  list->setCurrentIndex(list->count() - 1);
}

// The code of the selected entry; `fallback` (the stored code) while nothing is selected.
inline int SelectedCode(const QComboBox* list, int fallback) {
  const int i = list->currentIndex();
  return i < 0 ? fallback : list->itemData(i).toInt();
}

// A radio group's extra button, shown only while the stored code is one the group does not name.
inline void ShowReserved(QRadioButton* reserved, bool shown, int code) {
  reserved->setVisible(shown);
  if (shown) {
    reserved->setText(ReservedText(code));
    reserved->setChecked(true);
  }
}

}  // namespace CEARawCode
