// The main window on its own: start state, New, the hex view switch, Help, the exception box.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QtTest>
#include <stdexcept>

#include "WindowTestSupport.h"
#include "app/DesktopUrl.h"
#include "app/HelpFile.h"
#include "widgets/FlagGuard.h"
#include "widgets/HexGeometry.h"

using namespace WindowTest;

namespace {

// Answers every box with Ok, except that one caption throws: a fault in the middle of a refill.
class ThrowingDialogs final : public UserDialogs {
public:
  // Installing returns the dialogs used before, which the destructor puts back. Such objects must
  // therefore end in the reverse order of their creation, as the nested block in the refill test
  // does.
  explicit ThrowingDialogs(QString caption) : mCaption(std::move(caption)), mPrevious(UserDialogs::install(this)) {}
  ~ThrowingDialogs() override { UserDialogs::install(mPrevious); }
  // A copy would run the destructor twice and put back the old dialogs too early.
  ThrowingDialogs(const ThrowingDialogs&) = delete;
  ThrowingDialogs& operator=(const ThrowingDialogs&) = delete;
  QStringList captions;
  QMessageBox::StandardButton message(QWidget*, const QString& caption, const QString&, QMessageBox::Icon,
                                      QMessageBox::StandardButtons, QMessageBox::StandardButton) override {
    // The caption is noted before the throw, so the list also holds the box that failed.
    captions << caption;
    if (caption == mCaption) throw std::runtime_error("refill broken on purpose");
    return QMessageBox::Ok;
  }
  // File names come back empty and dialogs come back rejected, as if the user had cancelled them.
  QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
  QString saveFileName(QWidget*, const QString&, const QString&) override { return {}; }
  int exec(QDialog*) override { return QDialog::Rejected; }

private:
  QString mCaption;
  UserDialogs* mPrevious;
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
private slots:
  void startsWithoutDocument() {
    ScriptedDialogs dialogs;
    MainForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy Kestrune"));
    // The form is not shown in this test, so isVisible would be false for any child; isHidden
    // tells whether the tabs themselves were hidden.
    QVERIFY(form.findChild<QTabWidget*>(QStringLiteral("tabControlGen"))->isHidden());
    // Size, minimum and maximum are equal, so the user cannot resize the window without the hex
    // view.
    QCOMPARE(form.size(), QSize(913, 429));
    QCOMPARE(form.minimumSize(), QSize(913, 429));
    QCOMPARE(form.maximumSize(), QSize(913, 429));
    // These commands need a document or a device and stay disabled at the start; the next list
    // holds those that work without one.
    for (const char* name : {"toolStripButtonSave", "saveToolStripMenuItem", "saveAsToolStripMenuItem",
                             "exportToolStripMenuItem", "toolStripButtonHexaViewer", "hexaViewerToolStripMenuItem",
                             "toolStripButtonCEA", "toolStripButtonReadEDIDFromORVELDvi", "toolStripButtonLoadEDIDToORVELDvi"}) {
      QVERIFY2(!Action(form, name)->isEnabled(), name);
    }
    for (const char* name : {"toolStripButtonNew", "toolStripButtonOpen", "importToolStripMenuItem",
                             "hexaEditorToolStripMenuItem", "extractEDIDFromRegistryToolStripMenuItem",
                             "helpToolStripMenuItem1", "aboutBrenvoyEDIDToolStripMenuItem", "exitToolStripMenuItem1"}) {
      QVERIFY2(Action(form, name)->isEnabled(), name);
    }
    QVERIFY(!form.findChild<QMenu*>(QStringLiteral("eDIDVersionToolStripMenuItem"))->isEnabled());
    auto* extensions = form.findChild<QLabel*>(QStringLiteral("toolStripLabelEDIDExtensions"));
    QCOMPARE(extensions->text(), QStringLiteral("E-EDID Extensions:"));
    QVERIFY(!extensions->isEnabled());
    QCOMPARE(Action(form, "toolStripButtonCEA")->text(), QStringLiteral("Add CTA Timing Extension"));
    QCOMPARE(Action(form, "toolStripButtonRegistry")->text(), QStringLiteral("Extract Registry EDID"));
    QCOMPARE(Action(form, "importToolStripMenuItem")->toolTip(), QStringLiteral("Import EDID From Phoenix File"));
    QVERIFY(Action(form, "toolStripMenuItem14")->isChecked());
    QCOMPARE(Action(form, "newToolStripMenuItem")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(Action(form, "hexaViewerToolStripMenuItem")->shortcut(), QKeySequence(Qt::Key_F11));
    QCOMPARE(Action(form, "helpToolStripMenuItem1")->shortcut(), QKeySequence(Qt::Key_F1));
    auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("tabControlGen"));
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->tabText(0), QStringLiteral("General / Video Input Definition / Feature"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Color / Established Timings I && II"));  // shows one "&"
    QCOMPARE(tabs->tabText(2), QStringLiteral("Standard Timings"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Detailed Timings / Display Descriptors"));
    QVERIFY(dialogs.shown.isEmpty());
  }

  void newGivesTheTemplate() {
    // A fresh form for each version keeps the second pass free of state from the first.
    for (const bool v13 : {false, true}) {
      ScriptedDialogs dialogs;
      MainForm form;
      New(form, dialogs, v13);
      // The template is the 1.4 image. For 1.3, byte 19 goes down by one to 3, so the checksum in
      // byte 127 goes up by one, from 4F to 50, and the sum of the block stays the same.
      std::vector<uint8_t> expected(MainForm::mClearedTable.begin(), MainForm::mClearedTable.end());
      if (v13) {
        expected[19] = 0x03;
        expected[127] = 0x50;
      }
      QCOMPARE(Image(form), expected);
      // Pins the checksum to a literal, because the comparison above takes the template from the
      // form's own table.
      QCOMPARE(expected[127], uint8_t(v13 ? 0x50 : 0x4F));
      // The reference copy equals the image right after New, so no byte is marked red and the
      // document counts as unmodified.
      QCOMPARE(Reference(form), expected);
      QVERIFY(RedBytes(form).empty());
      QVERIFY(!form.isModified());
      QVERIFY(!Action(form, "toolStripButtonSave")->isEnabled());
      QVERIFY(Action(form, "saveAsToolStripMenuItem")->isEnabled());
      QVERIFY(Action(form, "exportToolStripMenuItem")->isEnabled());
      QVERIFY(Action(form, "toolStripButtonCEA")->isEnabled());
      QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID - New EDID"));
      QVERIFY(!form.findChild<QTabWidget*>(QStringLiteral("tabControlGen"))->isHidden());
      QCOMPARE(form.findChild<QLabel*>(QStringLiteral("toolStripStatusLabelVersion"))->text(),
               v13 ? QStringLiteral("EDID V1.3") : QStringLiteral("EDID V1.4"));
      QCOMPARE(Action(form, "toolStripMenuItem13")->isChecked(), v13);
      QCOMPARE(Action(form, "toolStripMenuItem14")->isChecked(), !v13);
      QCOMPARE(dialogs.unexpected, 0);
    }
  }

  void newCancelledChangesNothing() {
    ScriptedDialogs dialogs;
    MainForm form;
    // Scripted actions stand in for the modal loop, so this one has to be queued before New opens
    // its dialog.
    dialogs.dialogActions.push_back([](QDialog*) { return int(QDialog::Rejected); });  // the close button
    form.New();
    // Without a table there is still no document, and the title stays that of the start state.
    QVERIFY(form.mpTable == nullptr);
    QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy Kestrune"));
  }

  void hexViewSwitchesTheWindowHeight() {
    ScriptedDialogs dialogs;
    MainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QAction* menu = Action(form, "hexaViewerToolStripMenuItem");
    QAction* button = Action(form, "toolStripButtonHexaViewer");
    menu->trigger();  // F11 with no document: the entry is disabled
    QVERIFY(!menu->isChecked());
    QCOMPARE(form.height(), 429);

    New(form, dialogs, false);
    menu->trigger();
    // Menu entry and button are two actions for one state, so triggering either has to move both.
    QVERIFY(menu->isChecked() && button->isChecked());
    // Only the height can be changed with the hex view open, from 629 to 782; the width stays
    // fixed at 913.
    QCOMPARE(form.minimumSize(), QSize(913, 629));
    QCOMPARE(form.maximumSize(), QSize(913, 782));
    // The window system may apply a resize later, so the height is polled while the limits can be
    // read at once.
    QTRY_COMPARE(form.height(), 629);
    QVERIFY(form.findChild<QWidget*>(QStringLiteral("groupBoxModifiedRaw"))->isVisible());
    button->trigger();
    QVERIFY(!menu->isChecked() && !button->isChecked());
    QTRY_COMPARE(form.height(), 429);
    QCOMPARE(form.maximumSize(), QSize(913, 429));
    QVERIFY(!form.findChild<QWidget*>(QStringLiteral("groupBoxModifiedRaw"))->isVisible());
  }

  void statusLabelShowsTheByteUnderTheMouse() {
    ScriptedDialogs dialogs;
    MainForm form;
    form.show();
    New(form, dialogs, false);
    form.HexaViewer_CheckedChanged(true);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    HexPanel* panel = form.panelModifiedRaw();
    auto* label = form.findChild<QLabel*>(QStringLiteral("toolStripStatusLabelConversion"));
    // Cell numbers count bytes from 0, and the positions are relative to the viewport. Byte 1 of
    // the template is FF.
    QTest::mouseMove(panel->viewport(), HexGeometry::cellRect(1).center());
    QTRY_COMPARE(label->text(), QStringLiteral("Hexadecimal: FFh     Decimal: 255d     Binary: 11111111b"));
    // The original panel feeds the same label. Byte 54 is 64h, and its binary form has seven
    // digits because leading zeros are not written.
    QTest::mouseMove(form.panelOriginalRaw()->viewport(), HexGeometry::cellRect(54).center());
    QTRY_COMPARE(label->text(), QStringLiteral("Hexadecimal: 64h     Decimal: 100d     Binary: 1100100b"));
    // This point lies outside the cells, where the label has to be cleared instead of keeping the
    // last byte.
    QTest::mouseMove(panel->viewport(), QPoint(1, 1));
    QTRY_VERIFY(label->text().isEmpty());
  }

  void helpWithoutItsFileWarns() {
    ScriptedDialogs dialogs;
    MainForm form;
    QList<QUrl> opened;
    DesktopUrl::install([&opened](const QUrl& url) { opened << url; return true; });
    Action(form, "helpToolStripMenuItem1")->trigger();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Warning"));
    QCOMPARE(dialogs.shown[0].icon, QMessageBox::Warning);
    // The path it looked for, as this system writes paths.
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Kestrune.chm could not be found in ") +
                                        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                                                 QStringLiteral("/../Doc/Kestrune.chm")));
    QVERIFY(opened.isEmpty());

    // With the file in place it goes to the desktop's handler and nothing is shown.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")) && QDir(dir.path()).mkpath(QStringLiteral("Doc")));
    QFile chm(dir.filePath(QStringLiteral("Doc/Kestrune.chm")));
    QVERIFY(chm.open(QIODevice::WriteOnly));
    chm.close();
    HelpFile::show(&form, dir.filePath(QStringLiteral("bin")));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].toLocalFile(), dir.filePath(QStringLiteral("bin")) + QStringLiteral("/../Doc/Kestrune.chm"));
    QCOMPARE(dialogs.shown.size(), 1);
    DesktopUrl::install({});
  }

  void aThrowingCommandEndsInTheExceptionBox() {
    ScriptedDialogs dialogs;
    MainForm form;
    New(form, dialogs, false);
    // The guard lives inside the command, so unwinding releases the flag before RunCommand can
    // report the exception.
    form.RunCommand([&form] {
      const FlagGuard loading(form.mLoading);
      throw std::runtime_error("broken on purpose");
    });
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Exception"));
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Exception : broken on purpose"));
    QCOMPARE(dialogs.shown[0].icon, QMessageBox::Critical);
    // The refill flag was released: the window still commits edits.
    QVERIFY(!form.mLoading);
    auto* year = form.findChild<QLineEdit*>(QStringLiteral("textBoxYear"));
    year->setText(QStringLiteral("2001"));
    // Validation is what commits the field to the image, which a flag still set would prevent. The
    // year is stored as its distance from 1990, so 2001 becomes 11.
    QVERIFY(form.validation().validate(year));
    QCOMPARE(form.mpTable[17], uint8_t(11));
  }

  // The refill's own flag: a refill interrupted by a throw leaves the window committing.
  void aRefillInterruptedByAThrowReleasesTheLoadingFlag() {
    ScriptedDialogs dialogs;
    MainForm form;
    New(form, dialogs, false);
    form.mpTable[19] = 2;  // a revision below 3: the refill stops to tell the user
    {
      // The block limits the throwing dialogs to the refill; afterwards the scripted ones are back
      // in place.
      ThrowingDialogs throwing(QStringLiteral("Compatibility"));
      form.RunCommand([&form] { form.RefreshControlsValue(); });
      // The first box throws in the middle of the refill, and the second is RunCommand reporting
      // it. The second must not throw, so only one caption is armed.
      QCOMPARE(throwing.captions, (QStringList{"Compatibility", "Exception"}));
    }
    QVERIFY(!form.mLoading);
    auto* year = form.findChild<QLineEdit*>(QStringLiteral("textBoxYear"));
    year->setText(QStringLiteral("2001"));
    QVERIFY(form.validation().validate(year));
    QCOMPARE(form.mpTable[17], uint8_t(11));
  }

  // Loading never grows an image past 256 blocks for the 1.3 block maps.
  void noBlockMapPast256BlocksOnLoad() {
    QTemporaryDir dir;
    // With the base block these are 255 and 256 blocks. One map brings the first image to 256; the
    // second is already full.
    for (const int extensions : {254, 255}) {
      ScriptedDialogs dialogs;
      MainForm form;
      Open(form, dialogs, WriteFile(dir, QStringLiteral("full.bin"), WithExtensions(BaseBlock(3), extensions)));
      QCOMPARE(form.mTableSize_UL, 256u * 128u);
      // Byte 126 counts the blocks after the base block, so both images end at 255.
      QCOMPARE(form.mpTable[126], uint8_t{255});
      // 254 blocks leave room for the first map only; 255 for none.
      QCOMPARE(form.mpTable[128], uint8_t(extensions == 254 ? 0xF0 : 0x02));
      // Block 128, where a second map would stand, has to be an ordinary extension in both cases.
      QCOMPARE(form.mpTable[128 * 128], uint8_t{0x02});
      // Adding a map changes the count in the base block as well, so the checksums are verified
      // over the whole image.
      QCOMPARE(VerifyChecksum(form.mpTable, form.mTableSize_UL), 0);
    }
  }

  void aboutIsModal() {
    ScriptedDialogs dialogs;
    MainForm form;
    QString shownTitle;
    // Runs in place of the modal loop, the only moment when the dialog can be inspected. The title
    // stays empty if About does not open its dialog through the scripted dialogs.
    dialogs.dialogActions.push_back([&shownTitle](QDialog* d) {
      shownTitle = d->windowTitle();
      return int(QDialog::Accepted);
    });
    Action(form, "aboutBrenvoyEDIDToolStripMenuItem")->trigger();
    QCOMPARE(shownTitle, QStringLiteral("About Brenvoy Kestrune"));
  }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
