#include "app/MainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/AppImages.h"
#include "app/CustomToolStripColor.h"
#include "app/HelpFile.h"
#include "pages/base/BasePage.h"
#include "pages/base/GeneralPage.h"
#include "pages/base/TimingPages.h"
#include "widgets/ExceptionHandler.h"
#include "widgets/FormAccess.h"
#include "widgets/HexPanel.h"
#include "widgets/HexText.h"
#include "widgets/MeasuredTabWidget.h"
#include "widgets/UserDialogs.h"

MainForm::MainForm(QWidget* parent) : QMainWindow(parent), mValidation(this) {
  BuildControls();
  mLoading = false;
  // One style for the whole program: the tool-strip colours, under the tooltip delays.
  SharedToolTip::installDelays(new CustomToolStripColor);
  InitializePersonalComponent();
  ScanQuillarcBoards();

  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  FitWindowToScreen(true);
}

MainForm::~MainForm() {
  // The pages' handlers must not run against a half-destroyed window: no box commits what it
  // holds into records that are going.
  InputValidation::DropPendingInput(this);
  mLoading = true;
  // The child widgets are deleted by the base class destructor, which runs after this body, so the
  // document is marked as loading and empty before any of them goes.
  mpTable = nullptr;
  mTableSize_UL = 0;
}

// Puts the document fields in the state of a window without an image: no file name, not modified,
// both sizes zero and fresh work records. It touches no widget, so the enabled states and the
// visible page have to be set separately.
void MainForm::InitializePersonalComponent() {
  FileNameGen.clear();
  mModif = false;
  mImage.clear();
  mpTable = nullptr;
  mTableSize_UL = 0;
  mSavedTableSize_UL = 0;
  mRecords = WorkRecords{};
  mLoading = false;
}

// The window is the parent and deletes the action. The object name is the handle by which an
// action can be looked up from outside, so changing one breaks such lookups.
QAction* MainForm::MakeAction(const char* objectName, const QString& text) {
  auto* action = new QAction(text, this);
  action->setObjectName(QString::fromLatin1(objectName));
  return action;
}

// Actions come first because the menus and the tool strip only insert the pointers that
// BuildActions creates; built earlier they would insert null.
void MainForm::BuildControls() {
  // The window's fixed 913-pixel width was laid out for a compact UI font.
  QFont compact = font();
  compact.setPointSizeF(8.0);
  setFont(compact);
  setWindowTitle(QStringLiteral("Brenvoy Kestrune"));
  setWindowIcon(AppImages::WindowIcon());
  BuildActions();
  BuildMenus();
  BuildToolStrip();
  BuildCentralArea();

  auto* status = statusBar();
  status->setObjectName(QStringLiteral("statusStrip"));
  status->setSizeGripEnabled(false);
  mpStatusConversion = new QLabel(status);
  mpStatusConversion->setObjectName(QStringLiteral("toolStripStatusLabelConversion"));
  mpStatusVersion = new QLabel(status);
  mpStatusVersion->setObjectName(QStringLiteral("toolStripStatusLabelVersion"));
  mpStatusVersion->setContentsMargins(0, 0, 6, 0);
  // The stretch factor gives the byte conversion all the spare width, which pushes the version to
  // the right edge. A permanent widget also stays visible while a temporary status message covers
  // the normal ones.
  status->addWidget(mpStatusConversion, 1);
  status->addPermanentWidget(mpStatusVersion);
}

void MainForm::BuildActions() {
  toolStripButtonNew = MakeAction("toolStripButtonNew", QStringLiteral("New"));
  toolStripButtonNew->setIcon(AppImages::New());
  toolStripButtonOpen = MakeAction("toolStripButtonOpen", QStringLiteral("Open"));
  toolStripButtonOpen->setIcon(AppImages::Open());
  toolStripButtonSave = MakeAction("toolStripButtonSave", QStringLiteral("Save"));
  toolStripButtonSave->setIcon(AppImages::Save());
  toolStripButtonHexaViewer = MakeAction("toolStripButtonHexaViewer", QStringLiteral("Hexa Viewer"));
  toolStripButtonHexaViewer->setIcon(AppImages::HexaViewer());
  toolStripButtonHexaViewer->setCheckable(true);
  toolStripButtonRegistry = MakeAction("toolStripButtonRegistry", QStringLiteral("Extract Registry EDID"));
  toolStripButtonRegistry->setIcon(AppImages::Registry());
  toolStripButtonReadEDIDFromORVELDvi = MakeAction("toolStripButtonReadEDIDFromORVELDvi", QStringLiteral("Read EDID"));
  toolStripButtonReadEDIDFromORVELDvi->setIcon(AppImages::ReadEDID());
  toolStripButtonLoadEDIDToORVELDvi = MakeAction("toolStripButtonLoadEDIDToORVELDvi", QStringLiteral("Write EDID into board"));
  toolStripButtonLoadEDIDToORVELDvi->setIcon(AppImages::WriteEDID());
  toolStripButtonCEA = MakeAction("toolStripButtonCEA", QStringLiteral("Add CTA Timing Extension"));

  newToolStripMenuItem = MakeAction("newToolStripMenuItem", QStringLiteral("&New"));
  newToolStripMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  newToolStripMenuItem->setIcon(toolStripButtonNew->icon());
  openToolStripMenuItem = MakeAction("openToolStripMenuItem", QStringLiteral("&Open"));
  openToolStripMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  openToolStripMenuItem->setIcon(toolStripButtonOpen->icon());
  saveToolStripMenuItem = MakeAction("saveToolStripMenuItem", QStringLiteral("&Save"));
  saveToolStripMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  saveToolStripMenuItem->setIcon(toolStripButtonSave->icon());
  saveAsToolStripMenuItem = MakeAction("saveAsToolStripMenuItem", QStringLiteral("Save &As..."));
  importToolStripMenuItem = MakeAction("importToolStripMenuItem", QStringLiteral("&Import..."));
  importToolStripMenuItem->setToolTip(QStringLiteral("Import EDID From Phoenix File"));
  exportToolStripMenuItem = MakeAction("exportToolStripMenuItem", QStringLiteral("&Export..."));
  exportToolStripMenuItem->setToolTip(QStringLiteral("Export EDID To Phoenix File"));
  exitToolStripMenuItem1 = MakeAction("exitToolStripMenuItem1", QStringLiteral("E&xit"));
  hexaEditorToolStripMenuItem = MakeAction("hexaEditorToolStripMenuItem", QStringLiteral("Hexa &Editor"));
  hexaViewerToolStripMenuItem = MakeAction("hexaViewerToolStripMenuItem", QStringLiteral("Hexa &Viewer"));
  hexaViewerToolStripMenuItem->setCheckable(true);
  hexaViewerToolStripMenuItem->setShortcut(QKeySequence(Qt::Key_F11));
  extractEDIDFromRegistryToolStripMenuItem =
      MakeAction("extractEDIDFromRegistryToolStripMenuItem", QStringLiteral("E&xtract Registry E-EDID..."));
  extractEDIDFromRegistryToolStripMenuItem->setIcon(toolStripButtonRegistry->icon());
  toolStripMenuItem13 = MakeAction("toolStripMenuItem13", QStringLiteral("1.&3"));
  toolStripMenuItem13->setToolTip(QStringLiteral("Switch To EDID V1.3"));
  toolStripMenuItem13->setCheckable(true);
  toolStripMenuItem14 = MakeAction("toolStripMenuItem14", QStringLiteral("1.&4"));
  toolStripMenuItem14->setToolTip(QStringLiteral("Switch To EDID V1.4"));
  toolStripMenuItem14->setCheckable(true);
  toolStripMenuItem14->setChecked(true);
  helpToolStripMenuItem1 = MakeAction("helpToolStripMenuItem1", QStringLiteral("&Contents"));
  helpToolStripMenuItem1->setShortcut(QKeySequence(Qt::Key_F1));
  aboutBrenvoyEDIDToolStripMenuItem = MakeAction("aboutBrenvoyEDIDToolStripMenuItem", QStringLiteral("&About Brenvoy Kestrune"));

  // Enabled state of the window without a document.
  for (QAction* a : {toolStripButtonSave, toolStripButtonHexaViewer, toolStripButtonReadEDIDFromORVELDvi,
                     toolStripButtonLoadEDIDToORVELDvi, toolStripButtonCEA, saveToolStripMenuItem, saveAsToolStripMenuItem,
                     exportToolStripMenuItem, hexaViewerToolStripMenuItem}) {
    a->setEnabled(false);
  }

  // Every command on the document starts with the pending input: a refusal ends it, an
  // accepted value is committed, so that the save question and the file see it.
  const auto command = [this](QAction* action, void (MainForm::*handler)()) {
    connect(action, &QAction::triggered, this, [this, handler] {
      RunCommand([this, handler] {
        if (ValidatePendingInput()) (this->*handler)();
      });
    });
  };
  command(toolStripButtonNew, &MainForm::New);
  command(newToolStripMenuItem, &MainForm::New);
  command(toolStripButtonOpen, &MainForm::LoadEDID);
  command(openToolStripMenuItem, &MainForm::LoadEDID);
  connect(toolStripButtonSave, &QAction::triggered, this, [this] { RunCommand([this] { SaveCommand(); }); });
  connect(saveToolStripMenuItem, &QAction::triggered, this, [this] { RunCommand([this] { SaveCommand(); }); });
  connect(saveAsToolStripMenuItem, &QAction::triggered, this, [this] { RunCommand([this] { SaveEDID(true); }); });
  command(importToolStripMenuItem, &MainForm::Import);
  command(exportToolStripMenuItem, &MainForm::Export);
  connect(exitToolStripMenuItem1, &QAction::triggered, this, [this] { RunCommand([this] { close(); }); });
  command(toolStripButtonRegistry, &MainForm::RegistryLoad);
  command(extractEDIDFromRegistryToolStripMenuItem, &MainForm::RegistryLoad);
  command(toolStripButtonReadEDIDFromORVELDvi, &MainForm::ReadEDIDFromBrenvoy);
  command(toolStripButtonLoadEDIDToORVELDvi, &MainForm::LoadEDIDToBrenvoy);
  command(hexaEditorToolStripMenuItem, &MainForm::hexaEditorToolStripMenuItem_Click);
  command(toolStripMenuItem13, &MainForm::toolStripMenuItem13_Click);
  command(toolStripMenuItem14, &MainForm::toolStripMenuItem14_Click);
  // Help and About do not touch the document.
  connect(helpToolStripMenuItem1, &QAction::triggered, this, [this] { RunCommand([this] { Help(); }); });
  connect(aboutBrenvoyEDIDToolStripMenuItem, &QAction::triggered, this, [this] { RunCommand([this] { About(); }); });
  command(toolStripButtonCEA, &MainForm::toolStripButtonCEA_Click);
  // Text typed into a box is a change the user may save at once: Save validates it first.
  connect(&mValidation, &InputValidation::typed, this, [this] {
    if (mpTable != nullptr) SetSaveEnabled(true);
  });
  connect(&mValidation, &InputValidation::settled, this, [this] {
    if (mpTable != nullptr) SetSaveEnabled(mModif || mValidation.holdsTypedText());
  });
  for (QAction* a : {toolStripButtonHexaViewer, hexaViewerToolStripMenuItem}) {
    connect(a, &QAction::toggled, this, [this](bool on) { RunCommand([this, on] { HexaViewer_CheckedChanged(on); }); });
  }
}

void MainForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("menuStrip"));
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("fileToolStripMenuItem"));
  // QMenu hides the tooltips of its actions by default; without this the explanations on Import
  // and Export would never appear.
  file->setToolTipsVisible(true);
  file->addAction(newToolStripMenuItem);
  file->addAction(openToolStripMenuItem);
  file->addAction(saveToolStripMenuItem);
  file->addAction(saveAsToolStripMenuItem);
  file->addSeparator();
  file->addAction(importToolStripMenuItem);
  file->addAction(exportToolStripMenuItem);
  file->addSeparator();
  file->addAction(exitToolStripMenuItem1);

  // This menu and the version menu are kept as members because they are used after construction:
  // Tools can receive board entries, and Version is enabled when a document arrives.
  mpToolsMenu = bar->addMenu(QStringLiteral("&Tools"));
  mpToolsMenu->setObjectName(QStringLiteral("toolsToolStripMenuItem"));
  mpToolsMenu->setToolTipsVisible(true);
  mpToolsMenu->addAction(hexaEditorToolStripMenuItem);
  mpToolsMenu->addAction(hexaViewerToolStripMenuItem);
  mpToolsMenu->addSeparator();
  mpToolsMenu->addAction(extractEDIDFromRegistryToolStripMenuItem);

  mpVersionMenu = bar->addMenu(QStringLiteral("E-EDID &Version"));
  mpVersionMenu->setObjectName(QStringLiteral("eDIDVersionToolStripMenuItem"));
  mpVersionMenu->setToolTipsVisible(true);
  mpVersionMenu->addAction(toolStripMenuItem13);
  mpVersionMenu->addAction(toolStripMenuItem14);
  // The entry in the menu bar is drawn from menuAction(), so the menu and its action are switched
  // together, here and in SetDocumentState.
  mpVersionMenu->setEnabled(false);
  mpVersionMenu->menuAction()->setEnabled(false);

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("helpToolStripMenuItem"));
  help->addAction(helpToolStripMenuItem1);
  help->addSeparator();
  help->addAction(aboutBrenvoyEDIDToolStripMenuItem);
}

void MainForm::BuildToolStrip() {
  mpToolStrip = addToolBar(QStringLiteral("toolStrip"));
  mpToolStrip->setObjectName(QStringLiteral("toolStrip"));
  mpToolStrip->setMovable(false);
  mpToolStrip->setFloatable(false);
  mpToolStrip->setIconSize(QSize(16, 16));
  // Keeps a right click from reaching the main window, whose standard context menu would let the
  // user hide the tool strip.
  mpToolStrip->setContextMenuPolicy(Qt::PreventContextMenu);
  mpToolStrip->addAction(toolStripButtonNew);
  mpToolStrip->addAction(toolStripButtonOpen);
  mpToolStrip->addAction(toolStripButtonSave);
  mpToolStrip->addSeparator();
  mpToolStrip->addAction(toolStripButtonHexaViewer);
  mpToolStrip->addAction(toolStripButtonRegistry);
  mpToolStrip->addAction(toolStripButtonReadEDIDFromORVELDvi);
  mpToolStrip->addAction(toolStripButtonLoadEDIDToORVELDvi);
  mpToolStrip->addSeparator();
  toolStripLabelEDIDExtensions = new QLabel(QStringLiteral("E-EDID Extensions:"), mpToolStrip);
  toolStripLabelEDIDExtensions->setContentsMargins(4, 0, 4, 0);
  toolStripLabelEDIDExtensions->setObjectName(QStringLiteral("toolStripLabelEDIDExtensions"));
  toolStripLabelEDIDExtensions->setEnabled(false);
  mpToolStrip->addWidget(toolStripLabelEDIDExtensions);
  // This action has no icon, so it gets its own button showing text only while the rest of the
  // strip keeps its icons. As the default action it still supplies the button's text, enabled
  // state and click.
  auto* ceaButton = new QToolButton(mpToolStrip);
  ceaButton->setObjectName(QStringLiteral("toolStripButtonCEAButton"));
  ceaButton->setDefaultAction(toolStripButtonCEA);
  ceaButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
  mpToolStrip->addWidget(ceaButton);
}

void MainForm::BuildCentralArea() {
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("centralArea"));
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 2);
  layout->setSpacing(4);

  mpTopArea = new QWidget(central);
  auto* top = new QVBoxLayout(mpTopArea);
  top->setContentsMargins(0, 0, 0, 0);
  mpStartPicture = new QLabel(mpTopArea);
  mpStartPicture->setObjectName(QStringLiteral("pictureBoxStart"));
  mpStartPicture->setAlignment(Qt::AlignCenter);
  mpStartPicture->setPixmap(AppImages::StartPicture());
  top->addWidget(mpStartPicture, 1);

  mpTabControlGen = new MeasuredTabWidget(mpTopArea);
  mpTabControlGen->setObjectName(QStringLiteral("tabControlGen"));
  mpTabControlGen->setUsesScrollButtons(true);
  mpTabControlGen->tabBar()->installEventFilter(this);
  mPages.append(new GeneralPage(this));
  mPages.append(CreateTimingPages(this));
  static const char* const kCaptions[] = {"General / Video Input Definition / Feature", "Color / Established Timings I & II",
                                          "Standard Timings", "Detailed Timings / Display Descriptors"};
  for (int i = 0; i < mPages.size(); ++i) {
    // "&" would mark a mnemonic in a tab caption; "&&" shows it as it is.
    const QString caption = i < 4 ? QString::fromLatin1(kCaptions[i]).replace(QLatin1Char('&'), QStringLiteral("&&")) : QString();
    // A page scrolls inside a window that a small screen made smaller than the page.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(mPages[i]->objectName() + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(mPages[i]);
    mpTabControlGen->addTab(scroll, caption);
  }
  for (QWidget* page : mPages) FormAccess::Apply(page);
  mpTabControlGen->hide();
  InitializeExtensionTabs();
  top->addWidget(mpTabControlGen, 1);
  layout->addWidget(mpTopArea, 1);

  mpHexRow = new QWidget(central);
  auto* hexLayout = new QHBoxLayout(mpHexRow);
  hexLayout->setContentsMargins(0, 0, 0, 0);
  hexLayout->setSpacing(6);
  mpGroupBoxOriginalRaw = new QGroupBox(QStringLiteral("Original / Saved Raw Data"), mpHexRow);
  mpGroupBoxOriginalRaw->setObjectName(QStringLiteral("groupBoxOriginalRaw"));
  mpPanelOriginalRaw = new HexPanel(true, mpGroupBoxOriginalRaw);
  mpPanelOriginalRaw->setObjectName(QStringLiteral("panelOriginalRaw"));
  mpGroupBoxModifiedRaw = new QGroupBox(QStringLiteral("Modified Raw Data"), mpHexRow);
  mpGroupBoxModifiedRaw->setObjectName(QStringLiteral("groupBoxModifiedRaw"));
  mpPanelModifiedRaw = new HexPanel(false, mpGroupBoxModifiedRaw);
  mpPanelModifiedRaw->setObjectName(QStringLiteral("panelModifiedRaw"));
  for (auto [box, panel] : {std::pair{mpGroupBoxOriginalRaw, mpPanelOriginalRaw}, std::pair{mpGroupBoxModifiedRaw, mpPanelModifiedRaw}}) {
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(6, 4, 2, 4);
    inner->addWidget(panel);
    hexLayout->addWidget(box, 1);
    connect(panel, &HexPanel::cellEntered, this, [this, panel](int index) {
      mpStatusConversion->setText(HexText::conversion(panel->byteAt(static_cast<uint32_t>(index))));
    });
    connect(panel, &HexPanel::cellLeft, this, [this] { mpStatusConversion->clear(); });
  }
  mpHexRow->hide();
  layout->addWidget(mpHexRow, 1);
  setCentralWidget(central);
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
  // A tab-bar click takes no focus, so the pending input is checked before the page changes.
  if (mpTabControlGen != nullptr && watched == mpTabControlGen->tabBar() && event->type() == QEvent::MouseButtonPress) {
    // Stays true if the validation throws, since RunCommand keeps the exception and the assignment
    // never happens; the click then goes through. Only an explicit refusal returns true, which
    // swallows the press and leaves the current tab in place.
    bool accepted = true;
    RunCommand([this, &accepted] { accepted = ValidatePendingInput(); });
    if (!accepted) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Callers rely on the command having finished on return: eventFilter passes a reference to a local
// and closeEvent an event that lives only for the call. Deferring the command would leave both
// dangling.
void MainForm::RunCommand(const std::function<void()>& command) { RunGuarded(command); }

bool MainForm::ValidatePendingInput() { return mValidation.validatePending(); }

// Only moves towards having a document; nothing here returns to the start picture. Save is left
// out because it is switched separately through SetSaveEnabled.
void MainForm::SetDocumentState() {
  mpStartPicture->hide();
  mpTabControlGen->show();
  for (QAction* a : {toolStripButtonHexaViewer, hexaViewerToolStripMenuItem, saveAsToolStripMenuItem,
                     exportToolStripMenuItem, toolStripButtonCEA}) {
    a->setEnabled(true);
  }
  mpVersionMenu->setEnabled(true);
  mpVersionMenu->menuAction()->setEnabled(true);
  toolStripLabelEDIDExtensions->setEnabled(true);
  // An image alone is not enough to write to a board: the start-up scan must also have found one
  // that takes an EDID into a receive channel.
  toolStripButtonLoadEDIDToORVELDvi->setEnabled(mQuillarcRxDVIPresent);
  writeEDIDToORVELdviToolStripMenuItem->setEnabled(true);
}

// Switches both Save actions at once. Save As is not touched and stays available once a document
// is present.
void MainForm::SetSaveEnabled(bool enabled) {
  toolStripButtonSave->setEnabled(enabled);
  saveToolStripMenuItem->setEnabled(enabled);
}

// Reading one action is enough, because HexaViewer_CheckedChanged keeps the two check states
// equal.
bool MainForm::hexViewOn() const { return toolStripButtonHexaViewer->isChecked(); }

void MainForm::HexaViewer_CheckedChanged(bool on) {
  {
    const QSignalBlocker blockButton(toolStripButtonHexaViewer);
    const QSignalBlocker blockMenu(hexaViewerToolStripMenuItem);
    toolStripButtonHexaViewer->setChecked(on);
    hexaViewerToolStripMenuItem->setChecked(on);
  }
  if (on) {
    // The pages keep the height they have with the view off; the panels take the rest.
    const int topHeight = mpTopArea->height();
    if (isVisible() && topHeight > 0) mpTopArea->setFixedHeight(topHeight);
    mpHexRow->show();
  } else {
    mpHexRow->hide();
    mpTopArea->setMinimumHeight(0);
    mpTopArea->setMaximumHeight(QWIDGETSIZE_MAX);
  }
  FitWindowToScreen(false);
}

// Passes the folder of the executable, so the current working directory plays no part.
void MainForm::Help() { HelpFile::show(this, QCoreApplication::applicationDirPath()); }


void MainForm::closeEvent(QCloseEvent* event) {
  // Stays open unless the closing handler lets it go, also when that handler fails.
  event->ignore();
  // MainForm_FormClosing has to accept the event for the window to close; returning without doing
  // so keeps it open.
  RunCommand([this, event] { MainForm_FormClosing(event); });
}
