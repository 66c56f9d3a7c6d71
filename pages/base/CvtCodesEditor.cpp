/*
 * Edits four CVT codes whose groups lie on top of one another in one grid cell, with radio buttons
 * that choose the visible one. showDescriptor and collect handle the four together, hidden ones
 * included, so switching between them loses nothing. Button ids double as the stored enum values.
 * The buttons and check boxes fire edited also when showDescriptor changes them, so the page must
 * hold back its commits during a refill.
 */
#include "pages/base/CvtCodesEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/Builders.h"
#include "widgets/NumberText.h"
#include "widgets/PageLayout.h"
#include "widgets/SharedToolTip.h"

namespace {

// The position is the button id, which collect casts to _CVTCODEASPECTRATIO; reordering the names
// would change what gets stored.
const char* const kAspectNames[4] = {"radioButtonCVT43", "radioButtonCVT169", "radioButtonCVT1610", "radioButtonCVT159"};
const char* const kAspectCaptions[4] = {"4:3 AR", "16:9 AR", "16:10 AR", "15:9 AR"};
// Positions are _VERTICALRATE values in the same way.
const char* const kRateNames[4] = {"radioButtonCVT50", "radioButtonCVT60", "radioButtonCVT75", "radioButtonCVT85"};
const char* const kRateCaptions[4] = {"50 Hz", "60 Hz", "75 Hz", "85 Hz"};
// Same order as the flags arrays in showDescriptor and collect.
const char* const kFlagNames[5] = {"checkBoxCVT50STD", "checkBoxCVT60STD", "checkBoxCVT75STD", "checkBoxCVT85STD",
                                   "checkBoxCVT60Rdc"};
const char* const kFlagCaptions[5] = {"50 Hz Standard Blanking", "60 Hz Standard Blanking", "75 Hz Standard Blanking",
                                      "85 Hz Standard Blanking", "60 Hz Reduced Blanking"};

}  // namespace

CvtCodesEditor::CvtCodesEditor(InputValidation& validation, const SharedToolTip& toolTip, QWidget* parent)
    : DescriptorKindEditor(0xF8, QStringLiteral("CVT Timing Codes"), QStringLiteral("groupBoxCVTCodes"), validation,
                           toolTip, parent) {
  auto* layout = PageLayout::Tight(new QHBoxLayout(this));
  auto* chooser = PageLayout::Bare(new QVBoxLayout);
  auto* codes = PageLayout::Bare(new QGridLayout);
  auto* selection = new QButtonGroup(this);
  for (int c = 0; c < 4; ++c) {
    // The first code has no suffix and the others count from 1, so the third line box is
    // textBoxVActLine2, while its selector is radioButtonCVTCode3.
    const QString suffix = c == 0 ? QString() : QString::number(c);
    QRadioButton* select = Builders::Radio(this, QStringLiteral("radioButtonCVTCode%1").arg(c + 1),
                                           QStringLiteral("CVT Code #%1").arg(c + 1));
    selection->addButton(select, c);
    chooser->addWidget(select);

    Code& code = mCodes[c];
    code.group = Builders::Group(this, QStringLiteral("groupBoxCVTCodeDesc") + suffix,
                                 QStringLiteral("CVT Code Descriptor - #%1 Priority").arg(c + 1));
    auto* grid = PageLayout::Tight(new QGridLayout(code.group));
    // As designed: only the first code's line box has the digit filter and a tooltip.
    code.lines = makeBox(QStringLiteral("textBoxVActLine") + suffix, QStringLiteral("2"), 4, c == 0,
                         c == 0 ? QStringLiteral("Addressable Lines") : QString(), &CvtCodesEditor::VActLine_Validating);
    code.lines->setFixedWidth(48);
    auto* linesRow = PageLayout::Bare(new QHBoxLayout);
    linesRow->addWidget(new QLabel(QStringLiteral("V. Active Line:"), code.group));
    linesRow->addWidget(code.lines);
    linesRow->addStretch(1);
    // Adding the row to the group's grid makes the line box a child of the group, so it is hidden
    // and shown with it.
    grid->addLayout(linesRow, 0, 0, 1, 3);

    auto* aspectBox = new QGroupBox(QStringLiteral("Aspect Ratio"), code.group);
    auto* aspectLayout = PageLayout::Tight(new QVBoxLayout(aspectBox));
    code.aspect = new QButtonGroup(code.group);
    for (int a = 0; a < 4; ++a) {
      QRadioButton* radio = Builders::Radio(aspectBox, QString::fromLatin1(kAspectNames[a]) + suffix,
                                            QString::fromLatin1(kAspectCaptions[a]));
      code.aspect->addButton(radio, a);
      aspectLayout->addWidget(radio);
    }
    // Set before the signals are connected below, so building the editor asks for no commit.
    code.aspect->button(0)->setChecked(true);
    grid->addWidget(aspectBox, 1, 0);

    auto* rateBox = new QGroupBox(QStringLiteral("Preferred V. Rate"), code.group);
    auto* rateLayout = PageLayout::Tight(new QVBoxLayout(rateBox));
    code.preferred = new QButtonGroup(code.group);
    for (int r = 0; r < 4; ++r) {
      QRadioButton* radio =
          Builders::Radio(rateBox, QString::fromLatin1(kRateNames[r]) + suffix, QString::fromLatin1(kRateCaptions[r]));
      code.preferred->addButton(radio, r);
      rateLayout->addWidget(radio);
    }
    code.preferred->button(0)->setChecked(true);
    grid->addWidget(rateBox, 1, 1);

    auto* flagBox = new QGroupBox(QStringLiteral("Supported Vertical Rate && Blanking Style"), code.group);
    auto* flagLayout = PageLayout::Tight(new QVBoxLayout(flagBox));
    for (int f = 0; f < 5; ++f) {
      code.rates[f] =
          Builders::Check(flagBox, QString::fromLatin1(kFlagNames[f]) + suffix, QString::fromLatin1(kFlagCaptions[f]));
      if (c == 0) mToolTip.SetToolTip(code.rates[f], f < 4 ? QStringLiteral("(CRT Style)") : QStringLiteral("(as per CVT Standard)"));
      flagLayout->addWidget(code.rates[f]);
      connect(code.rates[f], &QCheckBox::toggled, this, &CvtCodesEditor::emitEdited);
    }
    grid->addWidget(flagBox, 1, 2);

    for (QButtonGroup* buttons : {code.aspect, code.preferred})
      connect(buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // Both the button left and the one chosen report; reacting to the second alone gives one
        // commit per choice.
        if (checked) emitEdited();
      });
    code.group->setVisible(c == 0);
    codes->addWidget(code.group, 0, 0);
  }
  selection->button(0)->setChecked(true);
  connect(selection, &QButtonGroup::idToggled, this, [this](int c, bool checked) {
    // The button left reports false and hides its group, the one chosen reports true and shows its
    // own.
    mCodes[c].group->setVisible(checked);
    if (checked) emitEdited();
  });
  chooser->addStretch(1);
  layout->addLayout(chooser);
  layout->addLayout(codes, 1);
}

InputCheck CvtCodesEditor::VActLine_Validating(const QString& text) {
  const auto lines = NumberText::readU16(text);
  // Steps of two, because the stored code counts pairs of lines and starts at one pair: 2 lines
  // are code 0 and 8192 lines are code 4095.
  if (lines && *lines >= 2 && *lines <= 8192 && *lines % 2 == 0) return InputCheck::accept();
  return InputCheck::refuse(
      QStringLiteral("Vertical Active Line must be in the range of 2 to 8192 in increments of 2 lines"));
}

void CvtCodesEditor::showDescriptor(const _DISPLAYDESCRIPTOR& d) {
  // The page passes its shared record here, so a commit in the middle of this loop would overwrite
  // codes not yet shown with old widget states.
  for (int c = 0; c < 4; ++c) {
    const _CVTCODE& stored = d.CVTCode_X[c];
    Code& code = mCodes[c];
    // Code 539 is shown as 1080.
    code.lines->setText(QString::number((stored.LinesCode_UW + 1) * 2));
    // The mask keeps the id within 0 to 3, the ids that exist; button returns null for an unknown
    // one.
    if (QAbstractButton* b = code.aspect->button(static_cast<int>(stored.CodeAspectRatio) & 3)) b->setChecked(true);
    if (QAbstractButton* b = code.preferred->button(static_cast<int>(stored.PreferredVRate) & 3)) b->setChecked(true);
    const int32_t flags[5] = {stored.Rate50_B, stored.Rate60_B, stored.Rate75_B, stored.Rate85_B, stored.Rate60RB_B};
    for (int f = 0; f < 5; ++f) code.rates[f]->setChecked(flags[f] != 0);
  }
}

void CvtCodesEditor::collect(_DISPLAYDESCRIPTOR& d) {
  for (int c = 0; c < 4; ++c) {
    _CVTCODE& out = d.CVTCode_X[c];
    const Code& code = mCodes[c];
    // 1080 / 2 - 1 gives 539. Without the test for 2, a text of 0 or 1 would give -1, which the
    // cast turns into 65535; such a text, or an unreadable one, leaves the stored code alone.
    if (const auto lines = NumberText::readU16(code.lines->text()); lines && *lines >= 2)
      out.LinesCode_UW = static_cast<uint16_t>(*lines / 2 - 1);
    // checkedId is -1 when no button is set, and the field then keeps its value.
    if (const int a = code.aspect->checkedId(); a >= 0) out.CodeAspectRatio = static_cast<_CVTCODEASPECTRATIO>(a);
    if (const int r = code.preferred->checkedId(); r >= 0) out.PreferredVRate = static_cast<_VERTICALRATE>(r);
    int32_t* flags[5] = {&out.Rate50_B, &out.Rate60_B, &out.Rate75_B, &out.Rate85_B, &out.Rate60RB_B};
    for (int f = 0; f < 5; ++f) *flags[f] = code.rates[f]->isChecked() ? 1 : 0;
  }
}
