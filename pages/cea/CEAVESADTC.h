#pragma once

#include <QList>

#include "pages/cea/CEABlockEditor.h"

class QComboBox;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// The VESA display transfer characteristic block: one colour's luminance samples on a 0..1023
// scale. Unlike the other editors it writes only when "Write to data" is pressed.
class CEAVESADTC : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEAVESADTC(const CEAEditorArgs& args, QWidget* parent = nullptr);

  // Builds N empty sample rows; what was typed before is dropped.
  void GenerateMeasureControl(int N);
  void buttonWrite_Click();
  void buttonRead_Click() { RefreshControlsValues(); }
  // Builds the element from the first N sample boxes and commits it; any failure is shown and
  // leaves the element and the image as they were. Shadows the frame's change handler on
  // purpose: no widget of this editor commits on its own.
  void RefreshEDIDStructure();

  int rowCount() const { return static_cast<int>(mpSamples.size()); }

protected:
  void FillControls() override;
  void WriteControls() override {}

private:
  void comboBoxMeasureNb_SelectedIndexChanged();
  // The number of samples the count list names (8, 16 or 32).
  int MeasureNb() const;
  void ShowError(const QString& text);

  QComboBox* comboBoxTransferCharact = nullptr;
  QComboBox* comboBoxMeasureNb = nullptr;
  QWidget* mpRows = nullptr;
  QVBoxLayout* mpRowsLayout = nullptr;
  QList<QLineEdit*> mpSamples;
};
