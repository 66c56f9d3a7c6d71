// The commands of the main window that run one of the small dialogs: New with the version
// chooser, the Phoenix import and export, the hex editor and the about box.
#include "app/MainForm.h"

#include <QRadioButton>

#include "app/About.h"
#include "app/EDIDVersion.h"
#include "app/HexaEditor.h"
#include "app/PhoenixText.h"
#include "widgets/HexPanel.h"
#include "widgets/UserDialogs.h"

void MainForm::New() {
  if (!AskSaveQuestion()) return;
  EDIDVersion chooser(this);
  UserDialogs::instance().exec(&chooser);
  if (chooser.Result != QDialog::Accepted) return;
  const bool v13 = chooser.radioButtonV13->isChecked();

  RestoreTable();
  SetImage(std::vector<uint8_t>(mClearedTable.begin(), mClearedTable.end()));
  mSavedTableSize_UL = mTableSize_UL;
  GenerateRawControls();
  mpEDIDStruct_X->Version_UB = 1;
  mpEDIDStruct_X->Revision_UB = v13 ? 3 : 4;
  SetEDIDVersion(mpTable, mpEDIDStruct_X, mTableSize_UL);

  SetDocumentState();
  setWindowTitle(QStringLiteral("Brenvoy E-EDID - New EDID"));
  mModif = false;
  FileNameGen.clear();
  SetSaveEnabled(false);
  for (uint32_t i = 0; i < mTableSize_UL; ++i) {
    mpPanelOriginalRaw->setByte(i, mpTable[i], false);
    mpPanelModifiedRaw->setByte(i, mpTable[i], false);
  }
  mpPanelOriginalRaw->refresh();
  mpPanelModifiedRaw->refresh();
  RefreshControlsValue();
}

void MainForm::Import() {
  if (!AskSaveQuestion()) return;
  const std::optional<PhoenixImport> imported = ImportPhoenixFile(this);
  if (!imported) return;
  LoadFromPhoenix(std::vector<uint8_t>(imported->Table.begin(), imported->Table.end()), imported->Path);
}

void MainForm::Export() {
  if (mpTable == nullptr) return;
  if (!ValidatePendingInput()) return;
  ExportPhoenixFile(this, mpTable, mTableSize_UL);
}

void MainForm::About() {
  ::About box(this);
  UserDialogs::instance().exec(&box);
}

void MainForm::hexaEditorToolStripMenuItem_Click() {
  // The dialog stays open with its text when the road refuses it, so that it can be mended.
  const std::function<bool(const QString&)> road = [this](const QString& text) { return NewFromHexEditor(text); };
  HexaEditor editor(mpTable, mTableSize_UL, road, this);
  UserDialogs::instance().exec(&editor);
}
