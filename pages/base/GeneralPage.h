#pragma once

#include <QString>

#include "pages/base/BasePage.h"
#include "widgets/InputCheck.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
struct _FEATURESUPPORT;
struct _VIDEOINPUTDEF;

// The first fixed tab, "General / Video Input Definition / Feature": bytes 8 to 24 of the
// base block (identification, manufacture time, video input, screen size, gamma, features).
class GeneralPage : public BasePage {
  Q_OBJECT
public:
  explicit GeneralPage(Document* mainForm, QWidget* parent = nullptr);

  void refreshFromImage() override;
  void applyRevisionRules(uint8_t Revision_UB) override;

  // The input checks, as pure functions of the box's text (other pages reuse Gamma_Validating).
  static InputCheck textBoxSerialNumber_Validating(const QString& text);
  static InputCheck textBoxYear_Validating(const QString& text);
  static InputCheck textBoxWeek_Validating(const QString& text);
  static InputCheck textBoxManuID_Validating(const QString& text);
  static InputCheck textBoxProdID_Validating(const QString& text);
  static InputCheck Gamma_Validating(const QString& text);
  static InputCheck textBoxHSize_Validating(const QString& text);
  static InputCheck textBoxVSize_Validating(const QString& text);
  static InputCheck textBoxAspectRatio_Validating(const QString& text, bool landscape);

  // Commit handlers: each writes its field into the image and refreshes the hex view; they
  // do nothing while the window refills its pages.
  void ManuID_Validated();
  void ProdID_Validated();
  void SerialNumber_Validated();
  void TimeManufacture_Validated();
  void VideoInput_Feature_Validated();
  void Gamma_Validated();
  void ScreenSize_Validated();

private:
  // One row per text box and per check box that stands for one bit of a work record; the
  // rows and what reads them are in GeneralPage.cpp.
  struct TextBoxRow;
  template <typename Record>
  struct BitBoxRow;
  static const TextBoxRow kTextBoxes[9];
  static const BitBoxRow<_VIDEOINPUTDEF> kSyncBits[5];
  static const BitBoxRow<_FEATURESUPPORT> kPowerBits[3];
  static const BitBoxRow<_FEATURESUPPORT> kFeatureBits[3];

  void BuildWidgets();
  void ConnectHandlers();
  QWidget* BuildIdentification();
  QWidget* BuildVideoInput();
  QWidget* BuildScreenSize();
  QWidget* BuildFeatures();
  QLineEdit* MakeBox(const TextBoxRow& row, QWidget* parent);
  // The kit's widgets with their tooltips on the window's shared tooltip.
  QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, const QString& toolTip);
  QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& caption, const QString& toolTip);
  QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& items, const QString& toolTip);
  bool Loading() const;
  uint8_t Revision() const;
  void Refreshed();
  void Written(int32_t code, const QString& message);
  void UseEncodings(bool encodings);

  void radioButtonAnalog_CheckedChanged();
  void checkBoxModel_CheckedChanged();
  void radioButtonHVSize_CheckedChanged();
  void radioButtonLandscape_CheckedChanged();

  QLineEdit* textBoxManuID = nullptr;
  QLineEdit* textBoxProdID = nullptr;
  QLineEdit* textBoxSerialNumber = nullptr;
  QLineEdit* textBoxYear = nullptr;
  QLineEdit* textBoxWeek = nullptr;
  QCheckBox* checkBoxModel = nullptr;

  QRadioButton* radioButtonAnalog = nullptr;
  QRadioButton* radioButtonDigital = nullptr;
  QWidget* panelAnal = nullptr;
  QComboBox* comboBoxSignalLevel = nullptr;
  QCheckBox* checkBoxBlankSetup = nullptr;
  QCheckBox* checkBoxSeparateSync = nullptr;
  QCheckBox* checkBoxComposite = nullptr;
  QCheckBox* checkBoxSyncGreen = nullptr;
  QCheckBox* checkBoxSerration = nullptr;
  QWidget* panelDigit = nullptr;
  QLabel* labelbitDepth = nullptr;
  QComboBox* comboBoxbitDepth = nullptr;
  QLabel* labelInterface = nullptr;
  QComboBox* comboBoxInterface = nullptr;
  QCheckBox* checkBoxDFP = nullptr;

  QRadioButton* radioButtonHVSize = nullptr;
  QRadioButton* radioButtonARSize = nullptr;
  QGroupBox* groupBoxHVSize = nullptr;
  QLineEdit* textBoxHSize = nullptr;
  QLineEdit* textBoxVSize = nullptr;
  QGroupBox* groupBoxAR = nullptr;
  QLineEdit* textBoxAspectRatio = nullptr;
  QRadioButton* radioButtonLandscape = nullptr;
  QRadioButton* radioButtonPortrait = nullptr;

  QLineEdit* textBoxGamma = nullptr;

  QCheckBox* checkBoxStandby = nullptr;
  QCheckBox* checkBoxSuspend = nullptr;
  QCheckBox* checkBoxActiveoff = nullptr;
  QLabel* labelColorType = nullptr;
  QComboBox* comboBoxColorType = nullptr;
  QGroupBox* groupBoxEncFormat = nullptr;
  QCheckBox* checkBoxRGB444 = nullptr;
  QCheckBox* checkBoxYCRCB444 = nullptr;
  QCheckBox* checkBoxYCRCB422 = nullptr;
  QCheckBox* checkBoxSRGB = nullptr;
  QCheckBox* checkBoxPTM = nullptr;
  QCheckBox* checkBoxContFreq = nullptr;
};
