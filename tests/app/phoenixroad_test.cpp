// The Phoenix text import and export as the window runs them, against a file written by
// hand from the format's layout (fixtures/template-1.3.dat: the new-image template, EDID 1.3).
#include <QtTest>

#include "WindowTestSupport.h"

using namespace WindowTest;

namespace {

// Gives the path, not the content: the tests hand it to the file dialog and compare the title with
// it.
QString Fixture() { return PhoenixFixture(); }

}  // namespace

// Drives the whole window, mostly through its menu actions, so the document, title and modified
// state are checked along with the text.
class PhoenixRoadTest : public QObject {
  Q_OBJECT
private:
  // Qt Test runs all slots on one object, so this folder is shared. File names must differ between
  // tests, and missing.dat must not be created by any of them.
  QTemporaryDir mDir;

private slots:
  // The true passed to New gives the revision 3 document that the export accepts. An export is not
  // a save: title and modified state stay as they were.
  void exportWritesTheLayoutByteForByte() {
    ScriptedDialogs dialogs;
    MainForm form;
    New(form, dialogs, true);
    const QString target = mDir.filePath(QStringLiteral("out.dat"));
    dialogs.answers.push_back(QMessageBox::Ok);  // the extension notice
    dialogs.fileNames.push_back(target);
    Action(form, "exportToolStripMenuItem")->trigger();
    QCOMPARE(dialogs.texts(), QStringList(QStringLiteral(
                                  "Phoenix Export doesn't support Extensions.\nThe exported file will not contain any extension.")));
    QCOMPARE(ReadFile(target), ReadFile(Fixture()));
    QVERIFY(!form.isModified());
    QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID - New EDID"));
  }

  // With false, New gives a document that is not 1.3, and the command ends at the message without
  // asking for a file.
  void exportNeedsEdid13() {
    ScriptedDialogs dialogs;
    MainForm form;
    New(form, dialogs, false);
    Action(form, "exportToolStripMenuItem")->trigger();
    QCOMPARE(dialogs.texts(),
             QStringList(QStringLiteral("Phoenix Export requires EDID V1.3.\nYou need to convert it before exporting.")));
    QVERIFY(dialogs.fileCaptions.isEmpty());
  }

  // Starts without a document, so the import must build one by itself. Image and reference are
  // equal afterwards, hence no red bytes, and the source shows in the title while fileName() stays
  // empty.
  void importAsFirstActionLoadsTheBaseBlock() {
    ScriptedDialogs dialogs;
    MainForm form;
    dialogs.fileNames.push_back(Fixture());
    Action(form, "importToolStripMenuItem")->trigger();
    QVERIFY(dialogs.shown.isEmpty());
    std::vector<uint8_t> expected = BaseBlock(3);
    QCOMPARE(Image(form), expected);
    QCOMPARE(Reference(form), expected);
    QVERIFY(RedBytes(form).empty());
    QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID - Phoenix Import (") + Fixture() + ")");
    QVERIFY(form.fileName().isEmpty());
  }

  void lowerCaseAndAnExtensionCount() {
    QFile fixture(Fixture());
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray text = fixture.readAll();
    // Row 7 ends with byte 126 and the checksum: say one extension, checksum adjusted, lower case.
    const int row7 = 121 + 54 * 7;
    // Row 7 starts at 499, its values at 504, and byte 126 at 504 + 42 = 546. The five characters
    // replace both values and the blank between them.
    text.replace(row7 + 5 + 3 * 14, 5, "01 4f");
    text = text.toLower();
    QFile copy(mDir.filePath(QStringLiteral("lower.dat")));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(text);
    // Closing flushes the buffered text to disk before the import opens the file.
    copy.close();

    ScriptedDialogs dialogs;
    MainForm form;
    dialogs.fileNames.push_back(copy.fileName());
    dialogs.answers.push_back(QMessageBox::Yes);
    form.Import();
    QCOMPARE(dialogs.texts(), QStringList(QStringLiteral("Extension number error.\nContinue (it will be fix)?")));
    // Yes sets the count back to 0, and the image equals the plain base block again, checksum
    // included.
    QCOMPARE(form.mpTable[126], uint8_t(0));
    QCOMPARE(Image(form), BaseBlock(3));
  }

  // The import must fail before it touches the open document, so image and title are compared with
  // their state before the call.
  void unreadableFileEndsTheImport() {
    ScriptedDialogs dialogs;
    MainForm form;
    New(form, dialogs, false);
    const std::vector<uint8_t> before = Image(form);
    dialogs.fileNames.push_back(mDir.filePath(QStringLiteral("missing.dat")));
    form.Import();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("File Error"));
    QVERIFY(dialogs.shown[0].text.startsWith(QStringLiteral("Poenix import error: ")));
    QCOMPARE(Image(form), before);
    QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID - New EDID"));
  }
};

QTEST_MAIN(PhoenixRoadTest)
#include "phoenixroad_test.moc"
