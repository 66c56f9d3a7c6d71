/*
 * Edits two additional white points, each behind an Enable box that stands for a nonzero index.
 * showDescriptor fills the boxes from the record, and collect writes them back when the page
 * commits. Toggling Enable runs enableChanged, which sets defaults and asks for a commit; mShowing
 * and mCollecting tell it when the toggle comes from those two methods and not from the user. A
 * point stored with index 0 is marked keepStored, and collect leaves its fields as they are until
 * Enable is toggled.
 */
#include "pages/base/ColorPointEditor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

#include "pages/base/ChromaText.h"
#include "pages/base/ColorPage.h"
#include "pages/base/GeneralPage.h"
#include "widgets/Builders.h"
#include "widgets/KeyFilter.h"
#include "widgets/NumberText.h"
#include "widgets/PageLayout.h"
#include "widgets/SharedToolTip.h"

namespace {

// A marker and not a gamma, so the codes for real values end at 254, which is 3.54.
constexpr uint8_t kGammaNotDefined = 0xFF;

struct PointNames {
  const char* group;
  const char* title;
  const char* enable;
  const char* enableTip;
  const char* index;
  const char* x;
  const char* y;
  const char* gamma;
};

constexpr PointNames kNames[2] = {
    {"groupBoxColorPoint1", "First Additional Color Point", "checkBoxEnableCP1", "Enable First Additional Color Point",
     "textBoxCPIndex1", "textBoxCPWhiteX1", "textBoxCPWhiteY1", "textBoxCPGamma1"},
    {"groupBoxColorPoint2", "Second Additional Color Point", "checkBoxEnableCP2",
     "Enable Second Additional Color Point", "textBoxCPIndex2", "textBoxCPWhiteX2", "textBoxCPWhiteY2",
     "textBoxCPGamma2"},
};

}  // namespace

ColorPointEditor::ColorPointEditor(InputValidation& validation, const SharedToolTip& toolTip, QWidget* parent)
    : DescriptorKindEditor(0xFB, QStringLiteral("Color Point Data"), QStringLiteral("groupBoxColorPoint"), validation,
                           toolTip, parent) {
  auto* layout = PageLayout::Tight(new QHBoxLayout(this));
  for (int p = 0; p < 2; ++p) {
    const PointNames& names = kNames[p];
    Point& point = mPoints[p];
    QGroupBox* group = Builders::Group(this, QString::fromLatin1(names.group), QString::fromLatin1(names.title));
    auto* column = PageLayout::Tight(new QVBoxLayout(group));
    point.enable = Builders::Check(group, QString::fromLatin1(names.enable), QStringLiteral("Enable"));
    mToolTip.SetToolTip(point.enable, QString::fromLatin1(names.enableTip));
    column->addWidget(point.enable);
    point.panel = new QWidget(group);
    point.panel->setEnabled(false);
    auto* grid = PageLayout::Bare(new QGridLayout(point.panel));
    point.index = makeBox(QString::fromLatin1(names.index), QStringLiteral("0"), 3, true,
                          QStringLiteral("White Point Index Number"),
                          &ColorPointEditor::CPIndex_Validating);
    point.x = makeBox(QString::fromLatin1(names.x), QStringLiteral("0.000"), 0, false, QStringLiteral("White Point x "),
                      &ColorPage::Chromaticity_Validating);
    point.y = makeBox(QString::fromLatin1(names.y), QStringLiteral("0.000"), 0, false, QStringLiteral("White Point y "),
                      &ColorPage::Chromaticity_Validating);
    point.gamma = makeBox(QString::fromLatin1(names.gamma), QStringLiteral("1.00"), 0, false, QStringLiteral("Gamma"),
                          &GeneralPage::Gamma_Validating);
    // makeBox was told to leave out its Digit filter for these three, so that they can take
    // DigitComa instead.
    for (QLineEdit* box : {point.x, point.y, point.gamma}) installKeyFilter(box, KeyFilterKind::DigitComa);
    const std::pair<const char*, QLineEdit*> rows[4] = {
        {"White Point Index:", point.index}, {"White x:", point.x}, {"White y:", point.y}, {"Gamma:", point.gamma}};
    for (int r = 0; r < 4; ++r) {
      rows[r].second->setFixedWidth(rows[r].second == point.gamma ? 80 : 56);
      grid->addWidget(new QLabel(QString::fromLatin1(rows[r].first), point.panel), r, 0);
      // The grid makes the box a child of the panel, so disabling the panel disables its four
      // boxes too.
      grid->addWidget(rows[r].second, r, 1);
    }
    column->addWidget(point.panel);
    column->addStretch(1);
    layout->addWidget(group);
    connect(point.enable, &QCheckBox::toggled, this, [this, p] { enableChanged(p); });
  }
  layout->addStretch(1);
}

// 0 is taken: it clears the point at the commit.
InputCheck ColorPointEditor::CPIndex_Validating(const QString& text) {
  if (NumberText::readU8(text)) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("White Point Index must be in the range of 0 to 255"));
}

QString ColorPointEditor::GammaText(uint8_t Gamma_UB) {
  if (Gamma_UB == kGammaNotDefined) return QStringLiteral("Not Defined");
  // Byte 0 gives 1.00 and byte 120 gives 2.20.
  return NumberText::formatFixed((Gamma_UB + 100) / 100.0, 2);
}

uint8_t ColorPointEditor::GammaByte(const QString& text, uint8_t stored) {
  // The text shown for 0xFF leads back to 0xFF, so a box left alone doesn't change the byte.
  if (text == QLatin1String("Not Defined")) return kGammaNotDefined;
  const auto gamma = NumberText::readF32(text);
  if (!gamma) return stored;
  // Adding 0.5 before floor rounds to the nearest code: 1.15 as a float lies just under 1.15 and
  // would otherwise give 14 instead of 15.
  const double code = std::floor(static_cast<double>(*gamma) * 100.0 - 100.0 + 0.5);
  // 3.55 would give 255, the marker, so it is turned down and the stored byte stays. Written as a
  // negated test, the condition also catches NaN.
  if (!(code >= 0.0 && code <= 254.0)) return stored;
  return static_cast<uint8_t>(code);
}

void ColorPointEditor::enableChanged(int p) {
  Point& point = mPoints[p];
  const bool on = point.enable->isChecked();
  point.panel->setEnabled(on);
  if (on) {
    // An enabled point needs a nonzero index, since collect takes 0 as the order to clear it.
    point.index->setText(p == 0 ? QStringLiteral("1") : QStringLiteral("2"));
  } else {
    point.index->setText(QStringLiteral("0"));
    point.x->setText(QStringLiteral("0.000"));
    point.y->setText(QStringLiteral("0.000"));
    point.gamma->setText(QStringLiteral("1.00"));
  }
  // After a toggle that doesn't come from showDescriptor, the boxes hold what is to be written.
  if (!mShowing) point.keepStored = false;
  if (!mCollecting) emitEdited();
}

void ColorPointEditor::showDescriptor(const _DISPLAYDESCRIPTOR& d) {
  mShowing = true;
  const uint8_t indexes[2] = {d.WhitePointIndex1_UB, d.WhitePointIndex2_UB};
  const uint16_t xs[2] = {d.White1X_UW, d.White2X_UW};
  const uint16_t ys[2] = {d.White1Y_UW, d.White2Y_UW};
  const uint8_t gammas[2] = {d.White1Gamma_UB, d.White2Gamma_UB};
  for (int p = 0; p < 2; ++p) {
    Point& point = mPoints[p];
    point.x->setText(ChromaText::Format(xs[p]));
    point.y->setText(ChromaText::Format(ys[p]));
    point.gamma->setText(GammaText(gammas[p]));
    point.enable->setChecked(indexes[p] != 0);
    // Set after Enable, whose handler has just put 1, 2 or 0 into this box if the state changed.
    point.index->setText(QString::number(indexes[p]));
    // If Enable has just gone from set to cleared, the boxes hold the handler's defaults and not
    // the stored values, so writing them back would lose the record's x, y and gamma.
    point.keepStored = indexes[p] == 0;
  }
  mShowing = false;
}

void ColorPointEditor::collect(_DISPLAYDESCRIPTOR& d) {
  // Clearing Enable runs enableChanged at once, and without this flag its signal would make the
  // page commit and call collect again. The boxes are reset before they are read below, so an
  // index of 0 also writes 0.000 and 1.00. An unreadable index isn't equal to 0 and clears
  // nothing.
  mCollecting = true;
  // An index of 0 clears its point, whose handler resets the point's boxes.
  for (Point& point : mPoints)
    if (NumberText::readU8(point.index->text()) == uint8_t{0} && point.enable->isChecked())
      point.enable->setChecked(false);
  mCollecting = false;
  uint8_t* indexes[2] = {&d.WhitePointIndex1_UB, &d.WhitePointIndex2_UB};
  uint16_t* xs[2] = {&d.White1X_UW, &d.White2X_UW};
  uint16_t* ys[2] = {&d.White1Y_UW, &d.White2Y_UW};
  uint8_t* gammas[2] = {&d.White1Gamma_UB, &d.White2Gamma_UB};
  for (int p = 0; p < 2; ++p) {
    const Point& point = mPoints[p];
    if (point.keepStored) continue;
    if (const auto index = NumberText::readU8(point.index->text())) *indexes[p] = *index;
    *xs[p] = ChromaText::Commit(point.x->text(), *xs[p]);
    *ys[p] = ChromaText::Commit(point.y->text(), *ys[p]);
    *gammas[p] = GammaByte(point.gamma->text(), *gammas[p]);
  }
}
