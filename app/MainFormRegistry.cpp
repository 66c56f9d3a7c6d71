// The registry import: the stored EDID of a monitor this machine has seen, through the
// "Registry Display List" dialog into the load road.
#include "app/EDIDRegistry.h"
#include "app/MainForm.h"
#include "widgets/UserDialogs.h"

void MainForm::RegistryLoad() {
  std::vector<uint8_t> table;
  QString display;
  {
    EDIDRegistry dialog(this);
    // A listing that failed has said why; the dialog is not shown then.
    if (!dialog.ListingFailed()) UserDialogs::instance().exec(&dialog);
    if (!dialog.Extracted) return;
    table = std::move(dialog.Table);
    display = dialog.DisplaySelected;
  }
  // The save question comes after the pick, then the road judges the bytes.
  LoadFromRegistry(table, display);
}
