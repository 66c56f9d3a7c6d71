#pragma once

#include <QList>

#include <array>

#include "pages/base/BasePage.h"
#include "widgets/InputCheck.h"

class QCheckBox;
class QLineEdit;

// The tab "Color / Established Timings I & II": the display chromaticity (bytes 25 to 34)
// and the established timings (bytes 35 to 37).
class ColorPage : public BasePage {
  Q_OBJECT
public:
  explicit ColorPage(Document* form, QWidget* parent = nullptr);

  void refreshFromImage() override;

  // Also the check of the colour-point coordinates of the descriptor page.
  static InputCheck Chromaticity_Validating(const QString& text);

private:
  void Chromaticity_Validated();
  void Established_Validated();

  std::array<QLineEdit*, 8> mChromaBoxes{};  // red x, red y, ... white y: the field order
  QList<QCheckBox*> mEstablishedBoxes;       // flag order
};
