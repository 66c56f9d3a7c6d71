// Refilling the pages from the image, and the EDID 1.3 / 1.4 rule sets.
#include "app/MainForm.h"

#include <QLabel>
#include <QSignalBlocker>

#include "pages/base/BasePage.h"
#include "widgets/FlagGuard.h"
#include "widgets/UserDialogs.h"

void MainForm::SetVersionLabel() {
  mpStatusVersion->setText(QStringLiteral("EDID V") + QString::number(mpEDIDStruct_X->Version_UB) + QStringLiteral(".") +
                           QString::number(mpEDIDStruct_X->Revision_UB));
}

// Revision 4 keeps the 1.4 rules; every other value ends in V13(), so an image with revision 2
// brings up the message and is then handled as 1.3. The rules run before the page loop, so the
// pages refill after the revision is settled.
void MainForm::RefreshControlsValue() {
  if (mpTable == nullptr) return;
  // Held until the method returns, so it spans the rule set and every page refill;
  // ApplyRevisionRules() takes its own guard on the same flag because it can also run outside a
  // refill.
  const FlagGuard loading(mLoading);
  GetEDIDVersion(mpTable, mpEDIDStruct_X);
  SetVersionLabel();
  if (mpEDIDStruct_X->Revision_UB == 4) {
    V14();
  } else {
    if (mpEDIDStruct_X->Revision_UB != 3) {
      UserDialogs::show(this, QStringLiteral("Compatibility"),
                        QStringLiteral("EDID Version < 1.3\nIt will be converted to EDID V1.3"), QMessageBox::Information);
    }
    V13();
  }
  // General page, then the colour and timing pages and the descriptor page, in tab order.
  for (BasePage* page : mPages) page->refreshFromImage();
  RefreshExtensions();
}

void MainForm::RefreshExtensions() {
  RefreshCEAControls();
  DetectunknowExtensions();
  InitiateExtensionBlockMap();
}

void MainForm::ApplyRevisionRules(uint8_t revision) {
  const FlagGuard loading(mLoading);
  mpEDIDStruct_X->Version_UB = 1;
  mpEDIDStruct_X->Revision_UB = revision;
  SetEDIDVersion(mpTable, mpEDIDStruct_X, mTableSize_UL);
  SetVersionLabel();
  {
    // setChecked() emits signals when the state changes; blocking both items until the brace
    // closes keeps this update from looking like a user's choice of version.
    const QSignalBlocker block13(toolStripMenuItem13);
    const QSignalBlocker block14(toolStripMenuItem14);
    toolStripMenuItem13->setChecked(revision == 3);
    toolStripMenuItem14->setChecked(revision != 3);
  }
  for (BasePage* page : mPages) page->applyRevisionRules(revision);
}

void MainForm::V13() { ApplyRevisionRules(3); }

void MainForm::V14() { ApplyRevisionRules(4); }
