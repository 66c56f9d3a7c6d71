#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

// The version chooser of New. The caller runs it and then reads Result and radioButtonV13.
class EDIDVersion : public QDialog {
  Q_OBJECT

public:
  explicit EDIDVersion(QWidget* parent = nullptr);

  // Accepted only after "Ok"; "Cancel", Escape and the close button leave Rejected.
  QDialog::DialogCode Result = QDialog::Rejected;
  QRadioButton* radioButtonV13;
  QRadioButton* radioButtonv14;

public slots:
  void buttonOk_Click();
  void buttonCancel_Click();

private:
  QPushButton* mButtonOk_O;
  QPushButton* mButtonCancel_O;
};
