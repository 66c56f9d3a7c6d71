// The InfoFrame editor: a new block, descriptors added, moved and removed with the bytes they
// give, loaded payloads that travel with their descriptor, and the limits of the block.
#include <QListWidget>

#include "CEAInfoFrame.h"
#include "CEATestSupport.h"

using namespace CEATest;
using namespace EditorTest;

namespace {

struct Fixture {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  MainForm form;
  CEAInfoFrame* editor = nullptr;

  explicit Fixture(const std::vector<uint8_t>& data) {
    OpenImage(form, dialogs, dir, ImageWithData(data));
    editor = EditorOf<CEAInfoFrame>(form, "InfoFrameControl0");
  }
  template <typename T>
  T* w(const char* name) const { return Child<T>(editor, name); }
  QStringList entries() const {
    QStringList out;
    auto* list = w<QListWidget>("listBoxShortInfoFrameDesc");
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  void add(int typeRow, const QString& oui = QString()) {
    w<QListWidget>("listBoxInfoFrameTypes")->setCurrentRow(typeRow);
    if (!oui.isNull()) w<QLineEdit>("textBoxCEAIEE")->setText(oui);
    w<QPushButton>("buttonAdd")->click();
  }
  void select(int row) { w<QListWidget>("listBoxShortInfoFrameDesc")->setCurrentRow(row); }
  QString bytes() const {
    const auto block = Block(form, 1);
    const std::size_t n = 1 + (block.at(4) & 0x1F);
    return Hex(DataBytes(form, n));
  }
};

// Processing descriptor with a 2-byte payload; Audio with a 2-byte payload; types 7 and 9.
const std::vector<uint8_t> kLoaded = {0xEA, 0x20, 0x40, 0x00, 0xAA, 0xBB, 0x44, 0x11, 0x22, 0x07, 0x09};

}  // namespace

class InfoFrameEditorTest : public QObject {
  Q_OBJECT
private slots:
  void aNewBlockAndTheDescriptorsAddedToIt() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    OpenImage(form, dialogs, dir, EditorTest::EmptyImage());
    auto* editor = AddThroughPage<CEAInfoFrame>(form, 16, "InfoFrameControl0");
    QVERIFY(editor != nullptr);
    QCOMPARE(Hex(DataBytes(form, 4)), QStringLiteral("E3 20 00 00"));
    for (const char* b : {"buttonUp", "buttonDown", "buttonRemove", "buttonAdd"}) {
      QVERIFY2(!Child<QPushButton>(editor, b)->isEnabled(), b);
    }
    QVERIFY(!Child<QWidget>(editor, "groupBoxIEEE")->isEnabled());
    auto* types = Child<QListWidget>(editor, "listBoxInfoFrameTypes");
    types->setCurrentRow(0);
    QVERIFY(Child<QWidget>(editor, "groupBoxIEEE")->isEnabled());
    types->setCurrentRow(3);
    QVERIFY(!Child<QWidget>(editor, "groupBoxIEEE")->isEnabled());
    QVERIFY(Child<QPushButton>(editor, "buttonAdd")->isEnabled());
  }

  void editsGiveTheirBytes() {
    Fixture f({0xE3, 0x20, 0x00, 0x00});
    QVERIFY(f.editor != nullptr);
    f.add(0, QStringLiteral("000C03"));
    QCOMPARE(f.bytes(), QStringLiteral("E7 20 00 00 01 03 0C 00"));
    QCOMPARE(f.entries(), QStringList{QStringLiteral("Vendor-Specific 0x000C03")});
    f.add(3);
    QCOMPARE(f.bytes(), QStringLiteral("E8 20 00 00 01 03 0C 00 04"));
    f.select(1);
    f.w<QPushButton>("buttonUp")->click();
    QCOMPARE(f.bytes(), QStringLiteral("E8 20 00 00 04 01 03 0C 00"));
    QCOMPARE(f.w<QListWidget>("listBoxShortInfoFrameDesc")->currentRow(), 0);
    f.w<QPushButton>("buttonUp")->click();  // the first entry: nothing
    QCOMPARE(f.bytes(), QStringLiteral("E8 20 00 00 04 01 03 0C 00"));
    f.w<QSpinBox>("numericUpDownAddVSIF")->setValue(2);
    QCOMPARE(f.bytes(), QStringLiteral("E8 20 00 02 04 01 03 0C 00"));
    f.w<QPushButton>("buttonRemove")->click();
    QCOMPARE(f.bytes(), QStringLiteral("E7 20 00 02 01 03 0C 00"));
    // An emptied OUI box reads zeros again.
    f.w<QLineEdit>("textBoxCEAIEE")->setText(QString());
    QCOMPARE(f.w<QLineEdit>("textBoxCEAIEE")->text(), QStringLiteral("000000"));
    QVERIFY(f.dialogs.shown.isEmpty());
    // After a reload the OUI reads in lower case without its leading zeros.
    f.editor->RefreshControlsValues();
    QCOMPARE(f.entries(), QStringList{QStringLiteral("Vendor-Specific 0xc03")});
    QVERIFY(ChecksumsRight(f.form));
  }

  void loadedPayloadsTravelWithTheirDescriptors() {
    Fixture f(kLoaded);
    QCOMPARE(f.entries(), (QStringList{QStringLiteral("Audio"), QStringLiteral("Dynamic Range and Mastering"),
                                       QStringLiteral("9")}));
    QVERIFY(WindowTest::RedBytes(f.form).empty());
    f.select(0);
    f.w<QPushButton>("buttonDown")->click();
    QCOMPARE(f.bytes(), QStringLiteral("EA 20 40 00 AA BB 07 44 11 22 09"));
    f.w<QSpinBox>("numericUpDownAddVSIF")->setValue(7);
    QCOMPARE(f.bytes(), QStringLiteral("EA 20 40 07 AA BB 07 44 11 22 09"));
    f.select(0);
    f.w<QPushButton>("buttonRemove")->click();
    QCOMPARE(f.bytes(), QStringLiteral("E9 20 40 07 AA BB 44 11 22 09"));
  }

  void theTwentyNinthDescriptorAndTheLengthLimit() {
    std::vector<uint8_t> full = {0xFF, 0x20, 0x00, 0x00};
    full.insert(full.end(), 28, 0x04);
    Fixture f(full);
    const auto before = Block(f.form, 1);
    f.add(3);
    QCOMPARE(Block(f.form, 1), before);
    // 26 one-byte descriptors leave room for one more byte only: no Vendor-Specific.
    std::vector<uint8_t> nearly = {0xFD, 0x20, 0x00, 0x00};
    nearly.insert(nearly.end(), 26, 0x04);
    Fixture g(nearly);
    g.add(0, QStringLiteral("ABCDEF"));
    QCOMPARE(g.entries().size(), 26);
    g.add(1);
    QCOMPARE(g.bytes().left(2), QStringLiteral("FE"));
    QCOMPARE(f.dialogs.texts(), QStringList{QStringLiteral("No enough empty space in this CEA extension to proceed.\n"
                                                           "You have to add a new CEA extension.")});
    QCOMPARE(g.dialogs.shown.size(), 1);
  }
};

QTEST_MAIN(InfoFrameEditorTest)
#include "infoframe_editor_test.moc"
