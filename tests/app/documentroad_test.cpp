// The document commands through the window: the load road with each answer, save and save
// as, the save question, closing, the version switch and the hex editor's road.
#include <QFocusEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <QtTest>

#include "WindowTestSupport.h"
#include "common/corpus.h"

using namespace WindowTest;
using Button = QMessageBox::StandardButton;

namespace {

const QString kSaveQuestion = QStringLiteral("Would you like to save changes?");

// The defaulted comparison goes member by member, so one == shows that a refused command left
// title, bytes, reference, modified flag and file name alone. Both vectors are copies, which lets
// a snapshot outlive the buffers of the form it was taken from.
struct Snapshot {
  QString title;
  std::vector<uint8_t> image;
  std::vector<uint8_t> reference;
  bool modified;
  QString file;
  bool operator==(const Snapshot&) const = default;
};

// The braces fill Snapshot by position, so the values must stay in the order in which the members
// are declared.
Snapshot Take(const MainForm& form) {
  return {form.windowTitle(), Image(form), Reference(form), form.isModified(), form.fileName()};
}

}  // namespace

// Qt Test runs the private slots one after another on a single object. Each slot builds its own
// dialogs and forms, with the dialogs first: they have to be installed before the form can show a
// box, and they are destroyed after it.
class DocumentRoadTest : public QObject {
  Q_OBJECT
private:
  // Shared by the slots and removed with the object. Reusing a name such as size.bin is fine,
  // because WriteFile opens for writing only, which truncates what was there.
  QTemporaryDir mDir;

private slots:
  // Zero is a multiple of 128 and still gets the multiple-of-128 message, so the empty file needs
  // its own row. 257 * 128 = 32896 is a whole number of blocks and therefore gets past that check
  // to reach the limit of 256.
  void sizesTheRoadsRefuse() {
    struct Row {
      size_t size;
      const char* text;
    } rows[] = {
        {0, "File size error (should be a multiple of 128 bytes)."},
        {200, "File size error (should be a multiple of 128 bytes)."},
        {257 * 128, "EDID size error (at most 256 blocks of 128 bytes)."},
    };
    for (const Row& row : rows) {
      ScriptedDialogs dialogs;
      MainForm form;
      // Gives the refusal a document to preserve. The version chooser goes through exec, which
      // records nothing in `shown`, so the single box counted below is the warning from Open.
      New(form, dialogs, false);
      const Snapshot before = Take(form);
      Open(form, dialogs, WriteFile(mDir, QStringLiteral("size.bin"), std::vector<uint8_t>(row.size, 0)));
      QCOMPARE(dialogs.shown.size(), 1);
      QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Warning"));
      QCOMPARE(dialogs.shown[0].text, QString::fromLatin1(row.text));
      QVERIFY(Take(form) == before);
    }
    // The other roads say the same in their own words, and keep the document too.
    ScriptedDialogs dialogs;
    MainForm form;
    QVERIFY(!form.LoadFromRegistry(std::vector<uint8_t>(200, 0), QStringLiteral("DEL1234")));
    QVERIFY(!form.LoadFromBoard({}));
    // Two digits make a byte, so 257 * 256 digits stand for 257 * 128 bytes, one block over the
    // limit. The text is long enough in whole blocks to get the limit message and not the one
    // about multiples.
    QVERIFY(!form.NewFromHexEditor(QString(257 * 256, QLatin1Char('0'))));
    QCOMPARE(dialogs.texts(), QStringList({QStringLiteral("EDID size error (should be a multiple of 128 bytes)."),
                                           QStringLiteral("EDID size error (should be a multiple of 128 bytes)."),
                                           QStringLiteral("EDID size error (at most 256 blocks of 128 bytes).")}));
    // This form never had a document, so a null table shows that none of the three refusals left a
    // partial one behind.
    QVERIFY(form.mpTable == nullptr);
  }

  void fileThatCannotBeRead() {
    ScriptedDialogs dialogs;
    MainForm form;
    Open(form, dialogs, mDir.filePath(QStringLiteral("missing.bin")));
    QCOMPARE(dialogs.texts(), QStringList(QStringLiteral("Opening file error")));
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Error"));
    QVERIFY(form.mpTable == nullptr);
  }

  // The image is chosen so that nothing on the load road has a reason to touch it: revision 3
  // needs no conversion, and a single extension is too few for a block map to be inserted. What is
  // loaded must then equal the file byte for byte, with Save disabled.
  void soundFileOpensWithNothingRed() {
    ScriptedDialogs dialogs;
    MainForm form;
    const std::vector<uint8_t> image = WithExtensions(BaseBlock(3), 1, 0x40);
    const QString path = WriteFile(mDir, QStringLiteral("sound.bin"), image);
    Open(form, dialogs, path);
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(Image(form), image);
    QCOMPARE(Reference(form), image);
    QVERIFY(RedBytes(form).empty());
    QVERIFY(!form.isModified());
    QVERIFY(!Action(form, "toolStripButtonSave")->isEnabled());
    QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID - ") + path);
    QCOMPARE(form.fileName(), path);
    // Offset 128 is the first byte of the second block, so its tip must describe an extension's
    // tag and not a field of the base block.
    QCOMPARE(form.panelModifiedRaw()->toolTip(128), QStringLiteral("Extension Tag"));
  }

  // Each row stops the road at a different question. The bad header also upsets the checksum, so
  // it appears twice: once refused at the header question, once accepted there and refused at the
  // checksum. The count row is sealed again after byte 126 is changed, which leaves the count as
  // its sole error.
  void eachCheckQuestionAnsweredNoKeepsTheDocument() {
    std::vector<uint8_t> badHeader = BaseBlock();
    badHeader[0] = 0x01;  // checksum now wrong as well
    std::vector<uint8_t> badChecksum = BaseBlock();
    badChecksum[127] ^= 0x11;
    std::vector<uint8_t> badCount = WithExtensions(BaseBlock(), 1);
    badCount[126] = 5;
    SetChecksum(badCount.data(), 256);
    struct Row {
      const std::vector<uint8_t>* image;
      QStringList questions;  // each answered Yes but the last, answered No
    } rows[] = {
        {&badHeader, {QStringLiteral("EDID Header error.\nOpen anyway (header will be fix)?")}},
        {&badHeader,
         {QStringLiteral("EDID Header error.\nOpen anyway (header will be fix)?"),
          QStringLiteral("Checksum error.\nOpen anyway (checksum will be fix)?")}},
        {&badChecksum, {QStringLiteral("Checksum error.\nOpen anyway (checksum will be fix)?")}},
        {&badCount, {QStringLiteral("Extension number error.\nContinue (it will be fix)?")}},
    };
    for (const Row& row : rows) {
      ScriptedDialogs dialogs;
      MainForm form;
      New(form, dialogs, true);
      const Snapshot before = Take(form);
      // Queues a Yes for each question but the last: none for a row with one question, one for the
      // row with two. The No that follows must end the road, since comparing the whole list of
      // texts would reveal a further question.
      for (int i = 0; i + 1 < row.questions.size(); ++i) dialogs.answers.push_back(Button::Yes);
      dialogs.answers.push_back(Button::No);
      Open(form, dialogs, WriteFile(mDir, QStringLiteral("bad.bin"), *row.image));
      QCOMPARE(dialogs.texts(), row.questions);
      for (const auto& shown : dialogs.shown) {
        QCOMPARE(shown.caption, QStringLiteral("Warning"));
        QCOMPARE(shown.buttons, QMessageBox::Yes | QMessageBox::No);
      }
      QVERIFY(Take(form) == before);
    }
  }

  // The reference is taken after the repairs, so repaired bytes are not red and Save stays
  // disabled, although the image now differs from the file on disk. The header, count and checksum
  // errors each bring their own question, hence three answers.
  void repairsBelongToTheReference() {
    ScriptedDialogs dialogs;
    MainForm form;
    std::vector<uint8_t> image = WithExtensions(BaseBlock(), 1);
    image[0] = 0x01;
    image[126] = 5;  // and every checksum left as it was
    Open(form, dialogs, WriteFile(mDir, QStringLiteral("repair.bin"), image), {Button::Yes, Button::Yes, Button::Yes});
    QCOMPARE(dialogs.shown.size(), 3);
    const std::vector<uint8_t> loaded = Image(form);
    QCOMPARE(loaded[0], uint8_t(0x00));
    QCOMPARE(loaded[126], uint8_t(0x01));
    QCOMPARE(VerifyChecksum(loaded.data(), 256), 0);
    QCOMPARE(Reference(form), loaded);
    QVERIFY(RedBytes(form).empty());
    QVERIFY(!Action(form, "toolStripButtonSave")->isEnabled());
  }

  void aCaptureReadTwiceIsCutBackToItsBlocks() {
    // A real two-block image followed by itself: the same question, and Yes cuts the repeat
    // instead of counting it (no block map, byte 126 as it was).
    const std::vector<uint8_t> image = kestrune::test::CorpusImage("GSM76F6-A34D12137F87");
    // Guards the fixture: the test needs exactly two blocks, so that the doubled file has four,
    // which no longer agrees with the extension count in byte 126. The repeated blocks keep their
    // right checksums, so no checksum question follows.
    QCOMPARE(image.size(), size_t{256});
    std::vector<uint8_t> doubled = image;
    doubled.insert(doubled.end(), image.begin(), image.end());
    ScriptedDialogs dialogs;
    MainForm form;
    Open(form, dialogs, WriteFile(mDir, QStringLiteral("twice.bin"), doubled), {Button::Yes});
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Extension number error.\nContinue (it will be fix)?")});
    QCOMPARE(Image(form), image);
    QCOMPARE(Reference(form), image);
    QVERIFY(RedBytes(form).empty());
  }

  // The opposite of a repair: the conversion happens after the reference is taken, so it counts as
  // a change. Revision 2 becomes 3 at byte 19, the checksum at byte 127 follows, and these two
  // offsets are red. The message has just an OK button, which the scripted dialogs answer with an
  // empty queue.
  void refillChangesShowRed() {
    ScriptedDialogs dialogs;
    MainForm form;
    std::vector<uint8_t> image = BaseBlock();
    image[18] = 0x01;
    image[19] = 0x02;
    SetChecksum(image.data(), 128);
    Open(form, dialogs, WriteFile(mDir, QStringLiteral("rev2.bin"), image));
    QCOMPARE(dialogs.texts(), QStringList(QStringLiteral("EDID Version < 1.3\nIt will be converted to EDID V1.3")));
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Compatibility"));
    QCOMPARE(dialogs.shown[0].icon, QMessageBox::Information);
    QCOMPARE(form.mpTable[19], uint8_t(3));
    QCOMPARE(RedBytes(form), (std::vector<uint32_t>{19, 127}));
    QVERIFY(form.isModified());
    QVERIFY(Action(form, "toolStripButtonSave")->isEnabled());
    QVERIFY(Action(form, "toolStripMenuItem13")->isChecked());

    // A version byte other than 1 under revision 4 becomes 01 04, with no message.
    ScriptedDialogs again;
    // Constructing `again` has made it the installed dialogs, so it records the boxes of this
    // second open while `dialogs` keeps those of the first. On leaving the slot `again` goes first
    // and puts `dialogs` back, which is why the two must be nested like this.
    MainForm second;
    image = BaseBlock();
    image[18] = 0x02;
    SetChecksum(image.data(), 128);
    Open(second, again, WriteFile(mDir, QStringLiteral("ver2.bin"), image));
    QVERIFY(again.shown.isEmpty());
    QCOMPARE(second.mpTable[18], uint8_t(1));
    QCOMPARE(second.mpTable[19], uint8_t(4));
    QCOMPARE(RedBytes(second), (std::vector<uint32_t>{18, 127}));
  }

  void saveWritesAndTakesTheReference() {
    ScriptedDialogs dialogs;
    MainForm form;
    const QString path = WriteFile(mDir, QStringLiteral("save.bin"), BaseBlock());
    Open(form, dialogs, path);
    auto* week = form.findChild<QLineEdit*>(QStringLiteral("textBoxWeek"));
    week->setText(QStringLiteral("20"));
    // Setting the text alone does not reach the image; validate commits it. Week 20 goes into byte
    // 16 as it is, and the checksum at 127 changes with it.
    QVERIFY(form.validation().validate(week));
    QCOMPARE(RedBytes(form), (std::vector<uint32_t>{16, 127}));
    QVERIFY(Action(form, "saveToolStripMenuItem")->isEnabled());
    Action(form, "toolStripButtonSave")->trigger();
    QCOMPARE(ReadFile(path), Image(form));
    QCOMPARE(ReadFile(path)[16], uint8_t(20));
    QVERIFY(RedBytes(form).empty());
    QVERIFY(!form.isModified());
    QVERIFY(!Action(form, "saveToolStripMenuItem")->isEnabled());
    QCOMPARE(Reference(form), Image(form));
    QVERIFY(dialogs.fileCaptions.size() == 1);  // only the open dialog

    // Setting the field back turns it black, but the document stays modified.
    week->setText(QStringLiteral("1"));
    QVERIFY(form.validation().validate(week));
    // The save made 20 the reference value, so week 1 differs from it and week 20 matches again,
    // checksum included. The modified flag is not worked out from the red bytes alone: once an
    // edit is committed, undoing it by hand does not clear it.
    week->setText(QStringLiteral("20"));
    QVERIFY(form.validation().validate(week));
    QVERIFY(RedBytes(form).empty());
    QVERIFY(form.isModified());
    QVERIFY(Action(form, "toolStripButtonSave")->isEnabled());

    // Save As writes elsewhere and makes that the document's file.
    const QString other = mDir.filePath(QStringLiteral("other.bin"));
    dialogs.fileNames.push_back(other);
    Action(form, "saveAsToolStripMenuItem")->trigger();
    QCOMPARE(ReadFile(other), Image(form));
    QCOMPARE(form.fileName(), other);
    QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID - ") + other);
    QVERIFY(!form.isModified());
  }

  // The new document has no file, so saving takes its path from the queue, and the missing folder
  // makes the write fail. A failed save must not adopt that path or take a new reference, or the
  // user's changes would look saved.
  void failedWriteKeepsTheDocumentModified() {
    ScriptedDialogs dialogs;
    MainForm form;
    MakeModified(form, dialogs, false);
    const std::vector<uint8_t> reference = Reference(form);
    dialogs.fileNames.push_back(mDir.filePath(QStringLiteral("no/such/folder/x.bin")));
    QCOMPARE(form.SaveEDID(false), MainForm::SaveOutcome::WriteFailed);
    // Compares the first line of the message and leaves open what follows the line break.
    QCOMPARE(dialogs.texts().last().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Writing file error: 1"));
    QCOMPARE(dialogs.shown.last().caption, QStringLiteral("Error"));
    QVERIFY(form.isModified());
    QCOMPARE(Reference(form), reference);
    QVERIFY(form.fileName().isEmpty());
  }

  // Crosses the three answers with the three commands. Yes saves and ends the command there, so
  // the old document stays in place and the user has to give the command again; No goes on without
  // saving; Cancel does neither.
  void saveQuestionBeforeReplacingTheDocument() {
    const QString path = WriteFile(mDir, QStringLiteral("next.bin"), BaseBlock(3));
    const QString target = mDir.filePath(QStringLiteral("answered-yes.bin"));
    struct Row {
      Button answer;
      bool replaced;
      bool saved;
    } rows[] = {{Button::Cancel, false, false}, {Button::No, true, false}, {Button::Yes, false, true}};
    for (const Row& row : rows) {
      // Open, New and the Phoenix import all ask first.
      for (int command = 0; command < 3; ++command) {
        ScriptedDialogs dialogs;
        MainForm form;
        MakeModified(form, dialogs, false);
        const Snapshot before = Take(form);
        // Index of the first box the command itself shows, whatever was recorded while the
        // document was being set up.
        const int shownBefore = dialogs.shown.size();
        dialogs.answers.push_back(row.answer);
        // The file could be left from an earlier pass, and then its existence would prove nothing
        // about this one.
        QFile::remove(target);
        // Must be queued ahead of the open dialog's name: both dialogs take from the same queue,
        // and the save would come first.
        if (row.answer == Button::Yes) dialogs.fileNames.push_back(target);  // the document has no file yet
        if (command == 0) {
          dialogs.fileNames.push_back(path);
          form.LoadEDID();
        } else if (command == 1) {
          New(form, dialogs, true);
        } else {
          dialogs.fileNames.push_back(QString());  // the Phoenix open dialog, cancelled
          form.Import();
        }
        QCOMPARE(dialogs.shown[shownBefore].text, kSaveQuestion);
        QCOMPARE(dialogs.shown[shownBefore].caption, QStringLiteral("Information"));
        QCOMPARE(dialogs.shown[shownBefore].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(QFile::exists(target), row.saved);
        if (row.saved) {
          QCOMPARE(ReadFile(target), before.image);
          QVERIFY(!form.isModified());
        }
        const bool replaced = Image(form) != before.image;
        // The import gets an empty name, as from a cancelled dialog, so it replaces nothing even
        // after No. The other two commands would bring in a 1.3 image, which cannot equal the
        // edited 1.4 one.
        QCOMPARE(replaced, row.replaced && command != 2);
        // A successful save changes the title, reference, flag and file name, so the full
        // comparison is limited to rows that neither save nor replace.
        if (!row.replaced && !row.saved) QVERIFY(Take(form) == before);
      }
    }
  }

  // A command checks the field being edited before it asks about saving. Week 99 is refused, the
  // box returns to the committed 1, and the command stops before any file dialog, leaving the
  // queued name unused.
  void refusedInputEndsTheCommand() {
    ScriptedDialogs dialogs;
    MainForm form;
    MakeModified(form, dialogs, false);
    auto* week = form.findChild<QLineEdit*>(QStringLiteral("textBoxWeek"));
    // Typing alone does not make the box the pending field; the focus event does.
    FocusInto(week);
    Typed(week, QStringLiteral("99"));
    const std::vector<uint8_t> image = Image(form);
    dialogs.answers.push_back(Button::Yes);
    dialogs.fileNames.push_back(WriteFile(mDir, QStringLiteral("never.bin"), BaseBlock(3)));
    form.LoadEDID();
    QCOMPARE(dialogs.texts().last(), QStringLiteral("Week must be between 1 and 54"));
    QCOMPARE(week->text(), QStringLiteral("1"));
    QCOMPARE(Image(form), image);
    QVERIFY(form.isModified());
    QCOMPARE(dialogs.fileNames.size(), 1u);  // neither the save nor the open dialog ran
  }

  // The window may close when the changes are discarded or really written. A refused question, a
  // failed write and a cancelled save dialog must each keep it open, because closing would lose
  // the edits.
  void closingMatrix() {
    enum class Setup { KnownFile, UnwritableFile, NoFile };
    struct Row {
      Button answer;
      Setup setup;
      QString saveDialogAnswer;
      bool closes;
      const char* lastMessage;
    } rows[] = {
        {Button::Cancel, Setup::KnownFile, {}, false, "Would you like to save changes?"},
        {Button::No, Setup::KnownFile, {}, true, "Would you like to save changes?"},
        {Button::Yes, Setup::KnownFile, {}, true, "Would you like to save changes?"},
        {Button::Yes, Setup::UnwritableFile, {}, false, "Writing file error: 1"},
        {Button::Yes, Setup::NoFile, {}, false, "Would you like to save changes?"},  // save dialog cancelled
    };
    for (const Row& row : rows) {
      ScriptedDialogs dialogs;
      MainForm form;
      // The outcome is read from isVisible, which is meaningful here because the window was shown
      // first.
      form.show();
      QString path = WriteFile(mDir, QStringLiteral("close.bin"), BaseBlock());
      if (row.setup == Setup::NoFile) {
        MakeModified(form, dialogs, false);
      } else {
        Open(form, dialogs, path);
        // A folder with the document's name makes opening it for writing fail whatever the user's
        // rights are; removed write permission would not stop a test run as root.
        if (row.setup == Setup::UnwritableFile) QVERIFY(QFile::remove(path) && QDir().mkdir(path));  // a folder now
        auto* year = form.findChild<QLineEdit*>(QStringLiteral("textBoxYear"));
        year->setText(QStringLiteral("2020"));
        QVERIFY(form.validation().validate(year));
      }
      dialogs.answers.push_back(row.answer);
      if (row.setup == Setup::NoFile) dialogs.fileNames.push_back(row.saveDialogAnswer);
      Action(form, "exitToolStripMenuItem1")->trigger();
      QCOMPARE(form.isVisible(), !row.closes);
      QCOMPARE(dialogs.texts().last().section(QLatin1Char('\n'), 0, 0), QString::fromLatin1(row.lastMessage));
      // The year is stored as an offset from 1990, so 2020 gives 30 in byte 17.
      if (row.answer == Button::Yes && row.setup == Setup::KnownFile) QCOMPARE(ReadFile(path)[17], uint8_t(30));
      // Frees the name again: with the folder left in place, WriteFile could not create close.bin
      // in a later row.
      if (row.setup == Setup::UnwritableFile) QDir().rmdir(path);
    }
    // An unmodified document closes without a question.
    ScriptedDialogs dialogs;
    MainForm form;
    form.show();
    New(form, dialogs, false);
    QVERIFY(form.close());
    QVERIFY(dialogs.shown.isEmpty());
  }

  void versionSwitchTakesTheReferenceAgain() {
    ScriptedDialogs dialogs;
    MainForm form;
    Open(form, dialogs, WriteFile(mDir, QStringLiteral("v14.bin"), BaseBlock(4)));
    QAction* to13 = Action(form, "toolStripMenuItem13");
    QAction* to14 = Action(form, "toolStripMenuItem14");

    dialogs.answers.push_back(Button::No);
    // Triggering a checkable action can change its mark before the question is answered, so after
    // a No the form must show 1.4 as checked again.
    to13->trigger();
    QCOMPARE(dialogs.texts().last(), QStringLiteral("Switch to EDID V1.3?\n(specific 1.4 data will be lost)"));
    QCOMPARE(dialogs.shown.last().caption, QStringLiteral("Information"));
    QCOMPARE(form.mpTable[19], uint8_t(4));
    QVERIFY(!to13->isChecked() && to14->isChecked());

    to14->trigger();  // already in force: nothing happens
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY(to14->isChecked());

    dialogs.answers.push_back(Button::Yes);
    to13->trigger();
    QCOMPARE(form.mpTable[19], uint8_t(3));
    QVERIFY(to13->isChecked() && !to14->isChecked());
    // A switch takes the reference anew, so the changed revision and checksum are neither red nor
    // counted as changes, even though the file still holds the 1.4 bytes.
    QVERIFY(RedBytes(form).empty());
    QVERIFY(!form.isModified());
    QVERIFY(!Action(form, "toolStripButtonSave")->isEnabled());
    QCOMPARE(Reference(form), Image(form));

    dialogs.answers.push_back(Button::Yes);
    to14->trigger();
    QCOMPARE(dialogs.texts().last(), QStringLiteral("Switch to EDID V1.4 ?"));
    QCOMPARE(dialogs.shown.last().caption, QStringLiteral("Confirmation"));
    QCOMPARE(form.mpTable[19], uint8_t(4));
    QVERIFY(!form.isModified());
  }

  void versionSwitchKeepsModifiedAndRedAfterTheReferenceEnds() {
    ScriptedDialogs dialogs;
    MainForm form;
    Open(form, dialogs, WriteFile(mDir, QStringLiteral("small.bin"), BaseBlock(4)));
    // The hex editor brings a two-block image in against the one-block reference.
    const std::vector<uint8_t> twoBlocks = WithExtensions(BaseBlock(4), 1, 0x40);
    QVERIFY(form.NewFromHexEditor(HexEditorText(twoBlocks, true)));
    QCOMPARE(form.savedTableSize(), 128u);
    // Byte 126 goes from 0 to 1 extension and 127 is the checksum that follows from it. Offsets
    // 128 to 255 have no counterpart in the one-block reference and are red whatever their value.
    std::vector<uint32_t> expectRed = {126, 127};
    for (uint32_t i = 128; i < 256; ++i) expectRed.push_back(i);
    QCOMPARE(RedBytes(form), expectRed);
    QVERIFY(form.isModified());
    // The switch takes the reference again: it keeps its length, so the second block stays red.
    dialogs.answers.push_back(Button::Yes);
    Action(form, "toolStripMenuItem13")->trigger();
    // Within the first 128 bytes the new reference equals the image, so 126 and 127 turn black.
    // The red bytes that remain keep the document modified, unlike a switch where both lengths
    // agree.
    std::vector<uint32_t> past;
    for (uint32_t i = 128; i < 256; ++i) past.push_back(i);
    QCOMPARE(RedBytes(form), past);
    QVERIFY(form.isModified());
    QCOMPARE(form.panelOriginalRaw()->count(), 128u);
  }

  // The editor's bytes replace the image but are compared with the old reference, so the edit at
  // 10 and the repaired checksum at 127 are both red. The file name stays as well, which means a
  // plain Save overwrites the file opened earlier, despite the new title.
  void hexEditorRoadKeepsTheOldReferenceAndFile() {
    ScriptedDialogs dialogs;
    MainForm form;
    const QString path = WriteFile(mDir, QStringLiteral("hex.bin"), BaseBlock(3));
    Open(form, dialogs, path);
    std::vector<uint8_t> changed = BaseBlock(3);
    changed[10] = 0x5A;  // checksum left wrong
    dialogs.answers.push_back(Button::Yes);
    QVERIFY(form.NewFromHexEditor(HexEditorText(changed)));
    QCOMPARE(dialogs.texts().last(), QStringLiteral("Checksum error.\nContinue (checksum will be fix)?"));
    QCOMPARE(RedBytes(form), (std::vector<uint32_t>{10, 127}));
    QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID - New EDID from Hexa Editor"));
    QCOMPARE(form.fileName(), path);
    Action(form, "saveToolStripMenuItem")->trigger();
    QCOMPARE(ReadFile(path)[10], uint8_t(0x5A));
    QCOMPARE(VerifyChecksum(ReadFile(path).data(), 128), 0);

    // Text that is not whole hexadecimal bytes changes nothing.
    const Snapshot before = Take(form);
    // 2 + 254 characters make exactly 128 bytes, so the size is acceptable and the letter G is the
    // one reason for the refusal.
    QVERIFY(!form.NewFromHexEditor(QStringLiteral("0G") + QString(254, QLatin1Char('0'))));
    QCOMPARE(dialogs.shown.last().caption, QStringLiteral("Error"));
    QVERIFY(Take(form) == before);
  }

  void hexRefreshNeverReadsPastThePanelOrTheImage() {
    ScriptedDialogs dialogs;
    MainForm form;
    // 1 << 20 is far beyond the largest image of 32768 bytes, so the refresh has to limit the
    // offset itself, even where there is no table at all.
    form.UpdateHexaViewer(1u << 20);  // no document at all
    QCOMPARE(form.panelModifiedRaw()->count(), 0u);
    Open(form, dialogs, WriteFile(mDir, QStringLiteral("two.bin"), WithExtensions(BaseBlock(), 1, 0x40)));
    // A page that refreshes before the road rebuilt the panel for a larger image.
    form.SetImage(WithExtensions(BaseBlock(), 3, 0x40));
    form.UpdateHexaViewer(1u << 20);
    // The panel was built for 256 bytes; the refresh must bring it to the four blocks now in the
    // image.
    QCOMPARE(form.panelModifiedRaw()->count(), 512u);
    std::vector<uint32_t> red;
    for (uint32_t i = 256; i < 512; ++i) red.push_back(i);
    std::vector<uint32_t> shown = RedBytes(form);
    // std::includes needs both ranges sorted, and RedBytes collects offsets in ascending order. A
    // subset is tested because the first block has red bytes too, such as the extension count that
    // went from 1 to 3.
    QVERIFY(std::includes(shown.begin(), shown.end(), red.begin(), red.end()));
    QVERIFY(form.isModified());
  }

  // A tab change must not leave an unchecked value behind. The first click is refused: the tab
  // stays at 0 and the box returns to 1990. The second finds 2002, commits it as 2002 - 1990 = 12
  // and lets the tab change.
  void pendingInputIsCheckedBeforeTheTabChanges() {
    ScriptedDialogs dialogs;
    MainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    New(form, dialogs, false);
    auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("tabControlGen"));
    auto* year = form.findChild<QLineEdit*>(QStringLiteral("textBoxYear"));
    FocusInto(year);
    Typed(year, QStringLiteral("1900"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
    QCOMPARE(dialogs.texts().last(), QStringLiteral("Year must be between 1990 and 2245"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(year->text(), QStringLiteral("1990"));
    Typed(year, QStringLiteral("2002"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(form.mpTable[17], uint8_t(12));
  }

  void hexEditorOpensOnTheImage() {
    ScriptedDialogs dialogs;
    MainForm form;
    New(form, dialogs, false);
    QString title;
    // The action runs inside trigger, in place of the modal loop, so the reference to `title` is
    // still valid. If no dialog came up, `title` would stay empty and the comparison would fail.
    dialogs.dialogActions.push_back([&title](QDialog* editor) {
      title = editor->windowTitle();
      return int(QDialog::Rejected);
    });
    Action(form, "hexaEditorToolStripMenuItem")->trigger();
    QCOMPARE(title, QStringLiteral("Hexa Editor"));
    QCOMPARE(dialogs.unexpected, 0);
  }

  // With no earlier document the reference is empty, so each of the 128 bytes lies past its end
  // and is red.
  void hexEditorWithoutDocumentIsAllRed() {
    ScriptedDialogs dialogs;
    MainForm form;
    QVERIFY(form.NewFromHexEditor(HexEditorText(BaseBlock())));
    QCOMPARE(form.savedTableSize(), 0u);
    QCOMPARE(RedBytes(form).size(), 128u);
    QVERIFY(form.isModified());
  }

  void otherRoadsEmptyTheFileName() {
    ScriptedDialogs dialogs;
    MainForm form;
    Open(form, dialogs, WriteFile(mDir, QStringLiteral("named.bin"), BaseBlock()));
    std::vector<uint8_t> image = BaseBlock();
    image[0] = 0x05;
    // Sealing the block again leaves the header as its only error, so one answer per attempt is
    // enough.
    SetChecksum(image.data(), 128);
    const Snapshot before = Take(form);
    dialogs.answers.push_back(Button::No);
    QVERIFY(!form.LoadFromRegistry(image, QStringLiteral("DEL40F0")));
    QCOMPARE(dialogs.texts().last(), QStringLiteral("EDID Header error.\nOpen anyway (Header will be fix)?"));
    QVERIFY(Take(form) == before);

    dialogs.answers.push_back(Button::Yes);
    QVERIFY(form.LoadFromRegistry(image, QStringLiteral("DEL40F0")));
    QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID - Registry Import (DEL40F0)"));
    QVERIFY(form.fileName().isEmpty());

    QVERIFY(form.LoadFromBoard(BaseBlock(3)));
    QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID"));
    auto* year = form.findChild<QLineEdit*>(QStringLiteral("textBoxYear"));
    year->setText(QStringLiteral("2001"));
    QVERIFY(form.validation().validate(year));
    const QString target = mDir.filePath(QStringLiteral("from-board.bin"));
    dialogs.fileNames.push_back(target);
    Action(form, "toolStripButtonSave")->trigger();  // no file: Save asks where
    QCOMPARE(dialogs.fileCaptions.last(), QStringLiteral("Save As"));
    // 2001 - 1990 = 11. Finding it in the file shows that Save, having no file name to use, wrote
    // the board's image with the edit to the chosen path.
    QCOMPARE(ReadFile(target)[17], uint8_t(11));
  }
};

QTEST_MAIN(DocumentRoadTest)
#include "documentroad_test.moc"
