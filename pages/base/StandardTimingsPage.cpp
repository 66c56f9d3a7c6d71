/*
 * Shows the standard timings in rows of four and writes them back as one set. `refreshFromImage`
 * decodes the image into the document's records and hands each to its widgets. In the other
 * direction `STD18_Validated` collects all timings, encodes them into the image and updates the
 * hex view. The document's `mLoading` flag keeps the two apart: while it is set, signals from the
 * widgets write nothing.
 */
#include "pages/base/StandardTimingsPage.h"

#include <QGridLayout>
#include <QGroupBox>

#include "widgets/Document.h"
#include "widgets/UserDialogs.h"

StandardTimingsPage::StandardTimingsPage(Document* form, QWidget* parent) : BasePage(form, parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(4);
  for (int i = 0; i < kStandardTimingCount; ++i) {
    const int n = i + 1;
    // Timing 1's widgets carry no number; timing n's carry n - 1.
    const QString k = i == 0 ? QString() : QString::number(i);
    StandardTimingWidgets::Names names;
    names.group = QStringLiteral("groupBoxTiming%1").arg(n);
    names.enable = QStringLiteral("checkBoxEnable") + k;
    names.panel = QStringLiteral("panelSTD%1").arg(n);
    names.hActive = QStringLiteral("textBoxHActive") + k;
    names.refresh = QStringLiteral("textBoxRefresh") + k;
    names.aspect = {QStringLiteral("radioButton1610") + k, QStringLiteral("radioButton43") + k,
                    QStringLiteral("radioButton54") + k, QStringLiteral("radioButton169") + k};
    if (n == 5) names.hActiveLabel = QStringLiteral("H. Active pixels");
    auto* group = new QGroupBox(QStringLiteral("Timing %1").arg(n), this);
    // The callbacks keep this reference, which stays valid because mTimings is a fixed array
    // inside the page.
    StandardTimingWidgets& timing = mTimings[static_cast<size_t>(i)];
    timing.build(group, names, form->validation(), form->toolTipHexa, [this] { STD18_Validated(); },
                 [this, &timing] {
                   // A box the user clears or ticks writes what its widgets show from now on.
                   if (!mMainForm_O->mLoading) timing.keepStored = false;
                   STD18_Validated();
                 });
    grid->addWidget(group, i / 4, i % 4);
  }
  grid->setRowStretch(2, 1);
}

void StandardTimingsPage::refreshFromImage() {
  Document& form = *mMainForm_O;
  GetStandardTimings(form.mpTable, form.mpStandardTimings_X);
  for (int i = 0; i < kStandardTimingCount; ++i) {
    const _STANDARDTIMING& stored = form.mpStandardTimings_X[i];
    // Either value alone marks the timing as unused: 640 at 60 Hz ticks Enable, 640 at 61 Hz
    // clears it. Setting the widgets sends signals, so this needs `mLoading` set to avoid a commit
    // halfway through the loop.
    mTimings[static_cast<size_t>(i)].show(stored, stored.HActive_UW != 256 && stored.Refresh_UB != 61);
  }
}

void StandardTimingsPage::STD18_Validated() {
  Document& form = *mMainForm_O;
  if (form.mLoading) return;
  // Collected into a local array, so that a refused set leaves the document's records as they
  // were; they are replaced only after code 0.
  _STANDARDTIMING timings[kStandardTimingCount];
  for (int i = 0; i < kStandardTimingCount; ++i)
    timings[i] = mTimings[static_cast<size_t>(i)].collect(form.mpStandardTimings_X[i]);
  const uint8_t code = SetStandardTimings(form.mpTable, timings, form.mTableSize_UL);
  if (code == 0) {
    std::copy(std::begin(timings), std::end(timings), form.mpStandardTimings_X);
    form.UpdateHexaViewer(form.mTableSize_UL);
  } else {
    UserDialogs::show(this, QStringLiteral("Error"),
                      code == 1 ? QStringLiteral("H. Active Pixel is out of the range")
                                : QStringLiteral("Refresh Rate is out of the range"),
                      QMessageBox::Critical);
  }
}
