#include "app/LoadToBrenvoy.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

#include "app/LoadRoad.h"
#include "widgets/ExceptionHandler.h"
#include "widgets/UserDialogs.h"

namespace {

// Statuses arrive unsigned but are shown as signed numbers: 0xFFFFFFFE reads as -2.
QString Signed(ULONG status) { return QString::number(static_cast<int32_t>(status)); }

// The wait cursor, taken back whatever happens.
class WaitCursor {
public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  // A copy would take the override cursor back twice, so copying is ruled out.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// A model name from the library, read no further than a sane length.
QString ModelName(const char* name, ULONG index) {
  if (name == nullptr || *name == '\0') return QStringLiteral("Quillarc board %1").arg(index);
  constexpr size_t kMaxName = 256;
  // The search stops after 256 bytes, so a name without a terminator is cut there instead of being
  // read on. A null or empty name has already been replaced by the board's number.
  const void* end = std::memchr(name, 0, kMaxName);
  const size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - name) : kMaxName;
  return QString::fromLocal8Bit(name, static_cast<qsizetype>(length));
}

}  // namespace

// The table and size pointers belong to the caller and are kept as they are, so both must stay
// valid as long as the dialog is used.
LoadToBrenvoy::LoadToBrenvoy(BYTE* pTable1, ULONG* pTableSize, bool ReadEDID, QWidget* parent)
    : QDialog(parent), mpTable(pTable1), mpTableSize(pTableSize), mReadEDID(ReadEDID) {
  mResult = false;
  BuildControls();
  // A library that fails to load does not stop construction: the message is shown, mLibraryReady
  // stays false, and the dialog opens with the action button disabled.
  try {
    Quillarc.Load();
    mLibraryReady = true;
  } catch (const std::exception& error) {
    UserDialogs::show(this, QString(), QString::fromLocal8Bit(error.what()), QMessageBox::NoIcon);
  }
  if (mLibraryReady) ListBoards();
  UpdateActionButton();
}

void LoadToBrenvoy::BuildControls() {
  setObjectName(QStringLiteral("LoadToBrenvoy"));
  setWindowTitle(mReadEDID ? QStringLiteral("Read E-EDID") : QStringLiteral("Write E-EDID"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowIcon(QIcon());
  setModal(true);

  labeOrvelBoard = new QLabel(QStringLiteral("Board(s):"), this);
  labeOrvelBoard->setObjectName(QStringLiteral("labeOrvelBoard"));
  comboBoxOrvelBoard = new QComboBox(this);
  comboBoxOrvelBoard->setObjectName(QStringLiteral("comboBoxOrvelBoard"));
  comboBoxOrvelBoard->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  labelOrvelChannel = new QLabel(QStringLiteral("Channel:"), this);
  labelOrvelChannel->setObjectName(QStringLiteral("labelOrvelChannel"));
  comboBoxOrvelChannel = new QComboBox(this);
  comboBoxOrvelChannel->setObjectName(QStringLiteral("comboBoxOrvelChannel"));
  labeOrvelBoard->setBuddy(comboBoxOrvelBoard);
  labelOrvelChannel->setBuddy(comboBoxOrvelChannel);
  // Connected before the list is filled, which is why ListBoards blocks the combo box's signals
  // while it adds entries.
  connect(comboBoxOrvelBoard, &QComboBox::currentIndexChanged, this,
          [this](int index) { RunGuarded([this, index] { comboBoxOrvelBoard_SelectedIndexChanged(index); }); });

  buttonUpload = new QPushButton(mReadEDID ? QStringLiteral("Download") : QStringLiteral("Upload"), this);
  buttonUpload->setObjectName(QStringLiteral("buttonUpload"));
  buttonUpload->setDefault(true);
  connect(buttonUpload, &QPushButton::clicked, this, [this] { RunGuarded([this] { buttonUpload_Click(); }); });
  buttonCancel = new QPushButton(QStringLiteral("Cancel"), this);
  buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
  buttonCancel->setAutoDefault(false);
  connect(buttonCancel, &QPushButton::clicked, this, [this] { RunGuarded([this] { buttonCancel_Click(); }); });

  auto* fields = new QGridLayout;
  fields->setColumnStretch(1, 1);
  fields->addWidget(labeOrvelBoard, 0, 0);
  fields->addWidget(comboBoxOrvelBoard, 0, 1);
  fields->addWidget(labelOrvelChannel, 1, 0);
  fields->addWidget(comboBoxOrvelChannel, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(buttonUpload);
  buttons->addWidget(buttonCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch(1);
  layout->addLayout(buttons);
  setFixedSize(320, 116);
}

void LoadToBrenvoy::Warn(const QString& text) {
  UserDialogs::show(this, QStringLiteral("Warning"), text, QMessageBox::Warning);
}

void LoadToBrenvoy::WarnStatus(const QString& operation, ULONG status) {
  Warn(QStringLiteral("Quillarc ") + operation + QStringLiteral(" Error: ") + Signed(status));
}

// During the listing, failures are gathered so that several bad boards lead to one message. At
// other times the text is shown at once.
void LoadToBrenvoy::BoardFailed(ULONG board, const QString& text) {
  if (mpListingFailures != nullptr) {
    mpListingFailures->Add(board, text);
  } else {
    Warn(text);
  }
}

void LoadToBrenvoy::ListBoards() {
  ULONG apiVersion = 0;
  ULONG boards = 0;
  const ULONG status = Quillarc.pQLA_GetApiInfo_Proc(&apiVersion, &boards);
  if (status != 0) {
    // This one message has no blank before its status.
    Warn(QStringLiteral("Quillarc GetApiInfo Error:") + Signed(status));
    return;
  }
  {
    // The first board is selected once the list is complete, as a user's choice would be.
    const QSignalBlocker block(comboBoxOrvelBoard);
    BoardFailures failures;
    // Points to a local object, so it must be reset before this block ends; a later BoardFailed
    // would otherwise write to an object that is gone.
    mpListingFailures = &failures;
    // Limits the scan whatever count the library reports; the loop also ends once the combo box
    // holds kMaxBoards entries.
    const ULONG scanned = std::min<ULONG>(boards, kMaxBoardIndexes);
    for (ULONG b = 0; b < scanned && comboBoxOrvelBoard->count() < kMaxBoards; ++b) {
      if (!DetectDVChannels(b)) continue;
      const char* model = Quillarc.pQLA_GetBoardModel_Proc != nullptr ? Quillarc.pQLA_GetBoardModel_Proc(b) : nullptr;
      // Written before addItem, while count() is still the new entry's index. If only boards 0 and
      // 2 have usable channels, entry 1 holds board 2.
      IndexBoard[static_cast<size_t>(comboBoxOrvelBoard->count())] = static_cast<BYTE>(b);
      comboBoxOrvelBoard->addItem(ModelName(model, b));
    }
    mpListingFailures = nullptr;
    // The scan leaves the channels of the last board it looked at; they must not stand beside the
    // first one.
    comboBoxOrvelChannel->clear();
    if (!failures.IsEmpty()) Warn(failures.Text());
  }
  if (comboBoxOrvelBoard->count() > 0) {
    comboBoxOrvelBoard->setCurrentIndex(0);
    // Called directly because the first addItem already made entry 0 current while signals were
    // blocked, so setCurrentIndex(0) changes nothing and sends no signal.
    comboBoxOrvelBoard_SelectedIndexChanged(0);
  }
}

// Serves both the scan and the user's choice: it refills the channel list and IndexChannel for one
// board and tells whether any usable channel was found. The old list is cleared first, so a board
// that fails to open leaves no channels to pick.
bool LoadToBrenvoy::DetectDVChannels(ULONG BoardIndex) {
  comboBoxOrvelChannel->clear();
  bool found = false;
  QLA_HANDLE board = nullptr;
  ULONG status = Quillarc.pQLA_OpenBoardHandle_Proc(BoardIndex, &board, nullptr, 0);
  if (status != 0) {
    BoardFailed(BoardIndex, QStringLiteral("Quillarc OpenBoardHandle Error: ") + Signed(status));
    return false;
  }
  ULONG rxCount = 0;
  ULONG txCount = 0;
  status = Quillarc.pQLA_GetBoardProperty_Proc(board, QuillarcCode::kRxChannelCount, &rxCount);
  // The second count is asked for only when the first succeeded, so the status tested below
  // belongs to whichever query failed.
  if (status == 0) status = Quillarc.pQLA_GetBoardProperty_Proc(board, QuillarcCode::kTxChannelCount, &txCount);
  if (status != 0) {
    BoardFailed(BoardIndex, QStringLiteral("Quillarc GetBoardProperty Error: ") + Signed(status));
  } else {
    // The SDK names eight channels a direction; a larger count names no further channel.
    const auto listChannels = [&](ULONG count, bool rx) {
      const int channels = static_cast<int>(std::min<ULONG>(count, QuillarcCode::kChannels));
      for (int i = 0; i < channels && comboBoxOrvelChannel->count() < kMaxChannels; ++i) {
        ULONG type = 0;  // a failed query leaves a type that carries no EDID
        Quillarc.pQLA_GetBoardProperty_Proc(board, rx ? QuillarcDll::GetCoreBPRXxType(i) : QuillarcDll::GetCoreBPTXxType(i),
                                            &type);
        // Transmit channels are offered only for reading; an EDID is written to receive channels
        // alone.
        if (!QuillarcDll::IsDvChannelType(type) || (!rx && !mReadEDID)) continue;
        found = true;
        // Entry and channel numbers can differ: if RX0 is not usable and RX1 is, entry 0 reads
        // "RX1" and stores the stream type of channel 1.
        IndexChannel[static_cast<size_t>(comboBoxOrvelChannel->count())] =
            rx ? QuillarcDll::GetStreamRXxType(i) : QuillarcDll::GetStreamTXxType(i);
        comboBoxOrvelChannel->addItem((rx ? QStringLiteral("RX") : QStringLiteral("TX")) + QString::number(i));
      }
    };
    listChannels(rxCount, true);
    listChannels(txCount, false);
    if (comboBoxOrvelChannel->count() > 0) comboBoxOrvelChannel->setCurrentIndex(0);
  }
  // Reached after a failed query as well, so a board that was opened is closed on both paths.
  Quillarc.pQLA_CloseBoardHandle_Proc(board);
  return found;
}

void LoadToBrenvoy::comboBoxOrvelBoard_SelectedIndexChanged(int index) {
  // The index is -1 when nothing is selected, and it must not reach IndexBoard.
  if (!mLibraryReady || index < 0 || index >= comboBoxOrvelBoard->count()) return;
  DetectDVChannels(IndexBoard[static_cast<size_t>(index)]);
  UpdateActionButton();
}

void LoadToBrenvoy::UpdateActionButton() {
  buttonUpload->setEnabled(mLibraryReady && comboBoxOrvelBoard->currentIndex() >= 0 &&
                           comboBoxOrvelChannel->currentIndex() >= 0);
}

// No value means the limit is unknown, because the library lacks this function or the query
// failed. The callers differ: reading falls back to 256 bytes, writing skips the size test.
std::optional<ULONG> LoadToBrenvoy::MaxEdidSize(QLA_HANDLE board) {
  if (Quillarc.pQLA_GetBoardCapability_Proc == nullptr) return std::nullopt;
  ULONG value = 0;
  if (Quillarc.pQLA_GetBoardCapability_Proc(board, QuillarcCode::kMaxEdidSize, &value) != 0) return std::nullopt;
  return value;
}

void LoadToBrenvoy::buttonUpload_Click() {
  const int boardEntry = comboBoxOrvelBoard->currentIndex();
  const int channelEntry = comboBoxOrvelChannel->currentIndex();
  if (!mLibraryReady || boardEntry < 0 || channelEntry < 0 || channelEntry >= kMaxChannels) return;
  {
    // The inner block ends before accept() or reject(), so the normal cursor is back when the
    // dialog closes.
    const WaitCursor wait;
    buttonUpload->setEnabled(false);
    QLA_HANDLE board = nullptr;
    const ULONG status =
        Quillarc.pQLA_OpenBoardHandle_Proc(IndexBoard[static_cast<size_t>(boardEntry)], &board, nullptr, 0);
    if (status != 0) {
      WarnStatus(QStringLiteral("OpenBoardHandle"), status);
    } else {
      const ULONG streamType = IndexChannel[static_cast<size_t>(channelEntry)];
      if (mReadEDID) {
        ReadFromBoard(board, streamType);
      } else {
        LoadIntoBoard(board, streamType);
      }
      Quillarc.pQLA_CloseBoardHandle_Proc(board);
    }
  }
  // A failed transfer closes the dialog too, after its warning; the caller has to look at the
  // outcome before using the table.
  if (mResult) {
    accept();
  } else {
    reject();
  }
}

void LoadToBrenvoy::ReadFromBoard(QLA_HANDLE board, ULONG streamType) {
  // mpTableSize goes in as the room available and comes back as the size read. The room is the
  // board's maximum, or 256 if unknown, but no more than kReadBufferSize: a board reporting a
  // larger maximum is still asked for that much only.
  const ULONG room = std::min(MaxEdidSize(board).value_or(256), kReadBufferSize);
  *mpTableSize = room;
  ULONG status = 0;
  // The extended call takes the stream type itself; the plain one takes just the channel's index.
  if (Quillarc.pQLA_ReadEEDIDEx_Proc != nullptr) {
    status = Quillarc.pQLA_ReadEEDIDEx_Proc(board, streamType, mpTable, mpTableSize);
  } else {
    status = Quillarc.pQLA_ReadEEDID_Proc(board, QuillarcDll::GetStreamIndex(streamType), mpTable, mpTableSize);
  }
  if (status != 0) {
    WarnStatus(QStringLiteral("ReadEEDID"), status);
    return;
  }
  // Bytes past the room asked for were never ours to read.
  if (*mpTableSize > room) {
    Warn(QStringLiteral("Quillarc ReadEEDID Error: the board reported %1 bytes for a read of %2 bytes.")
             .arg(*mpTableSize)
             .arg(room));
    *mpTableSize = 0;
    return;
  }
  // Only after the plain call does a table of zeros count as empty. A reported size of 0 ends here
  // as well, since all_of is true for an empty range; after the extended call, the size check
  // below catches it.
  if (Quillarc.pQLA_ReadEEDIDEx_Proc == nullptr &&
      std::all_of(mpTable, mpTable + *mpTableSize, [](BYTE b) { return b == 0; })) {
    Warn(QStringLiteral("EDID is empty"));
    return;
  }
  // Success is said only for a read the window will load.
  const ImageSize size = CheckImageSize(*mpTableSize);
  if (size != ImageSize::Ok) {
    Warn(ImageSizeText(Road::Board, size));
    return;
  }
  mResult = true;
  UserDialogs::show(this, QStringLiteral("Information"), QStringLiteral("Successful EDID downloading from Brenvoy Dv Board"),
                    QMessageBox::Information);
}

void LoadToBrenvoy::LoadIntoBoard(QLA_HANDLE board, ULONG streamType) {
  QLA_HANDLE stream = nullptr;
  const ULONG status = Quillarc.pQLA_OpenStreamHandle_Proc(board, streamType, QuillarcCode::kEdidLoadingMode, nullptr,
                                                           &stream, nullptr);
  // This status gets its own wording, since the user can act on it by freeing the stream.
  if (status == QuillarcCode::kStreamInUse) {
    Warn(QStringLiteral("Quillarc OpenStreamHandle Error: Requested stream is already used"));
    return;
  }
  if (status != 0) {
    WarnStatus(QStringLiteral("OpenStreamHandle"), status);
    return;
  }
  const std::optional<ULONG> maximum = MaxEdidSize(board);
  // Tested before loading, so an image that is too big never reaches the board: 512 bytes against
  // a maximum of 256 only brings the warning.
  if (maximum && *mpTableSize > *maximum) {
    Warn(QStringLiteral("EDID size is too big for this board. Max EDID size is ") + QString::number(*maximum) +
         QStringLiteral(" bytes."));
  } else {
    const ULONG loaded = Quillarc.pQLA_LoadEEDID_Proc(stream, mpTable, *mpTableSize);
    if (loaded != 0) {
      WarnStatus(QStringLiteral("LoadEEDID"), loaded);
    } else {
      mResult = true;
      UserDialogs::show(this, QStringLiteral("Information"), QStringLiteral("Successful EDID uploading to Brenvoy Dv Board"),
                        QMessageBox::Information);
    }
  }
  // Runs after a refusal, a failed load or a success. The stream is closed here before the caller
  // closes the board it belongs to.
  Quillarc.pQLA_CloseStreamHandle_Proc(stream);
}

// Leaves mResult false, as the constructor set it.
void LoadToBrenvoy::buttonCancel_Click() { reject(); }
