#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "app/BoardFailures.h"
#include "app/QuillarcDll.h"

class QComboBox;
class QLabel;
class QPushButton;

// "Read E-EDID" / "Write E-EDID": reads the EDID of one channel of one of the maker's boards
// into the caller's buffer, or loads the caller's image into a receive channel. One attempt,
// then the dialog closes; the caller reads mResult.
class LoadToBrenvoy : public QDialog {
  Q_OBJECT
public:
  // Read mode: pTable1 has room for kReadBufferSize bytes and *pTableSize receives the count
  // read. Write mode: the first *pTableSize bytes of pTable1 are loaded.
  LoadToBrenvoy(BYTE* pTable1, ULONG* pTableSize, bool ReadEDID, QWidget* parent = nullptr);

  // The buffer that the read command hands over.
  static constexpr ULONG kReadBufferSize = 512;
  // The sizes of the two lists' maps.
  static constexpr int kMaxBoards = 100;
  // Board indexes looked at, here and by the window's start-up scan: the board map keeps them
  // as bytes, so a board past index 255 cannot be addressed.
  static constexpr ULONG kMaxBoardIndexes = 256;
  static constexpr int kMaxChannels = 20;

  bool mResult = false;

  // Refills the channel list for one board; true when it listed a channel.
  bool DetectDVChannels(ULONG BoardIndex);
  void comboBoxOrvelBoard_SelectedIndexChanged(int index);
  void buttonUpload_Click();
  void buttonCancel_Click();

  QComboBox* comboBoxOrvelBoard = nullptr;
  QComboBox* comboBoxOrvelChannel = nullptr;
  QLabel* labeOrvelBoard = nullptr;
  QLabel* labelOrvelChannel = nullptr;
  QPushButton* buttonUpload = nullptr;
  QPushButton* buttonCancel = nullptr;

private:
  void BuildControls();
  void ListBoards();
  void UpdateActionButton();
  void Warn(const QString& text);
  // A board's failure: collected while the boards are listed, shown at once otherwise.
  void BoardFailed(ULONG board, const QString& text);
  void WarnStatus(const QString& operation, ULONG status);
  void ReadFromBoard(QLA_HANDLE board, ULONG streamType);
  void LoadIntoBoard(QLA_HANDLE board, ULONG streamType);
  // The board's largest EDID, when the board can tell it.
  std::optional<ULONG> MaxEdidSize(QLA_HANDLE board);

  BYTE* mpTable;
  ULONG* mpTableSize;
  bool mReadEDID;
  bool mLibraryReady = false;
  BoardFailures* mpListingFailures = nullptr;
  QuillarcDll Quillarc;
  std::array<BYTE, kMaxBoards> IndexBoard{};
  std::array<ULONG, kMaxChannels> IndexChannel{};
};
