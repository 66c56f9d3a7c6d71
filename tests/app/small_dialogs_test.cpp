/*
 * Drives the version chooser, the about box and the image getters as a user would see them, and
 * checks what they show and report. The test slots build their own dialogs, so none relies on what
 * another left behind. Widgets are reached through public members or by object name, which makes
 * those names part of what is tested. The link test also swaps the desktop's URL handler, which is
 * shared by the whole process, and puts it back before it checks anything.
 */
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "WindowTestSupport.h"
#include "app/About.h"
#include "app/AppImages.h"
#include "app/AppInfo.h"
#include "app/EDIDVersion.h"

// Receives the URLs that the about box asks the desktop to open, instead of a browser.
class UrlCatcher : public QObject {
  Q_OBJECT

public:
  QList<QUrl> urls;

public slots:
  // Looked up by its name "open" in setUrlHandler, so it has to stay a slot that takes a single
  // QUrl.
  void open(const QUrl& url) { urls << url; }
};

class SmallDialogsTest : public QObject {
  Q_OBJECT

private slots:
  void versionChooserStartsAtV14AndCancel() {
    EDIDVersion dialog;
    QCOMPARE(dialog.windowTitle(), QString("E-EDID Version"));
    // Before any button is pressed Result already reads as Cancel, so a dialog dismissed without a
    // choice needs no special case.
    QCOMPARE(dialog.Result, QDialog::Rejected);
    QVERIFY(dialog.radioButtonv14->isChecked());
    QVERIFY(!dialog.radioButtonV13->isChecked());
    QCOMPARE(dialog.radioButtonV13->text(), QString("E-EDID V1.3"));
    QCOMPARE(dialog.radioButtonv14->text(), QString("E-EDID V1.4"));
    QVERIFY(dialog.findChild<QPushButton*>("buttonOk")->isDefault());
    QVERIFY(dialog.findChild<QLabel*>("labelChooseVersion")->text() == "Choose the E-EDID Version:");
  }

  void versionChooserResults() {
    {
      EDIDVersion dialog;
      dialog.radioButtonV13->setChecked(true);
      dialog.findChild<QPushButton*>("buttonOk")->click();
      QCOMPARE(dialog.Result, QDialog::Accepted);
      QVERIFY(dialog.radioButtonV13->isChecked());
      // QDialog's own result() has to agree with Result, because callers may read either one.
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    {
      EDIDVersion dialog;
      dialog.findChild<QPushButton*>("buttonCancel")->click();
      QCOMPARE(dialog.Result, QDialog::Rejected);
    }
    {
      // The window's close button and Escape both end in reject(): still Cancel.
      EDIDVersion dialog;
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QTest::keyClick(&dialog, Qt::Key_Escape);
      QCOMPARE(dialog.Result, QDialog::Rejected);
      EDIDVersion closed;
      // QDialog turns a close into reject() only while it is visible, so the window is shown
      // first.
      closed.show();
      QVERIFY(QTest::qWaitForWindowExposed(&closed));
      closed.close();
      QCOMPARE(closed.Result, QDialog::Rejected);
    }
    {
      // Enter presses the default button.
      EDIDVersion dialog;
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QTest::keyClick(&dialog, Qt::Key_Return);
      QCOMPARE(dialog.Result, QDialog::Accepted);
      QVERIFY(dialog.radioButtonv14->isChecked());
    }
  }

  void versionChooserRunsThroughTheSeam() {
    ScriptedDialogs dialogs;
    // Plays the user's part, so it is queued before exec() runs below.
    dialogs.dialogActions.push_back([](QDialog* d) {
      auto* chooser = qobject_cast<EDIDVersion*>(d);
      chooser->radioButtonV13->setChecked(true);
      chooser->buttonOk_Click();
      return d->result();
    });
    EDIDVersion dialog;
    QCOMPARE(UserDialogs::instance().exec(&dialog), int(QDialog::Accepted));
    QCOMPARE(dialog.Result, QDialog::Accepted);
  }

  // Qt Test pairs this with aboutVersionLine by the _data suffix and runs that slot once per row.
  void aboutVersionLine_data() {
    QTest::addColumn<QString>("fileVersion");
    QTest::addColumn<QString>("line");
    // The fourth number is dropped.
    QTest::newRow("four numbers") << "1.0.3.7" << "Version 1.0.3";
    QTest::newRow("three numbers") << "2.5.1" << "Version 2.5.1";
    // A missing third number is filled in as 0.
    QTest::newRow("two numbers") << "0.1" << "Version 0.1.0";
  }

  void aboutVersionLine() {
    QFETCH(QString, fileVersion);
    QFETCH(QString, line);
    QCOMPARE(About::VersionLine(fileVersion), line);
  }

  void aboutShowsProductVersionAndMaker() {
    About about;
    QCOMPARE(about.windowTitle(), QString("About Brenvoy Kestrune"));
    const QString expected = QString("Brenvoy Kestrune\n") + About::VersionLine(KESTRUNE_VERSION) + "\n\n" +
                             AppInfo::kMakerLine;
    QCOMPARE(about.findChild<QLabel*>("labelInfo")->text(), expected);
    // The expected text above uses VersionLine itself, so the shape is checked separately: three
    // numbers, a blank line, then some text.
    QVERIFY(QRegularExpression("^Brenvoy Kestrune\nVersion \\d+\\.\\d+\\.\\d+\n\n.+$")
                .match(about.findChild<QLabel*>("labelInfo")->text())
                .hasMatch());
    QVERIFY(!about.findChild<QLabel*>("pictureBoxAbout")->pixmap().isNull());
    auto* ok = about.findChild<QPushButton*>("buttonOK");
    QVERIFY(ok->isDefault());
    QVERIFY(about.findChild<QLabel*>("linkLabelWeb")->text().contains(AppInfo::kWebAddress));
  }

  void aboutLinkOpensTheAddress() {
    UrlCatcher catcher;
    // Handlers are registered per scheme; taking it from the address keeps the catcher working if
    // the scheme changes.
    const QString scheme = QUrl(AppInfo::kWebAddress).scheme();
    QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    About about;
    about.linkLabelWeb_LinkClicked();
    // Unset before the comparison, because a failing QCOMPARE returns at once and would skip this
    // line.
    QDesktopServices::unsetUrlHandler(scheme);
    // Comparing whole lists also fails if the address is opened twice.
    QCOMPARE(catcher.urls, QList<QUrl>({QUrl(AppInfo::kWebAddress)}));
  }

  void aboutClosesOnOkAndEscape() {
    About about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    about.findChild<QPushButton*>("buttonOK")->click();
    QVERIFY(!about.isVisible());
    // The same object is shown again, so OK may only hide the box, not destroy it.
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
  }

  void everyImageIsBuiltIn() {
    QVERIFY(!AppImages::WindowIcon().isNull());
    QCOMPARE(AppImages::WindowIcon().availableSizes().size(), 7);
    for (const QIcon& icon : {AppImages::New(), AppImages::Open(), AppImages::Save(), AppImages::HexaViewer(),
                              AppImages::Registry(), AppImages::ReadEDID(), AppImages::WriteEDID()}) {
      QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32)}));
      // Listed sizes alone do not show that a picture can be produced, so one is requested.
      QVERIFY(!icon.pixmap(16).isNull());
    }
    QVERIFY(!AppImages::StartPicture().isNull());
    QVERIFY(!AppImages::AboutPicture().isNull());
  }
};

QTEST_MAIN(SmallDialogsTest)
#include "small_dialogs_test.moc"
