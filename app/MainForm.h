#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/LoadRoad.h"
#include "app/QuillarcDll.h"
#include "cea/codec/cea_extension.h"
#include "edid/edid.h"
#include "widgets/Document.h"
#include "widgets/InputValidation.h"
#include "widgets/SharedToolTip.h"

class BasePage;
class CEAExtension;
class HexPanel;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;

// The program's one window. It owns the document: the image, the reference copy (the bytes of
// the reference hex panel), the modified flag, the file name and one work record of each
// base-block kind, and it runs every command that brings in, creates or saves an image.
class MainForm : public QMainWindow, public Document {
  Q_OBJECT
public:
  explicit MainForm(QWidget* parent = nullptr);
  ~MainForm() override;

  // The image, its work records, the tooltip and the CTA extension records: see Document.

  // ---- CEA extensions (MainFormExtensions.cpp) ----
  uint8_t mCEAExtentionsNb_UB() const { return static_cast<uint8_t>(mpCEAExtensionTable_X.size()); }
  // The extension blocks that are neither CTA extensions nor block maps, in block order.
  std::vector<_UNKNOWNEXTENSION> mpUnknownExtensionsTable_X;
  // At most this many records of each list.
  static constexpr std::size_t kMaxExtensionRecords = 254;

  void RefreshCEAControls();
  void DetectunknowExtensions();
  void InitiateExtensionBlockMap();
  void toolStripButtonCEA_Click();
  // Removes record k, its block and its page (k outside the records: nothing).
  void RemoveCEAExtension(int32_t k);
  // The close mark of an extension tab was pressed: asks, then removes that extension.
  bool tabControlGen_MouseDown(int tabIndex);
  QTabWidget* tabControlGen() const { return mpTabControlGen; }
  // The extension page of record k, built with every editor if its tab was never shown (for
  // callers that reach into its widgets); null without that record.
  CEAExtension* ceaExtensionPage(int k) const;
  // The extension page of record k, or null while its tab was never shown.
  CEAExtension* builtCEAExtensionPage(int k) const;

  // The template of a new image (version 1.4; New writes the chosen version).
  static constexpr std::array<uint8_t, 128> mClearedTable = {
      0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x04, 0x21, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x01, 0x00, 0x01, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00,
      0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4F};

  // Replaces the image; the pages must be refilled or the hex view refreshed afterwards.
  void SetImage(std::vector<uint8_t> bytes);

  // ---- Hex view ----
  // Shows the image's first n bytes (clamped to the image) in the modified panel, red where
  // they differ from the reference or lie past it; a red byte marks the document modified.
  void UpdateHexaViewer(uint32_t n) override;
  void GenerateModifiedRawControls();
  void GenerateOriginalRawControls();
  void GenerateRawControls();
  HexPanel* panelOriginalRaw() const { return mpPanelOriginalRaw; }
  HexPanel* panelModifiedRaw() const { return mpPanelModifiedRaw; }

  // ---- Pages ----
  void RefreshControlsValue();
  void V13();
  void V14();
  // The focus-leave checks of the pages' text boxes.
  InputValidation& validation() override { return mValidation; }
  // Validates the input of the box that holds the focus; false when it was refused.
  bool ValidatePendingInput() override;
  const QList<BasePage*>& pages() const { return mPages; }

  // ---- Commands ----
  enum class SaveOutcome { Written, WriteFailed, InputRefused, Cancelled };
  void New();
  void LoadEDID();
  // Save (SaveAs false, with a known file) or Save As.
  SaveOutcome SaveEDID(bool SaveAs);
  // The Save entries and Ctrl+S: the typed value first, then Save when that leaves changes.
  void SaveCommand();
  void Import();
  void Export();
  void RegistryLoad();
  void ReadEDIDFromBrenvoy();
  void LoadEDIDToBrenvoy();
  void hexaEditorToolStripMenuItem_Click();
  void toolStripMenuItem13_Click();
  void toolStripMenuItem14_Click();
  void Help();
  void About();
  void HexaViewer_CheckedChanged(bool on);
  // The hex editor's road: the text is pairs of hexadecimal digits. False when the text or its
  // size was refused, or a check question answered No.
  bool NewFromHexEditor(const QString& text);
  // The registry and board roads, for their dialogs: the bytes as the source delivered them.
  bool LoadFromRegistry(const std::vector<uint8_t>& table, const QString& displaySelected);
  bool LoadFromBoard(const std::vector<uint8_t>& table);
  bool LoadFromPhoenix(const std::vector<uint8_t>& table, const QString& path);

  // The one road every source of an image follows into the window: the checks with their
  // questions, the repairs, the reference copy, the refill and the hex view.
  bool RunLoadRoad(Road road, std::vector<uint8_t> bytes, const QString& title, std::optional<QString> fileName);
  // "Would you like to save changes?": true when the command may go on.
  bool AskSaveQuestion();
  // Runs a command so that nothing it throws reaches the event loop.
  void RunCommand(const std::function<void()>& command) override;

  bool isModified() const { return mModif; }
  uint32_t savedTableSize() const { return mSavedTableSize_UL; }
  const QString& fileName() const { return FileNameGen; }
  bool hexViewOn() const;
  // What the start-up board scan found: the SDK, and a board taking an EDID into a receive channel.
  bool quillarcPresent() const { return mQuillarcPresent; }
  bool quillarcRxDVIPresent() const { return mQuillarcRxDVIPresent; }

  // The heights of the window with the hex view off, and on (resizable up to the maximum).
  static constexpr int kWidth = 913;
  static constexpr int kHeightHexOff = 429;
  static constexpr int kHeightHexOn = 629;
  static constexpr int kHeightHexOnMax = 782;

  // The window's size for the hex view's state: the fixed sizes above where the screen's
  // available area has room for them; on a smaller screen the window takes that area, may be
  // resized, and its pages scroll. The window is kept on the screen (centred with `centre`).
  void FitWindowToScreen(bool centre);

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildControls();
  void BuildActions();
  void BuildMenus();
  void BuildToolStrip();
  void BuildCentralArea();
  void InitializePersonalComponent();
  void SetDocumentState();
  void SetSaveEnabled(bool enabled);
  void SetVersionLabel();
  void ApplyRevisionRules(uint8_t revision);
  void RestoreTable();
  void RefreshExtensions();
  // Drops every CEA record and extension page (part of RestoreTable).
  void DropCEAExtensions();
  // Puts the close marks on the window's extension tabs.
  void InitializeExtensionTabs();
  // The tab page of record k and its caption; its page is built when the tab is first shown.
  void AddCEAExtensionPage(int k);
  // Builds the page of an extension tab that has none yet; null for other tabs.
  CEAExtension* BuildCEAExtensionPage(QWidget* tab);
  // Removes extension tab `index` with its page, whose pending input is dropped, never committed.
  void TearDownCEATab(int index);
  static QString CEATabCaption(int k);
  // Sets every record's and list entry's offset from the blocks of the image, in order.
  void RelocateExtensionRecords();
  // Writes a map's entries for the blocks it covers (and 0 past the last with clearPast).
  void FillBlockMap(uint32_t mapBlock, bool clearPast);
  // Inserts a zeroed block as block `at`, byte 126 and the checksum of block 0 kept right.
  void InsertBlock(uint32_t at, uint8_t tag);
  // Cuts block `at` out of the image, byte 126 lowered.
  void CutBlock(uint32_t at);
  void MainForm_FormClosing(QCloseEvent* event);
  bool SwitchVersion(uint8_t revision);
  QAction* MakeAction(const char* objectName, const QString& text);
  // The board scan of the constructor, and the Tools entries it may add.
  void ScanQuillarcBoards();
  void AddToolsEntry(QAction* entry);

  std::vector<uint8_t> mImage;
  uint32_t mSavedTableSize_UL = 0;
  bool mModif = false;
  QString FileNameGen;
  bool mQuillarcPresent = false;
  bool mQuillarcRxDVIPresent = false;
  QuillarcDll Quillarc;
  InputValidation mValidation;
  // The first show fits the window to the screen it appears on.
  bool mShownOnce = false;
  // True while extension tabs are added and removed: the page shown is built afterwards.
  bool mRestructuringExtensions = false;

  // Window parts.
  QTabWidget* mpTabControlGen = nullptr;
  QLabel* mpStartPicture = nullptr;
  QGroupBox* mpGroupBoxOriginalRaw = nullptr;
  QGroupBox* mpGroupBoxModifiedRaw = nullptr;
  QWidget* mpHexRow = nullptr;
  QWidget* mpTopArea = nullptr;
  HexPanel* mpPanelOriginalRaw = nullptr;
  HexPanel* mpPanelModifiedRaw = nullptr;
  QLabel* mpStatusVersion = nullptr;
  QLabel* mpStatusConversion = nullptr;
  QToolBar* mpToolStrip = nullptr;
  QMenu* mpToolsMenu = nullptr;
  QMenu* mpVersionMenu = nullptr;
  QList<BasePage*> mPages;

  // Tool strip and menu entries, named as the tests find them.
  QAction* toolStripButtonNew = nullptr;
  QAction* toolStripButtonOpen = nullptr;
  QAction* toolStripButtonSave = nullptr;
  QAction* toolStripButtonHexaViewer = nullptr;
  QAction* toolStripButtonRegistry = nullptr;
  QAction* toolStripButtonReadEDIDFromORVELDvi = nullptr;
  QAction* toolStripButtonLoadEDIDToORVELDvi = nullptr;
  QLabel* toolStripLabelEDIDExtensions = nullptr;
  QAction* toolStripButtonCEA = nullptr;
  QAction* newToolStripMenuItem = nullptr;
  QAction* openToolStripMenuItem = nullptr;
  QAction* saveToolStripMenuItem = nullptr;
  QAction* saveAsToolStripMenuItem = nullptr;
  QAction* importToolStripMenuItem = nullptr;
  QAction* exportToolStripMenuItem = nullptr;
  QAction* exitToolStripMenuItem1 = nullptr;
  QAction* hexaEditorToolStripMenuItem = nullptr;
  QAction* hexaViewerToolStripMenuItem = nullptr;
  QAction* extractEDIDFromRegistryToolStripMenuItem = nullptr;
  QAction* readEDIDFromORVELdviToolStripMenuItem = nullptr;
  QAction* writeEDIDToORVELdviToolStripMenuItem = nullptr;
  QAction* toolStripMenuItem13 = nullptr;
  QAction* toolStripMenuItem14 = nullptr;
  QAction* helpToolStripMenuItem1 = nullptr;
  QAction* aboutBrenvoyEDIDToolStripMenuItem = nullptr;
};
