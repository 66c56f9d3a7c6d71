#include "pages/cea/CEADisplayIDTypeX.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

#include "cea/codec/cea_displayidtypex.h"
#include "pages/cea/CEARawCode.h"
#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"
#include "widgets/NumberText.h"
#include "widgets/PageLayout.h"
#include "widgets/UserDialogs.h"

namespace {

// Formulas 2 and 3 give the option bit a meaning; the others leave the algorithm group off.
constexpr int kFormulaRB12 = 2;
// This is also the highest formula with a button of its own. FillControls treats a stored code
// above it as reserved.
constexpr int kFormulaRB13 = 3;

}  // namespace

CEADisplayIDTypeX::CEADisplayIDTypeX(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  const FlagGuard silent(mEvenDisabled_b);
  QBoxLayout* selectorRow = BuildSelector();
  QGroupBox* block = BuildDescriptorLength();
  QGroupBox* timing = BuildTiming();
  QGroupBox* ycbcr = BuildYCbCr420();
  QGroupBox* stereo = BuildStereo();
  QGroupBox* formula = BuildFormula();
  BuildAlgorithm();
  ConnectHandlers();

  mpDescriptorGroups[0] = timing;
  mpDescriptorGroups[1] = ycbcr;
  mpDescriptorGroups[2] = stereo;
  mpDescriptorGroups[3] = formula;

  // Three columns, so that the editor fits the tab without scrolling.
  auto* columns = new QGridLayout;
  columns->addWidget(timing, 0, 0);
  columns->addWidget(ycbcr, 1, 0);
  columns->addWidget(formula, 0, 1);
  columns->addWidget(gbCVTAlgorithm, 1, 1, Qt::AlignTop);
  columns->addWidget(stereo, 0, 2, Qt::AlignTop);
  columns->setRowStretch(2, 1);
  columns->setColumnStretch(3, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(selectorRow);
  layout->addWidget(block);
  layout->addLayout(columns);
  layout->addStretch(1);
  PageLayout::TightAll(this, 3, 2);

  ControlCVTAlgorithValues();
  const _CEADISPLAYIDTYPEXDATABLOCK* e = Element(&_CEAEXTENSION::pDisplayIDTypeXBlock_X);
  RebuildSelector(cbDisplayTypeX_Descriptors, e != nullptr ? e->DescNb_UB : 1);
}

QBoxLayout* CEADisplayIDTypeX::BuildSelector() {
  auto* selectorRow = new QHBoxLayout;
  const Builders::SelectorRow row = Builders::Selector(this, selectorRow,
                                                       {.Label = QStringLiteral("DisplayID :"),
                                                        .ListName = QStringLiteral("cbDisplayTypeX_Descriptors"),
                                                        .AddName = QStringLiteral("buttonAddDescriptor"),
                                                        .RemoveName = QStringLiteral("buttonRemoveDescriptor"),
                                                        .ButtonWidth = 28});
  cbDisplayTypeX_Descriptors = row.List;
  buttonAddDescriptor = row.Add;
  buttonRemoveDescriptor = row.Remove;
  SetToolTip(buttonAddDescriptor, QStringLiteral("Add a descriptor"));
  SetToolTip(buttonRemoveDescriptor, QStringLiteral("Remove a descriptor"));
  return selectorRow;
}

QGroupBox* CEADisplayIDTypeX::BuildDescriptorLength() {
  QGroupBox* block =
      Builders::Group(this, QStringLiteral("gbDisplayTypeX_DataBlock"), QStringLiteral("DisplayID Type X data block"));
  auto* blockRow = new QHBoxLayout(block);
  blockRow->addWidget(new QLabel(QStringLiteral("Descriptors Length :"), block));
  rbDescLength6 = Builders::Radio(block, QStringLiteral("rbDescLength6"), QStringLiteral("6-Bytes"), blockRow);
  rbDescLength7 = Builders::Radio(block, QStringLiteral("rbDescLength7"), QStringLiteral("7-Bytes"), blockRow);
  blockRow->addStretch(1);
  rbDescLength6->setChecked(true);
  SetToolTip(rbDescLength6, QStringLiteral("6-byte descriptors size"));
  SetToolTip(rbDescLength7, QStringLiteral("7-byte descriptors size"));
  return block;
}

QGroupBox* CEADisplayIDTypeX::BuildTiming() {
  QGroupBox* timing = Builders::Group(this, QStringLiteral("gbTiming"), QStringLiteral("Timing"));
  auto* form = new QFormLayout(timing);
  auto makeBox = [&](const char* name, int digits, const QString& caption, const QString& tip) {
    auto* box = new QLineEdit(QStringLiteral("0"), timing);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(digits);
    form->addRow(caption, box);
    SetToolTip(box, tip);
    connect(box, &QLineEdit::textChanged, this, [this, box] { TextChanged(box); });
    return box;
  };
  // Four digits: a 7-byte descriptor holds rate codes up to 1023, and a shorter box would cut
  // a loaded code when it is shown.
  tbRefreshRate = makeBox("tbRefreshRate", 4, QStringLiteral("Refresh Rate:"),
                          QStringLiteral("Refresh Rate\nOffset by 1 Hz (as per the CTA-861 standard)."));
  tbHActivePixels = makeBox("tbHActivePixels", 5, QStringLiteral("H. Active Pixels:"),
                            QStringLiteral("Horizontal Active Image Pixels\nOffset by 1 pixel (as per the CTA-861 standard)."));
  tbVActiveLines = makeBox("tbVActiveLines", 5, QStringLiteral("V. Active Lines:"),
                           QStringLiteral("Vertical Active Image Lines\nOffset by 1 line (as per the CTA-861 standard)."));
  return timing;
}

QGroupBox* CEADisplayIDTypeX::BuildYCbCr420() {
  QGroupBox* ycbcr =
      Builders::Group(this, QStringLiteral("gbYCbCr420"), QStringLiteral("YCbCr 4:2:0 Sampling mode support"));
  auto* box = new QVBoxLayout(ycbcr);
  rbYCbCr420_Support =
      Builders::Radio(ycbcr, QStringLiteral("rbYCbCr420_Support"), QStringLiteral("RGB and YCbCR 4:2:0 support"), box);
  rbYCbCr420_NoSupport =
      Builders::Radio(ycbcr, QStringLiteral("rbYCbCr420_NoSupport"), QStringLiteral("No support"), box);
  rbYCbCr420_NoSupport->setChecked(true);
  return ycbcr;
}

QGroupBox* CEADisplayIDTypeX::BuildStereo() {
  QGroupBox* stereo = Builders::Group(this, QStringLiteral("gb3DStereo"), QStringLiteral("3D Stereo Support"));
  auto* box = new QVBoxLayout(stereo);
  rb3DStereoMono = Builders::Radio(stereo, QStringLiteral("rb3DStereoMono"), QStringLiteral("Mono"), box);
  rb3DStereoStereo = Builders::Radio(stereo, QStringLiteral("rb3DStereoStereo"), QStringLiteral("Stereo"), box);
  rb3DStereoMonoOrStereo =
      Builders::Radio(stereo, QStringLiteral("rb3DStereoMonoOrStereo"), QStringLiteral("Mono or Stereo"), box);
  rb3DStereoReserved = Builders::Radio(stereo, QStringLiteral("rb3DStereoReserved"), QString(), box);
  rb3DStereoReserved->hide();
  rb3DStereoMono->setChecked(true);
  SetToolTip(rb3DStereoMono, QStringLiteral("Shall always be displayed in mono"));
  SetToolTip(rb3DStereoStereo, QStringLiteral("Shall always be displayed in stereo"));
  SetToolTip(rb3DStereoMonoOrStereo, QStringLiteral("Shall be displayed in mono or stereo, depending on a user action"));
  return stereo;
}

QGroupBox* CEADisplayIDTypeX::BuildFormula() {
  QGroupBox* formula =
      Builders::Group(this, QStringLiteral("gbCVTTimingFormula"), QStringLiteral("CVT Timing Formula"));
  auto* box = new QVBoxLayout(formula);
  mpFormula[0] =
      Builders::Radio(formula, QStringLiteral("rbCVT12StandardTiming"), QStringLiteral("v1.2 standard timing"), box);
  mpFormula[1] =
      Builders::Radio(formula, QStringLiteral("rbCVT11ReducedTiming"), QStringLiteral("v1.1 reduced-blanking"), box);
  mpFormula[2] =
      Builders::Radio(formula, QStringLiteral("rbCVT12ReducedTiming"), QStringLiteral("v1.2 reduced-blanking"), box);
  mpFormula[3] =
      Builders::Radio(formula, QStringLiteral("rbCVT13ReducedTiming"), QStringLiteral("v1.3 reduced-blanking"), box);
  rbCVTReserved = Builders::Radio(formula, QStringLiteral("rbCVTReserved"), QString(), box);
  rbCVTReserved->hide();
  mpFormula[0]->setChecked(true);
  return formula;
}

void CEADisplayIDTypeX::BuildAlgorithm() {
  gbCVTAlgorithm = Builders::Group(this, QStringLiteral("gbCVTAlgorithm"), QStringLiteral("CVT Algorithm"));
  auto* box = new QVBoxLayout(gbCVTAlgorithm);
  rbCVT0 = Builders::Radio(gbCVTAlgorithm, QStringLiteral("rbCVT0"), QString(), box);
  rbCVT1 = Builders::Radio(gbCVTAlgorithm, QStringLiteral("rbCVT1"), QString(), box);
  rbCVT0->setChecked(true);
}

void CEADisplayIDTypeX::ConnectHandlers() {
  connect(rbDescLength6, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RefreshEDIDStructure();
  });
  connect(rbDescLength7, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbDescLength7_Checked();
  });
  for (QRadioButton* radio : {rbYCbCr420_Support, rbYCbCr420_NoSupport, rb3DStereoMono, rb3DStereoStereo,
                              rb3DStereoMonoOrStereo, rb3DStereoReserved, rbCVT0, rbCVT1}) {
    // Only the button that becomes checked writes, so one click commits once.
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on) RefreshEDIDStructure();
    });
  }
  for (QRadioButton* radio : {mpFormula[0], mpFormula[1], mpFormula[2], mpFormula[3], rbCVTReserved}) {
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (!on) return;
      ControlCVTAlgorithValues();
      RefreshEDIDStructure();
    });
  }
  connect(cbDisplayTypeX_Descriptors, &QComboBox::currentIndexChanged, this, [this] {
    if (!mEvenDisabled_b) RefreshControlsValues();
  });
  connect(buttonAddDescriptor, &QPushButton::clicked, this, [this] { buttonAddDescriptor_Click(); });
  connect(buttonRemoveDescriptor, &QPushButton::clicked, this, [this] { buttonRemoveDescriptor_Click(); });
}

// Has to run after each change of DescNb_UB and before the refill, because FillControls shows the
// descriptor at the selector's current index.
void CEADisplayIDTypeX::GenerateComboBoxDescriptorIDNb() {
  const _CEADISPLAYIDTYPEXDATABLOCK* e = Element(&_CEAEXTENSION::pDisplayIDTypeXBlock_X);
  RebuildSelector(cbDisplayTypeX_Descriptors, e != nullptr ? e->DescNb_UB : 0);
}

// A checked reserved button also gives 0 here, so the caller must test for it first.
uint8_t CEADisplayIDTypeX::Check3DStereoSelection() const {
  if (rb3DStereoStereo->isChecked()) return 1;
  if (rb3DStereoMonoOrStereo->isChecked()) return 2;
  return 0;
}

// Returns -1 when the reserved button is the checked one. Callers must not use the result as an
// index or store it without testing for that.
int CEADisplayIDTypeX::SelectedFormula() const {
  for (int f = 0; f < 4; ++f) {
    if (mpFormula[f]->isChecked()) return f;
  }
  return -1;
}

// The same option bit says something different under formulas 2 and 3, so the captions change with
// the formula. For the others the group is disabled and its captions stay as they were.
void CEADisplayIDTypeX::ControlCVTAlgorithValues() {
  const int formula = SelectedFormula();
  if (formula == kFormulaRB12) {
    gbCVTAlgorithm->setEnabled(true);
    rbCVT0->setText(QStringLiteral("Refresh Rate x 1000/1001 is not supported"));
    rbCVT1->setText(QStringLiteral("Refresh Rate x 1000/1001 is supported, in addition to 1:1"));
  } else if (formula == kFormulaRB13) {
    gbCVTAlgorithm->setEnabled(true);
    rbCVT0->setText(QStringLiteral("Horizontal Blank is 80 pixels"));
    rbCVT1->setText(QStringLiteral("Horizontal Blank is 160 pixels"));
  } else {
    gbCVTAlgorithm->setEnabled(false);
  }
}

void CEADisplayIDTypeX::TextChanged(QLineEdit* box) {
  if (mEvenDisabled_b) return;
  const std::optional<uint16_t> value = NumberText::readU16(box->text());
  // The rate code has 8 bits in a 6-byte descriptor and 10 in a 7-byte one.
  const uint16_t max = box != tbRefreshRate ? 0xFFFF : rbDescLength6->isChecked() ? 0xFF : 0x3FF;
  if (!value || *value > max) {
    UserDialogs::show(this, QStringLiteral("Error"), QStringLiteral("Value must be numbers"), QMessageBox::Warning);
    // Every other widget commits at once, so the element is what the editor showed before.
    RefreshControlsValues();
    return;
  }
  RefreshEDIDStructure();
}

// The last descriptor cannot be removed with the button, and none can be added once the array is
// full.
void CEADisplayIDTypeX::SetButtons(int count) {
  buttonRemoveDescriptor->setEnabled(count > 1);
  buttonAddDescriptor->setEnabled(count < kDisplayIDTypeXMaxDesc);
}

// The length is set from the block even when no descriptor can be shown. In that case the
// descriptor's groups are disabled and keep their old contents.
void CEADisplayIDTypeX::FillControls() {
  const _CEADISPLAYIDTYPEXDATABLOCK* e = Element(&_CEAEXTENSION::pDisplayIDTypeXBlock_X);
  if (e == nullptr) return;
  (e->DescSize_UB == kDisplayIDTypeXDescSize7 ? rbDescLength7 : rbDescLength6)->setChecked(true);
  const int i = cbDisplayTypeX_Descriptors->currentIndex();
  // The index is -1 for an empty selector, and it can lie past the end after the count has
  // dropped. The array size is tested too, since a stored count may be larger than the array.
  const bool shown = i >= 0 && i < e->DescNb_UB && i < kDisplayIDTypeXMaxDesc;
  for (QGroupBox* group : mpDescriptorGroups) group->setEnabled(shown);
  if (shown) {
    const _CEADISPLAYIDTYPEXDESCRIPTOR& d = e->Desc_X[i];
    tbRefreshRate->setText(QString::number(d.RefreshRate_UW));
    tbHActivePixels->setText(QString::number(d.HActive_UW));
    tbVActiveLines->setText(QString::number(d.VActive_UW));
    (d.CVTOption_B != 0 ? rbCVT1 : rbCVT0)->setChecked(true);
    const bool named = d.Formula_UB <= kFormulaRB13;
    // A reserved formula has no button, so index 0 is used to stay inside the array. The
    // ShowReserved call below then replaces that choice.
    mpFormula[named ? d.Formula_UB : 0]->setChecked(true);
    CEARawCode::ShowReserved(rbCVTReserved, !named, d.Formula_UB);
    (d.Stereo3D_UB == 1 ? rb3DStereoStereo : d.Stereo3D_UB == 2 ? rb3DStereoMonoOrStereo : rb3DStereoMono)->setChecked(true);
    CEARawCode::ShowReserved(rb3DStereoReserved, d.Stereo3D_UB > 2, d.Stereo3D_UB);
    (d.YCbCr420_B != 0 ? rbYCbCr420_Support : rbYCbCr420_NoSupport)->setChecked(true);
  }
  // Reads the checked formula button, so it must follow the lines that set it.
  ControlCVTAlgorithValues();
  // With no descriptor shown, the formula button left from an earlier one may be 2 or 3, and the
  // call above would have enabled the group. This line has to come after it.
  if (!shown) gbCVTAlgorithm->setEnabled(false);
  SetButtons(e->DescNb_UB);
}

void CEADisplayIDTypeX::WriteControls() {
  _CEADISPLAYIDTYPEXDATABLOCK* e = Element(&_CEAEXTENSION::pDisplayIDTypeXBlock_X);
  if (e == nullptr) return;
  // The length applies to the whole block, so it is stored before the return for a missing
  // descriptor.
  e->DescSize_UB = rbDescLength6->isChecked() ? kDisplayIDTypeXDescSize6 : kDisplayIDTypeXDescSize7;
  const int i = cbDisplayTypeX_Descriptors->currentIndex();
  if (i < 0 || i >= e->DescNb_UB || i >= kDisplayIDTypeXMaxDesc) return;
  _CEADISPLAYIDTYPEXDESCRIPTOR& d = e->Desc_X[i];
  d.RefreshRate_UW = NumberText::readU16(tbRefreshRate->text()).value_or(0);
  d.HActive_UW = NumberText::readU16(tbHActivePixels->text()).value_or(0);
  d.VActive_UW = NumberText::readU16(tbVActiveLines->text()).value_or(0);
  // A result of -1 means a reserved formula is loaded. Both the formula and its option bit then
  // stay as stored.
  const int formula = SelectedFormula();
  if (formula >= 0) {
    // The option bit means something only for formulas 2 and 3; a loaded bit under the formula
    // it came with stays, so an edit of another field does not drop it.
    if (formula == kFormulaRB12 || formula == kFormulaRB13) {
      d.CVTOption_B = rbCVT1->isChecked() ? 1 : 0;
    } else if (formula != d.Formula_UB) {
      // Changing from formula 2 with the bit set to formula 0 clears the bit, because it has no
      // meaning there.
      d.CVTOption_B = 0;
    }
    // The old formula is needed for the comparison above, so it is replaced only now.
    d.Formula_UB = static_cast<uint8_t>(formula);
  }
  d.YCbCr420_B = rbYCbCr420_NoSupport->isChecked() ? 0 : 1;
  // A reserved stereo code is kept while other fields are edited. Without the test it would be
  // written as 0.
  if (!rb3DStereoReserved->isChecked()) d.Stereo3D_UB = Check3DStereoSelection();
}

void CEADisplayIDTypeX::rbDescLength7_Checked() {
  if (mEvenDisabled_b) return;
  const _CEADISPLAYIDTYPEXDATABLOCK* e = Element(&_CEAEXTENSION::pDisplayIDTypeXBlock_X);
  if (e == nullptr) return;
  // Seven-byte descriptors take one byte more each: the block grows by the number of descriptors.
  const uint8_t growth = e->DescNb_UB < kDisplayIDTypeXMaxDesc ? e->DescNb_UB : kDisplayIDTypeXMaxDesc;
  // The element still holds the old length here, so only a real change from six to seven bytes
  // needs room. Three descriptors grow from 18 to 21 bytes and need three more.
  if (DisplayIDTypeXDescSize(e) != kDisplayIDTypeXDescSize7 && !HasEmptySpace(growth)) {
    ShowNoEmptySpace(true);
    // The button is already checked when the room turns out to be missing. It is set back
    // silently, because the six-byte handler would otherwise treat this as an edit.
    const FlagGuard silent(mEvenDisabled_b);
    rbDescLength6->setChecked(true);
    return;
  }
  RefreshEDIDStructure();
}

void CEADisplayIDTypeX::buttonAddDescriptor_Click() {
  _CEADISPLAYIDTYPEXDATABLOCK* e = Element(&_CEAEXTENSION::pDisplayIDTypeXBlock_X);
  if (e == nullptr) return;
  // One whole descriptor is added, so the room needed is six or seven bytes according to the
  // chosen length.
  const uint8_t size = rbDescLength6->isChecked() ? kDisplayIDTypeXDescSize6 : kDisplayIDTypeXDescSize7;
  if (!HasEmptySpace(size) || e->DescNb_UB >= kDisplayIDTypeXMaxDesc) return;
  // The slot is cleared before the count includes it, so that nothing left from an earlier
  // descriptor appears in the new one.
  e->Desc_X[e->DescNb_UB] = _CEADISPLAYIDTYPEXDESCRIPTOR{};
  ++e->DescNb_UB;
  const int count = e->DescNb_UB;
  // The selector gets the new number before the refill, which reads its current index.
  GenerateComboBoxDescriptorIDNb();
  SetButtons(count);
  Commit(kCTAErrorPrefix);
  RefreshControlsValues();
}

// Removes the last descriptor, not the selected one. With three descriptors and the first one
// shown, Desc_X[2] goes and the count becomes 2.
void CEADisplayIDTypeX::buttonRemoveDescriptor_Click() {
  _CEADISPLAYIDTYPEXDATABLOCK* e = Element(&_CEAEXTENSION::pDisplayIDTypeXBlock_X);
  if (e == nullptr || e->DescNb_UB == 0) return;
  --e->DescNb_UB;
  // The count is already lowered and is now the index of the removed slot. The test covers a
  // stored count larger than the array, where there is no slot to clear.
  if (e->DescNb_UB < kDisplayIDTypeXMaxDesc) e->Desc_X[e->DescNb_UB] = _CEADISPLAYIDTYPEXDESCRIPTOR{};
  const int count = e->DescNb_UB;
  GenerateComboBoxDescriptorIDNb();
  SetButtons(count);
  Commit();
  // If the removed descriptor was the one shown, the widgets still hold its values until this
  // refill.
  RefreshControlsValues();
}
