/*
 * Drives HexaEditor through its widgets and click methods and checks what it shows, what it asks
 * and what it hands on. The tests fill the text box from a byte buffer, by program, by keys or by
 * paste, then call the OK or Cancel method directly. On OK, a text that is not whole hexadecimal
 * bytes or has a wrong size ends in one warning; a good one leads to a question, and only Yes
 * passes the digits to the callback. ScriptedDialogs has to exist before the click, since it
 * records the boxes and supplies the answers.
 */
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>

#include <vector>

#include "WindowTestSupport.h"
#include "app/HexaEditor.h"

namespace {

// Records what the main window's hex-editor road would receive.
struct Recorder {
  // One entry per call of the callback, so an empty list means the editor handed nothing on.
  QStringList texts;
  std::function<void(const QString&)> callback() {
    // The lambda keeps a pointer to this recorder, so the recorder must outlive the editor. The
    // tests declare it first for that reason: locals are destroyed in reverse order.
    return [this](const QString& text) { texts << text; };
  }
};

// Found by object name, so a rename in the editor must be repeated here; findChild returns null
// when nothing matches.
QTextEdit* TextBox(HexaEditor& editor) { return editor.findChild<QTextEdit*>("richTextBoxHexa"); }
QLabel* RowLabel(HexaEditor& editor) { return editor.findChild<QLabel*>("labelVertical"); }

const QString kLoseData = "You will lose unsaved data. Continue?";

}  // namespace

class HexaEditorTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs this after each test function and each data row, even when a failed check has
  // returned early. The default locale is process-wide, so the one set by sizeWarning() would
  // otherwise leak into later tests.
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  void opensWithTheImageAsDigits() {
    std::vector<uint8_t> image(256);
    // Byte i holds the value i, so all 256 values occur once and small ones show whether the
    // leading zero is kept, as in 7 giving "07".
    for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i);
    Recorder road;
    HexaEditor editor(image.data(), uint32_t(image.size()), road.callback());
    QCOMPARE(editor.windowTitle(), QString("Hexa Editor"));
    const QString text = TextBox(editor)->toPlainText();
    QCOMPARE(text.size(), 512);
    QVERIFY(text.startsWith("000102030405060708090A0B0C0D0E0F10"));
    QVERIFY(text.endsWith("FDFEFF"));
    QCOMPARE(RowLabel(editor)->text(), QString("00\n01\n02\n03\n04\n05\n06\n07\n08\n09\n0A\n0B\n0C\n0D\n0E\n0F"));

    // A null image of size zero is a valid start and leaves the box empty; many tests below begin
    // this way and set their own text.
    HexaEditor empty(nullptr, 0, road.callback());
    QCOMPARE(TextBox(empty)->toPlainText(), QString());
  }

  void theTextBoxHasANameForScreenReaders() {
    Recorder road;
    HexaEditor editor(nullptr, 0, road.callback());
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(TextBox(editor));
    QVERIFY(box != nullptr);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("EDID image in hexadecimal"));
  }

  void sizeWarning_data() {
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("bytes");
    // Zero is a multiple of 128, yet an empty box is still refused with the size warning.
    QTest::newRow("empty") << 0 << "C" << "0";
    // Two digits make a byte, so 255 digits are 255 / 2 = 127.5 bytes; the half is shown, not
    // rounded away.
    QTest::newRow("255 digits") << 255 << "C" << "127.5";
    QTest::newRow("254 digits") << 254 << "C" << "127";
    QTest::newRow("257 digits, odd") << 257 << "C" << "128.5";
    QTest::newRow("258 digits") << 258 << "C" << "129";
    QTest::newRow("German decimal comma") << 255 << "de_DE" << "127,5";
    // 200001 digits are 100000.5 bytes, large enough for a locale to write 100,000.5. Only the
    // decimal sign may follow the locale.
    QTest::newRow("no group separator") << 200001 << "en_US" << "100000.5";
    QTest::newRow("no group separator, German") << 200001 << "de_DE" << "100000,5";
  }

  void sizeWarning() {
    QFETCH(int, digits);
    QFETCH(QString, locale);
    QFETCH(QString, bytes);
    QLocale::setDefault(QLocale(locale));
    Recorder road;
    HexaEditor editor(nullptr, 0, road.callback());
    // Setting the text by program goes round the key filter. A is a valid digit, so the length is
    // the only thing left to refuse.
    TextBox(editor)->setPlainText(QString(digits, 'A'));
    ScriptedDialogs dialogs;
    editor.buttonOK_Click();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QString("Warning"));
    QCOMPARE(dialogs.shown[0].icon, QMessageBox::Warning);
    QCOMPARE(dialogs.shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(dialogs.shown[0].text, "Data size must be a multiple of 128 bytes.\nActual size is " + bytes + " bytes.");
    QVERIFY(road.texts.isEmpty());
    // Rejected is also a dialog's initial result, so this shows that OK did not accept the dialog.
    QCOMPARE(editor.result(), int(QDialog::Rejected));
  }

  void questionAnswers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
  }

  void questionAnswers() {
    QFETCH(int, answer);
    QFETCH(bool, loaded);
    std::vector<uint8_t> image(128, 0x5A);
    Recorder road;
    HexaEditor editor(image.data(), 128, road.callback());
    // The editor must really be on screen first, or the visibility check at the end would prove
    // nothing for Yes.
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    ScriptedDialogs dialogs;
    dialogs.answers = {QMessageBox::StandardButton(answer)};
    editor.buttonOK_Click();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].text, kLoseData);
    QCOMPARE(dialogs.shown[0].caption, QString("Information"));
    QCOMPARE(dialogs.shown[0].icon, QMessageBox::Information);
    QCOMPARE(dialogs.shown[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The 256 fives form 128 pairs, and each pair becomes "5A", which gives the digits of the
    // 128-byte image.
    QCOMPARE(road.texts, loaded ? QStringList({QString(256, '5').replace(QRegularExpression("55"), "5A")})
                                : QStringList());
    // No and Cancel both leave the editor open, so the user can go on editing.
    QCOMPARE(editor.isVisible(), !loaded);
    QCOMPARE(editor.result(), loaded ? int(QDialog::Accepted) : int(QDialog::Rejected));
  }

  void textIsCheckedBeforeTheQuestion_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString what = "Data must be hexadecimal digits, two per byte.\n";
    // Positions count characters from 1. The padding brings the rows of this table to a length
    // that would pass as 128 bytes, so the size cannot be the reason for the refusal.
    QTest::newRow("pasted 0G") << "0G" + QString(254, '0') << what + "\"G\" at position 2 is not a hexadecimal digit.";
    // One digit, a blank, one digit and 254 zeros: 256 digits in all, but the blank at position 2
    // parts the two digits of the first byte.
    QTest::newRow("blank inside a byte") << "0 0" + QString(254, '0')
                                         << what + "A blank or a line break at position 2 cuts a byte in two.";
    QTest::newRow("line break inside a byte") << QString(31, 'F') + "\n" + QString(225, 'F')
                                              << what + "A blank or a line break at position 32 cuts a byte in two.";
    // A character that cannot be printed is named by its code point instead of being quoted.
    QTest::newRow("control character") << QString(2, '0') + QChar(0x07) + QString(254, '0')
                                       << what + "U+0007 at position 3 is not a hexadecimal digit.";
  }

  void textIsCheckedBeforeTheQuestion() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    Recorder road;
    HexaEditor editor(nullptr, 0, road.callback());
    TextBox(editor)->setPlainText(text);
    ScriptedDialogs dialogs;
    editor.buttonOK_Click();
    // Exactly one box was shown, so the question about losing data was never reached.
    QCOMPARE(dialogs.texts(), QStringList({message}));
    QCOMPARE(dialogs.shown[0].caption, QString("Warning"));
    QCOMPARE(dialogs.shown[0].icon, QMessageBox::Warning);
    QVERIFY(road.texts.isEmpty());
    QCOMPARE(dialogs.unexpected, 0);
  }

  void blanksBetweenBytesAreTakenOut() {
    // Sixteen spaced bytes a line, lower case as pasted from elsewhere: the road gets bare digits.
    QString text;
    for (int row = 0; row < 16; ++row) {
      // Two lower-case digits with a leading zero and a blank after them: row 1, column 10 is 26
      // and gives "1a ".
      for (int col = 0; col < 16; ++col) text += QString("%1 ").arg(row * 16 + col, 2, 16, QChar('0'));
      text += "\n";
    }
    Recorder road;
    HexaEditor editor(nullptr, 0, road.callback());
    TextBox(editor)->setPlainText(text);
    ScriptedDialogs dialogs;
    dialogs.answers = {QMessageBox::Yes};
    editor.buttonOK_Click();
    QCOMPARE(dialogs.texts(), QStringList({kLoseData}));
    QCOMPARE(road.texts.size(), 1);
    // 256 bytes give 512 digits, so blanks and line breaks are gone; the next two checks show the
    // letters in upper case.
    QCOMPARE(road.texts[0].size(), 512);
    QVERIFY(road.texts[0].startsWith("000102030405060708090A0B0C0D0E0F"));
    QVERIFY(road.texts[0].endsWith("FCFDFEFF"));
  }

  void cancelChangesNothing() {
    Recorder road;
    HexaEditor editor(nullptr, 0, road.callback());
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    ScriptedDialogs dialogs;
    editor.buttonCancel_Click();
    QVERIFY(!editor.isVisible());
    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(road.texts.isEmpty());
  }

  void typingIsFiltered() {
    Recorder road;
    HexaEditor editor(nullptr, 0, road.callback());
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTextEdit* box = TextBox(editor);
    box->setFocus();
    // Of these ten keys only a, 1, F, 9 and f get through, and the letters are put in upper case.
    QTest::keyClicks(box, "a g1 Fz.9f");
    QCOMPARE(box->toPlainText(), QString("A1F9F"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->toPlainText(), QString("A1F9"));
    // Left moves the cursor between F and 9, so the next key shows that filtered typing inserts at
    // the cursor and does not append.
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_B);
    QCOMPARE(box->toPlainText(), QString("A1FB9"));
  }

  void pasteIsNotFiltered() {
    Recorder road;
    HexaEditor editor(nullptr, 0, road.callback());
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTextEdit* box = TextBox(editor);
    box->setFocus();
    QApplication::clipboard()->setText("0g zz");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // Pasted text arrives unchanged, which is why buttonOK_Click() has to check the digits itself.
    QCOMPARE(box->toPlainText(), QString("0g zz"));
  }

  void linesHoldSixteenBytesAndRowNumbersFollowTheScroll() {
    std::vector<uint8_t> image(1024, 0xAB);  // 64 rows
    Recorder road;
    HexaEditor editor(image.data(), uint32_t(image.size()), road.callback());
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTextEdit* box = TextBox(editor);
    QTextLayout* layout = box->document()->firstBlock().layout();
    QCOMPARE(layout->lineCount(), 64);
    QCOMPARE(layout->lineAt(0).textLength(), 32);

    // Two lines down shows row 02 first; the label turns to the next row half way through a line.
    const double line = layout->lineAt(0).height();
    // The margin pushes the first line down, so line n begins at margin + n * line in scroll
    // units.
    const int margin = int(box->document()->documentMargin());
    // Half a line is then more than 4 pixels, so the probes 2 pixels either side of the turning
    // point stay within the intended rows.
    QVERIFY(line > 8);
    box->verticalScrollBar()->setValue(int(2 * line));
    QVERIFY(RowLabel(editor)->text().startsWith("02\n03\n"));
    box->verticalScrollBar()->setValue(margin + int(2.5 * line) - 2);
    QVERIFY(RowLabel(editor)->text().startsWith("02\n"));
    box->verticalScrollBar()->setValue(margin + int(2.5 * line) + 2);
    QVERIFY(RowLabel(editor)->text().startsWith("03\n"));
    box->verticalScrollBar()->setValue(0);
    QVERIFY(RowLabel(editor)->text().startsWith("00\n"));
    QCOMPARE(RowLabel(editor)->text().count('\n'), 15);
  }

  void rowNumbersPastFF() {
    // Sixteen rows from F8 end at F8 + 0F = 107: numbers past FF grow a third digit and do not
    // wrap to 00.
    QVERIFY(HexaEditor::RowNumbersText(0xF8).startsWith("F8\n"));
    QVERIFY(HexaEditor::RowNumbersText(0xF8).endsWith("\n106\n107"));
  }
};

QTEST_MAIN(HexaEditorTest)
#include "hexa_editor_test.moc"
