/*
 * Edits a range limits descriptor, tag 0xFD, through widgets that mirror a _DISPLAYDESCRIPTOR.
 * showDescriptor decodes a record into the boxes and collect writes the boxes back into a record,
 * which still has to hold the stored values because whatever collect does not set is kept. The
 * timing support list decides which of the two detail groups is enabled and which fields are shown
 * and collected; its item numbers mean different codes under different revisions, so conversions
 * go through ItemOfSupport and SupportOfItem. The static checks take text only and work without an
 * editor, while the static slot functions work directly on the EDID table.
 */
#include "pages/base/RangeLimitsEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "edid/edid_block.h"
#include "edid/edid_detailed.h"
#include "widgets/Builders.h"
#include "widgets/NumberText.h"
#include "widgets/PageLayout.h"
#include "widgets/SharedToolTip.h"

namespace {

// An offset code adds 255 to the rate it covers.
constexpr int kRateOffset = 255;

// One input rule. Both bounds are inclusive, and the step is tested on the value itself rather
// than on its distance from min, so a row with a step above 1 needs a min that is a multiple of
// that step.
struct FieldRule {
  const char* name;
  bool word;  // read as an unsigned 16-bit number, else as a byte
  uint32_t min, max, step;
  const char* message;
};

// Rows are found by the box's object name, so renaming a box means renaming its row. The scaled
// maxima follow from the storage: 2550 is 255 * 10 because collect stores the clock divided by 10
// in a byte, and 8184 is 1023 * 8 because pixels are stored in units of 8.
constexpr FieldRule kFieldRules[] = {
    {"textBoxMaxPxlClk", true, 0, 2550, 10, "Maximum Pixel Clock must be in the range of 0 to 2550 MHz in 10 MHz steps"},
    {"textBoxStartFreq", false, 0, 255, 1, "Start Break Frequency must be in the range of 0 to 255 kHz"},
    {"textBoxC2", false, 0, 255, 1, "C*2 must be in the range of 0 to 255"},
    {"textBoxM", true, 0, 65535, 1, "M must be in the range of 0 to 65535"},
    {"textBoxK", false, 0, 255, 1, "K must be in the range of 0 to 255"},
    {"textBoxJ2", false, 0, 255, 1, "J*2 must be in the range of 0 to 255"},
    {"textBoxClkPrec", false, 0, 63, 1, "Pixel Clock Precision must be in the range of 0 to 63"},
    {"textBoxMaxActPxl", true, 0, 8184, 8, "Maximum Active Pixels must be in the range of 0 to 8184 in increments of 8 pixels"},
    {"textBoxCVTVersion1", false, 1, 15, 1, "Version must be in the range of 1 to 15"},
    {"textBoxCVTVersion2", false, 0, 15, 1, "Revision must be in the range of 0 to 15"},
    {"textBoxCVTPrefVResfresh", false, 1, 255, 1, "Preferred Vertical Refresh Rate must be in the range of 1 to 255"},
};

struct RateSpec {
  const char* name;
  const char* label;
  const char* toolTip;
};

// Indexed by Rate. The minimum and maximum of one axis must stay neighbours, starting at an even
// index, because the constructor finds the partner of a rate by flipping the lowest bit.
constexpr RateSpec kRates[4] = {
    {"textBoxMinVRate", "Min V. Rate (Hz):", "Minimum Vertical Rate in Hz"},
    {"textBoxMaxVRate", "Max V. Rate (Hz):", "Maximum Vertical Rate in Hz"},
    {"textBoxMinHRate", "Min H. Rate (kHz):", "Minimum Horizontal Rate in Hz"},
    {"textBoxMaxHRate", "Max H. Rate (kHz):", "Maximum Horizontal Rate in Hz"},
};

// One aspect ratio gives two widgets: a check box for "supported" and a radio button for
// "preferred". The radio button alone carries the caption, so the pair reads as one entry.
struct AspectSpec {
  const char* check;
  const char* checkTip;
  const char* radio;
  const char* caption;
  const char* radioTip;
};

// By _CVTASPECTRATIO code, which is also the order of the support flags in d14.
constexpr AspectSpec kAspects[5] = {
    {"checkBox43AR", "4:3 Aspect Ratio is Supported", "radioButton43AR", "4:3 AR", "4:3 Aspect Ratio is Preferred"},
    {"checkBox169AR", "16:9 Aspect Ratio is Supported", "radioButton169AR", "16:9 AR",
     "16:9 Aspect Ratio is Preferred"},
    {"checkBox1610AR", "16:10 Aspect Ratio is Supported", "radioButton1610AR", "16:10 AR",
     "16:10 Aspect Ratio is Preferred"},
    {"checkBox54AR", "5:4 Aspect Ratio is Supported", "radioButton54AR", "5:4 AR", "5:4 Aspect Ratio is Preferred"},
    {"checkBox159AR", "15:9 Aspect Ratio is Supported", "radioButton159AR", "15:9 AR",
     "15:9 Aspect Ratio is Preferred"},
};

// Supports named by the list items, by item.
constexpr int kSupports13[] = {TimingSupportDefaultGTF, TimingSupportSecondaryGTF};
// The position in these arrays is the item number in the list, so their order must match the
// captions in ItemsOf. Item 1 is Secondary GTF in the two-item list but Range Limits Only here.
constexpr int kSupports14[] = {TimingSupportDefaultGTF, TimingSupportRangeLimitsOnly, TimingSupportSecondaryGTF, TimingSupportCVT};

// Each revision other than 4 gets the two-item list, the same split that ItemOfSupport and
// SupportOfItem make.
QStringList ItemsOf(uint8_t Revision_UB) {
  if (Revision_UB == 4)
    return {QStringLiteral("Default GTF"), QStringLiteral("Range Limits Only"), QStringLiteral("Secondary GTF"),
            QStringLiteral("CVT Support")};
  return {QStringLiteral("Default GTF"), QStringLiteral("Secondary GTF")};
}

// The boxes of one rate pair as the record's offset code makes them; a reserved code (1) shows the raw bytes.
std::pair<int, int> RatesShown(int offset, uint8_t min, uint8_t max) {
  // Bytes 45 and 45 show as 300 and 300 under RateOffsetMinMax, and as 45 and 300 under
  // RateOffsetMax.
  const int code = offset & 3;
  return {min + (code == RateOffsetMinMax ? kRateOffset : 0),
          max + (code == RateOffsetMax || code == RateOffsetMinMax ? kRateOffset : 0)};
}

// Splits a rate pair into its offset code and two bytes: a rate above 255 is stored 255 lower under its offset.
void SplitRates(const QString& minText, const QString& maxText, _RATEOFFSETS& offset, uint8_t& min, uint8_t& max) {
  // Text that does not read as a number counts as 0, so the pair is written in full whatever the
  // boxes hold.
  const int maximum = NumberText::readU16(maxText).value_or(0);
  const int minimum = NumberText::readU16(minText).value_or(0);
  // 255 itself still fits the byte and needs no offset; 256 is the first rate stored with one, as
  // 1. With 200 and 300 the result is RateOffsetMax with bytes 200 and 45; with 300 and 400 it is
  // RateOffsetMinMax with bytes 45 and 145.
  if (maximum > kRateOffset) {
    max = static_cast<uint8_t>(maximum - kRateOffset);
    if (minimum > kRateOffset) {
      offset = RateOffsetMinMax;
      min = static_cast<uint8_t>(minimum - kRateOffset);
    } else {
      offset = RateOffsetMax;
      min = static_cast<uint8_t>(minimum);
    }
  } else {
    offset = RateOffsetNone;
    max = static_cast<uint8_t>(maximum);
    // The cast keeps the value only if the minimum does not exceed the maximum, which is the order
    // RateValidating tests. No offset code raises the minimum alone.
    min = static_cast<uint8_t>(minimum);
  }
}

QString Number(int value) { return QString::number(value); }

}  // namespace

// Builds all widgets once; later calls only fill, enable or read them. The revision comes in as a
// function, so checks and item conversions ask for the current one each time instead of keeping
// the one valid at construction.
RangeLimitsEditor::RangeLimitsEditor(std::function<uint8_t()> revision, InputValidation& validation,
                                     const SharedToolTip& toolTip, QWidget* parent)
    : DescriptorKindEditor(0xFD, QStringLiteral("Display Range Limits && Additional Timing"),
                           QStringLiteral("groupBoxDisplRangeLimits"), validation, toolTip, parent),
      mRevision(std::move(revision)) {
  // Makes a check bound to one row of kFieldRules. The name is copied into the returned lambda,
  // which runs long after this local one is gone.
  auto fieldCheck = [](const char* name) {
    const QString boxName = QString::fromLatin1(name);
    return [boxName](const QString& text) { return FieldValidating(boxName, text); };
  };

  // Range limits.
  QGroupBox* limits = Builders::Group(this, QStringLiteral("groupBoxRangeLimits"), QStringLiteral("Range Limits"));
  auto* limitsGrid = PageLayout::Tight(new QGridLayout(limits));
  for (int r = 0; r < 4; ++r) {
    const Rate rate = static_cast<Rate>(r);
    // Flipping the lowest bit pairs 0 with 1 and 2 with 3, that is, each minimum with the maximum
    // of its axis.
    const Rate partner = static_cast<Rate>(r ^ 1);
    mRate[r] = makeBox(QString::fromLatin1(kRates[r].name), QStringLiteral("0"), 3, true,
                       QString::fromLatin1(kRates[r].toolTip), [this, rate, partner](const QString& text) {
                         // The partner box is looked up when the check runs. It cannot be captured
                         // as a pointer here, because the maximum box does not exist yet while its
                         // minimum is being made.
                         return RateValidating(rate, mRevision(), text, mRate[partner]->text());
                       });
    mRate[r]->setFixedWidth(48);
    limitsGrid->addWidget(new QLabel(QString::fromLatin1(kRates[r].label), limits), r, 0);
    limitsGrid->addWidget(mRate[r], r, 1);
  }
  mMaxPxlClk = makeBox(QStringLiteral("textBoxMaxPxlClk"), QStringLiteral("0"), 4, true,
                       QStringLiteral("Maximum Pixel Clock in MHz, Increments of 10 MHz"), fieldCheck("textBoxMaxPxlClk"));
  mMaxPxlClk->setFixedWidth(48);
  limitsGrid->addWidget(new QLabel(QStringLiteral("Max Pixel Clk (MHz):"), limits), 4, 0);
  limitsGrid->addWidget(mMaxPxlClk, 4, 1);
  mTimingSupport = Builders::List(limits, QStringLiteral("comboBoxVideoTimingSup"));
  mToolTip.SetToolTip(mTimingSupport, QStringLiteral("Video Timing Support"));
  // Starts with the longer list; applyRevisionRules replaces it to suit the document.
  mTimingSupport->addItems(ItemsOf(4));
  limitsGrid->addWidget(new QLabel(QStringLiteral("Video Timing Support"), limits), 5, 0, 1, 2);
  limitsGrid->addWidget(mTimingSupport, 6, 0, 1, 2);
  limitsGrid->setRowStretch(7, 1);

  // Secondary GTF curve.
  mGTF = Builders::Group(this, QStringLiteral("groupBoxSecondaryGTF"), QStringLiteral("GTF Secondary Curve"));
  // Matches the list's first item, Default GTF, which uses neither detail group. From then on
  // comboBoxVideoTimingSup_SelectedIndexChanged switches both groups.
  mGTF->setEnabled(false);
  auto* gtfGrid = PageLayout::Tight(new QGridLayout(mGTF));
  auto gtfBox = [&](const char* name, int maxLength, const char* tip) {
    QLineEdit* box =
        makeBox(QString::fromLatin1(name), QStringLiteral("0"), maxLength, true, QString::fromLatin1(tip), fieldCheck(name));
    box->setFixedWidth(maxLength == 5 ? 56 : 40);
    return box;
  };
  mStartFreq = gtfBox("textBoxStartFreq", 3, "Start break Frequency for Secondary Curve ((Horizontal Frequency) /2)kHz");
  mC2 = gtfBox("textBoxC2", 3, "C * 2 (0-256)");
  mM = gtfBox("textBoxM", 5, "M (0-65535)");
  mK = gtfBox("textBoxK", 3, "K (0-255)");
  mJ2 = gtfBox("textBoxJ2", 3, "J * 2 (0-255)");
  gtfGrid->addWidget(new QLabel(QStringLiteral("Start Frequency (kHz):"), mGTF), 0, 0);
  gtfGrid->addWidget(mStartFreq, 0, 1);
  gtfGrid->addWidget(new QLabel(QStringLiteral("C*2:"), mGTF), 0, 2, Qt::AlignRight);
  gtfGrid->addWidget(mC2, 0, 3);
  gtfGrid->addWidget(new QLabel(QStringLiteral("M:"), mGTF), 0, 4, Qt::AlignRight);
  gtfGrid->addWidget(mM, 0, 5);
  gtfGrid->addWidget(new QLabel(QStringLiteral("K:"), mGTF), 1, 2, Qt::AlignRight);
  gtfGrid->addWidget(mK, 1, 3);
  gtfGrid->addWidget(new QLabel(QStringLiteral("J*2"), mGTF), 1, 4, Qt::AlignRight);
  gtfGrid->addWidget(mJ2, 1, 5);
  gtfGrid->setColumnStretch(6, 1);

  // CVT support.
  mCVT = Builders::Group(this, QStringLiteral("groupBoxCVT"), QStringLiteral("CVT Support"));
  mCVT->setEnabled(false);
  auto* cvtGrid = PageLayout::Tight(new QGridLayout(mCVT));
  mVersion = makeBox(QStringLiteral("textBoxCVTVersion1"), QStringLiteral("1"), 2, true,
                     QStringLiteral("CVT Standard Version"), fieldCheck("textBoxCVTVersion1"));
  mRevisionBox = makeBox(QStringLiteral("textBoxCVTVersion2"), QStringLiteral("0"), 2, true,
                         QStringLiteral("CVt Standard Revision"), fieldCheck("textBoxCVTVersion2"));
  mVersion->setFixedWidth(28);
  mRevisionBox->setFixedWidth(28);
  auto* version = PageLayout::Bare(new QHBoxLayout);
  version->addWidget(mVersion);
  version->addWidget(new QLabel(QStringLiteral("."), mCVT));
  version->addWidget(mRevisionBox);
  version->addStretch(1);
  cvtGrid->addWidget(new QLabel(QStringLiteral("Version:"), mCVT), 0, 0);
  cvtGrid->addLayout(version, 0, 1);
  mClkPrec = makeBox(QStringLiteral("textBoxClkPrec"), QStringLiteral("0"), 2, true,
                     QStringLiteral("Additional pixel Clock Precision (New Max Pixel Clock = Max Pixel Clock - (Pixel "
                                    "Clock Precision * 0,25MHz)"),
                     fieldCheck("textBoxClkPrec"));
  mClkPrec->setFixedWidth(28);
  // Output only: updateNewClock fills it with the clock that results from the precision box.
  mNewClk = new QLabel(mCVT);
  mNewClk->setObjectName(QStringLiteral("labelNewClk"));
  mNewClk->setMinimumWidth(60);
  auto* precision = PageLayout::Bare(new QHBoxLayout);
  precision->addWidget(mClkPrec);
  precision->addWidget(mNewClk);
  precision->addStretch(1);
  cvtGrid->addWidget(new QLabel(QStringLiteral("Pixel Clk Precision:"), mCVT), 0, 2);
  cvtGrid->addLayout(precision, 0, 3);
  mMaxActPxl = makeBox(QStringLiteral("textBoxMaxActPxl"), QStringLiteral("0"), 4, true,
                       QStringLiteral("Maximum Active Pixels per Line"), fieldCheck("textBoxMaxActPxl"));
  mMaxActPxl->setFixedWidth(48);
  cvtGrid->addWidget(new QLabel(QStringLiteral("Max Active Pxl:"), mCVT), 1, 0);
  cvtGrid->addWidget(mMaxActPxl, 1, 1);
  mPrefRefresh = makeBox(QStringLiteral("textBoxCVTPrefVResfresh"), QStringLiteral("1"), 3, true,
                         QStringLiteral("Preferred Vertical Refresh Rate (1-255)"), fieldCheck("textBoxCVTPrefVResfresh"));
  mPrefRefresh->setFixedWidth(40);
  cvtGrid->addWidget(new QLabel(QStringLiteral("Pref. V. Refresh:"), mCVT), 1, 2);
  cvtGrid->addWidget(mPrefRefresh, 1, 3);

  cvtGrid->addWidget(new QLabel(QStringLiteral("Supported / Preferred Aspect Ratio"), mCVT), 2, 0, 1, 4);
  auto* aspects = PageLayout::Bare(new QGridLayout);
  // The button ids are the _CVTASPECTRATIO codes, so checkedId() can be stored as the preferred
  // ratio without a table.
  mPreferredAspect = new QButtonGroup(this);
  for (int code = 0; code < 5; ++code) {
    mAspect[code] = Builders::Check(mCVT, QString::fromLatin1(kAspects[code].check), QString());
    mToolTip.SetToolTip(mAspect[code], QString::fromLatin1(kAspects[code].checkTip));
    QRadioButton* radio =
        Builders::Radio(mCVT, QString::fromLatin1(kAspects[code].radio), QString::fromLatin1(kAspects[code].caption));
    mToolTip.SetToolTip(radio, QString::fromLatin1(kAspects[code].radioTip));
    mPreferredAspect->addButton(radio, code);
    // Three pairs to a row, each taking two columns: code 4 lands in row 1, columns 2 and 3.
    aspects->addWidget(mAspect[code], code / 3, (code % 3) * 2);
    aspects->addWidget(radio, code / 3, (code % 3) * 2 + 1);
    connect(mAspect[code], &QCheckBox::toggled, this, &RangeLimitsEditor::emitEdited);
  }
  aspects->setColumnStretch(6, 1);
  // Set before the group's signal is connected, so the initial choice does not count as an edit.
  mPreferredAspect->button(0)->setChecked(true);
  // Moving the choice toggles two buttons, the old one off and the new one on. Reacting to the
  // checked one alone gives one edit per change, and none when showDescriptor clears the choice.
  connect(mPreferredAspect, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) emitEdited();
  });
  cvtGrid->addLayout(aspects, 3, 0, 1, 4);

  auto makeCheck = [this](const char* name, const char* caption, const char* tip) {
    QCheckBox* box = Builders::Check(mCVT, QString::fromLatin1(name), QString::fromLatin1(caption));
    mToolTip.SetToolTip(box, QString::fromLatin1(tip));
    connect(box, &QCheckBox::toggled, this, &RangeLimitsEditor::emitEdited);
    return box;
  };
  mStdBlank = makeCheck("checkBoxStandBlank", "Standard Blanking", "Standard CVT Blanking is Supported");
  mRedBlank = makeCheck("checkBoxRedBlank", "Reduced Blanking", "Reduced CVT Blanking is Supported");
  mHShrink = makeCheck("checkBoxHShrink", "H. Shrink", "Horizontal Shrink is Supported");
  mHStretch = makeCheck("checkBoxHStretch", "H. Stretch", "horizontal Stetch is Supported");
  mVShrink = makeCheck("checkBoxVShrink", "V. Shrink", "Vertical Shrink is Supported");
  mVStretch = makeCheck("checkBoxVStretch", "V. Stretch", "Vertical Stretch is Supported");
  auto* flags = PageLayout::Bare(new QGridLayout);
  flags->addWidget(mStdBlank, 0, 0, 1, 2);
  flags->addWidget(mRedBlank, 0, 2, 1, 2);
  flags->addWidget(mHShrink, 1, 0);
  flags->addWidget(mHStretch, 1, 1);
  flags->addWidget(mVShrink, 1, 2);
  flags->addWidget(mVStretch, 1, 3);
  cvtGrid->addLayout(flags, 4, 0, 1, 4);

  // Connected after the list has been filled, since adding the first items selects item 0 and
  // would otherwise report an edit from the constructor.
  connect(mTimingSupport, &QComboBox::currentIndexChanged, this,
          &RangeLimitsEditor::comboBoxVideoTimingSup_SelectedIndexChanged);

  auto* right = PageLayout::Bare(new QVBoxLayout);
  // Both groups stay visible whatever the support; the one that does not apply is only disabled.
  right->addWidget(mCVT);
  right->addWidget(mGTF);
  right->addStretch(1);
  auto* layout = PageLayout::Tight(new QHBoxLayout(this));
  layout->addWidget(limits);
  layout->addLayout(right, 1);
}

// Checks one rate against its range first and then against the other rate of its axis, so a value
// that breaks both rules gets the range message. Under revision 4, a minimum of 300 with a maximum
// of 200 is refused for its order; under revision 3 the same 300 is already out of range.
InputCheck RangeLimitsEditor::RateValidating(Rate rate, uint8_t Revision_UB, const QString& text,
                                             const QString& partnerText) {
  const bool minimum = rate == MinVRate || rate == MinHRate;
  const bool vertical = rate == MinVRate || rate == MaxVRate;
  const QString which = minimum ? QStringLiteral("Minimum") : QStringLiteral("Maximum");
  const QString axis = vertical ? QStringLiteral("Vertical") : QStringLiteral("Horizontal");
  const QString unit = vertical ? QStringLiteral("Hz") : QStringLiteral("kHz");
  const bool v14 = Revision_UB == 4;
  // Revision 4 has the offset codes, so a rate can reach 255 + 255 = 510. Other revisions are
  // limited to what the plain byte holds.
  const uint32_t limit = v14 ? 2 * kRateOffset : kRateOffset;
  const QString rangeMessage = QStringLiteral("%1 %2 Rate must be in the range of 0 to %3 %4 in EDID V%5")
                                   .arg(which, axis, Number(int(limit)), unit, v14 ? QStringLiteral("1.4") : QStringLiteral("1.3"));
  const QString orderMessage =
      minimum ? QStringLiteral("Minimum %1 Rate must be inferior to Maximum %1 Rate").arg(axis)
              : QStringLiteral("Maximum %1 Rate must be superior to Minimum %1 Rate").arg(axis);
  const auto own = NumberText::readU16(text);
  const auto partner = NumberText::readU16(partnerText);
  if (!own || *own > limit) return InputCheck::refuse(rangeMessage);
  // A partner that does not read leaves no order to test: refused with the box's own range message.
  if (!partner || (!v14 && *partner > limit)) return InputCheck::refuse(rangeMessage);
  // Equal rates pass, which allows a display with a single fixed rate.
  if (minimum ? *own > *partner : *own < *partner) return InputCheck::refuse(orderMessage);
  return InputCheck::accept();
}

// The first row with the box's name decides alone. For textBoxMaxPxlClk, 2540 is accepted, while
// 2545 is within the bounds but leaves 5 when divided by 10 and is refused.
InputCheck RangeLimitsEditor::FieldValidating(const QString& boxName, const QString& text) {
  for (const FieldRule& rule : kFieldRules) {
    if (boxName != QLatin1String(rule.name)) continue;
    std::optional<uint32_t> value;
    if (rule.word) {
      if (const auto v = NumberText::readU16(text)) value = *v;
    } else if (const auto v = NumberText::readU8(text)) {
      value = *v;
    }
    if (value && *value >= rule.min && *value <= rule.max && *value % rule.step == 0) return InputCheck::accept();
    return InputCheck::refuse(QString::fromLatin1(rule.message));
  }
  // A box without a row in the table is accepted with any text.
  return InputCheck::accept();
}

// Gives -1 for a support code the revision's list does not name, which QComboBox takes as "no item
// selected". TimingSupportCVT is item 3 under revision 4 and -1 under the others.
int RangeLimitsEditor::ItemOfSupport(int support, uint8_t Revision_UB) {
  const int* first = Revision_UB == 4 ? std::begin(kSupports14) : std::begin(kSupports13);
  const int* last = Revision_UB == 4 ? std::end(kSupports14) : std::end(kSupports13);
  const int* found = std::find(first, last, support);
  return found == last ? -1 : static_cast<int>(found - first);
}

// The inverse of ItemOfSupport. The bounds test also catches the -1 that currentIndex() returns
// when nothing is selected, so callers can pass it on unchecked.
int RangeLimitsEditor::SupportOfItem(int item, uint8_t Revision_UB) {
  const int count = Revision_UB == 4 ? int(std::size(kSupports14)) : int(std::size(kSupports13));
  if (item < 0 || item >= count) return -1;
  return Revision_UB == 4 ? kSupports14[item] : kSupports13[item];
}

// With no item selected, collect returns before it touches the support code or the fields that
// depend on it.
bool RangeLimitsEditor::keepsStoredSupport() const { return mTimingSupport->currentIndex() < 0; }

// The slot number is tested before the offset is computed, and numbers outside 2 to 4 give false
// without reading the table.
bool RangeLimitsEditor::SlotHoldsRangeLimits(const uint8_t* pDataTable_UB, uint8_t BlockNumber_UB) {
  if (BlockNumber_UB < 2 || BlockNumber_UB > 4) return false;
  const uint8_t* d = pDataTable_UB + DescriptorSlotOffset(BlockNumber_UB);
  // Two leading zero bytes, where a detailed timing has its pixel clock, mark a display
  // descriptor; the fourth byte is its tag.
  return d[0] == 0 && d[1] == 0 && d[2] == 0 && d[3] == 0xFD;
}

// Writes the name, rates and clock part of the descriptor through the normal encoder but leaves
// the support byte and its data as they are in the table. The slot is read before the encoder is
// called, so BlockNumber_UB must already be a valid slot number. Returns the encoder's code, 0 on
// success.
uint8_t RangeLimitsEditor::WriteKeepingSupport(uint8_t* pDataTable_UB, const _DISPLAYDESCRIPTOR& descriptor,
                                               uint8_t BlockNumber_UB, uint32_t TableSize_UL) {
  // d10 to d17: the support byte and the bytes whose meaning it decides.
  constexpr uint32_t kFirst = 10;
  constexpr uint32_t kCount = kDescriptorSize - kFirst;
  uint8_t* slot = pDataTable_UB + DescriptorSlotOffset(BlockNumber_UB);
  uint8_t kept[kCount];
  // Must come before SetDisplayDescriptor, which writes over the slot.
  std::copy(slot + kFirst, slot + kDescriptorSize, kept);
  // The support code is replaced in a copy, so the caller's record keeps its own.
  _DISPLAYDESCRIPTOR writable = descriptor;
  writable.TimingSupport = TimingSupportRangeLimitsOnly;
  const uint8_t code = SetDisplayDescriptor(pDataTable_UB, &writable, BlockNumber_UB, TableSize_UL);
  if (code != 0) return code;
  std::copy(kept, kept + kCount, slot + kFirst);
  // Putting the old bytes back changes the sum of the block, so the checksum has to be computed
  // after the copy.
  SetChecksum(pDataTable_UB, TableSize_UL);
  return 0;
}

// Exchanges the list items for those of the revision. CVT, item 3, falls back to item 0 when the
// list shrinks to two. Clearing and refilling run the selection handler, which converts items
// through mRevision() and not through this parameter, so mRevision() must already return the same
// revision.
void RangeLimitsEditor::applyRevisionRules(uint8_t Revision_UB) {
  // The selection is kept by position: V14 keeps any index, V13 the first two.
  int index = mTimingSupport->currentIndex();
  // No selection, as after a record with an unlisted support code, becomes item 0 here.
  if (index < 0 || index > 4) index = 0;
  mTimingSupport->clear();
  mTimingSupport->addItems(ItemsOf(Revision_UB));
  mTimingSupport->setCurrentIndex(Revision_UB == 4 || index <= 1 ? index : 0);
}

// Enables the group that belongs to the item and reports the edit. For -1 the support is -1 too,
// so both groups are disabled.
void RangeLimitsEditor::comboBoxVideoTimingSup_SelectedIndexChanged(int item) {
  const int support = SupportOfItem(item, mRevision());
  mGTF->setEnabled(support == TimingSupportSecondaryGTF);
  mCVT->setEnabled(support == TimingSupportCVT);
  // Replacing the items passes through -1; there is nothing to write for no item.
  if (item >= 0) emitEdited();
}

// Shows the real rates with the offset already added, so the boxes never show the offset code
// itself. collect makes the same conversion to tell whether a pair was changed.
void RangeLimitsEditor::showRates(const _DISPLAYDESCRIPTOR& d) {
  const auto [minV, maxV] = RatesShown(d.VRateOffset, d.MinVRate_UB, d.MaxVRate_UB);
  const auto [minH, maxH] = RatesShown(d.HRateOffset, d.MinHRate_UB, d.MaxHRate_UB);
  mRate[MinVRate]->setText(Number(minV));
  mRate[MaxVRate]->setText(Number(maxV));
  mRate[MinHRate]->setText(Number(minH));
  mRate[MaxHRate]->setText(Number(maxH));
}

// The clock counts 10 MHz steps and the precision takes off quarters of a MHz: 17 and 10 give 170
// - 2.5 = 167.5.
void RangeLimitsEditor::updateNewClock(uint8_t MaxPixelClock_UB, uint8_t CVTClockPrecision_UB) {
  mNewClk->setText(NumberText::formatFixed(MaxPixelClock_UB * 10.0 - CVTClockPrecision_UB * 0.25, 2));
}

// Fills the common boxes first and then only the group the support code selects; the boxes of the
// other group keep their earlier text.
void RangeLimitsEditor::showDescriptor(const _DISPLAYDESCRIPTOR& d) {
  showRates(d);
  mMaxPxlClk->setText(Number(d.MaxPixelClock_UB * 10));
  const int item = ItemOfSupport(d.TimingSupport, mRevision());
  mTimingSupport->setCurrentIndex(item);
  // setCurrentIndex is silent when the item does not change; the groups follow it anyway.
  comboBoxVideoTimingSup_SelectedIndexChanged(item);
  // An unlisted support code leaves both groups disabled and their boxes untouched, since the data
  // bytes cannot be read as either layout.
  if (item < 0) return;
  if (d.TimingSupport == TimingSupportSecondaryGTF) {
    mStartFreq->setText(Number(d.GTFStartFreq_UB));
    mC2->setText(Number(d.GTFC_UB));
    mM->setText(Number(d.GTFM_UW));
    mK->setText(Number(d.GTFK_UB));
    mJ2->setText(Number(d.GTFJ_UB));
  } else if (d.TimingSupport == TimingSupportCVT) {
    mClkPrec->setText(Number(d.CVTClockPrecision_UB));
    updateNewClock(d.MaxPixelClock_UB, d.CVTClockPrecision_UB);
    // Stored in units of 8 pixels: 240 shows as 1920.
    mMaxActPxl->setText(Number(d.CVTMaxActivePixels_UW * 8));
    mVersion->setText(Number(d.CVTVersion_UB));
    mRevisionBox->setText(Number(d.CVTRevision_UB));
    // Must keep the order of kAspects, because mAspect is indexed by the same codes. The array in
    // collect follows it as well.
    const int32_t flags[5] = {d.CVTAR43_B, d.CVTAR169_B, d.CVTAR1610_B, d.CVTAR54_B, d.CVTAR159_B};
    for (int i = 0; i < 5; ++i) mAspect[i]->setChecked(flags[i] != 0);
    if (QAbstractButton* preferred = mPreferredAspect->button(static_cast<int>(d.CVTPreferredAR))) {
      preferred->setChecked(true);
    } else if (QAbstractButton* current = mPreferredAspect->checkedButton()) {
      // A reserved code (5 to 7) has no button: none is shown, and the code is written back.
      mPreferredAspect->setExclusive(false);
      // An exclusive group does not let its checked button be switched off, so exclusivity is
      // lifted around this one call.
      current->setChecked(false);
      mPreferredAspect->setExclusive(true);
    }
    mStdBlank->setChecked(d.CVTStdBlanking_B != 0);
    mRedBlank->setChecked(d.CVTReducedBlanking_B != 0);
    mHShrink->setChecked(d.CVTHShrink_B != 0);
    mHStretch->setChecked(d.CVTHStretch_B != 0);
    mVShrink->setChecked(d.CVTVShrink_B != 0);
    mVStretch->setChecked(d.CVTVStretch_B != 0);
    mPrefRefresh->setText(Number(d.CVTPreferredRefresh_UB));
  }
}

// Updates the record in place. Apart from a changed rate pair, text that does not read as a number
// leaves the stored field as it was.
void RangeLimitsEditor::collect(_DISPLAYDESCRIPTOR& d) {
  // A rate pair whose boxes still show the record keeps its stored bytes and offset code, so a
  // reserved code, or a pair the split would write another way, survives other edits.
  const auto [minV, maxV] = RatesShown(d.VRateOffset, d.MinVRate_UB, d.MaxVRate_UB);
  // A stored maximum of 0 under RateOffsetMax shows as 255, which SplitRates would write as 255
  // without an offset. Comparing the text first keeps the stored form until one of the two boxes
  // changes.
  if (mRate[MinVRate]->text() != Number(minV) || mRate[MaxVRate]->text() != Number(maxV))
    SplitRates(mRate[MinVRate]->text(), mRate[MaxVRate]->text(), d.VRateOffset, d.MinVRate_UB, d.MaxVRate_UB);
  // Judged apart from the vertical pair, so an edit on one axis does not re-encode the other.
  const auto [minH, maxH] = RatesShown(d.HRateOffset, d.MinHRate_UB, d.MaxHRate_UB);
  if (mRate[MinHRate]->text() != Number(minH) || mRate[MaxHRate]->text() != Number(maxH))
    SplitRates(mRate[MinHRate]->text(), mRate[MaxHRate]->text(), d.HRateOffset, d.MinHRate_UB, d.MaxHRate_UB);
  // The bound keeps the quotient within the byte: 2560 would give 256 and wrap to 0, so the stored
  // clock is kept instead.
  if (const auto clock = NumberText::readU16(mMaxPxlClk->text()); clock && *clock / 10 <= 255)
    d.MaxPixelClock_UB = static_cast<uint8_t>(*clock / 10);

  // No item (a code the list does not name) keeps the stored support and its data.
  const int support = SupportOfItem(mTimingSupport->currentIndex(), mRevision());
  if (support < 0) return;
  d.TimingSupport = static_cast<_VIDEOTIMINGSUPPORT>(support);
  auto byte = [](const QLineEdit* box, uint8_t& field) {
    if (const auto v = NumberText::readU8(box->text())) field = *v;
  };
  // Only the fields of the chosen support are read; those of the other layout stay in the record
  // unchanged.
  if (support == TimingSupportSecondaryGTF) {
    byte(mStartFreq, d.GTFStartFreq_UB);
    byte(mC2, d.GTFC_UB);
    if (const auto m = NumberText::readU16(mM->text())) d.GTFM_UW = *m;
    byte(mK, d.GTFK_UB);
    byte(mJ2, d.GTFJ_UB);
  } else if (support == TimingSupportCVT) {
    byte(mClkPrec, d.CVTClockPrecision_UB);
    // Has to follow both assignments, clock and precision, so that the label shows the values just
    // collected.
    updateNewClock(d.MaxPixelClock_UB, d.CVTClockPrecision_UB);
    // The reverse of showDescriptor: 1920 is stored as 240, and a remainder below 8 is dropped.
    if (const auto pixels = NumberText::readU16(mMaxActPxl->text()))
      d.CVTMaxActivePixels_UW = static_cast<uint16_t>(*pixels / 8);
    byte(mVersion, d.CVTVersion_UB);
    byte(mRevisionBox, d.CVTRevision_UB);
    int32_t* flags[5] = {&d.CVTAR43_B, &d.CVTAR169_B, &d.CVTAR1610_B, &d.CVTAR54_B, &d.CVTAR159_B};
    for (int i = 0; i < 5; ++i) *flags[i] = mAspect[i]->isChecked() ? 1 : 0;
    // checkedId() is -1 when no button is checked, as after a reserved code was shown; the record
    // then keeps that code.
    if (const int preferred = mPreferredAspect->checkedId(); preferred >= 0)
      d.CVTPreferredAR = static_cast<_CVTASPECTRATIO>(preferred);
    d.CVTStdBlanking_B = mStdBlank->isChecked() ? 1 : 0;
    d.CVTReducedBlanking_B = mRedBlank->isChecked() ? 1 : 0;
    d.CVTHShrink_B = mHShrink->isChecked() ? 1 : 0;
    d.CVTHStretch_B = mHStretch->isChecked() ? 1 : 0;
    d.CVTVShrink_B = mVShrink->isChecked() ? 1 : 0;
    d.CVTVStretch_B = mVStretch->isChecked() ? 1 : 0;
    byte(mPrefRefresh, d.CVTPreferredRefresh_UB);
  }
}
