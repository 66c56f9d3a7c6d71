#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

#include "app/MonitorStore.h"

class QPushButton;
class QTableWidget;

// "Registry Display List": lists the monitors whose EDID the machine keeps and extracts the
// one the user picks. The caller shows it modally and then reads Extracted, Table and
// DisplaySelected.
class EDIDRegistry : public QDialog {
  Q_OBJECT
public:
  explicit EDIDRegistry(QWidget* parent = nullptr, const QString& storeRoot = MonitorStore::DefaultRoot());

  // True only after a successful extraction.
  bool Extracted = false;
  // The stored EDID of the extracted monitor, exactly as stored (any length).
  std::vector<uint8_t> Table;
  // The hardware ID of the extracted monitor.
  QString DisplaySelected;

  // The listing failed (its message has been shown): the dialog is over before it is shown.
  bool ListingFailed() const { return mListingFailed; }

  // Extracts the selected row's EDID and closes the dialog; does nothing while the list is empty.
  void Extract();
  void buttonCancel_Click();

  // A stored text of the form "@file,%key%;name" shows as its name.
  static QString DisplayText(const QString& stored);

  QTableWidget* dataGridViewRegistry = nullptr;
  QPushButton* buttonExtract = nullptr;
  QPushButton* buttonCancel = nullptr;

private:
  void BuildControls();
  void FillList();
  void ShowAccessError(const QString& reason);

  MonitorStore RegKeyDisplays;
  bool mListingFailed = false;
};
