// The start-up board scan of the main window: which board commands it offers for which
// boards, its warnings, and that it leaves no board open.
#include <QComboBox>
#include <QMenu>
#include <QtTest>

#include "PlatformTestSupport.h"
#include "app/LoadToBrenvoy.h"

using namespace WindowTest;

namespace {

// Builds a main window over simulated boards and compares what its start-up scan left behind: the
// commands offered, the message boxes, and the opens and closes logged. The scan runs in the
// window's constructor, so the boards are configured first and the results can be read as soon as
// the window exists. An Offered value gathers the visible outcome so that one comparison covers
// it. The last test runs the board dialog over the same boards, to hold both to the same limit and
// the same wording.
struct Offered {
  bool readButton = false;
  QStringList entries;  // the board entries of the Tools menu, in order
  // Tells whether a board that can be written was found. It also decides whether the write button
  // comes on once there is an image.
  bool rx = false;
  bool operator==(const Offered&) const = default;
};

const QString kRead = QStringLiteral("readEDIDFromORVELdviToolStripMenuItem");
const QString kWrite = QStringLiteral("writeEDIDToORVELdviToolStripMenuItem");

Offered OfferedBy(const MainForm& form) {
  Offered offered;
  offered.readButton = Action(form, "toolStripButtonReadEDIDFromORVELDvi")->isEnabled();
  const auto* tools = form.findChild<QMenu*>(QStringLiteral("toolsToolStripMenuItem"));
  // The entries are judged by being in the menu, not by being enabled, since the write entry is
  // there but disabled until an image exists. Other actions of the menu are passed over.
  for (const QAction* a : tools->actions()) {
    if (a->objectName() == kRead || a->objectName() == kWrite) offered.entries << a->objectName();
  }
  offered.rx = form.quillarcRxDVIPresent();
  return offered;
}

}  // namespace

class BoardScanTest : public QObject {
  Q_OBJECT
private slots:
  void withoutTheLibraryNothingIsOfferedOrSaid() {
    SimulatedBoards boards(QStringLiteral("/nonexistent/libQuillarcHD.so"));
    boards.Configure(QStringLiteral("board type=12 rx=6\n"));
    ScriptedDialogs dialogs;
    MainForm form;
    QVERIFY(!form.quillarcPresent());
    QVERIFY(OfferedBy(form) == Offered{});
    QVERIFY(dialogs.shown.isEmpty());
    New(form, dialogs, false);
    // Even with an image to send, the write button must stay off when no library was loaded.
    QVERIFY(!Action(form, "toolStripButtonLoadEDIDToORVELDvi")->isEnabled());
  }

  void theBoardsDecideTheCommands() {
    const Offered none;
    const Offered readOnly{true, {kRead}, false};
    const Offered readWrite{true, {kRead, kWrite}, true};
    // Reading needs a board with some EDID channel, writing needs a receiving one. In the second
    // row board 0 allows reading only and the scan goes on, board 1 allows both and ends it, so
    // board 2 is not opened. Unlisted types are judged by their channels: for type 99 the
    // transmitter of type 13 is enough for reading.
    const struct {
      const char* name;
      const char* config;
      Offered offered;
      QStringList opened;
    } rows[] = {
        {"no configuration", "", none, {}},
        {"type 7, then type 12 with two receivers: the scan stops there",
         "board type=7 tx=14\nboard type=12 rx=6,6\nboard type=12 rx=6\n", readWrite, {"0", "1"}},
        {"no EDID channel on an unlisted type, then an unlisted type with an EDID transmitter",
         "board type=3 rx=3,3 tx=3\nboard type=99 tx=3,13\nboard type=7\n", readOnly, {"0", "1"}},
        {"unlisted type with an EDID receiver", "board type=40 rx=3,15 tx=14\n", readWrite, {"0"}},
        {"type 0 with four transmitters, then type 6", "board type=0 tx=1,1,1,1\nboard type=6\n", readOnly, {"0", "1"}},
        {"type 0 with three plain transmitters", "board type=0 tx=1,1,1\n", none, {"0"}},
        {"type 8 is judged by its counts", "board type=8 tx=3\nboard type=7\n", readOnly, {"0"}},
        {"type 16 without channels enables the button alone", "board type=16\n", Offered{true, {}, false}, {"0"}},
        {"type 13 with receivers of no EDID type", "board type=13 rx=1\n", readWrite, {"0"}},
        {"a failed channel-type query counts as no EDID channel", "board type=40 rx=6 fail-channel-type=2\n", none, {"0"}},
    };
    for (const auto& row : rows) {
      SimulatedBoards boards;
      boards.Configure(QString::fromLatin1(row.config));
      ScriptedDialogs dialogs;
      MainForm form;
      QVERIFY2(form.quillarcPresent(), row.name);
      QVERIFY2(OfferedBy(form) == row.offered, row.name);
      // No row may bring up a box, not even the one where the channel-type query fails; that
      // failure is swallowed and the channel just does not count.
      QVERIFY2(dialogs.shown.isEmpty(), row.name);
      QStringList opened;
      // Cuts off the function name and keeps the argument, so "OpenBoardHandle 1" becomes "1".
      for (const QString& call : boards.Calls(QStringLiteral("OpenBoardHandle "))) opened << call.section(QLatin1Char(' '), 1);
      QCOMPARE(opened, row.opened);
      QCOMPARE(boards.Calls(QStringLiteral("GetApiInfo")).size(), 1);
      QCOMPARE(boards.Calls(QStringLiteral("CloseBoardHandle ")).size(), row.opened.size());
      QCOMPARE(boards.OpenHandles(), ULONG(0));

      // The write entry waits for an image; the write button also for a receiving board.
      QAction* writeEntry = form.findChild<QAction*>(kWrite);
      // The action exists in every row, also where the scan left it out of the menu, so it is
      // looked up on the form and not through the menu.
      QVERIFY(writeEntry != nullptr && !writeEntry->isEnabled());
      New(form, dialogs, false);
      QVERIFY(writeEntry->isEnabled());
      QCOMPARE(Action(form, "toolStripButtonLoadEDIDToORVELDvi")->isEnabled(), row.offered.rx);
    }
  }

  void failuresAreShownInSignedDecimal() {
    // In the third row the failed count makes a type 12 board useless, yet the scan moves on to
    // the type 7 board, which gives reading alone. Both were opened, so both are closed. In the
    // second row the failed open leaves one close for two boards.
    const struct {
      const char* config;
      const char* message;
      Offered offered;
      int closed;
    } rows[] = {
        {"api-status -1\nboard type=12 rx=6\n", "Quillarc GetApiInfo Error: -1", Offered{}, 0},
        // A board that cannot be opened is not closed; the scan goes on.
        {"board type=7 fail-open=-5\nboard type=12 rx=6\n", "Quillarc OpenBoardHandle Error: -5",
         Offered{true, {kRead, kWrite}, true}, 1},
        {"board type=12 rx=6 fail-tx-count=7\nboard type=7\n", "Quillarc GetBoardProperty Error: 7",
         Offered{true, {kRead}, false}, 2},
        {"board type=12 rx=6 fail-rx-count=0xFFFFFFF0\n", "Quillarc GetBoardProperty Error: -16", Offered{}, 1},
        {"board type=12 rx=6 fail-type=0x80000000\n", "Quillarc GetBoardProperty Error: -2147483648", Offered{}, 1},
        // The capability bits are only read: their failure is shown and the board still counts.
        {"board type=12 rx=6 fail-caps=3\n", "Quillarc GetBoardProperty Error: 3", Offered{true, {kRead, kWrite}, true}, 1},
    };
    for (const auto& row : rows) {
      SimulatedBoards boards;
      boards.Configure(QString::fromLatin1(row.config));
      ScriptedDialogs dialogs;
      MainForm form;
      QCOMPARE(dialogs.texts(), QStringList{QString::fromLatin1(row.message)});
      QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Warning"));
      QCOMPARE(dialogs.shown[0].icon, QMessageBox::Warning);
      QCOMPARE(dialogs.shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
      QVERIFY2(OfferedBy(form) == row.offered, row.config);
      QCOMPARE(boards.Calls(QStringLiteral("CloseBoardHandle ")).size(), row.closed);
      QVERIFY(boards.Calls(QStringLiteral("CloseBoardHandle invalid")).isEmpty());
      QCOMPARE(boards.OpenHandles(), ULONG(0));
    }
  }

  void hugeCountsStayBounded() {
    // A board claiming four thousand million channels is asked about the eight the SDK names.
    SimulatedBoards boards;
    boards.Configure(QStringLiteral("board type=40 rx=3 rx-count=4294967295 tx-count=100000\n"));
    ScriptedDialogs dialogs;
    MainForm form;
    QVERIFY(OfferedBy(form) == Offered{});
    // This is the code of receiver channel 0, and the code table also returns it for an index out
    // of range. A loop running past channel 7 would therefore ask for it again, so a single call
    // shows that the loop stopped in time.
    QCOMPARE(boards.Calls(QStringLiteral("GetBoardProperty 0 0x100001B")).size(), 1);
    // That makes 19 calls: eight for receivers, eight for transmitters and three that do not
    // depend on a channel.
    QCOMPARE(boards.Calls(QStringLiteral("GetBoardProperty ")).size(), 2 + 8 + 8 + 1);
  }
  void oneBoundAndOneMessageForEveryPassOverTheBoards() {
    // The start-up scan and the board dialog look at the same board indexes, and each says
    // what failed once, in one box, however many boards failed.
    const auto repeat = [](const char* line, int times) {
      QString config;
      for (int i = 0; i < times; ++i) config += QString::fromLatin1(line) + QLatin1Char('\n');
      return config;
    };
    // A thousand boards failing each in its own way; every other board of forty failing alike.
    QString ownWays;
    QStringList firstOwnWays;
    for (int b = 0; b < 1000; ++b) {
      ownWays += QStringLiteral("board type=7 fail-open=%1\n").arg(-1 - b);
      // Only the first twenty lines are kept because the box shows no more; with 256 boards tried,
      // the remaining 236 are merely counted.
      if (b < 20) firstOwnWays << QStringLiteral("Quillarc OpenBoardHandle Error: %1 (board %2)").arg(-1 - b).arg(b);
    }
    QString everyOther;
    // Of the forty boards the twenty with even indexes fail alike. The message names ten of them,
    // 0 to 18, and counts the other ten.
    for (int b = 0; b < 40; ++b) everyOther += b % 2 == 0 ? "board type=7 fail-open=-5\n" : "board type=7\n";
    const struct {
      const char* name;
      QString config;
      // This counts opens while the next field is an index, so a full pass gives 256 here and 255
      // there.
      int scanOpened;      // indexes the start-up scan tried
      int dialogLastOpened;  // the highest index the dialog tried while listing
      int listed;
      QString message;  // empty: none
    } rows[] = {
        {"a thousand boards that cannot be opened", repeat("board type=7 fail-open=-5", 1000), 256, 255, 0,
         QStringLiteral("Quillarc OpenBoardHandle Error: -5 (boards 0 to 255)")},
        // Type 7 lets the scan go on; the dialog's list holds a hundred boards.
        {"three hundred transmitter boards", repeat("board type=7 tx=14", 300), 256, 99, 100, QString()},
        {"two kinds of failure, then a good board",
         QStringLiteral("board type=7 fail-open=-5\nboard type=7 fail-rx-count=3\nboard type=7 fail-open=-5\n"
                        "board type=12 rx=6\n"),
         4, 3, 1,
         QStringLiteral("Quillarc OpenBoardHandle Error: -5 (boards 0, 2)\nQuillarc GetBoardProperty Error: 3 (board 1)")},
        // A screenful at most, so that the box's OK button stays on the screen.
        {"a thousand boards failing each in its own way", ownWays, 256, 255, 0,
         firstOwnWays.join(QLatin1Char('\n')) + QStringLiteral("\n... and 236 more failures")},
        {"every other board failing alike", everyOther, 40, 39, 0,
         QStringLiteral("Quillarc OpenBoardHandle Error: -5 (boards 0, 2, 4, 6, 8, 10, 12, 14, 16, 18 and 10 more)")},
    };
    for (const auto& row : rows) {
      SimulatedBoards boards;
      boards.Configure(row.config);
      // Equal failures share a line that names their boards. A failure that stands alone is shown
      // without a board number, as the single-failure rows of the earlier test expect.
      const QStringList expected = row.message.isEmpty() ? QStringList() : QStringList{row.message};
      {
        ScriptedDialogs dialogs;
        MainForm form;
        QCOMPARE(dialogs.texts(), expected);
        QCOMPARE(boards.Calls(QStringLiteral("OpenBoardHandle ")).size(), row.scanOpened);
        QCOMPARE(boards.OpenHandles(), ULONG(0));
      }
      // Drops the calls of the scan, so that the opens examined below are the dialog's own.
      boards.ClearCalls();
      ScriptedDialogs dialogs;
      std::array<BYTE, LoadToBrenvoy::kReadBufferSize> buffer{};
      ULONG size = 0;
      LoadToBrenvoy dialog(buffer.data(), &size, true);
      QCOMPARE(dialogs.texts(), expected);
      QCOMPARE(dialog.comboBoxOrvelBoard->count(), row.listed);
      // Starts below every valid index. Taking the highest index instead of counting opens keeps
      // the result the same if the dialog opens a listed board again.
      int last = -1;
      for (const QString& call : boards.Calls(QStringLiteral("OpenBoardHandle "))) {
        last = std::max(last, call.section(QLatin1Char(' '), 1).toInt());
      }
      QVERIFY2(last == row.dialogLastOpened, row.name);
      QCOMPARE(boards.OpenHandles(), ULONG(0));
    }
  }
};

QTEST_MAIN(BoardScanTest)
#include "boardscan_test.moc"
