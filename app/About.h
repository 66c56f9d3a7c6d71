#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The about box: picture, product and version, the maker's line and web address.
class About : public QDialog {
  Q_OBJECT

public:
  explicit About(QWidget* parent = nullptr);

  // "Version " and the first three numbers of a dotted version ("1.0.3.7" gives "Version 1.0.3").
  static QString VersionLine(const QString& fileVersion);
  // The label's text for this build.
  static QString InfoText();

public slots:
  void linkLabelWeb_LinkClicked();

private:
  QLabel* mLabelInfo_O;
  QLabel* mLinkLabelWeb_O;
  QPushButton* mButtonOK_O;
};
