// Every road that replaces or grows the document takes the value typed into a box first: in an
// unmodified document the typed year makes it modified, so the roads that ask the save question
// ask it and Yes saves the typed year; the others see the year in the image.
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

#include "PlatformTestSupport.h"
#include "app/EDIDRegistry.h"
#include "app/LoadRoad.h"
#include "app/MonitorStore.h"

using namespace WindowTest;
using Button = QMessageBox::StandardButton;

namespace {

const QString kSaveQuestion = QStringLiteral("Would you like to save changes?");

// Year 2022 in the document, 2011 typed.
constexpr uint8_t kStoredYear = 32;
constexpr uint8_t kTypedYear = 21;

enum class After { SaveQuestion, InImage };

struct RoadRow {
  const char* name;
  const char* action;
  After after;
  // The modal dialog the road runs before its question (the registry's pick), if any.
  std::function<int(QDialog*)> dialog;
};

}  // namespace

class TypedValueRoadsTest : public QObject {
  Q_OBJECT
private:
  QTemporaryDir mDir;

private slots:
  void cleanup() { MonitorStore::SetDefaultRoot(QString()); }

  void eachRoadTakesTheTypedValueFirst() {
    SimulatedBoards boards;
    boards.Configure(QStringLiteral("board type=12 rx=6 max-edid=512 edid-rx0=%1\n")
                         .arg(boards.WriteEdid(QStringLiteral("board.bin"), BaseBlock(3))));
    const QString monitors = mDir.filePath(QStringLiteral("drm"));
    QVERIFY(QDir(monitors).mkpath(QStringLiteral("card0-DP-1")));
    {
      QFile edid(monitors + QStringLiteral("/card0-DP-1/edid"));
      QVERIFY(edid.open(QIODevice::WriteOnly));
      const auto monitor = BaseBlock(3);
      edid.write(reinterpret_cast<const char*>(monitor.data()), static_cast<qint64>(monitor.size()));
    }
    MonitorStore::SetDefaultRoot(monitors);

    std::vector<uint8_t> stored = BaseBlock();
    stored[17] = kStoredYear;
    SetChecksum(stored.data(), 128);

    QString hexText;
    const RoadRow rows[] = {
        {"New", "newToolStripMenuItem", After::SaveQuestion, {}},
        {"Open", "openToolStripMenuItem", After::SaveQuestion, {}},
        {"Phoenix import", "importToolStripMenuItem", After::SaveQuestion, {}},
        {"registry import", "extractEDIDFromRegistryToolStripMenuItem", After::SaveQuestion,
         [](QDialog* d) {
           auto* dialog = qobject_cast<EDIDRegistry*>(d);
           if (dialog == nullptr) return int(QDialog::Rejected);
           dialog->dataGridViewRegistry->selectRow(0);
           dialog->buttonExtract->click();
           return dialog->result();
         }},
        {"board read", "toolStripButtonReadEDIDFromORVELDvi", After::SaveQuestion, {}},
        {"hex editor", "hexaEditorToolStripMenuItem", After::InImage,
         [&hexText](QDialog* d) {
           if (auto* text = d->findChild<QTextEdit*>(QStringLiteral("richTextBoxHexa"))) hexText = text->toPlainText();
           return int(QDialog::Rejected);
         }},
        {"add an extension", "toolStripButtonCEA", After::InImage, {}},
    };
    for (const RoadRow& row : rows) {
      ScriptedDialogs dialogs;
      MainForm form;
      form.show();
      form.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&form));
      const QString path = WriteFile(mDir, QStringLiteral("document.bin"), stored);
      Open(form, dialogs, path);
      QVERIFY2(Action(form, row.action)->isEnabled(), row.name);

      auto* year = form.findChild<QLineEdit*>(QStringLiteral("textBoxYear"));
      QTest::mouseClick(year, Qt::LeftButton);
      QVERIFY2(year->hasFocus(), row.name);
      year->selectAll();
      QTest::keyClicks(year, QStringLiteral("2011"));
      QVERIFY2(!form.isModified(), row.name);

      if (row.dialog) dialogs.dialogActions.push_back(row.dialog);
      dialogs.answers.push_back(Button::Yes);  // the save question, where the road asks it
      Action(form, row.action)->trigger();

      QVERIFY2(dialogs.unexpected == 0, row.name);
      QCOMPARE(Image(form)[17], kTypedYear);
      if (row.after == After::SaveQuestion) {
        // Yes saved the typed year into the document's file and ended the command there.
        QVERIFY2(dialogs.texts() == QStringList{kSaveQuestion}, qPrintable(row.name + (": " + dialogs.texts().join('|'))));
        QCOMPARE(ReadFile(path)[17], kTypedYear);
        QVERIFY2(!form.isModified(), row.name);
        QCOMPARE(form.fileName(), path);
      } else {
        QVERIFY2(dialogs.shown.isEmpty(), row.name);
        QCOMPARE(ReadFile(path), stored);
        QVERIFY2(form.isModified(), row.name);
      }
    }
    // The hex editor opened on the image holding the typed year.
    const auto shown = ParseHexText(hexText);
    QVERIFY(shown.has_value() && shown->size() == 128);
    QCOMPARE((*shown)[17], kTypedYear);
  }
};

QTEST_MAIN(TypedValueRoadsTest)
#include "typedvalue_roads_test.moc"
