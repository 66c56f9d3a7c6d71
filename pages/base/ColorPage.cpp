/*
 * Shows and edits the display chromaticity and the established timing flags. refreshFromImage
 * decodes the table into the document's two records and fills the widgets from them; an edit goes
 * the other way, from the widgets into the record and on into the table, after which the hex view
 * is updated. Both commits rewrite their whole record and do nothing while mLoading is set. Name
 * tables, widget lists and record fields are tied together by index alone, so their orders must
 * stay the same.
 */
#include "pages/base/ColorPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "pages/base/ChromaText.h"
#include "widgets/Builders.h"
#include "widgets/Document.h"
#include "widgets/KeyFilter.h"
#include "widgets/NumberText.h"
#include "widgets/PageLayout.h"

namespace {

// The strings pass through QString::fromLatin1, so they must stay within Latin-1.
struct ChromaBox {
  const char* name;
  const char* label;
  const char* toolTip;
};

// Field order of _CHROMAPOINT.
constexpr ChromaBox kChromaBoxes[8] = {
    {"textBoxRedX", "Red x:", "Red x Chromaticity (0,000-0,999)"},
    {"textBoxRedY", "Red y:", "Red y Chromaticity (0,000-0,999)"},
    {"textBoxGreenX", "Green x:", "Green x Chromaticity (0,000-0,999)"},
    {"textBoxGreenY", "Green y", "Green y Chromaticity (0,000-0,999)"},
    {"textBoxBlueX", "Blue x:", "Blue x Chromaticity (0,000-0,999)"},
    {"textBoxBlueY", "Blue y:", "Blue y Chromaticity (0,000-0,999)"},
    {"textBoxWhiteX", "White x:", "White Point x  (0,000-0,999)"},
    {"textBoxWhiteY", "White y:", "White Point y (0,000-0,999)"},
};

struct EstablishedBox {
  const char* name;
  const char* caption;
};

// Flag order of _ESTABLISHEDTIMINGS.
constexpr EstablishedBox kEstablishedBoxes[17] = {
    {"checkBox72040070", "720 x 400 @ 70 Hz   [IBM, VGA]"},
    {"checkBox72040088", "720 x 400 @ 88 Hz  [IBM, XGA2]"},
    {"checkBox64048060", "640 x 480 @ 60 Hz  [IBM, VGA]"},
    {"checkBox64048067", "640 x 480 @ 67 Hz  [Apple, Mac II]"},
    {"checkBox64048072", "640 x 480 @ 72 Hz  [VESA]"},
    {"checkBox64048075", "640 x 480 @ 75 Hz  [VESA]"},
    {"checkBox80060056", "800 x 600 @ 56 Hz  [VESA]"},
    {"checkBox80060060", "800 x 600 @ 60 Hz  [VESA]"},
    {"checkBox80060072", "800 x 600 @ 72 Hz  [VESA]"},
    {"checkBox80060075", "800 x 600 @ 75 Hz  [VESA]"},
    {"checkBox83262475", "832 x 624 @ 75 Hz  [Apple, Mac II]"},
    {"checkBox102476887", "1024 x 768 @ 87 Hz (I)  [IBM - Interlaced]"},
    {"checkBox102476860", "1024 x 768 @ 60 Hz  [VESA]"},
    {"checkBox102476870", "1024 x 768 @ 70 Hz  [VESA]"},
    {"checkBox102476875", "1024 x 768 @ 75 Hz  [VESA]"},
    {"checkBox1280102475", "1280 x 1024 @ 75 Hz  [VESA]"},
    {"checkBox115287075", "1152 x 870 @ 75 Hz  [Apple, Mac II]"},
};

// Returns the address of the field, so that refresh and commit share one order: index 5 is
// BlueY_UW for both. The index isn't checked and must be 0 to 7.
uint16_t* ChromaField(_CHROMAPOINT& point, int index) {
  uint16_t* fields[8] = {&point.RedX_UW,  &point.RedY_UW,  &point.GreenX_UW, &point.GreenY_UW,
                         &point.BlueX_UW, &point.BlueY_UW, &point.WhiteX_UW, &point.WhiteY_UW};
  return fields[index];
}

}  // namespace

ColorPage::ColorPage(Document* form, QWidget* parent) : BasePage(form, parent) {
  QGroupBox* chroma =
      Builders::Group(this, QStringLiteral("groupBoxChromaticity"), QStringLiteral("Display x, y Chromaticity"));
  auto* chromaGrid = PageLayout::Tight(new QGridLayout(chroma));
  chromaGrid->setHorizontalSpacing(8);
  for (int i = 0; i < 8; ++i) {
    auto* box = new QLineEdit(QStringLiteral("0.000"), chroma);
    box->setObjectName(QString::fromLatin1(kChromaBoxes[i].name));
    box->setFixedWidth(60);
    form->toolTipHexa.SetToolTip(box, QString::fromLatin1(kChromaBoxes[i].toolTip));
    installKeyFilter(box, KeyFilterKind::DigitComa);
    // The boxes share one commit, which doesn't need to know which of them changed, as it reads
    // the eight together.
    form->validation().attach(box, &ColorPage::Chromaticity_Validating, [this] { Chromaticity_Validated(); });
    // x in the left pair of columns, y in the right pair, one colour per row.
    const int row = i / 2;
    // Index 5, Blue y, gives row 2 and column 2: its label stands in column 2 and its box in
    // column 3.
    const int column = (i % 2) * 2;
    chromaGrid->addWidget(new QLabel(QString::fromLatin1(kChromaBoxes[i].label), chroma), row, column);
    chromaGrid->addWidget(box, row, column + 1);
    mChromaBoxes[static_cast<size_t>(i)] = box;
  }
  chromaGrid->setColumnMinimumWidth(2, 70);
  // Row 4 lies below the four colour rows and takes the spare height.
  chromaGrid->setRowStretch(4, 1);

  // In a Qt group title && shows as one ampersand; a single & would mark a shortcut letter.
  QGroupBox* established =
      Builders::Group(this, QStringLiteral("groupBoxEstablished"), QStringLiteral("Established Timing I && II"));
  auto* establishedGrid = PageLayout::Tight(new QGridLayout(established));
  for (int i = 0; i < 17; ++i) {
    QCheckBox* box = Builders::Check(established, QString::fromLatin1(kEstablishedBoxes[i].name),
                                     QString::fromLatin1(kEstablishedBoxes[i].caption));
    connect(box, &QCheckBox::toggled, this, [this] { Established_Validated(); });
    // Nine boxes fill the first column and eight the second: index 9 lands in row 0 of column 1.
    establishedGrid->addWidget(box, i % 9, i / 9);
    mEstablishedBoxes.append(box);
  }
  establishedGrid->setColumnStretch(2, 1);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(chroma, 0, Qt::AlignTop);
  layout->addWidget(established, 1, Qt::AlignTop);
}

// setChecked fires toggled when a box changes, so the caller must keep mLoading set: otherwise the
// first change would run Established_Validated and overwrite the flags not yet shown with the old
// box states.
void ColorPage::refreshFromImage() {
  Document& form = *mMainForm_O;
  GetChromaticity(form.mpTable, form.mpChromaPoint_X);
  for (int i = 0; i < 8; ++i)
    mChromaBoxes[static_cast<size_t>(i)]->setText(ChromaText::Format(*ChromaField(*form.mpChromaPoint_X, i)));
  GetEstablishedTimings(form.mpTable, form.mpEstablTimings_X);
  for (int i = 0; i < 17; ++i) mEstablishedBoxes[i]->setChecked(form.mpEstablTimings_X->Timing_B[i] != 0);
}

InputCheck ColorPage::Chromaticity_Validating(const QString& text) {
  // An unreadable text gives no value and is refused, as is 0.9995; both ends of the range are
  // accepted.
  const auto value = NumberText::readF64(text);
  if (value && *value >= 0.0 && *value <= 0.999) return InputCheck::accept();
  return InputCheck::refuse(QStringLiteral("Display x, y Chromaticity must be in the range of 0.000 to 0.999"));
}

void ColorPage::Chromaticity_Validated() {
  Document& form = *mMainForm_O;
  if (form.mLoading) return;
  for (int i = 0; i < 8; ++i) {
    uint16_t* field = ChromaField(*form.mpChromaPoint_X, i);
    *field = ChromaText::Commit(mChromaBoxes[static_cast<size_t>(i)]->text(), *field);
  }
  SetChromaticity(form.mpTable, form.mpChromaPoint_X, form.mTableSize_UL);
  form.UpdateHexaViewer(form.mTableSize_UL);
}

void ColorPage::Established_Validated() {
  Document& form = *mMainForm_O;
  if (form.mLoading) return;
  // A nonzero flag is shown as checked and comes back as exactly 1.
  for (int i = 0; i < 17; ++i) form.mpEstablTimings_X->Timing_B[i] = mEstablishedBoxes[i]->isChecked() ? 1 : 0;
  SetEstablishedTimings(form.mpTable, form.mpEstablTimings_X, form.mTableSize_UL);
  form.UpdateHexaViewer(form.mTableSize_UL);
}
