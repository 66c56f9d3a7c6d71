/*
 * Edits the fields of an HDMI Forum vendor-specific block on three tabs. The working state is
 * mFields_X, which FillControls decodes from the element; the widgets are a view of it. A user
 * change runs through a connected lambda into ApplyEdit, which edits a copy of the fields, hands
 * the old and new block lengths to the base class, and supplies WriteFields as the step that
 * encodes the copy and adopts it. ShowFields then redraws the widgets from mFields_X, whether or
 * not the write took place. mEvenDisabled_b has to be set while widgets are filled, because Qt
 * setters emit the same signals as user input.
 */
#include "pages/cea/CEAHFVSDB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"
#include "widgets/PageLayout.h"

namespace {

// The position in the list is the code stored in the upper four bits of FRL_UB, so entries must
// not be reordered. Codes 7 to 15 have no text and are shown as no selection.
const char* const kFRLTexts[] = {"Fixed Rate Link not supported", "3 Gbps per Lane on 3 Lanes ",
                                 "6 Gbps per Lane on 3 Lanes",    "6 Gbps per Lane on 4 Lanes",
                                 "8 Gbps per Lane on 4 Lanes",    "10 Gbps per Lane on 4 Lanes",
                                 "12 Gbps per Lane on 4 Lanes"};
// Texts for the upper four bits of DSC_UB[1], again by position. The entry count is passed by hand
// where the combo is built, so a new text needs that number changed too.
const char* const kDSCFRLTexts[] = {"Not Supported", "3 Gbps", "6 Gbps 3 Lanes", "6 Gbps 4 Lanes",
                                    "8 Gbps",        "10 Gbps", "12 Gbps"};
// Texts for the lower four bits of DSC_UB[1]. Eight entries cover codes 0 to 7; a stored 8 to 15
// leaves the combo unselected.
const char* const kSliceTexts[] = {"VESA DSC 1.2a not supported",
                                   "1 slice up to 340Mhz pixel clock per slice",
                                   "2 slice up to 340Mhz pixel clock per slice",
                                   "4 slice up to 340Mhz pixel clock per slice",
                                   "8 slice up to 340Mhz pixel clock per slice",
                                   "8 slice up to 400Mhz pixel clock per slice",
                                   "12 slice up to 400Mhz pixel clock per slice",
                                   "16 slice up to 400Mhz pixel clock per slice"};

// Ties one check box to the bits it edits. The loops over these tables create the box, set its
// tool tip, connect it and refresh it, so the box at index i of a vector belongs to row i of its
// table.
struct Flag {
  const char* Name;
  const char* Text;
  uint8_t Mask;
  const char* Tip;
};
// Byte 6.
constexpr std::array<Flag, 6> kFlags = {{
    {"checkBoxSCDCPresent", "SCDC Present", 0x80, "SCDC functionality support"},
    {"checkBoxRRCapable", "RR Capable", 0x40, "SCDC Read Request support"},
    {"checkBoxLTE340McscScramble", "LTE 340Mcsc Scramble", 0x08,
     "Less than or equal to 340 Mcsc scrambling support indication"},
    {"checkBoxIndependentView", "Independent View", 0x04, "3D Independent View signaling in the HF-VSIF support"},
    {"checkBoxDualView", "Dual View", 0x02, "3D Dual View signaling in the HF-VSIF support"},
    {"checkBox3DOSDDisparity", "3D OSD Disparity", 0x01, "3D OSD Disparity indication in the HF-VSIF support"},
}};
// Byte 7 bits 2..0.
constexpr std::array<Flag, 3> kDC420 = {{
    {"checkBoxDC48bits420", "DC 48 bits 4:2:0", 0x04, "16-bits/component Deep Color 4:2:0 Pixel Encoding support"},
    {"checkBoxDC36bits420", "DC 36 bits 4:2:0", 0x02, "12-bits/component Deep Color 4:2:0 Pixel Encoding support"},
    {"checkBoxDC30bits420", "DC 30 bits 4:2:0", 0x01, "10-bits/component Deep Color 4:2:0 Pixel Encoding support"},
}};
// Byte 8.
constexpr std::array<Flag, 6> kAdditional = {{
    {"checkBoxMDelta", "M Delta", 0x20, "Indicates the degree of anticipation and compensation for frame-to-frame variation"},
    {"checkBoxCinemaVRR", "CinemaVRR", 0x10,
     "Fractional and integer media rates that lie below the specified VRR Min when VRR is enabled and M_CONST is in use"},
    {"checkBoxCNMVRR", "CNMVRR", 0x08, "Negative M VRR values when VRR and FVA are enabled support"},
    {"checkBoxFVA", "FVA", 0x04, "Fast Vactive support"},
    {"checkBoxALLM", "ALLM", 0x02, "Auto Low-Latency Mode support"},
    {"checkBoxFAPAStartLocation", "FAPA Start Location", 0x01,
     "FAPA beginning on the first video Blanck Pixel immediatly\n following the first ActiveVideo Pixel of a video "
     "frame/field support"},
}};
// CNMVRR and FVA also need masks of their own because switching FVA off clears CNMVRR. The values
// must match the rows in kAdditional.
constexpr uint8_t kCNMVRRMask = 0x08;
constexpr uint8_t kFVAMask = 0x04;
// Byte 11.
constexpr uint8_t kDSC1p2Mask = 0x80;
// Kept out of kDSCCaps so that the loops which connect, enable and clear the capability boxes pass
// this bit by.
constexpr uint8_t kDSC16BpcMask = 0x04;
// The row order matters: BuildDSCPage places these boxes in the grid by fixed index, 0 to 3.
constexpr std::array<Flag, 4> kDSCCaps = {{
    {"checkBoxDSC10Bpc", "DSC 10 bpc", 0x01, "Indicates Compressed VideoTransport of 10 bpc video support"},
    {"checkBoxDSC12Bpc", "DSC 12 bpc", 0x02, "Indicates Compressed VideoTransport of 12 bpc video support"},
    {"checkBoxDSCAllBpp", "DSC All bpp", 0x08,
     "Indicates Decoding of Compressed Video Transport at any valid 1/16th bit bpp setting support"},
    {"checkBoxDSCNative420", "DSC Native 420", 0x40, "Indicates decoding of compressed Video Timings using 4:2:0 support"},
}};
// The four masks of kDSCCaps combined, 0x4B. ClearDSC relies on it, so a capability added to the
// table has to be added here as well.
constexpr uint8_t kDSCCapsMask = 0x01 | 0x02 | 0x08 | 0x40;
// The chunk size takes the low six bits of DSC_UB[2], which matches the 0 to 63 range of its spin
// box. Edits go through this mask so that the upper two bits stay as read.
constexpr uint8_t kChunkMask = 0x3F;

// These selectors name a byte inside whatever fields object they are given. ConnectFlag needs that
// because an edit works on a temporary copy, so a fixed pointer into mFields_X would bypass it.
uint8_t* FlagsByte(HFVSDBFields& f) { return &f.Flags_UB; }
uint8_t* FRLByte(HFVSDBFields& f) { return &f.FRL_UB; }
uint8_t* AdditionalByte(HFVSDBFields& f) { return &f.Additional_UB; }
uint8_t* DSCByte(HFVSDBFields& f) { return &f.DSC_UB[0]; }

// A list of the `count` texts of a code, by position.
QComboBox* CodeList(QWidget* parent, const char* name, const char* const* texts, int count) {
  // The array arrives as a bare pointer, so `count` must not exceed the number of texts or the
  // loop reads past the end.
  QStringList items;
  for (int i = 0; i < count; ++i) items << QLatin1String(texts[i]);
  return Builders::List(parent, QLatin1String(name), items);
}

// A code that no item names leaves the combo without a selection; the code itself stays.
void ShowCode(QComboBox* box, int code) { box->setCurrentIndex(code < box->count() ? code : -1); }

// The range is set before the value because a spin box clamps to its current range. With bounds 0
// and 0 and a stored 120, the range becomes 0 to 120 and the box shows 120; a value within the
// bounds leaves them as given.
void ShowStored(QSpinBox* box, int low, int high, int value) {
  box->setRange(std::min(low, value), std::max(high, value));
  box->setValue(value);
}

}  // namespace

// The order of the calls matters: the page builders create the widgets and fill the vectors that
// SetToolTips, ConnectHandlers and ShowFields then use without checking for null.
CEAHFVSDB::CEAHFVSDB(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  // Tight margins throughout, so that the editor fits the block's tab.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(BuildIEEEId());
  tabControlHF = new QTabWidget(this);
  tabControlHF->setObjectName(QStringLiteral("tabControlHF"));
  layout->addWidget(tabControlHF);
  tabControlHF->addTab(BuildMiscPage(), QStringLiteral("Misc"));
  tabControlHF->addTab(BuildVRRPage(), QStringLiteral("VRR"));
  tabControlHF->addTab(BuildDSCPage(), QStringLiteral("DSC"));
  layout->addStretch();
  SetToolTips();
  ConnectHandlers();

  // A new editor stands for the block just added (its default element) until it is refreshed.
  _CEAVENDORSPECBLOCK fresh{};
  DefaultHFVendorSpecBlock(&fresh);
  mFields_X = DecodeHFVSDB(fresh);
  // The handlers are already connected at this point, so without the guard the first fill would be
  // taken for a series of user edits.
  const FlagGuard silent(mEvenDisabled_b);
  ShowFields();
}

QGroupBox* CEAHFVSDB::BuildIEEEId() {
  QGroupBox* ieee = Builders::Group(this, QStringLiteral("groupBoxIEEEId"), QStringLiteral("IEEE ID"));
  auto* ieeeLayout = PageLayout::Tight(new QHBoxLayout(ieee));
  textBoxIEEEId = new QLineEdit(QStringLiteral("0xC45DD8"), ieee);
  textBoxIEEEId->setObjectName(QStringLiteral("textBoxIEEEId"));
  textBoxIEEEId->setReadOnly(true);
  // Measured with seven of the wide letter W, so the six hexadecimal digits fit in whatever font
  // is in use.
  textBoxIEEEId->setFixedWidth(textBoxIEEEId->fontMetrics().horizontalAdvance(QStringLiteral("0xWWWWWWW")));
  ieeeLayout->addWidget(textBoxIEEEId);
  ieeeLayout->addStretch();
  return ieee;
}

// The page is created without a parent; adding it to the tab widget hands over its ownership. The
// boxes are pushed in table order, which the later loops over mFlags_O, mDC420_O and mAdditional_O
// depend on.
QWidget* CEAHFVSDB::BuildMiscPage() {
  auto* misc = new QWidget;
  misc->setObjectName(QStringLiteral("tabPageMisc"));
  auto* miscLayout = PageLayout::Tight(new QGridLayout(misc));
  auto* rates = new QFormLayout;
  rates->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  // The full byte range is allowed. By the tool tip's rule of 5 MHz per step, a value of 68 stands
  // for 340 MHz.
  numericUpDownMaxTMDS = Builders::Number(misc, QStringLiteral("numericUpDownMaxTMDS"), 0, 255);
  rates->addRow(QStringLiteral("Max TMDS Character Rate:"), numericUpDownMaxTMDS);
  comboBoxMaxFRLRate = CodeList(misc, "comboBoxMaxFRLRate", kFRLTexts, 7);
  rates->addRow(QStringLiteral("Max FRL Rate:"), comboBoxMaxFRLRate);
  miscLayout->addLayout(rates, 0, 0, 1, 3);
  int row = 1;
  for (std::size_t i = 0; i < kFlags.size(); ++i) {
    QCheckBox* box = Builders::Check(misc, kFlags[i].Name, kFlags[i].Text);
    mFlags_O.push_back(box);
    // Three boxes to a row: with row at 1, index 4 lands in row 1 + 4 / 3 = 2, column 4 % 3 = 1.
    miscLayout->addWidget(box, row + static_cast<int>(i) / 3, static_cast<int>(i) % 3);
  }
  // Skips the two rows that the six flag boxes fill. A seventh entry in kFlags would share a row
  // with the 4:2:0 boxes unless this step grows.
  row += 2;
  for (std::size_t i = 0; i < kDC420.size(); ++i) {
    QCheckBox* box = Builders::Check(misc, kDC420[i].Name, kDC420[i].Text);
    mDC420_O.push_back(box);
    miscLayout->addWidget(box, row, static_cast<int>(i));
  }
  ++row;
  checkBoxEnableAdditionalFields =
      Builders::Check(misc, QStringLiteral("checkBoxEnableAdditionalFields"), QStringLiteral("Enable add. fields"));
  miscLayout->addWidget(checkBoxEnableAdditionalFields, row++, 0, 1, 3);
  for (std::size_t i = 0; i < kAdditional.size(); ++i) {
    QCheckBox* box = Builders::Check(misc, kAdditional[i].Name, kAdditional[i].Text);
    mAdditional_O.push_back(box);
    miscLayout->addWidget(box, row + static_cast<int>(i) / 3, static_cast<int>(i) % 3);
  }
  // Fixed positions in kAdditional: row 2 is CNMVRR and row 3 is FVA. Reordering that table
  // without changing these indices would attach the FVA rule to the wrong boxes.
  checkBoxCNMVRR = mAdditional_O[2];
  checkBoxFVA = mAdditional_O[3];
  // The additional boxes fill `row` and `row + 1`; the empty row after them takes up the spare
  // height so the boxes stay together at the top.
  miscLayout->setRowStretch(row + 2, 1);
  return misc;
}

QWidget* CEAHFVSDB::BuildVRRPage() {
  auto* vrr = new QWidget;
  vrr->setObjectName(QStringLiteral("tabPageVRR"));
  auto* vrrLayout = PageLayout::Tight(new QFormLayout(vrr));
  vrrLayout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  checkBoxEnableVRRMinMaxFields =
      Builders::Check(vrr, QStringLiteral("checkBoxEnableVRRMinMaxFields"), QStringLiteral("Enable VRR fields"));
  vrrLayout->addRow(checkBoxEnableVRRMinMaxFields);
  numericUpDownVRRMin = Builders::Number(vrr, QStringLiteral("numericUpDownVRRMin"), 0, kHFVRRMinMax);
  // The 0 to 0 range is a placeholder. ShowFields sets the real one, which depends on the stored
  // minimum.
  numericUpDownVRRMax = Builders::Number(vrr, QStringLiteral("numericUpDownVRRMax"), 0, 0);
  vrrLayout->addRow(QStringLiteral("VRR Min:"), numericUpDownVRRMin);
  vrrLayout->addRow(QStringLiteral("VRRMax:"), numericUpDownVRRMax);
  return vrr;
}

QWidget* CEAHFVSDB::BuildDSCPage() {
  auto* dsc = new QWidget;
  dsc->setObjectName(QStringLiteral("tabPageDSC"));
  auto* dscLayout = PageLayout::Tight(new QGridLayout(dsc));
  checkBoxEnableDSCFields =
      Builders::Check(dsc, QStringLiteral("checkBoxEnableDSCFields"), QStringLiteral("Enable DSC fields"));
  dscLayout->addWidget(checkBoxEnableDSCFields, 0, 0, 1, 3);
  checkBoxDSC1p2 = Builders::Check(dsc, QStringLiteral("checkBoxDSC1p2"), QStringLiteral("DSC 1p2"));
  dscLayout->addWidget(checkBoxDSC1p2, 1, 0);
  // All four boxes are created first, in table order, so that mDSCCaps_O keeps the indices of
  // kDSCCaps even though the grid below shows them in another order.
  for (const Flag& cap : kDSCCaps) mDSCCaps_O.push_back(Builders::Check(dsc, cap.Name, cap.Text));
  checkBoxDSC16Bpc = Builders::Check(dsc, QStringLiteral("checkBoxDSC16Bpc"), QStringLiteral("DSC 16 bpc"));
  dscLayout->addWidget(mDSCCaps_O[3], 1, 1);
  dscLayout->addWidget(mDSCCaps_O[2], 1, 2);
  dscLayout->addWidget(checkBoxDSC16Bpc, 2, 0);
  dscLayout->addWidget(mDSCCaps_O[1], 2, 1);
  dscLayout->addWidget(mDSCCaps_O[0], 2, 2);
  auto* dscForm = new QFormLayout;
  dscForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  comboBoxDSCMaxFRLRate = CodeList(dsc, "comboBoxDSCMaxFRLRate", kDSCFRLTexts, 7);
  comboBoxDSCMaxSlices = CodeList(dsc, "comboBoxDSCMaxSlices", kSliceTexts, 8);
  numericUpDownDSCTotalChunkKByte = Builders::Number(dsc, QStringLiteral("numericUpDownDSCTotalChunkKByte"), 0, 63);
  dscForm->addRow(QStringLiteral("DSC Max FRL Rate:"), comboBoxDSCMaxFRLRate);
  dscForm->addRow(QStringLiteral("DSC Max Slices:"), comboBoxDSCMaxSlices);
  dscForm->addRow(QStringLiteral("DSC Total Chunk KByte:"), numericUpDownDSCTotalChunkKByte);
  dscLayout->addLayout(dscForm, 3, 0, 1, 3);
  dscLayout->setRowStretch(4, 1);
  return dsc;
}

void CEAHFVSDB::SetToolTips() {
  SetToolTip(textBoxIEEEId, QStringLiteral("24-bit IEEE Organizationally Unique Identifier (OUI = 0xC45DD8)"));
  SetToolTip(numericUpDownMaxTMDS, QStringLiteral("Indicates the maximum TMDS Character Rate supported.\nMax rate = "
                                                  "Max TMDS Character Rate * 5MHz"));
  SetToolTip(comboBoxMaxFRLRate, QStringLiteral("Indicates the level of Fixed Rate Link support"));
  for (std::size_t i = 0; i < kFlags.size(); ++i) SetToolTip(mFlags_O[i], QLatin1String(kFlags[i].Tip));
  for (std::size_t i = 0; i < kDC420.size(); ++i) SetToolTip(mDC420_O[i], QLatin1String(kDC420[i].Tip));
  for (std::size_t i = 0; i < kAdditional.size(); ++i) SetToolTip(mAdditional_O[i], QLatin1String(kAdditional[i].Tip));
  SetToolTip(numericUpDownVRRMin, QStringLiteral("Indicates the lowest framerate in Hz using Variable Refresh Rate supported"));
  SetToolTip(numericUpDownVRRMax, QStringLiteral("Indicates the max framerate in Hz using Variable Refresh Rate supported"));
  SetToolTip(checkBoxDSC1p2, QStringLiteral("Indicates VESA DSC 1.2a compression support"));
  for (std::size_t i = 0; i < kDSCCaps.size(); ++i) SetToolTip(mDSCCaps_O[i], QLatin1String(kDSCCaps[i].Tip));
  SetToolTip(checkBoxDSC16Bpc, QStringLiteral("Indicates Compressed VideoTransport of 16 bpc video support"));
  SetToolTip(comboBoxDSCMaxSlices, QStringLiteral("Indicates maximum number of horizontal Slice and maximum pixel "
                                                  "clock per slice supported"));
  SetToolTip(comboBoxDSCMaxFRLRate, QStringLiteral("Indicates maximum FRL_Rate supported for Compressed Video Transport"));
  SetToolTip(numericUpDownDSCTotalChunkKByte,
             QStringLiteral("Indicates the maximum total number of bytes in Line of Chunks supported"));
}

// Every lambda tests mEvenDisabled_b, so filling the widgets from code does not loop back into an
// edit. Widgets that change one value call ApplyEdit directly; those that also affect other fields
// or block parts go to a named handler.
void CEAHFVSDB::ConnectHandlers() {
  connect(numericUpDownMaxTMDS, &QSpinBox::valueChanged, this, [this](int v) {
    if (!mEvenDisabled_b) ApplyEdit([v](HFVSDBFields& f) { f.MaxTMDSRate_UB = static_cast<uint8_t>(v); });
  });
  connect(comboBoxMaxFRLRate, &QComboBox::currentIndexChanged, this, [this](int i) {
    // Index -1 means no selection, which ShowCode sets for a code without a text. It has to be
    // ignored here, since a cast to uint8_t would turn it into 255. The 0xF0 mask leaves the low
    // bits, where the 4:2:0 flags live, alone.
    if (!mEvenDisabled_b && i >= 0) ApplyEdit([i](HFVSDBFields& f) { SetVSDBBits(f.FRL_UB, 0xF0, static_cast<uint8_t>(i)); });
  });
  for (std::size_t i = 0; i < kFlags.size(); ++i) ConnectFlag(mFlags_O[i], FlagsByte, kFlags[i].Mask);
  for (std::size_t i = 0; i < kDC420.size(); ++i) ConnectFlag(mDC420_O[i], FRLByte, kDC420[i].Mask);
  for (std::size_t i = 0; i < kAdditional.size(); ++i) {
    // FVA is left out because it has its own handler, connected below. Connecting it here too
    // would apply two edits for one click.
    if (mAdditional_O[i] != checkBoxFVA) ConnectFlag(mAdditional_O[i], AdditionalByte, kAdditional[i].Mask);
  }
  for (std::size_t i = 0; i < kDSCCaps.size(); ++i) ConnectFlag(mDSCCaps_O[i], DSCByte, kDSCCaps[i].Mask);
  connect(numericUpDownVRRMax, &QSpinBox::valueChanged, this, [this](int v) {
    if (!mEvenDisabled_b) ApplyEdit([v](HFVSDBFields& f) { f.SetVRRMax(static_cast<uint16_t>(v)); });
  });
  connect(numericUpDownVRRMin, &QSpinBox::valueChanged, this, [this](int v) {
    if (!mEvenDisabled_b) numericUpDownVRRMin_ValueChanged(v);
  });
  connect(comboBoxDSCMaxFRLRate, &QComboBox::currentIndexChanged, this, [this](int i) {
    // This code and the slice code share DSC_UB[1]. The masks 0xF0 and 0x0F keep an edit of one
    // from altering the other.
    if (!mEvenDisabled_b && i >= 0) ApplyEdit([i](HFVSDBFields& f) { SetVSDBBits(f.DSC_UB[1], 0xF0, static_cast<uint8_t>(i)); });
  });
  connect(comboBoxDSCMaxSlices, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!mEvenDisabled_b && i >= 0) ApplyEdit([i](HFVSDBFields& f) { SetVSDBBits(f.DSC_UB[1], 0x0F, static_cast<uint8_t>(i)); });
  });
  connect(numericUpDownDSCTotalChunkKByte, &QSpinBox::valueChanged, this, [this](int v) {
    if (!mEvenDisabled_b) ApplyEdit([v](HFVSDBFields& f) { SetVSDBBits(f.DSC_UB[2], kChunkMask, static_cast<uint8_t>(v)); });
  });
  ConnectCheck(checkBoxEnableAdditionalFields, &CEAHFVSDB::checkBoxEnableAdditionalFields_CheckedChanged);
  ConnectCheck(checkBoxFVA, &CEAHFVSDB::checkBoxFVA_CheckedChanged);
  ConnectCheck(checkBoxEnableVRRMinMaxFields, &CEAHFVSDB::checkBoxEnableVRRMinMaxFields_CheckedChanged);
  ConnectCheck(checkBoxEnableDSCFields, &CEAHFVSDB::checkBoxEnableDSCFields_CheckedChanged);
  ConnectCheck(checkBoxDSC1p2, &CEAHFVSDB::checkBoxDSC1p2_CheckedChanged);
}

// Connects a box whose change touches nothing but its own bit. `byte` is called inside the edit,
// so it picks the byte from the copy that ApplyEdit is working on.
void CEAHFVSDB::ConnectFlag(QCheckBox* box, uint8_t* (*byte)(HFVSDBFields&), uint8_t mask) {
  connect(box, &QCheckBox::toggled, this, [this, byte, mask](bool on) {
    if (!mEvenDisabled_b) ApplyEdit([byte, mask, on](HFVSDBFields& f) { SetVSDBBit(*byte(f), mask, on); });
  });
}

// Connects a box to a member handler that may change several fields at once. The guard test sits
// here, which keeps it out of the handlers; ApplyEdit repeats it for handlers that are called
// directly.
void CEAHFVSDB::ConnectCheck(QCheckBox* box, void (CEAHFVSDB::*handler)(bool)) {
  connect(box, &QCheckBox::toggled, this, [this, handler](bool checked) {
    if (!mEvenDisabled_b) (this->*handler)(checked);
  });
}

void CEAHFVSDB::FillControls() {
  const _CEAVENDORSPECBLOCK* element = Element(&_CEAEXTENSION::pVendorSpecBlock_X);
  // Without an element the fields and widgets keep what they last held.
  if (element == nullptr) return;
  mFields_X = DecodeHFVSDB(*element);
  ShowFields();
}

// Writes the held fields rather than reading the widgets back. A widget cannot show everything: a
// rate code of 9 has no combo entry, and some bits have no box, so a read-back would lose them.
void CEAHFVSDB::WriteControls() { WriteFields(mFields_X); }

void CEAHFVSDB::WriteFields(const HFVSDBFields& fields) {
  _CEAVENDORSPECBLOCK* element = Element(&_CEAEXTENSION::pVendorSpecBlock_X);
  // The fields are adopted only after a successful encode, so mFields_X does not run ahead of the
  // block when the element is absent or the encoder refuses.
  if (element != nullptr && EncodeHFVSDB(fields, element)) mFields_X = fields;
}

// The single path for user changes. It works out the length the block would have after the edit
// and leaves it to the base class to resize and run the write, so a handler needs no space check
// of its own.
void CEAHFVSDB::ApplyEdit(const Edit& edit) {
  const _CEAVENDORSPECBLOCK* element = Element(&_CEAEXTENSION::pVendorSpecBlock_X);
  if (mEvenDisabled_b || element == nullptr) return;
  // A copy is edited so that a refused change leaves mFields_X untouched and there is nothing to
  // undo.
  HFVSDBFields next = mFields_X;
  edit(next);
  // The block's own 5-bit length is the only limit.
  RefreshEDIDStructureResized(element->Length_UB, HFVSDBLength(next), kVendorSpecMaxLength,
                              [this, &next] { WriteFields(next); });
  // Redrawing after every edit does two jobs: it puts a widget back when the change was refused,
  // and it shows fields that the edit changed as a side effect, such as the maximum rate after the
  // minimum is set to 0.
  const FlagGuard silent(mEvenDisabled_b);
  ShowFields();
}

// Copies mFields_X into the widgets. The setters emit change signals, so mEvenDisabled_b must be
// set during the call; otherwise the first changed widget would start an edit with the page half
// filled.
void CEAHFVSDB::ShowFields() {
  const HFVSDBFields& f = mFields_X;
  numericUpDownMaxTMDS->setValue(f.MaxTMDSRate_UB);
  for (std::size_t i = 0; i < kFlags.size(); ++i) mFlags_O[i]->setChecked(VSDBBit(f.Flags_UB, kFlags[i].Mask));
  ShowCode(comboBoxMaxFRLRate, f.FRL_UB >> 4);
  for (std::size_t i = 0; i < kDC420.size(); ++i) mDC420_O[i]->setChecked(VSDBBit(f.FRL_UB, kDC420[i].Mask));
  checkBoxEnableAdditionalFields->setChecked(f.Additional_b);
  for (std::size_t i = 0; i < kAdditional.size(); ++i) {
    mAdditional_O[i]->setChecked(VSDBBit(f.Additional_UB, kAdditional[i].Mask));
  }
  checkBoxEnableVRRMinMaxFields->setChecked(f.VRR_b);
  // A stored value outside the typing range widens the range, so the box shows it rather
  // than the nearest bound.
  ShowStored(numericUpDownVRRMin, 0, kHFVRRMinMax, f.VRRMin());
  // The minimum decides the range of the maximum. At 0 the maximum has no typing range beyond a
  // stored value; otherwise it runs from kHFVRRMaxLow to kHFVRRMaxHigh, widened if the stored
  // value lies outside.
  if (f.VRRMin() == 0) {
    ShowStored(numericUpDownVRRMax, 0, 0, f.VRRMax());
  } else {
    ShowStored(numericUpDownVRRMax, kHFVRRMaxLow, kHFVRRMaxHigh, f.VRRMax());
  }
  checkBoxEnableDSCFields->setChecked(f.DSC_b);
  checkBoxDSC1p2->setChecked(VSDBBit(f.DSC_UB[0], kDSC1p2Mask));
  for (std::size_t i = 0; i < kDSCCaps.size(); ++i) mDSCCaps_O[i]->setChecked(VSDBBit(f.DSC_UB[0], kDSCCaps[i].Mask));
  // No widget edits DSC_16bpc; the box shows the bit as read and the bit is written back as read.
  checkBoxDSC16Bpc->setChecked(VSDBBit(f.DSC_UB[0], kDSC16BpcMask));
  ShowCode(comboBoxDSCMaxFRLRate, f.DSC_UB[1] >> 4);
  ShowCode(comboBoxDSCMaxSlices, f.DSC_UB[1] & 0x0F);
  numericUpDownDSCTotalChunkKByte->setValue(f.DSC_UB[2] & kChunkMask);
  UpdateEnabling();
}

// Derives the enabled state from what the widgets show, so it has to run after they are filled;
// ShowFields calls it last.
void CEAHFVSDB::UpdateEnabling() {
  const bool additional = checkBoxEnableAdditionalFields->isChecked();
  for (QCheckBox* box : mAdditional_O) box->setEnabled(additional);
  // Has to follow the loop, which has just enabled this box along with the others. CNMVRR can be
  // edited only while FVA is checked.
  checkBoxCNMVRR->setEnabled(additional && checkBoxFVA->isChecked());
  const bool vrr = checkBoxEnableVRRMinMaxFields->isChecked();
  numericUpDownVRRMin->setEnabled(vrr);
  // With a minimum of 0 the maximum stays locked. Typing a minimum above 0 unlocks it through the
  // redraw at the end of ApplyEdit.
  numericUpDownVRRMax->setEnabled(vrr && numericUpDownVRRMin->value() != 0);
  const bool dsc = checkBoxEnableDSCFields->isChecked();
  checkBoxDSC1p2->setEnabled(dsc);
  // Two switches in a row: the DSC fields must be enabled and DSC 1p2 checked before the
  // capabilities, codes and chunk size can be edited.
  const bool caps = dsc && checkBoxDSC1p2->isChecked();
  for (QCheckBox* box : mDSCCaps_O) box->setEnabled(caps);
  comboBoxDSCMaxFRLRate->setEnabled(caps);
  comboBoxDSCMaxSlices->setEnabled(caps);
  numericUpDownDSCTotalChunkKByte->setEnabled(caps);
  checkBoxDSC16Bpc->setEnabled(false);
}

// Changes the flag alone. The bits in Additional_UB stay in the held fields, unlike the DSC
// switch, which clears its values.
void CEAHFVSDB::checkBoxEnableAdditionalFields_CheckedChanged(bool checked) {
  ApplyEdit([checked](HFVSDBFields& f) { f.Additional_b = checked; });
}

void CEAHFVSDB::checkBoxFVA_CheckedChanged(bool checked) {
  ApplyEdit([checked](HFVSDBFields& f) {
    SetVSDBBit(f.Additional_UB, kFVAMask, checked);
    // CNMVRR must not stay set without FVA, and its box is locked once FVA is off, so the user
    // could not clear it afterwards. Checking FVA again does not bring it back.
    if (!checked) SetVSDBBit(f.Additional_UB, kCNMVRRMask, false);
  });
}

void CEAHFVSDB::checkBoxEnableVRRMinMaxFields_CheckedChanged(bool checked) {
  ApplyEdit([checked](HFVSDBFields& f) { f.VRR_b = checked; });
}

// Keeps the pair consistent in one edit: a minimum of 0 forces the maximum to 0, and any other
// minimum lifts a maximum below kHFVRRMaxLow up to that bound. Going from 0 to 48 with a maximum
// of 0 therefore stores kHFVRRMaxLow, while a maximum already at or above the bound is kept.
void CEAHFVSDB::numericUpDownVRRMin_ValueChanged(int value) {
  ApplyEdit([value](HFVSDBFields& f) {
    f.SetVRRMin(static_cast<uint8_t>(value));
    if (value == 0) {
      f.SetVRRMax(0);
    } else if (f.VRRMax() < kHFVRRMaxLow) {
      f.SetVRRMax(kHFVRRMaxLow);
    }
  });
}

// Without DSC 1.2a the capabilities, both DSC codes and the chunk size are cleared.
static void ClearDSC(HFVSDBFields& f) {
  // The combined mask is 0x80 | 0x4B = 0xCB. A byte of 0xCF becomes 0x04: the 16 bpc bit survives,
  // as do the two bits that no box shows.
  SetVSDBBit(f.DSC_UB[0], kDSC1p2Mask | kDSCCapsMask, false);
  f.DSC_UB[1] = 0;
  // Masked, so the upper two bits of the byte are kept while the chunk size goes to 0.
  SetVSDBBits(f.DSC_UB[2], kChunkMask, 0);
}

// Switching off also clears the values, so enabling the fields again later starts with DSC 1p2
// unchecked and both codes at 0.
void CEAHFVSDB::checkBoxEnableDSCFields_CheckedChanged(bool checked) {
  ApplyEdit([checked](HFVSDBFields& f) {
    f.DSC_b = checked;
    if (!checked) ClearDSC(f);
  });
}

// Checking sets just the one bit and leaves the rest for the user to fill in. Unchecking clears
// everything that depends on it, because those widgets are then locked.
void CEAHFVSDB::checkBoxDSC1p2_CheckedChanged(bool checked) {
  ApplyEdit([checked](HFVSDBFields& f) {
    if (checked) {
      SetVSDBBit(f.DSC_UB[0], kDSC1p2Mask, true);
    } else {
      ClearDSC(f);
    }
  });
}
