// The board read and write dialog over the stand-in SDK, and the window's read and write
// commands through it: listing, sizes, every failure's message, and no handle left open.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "PlatformTestSupport.h"
#include "app/LoadToBrenvoy.h"

using namespace WindowTest;
using Button = QMessageBox::StandardButton;

namespace {

// Drives board reads and writes against simulated boards described by configuration text, then
// checks what is left behind: the message boxes shown, the SDK calls logged and the bytes moved. A
// test sets up the boards first, then the scripted dialogs, and only then builds the dialog or the
// window, because both look for boards while they are being constructed. The helpers run one
// transfer with the default selection, and PressAction does the same inside a dialog that the
// window has opened. The last tests go through the main window, where the save question, pending
// input and the size and header checks surround the same transfer.
QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// A read of the first board's first channel: the buffer the window would hand over.
struct Read {
  // The dialog is given a bare pointer and no capacity: size goes in as 0 and a read still asks
  // for 256 bytes. The buffer must therefore have the full kReadBufferSize, whatever a test
  // expects to receive.
  std::array<BYTE, LoadToBrenvoy::kReadBufferSize> buffer{};
  ULONG size = 0;
  bool result = false;
};

// Leaves both combo boxes alone, so the read goes to the first listed board and its first listed
// channel, which need not be channel 0. The result is copied out before the dialog is destroyed.
Read ReadFirst() {
  Read read;
  LoadToBrenvoy dialog(read.buffer.data(), &read.size, true);
  dialog.buttonUpload->click();
  read.result = dialog.mResult;
  return read;
}

// Takes the image by value because the dialog wants a pointer to writable bytes and a size, even
// for an upload. Like ReadFirst, it uses the default selection.
bool WriteFirst(std::vector<uint8_t> image) {
  ULONG size = static_cast<ULONG>(image.size());
  LoadToBrenvoy dialog(image.data(), &size, false);
  dialog.buttonUpload->click();
  return dialog.mResult;
}

// Presses the action button of the board dialog the window runs.
int PressAction(QDialog* d) {
  // The window may run some other dialog while an action is queued; the cast then gives null and
  // the dialog is answered as rejected instead of being pressed.
  auto* dialog = qobject_cast<LoadToBrenvoy*>(d);
  if (dialog == nullptr) return int(QDialog::Rejected);
  // The click runs the whole transfer before it returns, so the dialog's result is already settled
  // on the next line.
  dialog->buttonUpload->click();
  return dialog->result();
}

// Converts char to uint8_t so that stored bytes compare equal to an image: a byte held as -1 in a
// signed char becomes 0xFF.
std::vector<uint8_t> Bytes(const QByteArray& data) { return std::vector<uint8_t>(data.begin(), data.end()); }

}  // namespace

// Qt Test runs each private slot as one test. A failed check returns from the slot at once, so in
// the tests that loop over rows the rows after a failing one are not tried.
class BoardDialogTest : public QObject {
  Q_OBJECT
private slots:
  void eachModeListsItsChannels() {
    SimulatedBoards boards;
    // Channel types 6, 7, 13 and 14 carry an EDID and type 3 does not. On the first board
    // rx=6,3,13 therefore lists receivers 0 and 2, the gap showing that a label uses the channel's
    // own index and not its place in the list. The third board has no such channel and must be
    // missing from the board list.
    boards.Configure(QStringLiteral(
        "board type=12 model=\"HD Quad\" rx=6,3,13 tx=7\n"
        "board type=7 model=Transmitter tx=14,14\n"
        "board type=3 model=Plain rx=3\n"));
    ScriptedDialogs dialogs;
    BYTE buffer[512] = {};
    ULONG size = 0;
    {
      LoadToBrenvoy dialog(buffer, &size, true);
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Read E-EDID"));
      QCOMPARE(dialog.buttonUpload->text(), QStringLiteral("Download"));
      QVERIFY(dialog.buttonUpload->isDefault());
      QCOMPARE(dialog.labeOrvelBoard->text(), QStringLiteral("Board(s):"));
      QCOMPARE(dialog.labelOrvelChannel->text(), QStringLiteral("Channel:"));
      QCOMPARE(Items(dialog.comboBoxOrvelBoard), (QStringList{"HD Quad", "Transmitter"}));
      // Receivers first, then transmitters, each by its own index.
      QCOMPARE(Items(dialog.comboBoxOrvelChannel), (QStringList{"RX0", "RX2", "TX0"}));
      QCOMPARE(dialog.comboBoxOrvelChannel->currentIndex(), 0);
      // Changing the board has to rebuild the channel list and select its first entry again;
      // otherwise a channel of the previous board could stay selected.
      dialog.comboBoxOrvelBoard->setCurrentIndex(1);
      QCOMPARE(Items(dialog.comboBoxOrvelChannel), (QStringList{"TX0", "TX1"}));
      QCOMPARE(dialog.comboBoxOrvelChannel->currentIndex(), 0);
      QVERIFY(dialog.buttonUpload->isEnabled());
      QVERIFY(!dialog.mResult);
    }
    {
      // Only a receiver can be written. The transmitter board drops out of the list altogether,
      // and the first board loses its TX0 entry.
      LoadToBrenvoy dialog(buffer, &size, false);
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Write E-EDID"));
      QCOMPARE(dialog.buttonUpload->text(), QStringLiteral("Upload"));
      QCOMPARE(Items(dialog.comboBoxOrvelBoard), QStringList{"HD Quad"});
      QCOMPARE(Items(dialog.comboBoxOrvelChannel), (QStringList{"RX0", "RX2"}));
    }
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(boards.OpenHandles(), ULONG(0));
    // Listing opens boards as well, so opens and closes are compared as counts over both dialogs,
    // beside the check that nothing is open now.
    QCOMPARE(boards.Calls(QStringLiteral("OpenBoardHandle")).size(), boards.Calls(QStringLiteral("CloseBoardHandle")).size());
  }

  void theReadAsksForWhatTheBoardTakes() {
    // The request is the smaller of the board's limit and 512: a limit of 1024 is cut to 512,
    // while 128 is asked for as it is. With no limit configured, or when the query for it fails,
    // the request is 256, even if the board would have said 1024.
    const struct {
      const char* tokens;
      const char* asked;
    } rows[] = {
        {"", "256"},
        {"max-edid=1024", "512"},
        {"max-edid=128", "128"},
        {"max-edid=1024 fail-max-edid=4", "256"},
    };
    for (const auto& row : rows) {
      SimulatedBoards boards;
      boards.Configure(QStringLiteral("board type=12 rx=7,6 %1\n").arg(QString::fromLatin1(row.tokens)));
      ScriptedDialogs dialogs;
      const Read read = ReadFirst();
      // The logged arguments are the board, the channel and the number of bytes asked for.
      // Comparing the whole list also proves that there was one read and no second try with
      // another size.
      QCOMPARE(boards.Calls(QStringLiteral("ReadEEDIDEx")), QStringList{QStringLiteral("ReadEEDIDEx 0 0 ") + row.asked});
      // Nothing attached: the board delivers blank bytes, and the extended read calls that a success.
      QVERIFY(read.result);
      QCOMPARE(read.size, ULONG(QByteArray(row.asked).toUInt()));
      QCOMPARE(boards.OpenHandles(), ULONG(0));
    }
  }

  void aReadDeliversTheChannelsEdid() {
    SimulatedBoards boards;
    const auto image = WithExtensions(BaseBlock(), 1);
    boards.Configure(QStringLiteral("board type=12 rx=6,6 max-edid=512 edid-rx1=%1\n")
                         .arg(boards.WriteEdid(QStringLiteral("monitor.bin"), image)));
    ScriptedDialogs dialogs;
    Read read;
    {
      LoadToBrenvoy dialog(read.buffer.data(), &read.size, true);
      dialog.comboBoxOrvelChannel->setCurrentIndex(1);
      // The dialog must really be visible before the click. Without this, the check below that it
      // has closed would pass even if the action left it open.
      dialog.show();
      dialog.buttonUpload->click();
      QVERIFY(!dialog.isVisible());
      QVERIFY(dialog.mResult);
    }
    // The size is what the board delivered, not what was asked for: the request was 512 bytes, and
    // the image is a base block of 128 plus one extension of 128.
    QCOMPARE(read.size, ULONG(256));
    QVERIFY(std::equal(image.begin(), image.end(), read.buffer.begin()));
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Successful EDID downloading from Brenvoy Dv Board")});
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Information"));
    QCOMPARE(dialogs.shown[0].icon, QMessageBox::Information);
    QCOMPARE(boards.Calls(QStringLiteral("ReadEEDIDEx")), QStringList{QStringLiteral("ReadEEDIDEx 0 1 512")});
  }

  void theOlderReadCallsAnEmptyEdidAFailure() {
    // This build of the library lacks ReadEEDIDEx, so the dialog has to fall back to ReadEEDID.
    // The two differ on a channel with nothing attached: the extended read succeeds with blank
    // bytes, while this one ends in a warning.
    SimulatedBoards boards(QStringLiteral(KESTRUNE_QUILLARC_WITHOUT_READEEDIDEX));
    const auto image = BaseBlock();
    // Receiver 3 is stream type 10, and connector 3 for the older read.
    boards.Configure(QStringLiteral("board type=12 rx=1,1,1,6,6 edid-rx4=%1\n")
                         .arg(boards.WriteEdid(QStringLiteral("monitor.bin"), image)));
    ScriptedDialogs dialogs;
    {
      // The first three receivers are of type 1 and are not listed, so the first entry is receiver
      // 3. It has no EDID configured, which makes this the empty case.
      const Read read = ReadFirst();
      QVERIFY(!read.result);
      QCOMPARE(boards.Calls(QStringLiteral("ReadEEDID")), QStringList{QStringLiteral("ReadEEDID 0 3 256")});
      QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("EDID is empty")});
      QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Warning"));
    }
    // The log of shown boxes keeps growing, so it is emptied here to let the second read be judged
    // by its own message alone.
    dialogs.shown.clear();
    Read read;
    {
      LoadToBrenvoy dialog(read.buffer.data(), &read.size, true);
      // Entry 1 of the list is receiver 4, the one with the 128-byte image; list positions and
      // receiver numbers are three apart here.
      dialog.comboBoxOrvelChannel->setCurrentIndex(1);
      dialog.buttonUpload->click();
      read.result = dialog.mResult;
    }
    QVERIFY(read.result);
    QCOMPARE(read.size, ULONG(128));
    QVERIFY(std::equal(image.begin(), image.end(), read.buffer.begin()));
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Successful EDID downloading from Brenvoy Dv Board")});
    QCOMPARE(boards.OpenHandles(), ULONG(0));
  }

  void aWriteGoesIntoTheReceiveChannel() {
    SimulatedBoards boards;
    boards.Configure(QStringLiteral("board type=12 rx=6,6 tx=7 max-edid=256\n"));
    ScriptedDialogs dialogs;
    const auto image = WithExtensions(BaseBlock(), 1);
    {
      ULONG size = static_cast<ULONG>(image.size());
      std::vector<uint8_t> bytes = image;
      LoadToBrenvoy dialog(bytes.data(), &size, false);
      dialog.comboBoxOrvelChannel->setCurrentIndex(1);
      dialog.buttonUpload->click();
      QVERIFY(dialog.mResult);
      // An upload must leave the caller's bytes as they were, although it is handed a writable
      // pointer.
      QCOMPARE(bytes, image);
    }
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Successful EDID uploading to Brenvoy Dv Board")});
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Information"));
    QCOMPARE(Bytes(boards.Stored(0, QStringLiteral("rx1"))), image);
    // The second argument is a stream type and not a channel index. For receiver 1 both happen to
    // be 1, but receiver 2 would have stream type 9.
    QCOMPARE(boards.Calls(QStringLiteral("OpenStreamHandle")), QStringList{QStringLiteral("OpenStreamHandle 0 1 0x10000000")});
    QCOMPARE(boards.Calls(QStringLiteral("LoadEEDID")), QStringList{QStringLiteral("LoadEEDID 0 1 256")});
    // The library has to export SetStreamProperty before it counts as loaded, yet an upload makes
    // no call to it.
    QCOMPARE(boards.Calls(QStringLiteral("SetStreamProperty")), QStringList{});
    QCOMPARE(boards.OpenHandles(), ULONG(0));

    // Read back, the channel gives what was loaded.
    dialogs.shown.clear();
    Read read;
    {
      LoadToBrenvoy dialog(read.buffer.data(), &read.size, true);
      dialog.comboBoxOrvelChannel->setCurrentIndex(1);
      dialog.buttonUpload->click();
    }
    QCOMPARE(read.size, ULONG(256));
    QVERIFY(std::equal(image.begin(), image.end(), read.buffer.begin()));
  }

  void anEdidTooBigForTheBoardIsNotSent() {
    SimulatedBoards boards;
    boards.Configure(QStringLiteral("board type=12 rx=6 max-edid=256\n"));
    ScriptedDialogs dialogs;
    // A base block and two extensions make 384 bytes, more than the 256 the board takes. The size
    // is checked before LoadEEDID, so the channel stays empty instead of receiving the first part
    // of the image.
    QVERIFY(!WriteFirst(WithExtensions(BaseBlock(), 2)));
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("EDID size is too big for this board. Max EDID size is 256 bytes.")});
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Warning"));
    QVERIFY(boards.Calls(QStringLiteral("LoadEEDID")).isEmpty());
    QVERIFY(boards.Stored(0, QStringLiteral("rx0")).isEmpty());
    // The stream is closed before the board.
    const QStringList closes = boards.Calls(QStringLiteral("Close"));
    // Only the last two closes belong to the upload; earlier ones come from listing the boards.
    // Asking for "Close" finds both the stream and the board calls, in the order they were made.
    QCOMPARE(closes.mid(closes.size() - 2), (QStringList{"CloseStreamHandle 0 0", "CloseBoardHandle 0"}));
    QCOMPARE(boards.OpenHandles(), ULONG(0));
  }

  void everyFailureIsShownAndEndsTheAttempt() {
    // Statuses are shown as signed 32-bit decimals, so 0xFFFFFFF0 appears as -16; status 18 from
    // opening a stream has a text of its own. Read errors name ReadEEDID even when ReadEEDIDEx was
    // the call. In the last row the default request of 256 is compared with the claimed 600, and
    // the read is refused.
    const struct {
      const char* config;
      bool read;
      const char* message;
    } rows[] = {
        {"board type=12 rx=6 fail-read=-2", true, "Quillarc ReadEEDID Error: -2"},
        {"board type=12 rx=6 edid-rx0=missing.bin", true, "Quillarc ReadEEDID Error: 28"},
        {"board type=12 rx=6 fail-stream=18", false, "Quillarc OpenStreamHandle Error: Requested stream is already used"},
        {"board type=12 rx=6 fail-stream=0xFFFFFFF0", false, "Quillarc OpenStreamHandle Error: -16"},
        {"board type=12 rx=6 fail-load=5", false, "Quillarc LoadEEDID Error: 5"},
        {"board type=12 rx=6 fail-load=-2147483648", false, "Quillarc LoadEEDID Error: -2147483648"},
        // A board that claims to have delivered more than it was asked for.
        {"board type=12 rx=6 claim-size=600", true,
         "Quillarc ReadEEDID Error: the board reported 600 bytes for a read of 256 bytes."},
    };
    for (const auto& row : rows) {
      SimulatedBoards boards;
      boards.Configure(QString::fromLatin1(row.config));
      ScriptedDialogs dialogs;
      // The row picks the direction because each setting fails only on its own path: fail-read
      // needs a read, while fail-stream and fail-load need a write.
      const bool result = row.read ? ReadFirst().result : WriteFirst(BaseBlock());
      QVERIFY2(!result, row.config);
      QCOMPARE(dialogs.texts(), QStringList{QString::fromLatin1(row.message)});
      QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Warning"));
      QCOMPARE(dialogs.shown[0].icon, QMessageBox::Warning);
      QCOMPARE(boards.OpenHandles(), ULONG(0));
      QCOMPARE(boards.Calls(QStringLiteral("OpenBoardHandle")).size(), boards.Calls(QStringLiteral("CloseBoardHandle")).size());
    }
  }

  void aBoardThatFailsAtTheActionIsNotClosed() {
    SimulatedBoards boards;
    boards.Configure(QStringLiteral("board type=12 rx=6\n"));
    ScriptedDialogs dialogs;
    Read read;
    LoadToBrenvoy dialog(read.buffer.data(), &read.size, true);
    // The dialog has already listed a working board, and the configuration changes under it so
    // that only the open made by the action fails. Clearing the calls removes the opens and closes
    // of the listing, which would otherwise spoil the check that nothing was closed.
    boards.Configure(QStringLiteral("board type=12 rx=6 fail-open=-9\n"));
    boards.ClearCalls();
    dialog.buttonUpload->click();
    QVERIFY(!dialog.mResult);
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Quillarc OpenBoardHandle Error: -9")});
    QVERIFY(boards.Calls(QStringLiteral("Close")).isEmpty());
    QVERIFY(boards.Calls(QStringLiteral("ReadEEDID")).isEmpty());
    QCOMPARE(boards.OpenHandles(), ULONG(0));
  }

  void listingFailuresListNothing() {
    // The first row fails before any board is looked at and the second at the open. In the last
    // two the board is already open when a count fails, so it still has to be closed although it
    // is not listed.
    const struct {
      const char* config;
      const char* message;
    } rows[] = {
        // This message alone has no blank before its status.
        {"api-status -3\nboard type=12 rx=6", "Quillarc GetApiInfo Error:-3"},
        {"board type=12 rx=6 fail-open=-5", "Quillarc OpenBoardHandle Error: -5"},
        {"board type=12 rx=6 fail-rx-count=4", "Quillarc GetBoardProperty Error: 4"},
        {"board type=12 rx=6 fail-tx-count=-4", "Quillarc GetBoardProperty Error: -4"},
    };
    for (const auto& row : rows) {
      SimulatedBoards boards;
      boards.Configure(QString::fromLatin1(row.config));
      ScriptedDialogs dialogs;
      Read read;
      LoadToBrenvoy dialog(read.buffer.data(), &read.size, true);
      QCOMPARE(dialogs.texts(), QStringList{QString::fromLatin1(row.message)});
      QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Warning"));
      QCOMPARE(dialog.comboBoxOrvelBoard->count(), 0);
      QCOMPARE(dialog.comboBoxOrvelChannel->count(), 0);
      QVERIFY(!dialog.buttonUpload->isEnabled());
      // A disabled button ignores click(), so the handler is called directly to show that it
      // starts no read by itself when nothing is selected.
      dialog.buttonUpload_Click();
      QVERIFY(boards.Calls(QStringLiteral("ReadEEDID")).isEmpty());
      QCOMPARE(boards.OpenHandles(), ULONG(0));
    }
  }

  void withoutTheLibraryTheDialogSaysSoAndCallsNothing() {
    SimulatedBoards boards(QStringLiteral("/nonexistent/libQuillarcHD.so"));
    ScriptedDialogs dialogs;
    Read read;
    LoadToBrenvoy dialog(read.buffer.data(), &read.size, true);
    // The dialog was asked for by the user and therefore reports the missing library, unlike the
    // window's start-up scan, which stays silent about it.
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("LoadLibrary method call failed : impossible to load library")});
    QCOMPARE(dialogs.shown[0].caption, QString());
    QCOMPARE(dialogs.shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!dialog.buttonUpload->isEnabled());
    dialog.buttonUpload_Click();
    // Running the handler without a library must neither call through an unbound function nor add
    // a second message to the one from construction.
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY(!dialog.mResult);
  }

  void theWindowReadsABoardIntoTheEditor() {
    SimulatedBoards boards;
    const auto image = WithExtensions(BaseBlock(), 1);
    boards.Configure(QStringLiteral("board type=12 rx=6 max-edid=512 edid-rx0=%1\n")
                         .arg(boards.WriteEdid(QStringLiteral("monitor.bin"), image)));
    ScriptedDialogs dialogs;
    // The window scans for boards in its constructor, so the configuration has to be in place by
    // now or the read button would stay disabled.
    MainForm form;
    QVERIFY(Action(form, "toolStripButtonReadEDIDFromORVELDvi")->isEnabled());
    Open(form, dialogs, WriteFile(mDir, QStringLiteral("opened.bin"), BaseBlock()));
    auto* year = form.findChild<QLineEdit*>(QStringLiteral("textBoxYear"));
    year->setText(QStringLiteral("2010"));
    // Passing the field through validation turns the typed year into a change of the document, and
    // the save question below depends on that.
    QVERIFY(form.validation().validate(year));
    QVERIFY(form.isModified());

    // The read would replace the edits: the save question comes first, as for Open. Cancel
    // ends the command before the dialog; Yes saves, and the command ends there too.
    const auto edited = Image(form);
    // Cancel has to come first: Yes saves the document, after which it is no longer modified and
    // the question would not be asked again.
    for (const Button answer : {Button::Cancel, Button::Yes}) {
      dialogs.shown.clear();
      dialogs.answers.push_back(answer);
      // With the file removed, finding it again after the loop proves that Yes wrote it, and
      // comparing it with the edited image proves what was written.
      if (answer == Button::Yes) QVERIFY(QFile::remove(form.fileName()));
      form.ReadEDIDFromBrenvoy();
      QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Would you like to save changes?")});
      QCOMPARE(dialogs.shown[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      QCOMPARE(Image(form), edited);
      QCOMPARE(dialogs.unexpected, 0);  // no board dialog was run
    }
    QCOMPARE(ReadFile(form.fileName()), edited);
    QVERIFY(!form.isModified());

    // The board dialog cancelled: nothing happens.
    dialogs.shown.clear();
    // The comma expression clicks Cancel, drops the empty result and returns 0, the value the
    // action has to supply.
    dialogs.dialogActions.push_back([](QDialog* d) { return qobject_cast<LoadToBrenvoy*>(d)->buttonCancel->click(), 0; });
    form.ReadEDIDFromBrenvoy();
    QCOMPARE(Image(form), edited);
    QVERIFY(dialogs.shown.isEmpty());

    // A read of an unmodified document asks nothing; the document has no file afterwards.
    dialogs.dialogActions.push_back(PressAction);
    form.ReadEDIDFromBrenvoy();
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Successful EDID downloading from Brenvoy Dv Board")});
    QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID"));
    QCOMPARE(Image(form), image);
    // A read replaces the reference image and the saved size as well as the visible one. If either
    // stayed behind, the new document would be measured against the old one.
    QCOMPARE(Reference(form), image);
    QCOMPARE(form.savedTableSize(), 256u);
    QVERIFY(form.fileName().isEmpty());
    QVERIFY(!form.isModified());
    QVERIFY(Action(form, "toolStripButtonLoadEDIDToORVELDvi")->isEnabled());
    QCOMPARE(boards.OpenHandles(), ULONG(0));
  }

  void theWindowRoadJudgesWhatWasRead() {
    // The claims of 0, 3 and 300 bytes all lie within the 512 asked for, so the message about too
    // many bytes does not apply and the block size decides. 300 is two blocks and 44 bytes over; 0
    // is refused too, although it divides evenly by 128.
    const struct {
      const char* tokens;
      std::vector<uint8_t> edid;
      QStringList texts;
    } rows[] = {
        // A blank channel reads as a success; the header check then asks.
        {"max-edid=128", {},
         {"Successful EDID downloading from Brenvoy Dv Board", "EDID Header error.\nOpen anyway (header will be fix)?"}},
        // A read the window cannot load is no success: the size is said, and only it.
        {"", std::vector<uint8_t>(100, 0xFF), {"EDID size error (should be a multiple of 128 bytes)."}},
        {"max-edid=512 claim-size=0", {}, {"EDID size error (should be a multiple of 128 bytes)."}},
        {"max-edid=512 claim-size=3", {}, {"EDID size error (should be a multiple of 128 bytes)."}},
        {"max-edid=512 claim-size=300", {}, {"EDID size error (should be a multiple of 128 bytes)."}},
    };
    for (const auto& row : rows) {
      SimulatedBoards boards;
      QString config = QStringLiteral("board type=12 rx=6 %1").arg(QString::fromLatin1(row.tokens));
      if (!row.edid.empty()) config += QStringLiteral(" edid-rx0=") + boards.WriteEdid(QStringLiteral("e.bin"), row.edid);
      boards.Configure(config);
      ScriptedDialogs dialogs;
      MainForm form;
      New(form, dialogs, false);
      const auto before = Image(form);
      dialogs.dialogActions.push_back(PressAction);
      // This No answers the header question, which only the blank channel reaches. The size errors
      // ask nothing, so in those rows the answer stays unused.
      dialogs.answers.push_back(Button::No);
      form.ReadEDIDFromBrenvoy();
      QCOMPARE(dialogs.texts(), row.texts);
      // Whether the data was refused by its size or by the user, the document that was open before
      // must remain, title included.
      QCOMPARE(Image(form), before);
      QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID - New EDID"));
    }
  }

  void theWindowWritesItsImageAndKeepsIt() {
    SimulatedBoards boards;
    boards.Configure(QStringLiteral("board type=12 rx=6,6 max-edid=512\n"));
    ScriptedDialogs dialogs;
    MainForm form;
    const auto image = WithExtensions(BaseBlock(), 1);
    Open(form, dialogs, WriteFile(mDir, QStringLiteral("write.bin"), image));
    QVERIFY(Action(form, "toolStripButtonLoadEDIDToORVELDvi")->isEnabled());
    const QString title = form.windowTitle();
    dialogs.dialogActions.push_back(PressAction);
    form.LoadEDIDToBrenvoy();
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Successful EDID uploading to Brenvoy Dv Board")});
    QCOMPARE(Bytes(boards.Stored(0, QStringLiteral("rx0"))), image);
    QCOMPARE(Image(form), image);
    // A write leaves the document tied to its file, whereas a read drops the file name from the
    // title.
    QCOMPARE(form.windowTitle(), title);
    QVERIFY(!form.isModified());

    // A refused pending input ends the command before the dialog.
    auto* week = form.findChild<QLineEdit*>(QStringLiteral("textBoxWeek"));
    FocusInto(week);
    // The text is typed but the field is not left, so 99 is still pending when the command starts.
    // The command has to check it first; otherwise it would go on to the board dialog with input
    // that the user sees but the image lacks.
    Typed(week, QStringLiteral("99"));
    dialogs.shown.clear();
    form.LoadEDIDToBrenvoy();
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Week must be between 1 and 54")});
    QCOMPARE(dialogs.unexpected, 0);

    // What was written reads back into a new document.
    dialogs.shown.clear();
    dialogs.dialogActions.push_back(PressAction);
    form.ReadEDIDFromBrenvoy();
    QCOMPARE(Image(form), image);
    QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID"));
    QCOMPARE(boards.OpenHandles(), ULONG(0));
  }

private:
  // Holds the files the window opens. Each test uses its own file name here, and the folder is
  // deleted together with the test object.
  QTemporaryDir mDir;
};

QTEST_MAIN(BoardDialogTest)
#include "boarddialog_test.moc"
