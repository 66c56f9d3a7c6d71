// The main window's side of the maker's boards: the start-up scan that decides which board
// commands are offered, and the read and write commands.
#include <QMenu>

#include <algorithm>
#include <array>

#include "app/AppImages.h"
#include "app/BoardFailures.h"
#include "app/LoadToBrenvoy.h"
#include "app/MainForm.h"
#include "widgets/UserDialogs.h"

// Finds out at start-up which maker's boards are fitted and offers the read and write commands to
// match, then runs those commands. The scan creates both menu actions first, loads the library,
// and asks board after board for its type and channels until one settles the offer. A read passes
// from the board dialog through a local buffer into the load road shared with Open; a write hands
// the dialog the document's bytes. Menu entries are added at most once, since several boards may
// ask for the same one.
void MainForm::AddToolsEntry(QAction* entry) {
  if (!mpToolsMenu->actions().contains(entry)) mpToolsMenu->addAction(entry);
}

void MainForm::ScanQuillarcBoards() {
  readEDIDFromORVELdviToolStripMenuItem = MakeAction("readEDIDFromORVELdviToolStripMenuItem", QStringLiteral("&Read E-EDID..."));
  readEDIDFromORVELdviToolStripMenuItem->setIcon(AppImages::ReadEDID());
  writeEDIDToORVELdviToolStripMenuItem = MakeAction("writeEDIDToORVELdviToolStripMenuItem", QStringLiteral("&Write E-EDID into..."));
  writeEDIDToORVELdviToolStripMenuItem->setIcon(AppImages::WriteEDID());
  // The scan only places this entry in the menu and leaves it disabled.
  writeEDIDToORVELdviToolStripMenuItem->setEnabled(false);
  connect(readEDIDFromORVELdviToolStripMenuItem, &QAction::triggered, this,
          [this] { RunCommand([this] { ReadEDIDFromBrenvoy(); }); });
  connect(writeEDIDToORVELdviToolStripMenuItem, &QAction::triggered, this,
          [this] { RunCommand([this] { LoadEDIDToBrenvoy(); }); });

  // Set before the load and cleared if it throws; a failing GetApiInfo below leaves it true
  // although no entry is added.
  mQuillarcPresent = true;
  mQuillarcRxDVIPresent = false;
  try {
    Quillarc.Load();
  } catch (...) {
    // Without the maker's library the program simply offers no board command.
    mQuillarcPresent = false;
  }
  if (!mQuillarcPresent) return;

  const auto text = [](const char* operation, ULONG status) {
    // The cast shows the status as signed: 0xFFFFFFFF reads as -1.
    return QStringLiteral("Quillarc %1 Error: %2").arg(QLatin1String(operation)).arg(static_cast<int32_t>(status));
  };
  ULONG apiVersion = 0;
  ULONG boards = 0;
  ULONG status = Quillarc.pQLA_GetApiInfo_Proc(&apiVersion, &boards);
  if (status != 0) {
    UserDialogs::show(this, QStringLiteral("Warning"), text("GetApiInfo", status), QMessageBox::Warning);
    return;
  }
  // Shown once, after the scan, before the window appears.
  BoardFailures failures;
  const auto readEntry = [this] {
    toolStripButtonReadEDIDFromORVELDvi->setEnabled(true);
    AddToolsEntry(readEDIDFromORVELdviToolStripMenuItem);
  };
  const auto readWriteEntries = [this, &readEntry] {
    readEntry();
    AddToolsEntry(writeEDIDToORVELdviToolStripMenuItem);
    mQuillarcRxDVIPresent = true;
  };
  bool goOn = true;
  // A board that fails to open or answer is noted and the scan moves on; goOn ends it at the first
  // board that settles the offer.
  for (ULONG b = 0; b < std::min(boards, LoadToBrenvoy::kMaxBoardIndexes) && goOn; ++b) {
    QLA_HANDLE board = nullptr;
    status = Quillarc.pQLA_OpenBoardHandle_Proc(b, &board, nullptr, 0);
    if (status != 0) {
      failures.Add(b, text("OpenBoardHandle", status));
      continue;
    }
    ULONG txCount = 0;
    ULONG rxCount = 0;
    ULONG type = 0;
    status = Quillarc.pQLA_GetBoardProperty_Proc(board, QuillarcCode::kTxChannelCount, &txCount);
    // Asked only after the first query succeeded, so that its error is not overwritten.
    if (status == 0) status = Quillarc.pQLA_GetBoardProperty_Proc(board, QuillarcCode::kRxChannelCount, &rxCount);
    bool rxFlag = false;
    bool txFlag = false;
    if (status == 0) {
      // The SDK names eight channels a direction; a larger count adds none.
      const auto anyEdidChannel = [&](ULONG count, ULONG (*property)(int)) {
        bool any = false;
        for (int i = 0; i < static_cast<int>(std::min<ULONG>(count, QuillarcCode::kChannels)); ++i) {
          ULONG channelType = 0;
          Quillarc.pQLA_GetBoardProperty_Proc(board, property(i), &channelType);
          any = any || QuillarcDll::IsDvChannelType(channelType);
        }
        return any;
      };
      rxFlag = anyEdidChannel(rxCount, &QuillarcDll::GetCoreBPRXxType);
      txFlag = anyEdidChannel(txCount, &QuillarcDll::GetCoreBPTXxType);
      status = Quillarc.pQLA_GetBoardProperty_Proc(board, QuillarcCode::kBoardType, &type);
    }
    if (status != 0) {
      failures.Add(b, text("GetBoardProperty", status));
    } else if (type == 8 || type == 12 || type == 13 || type == 16) {
      // These boards are judged by their channel counts.
      ULONG capabilities = 0;
      status = Quillarc.pQLA_GetBoardProperty_Proc(board, QuillarcCode::kCapabilityBits, &capabilities);
      if (status != 0) failures.Add(b, text("GetBoardProperty", status));
      toolStripButtonReadEDIDFromORVELDvi->setEnabled(true);
      if (txCount > 0) AddToolsEntry(readEDIDFromORVELdviToolStripMenuItem);
      if (rxCount > 0) readWriteEntries();
      goOn = false;
    } else if (type == 6 || type == 7 || (type == 0 && txCount == 4)) {
      // The scan goes on here, as a later board may still add the write entry. This test precedes
      // the channel flags: type 0 with 4 transmit channels gets read only, even if rxFlag is set,
      // while type 0 with 2 and rxFlag set gets both entries.
      readEntry();
    } else if (rxFlag) {
      readWriteEntries();
      goOn = false;
    } else if (txFlag) {
      readEntry();
      goOn = false;
    }
    // Reached on every path after a successful open, including failed property queries, so each
    // opened handle is closed.
    Quillarc.pQLA_CloseBoardHandle_Proc(board);
  }
  if (!failures.IsEmpty()) UserDialogs::show(this, QStringLiteral("Warning"), failures.Text(), QMessageBox::Warning);
}

// Yes to the save question saves and ends the command; only No or an unchanged document reaches
// the board. The document stays untouched until LoadFromBoard accepts the bytes.
void MainForm::ReadEDIDFromBrenvoy() {
  // The read replaces the document: its changes are offered for saving first, as Open does.
  if (!AskSaveQuestion()) return;
  std::array<BYTE, LoadToBrenvoy::kReadBufferSize> buffer{};
  ULONG size = 0;
  bool read = false;
  {
    LoadToBrenvoy dialog(buffer.data(), &size, true, this);
    UserDialogs::instance().exec(&dialog);
    read = dialog.mResult;
  }
  if (!read) return;
  // The dialog reports the size itself, so it is capped to keep the copy inside the buffer.
  const size_t delivered = std::min<size_t>(size, buffer.size());
  LoadFromBoard(std::vector<uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(delivered)));
}

void MainForm::LoadEDIDToBrenvoy() {
  if (!ValidatePendingInput()) return;
  if (mpTable == nullptr) return;
  // The dialog gets the address of a copy, so it cannot change the document's own size.
  ULONG size = mTableSize_UL;
  LoadToBrenvoy dialog(mpTable, &size, false, this);
  UserDialogs::instance().exec(&dialog);
}
