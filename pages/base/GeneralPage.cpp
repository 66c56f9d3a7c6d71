#include "GeneralPage.h"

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

#include "KeyFilter.h"
#include "Document.h"
#include "NumberText.h"
#include "UserDialogs.h"

namespace {

const QString kNotDefined = QStringLiteral("Not Defined");

void Compact(QLayout* layout) {
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(4);
}

QFormLayout* MakeForm(QWidget* parent) {
  auto* form = new QFormLayout(parent);
  Compact(form);
  form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->setHorizontalSpacing(8);
  form->setVerticalSpacing(4);
  return form;
}

}  // namespace

GeneralPage::GeneralPage(Document* mainForm, QWidget* parent) : BasePage(mainForm, parent) {
  setObjectName(QStringLiteral("tabPageGeneral"));
  BuildWidgets();
  ConnectHandlers();
}

// ---------------------------------------------------------------- widgets

QLineEdit* GeneralPage::MakeBox(const char* name, int maxLength, const QString& toolTip) {
  auto* box = new QLineEdit(this);
  box->setObjectName(QString::fromLatin1(name));
  if (maxLength > 0) box->setMaxLength(maxLength);
  box->setFixedWidth(76);
  mMainForm_O->toolTipHexa.SetToolTip(box, toolTip);
  return box;
}

QCheckBox* GeneralPage::MakeCheck(const char* name, const QString& caption, const QString& toolTip) {
  auto* check = new QCheckBox(caption, this);
  check->setObjectName(QString::fromLatin1(name));
  if (!toolTip.isEmpty()) mMainForm_O->toolTipHexa.SetToolTip(check, toolTip);
  return check;
}

QRadioButton* GeneralPage::MakeRadio(const char* name, const QString& caption, const QString& toolTip) {
  auto* radio = new QRadioButton(caption, this);
  radio->setObjectName(QString::fromLatin1(name));
  mMainForm_O->toolTipHexa.SetToolTip(radio, toolTip);
  return radio;
}

QComboBox* GeneralPage::MakeList(const char* name, const QStringList& items, const QString& toolTip) {
  auto* list = new QComboBox(this);
  list->setObjectName(QString::fromLatin1(name));
  list->addItems(items);
  list->setEditable(false);
  list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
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

QWidget* GeneralPage::BuildIdentification() {
  auto* column = new QWidget(this);
  auto* stack = new QVBoxLayout(column);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(6);

  auto* ids = new QGroupBox(QStringLiteral("Vendor && Product ID"), column);
  ids->setObjectName(QStringLiteral("groupBoxVendor"));
  auto* form = MakeForm(ids);
  textBoxManuID = MakeBox("textBoxManuID", 3, QStringLiteral("Three Letters ISA PNPID"));
  installKeyFilter(textBoxManuID, KeyFilterKind::Letter, true);
  textBoxProdID = MakeBox("textBoxProdID", 4, QStringLiteral("Four Hexadecimal Characters ID Product Code"));
  installKeyFilter(textBoxProdID, KeyFilterKind::Hexa, true);
  textBoxSerialNumber = MakeBox("textBoxSerialNumber", 10, QStringLiteral("32 Bits Serial Number"));
  installKeyFilter(textBoxSerialNumber, KeyFilterKind::Digit);
  textBoxYear = MakeBox("textBoxYear", 4, QStringLiteral("Manufacture or Model Year"));
  installKeyFilter(textBoxYear, KeyFilterKind::Digit);
  textBoxWeek = MakeBox("textBoxWeek", 2, QStringLiteral("Manufacture Week"));
  installKeyFilter(textBoxWeek, KeyFilterKind::Digit);
  checkBoxModel = MakeCheck("checkBoxModel", QStringLiteral("Model Year"), QStringLiteral("Year is used as Model Year"));
  form->addRow(QStringLiteral("Manufacturer ID:"), textBoxManuID);
  form->addRow(QStringLiteral("Product ID:"), textBoxProdID);
  form->addRow(QStringLiteral("Serial Number:"), textBoxSerialNumber);
  form->addRow(QStringLiteral("Year:"), textBoxYear);
  form->addRow(QStringLiteral("Week:"), textBoxWeek);
  form->addRow(QString(), checkBoxModel);
  stack->addWidget(ids);

  auto* transfer = new QGroupBox(QStringLiteral("Display Transfer Characteristics"), column);
  transfer->setObjectName(QStringLiteral("groupBoxTransfer"));
  auto* gammaForm = MakeForm(transfer);
  textBoxGamma = MakeBox("textBoxGamma", 0, QStringLiteral("Display Transfer Characteristics"));
  textBoxGamma->setText(QStringLiteral("0"));
  installKeyFilter(textBoxGamma, KeyFilterKind::DigitComa);
  gammaForm->addRow(QStringLiteral("Gamma:"), textBoxGamma);
  stack->addWidget(transfer);
  return column;
}

QWidget* GeneralPage::BuildVideoInput() {
  auto* group = new QGroupBox(QStringLiteral("Video Input Definition"), this);
  group->setObjectName(QStringLiteral("groupBoxVideoInput"));
  auto* layout = new QVBoxLayout(group);
  Compact(layout);
  radioButtonAnalog = MakeRadio("radioButtonAnalog", QStringLiteral("Analog"), QStringLiteral("Input is an Analog Video Signal Interface"));
  radioButtonDigital = MakeRadio("radioButtonDigital", QStringLiteral("Digital"), QStringLiteral("Input is a Digital Video Signal Interface"));
  radioButtonAnalog->setParent(group);
  radioButtonDigital->setParent(group);
  radioButtonAnalog->setChecked(true);
  auto* kinds = new QHBoxLayout;
  kinds->addWidget(radioButtonAnalog);
  kinds->addWidget(radioButtonDigital);
  kinds->addStretch(1);
  layout->addLayout(kinds);

  panelAnal = new QWidget(group);
  panelAnal->setObjectName(QStringLiteral("panelAnal"));
  auto* analog = new QVBoxLayout(panelAnal);
  analog->setContentsMargins(14, 0, 0, 0);
  analog->setSpacing(3);
  comboBoxSignalLevel = MakeList("comboBoxSignalLevel",
                                 {QStringLiteral("0.700 : 0.300 Vpp"), QStringLiteral("0.714 : 0.286 Vpp"),
                                  QStringLiteral("1.000 : 0.400 Vpp"), QStringLiteral("0.700 : 0.000 Vpp")},
                                 QStringLiteral("Signal Level Standard:  Video : Sync"));
  auto* level = new QGridLayout;
  level->setContentsMargins(0, 0, 0, 0);
  level->setVerticalSpacing(2);
  level->addWidget(new QLabel(QStringLiteral("Signal Level:"), panelAnal), 0, 0);
  level->addWidget(comboBoxSignalLevel, 1, 0);
  level->setColumnStretch(1, 1);
  analog->addLayout(level);
  checkBoxBlankSetup = MakeCheck("checkBoxBlankSetup", QStringLiteral("Blank Setup expected"),
                                 QStringLiteral("Display Expect a Blank-to-Black Setup or Pedestal"));
  checkBoxSeparateSync = MakeCheck("checkBoxSeparateSync", QStringLiteral("Separate Sync"),
                                   QStringLiteral("Display Supports Separate Sync H & V Signals"));
  checkBoxComposite = MakeCheck("checkBoxComposite", QStringLiteral("Composite Sync"),
                                QStringLiteral("Display Supports Composite Sync Signal on Horizontal"));
  checkBoxSyncGreen = MakeCheck("checkBoxSyncGreen", QStringLiteral("Sync on Green"),
                                QStringLiteral("Display Supports Composite Sync Signal on Green Video"));
  checkBoxSerration = MakeCheck("checkBoxSerration", QStringLiteral("Serration"),
                                QStringLiteral("Display Supports Serration on the Vertical Sync"));
  for (QCheckBox* c : {checkBoxBlankSetup, checkBoxSeparateSync, checkBoxComposite, checkBoxSyncGreen, checkBoxSerration}) {
    c->setParent(panelAnal);
    analog->addWidget(c);
  }
  layout->addWidget(panelAnal);

  panelDigit = new QWidget(group);
  panelDigit->setObjectName(QStringLiteral("panelDigit"));
  panelDigit->setEnabled(false);
  auto* digital = new QGridLayout(panelDigit);
  digital->setContentsMargins(14, 4, 0, 0);
  digital->setHorizontalSpacing(8);
  digital->setVerticalSpacing(3);
  labelbitDepth = new QLabel(QStringLiteral("Color Bit Depth:"), panelDigit);
  labelbitDepth->setObjectName(QStringLiteral("labelbitDepth"));
  comboBoxbitDepth = MakeList("comboBoxbitDepth",
                              {QStringLiteral("Undefined"), QStringLiteral("6 Bits"), QStringLiteral("8 Bits"),
                               QStringLiteral("10 Bits"), QStringLiteral("12 Bits"), QStringLiteral("14 Bits"),
                               QStringLiteral("16 Bits")},
                              QStringLiteral("Display Color Bit Depth"));
  labelInterface = new QLabel(QStringLiteral("Interface:"), panelDigit);
  labelInterface->setObjectName(QStringLiteral("labelInterface"));
  comboBoxInterface = MakeList("comboBoxInterface",
                               {QStringLiteral("Undefined"), QStringLiteral("DVI"), QStringLiteral("HDMI-a"),
                                QStringLiteral("HDMI-b"), QStringLiteral("MDDI"), QStringLiteral("DisplayPort")},
                               QStringLiteral("Digital Video Interface Standard Supported"));
  checkBoxDFP = MakeCheck("checkBoxDFP", QStringLiteral("DFP 1.x compatible"),
                          QStringLiteral("Interface is Compatible With DFP 1.x Standard"));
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

QWidget* GeneralPage::BuildScreenSize() {
  auto* group = new QGroupBox(QStringLiteral("Screen Size"), this);
  group->setObjectName(QStringLiteral("groupBoxScreenSize"));
  auto* layout = new QVBoxLayout(group);
  Compact(layout);
  radioButtonHVSize = MakeRadio("radioButtonHVSize", QStringLiteral("H.V. Size"), QStringLiteral("Horizontal & Vertical Size"));
  radioButtonARSize = MakeRadio("radioButtonARSize", QStringLiteral("Aspect Ratio"), QStringLiteral("Aspect Ratio"));
  radioButtonHVSize->setParent(group);
  radioButtonARSize->setParent(group);
  radioButtonHVSize->setChecked(true);
  auto* modes = new QHBoxLayout;
  modes->addWidget(radioButtonHVSize);
  modes->addWidget(radioButtonARSize);
  modes->addStretch(1);
  layout->addLayout(modes);

  groupBoxHVSize = new QGroupBox(QStringLiteral("Horizontal / Vertical Size"), group);
  groupBoxHVSize->setObjectName(QStringLiteral("groupBoxHVSize"));
  auto* sizes = MakeForm(groupBoxHVSize);
  textBoxHSize = MakeBox("textBoxHSize", 0, QStringLiteral("Horizontal Screen Size in cm"));
  textBoxVSize = MakeBox("textBoxVSize", 0, QStringLiteral("Vertical Screen Size in cm"));
  for (QLineEdit* box : {textBoxHSize, textBoxVSize}) {
    box->setParent(groupBoxHVSize);
    box->setText(QStringLiteral("0"));
    box->setFixedWidth(56);
    installKeyFilter(box, KeyFilterKind::Digit);
  }
  sizes->addRow(QStringLiteral("Horiz. Size (cm):"), textBoxHSize);
  sizes->addRow(QStringLiteral("Vertic. Size (cm):"), textBoxVSize);
  layout->addWidget(groupBoxHVSize);

  groupBoxAR = new QGroupBox(QStringLiteral("Aspect Ratio"), group);
  groupBoxAR->setObjectName(QStringLiteral("groupBoxAR"));
  groupBoxAR->setEnabled(false);
  auto* ratio = new QVBoxLayout(groupBoxAR);
  Compact(ratio);
  textBoxAspectRatio = MakeBox("textBoxAspectRatio", 0, QStringLiteral("Aspect Ratio"));
  textBoxAspectRatio->setParent(groupBoxAR);
  textBoxAspectRatio->setText(QStringLiteral("1.00"));
  textBoxAspectRatio->setFixedWidth(56);
  installKeyFilter(textBoxAspectRatio, KeyFilterKind::DigitComa);
  auto* ratioRow = new QHBoxLayout;
  ratioRow->addWidget(new QLabel(QStringLiteral("Aspect Ratio:"), groupBoxAR));
  ratioRow->addWidget(textBoxAspectRatio);
  ratioRow->addStretch(1);
  ratio->addLayout(ratioRow);
  radioButtonLandscape = MakeRadio("radioButtonLandscape", QStringLiteral("Landscape"), QStringLiteral("Landscape Orientation"));
  radioButtonPortrait = MakeRadio("radioButtonPortrait", QStringLiteral("Portrait"), QStringLiteral("Portrait Orientation"));
  radioButtonLandscape->setParent(groupBoxAR);
  radioButtonPortrait->setParent(groupBoxAR);
  radioButtonLandscape->setChecked(true);
  auto* orientation = new QHBoxLayout;
  orientation->addWidget(radioButtonLandscape);
  orientation->addWidget(radioButtonPortrait);
  orientation->addStretch(1);
  ratio->addLayout(orientation);
  layout->addWidget(groupBoxAR);
  layout->addStretch(1);
  return group;
}

QWidget* GeneralPage::BuildFeatures() {
  auto* group = new QGroupBox(QStringLiteral("Feature Support"), this);
  group->setObjectName(QStringLiteral("groupBoxFeature"));
  auto* layout = new QVBoxLayout(group);
  Compact(layout);

  auto* power = new QGroupBox(QStringLiteral("Display Power Management"), group);
  power->setObjectName(QStringLiteral("groupBoxPowerManagement"));
  auto* powerLayout = new QVBoxLayout(power);
  Compact(powerLayout);
  powerLayout->setSpacing(2);
  checkBoxStandby = MakeCheck("checkBoxStandby", QStringLiteral("Standby Mode"), QStringLiteral("Display Supports Standby Mode"));
  checkBoxSuspend = MakeCheck("checkBoxSuspend", QStringLiteral("Suspend Mode"), QStringLiteral("Display Supports Suspend Mode"));
  checkBoxActiveoff = MakeCheck("checkBoxActiveoff", QStringLiteral("Active Off / Very Low Power"),
                                QStringLiteral("Display Supports Active Off = Very Low Power"));
  for (QCheckBox* c : {checkBoxStandby, checkBoxSuspend, checkBoxActiveoff}) {
    c->setParent(power);
    powerLayout->addWidget(c);
  }
  layout->addWidget(power);

  labelColorType = new QLabel(QStringLiteral("Color Type:"), group);
  labelColorType->setObjectName(QStringLiteral("labelColorType"));
  comboBoxColorType = MakeList("comboBoxColorType",
                               {QStringLiteral("Monochrome / Grayscale"), QStringLiteral("RGB color"),
                                QStringLiteral("Non-RGB color"), QStringLiteral("Undefined")},
                               QStringLiteral("Display Color Type"));
  comboBoxColorType->setParent(group);
  auto* type = new QGridLayout;
  type->setContentsMargins(0, 0, 0, 0);
  type->setVerticalSpacing(2);
  type->addWidget(labelColorType, 0, 0);
  type->addWidget(comboBoxColorType, 1, 0);
  type->setColumnStretch(1, 1);
  layout->addLayout(type);

  groupBoxEncFormat = new QGroupBox(QStringLiteral("Color Encoding Format/s"), group);
  groupBoxEncFormat->setObjectName(QStringLiteral("groupBoxEncFormat"));
  groupBoxEncFormat->setEnabled(false);
  auto* encodings = new QHBoxLayout(groupBoxEncFormat);
  Compact(encodings);
  const QString encTip = QStringLiteral("Supported Color Encoding Format/s");
  checkBoxRGB444 = MakeCheck("checkBoxRGB444", QStringLiteral("RGB 4:4:4"), encTip);
  checkBoxRGB444->setChecked(true);
  checkBoxRGB444->setEnabled(false);
  checkBoxYCRCB444 = MakeCheck("checkBoxYCRCB444", QStringLiteral("YCrCb 4:4:4"), encTip);
  checkBoxYCRCB422 = MakeCheck("checkBoxYCRCB422", QStringLiteral("YCrCb 4:2:2"), encTip);
  auto* encGrid = new QGridLayout;
  encGrid->setHorizontalSpacing(8);
  encGrid->setVerticalSpacing(2);
  for (QCheckBox* c : {checkBoxRGB444, checkBoxYCRCB444, checkBoxYCRCB422}) c->setParent(groupBoxEncFormat);
  encGrid->addWidget(checkBoxRGB444, 0, 0);
  encGrid->addWidget(checkBoxYCRCB444, 0, 1);
  encGrid->addWidget(checkBoxYCRCB422, 1, 1);
  encodings->addLayout(encGrid);
  layout->addWidget(groupBoxEncFormat);

  checkBoxSRGB = MakeCheck("checkBoxSRGB", QStringLiteral("sRGB"), QStringLiteral("Display Uses sRGB Standard Default Color Space"));
  checkBoxPTM = MakeCheck("checkBoxPTM", QStringLiteral("Preferred Timing Mode"), QString());
  checkBoxContFreq = MakeCheck("checkBoxContFreq", QStringLiteral("Continuous Frequency"), QString());
  for (QCheckBox* c : {checkBoxSRGB, checkBoxPTM, checkBoxContFreq}) {
    c->setParent(group);
    layout->addWidget(c);
  }
  layout->addStretch(1);
  return group;
}

void GeneralPage::ConnectHandlers() {
  InputValidation& v = mMainForm_O->validation();
  v.attach(textBoxManuID, &GeneralPage::textBoxManuID_Validating, [this] { ManuID_Validated(); });
  v.attach(textBoxProdID, &GeneralPage::textBoxProdID_Validating, [this] { ProdID_Validated(); });
  v.attach(textBoxSerialNumber, &GeneralPage::textBoxSerialNumber_Validating, [this] { SerialNumber_Validated(); });
  v.attach(textBoxYear, &GeneralPage::textBoxYear_Validating, [this] { TimeManufacture_Validated(); });
  v.attach(textBoxWeek, &GeneralPage::textBoxWeek_Validating, [this] { TimeManufacture_Validated(); });
  v.attach(textBoxGamma, &GeneralPage::Gamma_Validating, [this] { Gamma_Validated(); });
  v.attach(textBoxHSize, &GeneralPage::textBoxHSize_Validating, [this] { ScreenSize_Validated(); });
  v.attach(textBoxVSize, &GeneralPage::textBoxVSize_Validating, [this] { ScreenSize_Validated(); });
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

  const auto commitVideoFeature = [this] { mMainForm_O->RunCommand([this] { VideoInput_Feature_Validated(); }); };
  for (QComboBox* list : {comboBoxSignalLevel, comboBoxbitDepth, comboBoxInterface, comboBoxColorType}) {
    connect(list, &QComboBox::currentIndexChanged, this, commitVideoFeature);
  }
  for (QCheckBox* check : {checkBoxBlankSetup, checkBoxSeparateSync, checkBoxComposite, checkBoxSyncGreen, checkBoxSerration,
                           checkBoxDFP, checkBoxStandby, checkBoxSuspend, checkBoxActiveoff, checkBoxYCRCB444,
                           checkBoxYCRCB422, checkBoxSRGB, checkBoxPTM, checkBoxContFreq}) {
    connect(check, &QCheckBox::toggled, this, commitVideoFeature);
  }
}

// ---------------------------------------------------------------- refill and rules

bool GeneralPage::Loading() const { return mMainForm_O->mLoading; }

uint8_t GeneralPage::Revision() const { return mMainForm_O->mpEDIDStruct_X->Revision_UB; }

void GeneralPage::refreshFromImage() {
  Document* m = mMainForm_O;
  const uint8_t* image = m->mpTable;
  if (image == nullptr) return;

  GetIdManufacturerName(image, m->mpIdManuName_c);
  textBoxManuID->setText(QString::fromLatin1(m->mpIdManuName_c, 3));
  GetIdProductCode(image, m->mpIdProductCode_c);
  textBoxProdID->setText(QString::fromLatin1(m->mpIdProductCode_c, 4));
  GetIdSerialNumber(image, m->mpSerialNumber);
  textBoxSerialNumber->setText(QString::number(*m->mpSerialNumber));

  GetTimeManufacture(image, m->mpManuTime_X);
  textBoxYear->setText(QString::number(m->mpManuTime_X->Year_UB + 1990));
  if (m->mpManuTime_X->ModelYear_B != 0) {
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
    if (Revision() == 4) {
      select(comboBoxbitDepth, video.ColorBitDepth);
      select(comboBoxInterface, video.VideoInterface);
    } else {
      checkBoxDFP->setChecked(video.VideoInterface != 0);
    }
    comboBoxSignalLevel->setCurrentIndex(0);
    radioButtonDigital->setChecked(true);
  } else {
    select(comboBoxSignalLevel, video.SignalLevel);
    checkBoxBlankSetup->setChecked(video.Setup_B != 0);
    checkBoxSeparateSync->setChecked(video.SeparateSync_B != 0);
    checkBoxComposite->setChecked(video.CompositeSyncOnH_B != 0);
    checkBoxSyncGreen->setChecked(video.SyncOnGreen_B != 0);
    checkBoxSerration->setChecked(video.Serration_B != 0);
    comboBoxbitDepth->setCurrentIndex(0);
    comboBoxInterface->setCurrentIndex(0);
    checkBoxDFP->setChecked(false);
    radioButtonAnalog->setChecked(true);
  }

  if (GetGamma(image, m->mpGamma_f) == 1) {
    textBoxGamma->setText(kNotDefined);
  } else {
    textBoxGamma->setText(NumberText::formatFixed(*m->mpGamma_f, 2));
  }

  if (GetScreenSize(image, m->mpScreenSize_X) == 1) {
    textBoxHSize->setText(QStringLiteral("0"));
    textBoxVSize->setText(QStringLiteral("0"));
    radioButtonHVSize->setChecked(true);
  } else if (m->mpScreenSize_X->Ratio == RatioScreenSize) {
    textBoxHSize->setText(QString::number(m->mpScreenSize_X->HSize_UB));
    textBoxVSize->setText(QString::number(m->mpScreenSize_X->VSize_UB));
    radioButtonHVSize->setChecked(true);
  } else {
    textBoxAspectRatio->setText(NumberText::formatFixed(m->mpScreenSize_X->AspectRatio_f, 2));
    if (m->mpScreenSize_X->Ratio == RatioLandscape) {
      radioButtonLandscape->setChecked(true);
    } else {
      radioButtonPortrait->setChecked(true);
    }
    radioButtonARSize->setChecked(true);
  }

  GetFeatureSupport(image, m->mpFeatureSupport_X);
  const _FEATURESUPPORT& feature = *m->mpFeatureSupport_X;
  checkBoxStandby->setChecked(feature.Standby_B != 0);
  checkBoxSuspend->setChecked(feature.Suspend_B != 0);
  checkBoxActiveoff->setChecked(feature.ActiveOff_B != 0);
  if (video.Digital_B != 0 && Revision() == 4) {
    comboBoxColorType->setCurrentIndex(0);
    checkBoxYCRCB444->setChecked(feature.ColorEncFormat == 1 || feature.ColorEncFormat == 3);
    checkBoxYCRCB422->setChecked(feature.ColorEncFormat == 2 || feature.ColorEncFormat == 3);
  } else if (video.Digital_B != 0) {
    select(comboBoxColorType, feature.ColorType);
  } else {
    checkBoxYCRCB444->setChecked(false);
    checkBoxYCRCB422->setChecked(false);
    select(comboBoxColorType, feature.ColorType);
  }
  checkBoxSRGB->setChecked(feature.sRGB_B != 0);
  checkBoxContFreq->setChecked(feature.ContinuousFreq_B != 0);
  checkBoxPTM->setChecked(feature.PreferredTiming_B != 0);
}

void GeneralPage::applyRevisionRules(uint8_t Revision_UB) {
  const bool v13 = Revision_UB != 4;
  if (v13) {
    checkBoxModel->setEnabled(false);
    checkBoxModel->setChecked(false);
  } else {
    checkBoxModel->setEnabled(true);
  }
  checkBoxDFP->setVisible(v13);
  for (QWidget* w : std::initializer_list<QWidget*>{labelbitDepth, comboBoxbitDepth, labelInterface, comboBoxInterface}) {
    w->setVisible(!v13);
  }
  if (v13) radioButtonHVSize->setChecked(true);
  radioButtonARSize->setVisible(!v13);
  if (v13) {
    labelColorType->setEnabled(true);
    comboBoxColorType->setEnabled(true);
    groupBoxEncFormat->setEnabled(false);
  } else if (radioButtonDigital->isChecked()) {
    labelColorType->setEnabled(false);
    comboBoxColorType->setEnabled(false);
    groupBoxEncFormat->setEnabled(true);
  }
  SharedToolTip& tip = mMainForm_O->toolTipHexa;
  if (v13) {
    checkBoxContFreq->setText(QStringLiteral("Default GFT"));
    tip.SetToolTip(checkBoxContFreq, QStringLiteral("Display Supports GTF Standard"));
    tip.SetToolTip(checkBoxPTM, QStringLiteral("Preferred Timing Mode Is Indicated In the First Detailed Timing Block "
                                               "(Required for EDID 1.3 and higher)"));
  } else {
    checkBoxContFreq->setText(QStringLiteral("Continuous Frequency"));
    tip.SetToolTip(checkBoxContFreq, QStringLiteral("Display Supports GTF and CVT Standards"));
    tip.SetToolTip(checkBoxPTM,
                   QStringLiteral("Preferred Timing Mode Includes The Native Pixel Format and Preferred Refresh Rate"));
  }
}

// ---------------------------------------------------------------- widget handlers

void GeneralPage::radioButtonAnalog_CheckedChanged() {
  if (radioButtonAnalog->isChecked()) {
    panelDigit->setEnabled(false);
    panelAnal->setEnabled(true);
    labelColorType->setEnabled(true);
    comboBoxColorType->setEnabled(true);
    groupBoxEncFormat->setEnabled(false);
  } else {
    panelDigit->setEnabled(true);
    panelAnal->setEnabled(false);
    if (Revision() == 4) {
      labelColorType->setEnabled(false);
      comboBoxColorType->setEnabled(false);
      groupBoxEncFormat->setEnabled(true);
    } else {
      groupBoxEncFormat->setEnabled(false);
    }
  }
  mMainForm_O->RunCommand([this] { VideoInput_Feature_Validated(); });
}

void GeneralPage::checkBoxModel_CheckedChanged() {
  if (checkBoxModel->isChecked()) {
    textBoxWeek->setEnabled(false);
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
  mMainForm_O->RunCommand([this] { ScreenSize_Validated(); });
}

void GeneralPage::radioButtonLandscape_CheckedChanged() {
  if (!Loading()) {
    textBoxAspectRatio->setText(radioButtonLandscape->isChecked() ? QStringLiteral("1.00") : QStringLiteral("0.28"));
  }
  mMainForm_O->RunCommand([this] { ScreenSize_Validated(); });
}

// ---------------------------------------------------------------- commits

void GeneralPage::Refreshed() { mMainForm_O->UpdateHexaViewer(mMainForm_O->mTableSize_UL); }

void GeneralPage::ManuID_Validated() {
  Document* m = mMainForm_O;
  if (Loading() || m->mpTable == nullptr) return;
  // The codec takes 8-bit characters; anything outside Latin-1 becomes '?', which it refuses.
  const QByteArray text = textBoxManuID->text().left(3).toLatin1();
  std::memset(m->mpIdManuName_c, 0, 4);
  std::memcpy(m->mpIdManuName_c, text.constData(), static_cast<size_t>(text.size()));
  if (SetIdManufacturerName(m->mpTable, m->mpIdManuName_c, m->mTableSize_UL) != 0) {
    UserDialogs::show(this, QStringLiteral("Error"), QStringLiteral("ID Manufacturer Name error"), QMessageBox::Critical);
    return;
  }
  Refreshed();
}

void GeneralPage::ProdID_Validated() {
  Document* m = mMainForm_O;
  if (Loading() || m->mpTable == nullptr) return;
  const QByteArray text = textBoxProdID->text().left(4).toLatin1();
  std::memset(m->mpIdProductCode_c, 0, 5);
  std::memcpy(m->mpIdProductCode_c, text.constData(), static_cast<size_t>(text.size()));
  if (SetIdProductCode(m->mpTable, m->mpIdProductCode_c, m->mTableSize_UL) != 0) {
    UserDialogs::show(this, QStringLiteral("Error"), QStringLiteral("ID Product Code error"), QMessageBox::Critical);
    return;
  }
  Refreshed();
}

void GeneralPage::SerialNumber_Validated() {
  Document* m = mMainForm_O;
  if (Loading() || m->mpTable == nullptr) return;
  const auto serial = NumberText::readU32(textBoxSerialNumber->text());
  if (!serial) return;
  *m->mpSerialNumber = *serial;
  SetIdSerialNumber(m->mpTable, m->mpSerialNumber, m->mTableSize_UL);
  Refreshed();
}

void GeneralPage::TimeManufacture_Validated() {
  Document* m = mMainForm_O;
  if (Loading() || m->mpTable == nullptr) return;
  const auto year = NumberText::readI16(textBoxYear->text());
  const auto week = NumberText::readU8(textBoxWeek->text());
  if (!year || !week) return;
  m->mpManuTime_X->ModelYear_B = Revision() == 4 && checkBoxModel->isChecked() ? 1 : 0;
  m->mpManuTime_X->Year_UB = static_cast<uint8_t>(*year - 1990);
  m->mpManuTime_X->Week_UB = *week;
  if (const int32_t code = SetTimeManufacture(m->mpTable, m->mpManuTime_X, m->mTableSize_UL); code != 0) {
    UserDialogs::show(this, QStringLiteral("Warning"), QStringLiteral("Manufacture Time format error: ") + QString::number(code),
                      QMessageBox::Warning);
    return;
  }
  Refreshed();
}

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
    video.ColorBitDepth = ColorBitUndefined;
    video.VideoInterface = checkBoxDFP->isChecked() ? VideoInterfaceDVI : VideoInterfaceUndefined;
  }
  video.Digital_B = radioButtonDigital->isChecked() ? 1 : 0;
  video.SyncOnGreen_B = checkBoxSyncGreen->isChecked() ? 1 : 0;
  video.CompositeSyncOnH_B = checkBoxComposite->isChecked() ? 1 : 0;
  video.Serration_B = checkBoxSerration->isChecked() ? 1 : 0;
  if (comboBoxSignalLevel->currentIndex() >= 0) video.SignalLevel = static_cast<_SIGNALLEVEL>(comboBoxSignalLevel->currentIndex());
  video.SeparateSync_B = checkBoxSeparateSync->isChecked() ? 1 : 0;
  video.Setup_B = checkBoxBlankSetup->isChecked() ? 1 : 0;
  SetVideoInputDef(m->mpTable, m->mpVideoInput_X, m->mTableSize_UL);
  Refreshed();

  _FEATURESUPPORT& feature = *m->mpFeatureSupport_X;
  feature.ActiveOff_B = checkBoxActiveoff->isChecked() ? 1 : 0;
  if (groupBoxEncFormat->isEnabled()) {
    const bool y444 = checkBoxYCRCB444->isChecked();
    const bool y422 = checkBoxYCRCB422->isChecked();
    feature.ColorEncFormat = static_cast<_COLORENCFORMAT>(y444 && y422 ? 3 : y444 ? 1 : y422 ? 2 : 0);
  } else if (comboBoxColorType->currentIndex() >= 0) {
    feature.ColorType = static_cast<_COLORTYPE>(comboBoxColorType->currentIndex());
  }
  feature.ContinuousFreq_B = checkBoxContFreq->isChecked() ? 1 : 0;
  feature.PreferredTiming_B = checkBoxPTM->isChecked() ? 1 : 0;
  feature.sRGB_B = checkBoxSRGB->isChecked() ? 1 : 0;
  feature.Standby_B = checkBoxStandby->isChecked() ? 1 : 0;
  feature.Suspend_B = checkBoxSuspend->isChecked() ? 1 : 0;
  SetFeatureSupport(m->mpTable, m->mpFeatureSupport_X, radioButtonDigital->isChecked() ? 1 : 0, m->mTableSize_UL, Revision());
  Refreshed();
}

void GeneralPage::Gamma_Validated() {
  Document* m = mMainForm_O;
  if (Loading() || m->mpTable == nullptr) return;
  const QString text = textBoxGamma->text();
  if (text == kNotDefined) {
    *m->mpGamma_f = 0.0f;
  } else {
    const auto gamma = NumberText::readF32(text);
    if (!gamma) return;
    *m->mpGamma_f = *gamma;
  }
  if (SetGamma(m->mpTable, m->mpGamma_f, m->mTableSize_UL) != 0) {
    UserDialogs::show(this, QStringLiteral("Error"), QStringLiteral("Gamma is out of the range"), QMessageBox::Critical);
    return;
  }
  Refreshed();
}

void GeneralPage::ScreenSize_Validated() {
  Document* m = mMainForm_O;
  if (Loading() || m->mpTable == nullptr) return;
  _SCREENSIZE& size = *m->mpScreenSize_X;
  if (radioButtonHVSize->isChecked()) {
    const auto h = NumberText::readU8(textBoxHSize->text());
    const auto v = NumberText::readU8(textBoxVSize->text());
    if (!h || !v) return;
    size.Ratio = RatioScreenSize;
    size.HSize_UB = *h;
    size.VSize_UB = *v;
  } else {
    const auto ratio = NumberText::readF32(textBoxAspectRatio->text());
    if (!ratio) return;
    size.Ratio = radioButtonLandscape->isChecked() ? RatioLandscape : RatioPortrait;
    size.AspectRatio_f = *ratio;
  }
  if (SetScreenSize(m->mpTable, m->mpScreenSize_X, m->mTableSize_UL) != 0) {
    UserDialogs::show(this, QStringLiteral("Error"), QStringLiteral("Ratio is out of the range"), QMessageBox::Critical);
    return;
  }
  Refreshed();
}

// ---------------------------------------------------------------- input checks

InputCheck GeneralPage::textBoxSerialNumber_Validating(const QString& text) {
  if (NumberText::readU32(text)) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Serial number must be between 0 and 4294967295"), QStringLiteral("0"));
}

InputCheck GeneralPage::textBoxYear_Validating(const QString& text) {
  const auto year = NumberText::readI16(text);
  if (year && *year >= 1990 && *year <= 2245) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Year must be between 1990 and 2245"), QStringLiteral("1990"));
}

InputCheck GeneralPage::textBoxWeek_Validating(const QString& text) {
  const auto week = NumberText::readU8(text);
  if (week && *week >= 1 && *week <= 54) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Week must be between 1 and 54"), QStringLiteral("1"), QStringLiteral("Warning"));
}

InputCheck GeneralPage::textBoxManuID_Validating(const QString& text) {
  if (text.size() == 3) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Manufacturer ID must have 3 characters"), QStringLiteral("AAA"),
                            QStringLiteral("Warning"));
}

InputCheck GeneralPage::textBoxProdID_Validating(const QString& text) {
  if (text.size() == 4) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Product ID must have 4 characters"), QStringLiteral("0000"),
                            QStringLiteral("Warning"));
}

InputCheck GeneralPage::Gamma_Validating(const QString& text) {
  if (text.isEmpty()) return InputCheck::acceptAs(kNotDefined);
  if (text == kNotDefined) return InputCheck::accept();
  const auto gamma = NumberText::readF64(text);
  if (gamma && *gamma == 0.0) return InputCheck::acceptAs(kNotDefined);
  if (gamma && *gamma >= 1.00 && *gamma <= 3.54) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Gamma must be in the range of 1.00 to 3.54"), QStringLiteral("1.00"));
}

InputCheck GeneralPage::textBoxHSize_Validating(const QString& text) {
  if (NumberText::readU8(text)) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Horizontal Size must be in the range of 1 to 255 cm"), QStringLiteral("1"));
}

InputCheck GeneralPage::textBoxVSize_Validating(const QString& text) {
  if (NumberText::readU8(text)) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Verticalal Size must be in the range of 1 to 255 cm"), QStringLiteral("1"));
}

InputCheck GeneralPage::textBoxAspectRatio_Validating(const QString& text, bool landscape) {
  const auto ratio = NumberText::readF64(text);
  if (!ratio) return InputCheck::refuse(QStringLiteral("Aspect Ratio is not in the range"), QStringLiteral("1.00"));
  if (landscape) {
    if (*ratio >= 1.00 && *ratio <= 3.54) return InputCheck::accept();
    return InputCheck::refuse(QStringLiteral("In Landscape Mode, Aspect Ratio must be in the range of 1.00 to 3.54"),
                              QStringLiteral("1.00"));
  }
  if (*ratio >= 0.28 && *ratio <= 0.99) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("In Portrait Mode, Aspect Ration must be in the range of 0.28 to 0.99"),
                            QStringLiteral("0.28"));
}
