#include "app/About.h"

#include "app/DesktopUrl.h"
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

#include "app/AppImages.h"
#include "app/AppInfo.h"

About::About(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("About");
  setWindowTitle(QString("About ") + AppInfo::kProductName);
  setWindowIcon(QIcon());
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  auto* picture = new QLabel(this);
  picture->setObjectName("pictureBoxAbout");
  picture->setPixmap(AppImages::AboutPicture());
  picture->setAlignment(Qt::AlignTop | Qt::AlignLeft);

  mLabelInfo_O = new QLabel(InfoText(), this);
  mLabelInfo_O->setObjectName("labelInfo");
  mLabelInfo_O->setTextFormat(Qt::PlainText);
  mLabelInfo_O->setAlignment(Qt::AlignTop | Qt::AlignLeft);

  mLinkLabelWeb_O = new QLabel(this);
  mLinkLabelWeb_O->setObjectName("linkLabelWeb");
  mLinkLabelWeb_O->setTextFormat(Qt::RichText);
  mLinkLabelWeb_O->setText(QString("<a href=\"%1\">%1</a>").arg(QString(AppInfo::kWebAddress).toHtmlEscaped()));
  mLinkLabelWeb_O->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // With this set to true the label would open the address itself and not emit linkActivated, so
  // the slot connected below would not run.
  mLinkLabelWeb_O->setOpenExternalLinks(false);
  connect(mLinkLabelWeb_O, &QLabel::linkActivated, this, &About::linkLabelWeb_LinkClicked);

  mButtonOK_O = new QPushButton("OK", this);
  mButtonOK_O->setObjectName("buttonOK");
  mButtonOK_O->setDefault(true);
  // Escape rejects the dialog, which closes it as the OK button does.
  connect(mButtonOK_O, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(14, 14, 14, 12);
  layout->setHorizontalSpacing(18);
  layout->setVerticalSpacing(8);
  layout->addWidget(picture, 0, 0, 3, 1);
  layout->addWidget(mLabelInfo_O, 0, 1);
  layout->addWidget(mLinkLabelWeb_O, 1, 1);
  // The picture spans rows 0 to 2 and row 2 is otherwise empty. Stretching that row takes up the
  // picture's spare height, which keeps the text and the link together at the top.
  layout->setRowStretch(2, 1);
  layout->addWidget(mButtonOK_O, 3, 1, Qt::AlignRight);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString About::VersionLine(const QString& fileVersion) {
  // A short version is padded with zeros: "1.2" splits into two parts, gains "0" and gives
  // "Version 1.2.0".
  QStringList parts = fileVersion.split('.');
  while (parts.size() < 3) parts << "0";
  return "Version " + parts.mid(0, 3).join('.');
}

QString About::InfoText() {
  return QString(AppInfo::kProductName) + "\n" + VersionLine(AppInfo::kFileVersion) + "\n\n" + AppInfo::kMakerLine;
}

void About::linkLabelWeb_LinkClicked() { DesktopUrl::open(QUrl(AppInfo::kWebAddress)); }
