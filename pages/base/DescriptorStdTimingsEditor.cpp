#include "pages/base/DescriptorStdTimingsEditor.h"
#include "widgets/Builders.h"
#include "widgets/PageLayout.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The object names follow no single pattern (checkBoxSTD9Enable but checkBoxSTDEnable10), so they
// are listed instead of being composed from the timing number.
struct TimingNames {
  const char* enable;
  const char* hActive;
  const char* refresh;
  const char* suffix;  // of the aspect buttons
};

// Timings 9 to 14.
constexpr TimingNames kNames[6] = {
    {"checkBoxSTD9Enable", "textBoxHAct9", "textBoxRefresh9", "9"},
    {"checkBoxSTDEnable10", "textBoxHACT10", "textBoxRefresh10", "10"},
    {"checkBoxSTDEnable11", "textBoxHAct11", "textBoxRefresh11", "11"},
    {"checkBoxSTD12Enable", "textBoxHAct12", "textBoxRefresh12", "12"},
    {"checkBoxSTD13Enable", "textBoxHAct13", "textBoxRefresh13", "13"},
    {"checkBoxSTD14Enable", "textBoxHAct14", "textBoxRefresh14", "14"},
};

}  // namespace

DescriptorStdTimingsEditor::DescriptorStdTimingsEditor(InputValidation& validation, const SharedToolTip& toolTip,
                                                       QWidget* parent)
    : DescriptorKindEditor(0xFA, QStringLiteral("Standard Timings"), QStringLiteral("groupBoxStandardTimings2"),
                           validation, toolTip, parent) {
  auto* layout = PageLayout::Tight(new QVBoxLayout(this));
  auto* chooser = PageLayout::Bare(new QHBoxLayout);
  chooser->addWidget(new QLabel(QStringLiteral("View Timing:"), this));
  mShow911 = Builders::Radio(this, QStringLiteral("radioButtonSTD911"), QStringLiteral(" 9-11"));
  QRadioButton* show1214 = Builders::Radio(this, QStringLiteral("radioButtonSTD1214"), QStringLiteral("12-14"));
  mShow911->setChecked(true);
  chooser->addWidget(mShow911);
  chooser->addWidget(show1214);
  chooser->addStretch(1);
  layout->addLayout(chooser);

  mPanel911 = new QWidget(this);
  mPanel911->setObjectName(QStringLiteral("panelSTD911"));
  mPanel1214 = new QWidget(this);
  mPanel1214->setObjectName(QStringLiteral("panelSTD1214"));
  mPanel1214->hide();
  PageLayout::Bare(new QHBoxLayout(mPanel911));
  PageLayout::Bare(new QHBoxLayout(mPanel1214));
  for (int i = 0; i < 6; ++i) {
    const int k = i + 9;
    const QString s = QString::fromLatin1(kNames[i].suffix);
    StandardTimingWidgets::Names names;
    names.group = QString();
    names.enable = QString::fromLatin1(kNames[i].enable);
    names.panel = QStringLiteral("panelSTD%1").arg(k);
    names.hActive = QString::fromLatin1(kNames[i].hActive);
    names.refresh = QString::fromLatin1(kNames[i].refresh);
    names.aspect = {QStringLiteral("radioButton1610") + s, QStringLiteral("radioButton43") + s,
                    QStringLiteral("radioButton54") + s, QStringLiteral("radioButton169") + s};
    names.hActiveLabel = QStringLiteral("H. Active Pixels:");
    // As designed: timings 9 to 11 have the digit filter, 12 to 14 the tooltips.
    names.digitFilter = k <= 11;
    names.enableToolTip = k >= 12;
    names.boxToolTips = k >= 12;
    QWidget* panel = k <= 11 ? mPanel911 : mPanel1214;
    auto* group = new QGroupBox(QStringLiteral("Timing %1").arg(k), panel);
    StandardTimingWidgets& timing = mTimings[static_cast<size_t>(i)];
    timing.build(group, names, mValidation, mToolTip, [this] { emitEdited(); },
                 [this, &timing] {
                   if (!mShowing) timing.keepStored = false;
                   emitEdited();
                 });
    group->setObjectName(QStringLiteral("groupBoxTiming%1").arg(k));
    static_cast<QHBoxLayout*>(panel->layout())->addWidget(group);
  }
  layout->addWidget(mPanel911);
  layout->addWidget(mPanel1214);
  layout->addStretch(1);
  connect(mShow911, &QRadioButton::toggled, this, [this](bool on) {
    mPanel911->setVisible(on);
    mPanel1214->setVisible(!on);
    emitEdited();
  });
}

void DescriptorStdTimingsEditor::showDescriptor(const _DISPLAYDESCRIPTOR& d) {
  mShowing = true;
  for (int i = 0; i < 6; ++i) {
    const _STANDARDTIMING& stored = d.StandardTiming_X[i];
    // The second argument is true for a stored width above 256: 256 gives false, 264 gives true.
    mTimings[static_cast<size_t>(i)].show(stored, stored.HActive_UW > 256);
  }
  mShowing = false;
}

void DescriptorStdTimingsEditor::collect(_DISPLAYDESCRIPTOR& d) {
  // The current descriptor value is passed in and then replaced by the result, so each timing's
  // collect can start from what is stored.
  for (int i = 0; i < 6; ++i) d.StandardTiming_X[i] = mTimings[static_cast<size_t>(i)].collect(d.StandardTiming_X[i]);
}
