/*
 * Shows one of four descriptor slots at a time, as a detailed timing or as a display descriptor of
 * one kind, and writes edits back. Choosing a slot runs RefreshDetailedTiming, which decodes it
 * into the document's shared records and fills the matching editor. An edit, or a change of type
 * or kind, ends in Descriptor_Validated, which collects the widgets into the same record, encodes
 * it into the table and updates the hex view. A refill toggles the same buttons as the user, so it
 * runs between DisableEvent and EnableEvent, and commits return early through commitsOff.
 */
#include "pages/base/DescriptorPage.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pages/base/ColorManagementEditor.h"
#include "pages/base/ColorPointEditor.h"
#include "pages/base/CvtCodesEditor.h"
#include "pages/base/DescriptorStdTimingsEditor.h"
#include "pages/base/DetailedTimingEditor.h"
#include "pages/base/EstablishedTimings3Editor.h"
#include "pages/base/RangeLimitsEditor.h"
#include "pages/base/TextDescriptorEditor.h"
#include "widgets/Builders.h"
#include "widgets/Document.h"
#include "widgets/PageLayout.h"
#include "widgets/UserDialogs.h"

namespace {

// A row's position in kKinds is the kind number: it is the button id in mKinds and the index into
// mEditors, so the three orders must agree.
struct KindButton {
  const char* name;
  const char* caption;
  const char* toolTip;
  uint8_t tag;
};

// The dispatch order of Descriptor_Validated; "Unused" last.
constexpr KindButton kKinds[10] = {
    {"radioButtonSerialNumber", "Serial Number", "Block Contains The Monitor Serial Number", 0xFF},
    {"radioButtonDataString", "Data String", "Block Contains a Data String", 0xFE},
    {"radioButtonRangeLimit", "Range Limits", "Block Contains Display Range Limits", 0xFD},
    {"radioButtonProdName", "Product Name", "Block Contains Display Product Name", 0xFC},
    {"radioButtonColorPoint", "Color Point Data", "Block Used To Specify Additional Color Point Data", 0xFB},
    {"radioButtonSTD", "Standard Timings", "Block Used To Specify Additional Standard Timings", 0xFA},
    {"radioButtonColorManag", "Color Management", "Block Used To Specify Color Management", 0xF9},
    {"radioButtonCVT", "CVT Timing Codes", "Block used To Specify Coordinated Video Timings (CVT)", 0xF8},
    {"radioButtonESTIII", "Established T. III", "Block used To Specify Additional Established Timings", 0xF7},
    {"radioButtonDummy", "Unused", "Block is Unused", 0x10},
};

// Kinds that only the EDID 1.4 rules offer.
constexpr int kColorManagKind = 6;
// These constants are positions in kKinds and have to move with its rows.
constexpr int kCVTKind = 7;
constexpr int kESTIIIKind = 8;

}  // namespace

DescriptorPage::DescriptorPage(Document* form, QWidget* parent) : BasePage(form, parent) {
  const SharedToolTip& toolTip = form->toolTipHexa;
  InputValidation& validation = form->validation();

  // Slot choice.
  QGroupBox* blockGroup =
      Builders::Group(this, QStringLiteral("groupBoxBlockdesc"), QStringLiteral("Block Descriptor"));
  auto* blockGrid = PageLayout::Tight(new QGridLayout(blockGroup));
  mBlocks = new QButtonGroup(this);
  for (int n = 1; n <= 4; ++n) {
    QRadioButton* button =
        Builders::Radio(blockGroup, QStringLiteral("radioButtonBlock%1").arg(n), QStringLiteral("Block %1").arg(n));
    mBlocks->addButton(button, n);
    blockGrid->addWidget(button, (n - 1) / 2, (n - 1) % 2);
  }
  mBlocks->button(1)->setChecked(true);

  // Type and kind choice.
  mBlockType = Builders::Group(this, QStringLiteral("groupBoxBlockType"), QStringLiteral("Block Descriptor Type"));
  // Slot 1 is the first selection, and the page offers no type choice for it.
  mBlockType->setEnabled(false);
  auto* typeLayout = PageLayout::Tight(new QVBoxLayout(mBlockType));
  mDetTiming = Builders::Radio(mBlockType, QStringLiteral("radioButtonDetTiming"), QStringLiteral("Detailed Timing"));
  toolTip.SetToolTip(mDetTiming, QStringLiteral("Detailed Timing Descriptor Block"));
  mDisplay = Builders::Radio(mBlockType, QStringLiteral("radioButtonDisplay"), QStringLiteral("Display"));
  toolTip.SetToolTip(mDisplay, QStringLiteral("Display Descriptor Block"));
  mDetTiming->setChecked(true);
  typeLayout->addWidget(mDetTiming);
  typeLayout->addWidget(mDisplay);
  mPanelDisplay = new QWidget(mBlockType);
  mPanelDisplay->setObjectName(QStringLiteral("panelDisplay"));
  mPanelDisplay->setEnabled(false);
  auto* kindLayout = PageLayout::Bare(new QVBoxLayout(mPanelDisplay));
  kindLayout->setContentsMargins(14, 0, 0, 0);
  kindLayout->setSpacing(0);
  mKinds = new QButtonGroup(this);
  for (int k = 0; k < kKindCount; ++k) {
    QRadioButton* button =
        Builders::Radio(mPanelDisplay, QString::fromLatin1(kKinds[k].name), QString::fromLatin1(kKinds[k].caption));
    toolTip.SetToolTip(button, QString::fromLatin1(kKinds[k].toolTip));
    // Ten kinds under the slot and type choice must fit the page's height.
    button->setFixedHeight(17);
    mKinds->addButton(button, k);
    kindLayout->addWidget(button);
  }
  mKinds->button(kUnusedKind)->setChecked(true);
  typeLayout->addWidget(mPanelDisplay);
  typeLayout->addStretch(1);

  // The two views.
  mTimingView = Builders::Group(this, QStringLiteral("groupBoxBlockDetailedTiming"),
                                QStringLiteral("Block 1 -  Preferred Timing mode"));
  auto* timingLayout = PageLayout::Tight(new QVBoxLayout(mTimingView));
  mTimingEditor = new DetailedTimingEditor(validation, toolTip, mTimingView);
  timingLayout->addWidget(mTimingEditor);
  timingLayout->addStretch(1);

  mDisplayView = Builders::Group(this, QStringLiteral("groupBoxBlockDisplayDescr"),
                                 QStringLiteral("Block 1 -  Display Descriptor"));
  mDisplayView->hide();
  auto* displayLayout = PageLayout::Tight(new QVBoxLayout(mDisplayView));
  // The last member of a row points to the record field for that kind, so one class serves three
  // kinds.
  const TextDescriptorEditor::Kind texts[3] = {
      {0xFF, "Display Serial Number", "groupBoxSerialNumber", "Display Product Serial Number:",
       "textBoxSerialNumber1", "13 Characters Diplay Product Serial Number", &_DISPLAYDESCRIPTOR::SerialNumber_c},
      {0xFE, "Data String", "groupBoxDataString", "Alphanumeric Data String:", "textBoxAlphaDataString",
       "13 Characters Alphanumeric Data String", &_DISPLAYDESCRIPTOR::DataString_c},
      {0xFC, "Product Name", "groupBoxProductName", "Display Product Name:", "textBoxproductName",
       "13 Characters Display Porduct Name", &_DISPLAYDESCRIPTOR::ProductName_c},
  };
  // Given as a function, so the revision is read at the time of the call and not fixed when the
  // page is built.
  mRangeLimits = new RangeLimitsEditor([form] { return form->mpEDIDStruct_X->Revision_UB; }, validation, toolTip,
                                       mDisplayView);
  mEditors[0] = new TextDescriptorEditor(texts[0], validation, toolTip, mDisplayView);
  mEditors[1] = new TextDescriptorEditor(texts[1], validation, toolTip, mDisplayView);
  mEditors[2] = mRangeLimits;
  // The product name is the third text but kind 3, because range limits take position 2.
  mEditors[3] = new TextDescriptorEditor(texts[2], validation, toolTip, mDisplayView);
  mEditors[4] = new ColorPointEditor(validation, toolTip, mDisplayView);
  mEditors[5] = new DescriptorStdTimingsEditor(validation, toolTip, mDisplayView);
  mEditors[6] = new ColorManagementEditor(validation, toolTip, mDisplayView);
  mEditors[7] = new CvtCodesEditor(validation, toolTip, mDisplayView);
  mEditors[8] = new EstablishedTimings3Editor(validation, toolTip, mDisplayView);
  // No editor is created for Unused, hence the null test. The others start hidden to match Unused,
  // the kind selected above.
  for (DescriptorKindEditor* editor : mEditors) {
    if (editor == nullptr) continue;
    editor->hide();
    displayLayout->addWidget(editor);
    connect(editor, &DescriptorKindEditor::edited, this, &DescriptorPage::Descriptor_Validated);
  }
  displayLayout->addStretch(1);

  auto* left = PageLayout::Bare(new QVBoxLayout);
  left->addWidget(blockGroup);
  left->addWidget(mBlockType, 1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(left);
  layout->addWidget(mTimingView, 1);
  layout->addWidget(mDisplayView, 1);

  // Connected after the buttons got their first state, so building the page neither reads nor
  // writes the table.
  connect(mBlocks, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    // Both the button left and the one selected report; both would show the same slot.
    if (checked) Block1234_CheckedChanged();
  });
  // Display is the other button of an exclusive pair, so watching one of them is enough and avoids
  // a second commit.
  connect(mDetTiming, &QRadioButton::toggled, this, &DescriptorPage::radioButtonDetTiming_CheckedChanged);
  connect(mKinds, &QButtonGroup::idToggled, this, [this](int kind, bool checked) {
    if (checked) radioButtonDisplayBlock_CheckedChanged(kind);
  });
  connect(mTimingEditor, &DetailedTimingEditor::edited, this, &DescriptorPage::Descriptor_Validated);
}

// checkedId is -1 when no button is set; slot 1 then stands in.
int DescriptorPage::selectedBlock() const { return std::max(1, mBlocks->checkedId()); }

// mLoading belongs to the document, the other flag to this page, and either one is enough to stop
// a commit.
bool DescriptorPage::commitsOff() const { return mEvenDisabled_b || mMainForm_O->mLoading; }

void DescriptorPage::refreshFromImage() { RefreshDetailedTiming(); }

// A selected kind that the revision doesn't offer gives way to Unused. With the Display type
// chosen and commits on, that change is written at once, so the slot's descriptor is replaced by
// an unused one. Only a revision of exactly 4 counts as 1.4.
void DescriptorPage::applyRevisionRules(uint8_t Revision_UB) {
  const bool v14 = Revision_UB == 4;
  for (int kind : {kColorManagKind, kCVTKind, kESTIIIKind}) mKinds->button(kind)->setEnabled(v14);
  if (!v14 && (mKinds->checkedId() == kColorManagKind || mKinds->checkedId() == kCVTKind ||
               mKinds->checkedId() == kESTIIIKind)) {
    selectKind(kUnusedKind);
    mMainForm_O->ValidatePendingInput();
  }
  mRangeLimits->applyRevisionRules(Revision_UB);
}

void DescriptorPage::selectKind(int kind) { mKinds->button(kind)->setChecked(true); }

// Here the table decides and not the buttons: the refresh picks type and kind from what the slot
// holds.
void DescriptorPage::Block1234_CheckedChanged() {
  mBlockType->setEnabled(selectedBlock() != 1);
  RefreshDetailedTiming();
}

// Runs for a click and also during a refill. The views change in both cases, but the last call
// reaches the table only while commits are on; a click then rewrites the slot at once in the new
// type, from what the widgets hold.
void DescriptorPage::radioButtonDetTiming_CheckedChanged() {
  const int n = selectedBlock();
  mDisplayView->setTitle(QStringLiteral("Block %1 -  Display Descriptor").arg(n));
  mTimingView->setTitle(QStringLiteral("Block %1 -  Preferred Timing mode").arg(n));
  const bool timing = mDetTiming->isChecked();
  mTimingView->setVisible(timing);
  mDisplayView->setVisible(!timing);
  mPanelDisplay->setEnabled(!timing);
  Descriptor_Validated();
}

// Unused has no editor, so choosing it just hides the others. The commit then rewrites the slot
// with the new tag and the contents of the editor now shown.
void DescriptorPage::radioButtonDisplayBlock_CheckedChanged(int kind) {
  for (int k = 0; k < kKindCount; ++k)
    if (mEditors[k] != nullptr) mEditors[k]->setVisible(k == kind);
  Descriptor_Validated();
}

void DescriptorPage::Descriptor_Validated() {
  if (mMainForm_O->mLoading) return;
  if (mDetTiming->isChecked())
    DetailedTiming_Validated();
  else
    Display_Validated();
}

void DescriptorPage::DetailedTiming_Validated() {
  if (commitsOff()) return;
  Document& form = *mMainForm_O;
  mTimingEditor->readTiming(*form.mpDetailedTiming_X);
  // Needs the record that readTiming has just filled, so that the read-outs match the new timing.
  mTimingEditor->updateClockReadouts(*form.mpDetailedTiming_X);
  const uint8_t code = SetDetailedTimingDescriptor(form.mpTable, form.mpDetailedTiming_X,
                                                   static_cast<uint8_t>(selectedBlock()), form.mTableSize_UL);
  // A nonzero code is an error: it is reported, and the hex view isn't updated.
  if (code != 0) {
    UserDialogs::show(this, QStringLiteral("Error"), QStringLiteral("Detailed Timing Error: %1").arg(code),
                      QMessageBox::Critical);
    return;
  }
  form.UpdateHexaViewer(form.mTableSize_UL);
}

void DescriptorPage::Display_Validated() {
  if (commitsOff()) return;
  Document& form = *mMainForm_O;
  const int kind = std::max(0, mKinds->checkedId());
  _DISPLAYDESCRIPTOR& descriptor = *form.mpDisplayDescriptor_X;
  // The record is shared by the kinds, so the tag is set on each commit. For Unused it is the only
  // change, as there is no editor to collect from.
  descriptor.DescriptorTag_UB = kKinds[kind].tag;
  if (mEditors[kind] != nullptr) mEditors[kind]->collect(descriptor);
  // The slot is looked at before anything is written: if the user has just turned another kind
  // into range limits, it has no support bytes to keep.
  const auto n = static_cast<uint8_t>(selectedBlock());
  // Range limits whose support the list cannot name keep their support bytes as loaded.
  const bool keepSupport = mEditors[kind] == mRangeLimits && mRangeLimits->keepsStoredSupport() &&
                           RangeLimitsEditor::SlotHoldsRangeLimits(form.mpTable, n);
  const uint8_t code = keepSupport
                           ? RangeLimitsEditor::WriteKeepingSupport(form.mpTable, descriptor, n, form.mTableSize_UL)
                           : SetDisplayDescriptor(form.mpTable, &descriptor, n, form.mTableSize_UL);
  if (code != 0) {
    UserDialogs::show(this, QStringLiteral("Error"), QStringLiteral("Detailed Timing Error: %1").arg(code),
                      QMessageBox::Critical);
    return;
  }
  form.UpdateHexaViewer(form.mTableSize_UL);
}

void DescriptorPage::RefreshDetailedTiming() {
  if (mMainForm_O->mpTable == nullptr) return;
  // The setChecked calls below run the same handlers as clicks; without this, a half-filled page
  // would be written over the slot being read.
  DisableEvent();
  const int n = selectedBlock();
  // Slot 1 takes the timing branch whatever it holds, and PrintDetailedTiming deals with a content
  // that isn't a timing.
  if (n != 1 && GetBlockType(mMainForm_O->mpTable, static_cast<uint8_t>(n)) == 1) {
    mDisplay->setChecked(true);
    PrintDisplayDescriptor(n);
  } else {
    mDetTiming->setChecked(true);
    // Leaves no kind over from the slot shown before: if the user then switches to Display, the
    // slot becomes Unused until a kind is chosen.
    selectKind(kUnusedKind);
    PrintDetailedTiming(n);
  }
  EnableEvent();
}

void DescriptorPage::PrintDetailedTiming(int BlockNumber) {
  Document& form = *mMainForm_O;
  const auto n = static_cast<uint8_t>(BlockNumber);
  // Set here as well, because the toggled handler doesn't run when the type stays the same from
  // one slot to the next.
  mTimingView->setTitle(QStringLiteral("Block %1 -  Preferred Timing mode").arg(BlockNumber));
  if (GetDetailedTimingDescriptor(form.mpTable, form.mpDetailedTiming_X, n) == 1) {
    // Slot 1 must hold the preferred timing: what stands there is replaced by a 1.00 MHz timing.
    UserDialogs::show(this, QStringLiteral("Compatibility"),
                      QStringLiteral("The first Block is not a Detailed Timing Descriptor and can't be read.\n\n"
                                     "To stay compatible with EDID 1.3 and higher,\n"
                                     "the first block will be convert to Detailed Timing Descriptor."),
                      QMessageBox::Information);
    _DETAILEDTIMING converted{};
    // The value 100 stands for 1.00 MHz, so the unit is 10 kHz. Members not set here are zero from
    // the braces.
    converted.PixelClock_UW = 100;
    converted.Stereo = StereoNone;
    converted.SignalDef = SignalAnalogComposite;
    *form.mpDetailedTiming_X = converted;
    // Written directly, because commits are off during the refill. Reading it back then shows the
    // timing as the table holds it.
    SetDetailedTimingDescriptor(form.mpTable, form.mpDetailedTiming_X, n, form.mTableSize_UL);
    form.UpdateHexaViewer(form.mTableSize_UL);
    GetDetailedTimingDescriptor(form.mpTable, form.mpDetailedTiming_X, n);
  }
  mTimingEditor->showTiming(*form.mpDetailedTiming_X);
}

void DescriptorPage::PrintDisplayDescriptor(int BlockNumber) {
  Document& form = *mMainForm_O;
  mDisplayView->setTitle(QStringLiteral("Block %1 -  Display Descriptor").arg(BlockNumber));
  _DISPLAYDESCRIPTOR& descriptor = *form.mpDisplayDescriptor_X;
  if (GetDisplayDescriptor(form.mpTable, &descriptor, static_cast<uint8_t>(BlockNumber)) != 0) {
    UserDialogs::show(this, QStringLiteral("Format error"),
                      QStringLiteral("This Block is not a Display Descriptor and can't be read"),
                      QMessageBox::Warning);
    return;
  }
  // A tag missing from kKinds also ends up as Unused. Showing it writes nothing, so the stored tag
  // stays until the next commit.
  int kind = kUnusedKind;
  for (int k = 0; k < kUnusedKind; ++k)
    if (kKinds[k].tag == descriptor.DescriptorTag_UB) kind = k;
  // The button comes first, as its handler makes the editor visible; showDescriptor then fills it.
  selectKind(kind);
  if (mEditors[kind] != nullptr) mEditors[kind]->showDescriptor(descriptor);
}
