/*
 * Builds, shows and reads back the widgets of one standard timing. `build` must run first, because
 * `show`, `applyEnable` and `collect` use the widgets it creates. `show` puts a record into them
 * and `collect` turns them into a record again. A change of Enable runs `applyEnable` and then the
 * owner's callback, while accepted texts and aspect buttons end in the owner's `commit`.
 * `keepStored` ties `show` to `collect`: while it is set, the record passes through untouched.
 */
#include "pages/base/StandardTimingWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/Builders.h"
#include "widgets/InputValidation.h"
#include "widgets/KeyFilter.h"
#include "widgets/NumberText.h"
#include "widgets/PageLayout.h"
#include "widgets/SharedToolTip.h"

namespace {

// Both tables are indexed by aspect code: code 0 is "16:10" and sits in column 1, code 3 is "16:9"
// and sits in column 0.
const char* const kAspectCaptions[4] = {"16:10", "4:3", "5:4", "16:9"};
// Where each code's button sits in the row: 16:9, 16:10, 5:4, 4:3.
constexpr int kAspectColumn[4] = {1, 3, 2, 0};

}  // namespace

void StandardTimingWidgets::build(QGroupBox* owner, const Names& names, InputValidation& validation,
                                  const SharedToolTip& toolTip, std::function<void()> commit,
                                  std::function<void()> onEnable) {
  group = owner;
  group->setObjectName(names.group);
  auto* layout = PageLayout::Tight(new QVBoxLayout(group));
  layout->setContentsMargins(4, 2, 4, 4);

  enable = Builders::Check(group, names.enable, QStringLiteral("Enable"));
  if (names.enableToolTip) toolTip.SetToolTip(enable, QStringLiteral("Enable Standard Timing"));
  layout->addWidget(enable);

  panel = new QWidget(group);
  panel->setObjectName(names.panel);
  // The panel has to start disabled: `toggled` reports changes only, so a first `show` that leaves
  // Enable clear sends no signal that would disable it.
  panel->setEnabled(false);
  auto* grid = PageLayout::Bare(new QGridLayout(panel));
  hActive = new QLineEdit(QStringLiteral("256"), panel);
  hActive->setObjectName(names.hActive);
  hActive->setMaxLength(4);
  hActive->setFixedWidth(44);
  refresh = new QLineEdit(QStringLiteral("60"), panel);
  refresh->setObjectName(names.refresh);
  refresh->setMaxLength(3);
  refresh->setFixedWidth(44);
  if (names.digitFilter) {
    installKeyFilter(hActive, KeyFilterKind::Digit);
    installKeyFilter(refresh, KeyFilterKind::Digit);
  }
  if (names.boxToolTips) {
    toolTip.SetToolTip(hActive,
                       QStringLiteral("Horizontal Active Pixels, Increments of 8 pixels (256-2288).Not Used If = 256"));
    toolTip.SetToolTip(refresh, QStringLiteral("Refresh Rate in Hz (60-123)"));
  }
  grid->addWidget(new QLabel(names.hActiveLabel, panel), 0, 0);
  grid->addWidget(hActive, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Refresh:"), panel), 1, 0);
  grid->addWidget(refresh, 1, 1);

  auto* aspectBox = new QGroupBox(QStringLiteral("Aspect Ratio"), panel);
  auto* aspectGrid = PageLayout::Tight(new QGridLayout(aspectBox));
  // Four buttons in one row only just fit a quarter of the page.
  aspectGrid->setContentsMargins(4, 1, 2, 3);
  aspectGrid->setHorizontalSpacing(0);
  aspect = new QButtonGroup(group);
  for (int code = 0; code < 4; ++code) {
    QRadioButton* button =
        Builders::Radio(aspectBox, names.aspect[static_cast<size_t>(code)], QString::fromLatin1(kAspectCaptions[code]));
    aspect->addButton(button, code);
    aspectGrid->addWidget(button, 0, kAspectColumn[code]);
  }
  aspect->button(AspectRatio16x10)->setChecked(true);
  grid->addWidget(aspectBox, 2, 0, 1, 2);
  layout->addWidget(panel);
  layout->addStretch(1);

  validation.attach(hActive, &StandardTimingWidgets::HActive_Validating, commit);
  validation.attach(refresh, &StandardTimingWidgets::Refresh_Validating, commit);
  // One commit per change: the button that is selected, not also the one that is left.
  QObject::connect(aspect, &QButtonGroup::idToggled, group, [commit](int, bool checked) {
    if (checked) commit();
  });
  // The lambda holds the address of this struct, so the struct must stay in place while the group
  // lives. `applyEnable` runs first, so that the owner's callback finds the boxes already reset.
  QObject::connect(enable, &QCheckBox::toggled, group, [this, onEnable] {
    applyEnable();
    onEnable();
  });
}

void StandardTimingWidgets::show(const _STANDARDTIMING& timing, bool enabled) {
  hActive->setText(QString::number(timing.HActive_UW));
  refresh->setText(QString::number(timing.Refresh_UB));
  // The mask keeps the code within the four button ids, 0 to 3.
  if (QAbstractButton* button = aspect->button(static_cast<int>(timing.AspectRatio) & 3)) button->setChecked(true);
  // Set after the texts: ticking Enable leaves them alone, while clearing a ticked box runs
  // `applyEnable`, which replaces them with the reset values.
  enable->setChecked(enabled);
  // Set last, because the Enable signal above runs the owner's callback, which may clear this
  // flag.
  keepStored = !enabled;
}

void StandardTimingWidgets::applyEnable() {
  const bool on = enable->isChecked();
  panel->setEnabled(on);
  if (!on) {
    hActive->setText(QStringLiteral("256"));
    refresh->setText(QStringLiteral("61"));
    // The button comes after the texts because its toggle runs `commit` at once, and by then both
    // boxes hold their reset values.
    aspect->button(AspectRatio16x10)->setChecked(true);
  }
}

_STANDARDTIMING StandardTimingWidgets::collect(const _STANDARDTIMING& stored) const {
  if (keepStored) return stored;
  _STANDARDTIMING timing = stored;
  // A text that does not read leaves the stored field as it was; the same goes for the refresh
  // rate.
  if (const auto h = NumberText::readU16(hActive->text())) timing.HActive_UW = *h;
  if (const auto r = NumberText::readU8(refresh->text())) timing.Refresh_UB = *r;
  // No button selected: the field keeps its value.
  if (const int id = aspect->checkedId(); id >= 0) timing.AspectRatio = static_cast<_ASPECTRATIO>(id);
  return timing;
}

InputCheck StandardTimingWidgets::HActive_Validating(const QString& text) {
  const auto h = NumberText::readU16(text);
  // The EDID byte holds width / 8 - 31, so 256 gives 1 and 2288 gives 255. A width of 260 is
  // refused, as 260 % 8 is 4.
  if (h && *h >= 256 && *h <= 2288 && *h % 8 == 0) return InputCheck::accept();
  return InputCheck::refuse(
      QStringLiteral("H. Active Pixels must be in the range of 256 to 2288 in increments of 8 pixels"));
}

InputCheck StandardTimingWidgets::Refresh_Validating(const QString& text) {
  const QString message = QStringLiteral("Refresh must be in the range of 60 to 123 Hz");
  const auto r = NumberText::readU8(text);
  // A text that does not read lets the focus move on; the box keeps its committed rate.
  if (!r) return InputCheck::refuseAndMoveOn(message);
  // The rate is stored as an offset from 60 in six bits: 60 gives 0 and 123 gives 63.
  if (*r >= 60 && *r <= 123) return InputCheck::accept();
  return InputCheck::refuse(message);
}
