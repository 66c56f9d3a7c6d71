// The main window's side of the hex view: building the two panels and comparing the image
// with the reference copy.
#include "app/MainForm.h"

#include <algorithm>

#include "widgets/HexPanel.h"

void MainForm::GenerateModifiedRawControls() { mpPanelModifiedRaw->rebuild(mTableSize_UL); }

void MainForm::GenerateOriginalRawControls() { mpPanelOriginalRaw->rebuild(mSavedTableSize_UL); }

void MainForm::GenerateRawControls() {
  GenerateModifiedRawControls();
  GenerateOriginalRawControls();
}

void MainForm::UpdateHexaViewer(uint32_t n) {
  // Callers inside a refill may come before the panel was rebuilt for the new image: the
  // panel follows the image here, and nothing past the image or the panels is read.
  if (mpPanelModifiedRaw->count() != mTableSize_UL) GenerateModifiedRawControls();
  n = std::min(n, mTableSize_UL);
  const uint32_t reference = std::min(mSavedTableSize_UL, mpPanelOriginalRaw->count());
  const uint8_t* saved = mpPanelOriginalRaw->bytes();
  bool changed = false;
  for (uint32_t i = 0; i < n; ++i) {
    const bool red = i >= reference || mpTable[i] != saved[i];
    changed = changed || red;
    mpPanelModifiedRaw->setByte(i, mpTable[i], red);
  }
  mpPanelModifiedRaw->refresh();
  if (changed) {
    mModif = true;
    SetSaveEnabled(true);
  }
}
