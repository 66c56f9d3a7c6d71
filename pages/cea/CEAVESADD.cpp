/*
 * Edits a display device data block on six tabs. The Build methods create the controls through
 * small helpers that also connect them to the refresh of the EDID structure. FillControls and
 * WriteControls are mirror images and convert between stored codes and shown values, so a change
 * to a scale or offset in one needs the same change in the other. The additional primaries need
 * the most care: they are stored in 1/1024 steps but shown with three decimals, so an unedited
 * value keeps its stored code instead of being converted back.
 */
#include "pages/cea/CEAVESADD.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "cea/codec/cea_vesadd.h"
#include "pages/cea/CEARawCode.h"
#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"
#include "widgets/PageLayout.h"

namespace {

// A primary coordinate is a ten-bit fraction of 1024. The highest code, 1023, is 0.99902 and shows
// as 0.999, the upper limit of the boxes.
constexpr int kPrimaryScale = 1024;
constexpr int kMaxPrimaryCode = 1023;

// The primary codes of an element, in box order.
uint16_t* PrimaryField(_CEAVESADDBLOCK* e, int i) {
  // The order is x then y for primaries 4, 5 and 6, so i / 2 picks the primary and i % 2 the axis.
  // The index is not checked; callers stay within 0 to 5.
  uint16_t* fields[6] = {&e->Primary4X_UW, &e->Primary4Y_UW, &e->Primary5X_UW,
                         &e->Primary5Y_UW, &e->Primary6X_UW, &e->Primary6Y_UW};
  return fields[i];
}

// What a box of `decimals` decimals shows for `value`, in its smallest units.
int Shown(double value, int decimals) { return static_cast<int>(std::lround(value * std::pow(10.0, decimals))); }

// Adds a tab with a form layout and hands both back, the page as the result and the form through
// the pointer. The tab widget owns the page, and the page owns the form.
QWidget* Page(QTabWidget* tabs, const QString& title, QFormLayout** form) {
  auto* page = new QWidget(tabs);
  *form = new QFormLayout(page);
  tabs->addTab(page, title);
  return page;
}

}  // namespace

// Finds the largest code whose value still rounds to the given thousandths. For 313 the bound is
// 1024 * 627 = 642048 and the code is 642047 / 2000 = 321; 321/1024 is 0.31348, while 322/1024
// would already show as 0.314.
uint16_t CEAVESADD::PrimaryCode(int thousandths) {
  // n / 1024 < (t + 0.5) / 1000  <=>  n * 2000 < 1024 * (2t + 1).
  const long long bound = 1024LL * (2LL * thousandths + 1);
  // Subtracting one keeps the comparison strict. For 62 the bound is 128000, and 128000 / 2000
  // would give 64, which is exactly 0.0625 and no longer below the limit; 127999 / 2000 gives 63.
  long long n = (bound - 1) / 2000;
  // The two limits matter for arguments outside 0 to 999, the range the boxes can give: 999 leads
  // to 1023 by itself, while 1000 would lead to 1024 and need an eleventh bit.
  if (n < 0) n = 0;
  if (n > kMaxPrimaryCode) n = kMaxPrimaryCode;
  return static_cast<uint16_t>(n);
}

CEAVESADD::CEAVESADD(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  // Controls are connected as they are built, so the flag stays up until the constructor ends;
  // before that, controls of later pages do not exist yet and could not be read.
  const FlagGuard silent(mEvenDisabled_b);
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName(QStringLiteral("tabControlVESADD"));
  BuildInterfacePage(tabs);
  BuildVideoFormatPage(tabs);
  BuildMiscPage(tabs);
  BuildAudioPage(tabs);
  BuildFrameRatePage(tabs);
  BuildColorPage(tabs);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addStretch(1);
  // Tight margins and spacing, so that the longest page fits the tab without scrolling.
  PageLayout::TightAll(this, 3, 2);
}

// Makes a drop-down list for a coded field. The list is filled and set to its first entry before
// the signal is connected, so building it triggers no refresh.
QComboBox* CEAVESADD::CodeList(QWidget* page, const char* name, const QStringList& texts, const QString& tip) {
  QComboBox* combo = Builders::List(page, QLatin1String(name));
  // FillCodes gets nothing but the texts, so their order has to follow the codes that FillControls
  // later selects by.
  CEARawCode::FillCodes(combo, texts);
  combo->setCurrentIndex(0);
  SetToolTip(combo, tip);
  connect(combo, &QComboBox::currentIndexChanged, this, [this] { RefreshEDIDStructure(); });
  return combo;
}

// The range given here also bounds what WriteControls can store, so it must fit the field that the
// value is cast to.
QSpinBox* CEAVESADD::NumberBox(QWidget* page, const char* name, int min, int max, const QString& tip) {
  QSpinBox* spin = Builders::Number(page, QLatin1String(name), min, max);
  SetToolTip(spin, tip);
  connect(spin, &QSpinBox::valueChanged, this, [this] { RefreshEDIDStructure(); });
  return spin;
}

// The box rounds its value to the given number of decimals. WriteControls has to call Shown with
// the same number to get the whole units the user sees.
QDoubleSpinBox* CEAVESADD::DecimalBox(QWidget* page, const char* name, double min, double max, int decimals,
                                      const QString& tip) {
  QDoubleSpinBox* spin = Builders::Decimal(page, QLatin1String(name), min, max, decimals);
  SetToolTip(spin, tip);
  connect(spin, &QDoubleSpinBox::valueChanged, this, [this] { RefreshEDIDStructure(); });
  return spin;
}

QCheckBox* CEAVESADD::CheckBox(QWidget* page, const char* name, const QString& text, const QString& tip) {
  QCheckBox* box = Builders::Check(page, QLatin1String(name), text);
  SetToolTip(box, tip);
  connect(box, &QCheckBox::toggled, this, [this] { RefreshEDIDStructure(); });
  return box;
}

// The limits follow the stored fields: lanes, version and release go up to 15 and the minimum
// clock up to 63, so their casts to a byte lose nothing.
void CEAVESADD::BuildInterfacePage(QTabWidget* tabs) {
  QFormLayout* form = nullptr;
  QWidget* page = Page(tabs, QStringLiteral("Interface"), &form);
  comboBoxInterfaceType = CodeList(
      page, "comboBoxInterfaceType",
      {"Analog", "LVDS (generic)", "RSDS (generic)", "DVI-D", "DVI-I, analog section", "DVI-I, digital section",
       "HDMI-A", "HDMI-B", "MDDI", "DisplayPort", "IEEE-1394", "M1, analog", "M1, digital"},
      QStringLiteral("Interface type"));
  form->addRow(QStringLiteral("Interface type:"), comboBoxInterfaceType);
  numericUpDownLaneNb = NumberBox(page, "numericUpDownLaneNb", 0, 15, QStringLiteral("Number of Lanes/Channels"));
  form->addRow(QStringLiteral("Lanes/Channels number:"), numericUpDownLaneNb);
  numericUpDownStdVersion =
      NumberBox(page, "numericUpDownStdVersion", 0, 15, QStringLiteral("Interface Standard Version"));
  numericUpDownStdRelease =
      NumberBox(page, "numericUpDownStdRelease", 0, 15, QStringLiteral("Interface Standard Release Number"));
  // Version and release are two separate fields that merely share a row of the form.
  auto* versionRow = new QHBoxLayout;
  versionRow->addWidget(numericUpDownStdVersion);
  versionRow->addWidget(numericUpDownStdRelease);
  versionRow->addStretch(1);
  form->addRow(QStringLiteral("Standard version/release:"), versionRow);
  comboBoxProtection = CodeList(page, "comboBoxProtection", {"None", "HDCP", "DTCP", "DPCP (DisplayPort)"},
                                QStringLiteral("Content Protection Support"));
  form->addRow(QStringLiteral("Content protection:"), comboBoxProtection);
  numericUpDownClkFreqMin =
      NumberBox(page, "numericUpDownClkFreqMin", 0, 63, QStringLiteral("Minimum Clock Frequency (range 0–63MHz)"));
  form->addRow(QStringLiteral("Clock freqency min:"), numericUpDownClkFreqMin);
  // Unlike the minimum, this limit does not fit a byte, which is why the value is stored in a
  // 16-bit field.
  numericUpDownClkFreqMax =
      NumberBox(page, "numericUpDownClkFreqMax", 0, 1023, QStringLiteral("Maximum Clock Frequency (range 0-1023MHz)"));
  form->addRow(QStringLiteral("Clock frequency max:"), numericUpDownClkFreqMax);
}

void CEAVESADD::BuildVideoFormatPage(QTabWidget* tabs) {
  QFormLayout* form = nullptr;
  QWidget* page = Page(tabs, QStringLiteral("Video Format"), &form);
  numericUpDownHPxlCnt =
      NumberBox(page, "numericUpDownHPxlCnt", 0, 65535, QStringLiteral("Device Native Horizontal pixel count"));
  form->addRow(QStringLiteral("Horizontal pixel count:"), numericUpDownHPxlCnt);
  numericUpDownVertPxlCnt =
      NumberBox(page, "numericUpDownVertPxlCnt", 0, 65535, QStringLiteral("Device Native Vertical pixel count"));
  form->addRow(QStringLiteral("Vertical pixel count:"), numericUpDownVertPxlCnt);
  // The stored byte counts hundredths above 1.00, so 0 to 255 covers exactly 1.00 to 3.55. A wider
  // range would overflow the byte when written.
  numericUpDownAspectRatio =
      DecimalBox(page, "numericUpDownAspectRatio", 1.00, 3.55, 2, QStringLiteral("Aspect Ratio (range 1.00 to 3.55)"));
  form->addRow(QStringLiteral("Aspect ratio:"), numericUpDownAspectRatio);
  comboBoxDefaultOrientation =
      CodeList(page, "comboBoxDefaultOrientation", {"Landscape", "Portrait", "Not fixed", "Undefined"},
               QStringLiteral("Default Orientation"));
  form->addRow(QStringLiteral("Default orientation:"), comboBoxDefaultOrientation);
  comboBoxRotationCap = CodeList(page, "comboBoxRotationCap",
                                 {QStringLiteral("None"), QStringLiteral("90° clockwise"),
                                  QStringLiteral("90° counterclockwise"), QStringLiteral("90° any direction")},
                                 QStringLiteral("Rotation Capability"));
  form->addRow(QStringLiteral("Rotation capability:"), comboBoxRotationCap);
  comboBox0PxlLocation =
      CodeList(page, "comboBox0PxlLocation",
               {"Upper left corner", "Upper right corner", "Lower left corner", "Lower right corner"},
               QStringLiteral("'Zero pixel' Location"));
  form->addRow(QStringLiteral("\"Zero pixel\" location:"), comboBox0PxlLocation);
  comboBoxScanDirection = CodeList(
      page, "comboBoxScanDirection",
      {"Not defined", "Fast scan=long axis - slow scan=short axis", "Fast scan=short axis - slow scan=long axis"},
      QStringLiteral("Scan Direction"));
  form->addRow(QStringLiteral("Scan direction:"), comboBoxScanDirection);
  comboBoxSubpxlLayout =
      CodeList(page, "comboBoxSubpxlLayout",
               {QStringLiteral("Not defined"), QStringLiteral("RGB vertical stripes"),
                QStringLiteral("RGB horizontal stripes"), QStringLiteral("Vertical stripes"),
                QStringLiteral("Horizontal stripes"), QStringLiteral("Quad subpixels, R top left, B bottom right"),
                QStringLiteral("Quad subpixels, R bottom left, B top right"), QStringLiteral("Delta RGB subpixels"),
                QStringLiteral("Mosaic"), QStringLiteral("Quad subpixels"), QStringLiteral("Five subpixels"),
                QStringLiteral("Six subpixels"), QStringLiteral("Clairvoyante, Inc. PenTile Matrix™")},
               QStringLiteral("Subpixel Information (Layout/Configuration)"));
  form->addRow(QStringLiteral("Subpixel layout:"), comboBoxSubpxlLayout);
  // Both pitches are stored as hundredths of a millimetre in a byte, so 2.55 is the highest value,
  // stored as 255.
  numericUpDownHorizontalPitch = DecimalBox(page, "numericUpDownHorizontalPitch", 0.0, 2.55, 2,
                                            QStringLiteral("Horizontal Dot/Pixel Pitch (range 0.00 to 2.55 mm)"));
  form->addRow(QStringLiteral("Horizontal pitch:"), numericUpDownHorizontalPitch);
  numericUpDownVerticalPitch = DecimalBox(page, "numericUpDownVerticalPitch", 0.0, 2.55, 2,
                                          QStringLiteral("Vertical Dot/Pixel Pitch (range 0.00 to 2.55 mm)"));
  form->addRow(QStringLiteral("Vertical pitch:"), numericUpDownVerticalPitch);
}

// This page is built without the Page helper because its controls sit in three group boxes, each
// with a form of its own, and not in one form for the whole tab.
void CEAVESADD::BuildMiscPage(QTabWidget* tabs) {
  auto* page = new QWidget(tabs);
  auto* miscLayout = new QVBoxLayout(page);
  tabs->addTab(page, QStringLiteral("Misc."));
  QGroupBox* misc = Builders::Group(page, QStringLiteral("groupBoxMisc"), QStringLiteral("Misc."));
  auto* form = new QFormLayout(misc);
  comboBoxDithering = CodeList(misc, "comboBoxDithering", {"None", "Spatial", "Temporal", "Spatial & temporal"},
                               QStringLiteral("Dithering"));
  form->addRow(QStringLiteral("Dithering:"), comboBoxDithering);
  checkBoxDirectDrive =
      CheckBox(misc, "checkBoxDirectDrive", QStringLiteral("Direct-drive:"), QStringLiteral("Direct-drive"));
  checkBoxOverdriveNotRecom = CheckBox(misc, "checkBoxOverdriveNotRecom", QStringLiteral("Overdrive not recommended:"),
                                       QStringLiteral("Overdrive not recommended"));
  checkBoxDeinterlacing =
      CheckBox(misc, "checkBoxDeinterlacing", QStringLiteral("Deinterlacing:"), QStringLiteral("Deinterlacing"));
  for (QCheckBox* box : {checkBoxDirectDrive, checkBoxOverdriveNotRecom, checkBoxDeinterlacing}) {
    box->setLayoutDirection(Qt::RightToLeft);  // caption before the box, as the captions end in ":"
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form->addRow(box);
  }
  QGroupBox* overscan =
      Builders::Group(page, QStringLiteral("groupBoxOverscan"), QStringLiteral("Overscan Information"));
  // The variable moves on to the next group's form; the earlier form stays with its group box.
  form = new QFormLayout(overscan);
  numericUpDownHorizontalOverscan = NumberBox(overscan, "numericUpDownHorizontalOverscan", 0, 15,
                                              QStringLiteral("Percentage of overscan in the horizontal direction"));
  form->addRow(QStringLiteral("Horizontal:"), numericUpDownHorizontalOverscan);
  numericUpDownVerticalOverscan = NumberBox(overscan, "numericUpDownVerticalOverscan", 0, 15,
                                            QStringLiteral("Percentage of overscan in the vertical direction"));
  form->addRow(QStringLiteral("Vertical:"), numericUpDownVerticalOverscan);
  QGroupBox* response = Builders::Group(page, QStringLiteral("groupBoxResponseTime"), QStringLiteral("Response Time"));
  form = new QFormLayout(response);
  numericUpDownResponseTimeValue = NumberBox(response, "numericUpDownResponseTimeValue", 0, 127,
                                             QStringLiteral("Response time value (range 0-127ms)"));
  form->addRow(QStringLiteral("Response time value:"), numericUpDownResponseTimeValue);
  radioButtonBlackWhite =
      Builders::Radio(response, QStringLiteral("radioButtonBlackWhite"), QStringLiteral("Black to White"));
  radioButtonWhiteBlack =
      Builders::Radio(response, QStringLiteral("radioButtonWhiteBlack"), QStringLiteral("White to Black"));
  // One of the two starts checked, and this is done before the signal is connected. Radio buttons
  // with the same parent exclude each other, so checking one clears the other.
  radioButtonBlackWhite->setChecked(true);
  SetToolTip(radioButtonBlackWhite,
             QStringLiteral("The value is for a 'black to white' (lower gray value to higher) transition"));
  SetToolTip(radioButtonWhiteBlack, QStringLiteral("The value is for a 'white to black' (higher to lower) transition"));
  form->addRow(radioButtonBlackWhite);
  form->addRow(radioButtonWhiteBlack);
  // Connecting one button of the pair is enough, because it toggles whenever the choice changes in
  // either direction. Connecting both would refresh twice for one click.
  connect(radioButtonWhiteBlack, &QRadioButton::toggled, this, [this] { RefreshEDIDStructure(); });
  // Two columns, so that the page fits the tab.
  auto* miscColumns = new QHBoxLayout;
  miscColumns->addWidget(misc, 0, Qt::AlignTop);
  auto* miscRight = new QVBoxLayout;
  miscRight->addWidget(overscan);
  miscRight->addWidget(response);
  miscRight->addStretch(1);
  miscColumns->addLayout(miscRight);
  miscColumns->addStretch(1);
  miscLayout->addLayout(miscColumns);
  miscLayout->addStretch(1);
}

void CEAVESADD::BuildAudioPage(QTabWidget* tabs) {
  QFormLayout* form = nullptr;
  QWidget* page = Page(tabs, QStringLiteral("Audio"), &form);
  checkBoxAudioVideoInt = CheckBox(page, "checkBoxAudioVideoInt", QStringLiteral("Audio on video interface:"),
                                   QStringLiteral("Audio support on video interface"));
  checkBoxSeparateAudioInputs = CheckBox(page, "checkBoxSeparateAudioInputs", QStringLiteral("Separate audio inputs"),
                                         QStringLiteral("Separate audio inputs provided"));
  checkBoxAudioInputOverride = CheckBox(page, "checkBoxAudioInputOverride", QStringLiteral("Audio  input override:"),
                                        QStringLiteral("Audio input override"));
  for (QCheckBox* box : {checkBoxAudioVideoInt, checkBoxSeparateAudioInputs, checkBoxAudioInputOverride}) {
    box->setLayoutDirection(Qt::RightToLeft);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form->addRow(box);
  }
  // The delay is signed, since the range reaches to both sides of zero, and it is stored in
  // milliseconds as shown.
  numericUpDownAudioDelay =
      NumberBox(page, "numericUpDownAudioDelay", -254, 254, QStringLiteral("Audio Delay (range -254 to 254ms)"));
  // The step applies to the arrows and the wheel, not to typed values.
  numericUpDownAudioDelay->setSingleStep(2);
  form->addRow(QStringLiteral("Audio delay:"), numericUpDownAudioDelay);
}

void CEAVESADD::BuildFrameRatePage(QTabWidget* tabs) {
  QFormLayout* form = nullptr;
  QWidget* page = Page(tabs, QStringLiteral("Frame Rate"), &form);
  comboBoxFrameRateConversion =
      CodeList(page, "comboBoxFrameRateConversion", {"None", "Single-buffering", "Double-buffering", "Interpolation"},
               QStringLiteral("Frame Rate/Mode Conversion"));
  form->addRow(QStringLiteral("Frame rate conversion:"), comboBoxFrameRateConversion);
  numericUpDownFrameRateRange =
      NumberBox(page, "numericUpDownFrameRateRange", 0, 63, QStringLiteral("Device Frame Rate Range (+-63Hz)"));
  form->addRow(QStringLiteral("Frame rate range:"), numericUpDownFrameRateRange);
  // The rate covers the full range of a byte and is stored as shown, without scale or offset.
  numericUpDownNominalRate = NumberBox(page, "numericUpDownNominalRate", 0, 255,
                                       QStringLiteral("Device Native or Nominal Rate (range 0-255Hz)"));
  form->addRow(QStringLiteral("Nominal rate:"), numericUpDownNominalRate);
}

void CEAVESADD::BuildColorPage(QTabWidget* tabs) {
  auto* page = new QWidget(tabs);
  auto* colorLayout = new QVBoxLayout(page);
  tabs->addTab(page, QStringLiteral("Color"));
  auto* form = new QFormLayout;
  colorLayout->addLayout(form);
  // Both depths are stored less one, so 1 to 16 becomes 0 to 15. The minimum of 1 keeps the
  // subtraction in WriteControls from going below zero.
  numericUpDownColorBitDepthInt =
      NumberBox(page, "numericUpDownColorBitDepthInt", 1, 16, QStringLiteral("Interface Color Bit Depth (range 1-16)"));
  form->addRow(QStringLiteral("Interface color bit depth:"), numericUpDownColorBitDepthInt);
  numericUpDownColorBitDepthDev = NumberBox(page, "numericUpDownColorBitDepthDev", 1, 16,
                                            QStringLiteral("Display Device Color Bit Depth (range 1-16)"));
  form->addRow(QStringLiteral("Device color bit depth:"), numericUpDownColorBitDepthDev);
  // Built without NumberBox, which would connect the plain refresh. A change of this count must
  // also enable or disable the primary boxes, so it has a handler of its own.
  numericUpDownAddChromaNb =
      Builders::Number(page, QStringLiteral("numericUpDownAddChromaNb"), 0, kVESADDMaxAddPrimary);
  SetToolTip(numericUpDownAddChromaNb, QStringLiteral("Number of Additional Primary Chromaticities"));
  connect(numericUpDownAddChromaNb, &QSpinBox::valueChanged, this, [this] { numericUpDownAddChromaNb_ValueChanged(); });
  form->addRow(QStringLiteral("Additional primary chromaticities:"), numericUpDownAddChromaNb);
  QGroupBox* primaries = Builders::Group(page, QStringLiteral("groupBoxAddPrimaries"),
                                         QStringLiteral("Additional Primary Chromaticities"));
  // The x coordinates beside the y coordinates.
  auto* primaryColumns = new QHBoxLayout(primaries);
  // One form for the x boxes and one for the y boxes. Adding them to the row gives them to the
  // group box, which then owns them.
  QFormLayout* axisForms[2] = {new QFormLayout, new QFormLayout};
  for (QFormLayout* axisForm : axisForms) primaryColumns->addLayout(axisForm);
  primaryColumns->addStretch(1);
  const char* names[6] = {"numericUpDownPrim4x", "numericUpDownPrim4y", "numericUpDownPrim5x",
                          "numericUpDownPrim5y", "numericUpDownPrim6x", "numericUpDownPrim6y"};
  for (int i = 0; i < 6; ++i) {
    // Numbering starts at 4: i = 3 gives primary 4 + 1 = 5 and, being odd, its y coordinate.
    const QString primary = QString::number(4 + i / 2);
    const QString axis = i % 2 == 0 ? QStringLiteral("x") : QStringLiteral("y");
    mpPrimary[i] =
        DecimalBox(primaries, names[i], 0.0, 0.999, 3,
                   QStringLiteral("Primary ") + primary + QStringLiteral(", ") + axis + QStringLiteral(" coordinate"));
    // The boxes start disabled, in line with a count of 0, and are enabled when the count is
    // raised or a block is loaded.
    mpPrimary[i]->setEnabled(false);
    axisForms[i % 2]->addRow(QStringLiteral("Primary ") + primary + QLatin1Char(' ') + axis + QLatin1Char(':'),
                             mpPrimary[i]);
  }
  colorLayout->addWidget(primaries);
  colorLayout->addStretch(1);
}

// Enables the two boxes of each primary within the count: with 2, indices 0 to 3 are enabled,
// which are primaries 4 and 5. The values in the boxes are not touched.
void CEAVESADD::EnablePrimaries(int count) {
  for (int i = 0; i < 6; ++i) mpPrimary[i]->setEnabled(i / 2 < count);
}

// The count and the enabled boxes are brought into step before the refresh.
void CEAVESADD::numericUpDownAddChromaNb_ValueChanged() {
  EnablePrimaries(numericUpDownAddChromaNb->value());
  RefreshEDIDStructure();
}

// Loads the block into the controls, undoing the scales and offsets that WriteControls applies.
// Without a block the controls keep what they show.
void CEAVESADD::FillControls() {
  const _CEAVESADDBLOCK* e = Element(&_CEAEXTENSION::pVESADDBlock_X);
  if (e == nullptr) return;
  CEARawCode::SelectCode(comboBoxInterfaceType, e->InterfaceType);
  numericUpDownLaneNb->setValue(e->LaneNb_UB);
  numericUpDownStdVersion->setValue(e->StdVersion_UB);
  numericUpDownStdRelease->setValue(e->StdRelease_UB);
  CEARawCode::SelectCode(comboBoxProtection, e->ContentProtection);
  numericUpDownClkFreqMin->setValue(e->MinClock_UB);
  numericUpDownClkFreqMax->setValue(e->MaxClock_UW);
  numericUpDownHPxlCnt->setValue(e->HPixelNb_UW);
  numericUpDownVertPxlCnt->setValue(e->VPixelNb_UW);
  // Stored hundredths above 1.00: 78 shows as 1.78.
  numericUpDownAspectRatio->setValue(e->AspectRatio_UB / 100.0 + 1.0);
  CEARawCode::SelectCode(comboBoxDefaultOrientation, e->Orientation);
  CEARawCode::SelectCode(comboBoxRotationCap, e->RotationCap);
  CEARawCode::SelectCode(comboBox0PxlLocation, e->ZeroPixelLocation);
  CEARawCode::SelectCode(comboBoxScanDirection, e->ScanDirection);
  CEARawCode::SelectCode(comboBoxSubpxlLayout, e->SubpixelLayout_UB);
  numericUpDownHorizontalPitch->setValue(e->HPitch_UB / 100.0);
  numericUpDownVerticalPitch->setValue(e->VPitch_UB / 100.0);
  CEARawCode::SelectCode(comboBoxDithering, e->Dithering);
  // The flags are compared with 1, so a field holding anything else shows as unchecked and is
  // written back as 0.
  checkBoxDirectDrive->setChecked(e->DirectDrive_B == 1);
  checkBoxOverdriveNotRecom->setChecked(e->OverdriveNotRecom_B == 1);
  checkBoxDeinterlacing->setChecked(e->Deinterlacing_B == 1);
  numericUpDownHorizontalOverscan->setValue(e->HOverscan_UB);
  numericUpDownVerticalOverscan->setValue(e->VOverscan_UB);
  numericUpDownResponseTimeValue->setValue(e->ResponseTime_UB);
  (e->WhiteToBlack_B == 1 ? radioButtonWhiteBlack : radioButtonBlackWhite)->setChecked(true);
  checkBoxAudioVideoInt->setChecked(e->AudioOnVideoInterface_B == 1);
  checkBoxSeparateAudioInputs->setChecked(e->SeparateAudioInputs_B == 1);
  checkBoxAudioInputOverride->setChecked(e->AudioInputOverride_B == 1);
  numericUpDownAudioDelay->setValue(e->AudioDelay_i);
  CEARawCode::SelectCode(comboBoxFrameRateConversion, e->FrameRateConversion);
  numericUpDownFrameRateRange->setValue(e->FrameRateRange_UB);
  numericUpDownNominalRate->setValue(e->NativeRate_UB);
  // A stored 7 means a depth of 8 bits; WriteControls subtracts the one again.
  numericUpDownColorBitDepthInt->setValue(e->InterfaceColorDepth_UB + 1);
  numericUpDownColorBitDepthDev->setValue(e->DeviceColorDepth_UB + 1);
  // A changed count runs its handler, which enables boxes by the count. The loops below then set
  // both the enabled state and the value of the boxes again, so the result does not depend on that
  // handler having run.
  numericUpDownAddChromaNb->setValue(e->AddPrimaryNb_UB);
  // The boxes are cleared first so that primaries beyond the count show 0.000 and keep nothing
  // from the block shown before.
  for (int i = 0; i < 6; ++i) {
    mpPrimary[i]->setEnabled(false);
    mpPrimary[i]->setValue(0.0);
  }
  // PrimaryField hands out writable pointers and so cannot take the const element; it works on a
  // local copy that is just read.
  _CEAVESADDBLOCK copy = *e;
  // The cap keeps a stored count above the maximum from running past the boxes.
  for (int i = 0; i < 2 * std::min<int>(e->AddPrimaryNb_UB, kVESADDMaxAddPrimary); ++i) {
    mpPrimary[i]->setEnabled(true);
    // The box rounds to three decimals, so code 321 (0.31348) shows as 0.313. The lost digits are
    // why WriteControls compares with the stored code before it converts.
    mpPrimary[i]->setValue(static_cast<double>(*PrimaryField(&copy, i)) / kPrimaryScale);
  }
}

// Stores the state of the controls in the block, whichever of them changed. A field shown in a
// control is therefore rewritten with each call, and the conversions must give back the stored
// value when the user changed nothing.
void CEAVESADD::WriteControls() {
  _CEAVESADDBLOCK* e = Element(&_CEAEXTENSION::pVESADDBlock_X);
  if (e == nullptr) return;
  // SelectedCode is given the stored code along with the list, so the field has to be read before
  // it is assigned. The cast turns the plain number back into the field's enum type.
  e->InterfaceType = static_cast<_CEAVESADDINTERFACETYPE>(CEARawCode::SelectedCode(comboBoxInterfaceType, e->InterfaceType));
  e->LaneNb_UB = static_cast<uint8_t>(numericUpDownLaneNb->value());
  e->StdVersion_UB = static_cast<uint8_t>(numericUpDownStdVersion->value());
  e->StdRelease_UB = static_cast<uint8_t>(numericUpDownStdRelease->value());
  e->ContentProtection =
      static_cast<_CEAVESADDCONTENTPROTECTION>(CEARawCode::SelectedCode(comboBoxProtection, e->ContentProtection));
  e->MinClock_UB = static_cast<uint8_t>(numericUpDownClkFreqMin->value());
  e->MaxClock_UW = static_cast<uint16_t>(numericUpDownClkFreqMax->value());
  e->HPixelNb_UW = static_cast<uint16_t>(numericUpDownHPxlCnt->value());
  e->VPixelNb_UW = static_cast<uint16_t>(numericUpDownVertPxlCnt->value());
  // Whole hundredths of the shown value: 1.15 is 115, not 114.99...
  e->AspectRatio_UB = static_cast<uint8_t>(Shown(numericUpDownAspectRatio->value(), 2) - 100);
  e->Orientation = static_cast<_CEAVESADDORIENTATION>(CEARawCode::SelectedCode(comboBoxDefaultOrientation, e->Orientation));
  e->RotationCap = static_cast<_CEAVESADDROTATIONCAP>(CEARawCode::SelectedCode(comboBoxRotationCap, e->RotationCap));
  e->ZeroPixelLocation =
      static_cast<_CEAVESADDZEROPXLLOCATION>(CEARawCode::SelectedCode(comboBox0PxlLocation, e->ZeroPixelLocation));
  e->ScanDirection =
      static_cast<_CEAVESADDSCANDIRECTION>(CEARawCode::SelectedCode(comboBoxScanDirection, e->ScanDirection));
  e->SubpixelLayout_UB = static_cast<uint8_t>(CEARawCode::SelectedCode(comboBoxSubpxlLayout, e->SubpixelLayout_UB));
  // Rounding matters here: 0.29 * 100 is slightly below 29 in a double, and a bare cast would
  // store 28.
  e->HPitch_UB = static_cast<uint8_t>(Shown(numericUpDownHorizontalPitch->value(), 2));
  e->VPitch_UB = static_cast<uint8_t>(Shown(numericUpDownVerticalPitch->value(), 2));
  e->Dithering = static_cast<_CEAVESADDDITHERING>(CEARawCode::SelectedCode(comboBoxDithering, e->Dithering));
  e->DirectDrive_B = checkBoxDirectDrive->isChecked() ? 1 : 0;
  e->OverdriveNotRecom_B = checkBoxOverdriveNotRecom->isChecked() ? 1 : 0;
  e->Deinterlacing_B = checkBoxDeinterlacing->isChecked() ? 1 : 0;
  e->HOverscan_UB = static_cast<uint8_t>(numericUpDownHorizontalOverscan->value());
  e->VOverscan_UB = static_cast<uint8_t>(numericUpDownVerticalOverscan->value());
  e->ResponseTime_UB = static_cast<uint8_t>(numericUpDownResponseTimeValue->value());
  // The two radio buttons exclude each other, so reading one of them is enough.
  e->WhiteToBlack_B = radioButtonWhiteBlack->isChecked() ? 1 : 0;
  e->AudioOnVideoInterface_B = checkBoxAudioVideoInt->isChecked() ? 1 : 0;
  e->SeparateAudioInputs_B = checkBoxSeparateAudioInputs->isChecked() ? 1 : 0;
  e->AudioInputOverride_B = checkBoxAudioInputOverride->isChecked() ? 1 : 0;
  e->AudioDelay_i = numericUpDownAudioDelay->value();
  e->FrameRateConversion = static_cast<_CEAVESADDFRAMERATECONVERSIONMODE>(
      CEARawCode::SelectedCode(comboBoxFrameRateConversion, e->FrameRateConversion));
  e->FrameRateRange_UB = static_cast<uint8_t>(numericUpDownFrameRateRange->value());
  e->NativeRate_UB = static_cast<uint8_t>(numericUpDownNominalRate->value());
  // A shown depth of 8 is stored as 7.
  e->InterfaceColorDepth_UB = static_cast<uint8_t>(numericUpDownColorBitDepthInt->value() - 1);
  e->DeviceColorDepth_UB = static_cast<uint8_t>(numericUpDownColorBitDepthDev->value() - 1);
  const int count = numericUpDownAddChromaNb->value();
  e->AddPrimaryNb_UB = static_cast<uint8_t>(count);
  for (int i = 0; i < 6; ++i) {
    uint16_t* field = PrimaryField(e, i);
    // The old code is read before the field is cleared, because it is needed below to tell whether
    // the user changed the box.
    const uint16_t stored = *field;
    *field = 0;
    // Primaries beyond the count stay at zero: with a count of 1, indices 0 and 1 are kept and 2
    // to 5 are cleared.
    if (i / 2 >= count) continue;
    const int shown = Shown(mpPrimary[i]->value(), 3);
    // A coordinate the user left as it was shown keeps its code: 64/1024 shows as 0.062 or
    // 0.063, and neither converts back to 64.
    const double asShown = mpPrimary[i]->valueFromText(mpPrimary[i]->textFromValue(double(stored) / kPrimaryScale));
    // Both sides are compared in whole thousandths. If the box for code 321 is changed from 0.313
    // to 0.314, 313 and 314 differ and PrimaryCode(314) stores 322. A stored 0 needs no
    // protection, since 0.000 converts to 0 again.
    const bool untouched = stored != 0 && Shown(asShown, 3) == shown;
    *field = untouched ? stored : PrimaryCode(shown);
  }
}
