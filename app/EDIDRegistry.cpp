#include "app/EDIDRegistry.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "widgets/ExceptionHandler.h"
#include "widgets/UserDialogs.h"

EDIDRegistry::EDIDRegistry(QWidget* parent, const QString& storeRoot) : QDialog(parent), RegKeyDisplays(storeRoot) {
  BuildControls();
  Extracted = false;
  FillList();
}

void EDIDRegistry::BuildControls() {
  setObjectName(QStringLiteral("EDIDRegistry"));
  setWindowTitle(QStringLiteral("Registry Display List"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowIcon(QIcon());
  setModal(true);

  dataGridViewRegistry = new QTableWidget(0, 3, this);
  dataGridViewRegistry->setObjectName(QStringLiteral("dataGridViewRegistry"));
  dataGridViewRegistry->setHorizontalHeaderLabels(
      {QStringLiteral("Hardware ID"), QStringLiteral("Manufacturer"), QStringLiteral("Description")});
  dataGridViewRegistry->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dataGridViewRegistry->setSelectionBehavior(QAbstractItemView::SelectRows);
  dataGridViewRegistry->setSelectionMode(QAbstractItemView::SingleSelection);
  dataGridViewRegistry->setSortingEnabled(false);
  dataGridViewRegistry->setWordWrap(false);
  dataGridViewRegistry->setAlternatingRowColors(true);
  dataGridViewRegistry->verticalHeader()->hide();
  dataGridViewRegistry->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* columns = dataGridViewRegistry->horizontalHeader();
  columns->setSectionsClickable(false);
  columns->setHighlightSections(false);
  columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  columns->setSectionResizeMode(QHeaderView::Fixed);
  // The description takes the width left by the two fixed columns, so this must follow the call
  // that makes them all fixed.
  columns->setSectionResizeMode(2, QHeaderView::Stretch);
  columns->resizeSection(0, 150);
  columns->resizeSection(1, 100);
  connect(dataGridViewRegistry, &QTableWidget::doubleClicked, this, [this] { RunGuarded([this] { Extract(); }); });

  buttonExtract = new QPushButton(QStringLiteral("Extract E-EDID"), this);
  buttonExtract->setObjectName(QStringLiteral("buttonExtract"));
  buttonExtract->setDefault(true);
  // Stays disabled until FillList() has added a row.
  buttonExtract->setEnabled(false);
  connect(buttonExtract, &QPushButton::clicked, this, [this] { RunGuarded([this] { Extract(); }); });
  buttonCancel = new QPushButton(QStringLiteral("Cancel"), this);
  buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
  buttonCancel->setAutoDefault(false);
  connect(buttonCancel, &QPushButton::clicked, this, [this] { RunGuarded([this] { buttonCancel_Click(); }); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(buttonExtract);
  buttons->addWidget(buttonCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dataGridViewRegistry, 1);
  layout->addLayout(buttons);
  setFixedSize(560, 260);
}

// A stored text with an "@" is a reference followed by its readable form: "@a.inf,%b%;Panel" gives
// "Panel". Only the first semicolon divides it, so later ones stay in the text. Without an "@" or
// a semicolon the text is returned whole.
QString EDIDRegistry::DisplayText(const QString& stored) {
  if (!stored.contains(QLatin1Char('@'))) return stored;
  const qsizetype semicolon = stored.indexOf(QLatin1Char(';'));
  return semicolon < 0 ? stored : stored.mid(semicolon + 1);
}

void EDIDRegistry::FillList() {
  buttonExtract->setEnabled(false);
  MonitorStore::Failure failure;
  QStringList unreadable;
  const auto entries = RegKeyDisplays.List(&failure, &unreadable);
  // No result means that the whole listing failed. Single monitors that could not be read come
  // back in `unreadable` and do not end up here.
  if (!entries) {
    ShowAccessError(failure.reason);
    mListingFailed = true;
    Extracted = false;
    return;
  }
  for (const MonitorStore::Entry& entry : *entries) {
    // This entry is never listed. If it is the only one, the list stays empty and the button
    // disabled.
    if (entry.hardwareId == QLatin1String("Default_Monitor")) continue;
    const QString manufacturer = entry.manufacturer.isEmpty() ? QStringLiteral("Unknown") : entry.manufacturer;
    const int row = dataGridViewRegistry->rowCount();
    dataGridViewRegistry->insertRow(row);
    // The hardware ID is shown exactly as stored, because Extract() takes it back from column 0 as
    // the key for reading. The other two columns are for display and may be shortened.
    const QString texts[] = {entry.hardwareId, DisplayText(manufacturer), DisplayText(entry.description)};
    for (int column = 0; column < 3; ++column) {
      auto* item = new QTableWidgetItem(texts[column]);
      item->setToolTip(texts[column]);
      dataGridViewRegistry->setItem(row, column, item);
    }
    buttonExtract->setEnabled(true);
  }
  // A first selection lets the user press Enter at once, as the extract button is the default.
  if (dataGridViewRegistry->rowCount() > 0) dataGridViewRegistry->selectRow(0);
  // The others stay listed; the user learns which could not be read.
  if (!unreadable.isEmpty()) ShowAccessError(unreadable.join(QLatin1Char('\n')));
}

void EDIDRegistry::ShowAccessError(const QString& reason) {
  // While the list is filled the dialog is not shown yet: the box belongs to the main window.
  QWidget* owner = isVisible() || parentWidget() == nullptr ? this : parentWidget();
  UserDialogs::show(owner, QStringLiteral("Error"), QStringLiteral("Registry access error: ") + reason,
                    QMessageBox::Critical);
}

void EDIDRegistry::Extract() {
  // A double click does not pass through the button, so its disabled state has to be checked here
  // as well.
  if (!buttonExtract->isEnabled()) return;
  // The old result is dropped first, so the failure paths below can simply leave without one.
  Extracted = false;
  Table.clear();
  const QList<QTableWidgetItem*> selected = dataGridViewRegistry->selectedItems();
  const int row = selected.isEmpty() ? -1 : selected.first()->row();
  const QTableWidgetItem* first = row < 0 ? nullptr : dataGridViewRegistry->item(row, 0);
  // Covers both an empty selection and a row without an item. As with a failed read, the dialog
  // closes after the message.
  if (first == nullptr) {
    ShowAccessError(QStringLiteral("no monitor is selected"));
    reject();
    return;
  }
  DisplaySelected = first->text();
  MonitorStore::Failure failure;
  auto edid = RegKeyDisplays.ReadEDID(DisplaySelected, &failure);
  if (!edid) {
    ShowAccessError(failure.reason);
    reject();
    return;
  }
  // The result is stored before accept(), so it is complete by the time the dialog reports that it
  // has finished.
  Table = std::move(*edid);
  Extracted = true;
  accept();
}

void EDIDRegistry::buttonCancel_Click() {
  Extracted = false;
  reject();
}
