// The document commands of the main window: New, Open, Save, Save As, the imports, the hex
// editor, the version switch and closing, and the load road they share.
#include "app/MainForm.h"

#include <QCloseEvent>
#include <QFile>
#include <QSignalBlocker>
#include <algorithm>

#include "widgets/HexPanel.h"
#include "widgets/NativeFileName.h"
#include "widgets/UserDialogs.h"

namespace {

// Moves EDID images into and out of the main window and keeps the document, its file name and its
// modified state in step. The sources of bytes here meet in RunLoadRoad, which checks the image,
// asks about irregularities, replaces the document, sets the header, extension count and
// checksums, and then refreshes the display. Saving writes the current image and makes it the
// reference shown in the original panel; a version switch renews that panel without writing a
// file. mpTable is only a view into mImage, so the two must change together through SetImage.
const QString kBinaryFilter = QStringLiteral("Binary files (*.bin);;All files (*)");

QMessageBox::StandardButton Ask(QWidget* parent, const QString& caption, const QString& text, QMessageBox::Icon icon,
                                QMessageBox::StandardButtons buttons) {
  return UserDialogs::show(parent, caption, text, icon, buttons);
}

}  // namespace

// Takes over the bytes and points mpTable at them, so a pointer kept into the earlier image must
// not be used afterwards. An empty vector gives a null mpTable and size 0, the state that the
// commands test for "no document".
void MainForm::SetImage(std::vector<uint8_t> bytes) {
  mImage = std::move(bytes);
  mpTable = mImage.empty() ? nullptr : mImage.data();
  mTableSize_UL = static_cast<uint32_t>(mImage.size());
}

void MainForm::RestoreTable() {
  // The extension pages and records go first, while the image they describe still exists.
  DropCEAExtensions();
  SetImage({});
  mSavedTableSize_UL = 0;
}

// Returns true when the caller may replace the document: nothing is modified, or the user answered
// No.
bool MainForm::AskSaveQuestion() {
  if (!mModif) return true;
  const auto answer = Ask(this, QStringLiteral("Information"), QStringLiteral("Would you like to save changes?"),
                          QMessageBox::Information, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::No) return true;
  if (answer == QMessageBox::Yes) SaveEDID(false);  // validates first; the command ends either way
  return false;
}

bool MainForm::RunLoadRoad(Road road, std::vector<uint8_t> bytes, const QString& title, std::optional<QString> fileName) {
  const ImageSize size = CheckImageSize(bytes.size());
  if (size != ImageSize::Ok) {
    UserDialogs::show(this, QStringLiteral("Warning"), ImageSizeText(road, size), QMessageBox::Warning);
    return false;
  }
  uint32_t n = static_cast<uint32_t>(bytes.size());
  const RoadQuestions questions = QuestionsFor(road);
  const auto goOn = [this](const QString& question) {
    return Ask(this, QStringLiteral("Warning"), question, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
  };
  if (CheckHeader(bytes.data()) != 0 && !goOn(questions.header)) return false;
  if (VerifyChecksum(bytes.data(), n) != 0 && !goOn(questions.checksum)) return false;
  if (VerifyExtNb(bytes.data(), n) != 0 && !goOn(questions.extensionCount)) return false;
  // A capture that read the EEPROM twice: the repair drops the repeat instead of counting it.
  if (const uint32_t kept = SizeWithoutRepeatedBlocks(bytes.data(), n); kept < n) {
    bytes.resize(kept);
    n = kept;
  }

  // The hex editor keeps the reference of the document it replaces, so its changes show.
  const uint32_t previousReference = mSavedTableSize_UL;
  RestoreTable();
  SetImage(std::move(bytes));
  mSavedTableSize_UL = road == Road::HexEditor ? previousReference : n;

  SetDocumentState();
  setWindowTitle(title);
  if (fileName) FileNameGen = *fileName;
  mModif = false;
  SetSaveEnabled(false);

  SetHeader(mpTable);
  SetExtNb(mpTable, mTableSize_UL);
  SetChecksum(mpTable, mTableSize_UL);

  if (road != Road::HexEditor) {
    GenerateOriginalRawControls();
    for (uint32_t i = 0; i < mSavedTableSize_UL; ++i) mpPanelOriginalRaw->setByte(i, mpTable[i], false);
    mpPanelOriginalRaw->refresh();
  }
  RefreshControlsValue();
  GenerateModifiedRawControls();
  UpdateHexaViewer(mTableSize_UL);
  return true;
}

void MainForm::LoadEDID() {
  if (!AskSaveQuestion()) return;
  const QString path = UserDialogs::instance().openFileName(this, QStringLiteral("Open"), kBinaryFilter);
  if (path.isEmpty()) return;
  // Read no more than one byte past the largest image, so that a huge or endless file is
  // refused quickly.
  const std::optional<QByteArray> content = ReadFileStart(path, qint64{kMaxImageBytes} + 1, nullptr);
  if (!content) {
    UserDialogs::show(this, QStringLiteral("Error"), QStringLiteral("Opening file error"), QMessageBox::Critical);
    return;
  }
  // Past the largest image the file is too large, whatever its true length (or none).
  const ImageSize size = content->size() > qint64{kMaxImageBytes} ? ImageSize::TooLarge
                                                                   : CheckImageSize(static_cast<uint64_t>(content->size()));
  if (size != ImageSize::Ok) {
    UserDialogs::show(this, QStringLiteral("Warning"), ImageSizeText(Road::Open, size), QMessageBox::Warning);
    return;
  }
  // One byte more than the limit was requested, so content that passed the size check is the whole
  // file and not a cut-off start.
  std::vector<uint8_t> bytes(content->begin(), content->end());
  RunLoadRoad(Road::Open, std::move(bytes), QStringLiteral("Brenvoy E-EDID - ") + path, path);
}

MainForm::SaveOutcome MainForm::SaveEDID(bool SaveAs) {
  if (mpTable == nullptr) return SaveOutcome::Cancelled;
  if (!ValidatePendingInput()) return SaveOutcome::InputRefused;
  QString path = FileNameGen;
  const bool known = !FileNameGen.isEmpty() && !SaveAs;
  if (!known) {
    QString filter;
    path = UserDialogs::instance().saveFileNameAndFilter(this, QStringLiteral("Save As"), kBinaryFilter, &filter);
    if (path.isEmpty()) return SaveOutcome::Cancelled;
    path = UserDialogs::WithFilterSuffix(path, filter);
  }
  int reason = 0;
  const std::optional<QByteArray> name = NativeFileName(path, &reason);
  const uint8_t code = name ? WriteEDIDFile(name->constData(), mpTable, mTableSize_UL, &reason) : uint8_t{1};
  if (code != 0) {
    UserDialogs::show(this, QStringLiteral("Error"), WriteErrorText(code, path, reason), QMessageBox::Critical);
    return SaveOutcome::WriteFailed;
  }
  mModif = false;
  SetSaveEnabled(false);
  if (!known) {
    FileNameGen = path;
    setWindowTitle(QStringLiteral("Brenvoy E-EDID - ") + path);
  }
  // The saved bytes become the reference.
  mSavedTableSize_UL = mTableSize_UL;
  if (known) {
    GenerateOriginalRawControls();
  } else {
    GenerateRawControls();
  }
  for (uint32_t i = 0; i < mSavedTableSize_UL; ++i) mpPanelOriginalRaw->setByte(i, mpTable[i], false);
  mpPanelOriginalRaw->refresh();
  UpdateHexaViewer(mTableSize_UL);
  return SaveOutcome::Written;
}

void MainForm::SaveCommand() {
  if (mpTable == nullptr || !ValidatePendingInput()) return;
  // Save was offered for text that, once checked, changed nothing.
  if (!mModif) {
    SetSaveEnabled(false);
    return;
  }
  SaveEDID(false);
}

void MainForm::MainForm_FormClosing(QCloseEvent* event) {
  // The typed value counts before the question; a refused one keeps the window open.
  if (!ValidatePendingInput()) {
    event->ignore();
    return;
  }
  if (!mModif) {
    event->accept();
    return;
  }
  const auto answer = Ask(this, QStringLiteral("Information"), QStringLiteral("Would you like to save changes?"),
                          QMessageBox::Information, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::No) {
    event->accept();
    return;
  }
  if (answer != QMessageBox::Yes) {
    event->ignore();
    return;
  }
  // After Yes the window closes only once the edits are on disk.
  if (SaveEDID(false) == SaveOutcome::Written) {
    event->accept();
  } else {
    event->ignore();
  }
}

// Converts the open image after confirmation and returns true only when the conversion ran.
// Revision 3 selects the 1.3 entry and any other value the 1.4 entry.
bool MainForm::SwitchVersion(uint8_t revision) {
  QAction* chosen = revision == 3 ? toolStripMenuItem13 : toolStripMenuItem14;
  // A checkable entry has flipped its own mark already; only V13/V14 move the marks.
  {
    // The blockers keep setChecked from emitting signals while the marks are put back to the
    // document's current revision.
    const QSignalBlocker block13(toolStripMenuItem13);
    const QSignalBlocker block14(toolStripMenuItem14);
    toolStripMenuItem13->setChecked(mpEDIDStruct_X->Revision_UB == 3);
    toolStripMenuItem14->setChecked(mpEDIDStruct_X->Revision_UB != 3);
  }
  if (mpTable == nullptr) return false;
  if (!ValidatePendingInput()) return false;
  // This works only because the marks were reset above; otherwise the click's own flip would be
  // read here. With Revision_UB at 3, choosing 1.3 stops and choosing 1.4 goes on.
  if (chosen->isChecked()) return false;
  const QString question = revision == 3 ? QStringLiteral("Switch to EDID V1.3?\n(specific 1.4 data will be lost)")
                                         : QStringLiteral("Switch to EDID V1.4 ?");
  const QString caption = revision == 3 ? QStringLiteral("Information") : QStringLiteral("Confirmation");
  if (Ask(this, caption, question, QMessageBox::Information, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
    return false;
  }
  if (revision == 3) {
    V13();
  } else {
    V14();
  }
  // The switched image becomes the reference; cells past the image keep 00.
  GenerateOriginalRawControls();
  // The smaller size keeps the loop inside both the reference and the image: a 256-byte reference
  // and a 128-byte image fill 128 cells.
  const uint32_t common = std::min(mSavedTableSize_UL, mTableSize_UL);
  for (uint32_t i = 0; i < common; ++i) mpPanelOriginalRaw->setByte(i, mpTable[i], false);
  mpPanelOriginalRaw->refresh();
  RefreshControlsValue();
  GenerateModifiedRawControls();
  UpdateHexaViewer(mTableSize_UL);
  return true;
}

void MainForm::toolStripMenuItem13_Click() { SwitchVersion(3); }

void MainForm::toolStripMenuItem14_Click() { SwitchVersion(4); }

// False covers both text that does not parse and an image the load road refused, and the hex
// editor's caller relies on it to keep the text open.
bool MainForm::NewFromHexEditor(const QString& text) {
  const auto bytes = ParseHexText(text);
  if (!bytes) {
    UserDialogs::show(this, QStringLiteral("Error"),
                      QStringLiteral("Data must be pairs of hexadecimal digits, one pair for each byte."),
                      QMessageBox::Critical);
    return false;
  }
  return RunLoadRoad(Road::HexEditor, *bytes, QStringLiteral("Brenvoy E-EDID - New EDID from Hexa Editor"), std::nullopt);
}

bool MainForm::LoadFromRegistry(const std::vector<uint8_t>& table, const QString& displaySelected) {
  // Bytes the road will refuse are refused before the user is asked to save.
  const ImageSize size = CheckImageSize(table.size());
  if (size != ImageSize::Ok) {
    UserDialogs::show(this, QStringLiteral("Warning"), ImageSizeText(Road::Registry, size), QMessageBox::Warning);
    return false;
  }
  if (!AskSaveQuestion()) return false;
  // The name passed is present but empty, so the load clears FileNameGen and the imported image is
  // not saved over the file opened before it.
  return RunLoadRoad(Road::Registry, table, QStringLiteral("Brenvoy E-EDID - Registry Import (") + displaySelected + ")",
                     QString());
}

bool MainForm::LoadFromBoard(const std::vector<uint8_t>& table) {
  // The road takes its bytes by value, so the table is copied and the caller's vector stays
  // unchanged.
  return RunLoadRoad(Road::Board, table, QStringLiteral("Brenvoy E-EDID"), QString());
}

// Import has already asked about unsaved changes before calling this, so the question is not
// repeated. The path appears only in the title and never becomes the save name, which keeps a
// plain Save from writing binary data over the Phoenix file.
bool MainForm::LoadFromPhoenix(const std::vector<uint8_t>& table, const QString& path) {
  return RunLoadRoad(Road::Phoenix, table, QStringLiteral("Brenvoy E-EDID - Phoenix Import (") + path + ")", QString());
}
