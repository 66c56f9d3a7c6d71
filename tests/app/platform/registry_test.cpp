// The registry import over a tree laid out as the kernel's connector folders: the listing,
// the extraction and its failures, and the road into the window.
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PlatformTestSupport.h"
#include "app/EDIDRegistry.h"
#include "app/MonitorStore.h"

using namespace WindowTest;
using Button = QMessageBox::StandardButton;

namespace {

// A base block of maker "DEL" whose second descriptor names the monitor.
std::vector<uint8_t> NamedMonitor(const char* name = "KESTRUNE 24") {
  // Starts from a valid block and overwrites only the maker and one descriptor. The three maker
  // letters are packed five bits each, A being 1, into big-endian bytes 8 and 9: 0x10AC splits
  // into 4, 5, 12, which reads "DEL".
  std::vector<uint8_t> image = BaseBlock();
  image[8] = 0x10;
  image[9] = 0xAC;
  // Descriptors are 18 bytes long and start at byte 54, so the second one covers bytes 72 to 89.
  uint8_t* d = image.data() + 72;
  // Spaces first, so that whatever the name and its end mark leave free is already padded.
  std::fill(d, d + 18, uint8_t{0x20});
  // Zeros here tell a text descriptor from a timing, and the tag 0xFC in byte 3 makes that text
  // the monitor's name.
  d[0] = d[1] = d[2] = d[4] = 0;
  d[3] = 0xFC;
  size_t i = 0;
  // The text area is bytes 5 to 17, 13 characters; a longer name is cut there.
  for (; name[i] != '\0' && i < 13; ++i) d[5 + i] = static_cast<uint8_t>(name[i]);
  // The line feed ends a name only when there is room for it. "KESTRUNE 24" has 11 characters, so
  // it lands in d[16] and d[17] stays a space; a name of 13 characters has no end mark.
  if (i < 13) d[5 + i] = 0x0A;
  // Must come last: every byte changed above counts in the block's sum.
  SetChecksum(image.data(), 128);
  return image;
}

// A connector folder under `root`, its "edid" file holding `edid`.
void Connector(const QString& root, const QString& name, const std::vector<uint8_t>& edid) {
  // Creates `root` too when it is missing, so a test can start a tree with its first connector. A
  // failed QVERIFY in a helper like this one leaves the helper only; the calling test runs on,
  // already marked as failed.
  QVERIFY(QDir(root).mkpath(name));
  QFile file(root + QLatin1Char('/') + name + QStringLiteral("/edid"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  // With an empty `edid` the file exists but holds nothing, which is how a connector without a
  // monitor looks. The file is closed, and so flushed, when the helper returns.
  file.write(reinterpret_cast<const char*>(edid.data()), static_cast<qint64>(edid.size()));
}

// The usual machine: a card, a named monitor, an empty connector, a short EDID, and
// Windows' placeholder name, which is never listed.
void MakeMachine(const QString& root) {
  // A folder with no "edid" file of its own. Tests pick by row number and count on this tree
  // listing exactly two: row 0 is card0-DP-1 and row 1 is card0-VGA-1. Another connector that
  // sorts before these would shift them.
  QVERIFY(QDir(root).mkpath(QStringLiteral("card0/device")));
  Connector(root, QStringLiteral("card0-DP-1"), NamedMonitor());
  Connector(root, QStringLiteral("card0-HDMI-A-1"), {});
  // Not empty, so it is listed, yet shorter than one block of 128 bytes, so loading it is refused.
  Connector(root, QStringLiteral("card0-VGA-1"), std::vector<uint8_t>(100, 0));
  Connector(root, QStringLiteral("Default_Monitor"), NamedMonitor("HIDDEN"));
  // A plain file among the folders; the listing has to pass over it without an error.
  QFile version(root + QStringLiteral("/version"));
  QVERIFY(version.open(QIODevice::WriteOnly));
}

// The texts of one row, in column order. `row` must be below the row count, since item() gives
// null for a cell that does not exist.
QStringList Row(const EDIDRegistry& dialog, int row) {
  QStringList cells;
  for (int c = 0; c < dialog.dataGridViewRegistry->columnCount(); ++c) {
    cells << dialog.dataGridViewRegistry->item(row, c)->text();
  }
  return cells;
}

// Picks `row` and presses "Extract E-EDID", as the user would.
std::function<int(QDialog*)> PickRow(int row) {
  // `row` is captured by value because the function runs later, when the window opens its dialog.
  // It returns the result the click left in the dialog, so the caller sees the same outcome as
  // after a real run. A dialog of another type is turned down.
  return [row](QDialog* d) {
    auto* dialog = qobject_cast<EDIDRegistry*>(d);
    if (dialog == nullptr) return int(QDialog::Rejected);
    dialog->dataGridViewRegistry->selectRow(row);
    dialog->buttonExtract->click();
    return dialog->result();
  };
}

}  // namespace

// The tests share one temporary folder, so each builds its trees under names of its own there.
// Those that go through MainForm also set the store's default root, which is static and outlives
// the window, so it is reset after every test.
class RegistryTest : public QObject {
  Q_OBJECT
private slots:
  void init() { QVERIFY(mDir.isValid()); }
  // Runs after a failed test as well, so a root set before the failure does not leak into the next
  // test.
  void cleanup() { MonitorStore::SetDefaultRoot(QString()); }

  void listsEveryConnectorWithAMonitor() {
    const QString root = mDir.filePath(QStringLiteral("list"));
    MakeMachine(root);
    // Has to exist before the dialog: the constructor already reads the tree and reports errors
    // through a message box.
    ScriptedDialogs dialogs;
    EDIDRegistry dialog(nullptr, root);
    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(!dialog.ListingFailed());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Registry Display List"));
    QTableWidget* grid = dialog.findChild<QTableWidget*>(QStringLiteral("dataGridViewRegistry"));
    QVERIFY(grid != nullptr);
    QStringList headers;
    for (int c = 0; c < grid->columnCount(); ++c) headers << grid->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"Hardware ID", "Manufacturer", "Description"}));
    // Six entries in the tree, two rows: the card folder, the empty connector, the placeholder and
    // the plain file drop out without a message.
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(Row(dialog, 0), (QStringList{"card0-DP-1", "DEL", "KESTRUNE 24"}));
    // Too short to name its maker or its model.
    QCOMPARE(Row(dialog, 1), (QStringList{"card0-VGA-1", "Unknown", "Monitor on VGA-1"}));
    QVERIFY(dialog.buttonExtract->isEnabled());
    QVERIFY(dialog.buttonExtract->isDefault());
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(grid->selectionMode(), QAbstractItemView::SingleSelection);
    // With sorting off, a click on a header cannot reorder the rows.
    QVERIFY(!grid->isSortingEnabled());
    QVERIFY(!dialog.Extracted);
  }

  void namesComeFromTheBytesThereAre() {
    QCOMPARE(MonitorStore::ManufacturerOf({}), QString());
    // The maker ends in byte 9, so nine bytes are one too few and give an empty name instead of a
    // read past the end.
    QCOMPARE(MonitorStore::ManufacturerOf(std::vector<uint8_t>(9, 0x10)), QString());
    // 0x0421 is 1, 1, 1 in groups of five bits, the lowest letter three times.
    QCOMPARE(MonitorStore::ManufacturerOf({0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x21}), QStringLiteral("AAA"));
    QCOMPARE(MonitorStore::ManufacturerOf({0, 0, 0, 0, 0, 0, 0, 0, 0x7F, 0xFF}), QString());  // 31 is no letter
    QCOMPARE(MonitorStore::MonitorNameOf(NamedMonitor()), QStringLiteral("KESTRUNE 24"));
    QCOMPARE(MonitorStore::MonitorNameOf(NamedMonitor("THIRTEEN CHAR")), QStringLiteral("THIRTEEN CHAR"));
    // A name descriptor cut off by the end of the bytes is not read.
    auto cut = NamedMonitor();
    // The descriptor's last byte is index 89, so 89 bytes lack just that one. It is only padding
    // here, but an incomplete descriptor is dropped whole.
    cut.resize(89);
    QCOMPARE(MonitorStore::MonitorNameOf(cut), QString());
    // The control characters 0x01 and 0x7F vanish from the name while the space stays. The literal
    // is split after \x01 because the B would otherwise be read as a further hex digit.
    auto odd = NamedMonitor("A\x01" "B\x7F" " C");
    QCOMPARE(MonitorStore::MonitorNameOf(odd), QStringLiteral("AB C"));
  }

  void storedTextsShowTheirName() {
    // A text is cut only when it holds both '@' and ';', and then right after the first ';'. The
    // '@' need not come first: "a;b@c;d" becomes "b@c;d", keeping its second ';'. With one of the
    // two missing the text stays whole.
    const struct {
      const char* stored;
      const char* shown;
    } rows[] = {
        {"@monitor.inf,%generic%;Generic PnP Monitor", "Generic PnP Monitor"},
        {"Plain;text", "Plain;text"},
        {"mail@host", "mail@host"},
        {"a;b@c;d", "b@c;d"},
        {"", ""},
    };
    for (const auto& row : rows) {
      QCOMPARE(EDIDRegistry::DisplayText(QString::fromLatin1(row.stored)), QString::fromLatin1(row.shown));
    }
  }

  void withoutMonitorsOnlyCancelEnds() {
    const QString root = mDir.filePath(QStringLiteral("empty"));
    // The tree is there and readable, so the listing succeeds with no rows; that differs from a
    // missing tree, which is an error.
    Connector(root, QStringLiteral("card0-HDMI-A-1"), {});
    ScriptedDialogs dialogs;
    EDIDRegistry dialog(nullptr, root);
    QCOMPARE(dialog.dataGridViewRegistry->rowCount(), 0);
    QVERIFY(!dialog.buttonExtract->isEnabled());
    dialog.show();
    // There is no row under the pointer, so the double click must do nothing.
    QTest::mouseDClick(dialog.dataGridViewRegistry->viewport(), Qt::LeftButton);
    // Called directly, since a click on the disabled button would never get here. With nothing
    // selected it must neither close the dialog nor show a box.
    dialog.Extract();
    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(dialog.isVisible());
    dialog.buttonCancel->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.Extracted);
  }

  void aFailedListingEndsTheDialogUnshown() {
    // No tree at all.
    {
      // Never created, so the root itself cannot be listed.
      const QString tree = mDir.filePath(QStringLiteral("broken-absent"));
      ScriptedDialogs dialogs;
      EDIDRegistry dialog(nullptr, tree);
      QVERIFY(dialog.ListingFailed());
      QCOMPARE(dialogs.shown.size(), 1);
      QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Error"));
      QCOMPARE(dialogs.shown[0].icon, QMessageBox::Critical);
      QVERIFY2(dialogs.shown[0].text.startsWith(QStringLiteral("Registry access error: ")), qPrintable(dialogs.shown[0].text));
      // Some reason has to follow the prefix; its wording is left open.
      QVERIFY(dialogs.shown[0].text.size() > QStringLiteral("Registry access error: ").size());
      QVERIFY(!dialog.Extracted);
    }

    // Through the window: the dialog is never run and the document stays.
    MonitorStore::SetDefaultRoot(mDir.filePath(QStringLiteral("broken-absent")));
    ScriptedDialogs dialogs;
    MainForm form;
    New(form, dialogs, false);
    const auto image = Image(form);
    const QString title = form.windowTitle();
    // Forgets the boxes recorded so far, so that the count below covers RegistryLoad alone.
    dialogs.shown.clear();
    form.RegistryLoad();
    QCOMPARE(dialogs.shown.size(), 1);
    // The dialog was never shown: its box belongs to the window, not to the screen's corner.
    QCOMPARE(dialogs.shown[0].parent, static_cast<QWidget*>(&form));
    QCOMPARE(dialogs.unexpected, 0);
    QCOMPARE(Image(form), image);
    QCOMPARE(form.windowTitle(), title);
  }

  void anUnreadableConnectorHidesNoOther() {
    // An EDID that cannot be read as a file, a link to nothing, a pipe that no one writes, a
    // folder name that no text can hold.
    const QString inFile = QStringLiteral("card0-DP-2/edid");
    const struct {
      const char* name;
      std::function<void(const QString&)> make;
      QString named;  // how the message names the connector
    } rows[] = {
        {"directory", [](const QString& tree) { QVERIFY(QDir(tree).mkpath(QStringLiteral("card0-DP-2/edid"))); },
         inFile},
        {"dangling link",
         [](const QString& tree) {
           QVERIFY(QDir(tree).mkpath(QStringLiteral("card0-DP-2")));
           // The target is never made. QFile::exists() follows links and says false here, so a
           // check by existence alone would take this for a connector without an EDID and keep
           // silent.
           QVERIFY(QFile::link(tree + QStringLiteral("/nowhere"), tree + QStringLiteral("/card0-DP-2/edid")));
         },
         inFile},
        {"pipe",
         [](const QString& tree) {
           QVERIFY(QDir(tree).mkpath(QStringLiteral("card0-DP-2")));
           // Opening a pipe for reading normally blocks until someone opens it for writing, so a
           // listing that did so would hang here.
           QCOMPARE(::mkfifo(QFile::encodeName(tree + QStringLiteral("/card0-DP-2/edid")).constData(), 0600), 0);
         },
         inFile},
        {"name not UTF-8",
         [](const QString& tree) {
           // The byte 0xFF occurs nowhere in valid UTF-8, so the path is put together as bytes.
           const QByteArray folder = QFile::encodeName(tree) + "/card0-DP-2\xFF";
           QCOMPARE(::mkdir(folder.constData(), 0755), 0);
           // Made by its bytes: no QString names it.
           const int fd = ::open((folder + "/edid").constData(), O_WRONLY | O_CREAT, 0644);
           QVERIFY(fd >= 0);
           const std::vector<uint8_t> image = NamedMonitor("LOST");
           QCOMPARE(::write(fd, image.data(), image.size()), ssize_t(image.size()));
           ::close(fd);
         },
         QStringLiteral("card0-DP-2") + QChar(QChar::ReplacementCharacter) +
             QStringLiteral(": the folder's name is not valid UTF-8")},
    };
    for (const auto& row : rows) {
      const QString tree = mDir.filePath(QStringLiteral("unreadable-") + QString::fromLatin1(row.name));
      // The spoiled connector sorts between two good ones: a listing that stopped at the first
      // error would lose card0-DP-3.
      Connector(tree, QStringLiteral("card0-DP-1"), NamedMonitor());
      row.make(tree);
      Connector(tree, QStringLiteral("card0-DP-3"), NamedMonitor("THIRD"));
      const HangGuard guard;
      ScriptedDialogs dialogs;
      QWidget window;
      EDIDRegistry dialog(&window, tree);
      // One bad connector is reported, yet the listing does not count as failed, so the dialog can
      // still be used.
      QVERIFY2(!dialog.ListingFailed(), row.name);
      QCOMPARE(dialog.dataGridViewRegistry->rowCount(), 2);
      QCOMPARE(Row(dialog, 0).first(), QStringLiteral("card0-DP-1"));
      QCOMPARE(Row(dialog, 1).first(), QStringLiteral("card0-DP-3"));
      QVERIFY(dialog.buttonExtract->isEnabled());
      QCOMPARE(dialogs.shown.size(), 1);
      QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Error"));
      QVERIFY2(dialogs.shown[0].text.startsWith(QStringLiteral("Registry access error: ")), row.name);
      QVERIFY2(dialogs.shown[0].text.contains(row.named), qPrintable(dialogs.shown[0].text));
      QCOMPARE(dialogs.shown[0].parent, &window);
    }
    // The temporary folder cannot remove a name no QString holds: it goes by its bytes.
    const QByteArray odd = QFile::encodeName(mDir.filePath(QStringLiteral("unreadable-name not UTF-8"))) + "/card0-DP-2\xFF";
    // The file goes first, as rmdir removes only an empty folder.
    QCOMPARE(::unlink((odd + "/edid").constData()), 0);
    QCOMPARE(::rmdir(odd.constData()), 0);
  }

  void sizesTheRoadRefusesComeBeforeTheSaveQuestion() {
    // 7 bytes break the rule of whole blocks. 300 * 128 = 38400 bytes keep it but exceed the limit
    // of 256 blocks, 32768 bytes.
    const struct {
      size_t bytes;
      const char* text;
    } rows[] = {
        {7, "EDID size error (should be a multiple of 128 bytes)."},
        {300 * 128, "EDID size error (at most 256 blocks of 128 bytes)."},
    };
    for (const auto& row : rows) {
      const QString root = mDir.filePath(QStringLiteral("size-%1").arg(row.bytes));
      std::vector<uint8_t> edid = NamedMonitor();
      // Cuts the block to 7 bytes, or extends it with zeros.
      edid.resize(row.bytes);
      Connector(root, QStringLiteral("card0-DP-1"), edid);
      MonitorStore::SetDefaultRoot(root);
      ScriptedDialogs dialogs;
      MainForm form;
      New(form, dialogs, false);
      auto* year = form.findChild<QLineEdit*>(QStringLiteral("textBoxYear"));
      year->setText(QStringLiteral("2010"));
      // Validating takes the typed year into the document and makes it modified, so a save
      // question would be due. The size error standing alone below shows that the size is judged
      // first.
      QVERIFY(form.validation().validate(year));
      const auto image = Image(form);
      dialogs.shown.clear();
      // Queued before the call, because RegistryLoad runs the dialog and returns only after it has
      // ended.
      dialogs.dialogActions.push_back(PickRow(0));
      form.RegistryLoad();
      QCOMPARE(dialogs.texts(), QStringList{QString::fromLatin1(row.text)});
      QCOMPARE(dialogs.unexpected, 0);
      QCOMPARE(Image(form), image);
      QVERIFY(form.isModified());
    }
  }

  void extractHandsOverTheStoredBytes() {
    const QString root = mDir.filePath(QStringLiteral("extract"));
    MakeMachine(root);
    ScriptedDialogs dialogs;
    {
      EDIDRegistry dialog(nullptr, root);
      dialog.dataGridViewRegistry->selectRow(1);
      dialog.buttonExtract->click();
      QVERIFY(dialog.Extracted);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(dialog.DisplaySelected, QStringLiteral("card0-VGA-1"));
      // The dialog passes on the short value as it is; judging the size is left to the road that
      // loads it.
      QCOMPARE(dialog.Table, std::vector<uint8_t>(100, 0));
    }
    {
      // A double click on a row extracts it too.
      EDIDRegistry dialog(nullptr, root);
      dialog.show();
      // The cell's position and the mouse events below need a window that is laid out and on
      // screen.
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      // The rectangle is in viewport coordinates, so the clicks go to the viewport, not to the
      // table. Column 2 shows that the double click works away from the first column too.
      const QRect cell = dialog.dataGridViewRegistry->visualRect(dialog.dataGridViewRegistry->model()->index(0, 2));
      QTest::mouseClick(dialog.dataGridViewRegistry->viewport(), Qt::LeftButton, {}, cell.center());
      QVERIFY(!dialog.Extracted);
      QTest::mouseDClick(dialog.dataGridViewRegistry->viewport(), Qt::LeftButton, {}, cell.center());
      QVERIFY(dialog.Extracted);
      QCOMPARE(dialog.Table, NamedMonitor());
    }
    QVERIFY(dialogs.shown.isEmpty());
  }

  void enterExtractsAndEscapeCancels() {
    const QString root = mDir.filePath(QStringLiteral("keys"));
    MakeMachine(root);
    ScriptedDialogs dialogs;
    {
      EDIDRegistry dialog(nullptr, root);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      dialog.dataGridViewRegistry->setFocus();
      // No row was picked, so Enter takes the first one.
      QTest::keyClick(dialog.dataGridViewRegistry, Qt::Key_Return);
      QVERIFY(dialog.Extracted);
      QCOMPARE(dialog.DisplaySelected, QStringLiteral("card0-DP-1"));
    }
    {
      EDIDRegistry dialog(nullptr, root);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QTest::keyClick(dialog.dataGridViewRegistry, Qt::Key_Escape);
      QVERIFY(!dialog.isVisible());
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
      QVERIFY(!dialog.Extracted);
    }
    QVERIFY(dialogs.shown.isEmpty());
  }

  void aMonitorGoneSinceTheListingIsAnError() {
    const struct {
      const char* name;
      std::function<void(const QString&)> spoil;
    } rows[] = {
        {"folder removed", [](const QString& dir) { QVERIFY(QDir(dir).removeRecursively()); }},
        {"monitor unplugged", [](const QString& dir) { QVERIFY(QFile::resize(dir + QStringLiteral("/edid"), 0)); }},
        {"file unreadable",
         [](const QString& dir) {
           // A folder in the file's place cannot be read by anyone, whereas taking away
           // permissions would not stop a test run as root.
           QVERIFY(QFile::remove(dir + QStringLiteral("/edid")));
           QVERIFY(QDir(dir).mkdir(QStringLiteral("edid")));
         }},
    };
    int n = 0;
    for (const auto& row : rows) {
      const QString root = mDir.filePath(QStringLiteral("gone%1").arg(n++));
      MakeMachine(root);
      ScriptedDialogs dialogs;
      EDIDRegistry dialog(nullptr, root);
      // Spoiled after the constructor has listed the tree and before the click, so the row is
      // still there while its monitor is not. Extraction therefore has to read the file anew.
      row.spoil(root + QStringLiteral("/card0-DP-1"));
      dialog.dataGridViewRegistry->selectRow(0);
      // Shown, so that being invisible afterwards proves that the error closed the dialog.
      dialog.show();
      dialog.buttonExtract->click();
      QVERIFY2(!dialog.Extracted, row.name);
      QVERIFY(dialog.Table.empty());
      QVERIFY(!dialog.isVisible());
      QCOMPARE(dialogs.shown.size(), 1);
      QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Error"));
      QVERIFY2(dialogs.shown[0].text.startsWith(QStringLiteral("Registry access error: ")), row.name);
    }
  }

  void theImportRunsTheLoadRoad() {
    const QString root = mDir.filePath(QStringLiteral("road"));
    MakeMachine(root);
    // RegistryLoad takes no root, so the default one has to point at the tree before the call.
    MonitorStore::SetDefaultRoot(root);
    ScriptedDialogs dialogs;
    MainForm form;
    dialogs.dialogActions.push_back(PickRow(0));
    form.RegistryLoad();
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID - Registry Import (card0-DP-1)"));
    QCOMPARE(Image(form), NamedMonitor());
    QCOMPARE(Reference(form), NamedMonitor());
    QCOMPARE(form.savedTableSize(), 128u);
    // An import is tied to no file, yet it counts as unmodified, because the reference holds the
    // same bytes as the image.
    QVERIFY(form.fileName().isEmpty());
    QVERIFY(!form.isModified());
    QVERIFY(RedBytes(form).empty());
  }

  void theSaveQuestionComesAfterThePick() {
    const QString root = mDir.filePath(QStringLiteral("question"));
    MakeMachine(root);
    MonitorStore::SetDefaultRoot(root);
    ScriptedDialogs dialogs;
    MainForm form;
    // Gives the document a file name, so that the empty name at the end shows the import has let
    // go of it.
    Open(form, dialogs, WriteFile(mDir, QStringLiteral("first.bin"), BaseBlock()));
    auto* year = form.findChild<QLineEdit*>(QStringLiteral("textBoxYear"));
    year->setText(QStringLiteral("2010"));
    QVERIFY(form.validation().validate(year));
    QVERIFY(form.isModified());

    // Cancel in the dialog: no question at all.
    dialogs.shown.clear();
    // The comma runs the click and then returns 0, the value of QDialog::Rejected.
    dialogs.dialogActions.push_back([](QDialog* d) { return qobject_cast<EDIDRegistry*>(d)->buttonCancel->click(), 0; });
    form.RegistryLoad();
    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(form.isModified());

    // A pick, then the question; No goes on without saving.
    int shownAtPick = -1;
    dialogs.dialogActions.push_back([&](QDialog* d) {
      shownAtPick = int(dialogs.shown.size());
      return PickRow(0)(d);
    });
    dialogs.answers.push_back(Button::No);
    form.RegistryLoad();
    QCOMPARE(shownAtPick, 0);
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Would you like to save changes?")});
    QCOMPARE(Image(form), NamedMonitor());
    QVERIFY(form.fileName().isEmpty());
    QVERIFY(!form.isModified());
  }

  void theRoadJudgesTheStoredBytes() {
    const QString root = mDir.filePath(QStringLiteral("judge"));
    MakeMachine(root);
    std::vector<uint8_t> badHeader = NamedMonitor();
    badHeader[0] = 0x01;
    // The checksum is made right again, so the header is the block's only error.
    SetChecksum(badHeader.data(), 128);
    // Sorts after both card0 connectors, which makes it row 2.
    Connector(root, QStringLiteral("card1-DP-1"), badHeader);
    MonitorStore::SetDefaultRoot(root);
    ScriptedDialogs dialogs;
    MainForm form;
    New(form, dialogs, false);
    const auto image = Image(form);

    // The short value: refused by the size rule.
    dialogs.dialogActions.push_back(PickRow(1));
    form.RegistryLoad();
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("EDID size error (should be a multiple of 128 bytes).")});
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Warning"));
    QCOMPARE(Image(form), image);

    // A broken header, in the registry road's own words; No keeps the document.
    dialogs.shown.clear();
    dialogs.dialogActions.push_back(PickRow(2));
    dialogs.answers.push_back(Button::No);
    form.RegistryLoad();
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("EDID Header error.\nOpen anyway (Header will be fix)?")});
    QCOMPARE(Image(form), image);
    QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID - New EDID"));

    // Yes: the header is repaired in the reference too.
    dialogs.shown.clear();
    // The earlier pick and answer are used up, so each load queues its own.
    dialogs.dialogActions.push_back(PickRow(2));
    dialogs.answers.push_back(Button::Yes);
    form.RegistryLoad();
    // The repair covers the checksum as well: byte 0 goes from 1 back to 0, so the last byte has
    // to rise by one (modulo 256) for the block to equal the untouched monitor.
    QCOMPARE(Image(form), NamedMonitor());
    QCOMPARE(Reference(form), NamedMonitor());
    QCOMPARE(form.windowTitle(), QStringLiteral("Brenvoy E-EDID - Registry Import (card1-DP-1)"));
    QCOMPARE(dialogs.unexpected, 0);
  }

private:
  QTemporaryDir mDir;
};

// The tests use widgets, so this main creates a QApplication. The .moc file has to be included
// below, since the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(RegistryTest)
#include "registry_test.moc"
