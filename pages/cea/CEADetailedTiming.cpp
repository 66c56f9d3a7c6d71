#include "pages/cea/CEADetailedTiming.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "pages/base/DetailedTimingEditor.h"
#include "widgets/Builders.h"
#include "widgets/Document.h"
#include "widgets/FlagGuard.h"
#include "widgets/InputValidation.h"
#include "widgets/SharedToolTip.h"

namespace {

// Editors built without the window's tooltip (never by the page) still register their texts.
const SharedToolTip kNoSharedToolTip;

}  // namespace

CEADetailedTiming::CEADetailedTiming(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  const SharedToolTip& toolTip = mtoolTipHexa != nullptr ? *mtoolTipHexa : kNoSharedToolTip;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 4, 2, 2);
  layout->setSpacing(2);

  auto* top = new QHBoxLayout;
  top->setContentsMargins(6, 0, 6, 0);
  auto* label = new QLabel(QStringLiteral("Detailed Timing data"), this);
  label->setObjectName(QStringLiteral("labelDetailedTimingData"));
  mpSelector = Builders::List(this, QStringLiteral("comboBoxDetailedTiming"));
  mpSelector->setMinimumWidth(60);
  SetToolTip(mpSelector, QStringLiteral("Actual Detailed Timing Block"));
  top->addWidget(label);
  top->addWidget(mpSelector);
  top->addStretch(1);
  layout->addLayout(top);

  mpTiming = new DetailedTimingEditor(mMainForm_O->validation(), toolTip, this);
  mpTiming->setObjectName(QStringLiteral("detailedTimingFields"));
  // The extension's tab is narrower than the base block's page: the groups go edge to edge.
  if (QLayout* fields = mpTiming->layout()) {
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(4);
  }
  for (int f = 0; f < DetailedTimingEditor::FieldCount; ++f) {
    mpTiming->box(static_cast<DetailedTimingEditor::Field>(f))->setFixedWidth(46);
  }
  layout->addWidget(mpTiming);
  layout->addStretch(1);

  connect(mpSelector, &QComboBox::currentIndexChanged, this, [this] { RefreshControlsValues(); });
  // Leaving the selector writes the shown values back (identical bytes unless something moved).
  mMainForm_O->validation().attachLeave(mpSelector, [this] { Timing_Validated(); });
  // Also the sync kind's handler: the option captions follow the kind inside the field editor,
  // also while a descriptor is shown; only the commit waits for change handling.
  connect(mpTiming, &DetailedTimingEditor::edited, this, [this] { Timing_Validated(); });

  refreshComboBox();
  RefreshControlsValues();
}

void CEADetailedTiming::refreshComboBox() {
  const _CEAEXTENSION* record = Record();
  const int count = record != nullptr ? std::min<int>(record->DTDNb_UB, kCEAMaxDTD) : 0;
  RebuildSelector(mpSelector, count);
}

_DETAILEDTIMING* CEADetailedTiming::SelectedTiming() const {
  _CEAEXTENSION* record = Record();
  const int i = mpSelector->currentIndex();
  if (record == nullptr || i < 0 || i >= std::min<int>(record->DTDNb_UB, kCEAMaxDTD)) return nullptr;
  return &record->DetailedTiming_X[i];
}

void CEADetailedTiming::FillControls() {
  if (const _DETAILEDTIMING* timing = SelectedTiming()) mpTiming->showTiming(*timing);
}

void CEADetailedTiming::WriteControls() {
  _DETAILEDTIMING* timing = SelectedTiming();
  if (timing == nullptr) return;
  mpTiming->readTiming(*timing);
  mpTiming->updateClockReadouts(*timing);
}

bool CEADetailedTiming::BoxesHoldValidInput() const {
  for (int f = 0; f < DetailedTimingEditor::FieldCount; ++f) {
    const auto field = static_cast<DetailedTimingEditor::Field>(f);
    if (!DetailedTimingEditor::Validate(field, mpTiming->box(field)->text()).accepted) return false;
  }
  return true;
}

bool CEADetailedTiming::RefusalUnderWay() const {
  // From a box's refusal until it has the focus back; an accepted leave is no refusal.
  return mMainForm_O->validation().refusalUnderWay();
}

void CEADetailedTiming::Timing_Validated() {
  if (eventsDisabled() || SelectedTiming() == nullptr) return;
  // A click can arrive while a box holds text its check has not passed, or right after the
  // check refused it (the box then holds its reset text). Nothing of it is written: the
  // widgets show the record again, so that they never show a change the record lacks.
  if (!BoxesHoldValidInput() || RefusalUnderWay()) {
    RefreshControlsValues();
    return;
  }
  RefreshEDIDStructure();
}
