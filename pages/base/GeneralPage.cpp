/*
 * Shows and edits the identification, video input, gamma, screen size and feature fields of an
 * EDID base block. Static tables describe most boxes, and the same rows drive their construction,
 * checks, refill and commit. refreshFromImage decodes the image into the document's records and
 * from there into the widgets; an edit goes the other way, from the widget into the record,
 * through a Set function into the image and on to the hex view. Commits do nothing while the
 * document's loading flag is set, so a refill under that flag writes nothing back. The revision
 * and the analog or digital choice decide which controls are in use.
 */
#include "pages/base/GeneralPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstring>

#include "widgets/Builders.h"
#include "widgets/Document.h"
#include "widgets/KeyFilter.h"
#include "widgets/NumberText.h"
#include "widgets/UserDialogs.h"

namespace {

// Stands in the gamma box when no gamma is given. The refill writes it and the check and the
// commit compare against it, so all of them must use this one constant.
const QString kNotDefined = QStringLiteral("Not Defined");

// Where a text box stands on the page.
enum BoxGroup { Identification, Transfer, Size, Ratio };

// The captions and tooltips that change with the EDID version.
struct VersionTexts {
  // Both ContFreq texts belong to checkBoxContFreq, the last one to checkBoxPTM, whose caption is
  // the same in both sets.
  const char* ContFreqCaption;
  const char* ContFreqToolTip;
  const char* PTMToolTip;
};
// Serves every revision other than 4, since applyRevisionRules tests for 4 alone.
constexpr VersionTexts kV13Texts = {
    "Default GFT", "Display Supports GTF Standard",
    "Preferred Timing Mode Is Indicated In the First Detailed Timing Block (Required for EDID 1.3 and higher)"};
constexpr VersionTexts kV14Texts = {"Continuous Frequency", "Display Supports GTF and CVT Standards",
                                    "Preferred Timing Mode Includes The Native Pixel Format and Preferred Refresh Rate"};

void Compact(QLayout* layout) {
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(4);
}

QFormLayout* MakeForm(QWidget* parent) {
  auto* form = new QFormLayout(parent);
  Compact(form);
  form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The fields keep their own width instead of stretching with the column.
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->setHorizontalSpacing(8);
  form->setVerticalSpacing(4);
  return form;
}

// Two exclusive choices side by side, the first one selected.
QHBoxLayout* MakeChoice(QRadioButton* first, QRadioButton* second) {
  // This runs before ConnectHandlers, so the first selection triggers no handler and no commit.
  first->setChecked(true);
  auto* row = new QHBoxLayout;
  row->addWidget(first);
  row->addWidget(second);
  row->addStretch(1);
  return row;
}

}  // namespace

// One text box as data. MakeBox reads the look and the key filter, ConnectHandlers the check and
// the commit, and the Build methods pick rows by group. A new row is therefore built only if its
// group is one that a Build method lays out.
struct GeneralPage::TextBoxRow {
  // Names the page member that holds the box. MakeBox fills it, so it can be read through the row
  // only after that.
  QLineEdit* GeneralPage::*Box;
  const char* Name;
  BoxGroup Group;
  const char* Label;
  int MaxLength;     // 0: no limit of its own
  int Width;
  const char* Text;  // shown until the first refill; null: empty
  KeyFilterKind Filter;
  bool UpperCase;
  const char* ToolTip;
  InputCheck (*Check)(const QString& text);  // null: the check needs the page's state
  // Rows may share a commit: year and week go into one record, and so do the two sizes and the
  // ratio.
  void (GeneralPage::*Commit)();
};

// In the order the boxes are built and their checks attached.
const GeneralPage::TextBoxRow GeneralPage::kTextBoxes[9] = {
    {&GeneralPage::textBoxManuID, "textBoxManuID", Identification, "Manufacturer ID:", 3, 76, nullptr,
     KeyFilterKind::Letter, true, "Three Letters ISA PNPID", &textBoxManuID_Validating, &GeneralPage::ManuID_Validated},
    {&GeneralPage::textBoxProdID, "textBoxProdID", Identification, "Product ID:", 4, 76, nullptr, KeyFilterKind::Hexa,
     true, "Four Hexadecimal Characters ID Product Code", &textBoxProdID_Validating, &GeneralPage::ProdID_Validated},
    {&GeneralPage::textBoxSerialNumber, "textBoxSerialNumber", Identification, "Serial Number:", 10, 76, nullptr,
     KeyFilterKind::Digit, false, "32 Bits Serial Number", &textBoxSerialNumber_Validating,
     &GeneralPage::SerialNumber_Validated},
    {&GeneralPage::textBoxYear, "textBoxYear", Identification, "Year:", 4, 76, nullptr, KeyFilterKind::Digit, false,
     "Manufacture or Model Year", &textBoxYear_Validating, &GeneralPage::TimeManufacture_Validated},
    {&GeneralPage::textBoxWeek, "textBoxWeek", Identification, "Week:", 2, 76, nullptr, KeyFilterKind::Digit, false,
     "Manufacture Week", &textBoxWeek_Validating, &GeneralPage::TimeManufacture_Validated},
    {&GeneralPage::textBoxGamma, "textBoxGamma", Transfer, "Gamma:", 0, 76, "0", KeyFilterKind::DigitComa, false,
     "Display Transfer Characteristics", &Gamma_Validating, &GeneralPage::Gamma_Validated},
    {&GeneralPage::textBoxHSize, "textBoxHSize", Size, "Horiz. Size (cm):", 0, 56, "0", KeyFilterKind::Digit, false,
     "Horizontal Screen Size in cm", &textBoxHSize_Validating, &GeneralPage::ScreenSize_Validated},
    {&GeneralPage::textBoxVSize, "textBoxVSize", Size, "Vertic. Size (cm):", 0, 56, "0", KeyFilterKind::Digit, false,
     "Vertical Screen Size in cm", &textBoxVSize_Validating, &GeneralPage::ScreenSize_Validated},
    {&GeneralPage::textBoxAspectRatio, "textBoxAspectRatio", Ratio, "Aspect Ratio:", 0, 56, "1.00",
     KeyFilterKind::DigitComa, false, "Aspect Ratio", nullptr, &GeneralPage::ScreenSize_Validated},
};

// Ties a check box to one flag of a decoded record. Refill and commit both go through the same
// member pointer, so a box cannot be read from one field and written to another.
template <typename Record>
struct GeneralPage::BitBoxRow {
  QCheckBox* GeneralPage::*Box;
  const char* Name;
  const char* Caption;
  const char* ToolTip;  // null: the version rules set it
  int32_t Record::*Field;
};

// Each group's boxes in the order they stand in it.
const GeneralPage::BitBoxRow<_VIDEOINPUTDEF> GeneralPage::kSyncBits[5] = {
    {&GeneralPage::checkBoxBlankSetup, "checkBoxBlankSetup", "Blank Setup expected",
     "Display Expect a Blank-to-Black Setup or Pedestal", &_VIDEOINPUTDEF::Setup_B},
    {&GeneralPage::checkBoxSeparateSync, "checkBoxSeparateSync", "Separate Sync",
     "Display Supports Separate Sync H & V Signals", &_VIDEOINPUTDEF::SeparateSync_B},
    {&GeneralPage::checkBoxComposite, "checkBoxComposite", "Composite Sync",
     "Display Supports Composite Sync Signal on Horizontal", &_VIDEOINPUTDEF::CompositeSyncOnH_B},
    {&GeneralPage::checkBoxSyncGreen, "checkBoxSyncGreen", "Sync on Green",
     "Display Supports Composite Sync Signal on Green Video", &_VIDEOINPUTDEF::SyncOnGreen_B},
    {&GeneralPage::checkBoxSerration, "checkBoxSerration", "Serration", "Display Supports Serration on the Vertical Sync",
     &_VIDEOINPUTDEF::Serration_B},
};
const GeneralPage::BitBoxRow<_FEATURESUPPORT> GeneralPage::kPowerBits[3] = {
    {&GeneralPage::checkBoxStandby, "checkBoxStandby", "Standby Mode", "Display Supports Standby Mode",
     &_FEATURESUPPORT::Standby_B},
    {&GeneralPage::checkBoxSuspend, "checkBoxSuspend", "Suspend Mode", "Display Supports Suspend Mode",
     &_FEATURESUPPORT::Suspend_B},
    {&GeneralPage::checkBoxActiveoff, "checkBoxActiveoff", "Active Off / Very Low Power",
     "Display Supports Active Off = Very Low Power", &_FEATURESUPPORT::ActiveOff_B},
};
// The two null tooltips become empty strings in BuildFeatures. MakeCheck then sets no tooltip, and
// applyRevisionRules supplies the one that fits the revision.
const GeneralPage::BitBoxRow<_FEATURESUPPORT> GeneralPage::kFeatureBits[3] = {
    {&GeneralPage::checkBoxSRGB, "checkBoxSRGB", "sRGB", "Display Uses sRGB Standard Default Color Space",
     &_FEATURESUPPORT::sRGB_B},
    {&GeneralPage::checkBoxPTM, "checkBoxPTM", "Preferred Timing Mode", nullptr, &_FEATURESUPPORT::PreferredTiming_B},
    {&GeneralPage::checkBoxContFreq, "checkBoxContFreq", "Continuous Frequency", nullptr,
     &_FEATURESUPPORT::ContinuousFreq_B},
};

GeneralPage::GeneralPage(Document* mainForm, QWidget* parent) : BasePage(mainForm, parent) {
  setObjectName(QStringLiteral("tabPageGeneral"));
  // The widgets must exist before the handlers are connected, because ConnectHandlers reaches them
  // through the members that the Build methods fill. The order also keeps the initial values from
  // running any handler.
  BuildWidgets();
  ConnectHandlers();
}

// ---------------------------------------------------------------- widgets

QLineEdit* GeneralPage::MakeBox(const TextBoxRow& row, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(row.Name));
  // A length of 0 leaves the line edit's own limit in place; such boxes rely on their check alone
  // to bound the value.
  if (row.MaxLength > 0) box->setMaxLength(row.MaxLength);
  box->setFixedWidth(row.Width);
  mMainForm_O->toolTipHexa.SetToolTip(box, QString::fromLatin1(row.ToolTip));
  if (row.Text != nullptr) box->setText(QString::fromLatin1(row.Text));
  installKeyFilter(box, row.Filter, row.UpperCase);
  // From here on the named member and the table row lead to the same box.
  this->*row.Box = box;
  return box;
}

QCheckBox* GeneralPage::MakeCheck(QWidget* parent, const char* name, const QString& caption, const QString& toolTip) {
  QCheckBox* check = Builders::Check(parent, QLatin1String(name), caption);
  // An empty tooltip is skipped, which serves the boxes whose tooltip depends on the revision.
  if (!toolTip.isEmpty()) mMainForm_O->toolTipHexa.SetToolTip(check, toolTip);
  return check;
}

QRadioButton* GeneralPage::MakeRadio(QWidget* parent, const char* name, const QString& caption,
                                     const QString& toolTip) {
  QRadioButton* radio = Builders::Radio(parent, QLatin1String(name), caption);
  mMainForm_O->toolTipHexa.SetToolTip(radio, toolTip);
  return radio;
}

QComboBox* GeneralPage::MakeList(QWidget* parent, const char* name, const QStringList& items, const QString& toolTip) {
  QComboBox* list = Builders::List(parent, QLatin1String(name), items);
  list->setEditable(false);
  list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The width that fits the items becomes the minimum, so a narrow page cannot squeeze the
  // entries.
  list->setMinimumWidth(list->sizeHint().width());
  mMainForm_O->toolTipHexa.SetToolTip(list, toolTip);
  return list;
}

void GeneralPage::BuildWidgets() {
  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(6, 6, 6, 6);
  columns->setSpacing(6);
  // The four columns share the page's width and keep their own heights.
  columns->addWidget(BuildIdentification(), 1, Qt::AlignTop);
  columns->addWidget(BuildVideoInput(), 1, Qt::AlignTop);
  columns->addWidget(BuildScreenSize(), 1, Qt::AlignTop);
  columns->addWidget(BuildFeatures(), 1, Qt::AlignTop);
}

// Builds the first column: the vendor and product group with five boxes and the Model Year check
// box, and the gamma group below it.
QWidget* GeneralPage::BuildIdentification() {
  auto* column = new QWidget(this);
  auto* stack = new QVBoxLayout(column);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(6);

  // The doubled ampersand shows as a single one; one alone would mark the next character as a
  // shortcut key.
  QGroupBox* ids = Builders::Group(column, QStringLiteral("groupBoxVendor"), QStringLiteral("Vendor && Product ID"));
  auto* form = MakeForm(ids);
  // The boxes are created with the page as parent and move into the group box when the second loop
  // adds them to its form.
  for (const TextBoxRow& row : kTextBoxes) {
    if (row.Group == Identification) MakeBox(row, this);
  }
  checkBoxModel =
      MakeCheck(this, "checkBoxModel", QStringLiteral("Model Year"), QStringLiteral("Year is used as Model Year"));
  for (const TextBoxRow& row : kTextBoxes) {
    if (row.Group == Identification) form->addRow(QString::fromLatin1(row.Label), this->*row.Box);
  }
  // The empty label puts the check box into the field column, in line with the boxes above.
  form->addRow(QString(), checkBoxModel);
  stack->addWidget(ids);

  QGroupBox* transfer =
      Builders::Group(column, QStringLiteral("groupBoxTransfer"), QStringLiteral("Display Transfer Characteristics"));
  auto* gammaForm = MakeForm(transfer);
  for (const TextBoxRow& row : kTextBoxes) {
    if (row.Group == Transfer) gammaForm->addRow(QString::fromLatin1(row.Label), MakeBox(row, this));
  }
  stack->addWidget(transfer);
  return column;
}

// Stacks an analog and a digital panel under one pair of radio buttons. Both panels stay visible,
// and the choice only decides which one is enabled; radioButtonAnalog_CheckedChanged keeps that in
// step later.
QWidget* GeneralPage::BuildVideoInput() {
  QGroupBox* group =
      Builders::Group(this, QStringLiteral("groupBoxVideoInput"), QStringLiteral("Video Input Definition"));
  auto* layout = new QVBoxLayout(group);
  Compact(layout);
  radioButtonAnalog = MakeRadio(group, "radioButtonAnalog", QStringLiteral("Analog"),
                                QStringLiteral("Input is an Analog Video Signal Interface"));
  radioButtonDigital = MakeRadio(group, "radioButtonDigital", QStringLiteral("Digital"),
                                 QStringLiteral("Input is a Digital Video Signal Interface"));
  layout->addLayout(MakeChoice(radioButtonAnalog, radioButtonDigital));

  panelAnal = new QWidget(group);
  panelAnal->setObjectName(QStringLiteral("panelAnal"));
  auto* analog = new QVBoxLayout(panelAnal);
  analog->setContentsMargins(14, 0, 0, 0);
  analog->setSpacing(3);
  // The position of an entry is the SignalLevel code itself: the refill selects by code and the
  // commit casts the index back. Entries must not be sorted or inserted in between.
  comboBoxSignalLevel = MakeList(this, "comboBoxSignalLevel",
                                 {QStringLiteral("0.700 : 0.300 Vpp"), QStringLiteral("0.714 : 0.286 Vpp"),
                                  QStringLiteral("1.000 : 0.400 Vpp"), QStringLiteral("0.700 : 0.000 Vpp")},
                                 QStringLiteral("Signal Level Standard:  Video : Sync"));
  auto* level = new QGridLayout;
  level->setContentsMargins(0, 0, 0, 0);
  level->setVerticalSpacing(2);
  level->addWidget(new QLabel(QStringLiteral("Signal Level:"), panelAnal), 0, 0);
  level->addWidget(comboBoxSignalLevel, 1, 0);
  // The empty second column takes the spare width, so the list does not stretch.
  level->setColumnStretch(1, 1);
  analog->addLayout(level);
  for (const auto& row : kSyncBits) {
    this->*row.Box = MakeCheck(panelAnal, row.Name, QString::fromLatin1(row.Caption), QString::fromLatin1(row.ToolTip));
    analog->addWidget(this->*row.Box);
  }
  layout->addWidget(panelAnal);

  panelDigit = new QWidget(group);
  panelDigit->setObjectName(QStringLiteral("panelDigit"));
  // Matches Analog as the first choice. No handler is connected yet that could disable the panel.
  panelDigit->setEnabled(false);
  auto* digital = new QGridLayout(panelDigit);
  digital->setContentsMargins(14, 4, 0, 0);
  digital->setHorizontalSpacing(8);
  digital->setVerticalSpacing(3);
  labelbitDepth = new QLabel(QStringLiteral("Color Bit Depth:"), panelDigit);
  labelbitDepth->setObjectName(QStringLiteral("labelbitDepth"));
  // The index is the ColorBitDepth code, so entry 2, 8 Bits, is stored as 2. Seven entries cover
  // the codes 0 to 6; a higher one shows as no selection.
  comboBoxbitDepth = MakeList(
      this, "comboBoxbitDepth",
      {QStringLiteral("Undefined"), QStringLiteral("6 Bits"), QStringLiteral("8 Bits"), QStringLiteral("10 Bits"),
       QStringLiteral("12 Bits"), QStringLiteral("14 Bits"), QStringLiteral("16 Bits")},
      QStringLiteral("Display Color Bit Depth"));
  labelInterface = new QLabel(QStringLiteral("Interface:"), panelDigit);
  labelInterface->setObjectName(QStringLiteral("labelInterface"));
  // The index is the VideoInterface code, from 0 for Undefined to 5 for DisplayPort.
  comboBoxInterface = MakeList(this, "comboBoxInterface",
                               {QStringLiteral("Undefined"), QStringLiteral("DVI"), QStringLiteral("HDMI-a"),
                                QStringLiteral("HDMI-b"), QStringLiteral("MDDI"), QStringLiteral("DisplayPort")},
                               QStringLiteral("Digital Video Interface Standard Supported"));
  // Stands for the same record field as the interface list. applyRevisionRules shows the list in
  // revision 4 and this box in the others.
  checkBoxDFP = MakeCheck(this, "checkBoxDFP", QStringLiteral("DFP 1.x compatible"),
                          QStringLiteral("Interface is Compatible With DFP 1.x Standard"));
  // The labels come first among the panel's children, as they were made first.
  comboBoxbitDepth->setParent(panelDigit);
  comboBoxInterface->setParent(panelDigit);
  checkBoxDFP->setParent(panelDigit);
  digital->addWidget(labelbitDepth, 0, 0);
  digital->addWidget(comboBoxbitDepth, 0, 1);
  digital->addWidget(labelInterface, 1, 0);
  digital->addWidget(comboBoxInterface, 1, 1);
  digital->addWidget(checkBoxDFP, 2, 0, 1, 2);
  digital->setColumnStretch(2, 1);
  layout->addWidget(panelDigit);
  layout->addStretch(1);
  return group;
}

// Offers two ways to fill one _SCREENSIZE record: a width and height in cm, or an aspect ratio
// with an orientation. One group is enabled at a time, chosen by the upper pair of buttons.
QWidget* GeneralPage::BuildScreenSize() {
  QGroupBox* group = Builders::Group(this, QStringLiteral("groupBoxScreenSize"), QStringLiteral("Screen Size"));
  auto* layout = new QVBoxLayout(group);
  Compact(layout);
  radioButtonHVSize =
      MakeRadio(group, "radioButtonHVSize", QStringLiteral("H.V. Size"), QStringLiteral("Horizontal & Vertical Size"));
  radioButtonARSize =
      MakeRadio(group, "radioButtonARSize", QStringLiteral("Aspect Ratio"), QStringLiteral("Aspect Ratio"));
  layout->addLayout(MakeChoice(radioButtonHVSize, radioButtonARSize));

  groupBoxHVSize =
      Builders::Group(group, QStringLiteral("groupBoxHVSize"), QStringLiteral("Horizontal / Vertical Size"));
  auto* sizes = MakeForm(groupBoxHVSize);
  for (const TextBoxRow& row : kTextBoxes) {
    if (row.Group == Size) MakeBox(row, groupBoxHVSize);
  }
  for (const TextBoxRow& row : kTextBoxes) {
    if (row.Group == Size) sizes->addRow(QString::fromLatin1(row.Label), this->*row.Box);
  }
  layout->addWidget(groupBoxHVSize);

  groupBoxAR = Builders::Group(group, QStringLiteral("groupBoxAR"), QStringLiteral("Aspect Ratio"));
  // Matches the H.V. Size button selected above; from the first change on,
  // radioButtonHVSize_CheckedChanged keeps the two groups opposite.
  groupBoxAR->setEnabled(false);
  auto* ratio = new QVBoxLayout(groupBoxAR);
  Compact(ratio);
  auto* ratioRow = new QHBoxLayout;
  for (const TextBoxRow& row : kTextBoxes) {
    if (row.Group != Ratio) continue;
    MakeBox(row, groupBoxAR);
    ratioRow->addWidget(new QLabel(QString::fromLatin1(row.Label), groupBoxAR));
    ratioRow->addWidget(this->*row.Box);
  }
  ratioRow->addStretch(1);
  ratio->addLayout(ratioRow);
  // The orientation buttons belong to the inner group box. Radio buttons exclude each other among
  // siblings, so with the same parent as the upper pair all four would form one choice.
  radioButtonLandscape = MakeRadio(groupBoxAR, "radioButtonLandscape", QStringLiteral("Landscape"),
                                   QStringLiteral("Landscape Orientation"));
  radioButtonPortrait =
      MakeRadio(groupBoxAR, "radioButtonPortrait", QStringLiteral("Portrait"), QStringLiteral("Portrait Orientation"));
  ratio->addLayout(MakeChoice(radioButtonLandscape, radioButtonPortrait));
  layout->addWidget(groupBoxAR);
  layout->addStretch(1);
  return group;
}

// Builds the power management boxes, the colour type list, the encoding group and the remaining
// feature flags. List and encoding group are both created here, and UseEncodings later switches
// between them.
QWidget* GeneralPage::BuildFeatures() {
  QGroupBox* group = Builders::Group(this, QStringLiteral("groupBoxFeature"), QStringLiteral("Feature Support"));
  auto* layout = new QVBoxLayout(group);
  Compact(layout);

  QGroupBox* power =
      Builders::Group(group, QStringLiteral("groupBoxPowerManagement"), QStringLiteral("Display Power Management"));
  auto* powerLayout = new QVBoxLayout(power);
  Compact(powerLayout);
  powerLayout->setSpacing(2);
  for (const auto& row : kPowerBits) {
    this->*row.Box = MakeCheck(power, row.Name, QString::fromLatin1(row.Caption), QString::fromLatin1(row.ToolTip));
    powerLayout->addWidget(this->*row.Box);
  }
  layout->addWidget(power);

  labelColorType = new QLabel(QStringLiteral("Color Type:"), group);
  labelColorType->setObjectName(QStringLiteral("labelColorType"));
  // The index is the ColorType code, so the order of the entries must stay as it is.
  comboBoxColorType = MakeList(group, "comboBoxColorType",
                               {QStringLiteral("Monochrome / Grayscale"), QStringLiteral("RGB color"),
                                QStringLiteral("Non-RGB color"), QStringLiteral("Undefined")},
                               QStringLiteral("Display Color Type"));
  auto* type = new QGridLayout;
  type->setContentsMargins(0, 0, 0, 0);
  type->setVerticalSpacing(2);
  type->addWidget(labelColorType, 0, 0);
  type->addWidget(comboBoxColorType, 1, 0);
  type->setColumnStretch(1, 1);
  layout->addLayout(type);

  groupBoxEncFormat =
      Builders::Group(group, QStringLiteral("groupBoxEncFormat"), QStringLiteral("Color Encoding Format/s"));
  // The first choice is analog, which uses the colour type list. The enabled state matters beyond
  // looks, as the commit reads it to decide which of the two to store.
  groupBoxEncFormat->setEnabled(false);
  auto* encodings = new QHBoxLayout(groupBoxEncFormat);
  Compact(encodings);
  const QString encTip = QStringLiteral("Supported Color Encoding Format/s");
  checkBoxRGB444 = MakeCheck(groupBoxEncFormat, "checkBoxRGB444", QStringLiteral("RGB 4:4:4"), encTip);
  // A fixed tick that the user cannot change. No commit reads it; the stored code comes from the
  // two YCrCb boxes alone.
  checkBoxRGB444->setChecked(true);
  checkBoxRGB444->setEnabled(false);
  checkBoxYCRCB444 = MakeCheck(groupBoxEncFormat, "checkBoxYCRCB444", QStringLiteral("YCrCb 4:4:4"), encTip);
  checkBoxYCRCB422 = MakeCheck(groupBoxEncFormat, "checkBoxYCRCB422", QStringLiteral("YCrCb 4:2:2"), encTip);
  auto* encGrid = new QGridLayout;
  encGrid->setHorizontalSpacing(8);
  encGrid->setVerticalSpacing(2);
  encGrid->addWidget(checkBoxRGB444, 0, 0);
  encGrid->addWidget(checkBoxYCRCB444, 0, 1);
  encGrid->addWidget(checkBoxYCRCB422, 1, 1);
  encodings->addLayout(encGrid);
  layout->addWidget(groupBoxEncFormat);

  for (const auto& row : kFeatureBits) {
    this->*row.Box = MakeCheck(group, row.Name, QString::fromLatin1(row.Caption), QString::fromLatin1(row.ToolTip));
    layout->addWidget(this->*row.Box);
  }
  layout->addStretch(1);
  return group;
}

// Text boxes are attached to the validation object with a check and a commit, while lists, check
// boxes and radio buttons act on their change signals. All connections are made once and last as
// long as the page.
void GeneralPage::ConnectHandlers() {
  InputValidation& v = mMainForm_O->validation();
  for (const TextBoxRow& row : kTextBoxes) {
    // The aspect ratio row has no check and is passed over here. It is attached separately below,
    // because its range depends on the orientation button at the moment of the check.
    if (row.Check != nullptr) v.attach(this->*row.Box, row.Check, [this, commit = row.Commit] { (this->*commit)(); });
  }
  v.attach(
      textBoxAspectRatio,
      [this](const QString& text) { return textBoxAspectRatio_Validating(text, radioButtonLandscape->isChecked()); },
      [this] { ScreenSize_Validated(); });
  v.attachLeave(radioButtonLandscape, [this] { ScreenSize_Validated(); });
  v.attachLeave(radioButtonPortrait, [this] { ScreenSize_Validated(); });

  // Exclusive pairs report both the button left and the one chosen; one side is enough.
  connect(radioButtonAnalog, &QRadioButton::toggled, this, [this] { radioButtonAnalog_CheckedChanged(); });
  connect(checkBoxModel, &QCheckBox::toggled, this, [this] { checkBoxModel_CheckedChanged(); });
  connect(radioButtonHVSize, &QRadioButton::toggled, this, [this] { radioButtonHVSize_CheckedChanged(); });
  connect(radioButtonLandscape, &QRadioButton::toggled, this, [this] { radioButtonLandscape_CheckedChanged(); });

  // One commit serves all these controls, so a change to any of them writes both the video input
  // and the feature fields. The two belong together, as the input kind decides what the colour
  // bits mean.
  const auto commitVideoFeature = [this] { mMainForm_O->RunCommand([this] { VideoInput_Feature_Validated(); }); };
  for (QComboBox* list : {comboBoxSignalLevel, comboBoxbitDepth, comboBoxInterface, comboBoxColorType}) {
    connect(list, &QComboBox::currentIndexChanged, this, commitVideoFeature);
  }
  for (const auto& row : kSyncBits) connect(this->*row.Box, &QCheckBox::toggled, this, commitVideoFeature);
  for (const auto& row : kPowerBits) connect(this->*row.Box, &QCheckBox::toggled, this, commitVideoFeature);
  for (const auto& row : kFeatureBits) connect(this->*row.Box, &QCheckBox::toggled, this, commitVideoFeature);
  // checkBoxRGB444 is left out, as it stays disabled and ticked.
  for (QCheckBox* check : {checkBoxDFP, checkBoxYCRCB444, checkBoxYCRCB422}) {
    connect(check, &QCheckBox::toggled, this, commitVideoFeature);
  }
}

// ---------------------------------------------------------------- refill and rules

bool GeneralPage::Loading() const { return mMainForm_O->mLoading; }

// Comes from the document's EDID structure, which must be in place before a handler or commit asks
// for the revision.
uint8_t GeneralPage::Revision() const { return mMainForm_O->mpEDIDStruct_X->Revision_UB; }

// Decodes one field group after another and sets its widgets. setChecked and setCurrentIndex run
// the connected handlers, and this method does not set the loading flag itself. The caller has to
// hold it, or a commit in the middle would write a mix of old and new values into the image.
void GeneralPage::refreshFromImage() {
  Document* m = mMainForm_O;
  const uint8_t* image = m->mpTable;
  if (image == nullptr) return;

  GetIdManufacturerName(image, m->mpIdManuName_c);
  // The length is given explicitly, so exactly three characters are taken without looking for a
  // terminator.
  textBoxManuID->setText(QString::fromLatin1(m->mpIdManuName_c, 3));
  GetIdProductCode(image, m->mpIdProductCode_c);
  textBoxProdID->setText(QString::fromLatin1(m->mpIdProductCode_c, 4));
  GetIdSerialNumber(image, m->mpSerialNumber);
  textBoxSerialNumber->setText(QString::number(*m->mpSerialNumber));

  GetTimeManufacture(image, m->mpManuTime_X);
  // The record counts years from 1990: a stored 30 shows as 2020.
  textBoxYear->setText(QString::number(m->mpManuTime_X->Year_UB + 1990));
  if (m->mpManuTime_X->ModelYear_B != 0) {
    // A model year has no week. The box still gets a number that its check accepts, because the
    // commit reads it in either case.
    textBoxWeek->setText(QStringLiteral("1"));
    checkBoxModel->setChecked(true);
  } else {
    textBoxWeek->setText(QString::number(m->mpManuTime_X->Week_UB));
    checkBoxModel->setChecked(false);
  }

  GetVideoInputDef(image, m->mpVideoInput_X);
  const _VIDEOINPUTDEF& video = *m->mpVideoInput_X;
  // A reserved code has no item: nothing is selected and the commit keeps the code.
  const auto select = [](QComboBox* list, int code) { list->setCurrentIndex(code >= 0 && code < list->count() ? code : -1); };
  if (video.Digital_B != 0) {
    // Revision 4 carries a bit depth and an interface code. In other revisions any nonzero
    // interface value simply ticks the DFP box.
    if (Revision() == 4) {
      select(comboBoxbitDepth, video.ColorBitDepth);
      select(comboBoxInterface, video.VideoInterface);
    } else {
      checkBoxDFP->setChecked(video.VideoInterface != 0);
    }
    comboBoxSignalLevel->setCurrentIndex(0);
    // If this changes the choice, radioButtonAnalog_CheckedChanged runs and switches the panels
    // and the colour controls. If Digital was already selected, no signal comes and they stay as
    // they are.
    radioButtonDigital->setChecked(true);
  } else {
    select(comboBoxSignalLevel, video.SignalLevel);
    for (const auto& row : kSyncBits) (this->*row.Box)->setChecked(video.*row.Field != 0);
    comboBoxbitDepth->setCurrentIndex(0);
    comboBoxInterface->setCurrentIndex(0);
    checkBoxDFP->setChecked(false);
    radioButtonAnalog->setChecked(true);
  }

  // A result of 1 means that the image defines no gamma, so the number in the record is not shown.
  if (GetGamma(image, m->mpGamma_f) == 1) {
    textBoxGamma->setText(kNotDefined);
  } else {
    textBoxGamma->setText(NumberText::formatFixed(*m->mpGamma_f, 2));
  }

  // A result of 1 means that no size is given, which the page shows as 0 by 0 in the size form.
  if (GetScreenSize(image, m->mpScreenSize_X) == 1) {
    textBoxHSize->setText(QStringLiteral("0"));
    textBoxVSize->setText(QStringLiteral("0"));
    radioButtonHVSize->setChecked(true);
  } else if (m->mpScreenSize_X->Ratio == RatioScreenSize) {
    textBoxHSize->setText(QString::number(m->mpScreenSize_X->HSize_UB));
    textBoxVSize->setText(QString::number(m->mpScreenSize_X->VSize_UB));
    radioButtonHVSize->setChecked(true);
  } else {
    // The text survives the orientation change below only because
    // radioButtonLandscape_CheckedChanged leaves the box alone while loading. Without the flag it
    // would be replaced by 1.00 or 0.28.
    textBoxAspectRatio->setText(NumberText::formatFixed(m->mpScreenSize_X->AspectRatio_f, 2));
    if (m->mpScreenSize_X->Ratio == RatioLandscape) {
      radioButtonLandscape->setChecked(true);
    } else {
      radioButtonPortrait->setChecked(true);
    }
    radioButtonARSize->setChecked(true);
  }

  // Comes after the video input, because Digital_B decides below how the colour bits are shown.
  GetFeatureSupport(image, m->mpFeatureSupport_X);
  const _FEATURESUPPORT& feature = *m->mpFeatureSupport_X;
  for (const auto& row : kPowerBits) (this->*row.Box)->setChecked(feature.*row.Field != 0);
  // Digital input in revision 4 shows the colour bits as encodings, and every other case as a
  // colour type. The list is parked on its first entry here, as the commit does not read it while
  // the encoding group is enabled.
  if (video.Digital_B != 0 && Revision() == 4) {
    comboBoxColorType->setCurrentIndex(0);
    // The code works as two flags: 1 adds YCrCb 4:4:4, 2 adds YCrCb 4:2:2 and 3 adds both. Code 0
    // leaves both boxes clear, which means RGB alone.
    checkBoxYCRCB444->setChecked(feature.ColorEncFormat == 1 || feature.ColorEncFormat == 3);
    checkBoxYCRCB422->setChecked(feature.ColorEncFormat == 2 || feature.ColorEncFormat == 3);
  } else if (video.Digital_B != 0) {
    select(comboBoxColorType, feature.ColorType);
  } else {
    checkBoxYCRCB444->setChecked(false);
    checkBoxYCRCB422->setChecked(false);
    select(comboBoxColorType, feature.ColorType);
  }
  for (const auto& row : kFeatureBits) (this->*row.Box)->setChecked(feature.*row.Field != 0);
}

// Fits the page to a revision: 4 gets the full set of controls and any other value the reduced
// one. Choices that the reduced set lacks are switched off as well as hidden. Those changes run
// the normal handlers, so they also commit unless the document is loading.
void GeneralPage::applyRevisionRules(uint8_t Revision_UB) {
  const bool v13 = Revision_UB != 4;
  checkBoxModel->setEnabled(!v13);
  // Clearing a ticked box also enables the week box again, through checkBoxModel_CheckedChanged.
  if (v13) checkBoxModel->setChecked(false);
  checkBoxDFP->setVisible(v13);
  for (QWidget* w : std::initializer_list<QWidget*>{labelbitDepth, comboBoxbitDepth, labelInterface, comboBoxInterface}) {
    w->setVisible(!v13);
  }
  // Leaves the ratio form before its button is hidden. Hiding alone would keep that button
  // selected, and ScreenSize_Validated would go on storing a ratio.
  if (v13) radioButtonHVSize->setChecked(true);
  radioButtonARSize->setVisible(!v13);
  // Revision 4 with analog input needs no call: the colour type list is already in use then, as
  // analog input selects it in every revision.
  if (v13) {
    UseEncodings(false);
  } else if (radioButtonDigital->isChecked()) {
    UseEncodings(true);
  }
  const VersionTexts& texts = v13 ? kV13Texts : kV14Texts;
  SharedToolTip& tip = mMainForm_O->toolTipHexa;
  checkBoxContFreq->setText(QString::fromLatin1(texts.ContFreqCaption));
  tip.SetToolTip(checkBoxContFreq, QString::fromLatin1(texts.ContFreqToolTip));
  tip.SetToolTip(checkBoxPTM, QString::fromLatin1(texts.PTMToolTip));
}

// The colour type list and the encoding group stand for the same two bits of byte 24: only
// one of them is in use at a time.
void GeneralPage::UseEncodings(bool encodings) {
  labelColorType->setEnabled(!encodings);
  comboBoxColorType->setEnabled(!encodings);
  // VideoInput_Feature_Validated reads this state to choose between ColorEncFormat and ColorType,
  // so enabling the group changes what is stored.
  groupBoxEncFormat->setEnabled(encodings);
}

// ---------------------------------------------------------------- widget handlers

void GeneralPage::radioButtonAnalog_CheckedChanged() {
  // The signal comes for both directions of the change, so the new state is read from the button.
  const bool analog = radioButtonAnalog->isChecked();
  panelDigit->setEnabled(!analog);
  panelAnal->setEnabled(analog);
  if (analog) {
    UseEncodings(false);
  } else if (Revision() == 4) {
    // Encodings need digital input and revision 4 together.
    UseEncodings(true);
  } else {
    groupBoxEncFormat->setEnabled(false);
  }
  // The commit must come last: it looks at whether the encoding group is enabled, which the lines
  // above have just settled.
  mMainForm_O->RunCommand([this] { VideoInput_Feature_Validated(); });
}

void GeneralPage::checkBoxModel_CheckedChanged() {
  if (checkBoxModel->isChecked()) {
    textBoxWeek->setEnabled(false);
    // TimeManufacture_Validated gives up if the week is not a number, so the disabled box must
    // still hold a readable one.
    textBoxWeek->setText(QStringLiteral("1"));
  } else {
    textBoxWeek->setEnabled(true);
  }
  mMainForm_O->RunCommand([this] { TimeManufacture_Validated(); });
}

void GeneralPage::radioButtonHVSize_CheckedChanged() {
  const bool sizes = radioButtonHVSize->isChecked();
  groupBoxHVSize->setEnabled(sizes);
  groupBoxAR->setEnabled(!sizes);
  // The commit looks at the button again and stores the form just chosen, with whatever its boxes
  // hold at that moment.
  mMainForm_O->RunCommand([this] { ScreenSize_Validated(); });
}

void GeneralPage::radioButtonLandscape_CheckedChanged() {
  if (!Loading()) {
    // The two orientations accept ranges that do not overlap, so the old ratio would be refused
    // after the switch. The box restarts at the lowest value of the new range. During a refill the
    // ratio from the image is already in the box and must stay.
    textBoxAspectRatio->setText(radioButtonLandscape->isChecked() ? QStringLiteral("1.00") : QStringLiteral("0.28"));
  }
  mMainForm_O->RunCommand([this] { ScreenSize_Validated(); });
}

// ---------------------------------------------------------------- commits

void GeneralPage::Refreshed() { mMainForm_O->UpdateHexaViewer(mMainForm_O->mTableSize_UL); }

// A Set function's result: 0 refreshes the hex view; a refusal says so and leaves the view alone.
void GeneralPage::Written(int32_t code, const QString& message) {
  if (code != 0) {
    UserDialogs::show(this, QStringLiteral("Error"), message, QMessageBox::Critical);
    return;
  }
  Refreshed();
}

void GeneralPage::ManuID_Validated() {
  Document* m = mMainForm_O;
  // The same guard opens every commit: nothing is written while the document is loading or when
  // there is no image.
  if (Loading() || m->mpTable == nullptr) return;
  // The codec takes 8-bit characters; anything outside Latin-1 becomes '?', which it refuses.
  const QByteArray text = textBoxManuID->text().left(3).toLatin1();
  // Clearing four bytes first leaves a terminator after three letters and zeros after a shorter
  // text. Taking at most three characters keeps the copy inside those four bytes.
  std::memset(m->mpIdManuName_c, 0, 4);
  std::memcpy(m->mpIdManuName_c, text.constData(), static_cast<size_t>(text.size()));
  Written(SetIdManufacturerName(m->mpTable, m->mpIdManuName_c, m->mTableSize_UL),
          QStringLiteral("ID Manufacturer Name error"));
}

void GeneralPage::ProdID_Validated() {
  Document* m = mMainForm_O;
  if (Loading() || m->mpTable == nullptr) return;
  const QByteArray text = textBoxProdID->text().left(4).toLatin1();
  // Works like the manufacturer name, with four characters and a terminator in five bytes.
  std::memset(m->mpIdProductCode_c, 0, 5);
  std::memcpy(m->mpIdProductCode_c, text.constData(), static_cast<size_t>(text.size()));
  Written(SetIdProductCode(m->mpTable, m->mpIdProductCode_c, m->mTableSize_UL), QStringLiteral("ID Product Code error"));
}

void GeneralPage::SerialNumber_Validated() {
  Document* m = mMainForm_O;
  if (Loading() || m->mpTable == nullptr) return;
  const auto serial = NumberText::readU32(textBoxSerialNumber->text());
  // A text that gives no number leaves record and image untouched.
  if (!serial) return;
  *m->mpSerialNumber = *serial;
  SetIdSerialNumber(m->mpTable, m->mpSerialNumber, m->mTableSize_UL);
  Refreshed();
}

// Stores year, week and the model year flag together, whichever of them was changed.
void GeneralPage::TimeManufacture_Validated() {
  Document* m = mMainForm_O;
  if (Loading() || m->mpTable == nullptr) return;
  const auto year = NumberText::readI16(textBoxYear->text());
  const auto week = NumberText::readU8(textBoxWeek->text());
  // One call writes both values, so neither the record nor the image is touched unless both can be
  // read.
  if (!year || !week) return;
  // Outside revision 4 the flag is stored as 0, even if the box were still ticked.
  m->mpManuTime_X->ModelYear_B = Revision() == 4 && checkBoxModel->isChecked() ? 1 : 0;
  // The years that textBoxYear_Validating accepts fit one byte: 1990 gives 0, 2020 gives 30 and
  // 2245 gives 255.
  m->mpManuTime_X->Year_UB = static_cast<uint8_t>(*year - 1990);
  m->mpManuTime_X->Week_UB = *week;
  // A refusal is shown with its code and returns before the hex view is refreshed.
  if (const int32_t code = SetTimeManufacture(m->mpTable, m->mpManuTime_X, m->mTableSize_UL); code != 0) {
    UserDialogs::show(this, QStringLiteral("Warning"), QStringLiteral("Manufacture Time format error: ") + QString::number(code),
                      QMessageBox::Warning);
    return;
  }
  Refreshed();
}

// Copies the controls into the two records and writes both. The records are reused, not built
// anew, so a field whose control is out of use or has no selection keeps its earlier value.
void GeneralPage::VideoInput_Feature_Validated() {
  Document* m = mMainForm_O;
  if (Loading() || m->mpTable == nullptr) return;
  _VIDEOINPUTDEF& video = *m->mpVideoInput_X;
  if (Revision() == 4) {
    // A reserved code that has no item stays as it was read.
    if (comboBoxbitDepth->currentIndex() >= 0) video.ColorBitDepth = static_cast<_COLORBIT>(comboBoxbitDepth->currentIndex());
    if (comboBoxInterface->currentIndex() >= 0) {
      video.VideoInterface = static_cast<_VIDEOINTERFACE>(comboBoxInterface->currentIndex());
    }
  } else {
    // Other revisions have no bit depth, and the DFP box takes the place of the interface list in
    // the same field.
    video.ColorBitDepth = ColorBitUndefined;
    video.VideoInterface = checkBoxDFP->isChecked() ? VideoInterfaceDVI : VideoInterfaceUndefined;
  }
  video.Digital_B = radioButtonDigital->isChecked() ? 1 : 0;
  // The analog bits are written whatever the input kind, as the boxes show them.
  for (const auto& row : kSyncBits) video.*row.Field = (this->*row.Box)->isChecked() ? 1 : 0;
  if (comboBoxSignalLevel->currentIndex() >= 0) video.SignalLevel = static_cast<_SIGNALLEVEL>(comboBoxSignalLevel->currentIndex());
  SetVideoInputDef(m->mpTable, m->mpVideoInput_X, m->mTableSize_UL);
  Refreshed();

  _FEATURESUPPORT& feature = *m->mpFeatureSupport_X;
  for (const auto& row : kPowerBits) feature.*row.Field = (this->*row.Box)->isChecked() ? 1 : 0;
  for (const auto& row : kFeatureBits) feature.*row.Field = (this->*row.Box)->isChecked() ? 1 : 0;
  // The enabled group tells that the shared bits hold encodings, so the handlers call UseEncodings
  // before they commit. isEnabled is also false when a parent widget is disabled; the colour type
  // list would then be read instead.
  if (groupBoxEncFormat->isEnabled()) {
    const bool y444 = checkBoxYCRCB444->isChecked();
    const bool y422 = checkBoxYCRCB422->isChecked();
    // The reverse of the refill: both boxes give 3, only 4:4:4 gives 1, only 4:2:2 gives 2 and
    // neither gives 0.
    feature.ColorEncFormat = static_cast<_COLORENCFORMAT>(y444 && y422 ? 3 : y444 ? 1 : y422 ? 2 : 0);
  } else if (comboBoxColorType->currentIndex() >= 0) {
    feature.ColorType = static_cast<_COLORTYPE>(comboBoxColorType->currentIndex());
  }
  // The input kind and the revision go along with the record, as they decide which meaning the
  // shared colour bits have.
  SetFeatureSupport(m->mpTable, m->mpFeatureSupport_X, radioButtonDigital->isChecked() ? 1 : 0, m->mTableSize_UL, Revision());
  Refreshed();
}

void GeneralPage::Gamma_Validated() {
  Document* m = mMainForm_O;
  if (Loading() || m->mpTable == nullptr) return;
  const QString text = textBoxGamma->text();
  // The words for an undefined gamma are not a number, so they are compared before any parsing and
  // stored as 0.
  if (text == kNotDefined) {
    *m->mpGamma_f = 0.0f;
  } else {
    const auto gamma = NumberText::readF32(text);
    if (!gamma) return;
    *m->mpGamma_f = *gamma;
  }
  Written(SetGamma(m->mpTable, m->mpGamma_f, m->mTableSize_UL), QStringLiteral("Gamma is out of the range"));
}

// Serves the size boxes, the ratio box and both pairs of buttons. It reads the buttons each time,
// so it does not matter which control set it off.
void GeneralPage::ScreenSize_Validated() {
  Document* m = mMainForm_O;
  if (Loading() || m->mpTable == nullptr) return;
  _SCREENSIZE& size = *m->mpScreenSize_X;
  // Only the boxes of the chosen form are read; an unreadable text in the other group cannot hold
  // up the commit.
  if (radioButtonHVSize->isChecked()) {
    const auto h = NumberText::readU8(textBoxHSize->text());
    const auto v = NumberText::readU8(textBoxVSize->text());
    // Width and height are stored as a pair, so one unreadable box keeps both from being written.
    // A 0 passes, as it is a value and not a failed read.
    if (!h || !v) return;
    size.Ratio = RatioScreenSize;
    size.HSize_UB = *h;
    size.VSize_UB = *v;
  } else {
    const auto ratio = NumberText::readF32(textBoxAspectRatio->text());
    if (!ratio) return;
    // The orientation comes from the button, not from the number. textBoxAspectRatio_Validating
    // ties the two together by taking only ratios from 1.00 up for landscape and below that for
    // portrait.
    size.Ratio = radioButtonLandscape->isChecked() ? RatioLandscape : RatioPortrait;
    size.AspectRatio_f = *ratio;
  }
  Written(SetScreenSize(m->mpTable, m->mpScreenSize_X, m->mTableSize_UL), QStringLiteral("Ratio is out of the range"));
}

// ---------------------------------------------------------------- input checks
// A refused box gets back its last committed value (InputValidation), so no check names a
// stand-in text; each message names exactly the values its check takes.

InputCheck GeneralPage::textBoxSerialNumber_Validating(const QString& text) {
  // The range of the reader is the whole check. The box takes ten digits, so 9999999999 can be
  // typed, but it does not fit 32 bits and is refused.
  if (NumberText::readU32(text)) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Serial number must be between 0 and 4294967295"));
}

InputCheck GeneralPage::textBoxYear_Validating(const QString& text) {
  const auto year = NumberText::readI16(text);
  // The upper limit is 1990 + 255, the last year that a one-byte offset can hold.
  if (year && *year >= 1990 && *year <= 2245) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Year must be between 1990 and 2245"));
}

InputCheck GeneralPage::textBoxWeek_Validating(const QString& text) {
  const auto week = NumberText::readU8(text);
  // The reader alone would let 0 and 55 to 255 pass, so both ends are tested here.
  if (week && *week >= 1 && *week <= 54) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Week must be between 1 and 54"), QStringLiteral("Warning"));
}

InputCheck GeneralPage::textBoxManuID_Validating(const QString& text) {
  // Only the length is tested. The key filter of the box limits typing to letters, and
  // ManuID_Validated reports a name that SetIdManufacturerName refuses.
  if (text.size() == 3) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Manufacturer ID must have 3 characters"), QStringLiteral("Warning"));
}

InputCheck GeneralPage::textBoxProdID_Validating(const QString& text) {
  // Leading zeros have to be typed: 00A1 is accepted, A1 is not.
  if (text.size() == 4) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Product ID must have 4 characters"), QStringLiteral("Warning"));
}

// Takes an empty box, the undefined text, zero or a number from 1.00 to 3.54. Empty and zero are
// both turned into the undefined text, so the page has a single way to show that state.
InputCheck GeneralPage::Gamma_Validating(const QString& text) {
  if (text.isEmpty()) return InputCheck::acceptAs(kNotDefined);
  // Must come before the parsing, which would find no number in these words and lead to a refusal.
  if (text == kNotDefined) return InputCheck::accept();
  const auto gamma = NumberText::readF64(text);
  if (gamma && *gamma == 0.0) return InputCheck::acceptAs(kNotDefined);
  // Values between 0 and 1.00, such as 0.50, fall through to the refusal, as does anything that is
  // not a number.
  if (gamma && *gamma >= 1.00 && *gamma <= 3.54) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Gamma must be 0 (Not Defined) or in the range of 1.00 to 3.54"));
}

// 0 is taken: it says the size is not given.
InputCheck GeneralPage::textBoxHSize_Validating(const QString& text) {
  // The 8-bit reader sets the limits: 255 passes, while 256, a sign or an empty box gives no
  // value.
  if (NumberText::readU8(text)) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Horizontal Size must be in the range of 0 to 255 cm"));
}

InputCheck GeneralPage::textBoxVSize_Validating(const QString& text) {
  if (NumberText::readU8(text)) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Verticalal Size must be in the range of 0 to 255 cm"));
}

// The orientation is a parameter, so the check itself needs no access to the page. ConnectHandlers
// passes the state of the landscape button each time a text is checked.
InputCheck GeneralPage::textBoxAspectRatio_Validating(const QString& text, bool landscape) {
  const auto ratio = NumberText::readF64(text);
  // A text that is no number is refused first, as neither range could be tested on it.
  if (!ratio) return InputCheck::refuse(QStringLiteral("Aspect Ratio is not in the range"));
  if (landscape) {
    if (*ratio >= 1.00 && *ratio <= 3.54) return InputCheck::accept();
    return InputCheck::refuse(QStringLiteral("In Landscape Mode, Aspect Ratio must be in the range of 1.00 to 3.54"));
  }
  // The range mirrors the landscape one, with sides swapped: 1 / 3.54 is about 0.28. A value
  // between 0.99 and 1.00, such as 0.995, is refused in both orientations.
  if (*ratio >= 0.28 && *ratio <= 0.99) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("In Portrait Mode, Aspect Ration must be in the range of 0.28 to 0.99"));
}
