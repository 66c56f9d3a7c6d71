/*
 * Shows a transfer characteristic block as rows of absolute sample values and turns edited rows
 * back into the block's form: a first value plus increments. Loading runs a sum over the
 * increments and appends 1023 as the last sample; writing scales the samples by the last one and
 * takes differences. The sample count list sets how many rows are built and how many samples a
 * write reads, while a loaded block sets the row count from its own length. A write passes the
 * quick checks of the click handler first, then the full checks of RefreshEDIDStructure, and
 * reaches Commit only if all of them pass.
 */
#include "pages/cea/CEAVESADTC.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "cea/codec/cea_vesadtc.h"
#include "widgets/Builders.h"
#include "widgets/ExceptionHandler.h"
#include "widgets/FormAccess.h"
#include "widgets/KeyFilter.h"
#include "widgets/NumberText.h"
#include "widgets/PageLayout.h"
#include "widgets/UserDialogs.h"

namespace {

// The last sample is the normaliser and is not stored.
constexpr double kFullScale = 1023.0;
// Upper limit of sample 0 after scaling to 1023, not of the number as typed. Both the click
// handler and RefreshEDIDStructure test it.
constexpr uint8_t kMaxFirstValue = 63;
// Indexed by the position in comboBoxMeasureNb, so the order must match that list's texts. The
// block stores the count less one: 7, 15 or 31.
constexpr int kMeasureCounts[3] = {8, 16, 32};

}  // namespace

CEAVESADTC::CEAVESADTC(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  auto* top = new QFormLayout;
  comboBoxTransferCharact =
      Builders::List(this, QStringLiteral("comboBoxTransferCharact"),
                     {QStringLiteral("White"), QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});
  SetToolTip(comboBoxTransferCharact, QStringLiteral("Transfer characteristic color"));
  top->addRow(QStringLiteral("Transfer characteristic:"), comboBoxTransferCharact);
  comboBoxMeasureNb = Builders::List(this, QStringLiteral("comboBoxMeasureNb"),
                                     {QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("32")});
  SetToolTip(comboBoxMeasureNb, QStringLiteral("Number of samples"));
  top->addRow(QStringLiteral("Measurements number:"), comboBoxMeasureNb);

  QGroupBox* group =
      Builders::Group(this, QStringLiteral("groupBoxMeasures"), QStringLiteral("Luminance Measurements (normalized)"));
  auto* groupLayout = new QVBoxLayout(group);
  auto* scroll = new QScrollArea(group);
  scroll->setObjectName(QStringLiteral("panelMeasures"));
  scroll->setWidgetResizable(true);
  scroll->setMinimumHeight(220);
  mpRows = new QWidget(scroll);
  mpRowsLayout = new QVBoxLayout(mpRows);
  mpRowsLayout->setContentsMargins(4, 4, 4, 4);
  // The stretch stays behind the rows because they are inserted at their own index, never
  // appended.
  mpRowsLayout->addStretch(1);
  scroll->setWidget(mpRows);
  groupLayout->addWidget(scroll);

  auto* buttonWrite = new QPushButton(QStringLiteral("Write to data"), this);
  buttonWrite->setObjectName(QStringLiteral("buttonWrite"));
  SetToolTip(buttonWrite, QStringLiteral("Write samples to RAW data"));
  auto* buttonRead = new QPushButton(QStringLiteral("Read from data"), this);
  buttonRead->setObjectName(QStringLiteral("buttonRead"));
  SetToolTip(buttonRead, QStringLiteral("Read samples from RAW data"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(buttonWrite);
  buttons->addWidget(buttonRead);
  buttons->addStretch(1);

  // The choices and buttons beside the measurements, so that the editor fits the tab.
  auto* column = new QVBoxLayout;
  column->addLayout(top);
  column->addLayout(buttons);
  column->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(column);
  layout->addWidget(group);
  layout->addStretch(1);
  PageLayout::TightAll(this, -1);

  connect(comboBoxMeasureNb, &QComboBox::currentIndexChanged, this, [this] { comboBoxMeasureNb_SelectedIndexChanged(); });
  connect(buttonWrite, &QPushButton::clicked, this, [this] { RunGuarded([this] { buttonWrite_Click(); }); });
  connect(buttonRead, &QPushButton::clicked, this, [this] { buttonRead_Click(); });

  // Setting an index that is already current emits no signal, so the first rows are built by an
  // explicit call instead of relying on the handler.
  comboBoxTransferCharact->setCurrentIndex(0);
  comboBoxMeasureNb->setCurrentIndex(0);
  GenerateMeasureControl(kMeasureCounts[0]);
}

// Falls back to 8 when the list has no selection (index -1), so callers can always index sample 0
// and sample N - 1 of a count.
int CEAVESADTC::MeasureNb() const {
  const int i = comboBoxMeasureNb->currentIndex();
  return i >= 0 && i < 3 ? kMeasureCounts[i] : kMeasureCounts[0];
}

void CEAVESADTC::comboBoxMeasureNb_SelectedIndexChanged() { GenerateMeasureControl(MeasureNb()); }

void CEAVESADTC::GenerateMeasureControl(int N) {
  // Deleting the row widget takes its label and box with it and removes it from the layout. The
  // list then holds dangling pointers, hence the clear before new boxes are added.
  for (QLineEdit* box : mpSamples) delete box->parentWidget();
  mpSamples.clear();
  for (int i = 0; i < N; ++i) {
    auto* row = new QWidget(mpRows);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Sample ") + QString::number(i) + QLatin1Char(':'), row);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Sample 00:")) + 4);
    auto* box = new QLineEdit(row);
    box->setObjectName(QStringLiteral("textBoxMeasure") + QString::number(i));
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000.0000")) + 8);
    installKeyFilter(box, KeyFilterKind::DigitComa);
    SetToolTip(box, QStringLiteral("Sample ") + QString::number(i) + QStringLiteral(" normalized value"));
    rowLayout->addWidget(label);
    rowLayout->addWidget(box);
    rowLayout->addStretch(1);
    mpRowsLayout->insertWidget(i, row);
    mpSamples.append(box);
  }
  // The rows come after the editor's own pass over its labels: pair and name them now.
  FormAccess::Apply(mpRows);
}

// Rebuilds the samples from the increments: a first value of 20 with increments 30 and 45 shows
// 20, 50, 95. With a length of 7 there are eight rows: row 0, six from increments, and the closing
// 1023.
void CEAVESADTC::FillControls() {
  const _CEAVESADTCBLOCK* e = Element(&_CEAEXTENSION::pVESADTCBlock_X);
  if (e == nullptr) return;
  // The mask keeps the index within the four colours of the list.
  comboBoxTransferCharact->setCurrentIndex(e->Color & 0x03);
  const uint8_t L = std::min(e->Length_UB, kVESADTCMaxLength);
  for (int i = 0; i < 3; ++i) {
    // A length that matches no listed count leaves the selection as it was, so MeasureNb() can
    // then differ from the number of rows.
    if (L + 1 == kMeasureCounts[i]) comboBoxMeasureNb->setCurrentIndex(i);
  }
  if (L == 0) return;
  // Needed even after the loop above: no signal comes when the selection does not change or when
  // no count matches.
  GenerateMeasureControl(L + 1);
  unsigned value = e->FirstValue_UB;
  mpSamples[0]->setText(QString::number(value));
  for (int k = 1; k <= L - 1; ++k) {
    value += e->Increment_UB[k - 1];
    mpSamples[k]->setText(QString::number(value));
  }
  mpSamples[L]->setText(QStringLiteral("1023"));
}

void CEAVESADTC::ShowError(const QString& text) {
  UserDialogs::show(this, QStringLiteral("Error"), text, QMessageBox::Critical);
}

// Catches the simple mistakes before any conversion. Text that does not parse as a number passes
// here and is reported by RefreshEDIDStructure.
void CEAVESADTC::buttonWrite_Click() {
  const int N = MeasureNb();
  for (int i = 0; i < N; ++i) {
    // A row the list names but the panel lacks (a loaded block of another length) is empty too.
    if (i >= mpSamples.size() || mpSamples[i]->text().isEmpty()) {
      ShowError(QStringLiteral("Sample ") + QString::number(i) + QStringLiteral(" cannot be empty."));
      return;
    }
  }
  const std::optional<double> last = NumberText::readF64(mpSamples[N - 1]->text());
  if (mpSamples[N - 1]->text() == QStringLiteral("0") || (last && *last == 0.0)) {
    ShowError(QStringLiteral("Sample ") + QString::number(N - 1) + QStringLiteral(" cannot be null."));
    return;
  }
  const std::optional<double> first = NumberText::readF64(mpSamples[0]->text());
  // With a last sample of 1000, a first sample of 60 scales to 61 and passes, while 100 scales to
  // 102 and is refused.
  if (first && last && std::nearbyint(*first * kFullScale / *last) > kMaxFirstValue) {
    ShowError(QStringLiteral("Sample 0 must be smaller."));
    return;
  }
  RefreshEDIDStructure();
}

void CEAVESADTC::RefreshEDIDStructure() {
  _CEAVESADTCBLOCK* e = Element(&_CEAEXTENSION::pVESADTCBlock_X);
  if (e == nullptr) return;
  const int N = MeasureNb();
  const uint8_t newLength = static_cast<uint8_t>(N - 1);
  // Only growth needs room: going from 8 to 16 samples raises the length from 7 to 15 and asks for
  // 8 more. Testing for growth first also keeps the unsigned difference from wrapping.
  if (newLength > e->Length_UB && !HasEmptySpace(static_cast<uint8_t>(newLength - e->Length_UB))) {
    ShowNoEmptySpace();
    return;
  }
  // Samples 0 .. N - 2 normalised so that sample N - 1 becomes 1023, halves to even.
  std::vector<long long> norm;
  double scale = 0.0;
  // Runs backwards because the last sample gives the scale for all the others. Inserting at the
  // front puts the results back in ascending order, and the highest faulty index is the one
  // reported.
  for (int i = N - 1; i >= 0; --i) {
    const std::optional<double> v = i < mpSamples.size() ? NumberText::readF64(mpSamples[i]->text()) : std::nullopt;
    if (!v) {
      ShowError(QStringLiteral("Error: Sample ") + QString::number(i) + QStringLiteral(" is not a number."));
      return;
    }
    if (i == N - 1) {
      if (*v <= 0.0) {
        ShowError(QStringLiteral("Error: Sample ") + QString::number(i) + QStringLiteral(" must be above 0."));
        return;
      }
      scale = kFullScale / *v;
      continue;
    }
    const double n = std::nearbyint(*v * scale);
    // Bounds the value before the cast to an integer; the tighter limits follow below.
    if (n < 0.0 || n > 65535.0) {
      ShowError(QStringLiteral("Error: Sample ") + QString::number(i) + QStringLiteral(" is out of range once normalized."));
      return;
    }
    norm.insert(norm.begin(), static_cast<long long>(n));
  }
  if (norm[0] > kMaxFirstValue) {
    ShowError(QStringLiteral("Sample 0 must be smaller."));
    return;
  }
  // Filled apart from the element because the step checks can still fail halfway through.
  // Zero-initialised, so increments beyond the new length are 0.
  _CEAVESADTCBLOCK built{};
  built.Color = static_cast<_CEAVESADTCCOLOR>(std::max(0, comboBoxTransferCharact->currentIndex()));
  built.Length_UB = newLength;
  built.FirstValue_UB = static_cast<uint8_t>(norm[0]);
  for (int i = 0; i + 1 < static_cast<int>(norm.size()); ++i) {
    // Differences are taken between rounded values, so rounding errors do not add up on reading
    // back. With a last sample of 1000, samples 50 and 250 become 51 and 256, a step of 205.
    const long long step = norm[static_cast<std::size_t>(i + 1)] - norm[static_cast<std::size_t>(i)];
    // Equal neighbours are allowed and give a step of 0.
    if (step < 0) {
      ShowError(QStringLiteral("Error: Sample ") + QString::number(i + 1) + QStringLiteral(" is smaller than sample ") +
                QString::number(i) + QLatin1Char('.'));
      return;
    }
    if (step > 255) {
      ShowError(QStringLiteral("Error: The increment from sample ") + QString::number(i) + QStringLiteral(" to sample ") +
                QString::number(i + 1) + QStringLiteral(" is above 255."));
      return;
    }
    built.Increment_UB[i] = static_cast<uint8_t>(step);
  }
  // The last pair's step is implied (up to the full scale), but it may not fall either.
  if (norm.back() > static_cast<long long>(kFullScale)) {
    // A value of exactly 1023 passes. The 255 limit does not apply to this last gap, as it is not
    // stored: 700 followed by 1023 is accepted.
    ShowError(QStringLiteral("Error: Sample ") + QString::number(N - 1) + QStringLiteral(" is smaller than sample ") +
              QString::number(N - 2) + QLatin1Char('.'));
    return;
  }
  *e = built;
  Commit();
}
