#include "pages/cea/CEADisplayIDTypeVII.h"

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
#include <optional>

#include "cea/codec/cea_displayidtypevii.h"
#include "pages/cea/CEARawCode.h"
#include "widgets/Builders.h"
#include "widgets/FlagGuard.h"
#include "widgets/NumberText.h"
#include "widgets/PageLayout.h"
#include "widgets/UserDialogs.h"

namespace {

// The strings are handed to Qt through QLatin1String, so they must stay within Latin-1.
struct TimingBox {
  const char* Name;
  const char* Caption;
  const char* ToolTip;
};

// Index i means the same field here, in kTimingMax, in mpTiming and in the local arrays of
// FillControls and WriteControls. A row moved in one of them has to move in all, or a box would
// edit another field's bytes.
const TimingBox kTimingBoxes[8] = {
    {"tb_DisplayIDVII_HActivePixels", "H. Active Pixels:",
     "Horizontal Active Image Pixels\nOffset by 1 pixel (as per the CTA-861 standard)."},
    {"tb_DisplayIDVII_HBlank", "H. Blank:", "Horizontal Blank Pixels\nOffset by 1 pixel (as per the CTA-861 standard)."},
    {"tb_DisplayIDVII_HFrontPorch", "H. Front Porch:",
     "Horizontal Offset (Front Porch)\nOffset by 1 pixel (as per the CTA-861 standard)."},
    {"tb_DisplayIDVII_HSyncWidth", "H. Sync Width:",
     "Horizontal Sync Width\nOffset by 1 pixel (as per the CTA-861 standard)."},
    {"tb_DisplayIDVII_VActiveLines", "V. Active Lines:",
     "Vertical Active Image Lines\nOffset by 1 line (as per the CTA-861 standard)."},
    {"tb_DisplayIDVII_VBlank", "V. Blank:", "Vertical Blank Lines\nOffset by 1 line (as per the CTA-861 standard)."},
    {"tb_DisplayIDVII_VFrontPorch", "V. Front Porch:",
     "Vertical Offset (Front Porch)\nOffset by 1 line (as per the CTA-861 standard)."},
    {"tb_DisplayIDVII_VSyncWidth", "V. Sync Width:",
     "Vertical Sync Width\nOffset by 1 line (as per the CTA-861 standard)."},
};

// 16-bit codes fit in 5 digits.
constexpr int kTimingDigits = 5;
// The largest 24-bit clock code is 16777215, which has eight digits. Eight digits can also spell
// 99999999, so the length limit does not replace the range check in the text handler.
constexpr int kClockDigits = 8;
// The largest code each box's bytes hold: a 24-bit clock, 15-bit front porches (bit 15 is the
// sync polarity), 16 bits for the rest.
constexpr uint32_t kClockMax = 0xFFFFFF;
// Entries 2 and 6 are the two front porches, limited to 32767. Five digits allow 40000 to be typed
// there, and this table is what gets it refused.
constexpr uint16_t kTimingMax[8] = {0xFFFF, 0xFFFF, 0x7FFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF, 0xFFFF};

// The texts go to FillCodes without any codes beside them, so the position in this list is what
// ties a text to its code. Inserting or sorting entries would change what is stored.
const QStringList kAspectTexts = {
    QStringLiteral("1:1"),   QStringLiteral("5:4"),   QStringLiteral("4:3"),
    QStringLiteral("15:9"),  QStringLiteral("16:9"),  QStringLiteral("16:10"),
    QStringLiteral("64:27"), QStringLiteral("256:135"), QStringLiteral("H. Active Pixels / V. Active Lines"),
};

}  // namespace

CEADisplayIDTypeVII::CEADisplayIDTypeVII(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  const FlagGuard silent(mEvenDisabled_b);

  QGroupBox* timing = Builders::Group(this, QStringLiteral("gb_DisplayIDVII_Timing"), QStringLiteral("Timing"));
  auto* form = new QFormLayout(timing);
  mpPixelClock = new QLineEdit(QStringLiteral("0"), timing);
  mpPixelClock->setObjectName(QStringLiteral("tb_DisplayIDVII_PixelClock"));
  mpPixelClock->setMaxLength(kClockDigits);
  form->addRow(QStringLiteral("Pixel Clock:"), mpPixelClock);
  SetToolTip(mpPixelClock, QStringLiteral("Pixel Clock (in kHz)\nOffset by 1 kHz (as per the CTA-861 standard)."));
  connect(mpPixelClock, &QLineEdit::textChanged, this, [this] { tb_DisplayIDVII_TextChanged(mpPixelClock, kClockMax); });
  for (int i = 0; i < 8; ++i) {
    QLineEdit* box = new QLineEdit(QStringLiteral("0"), timing);
    box->setObjectName(QLatin1String(kTimingBoxes[i].Name));
    box->setMaxLength(kTimingDigits);
    form->addRow(QLatin1String(kTimingBoxes[i].Caption), box);
    SetToolTip(box, QLatin1String(kTimingBoxes[i].ToolTip));
    connect(box, &QLineEdit::textChanged, this, [this, box, i] { tb_DisplayIDVII_TextChanged(box, kTimingMax[i]); });
    mpTiming[i] = box;
  }
  cbAspectRatio = Builders::List(timing, QStringLiteral("cbAspectRatio"));
  CEARawCode::FillCodes(cbAspectRatio, kAspectTexts);
  cbAspectRatio->setCurrentIndex(0);
  form->addRow(QStringLiteral("Aspect Ratio:"), cbAspectRatio);
  connect(cbAspectRatio, &QComboBox::currentIndexChanged, this, [this] { CheckedChangedEvent_Refresh(); });
  cb_DisplayIDVII_Interlaced =
      Builders::Check(timing, QStringLiteral("cb_DisplayIDVII_Interlaced"), QStringLiteral("Interlaced"));
  form->addRow(QString(), cb_DisplayIDVII_Interlaced);
  SetToolTip(cb_DisplayIDVII_Interlaced, QStringLiteral("Used to indicate if the timing is interlaced or progressive"));
  connect(cb_DisplayIDVII_Interlaced, &QCheckBox::toggled, this, [this] { CheckedChangedEvent_Refresh(); });

  QGroupBox* ycbcr = Builders::Group(this, QStringLiteral("gb_DisplayIDVII_YCbCr420"),
                                     QStringLiteral("YCbCr 4:2:0 Sampling mode support"));
  QBoxLayout* box = new QVBoxLayout(ycbcr);
  mpYCbCr420Support = Builders::Radio(ycbcr, QStringLiteral("rb_DisplayIDVII_YCbCr420Support"),
                                      QStringLiteral("RGB and YCbCR 4:2:0 support"), box);
  mpYCbCr420NoSupport =
      Builders::Radio(ycbcr, QStringLiteral("rb_DisplayIDVII_YCbCr420NoSupport"), QStringLiteral("No support"), box);
  mpYCbCr420NoSupport->setChecked(true);
  SetToolTip(mpYCbCr420Support,
             QStringLiteral("The timing format shall support both RGB and YCBCR 4:2:0 sampling mode"));
  SetToolTip(mpYCbCr420NoSupport, QStringLiteral("The timing format does not support YCBCR 4:2:0 sampling mode"));

  QGroupBox* hsync = Builders::Group(this, QStringLiteral("gb_DisplayIDVII_HSyncPolarity"),
                                     QStringLiteral("Horizontal sync polarity"));
  box = new QVBoxLayout(hsync);
  mpHSyncNegative =
      Builders::Radio(hsync, QStringLiteral("rb_DisplayIDVII_HSyncNegative"), QStringLiteral("Negative"), box);
  mpHSyncPositive =
      Builders::Radio(hsync, QStringLiteral("rb_DisplayIDVII_HSyncPositive"), QStringLiteral("Positive"), box);
  mpHSyncPositive->setChecked(true);
  QGroupBox* vsync =
      Builders::Group(this, QStringLiteral("gb_DisplayIDVII_VSyncPolarity"), QStringLiteral("Vertical sync polarity"));
  box = new QVBoxLayout(vsync);
  mpVSyncNegative =
      Builders::Radio(vsync, QStringLiteral("rb_DisplayIDVII_VSyncNegative"), QStringLiteral("Negative"), box);
  mpVSyncPositive =
      Builders::Radio(vsync, QStringLiteral("rb_DisplayIDVII_VSyncPositive"), QStringLiteral("Positive"), box);
  mpVSyncPositive->setChecked(true);

  QGroupBox* stereo =
      Builders::Group(this, QStringLiteral("gb_DisplayIDVII_3DStereo"), QStringLiteral("3D Stereo Support"));
  box = new QVBoxLayout(stereo);
  mpStereoMono = Builders::Radio(stereo, QStringLiteral("rb_DisplayIDVII_3DStereoMono"), QStringLiteral("Mono"), box);
  mpStereoStereo =
      Builders::Radio(stereo, QStringLiteral("rb_DisplayIDVII_3DStereoStereo"), QStringLiteral("Stereo"), box);
  mpStereoMonoOrStereo = Builders::Radio(stereo, QStringLiteral("rb_DisplayIDVII_3DStereoMonoOrStereo"),
                                         QStringLiteral("Mono or Stereo"), box);
  mpStereoReserved = Builders::Radio(stereo, QStringLiteral("rb_DisplayIDVII_3DStereoReserved"), QString(), box);
  mpStereoReserved->hide();
  mpStereoMono->setChecked(true);
  SetToolTip(mpStereoMono, QStringLiteral("Shall always be displayed in mono"));
  SetToolTip(mpStereoStereo, QStringLiteral("Shall always be displayed in stereo"));
  SetToolTip(mpStereoMonoOrStereo, QStringLiteral("Shall be displayed in mono or stereo, depending on a user action"));

  for (QRadioButton* radio : {mpYCbCr420Support, mpYCbCr420NoSupport, mpHSyncNegative, mpHSyncPositive, mpVSyncNegative,
                              mpVSyncPositive, mpStereoMono, mpStereoStereo, mpStereoMonoOrStereo, mpStereoReserved}) {
    // Only the button that becomes checked writes, so one click commits once.
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on) CheckedChangedEvent_Refresh();
    });
  }

  auto* right = new QVBoxLayout;
  right->addWidget(ycbcr);
  right->addWidget(hsync);
  right->addWidget(vsync);
  right->addWidget(stereo);
  right->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(timing, 0, Qt::AlignTop);
  layout->addLayout(right);
  layout->addStretch(1);
  // The polarity and stereo choices side by side.
  for (QGroupBox* g : {hsync, vsync, stereo})
    static_cast<QBoxLayout*>(g->layout())->setDirection(QBoxLayout::LeftToRight);
  // Tight margins and spacing, so that the editor fits the tab without scrolling.
  PageLayout::TightAll(this, 3, 2);

  // A block added by the page gets no refill: show its bytes (both polarities negative), so
  // that the first change does not write the widgets' own start values over them.
  RefreshControlsValues();
}

// The result is also 0 while the reserved button is checked. WriteControls therefore looks at that
// button first and does not call this for a reserved code.
uint8_t CEADisplayIDTypeVII::Check3DStereoSelection() const {
  if (mpStereoStereo->isChecked()) return 1;
  if (mpStereoMonoOrStereo->isChecked()) return 2;
  return 0;
}

void CEADisplayIDTypeVII::tb_DisplayIDVII_TextChanged(QLineEdit* box, uint32_t max) {
  if (mEvenDisabled_b) return;
  const std::optional<uint32_t> value = NumberText::readU32(box->text());
  if (!value || *value > max) {
    UserDialogs::show(this, QStringLiteral("Error"), QStringLiteral("Value must be numbers"), QMessageBox::Warning);
    // Every other widget commits at once, so the element is what the editor showed before.
    RefreshControlsValues();
    return;
  }
  RefreshEDIDStructure();
}

// Serves the aspect list, the interlaced box and the radio buttons. These cannot hold a malformed
// value, so there is nothing to check before the write.
void CEADisplayIDTypeVII::CheckedChangedEvent_Refresh() { RefreshEDIDStructure(); }

// With no element the widgets keep what they show. Otherwise the fields appear as stored, without
// adding the 1 that the codes leave out.
void CEADisplayIDTypeVII::FillControls() {
  const _CEADISPLAYIDTYPEVIIDATABLOCK* e = Element(&_CEAEXTENSION::pDisplayIDTypeVIIBlock_X);
  if (e == nullptr) return;
  // A clock of 148500 kHz is stored as 148499, and that is also the number shown.
  mpPixelClock->setText(QString::number(e->PixelClock_UL));
  const uint16_t timing[8] = {e->HActive_UW, e->HBlank_UW, e->HFrontPorch_UW, e->HSyncWidth_UW,
                              e->VActive_UW, e->VBlank_UW, e->VFrontPorch_UW, e->VSyncWidth_UW};
  for (int i = 0; i < 8; ++i) mpTiming[i]->setText(QString::number(timing[i]));
  cb_DisplayIDVII_Interlaced->setChecked(e->Interlaced_B == 1);
  CEARawCode::SelectCode(cbAspectRatio, e->AspectCode_UB);
  (e->Stereo3D_UB == 1 ? mpStereoStereo : e->Stereo3D_UB == 2 ? mpStereoMonoOrStereo : mpStereoMono)->setChecked(true);
  // For code 3 the choice above falls back to "Mono", so this has to come after it to let the
  // reserved button take over. For codes 0 to 2 the condition is false and the named choice
  // stands.
  CEARawCode::ShowReserved(mpStereoReserved, e->Stereo3D_UB > 2, e->Stereo3D_UB);
  (e->YCbCr420_B != 0 ? mpYCbCr420Support : mpYCbCr420NoSupport)->setChecked(true);
  (e->HSyncPolarity_B != 0 ? mpHSyncPositive : mpHSyncNegative)->setChecked(true);
  (e->VSyncPolarity_B != 0 ? mpVSyncPositive : mpVSyncNegative)->setChecked(true);
}

// Writes the whole timing on any edit, not just the field that changed. Every widget must
// therefore show the element's own value before the first edit, which is why the constructor ends
// with a refill.
void CEADisplayIDTypeVII::WriteControls() {
  _CEADISPLAYIDTYPEVIIDATABLOCK* e = Element(&_CEAEXTENSION::pDisplayIDTypeVIIBlock_X);
  if (e == nullptr) return;
  // Text that cannot be read as a number is stored as 0, the same value the text handler puts in a
  // refused box.
  e->PixelClock_UL = NumberText::readU32(mpPixelClock->text()).value_or(0);
  uint16_t* timing[8] = {&e->HActive_UW, &e->HBlank_UW, &e->HFrontPorch_UW, &e->HSyncWidth_UW,
                         &e->VActive_UW, &e->VBlank_UW, &e->VFrontPorch_UW, &e->VSyncWidth_UW};
  // readU16 by itself would let a front porch go up to 65535. The 15-bit limit is kept by the text
  // handler, which replaces a larger number by 0 as soon as it is typed.
  for (int i = 0; i < 8; ++i) *timing[i] = NumberText::readU16(mpTiming[i]->text()).value_or(0);
  e->Interlaced_B = cb_DisplayIDVII_Interlaced->isChecked() ? 1 : 0;
  e->AspectCode_UB = static_cast<uint8_t>(CEARawCode::SelectedCode(cbAspectRatio, e->AspectCode_UB));
  // A reserved code has to survive edits of other fields. Without this test, changing the blanking
  // of a timing with stereo code 3 would turn the code into 0.
  if (!mpStereoReserved->isChecked()) e->Stereo3D_UB = Check3DStereoSelection();
  e->YCbCr420_B = mpYCbCr420Support->isChecked() ? 1 : 0;
  e->HSyncPolarity_B = mpHSyncPositive->isChecked() ? 1 : 0;
  e->VSyncPolarity_B = mpVSyncPositive->isChecked() ? 1 : 0;
}
