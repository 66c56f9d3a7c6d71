#pragma once

#include <QStringList>

#include "pages/cea/CEABlockEditor.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// The VESA display device block: interface, video format, drive, audio, frame-rate and colour
// properties on six pages. Codes no list names are kept and shown as "Reserved (n)".
class CEAVESADD : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEAVESADD(const CEAEditorArgs& args, QWidget* parent = nullptr);

  // The 10-bit code of a coordinate typed with three decimals: the greatest n with
  // n / 1024 < value + 0.0005, in whole thousandths so that no rounding of doubles decides.
  static uint16_t PrimaryCode(int thousandths);

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  // The boxes of a page that commit every change, with their tooltips.
  QComboBox* CodeList(QWidget* page, const char* name, const QStringList& texts, const QString& tip);
  QSpinBox* NumberBox(QWidget* page, const char* name, int min, int max, const QString& tip);
  QDoubleSpinBox* DecimalBox(QWidget* page, const char* name, double min, double max, int decimals, const QString& tip);
  QCheckBox* CheckBox(QWidget* page, const char* name, const QString& text, const QString& tip);
  void BuildInterfacePage(QTabWidget* tabs);
  void BuildVideoFormatPage(QTabWidget* tabs);
  void BuildMiscPage(QTabWidget* tabs);
  void BuildAudioPage(QTabWidget* tabs);
  void BuildFrameRatePage(QTabWidget* tabs);
  void BuildColorPage(QTabWidget* tabs);
  void numericUpDownAddChromaNb_ValueChanged();
  void EnablePrimaries(int count);

  QComboBox* comboBoxInterfaceType = nullptr;
  QSpinBox* numericUpDownLaneNb = nullptr;
  QSpinBox* numericUpDownStdVersion = nullptr;
  QSpinBox* numericUpDownStdRelease = nullptr;
  QComboBox* comboBoxProtection = nullptr;
  QSpinBox* numericUpDownClkFreqMin = nullptr;
  QSpinBox* numericUpDownClkFreqMax = nullptr;
  QSpinBox* numericUpDownHPxlCnt = nullptr;
  QSpinBox* numericUpDownVertPxlCnt = nullptr;
  QDoubleSpinBox* numericUpDownAspectRatio = nullptr;
  QComboBox* comboBoxDefaultOrientation = nullptr;
  QComboBox* comboBoxRotationCap = nullptr;
  QComboBox* comboBox0PxlLocation = nullptr;
  QComboBox* comboBoxScanDirection = nullptr;
  QComboBox* comboBoxSubpxlLayout = nullptr;
  QDoubleSpinBox* numericUpDownHorizontalPitch = nullptr;
  QDoubleSpinBox* numericUpDownVerticalPitch = nullptr;
  QComboBox* comboBoxDithering = nullptr;
  QCheckBox* checkBoxDirectDrive = nullptr;
  QCheckBox* checkBoxOverdriveNotRecom = nullptr;
  QCheckBox* checkBoxDeinterlacing = nullptr;
  QSpinBox* numericUpDownHorizontalOverscan = nullptr;
  QSpinBox* numericUpDownVerticalOverscan = nullptr;
  QSpinBox* numericUpDownResponseTimeValue = nullptr;
  QRadioButton* radioButtonBlackWhite = nullptr;
  QRadioButton* radioButtonWhiteBlack = nullptr;
  QCheckBox* checkBoxAudioVideoInt = nullptr;
  QCheckBox* checkBoxSeparateAudioInputs = nullptr;
  QCheckBox* checkBoxAudioInputOverride = nullptr;
  QSpinBox* numericUpDownAudioDelay = nullptr;
  QComboBox* comboBoxFrameRateConversion = nullptr;
  QSpinBox* numericUpDownFrameRateRange = nullptr;
  QSpinBox* numericUpDownNominalRate = nullptr;
  QSpinBox* numericUpDownColorBitDepthInt = nullptr;
  QSpinBox* numericUpDownColorBitDepthDev = nullptr;
  QSpinBox* numericUpDownAddChromaNb = nullptr;
  QDoubleSpinBox* mpPrimary[6] = {};  // 4x, 4y, 5x, 5y, 6x, 6y
};
