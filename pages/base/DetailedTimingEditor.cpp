#include "pages/base/DetailedTimingEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "widgets/Builders.h"
#include "widgets/InputValidation.h"
#include "widgets/KeyFilter.h"
#include "widgets/NumberText.h"
#include "widgets/PageLayout.h"
#include "widgets/SharedToolTip.h"

namespace {

// Selects the number reader and range check in Validate; Clock also selects the key filter that
// suits a decimal number.
enum class Reading { Clock, Word, Byte };

struct FieldSpec {
  const char* name;
  const char* label;
  int maxLength;
  const char* toolTip;
  Reading reading;
  // Upper limit for Word and Byte fields. The Clock row holds 0 here because Validate has the
  // clock's limits in its own code.
  uint32_t max;
  const char* message;
};

// The rows must stay in the order of the Field enum: the constructor, Validate and the box array
// index by the same number.
constexpr FieldSpec kFields[DetailedTimingEditor::FieldCount] = {
    {"textBoxPxlClk", "Pixel Clock:", 6, "Pixel Clock in MHz, Increments of 10 kHz (0,01-655,35MHz)", Reading::Clock, 0,
     "Pixel Clock must be in the range of 0.01 MHz to 655.35 MHz in 10 kHz steps"},
    {"textBoxHActPxl", "H. Active Pixels:", 4, "Horizontal Active Pixels", Reading::Word, 4095,
     "Horizontal Active Pixels must be in the range of 0 to 4095"},
    {"textBoxHBlank", "H. Blank:", 4, "Horizontal Blanking Pixels", Reading::Word, 4095,
     "Horizontal Blanking must be in the range of 0 to 4095"},
    {"textBoxHFPorch", "H. Front Porch:", 4, "Horizontal Front Porch Pixels", Reading::Word, 1023,
     "Horizontal Front Porch must be in the range of 0 to 1023"},
    {"textBoxHSyncWidth", "H. Sync Width:", 4, "Horizontal Sync Pulse Width Pixels", Reading::Word, 1023,
     "Horizontal Sync Width must be in the range of 0 to 1023"},
    {"textBoxHImSize", "H. Image Size:", 4, "Horizontal Video Image Size in mm", Reading::Word, 4095,
     "Horizontal Image Size must be in the range of 0 to 4095"},
    {"textBoxHBorder", "H. Border:", 3, "Horizontal Border Pixels", Reading::Byte, 255,
     "Horizontal Border must be in the range of 0 to 255"},
    {"textBoxVActPxl", "V. Active Lines:", 4, "Vertical Active Lines", Reading::Word, 4095,
     "Vertical Active Pixels must be in the range of 0 to 4095"},
    {"textBoxVBlank", "V. Blank:", 4, "Vertical Blanking Lines", Reading::Word, 4095,
     "Vertical Blanking must be in the range of 0 to 4095"},
    {"textBoxVFPorch", "V. Front Porch:", 2, "Vertical Front Porch Lines", Reading::Byte, 63,
     "Vertical Front Porch must be in the range of 0 to 63"},
    {"textBoxVSyncWidth", "V. Sync Width:", 2, "Vertical Sync Pulse Width Lines", Reading::Byte, 63,
     "Vertical Sync Width must be in the range of 0 to 63"},
    {"textBoxVImSize", "V. Image Size:", 4, "Vertical Video Image Size in mm", Reading::Word, 4095,
     "Vertical Image Size must be in the range of 0 to 4095"},
    {"textBoxVBorder", "V. Border:", 3, "Vertical Border Lines", Reading::Byte, 255,
     "Vertical Border must be in the range of 0 to 255"},
};

struct RadioSpec {
  const char* name;
  const char* caption;
  const char* toolTip;
};

// By _STEREOVIEWINGSUPPORT code.
constexpr RadioSpec kStereo[7] = {
    {"radioButtonNoStereo", "No Stereo", "Normal Display - No Stereo"},
    {"radioButtonFSR", "FS, R on sync", "Field Sequential Stereo, Right Image When Stereo Sync Signal"},
    {"radioButtonFSL", "FS, L on sync", "Field Sequential Stereo, Left Image When Stereo Sync Signal"},
    {"radioButton2WayR", "2-way, R on even", "2-Way Interleaved Stereo, Right Image on Even Lines"},
    {"radioButton2WayL", "2-way, L on even", "2-Way Interleaved Stereo, Left Image on Even Lines"},
    {"radioButton4Way", "4-way", "4-Way Interleaved Stereo"},
    {"radioButtonSBS", "Side-by-Side", "Side-by-Side Interleaved Stereo"},
};

// By _SIGNALDEF code.
constexpr RadioSpec kSync[4] = {
    {"radioButtonAnalogDef", "Analog", "Analog Composite Sync"},
    {"radioButtonBipAnalogDef", "Bipolar Analog", "Bipolar Analog Composite Sync"},
    {"radioButtonDigitalDef", "Digital Composite", "Digital Composite Sync"},
    {"radioButtonDigitSeparateDef", "Digital Separate", "Digital Separate Sync"},
};

// Captions and tooltips for the two sync option boxes; syncKindChanged picks one pair for each
// box.
const char* const kSerrations = "Serrations";
const char* const kSerrationsTip = "With Serration (H-sync during V-sync)";
const char* const kOnRGB = "On RGB";
const char* const kOnRGBTip = "Sync On all Three (RGB) Video Signals";
const char* const kHPolarity = "H. Sync Polarity (+)";
const char* const kHPolarityTip = "Horizontal Sync is Positive";
const char* const kVPolarity = "V. Sync Polarity (+)";
const char* const kVPolarityTip = "Vertical Sync is Positive";

// Leaves the field untouched when the text is not a 16-bit number, so an empty or half-typed box
// does not overwrite the stored value.
template <typename T>
void ReadInto(const QLineEdit* box, T& field) {
  if (const auto v = NumberText::readU16(box->text())) field = static_cast<T>(*v);
}

}  // namespace

DetailedTimingEditor::DetailedTimingEditor(InputValidation& validation, const SharedToolTip& toolTip, QWidget* parent)
    : QWidget(parent), mToolTip(toolTip) {
  QGroupBox* timingGroup = Builders::Group(this, QStringLiteral("groupBoxTiming"), QStringLiteral("Timing"));
  auto* grid = PageLayout::Tight(new QGridLayout(timingGroup));
  grid->setHorizontalSpacing(6);
  for (int f = 0; f < FieldCount; ++f) {
    const FieldSpec& desc = kFields[f];
    auto* edit = new QLineEdit(f == PxlClk ? QStringLiteral("1") : QStringLiteral("0"), timingGroup);
    edit->setObjectName(QString::fromLatin1(desc.name));
    edit->setMaxLength(desc.maxLength);
    edit->setFixedWidth(58);
    installKeyFilter(edit, desc.reading == Reading::Clock ? KeyFilterKind::DigitComa : KeyFilterKind::Digit);
    toolTip.SetToolTip(edit, QString::fromLatin1(desc.toolTip));
    const auto field = static_cast<Field>(f);
    validation.attach(
        edit, [field](const QString& text) { return Validate(field, text); }, [this] { emit edited(); });
    mBoxes[static_cast<size_t>(f)] = edit;
    // Pixel clock and the horizontal fields on the left, the vertical ones on the right.
    const int row = f < VActPxl ? f : f - VActPxl + 1;
    const int column = f < VActPxl ? 0 : 3;
    grid->addWidget(new QLabel(QString::fromLatin1(desc.label), timingGroup), row, column);
    grid->addWidget(edit, row, column + 1);
  }
  mInterlaced = Builders::Check(timingGroup, QStringLiteral("checkBoxinterlaced"), QStringLiteral("Interlaced"));
  toolTip.SetToolTip(mInterlaced, QStringLiteral("Interlaced Format"));
  grid->addWidget(mInterlaced, 0, 3, 1, 2);
  grid->setColumnMinimumWidth(2, 12);

  mHClock = new QLabel(QStringLiteral("-"), timingGroup);
  mHClock->setObjectName(QStringLiteral("labelHClockValue"));
  mVClock = new QLabel(QStringLiteral("-"), timingGroup);
  mVClock->setObjectName(QStringLiteral("labelVClockValue"));
  grid->addWidget(new QLabel(QStringLiteral("H. Clock:"), timingGroup), 7, 0);
  grid->addWidget(mHClock, 7, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("V. Clock:"), timingGroup), 7, 3);
  grid->addWidget(mVClock, 7, 4);
  grid->setRowStretch(8, 1);

  QGroupBox* stereoGroup =
      Builders::Group(this, QStringLiteral("groupBoxStereo"), QStringLiteral("Stereo Viewing Support"));
  auto* stereoLayout = PageLayout::Tight(new QGridLayout(stereoGroup));
  mStereo = new QButtonGroup(this);
  for (int code = 0; code < 7; ++code) {
    QRadioButton* button = Builders::Radio(stereoGroup, QString::fromLatin1(kStereo[code].name),
                                           QString::fromLatin1(kStereo[code].caption));
    toolTip.SetToolTip(button, QString::fromLatin1(kStereo[code].toolTip));
    mStereo->addButton(button, code);
    stereoLayout->addWidget(button, code == 0 ? 0 : (code + 1) / 2, code == 0 ? 0 : (code + 1) % 2);
  }
  mStereo->button(StereoNone)->setChecked(true);
  connect(mStereo, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) emit edited();
  });

  QGroupBox* syncGroup =
      Builders::Group(this, QStringLiteral("groupBoxSync"), QStringLiteral("Sync Signal Definition"));
  auto* syncLayout = PageLayout::Tight(new QGridLayout(syncGroup));
  mSync = new QButtonGroup(this);
  for (int code = 0; code < 4; ++code) {
    QRadioButton* button =
        Builders::Radio(syncGroup, QString::fromLatin1(kSync[code].name), QString::fromLatin1(kSync[code].caption));
    toolTip.SetToolTip(button, QString::fromLatin1(kSync[code].toolTip));
    mSync->addButton(button, code);
    syncLayout->addWidget(button, code / 2, code % 2);
  }
  mSyncOption1 = Builders::Check(syncGroup, QStringLiteral("checkBoxSyncOption1"), QString());
  mSyncOption2 = Builders::Check(syncGroup, QStringLiteral("checkBoxSyncOption2"), QString());
  // The two options one under the other: their captions are the group's widest.
  syncLayout->addWidget(mSyncOption1, 2, 0, 1, 2);
  syncLayout->addWidget(mSyncOption2, 3, 0, 1, 2);
  mSync->button(SignalAnalogComposite)->setChecked(true);
  syncKindChanged(SignalAnalogComposite);
  connect(mSync, &QButtonGroup::idToggled, this, [this](int kind, bool checked) {
    if (!checked) return;
    syncKindChanged(kind);
    emit edited();
  });
  connect(mInterlaced, &QCheckBox::toggled, this, &DetailedTimingEditor::edited);
  connect(mSyncOption1, &QCheckBox::toggled, this, &DetailedTimingEditor::edited);
  connect(mSyncOption2, &QCheckBox::toggled, this, &DetailedTimingEditor::edited);

  auto* side = PageLayout::Bare(new QVBoxLayout);
  side->addWidget(stereoGroup);
  side->addWidget(syncGroup);
  side->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(timingGroup);
  layout->addLayout(side);
}

InputCheck DetailedTimingEditor::Validate(Field field, const QString& text) {
  const FieldSpec& desc = kFields[field];
  bool accepted = false;
  if (desc.reading == Reading::Clock) {
    const auto mhz = NumberText::readF64(text);
    accepted = mhz && *mhz >= 0.01 && *mhz <= 655.35 && std::llround(*mhz * 1000.0) % 10 == 0;
  } else if (desc.reading == Reading::Word) {
    const auto v = NumberText::readU16(text);
    accepted = v && *v <= desc.max;
  } else {
    const auto v = NumberText::readU8(text);
    accepted = v && *v <= desc.max;
  }
  if (accepted) return InputCheck::accept();
  return InputCheck::refuse(QString::fromLatin1(desc.message));
}

// Checking a button or box that was in another state emits edited just as a click does, so whoever
// calls this must be ready to ignore the signal during the fill.
void DetailedTimingEditor::showTiming(const _DETAILEDTIMING& t) {
  // The clock is stored in units of 10 kHz: 14850 is shown as 148.50.
  box(PxlClk)->setText(NumberText::formatFixed(t.PixelClock_UW / 100.0, 2));
  // Indexed by Field, so the order must match the enum. The leading 0 merely fills the clock's
  // place; the loop below starts after it.
  const uint32_t values[FieldCount] = {0,
                                       t.HActive_UW,
                                       t.HBlank_UW,
                                       t.HFrontPorch_UW,
                                       t.HSyncWidth_UW,
                                       t.HImageSize_UW,
                                       t.HBorder_UB,
                                       t.VActive_UW,
                                       t.VBlank_UW,
                                       t.VFrontPorch_UB,
                                       t.VSyncWidth_UB,
                                       t.VImageSize_UW,
                                       t.VBorder_UB};
  for (int f = HActPxl; f < FieldCount; ++f) mBoxes[static_cast<size_t>(f)]->setText(QString::number(values[f]));
  mInterlaced->setChecked(t.Interlaced_B != 0);
  // A stored code with no matching button yields null, and the previous selection then stays.
  if (QAbstractButton* b = mStereo->button(static_cast<int>(t.Stereo))) b->setChecked(true);
  if (QAbstractButton* b = mSync->button(static_cast<int>(t.SignalDef))) b->setChecked(true);
  // Needed even though the toggle handler does the same: when the right button was already
  // checked, no toggle occurs.
  syncKindChanged(mSync->checkedId());
  // The two boxes stand for different flags by sync kind. readTiming must use the same mapping, or
  // flags would be swapped on the way back.
  switch (t.SignalDef) {
    case SignalDigitalSeparate:
      mSyncOption1->setChecked(t.VSyncPolarity_B != 0);
      mSyncOption2->setChecked(t.HSyncPolarity_B != 0);
      break;
    case SignalDigitalComposite:
      mSyncOption1->setChecked(t.Serration_B != 0);
      mSyncOption2->setChecked(t.HSyncPolarity_B != 0);
      break;
    default:
      mSyncOption1->setChecked(t.Serration_B != 0);
      mSyncOption2->setChecked(t.SyncOnRGB_B != 0);
      break;
  }
  // Comes after the clock box is filled, because the readouts take the clock from that box.
  updateClockReadouts(t);
}

// Works on an existing timing: what the widgets can't supply keeps the value it had in t.
void DetailedTimingEditor::readTiming(_DETAILEDTIMING& t) const {
  // Checked as a multiple of 10 kHz; stored from the 32-bit float, halves to even.
  if (const auto mhz = NumberText::readF32(box(PxlClk)->text())) {
    const double units = std::nearbyint(static_cast<double>(*mhz) * 100.0);
    // Guards the narrowing cast: 655.35 gives 65535 and is stored, whereas 655.36 would give 65536
    // and leaves the stored clock alone.
    if (units >= 0.0 && units <= 65535.0) t.PixelClock_UW = static_cast<uint16_t>(units);
  }
  ReadInto(box(HActPxl), t.HActive_UW);
  ReadInto(box(HBlank), t.HBlank_UW);
  ReadInto(box(HFPorch), t.HFrontPorch_UW);
  ReadInto(box(HSyncWidth), t.HSyncWidth_UW);
  ReadInto(box(HImSize), t.HImageSize_UW);
  ReadInto(box(VActPxl), t.VActive_UW);
  ReadInto(box(VBlank), t.VBlank_UW);
  ReadInto(box(VImSize), t.VImageSize_UW);
  // These fields are 8 bits wide, so they use the 8-bit reader; a value such as 300 is rejected
  // instead of being cut down to fit.
  if (const auto v = NumberText::readU8(box(HBorder)->text())) t.HBorder_UB = *v;
  if (const auto v = NumberText::readU8(box(VFPorch)->text())) t.VFrontPorch_UB = *v;
  if (const auto v = NumberText::readU8(box(VSyncWidth)->text())) t.VSyncWidth_UB = *v;
  if (const auto v = NumberText::readU8(box(VBorder)->text())) t.VBorder_UB = *v;
  t.Interlaced_B = mInterlaced->isChecked() ? 1 : 0;
  // checkedId is -1 when no button is checked, and the stored code is then kept.
  if (const int stereo = mStereo->checkedId(); stereo >= 0) t.Stereo = static_cast<_STEREOVIEWINGSUPPORT>(stereo);
  if (const int kind = mSync->checkedId(); kind >= 0) t.SignalDef = static_cast<_SIGNALDEF>(kind);
  const int32_t option1 = mSyncOption1->isChecked() ? 1 : 0;
  const int32_t option2 = mSyncOption2->isChecked() ? 1 : 0;
  // Uses the sync kind assigned just above, so that step must come first. Just the two flags
  // belonging to this kind are written; with digital separate sync, for example, Serration_B and
  // SyncOnRGB_B keep their stored values.
  switch (t.SignalDef) {
    case SignalDigitalSeparate:
      t.VSyncPolarity_B = option1;
      t.HSyncPolarity_B = option2;
      break;
    case SignalDigitalComposite:
      t.Serration_B = option1;
      t.HSyncPolarity_B = option2;
      break;
    default:
      t.Serration_B = option1;
      t.SyncOnRGB_B = option2;
      break;
  }
}

// The totals come from t but the clock comes from the text box, so the two must describe the same
// timing when this is called.
void DetailedTimingEditor::updateClockReadouts(const _DETAILEDTIMING& t) {
  const int hTotal = t.HActive_UW + t.HBlank_UW;
  const int vTotal = t.VActive_UW + t.VBlank_UW;
  // Without a line length neither rate can be computed, and the division below would be by zero.
  if (hTotal == 0) {
    mHClock->setText(QStringLiteral("-"));
    mVClock->setText(QStringLiteral("-"));
    return;
  }
  // An unreadable clock counts as 0, so the readouts show 0.00 instead of failing.
  const float mhz = NumberText::readF32(box(PxlClk)->text()).value_or(0.0f);
  // MHz divided by pixels per line, scaled to kHz: 148.5 MHz with a total of 2200 gives 67.50 kHz.
  const float kHz = mhz / static_cast<float>(hTotal) * 1000.0f;
  mHClock->setText(NumberText::formatFixed(kHz, 2) + QStringLiteral(" kHz"));
  // The line rate is still valid here; just the frame rate lacks its divisor.
  if (vTotal == 0) {
    mVClock->setText(QStringLiteral("-"));
    return;
  }
  // kHz divided by lines per frame, scaled to Hz: 67.5 kHz with 1125 lines gives 60.00 Hz.
  const float hz = kHz / static_cast<float>(vTotal) * 1000.0f;
  mVClock->setText(NumberText::formatFixed(hz, 2) + QStringLiteral(" Hz"));
}

// Relabels the option boxes without touching their check state. The first box is V polarity for
// separate sync and serrations otherwise; the second is sync on RGB for the two analog kinds and H
// polarity for the digital ones. Digital composite therefore pairs serrations with H polarity. The
// switches in showTiming and readTiming follow the same mapping and must change together with this
// one.
void DetailedTimingEditor::syncKindChanged(int kind) {
  const bool separate = kind == SignalDigitalSeparate;
  const bool analog = kind == SignalAnalogComposite || kind == SignalBipolarAnalogComposite;
  mSyncOption1->setText(QString::fromLatin1(separate ? kVPolarity : kSerrations));
  mToolTip.SetToolTip(mSyncOption1, QString::fromLatin1(separate ? kVPolarityTip : kSerrationsTip));
  mSyncOption2->setText(QString::fromLatin1(analog ? kOnRGB : kHPolarity));
  mToolTip.SetToolTip(mSyncOption2, QString::fromLatin1(analog ? kOnRGBTip : kHPolarityTip));
}
