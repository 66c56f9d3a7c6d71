/*
 * Edits the 44 established timing flags of a display descriptor as a grid of check boxes. The
 * constructor builds one box per table entry, showDescriptor copies the record's flags into the
 * boxes and collect copies them back. Table entry, box and flag share one index, so the order of
 * the table must match the order of the flags.
 */
#include "pages/base/EstablishedTimings3Editor.h"
#include "widgets/Builders.h"
#include "widgets/PageLayout.h"

#include <QCheckBox>
#include <QGridLayout>

namespace {

// Width and height are in pixels, rate in Hz. Reduced blanking is the sole difference between
// entries such as the two for 1280 x 768 at 60 Hz.
struct Timing {
  int width, height, rate;
  bool reducedBlanking;
};

// Flag order of EstablishedIII_B: d6 bit 7 first.
constexpr Timing kTimings[44] = {
    {640, 350, 85, false},    {640, 400, 85, false},    {720, 400, 85, false},    {640, 480, 85, false},
    {848, 480, 60, false},    {800, 600, 85, false},    {1024, 768, 85, false},   {1152, 864, 75, false},
    {1280, 768, 60, true},    {1280, 768, 60, false},   {1280, 768, 75, false},   {1280, 768, 85, false},
    {1280, 960, 60, false},   {1280, 960, 85, false},   {1280, 1024, 60, false},  {1280, 1024, 85, false},
    {1360, 768, 60, false},   {1440, 900, 60, true},    {1440, 900, 60, false},   {1440, 900, 75, false},
    {1440, 900, 85, false},   {1400, 1050, 60, true},   {1400, 1050, 60, false},  {1400, 1050, 75, false},
    {1400, 1050, 85, false},  {1680, 1050, 60, true},   {1680, 1050, 60, false},  {1680, 1050, 75, false},
    {1680, 1050, 85, false},  {1600, 1200, 60, false},  {1600, 1200, 65, false},  {1600, 1200, 70, false},
    {1600, 1200, 75, false},  {1600, 1200, 85, false},  {1792, 1344, 60, false},  {1792, 1344, 75, false},
    {1856, 1392, 60, false},  {1856, 1392, 75, false},  {1920, 1200, 60, true},   {1920, 1200, 60, false},
    {1920, 1200, 75, false},  {1920, 1200, 85, false},  {1920, 1440, 60, false},  {1920, 1440, 75, false},
};

// Eleven rows in four columns hold exactly the 44 boxes.
constexpr int kRows = 11;

}  // namespace

EstablishedTimings3Editor::EstablishedTimings3Editor(InputValidation& validation, const SharedToolTip& toolTip,
                                                     QWidget* parent)
    : DescriptorKindEditor(0xF7, QStringLiteral("Established Timings III"), QStringLiteral("groupBoxEstablTIII"),
                           validation, toolTip, parent) {
  auto* grid = PageLayout::Tight(new QGridLayout(this));
  for (int i = 0; i < 44; ++i) {
    const Timing& t = kTimings[i];
    // The suffix keeps names and captions distinct where two entries share size and rate:
    // checkBox128076860RB next to checkBox128076860.
    const QString rb = t.reducedBlanking ? QStringLiteral("RB") : QString();
    QCheckBox* box = Builders::Check(
        this, QStringLiteral("checkBox%1%2%3").arg(t.width).arg(t.height).arg(t.rate) + rb,
        QStringLiteral("%1 x %2 @ %3 Hz").arg(t.width).arg(t.height).arg(t.rate) + (rb.isEmpty() ? "" : " " + rb));
    connect(box, &QCheckBox::toggled, this, &EstablishedTimings3Editor::emitEdited);
    // Fills column by column: entry 12 goes to row 1, column 1.
    grid->addWidget(box, i % kRows, i / kRows);
    mBoxes[i] = box;
  }
}

// setChecked emits toggled for a box whose state changes, so a refill reaches emitEdited as well.
void EstablishedTimings3Editor::showDescriptor(const _DISPLAYDESCRIPTOR& d) {
  for (int i = 0; i < 44; ++i) mBoxes[i]->setChecked(d.EstablishedIII_B[i] != 0);
}

// Stores plain 0 or 1 and leaves the record's other fields as they are.
void EstablishedTimings3Editor::collect(_DISPLAYDESCRIPTOR& d) {
  for (int i = 0; i < 44; ++i) d.EstablishedIII_B[i] = mBoxes[i]->isChecked() ? 1 : 0;
}
