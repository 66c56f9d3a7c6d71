// The InfoFrame editor: a new block, descriptors added, moved and removed with the bytes they
// give, loaded payloads that travel with their descriptor, and the limits of the block.
#include <QListWidget>

#include "CEATestSupport.h"
#include "pages/cea/CEAInfoFrame.h"

using namespace CEATest;

namespace {

CEAInfoFrame* Editor(const Window& w) { return w.editor<CEAInfoFrame>("InfoFrameControl0"); }
template <typename T>
T* Get(const Window& w, const char* name) {
  return Find<T>(Editor(w), name);
}

// The texts of the descriptor list.
QStringList Entries(const Window& w) {
  QStringList out;
  auto* list = Get<QListWidget>(w, "listBoxShortInfoFrameDesc");
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// Chooses type row `typeRow`, types `oui` into the OUI box when one is given, and clicks Add.
void Add(const Window& w, int typeRow, const QString& oui = QString()) {
  Get<QListWidget>(w, "listBoxInfoFrameTypes")->setCurrentRow(typeRow);
  if (!oui.isNull()) {
    auto* box = Get<QLineEdit>(w, "textBoxCEAIEE");
    BringForward(box);
    TypeAndLeave(box, oui);
  }
  Get<QPushButton>(w, "buttonAdd")->click();
}

void Select(const Window& w, int row) { Get<QListWidget>(w, "listBoxShortInfoFrameDesc")->setCurrentRow(row); }

// The InfoFrame block as written, to the length its header gives.
QString Written(const Window& w) {
  const Bytes block = w.block();
  const std::size_t n = 1 + (block.at(4) & 0x1F);
  return Hex(w.bytes(4, n));
}

// Processing descriptor with a 2-byte payload; Audio with a 2-byte payload; types 7 and 9.
const Bytes kLoaded = {0xEA, 0x20, 0x40, 0x00, 0xAA, 0xBB, 0x44, 0x11, 0x22, 0x07, 0x09};

}  // namespace

class InfoFrameEditorTest : public QObject {
  Q_OBJECT
private slots:
  void aNewBlockAndTheDescriptorsAddedToIt() {
    Window h(ImageWith(Bytes{}, 3));
    h.page()->AddDataBlock(16);
    auto* editor = Editor(h);
    QVERIFY(editor != nullptr);
    QCOMPARE(Hex(h.bytes(4, 4)), QStringLiteral("E3 20 00 00"));
    for (const char* b : {"buttonUp", "buttonDown", "buttonRemove", "buttonAdd"}) {
      QVERIFY2(!Find<QPushButton>(editor, b)->isEnabled(), b);
    }
    QVERIFY(!Find<QWidget>(editor, "groupBoxIEEE")->isEnabled());
    auto* types = Find<QListWidget>(editor, "listBoxInfoFrameTypes");
    types->setCurrentRow(0);
    QVERIFY(Find<QWidget>(editor, "groupBoxIEEE")->isEnabled());
    types->setCurrentRow(3);
    QVERIFY(!Find<QWidget>(editor, "groupBoxIEEE")->isEnabled());
    QVERIFY(Find<QPushButton>(editor, "buttonAdd")->isEnabled());
  }

  void editsGiveTheirBytes() {
    Window f(ImageWith({0xE3, 0x20, 0x00, 0x00}, 3));
    QVERIFY(Editor(f) != nullptr);
    Add(f, 0, QStringLiteral("000C03"));
    QCOMPARE(Written(f), QStringLiteral("E7 20 00 00 01 03 0C 00"));
    QCOMPARE(Entries(f), QStringList{QStringLiteral("Vendor-Specific 0x000C03")});
    Add(f, 3);
    QCOMPARE(Written(f), QStringLiteral("E8 20 00 00 01 03 0C 00 04"));
    Select(f, 1);
    Get<QPushButton>(f, "buttonUp")->click();
    QCOMPARE(Written(f), QStringLiteral("E8 20 00 00 04 01 03 0C 00"));
    QCOMPARE(Get<QListWidget>(f, "listBoxShortInfoFrameDesc")->currentRow(), 0);
    Get<QPushButton>(f, "buttonUp")->click();  // the first entry: nothing
    QCOMPARE(Written(f), QStringLiteral("E8 20 00 00 04 01 03 0C 00"));
    Get<QSpinBox>(f, "numericUpDownAddVSIF")->setValue(2);
    QCOMPARE(Written(f), QStringLiteral("E8 20 00 02 04 01 03 0C 00"));
    Get<QPushButton>(f, "buttonRemove")->click();
    QCOMPARE(Written(f), QStringLiteral("E7 20 00 02 01 03 0C 00"));
    // An emptied OUI box reads zeros again (set, not typed: with no vendor-specific type chosen
    // the box is disabled, and the rule is the box's own whatever empties it).
    Get<QLineEdit>(f, "textBoxCEAIEE")->setText(QString());
    QCOMPARE(Get<QLineEdit>(f, "textBoxCEAIEE")->text(), QStringLiteral("000000"));
    QVERIFY(f.dialogs.shown.isEmpty());
    // After a reload the OUI reads in lower case without its leading zeros.
    Editor(f)->RefreshControlsValues();
    QCOMPARE(Entries(f), QStringList{QStringLiteral("Vendor-Specific 0xc03")});
    QVERIFY(f.checksumsRight());
  }

  void loadedPayloadsTravelWithTheirDescriptors() {
    Window f(ImageWith(kLoaded, 3));
    QCOMPARE(Entries(f), (QStringList{QStringLiteral("Audio"), QStringLiteral("Dynamic Range and Mastering"),
                                       QStringLiteral("9")}));
    QVERIFY(WindowTest::RedBytes(f.form).empty());
    Select(f, 0);
    Get<QPushButton>(f, "buttonDown")->click();
    QCOMPARE(Written(f), QStringLiteral("EA 20 40 00 AA BB 07 44 11 22 09"));
    Get<QSpinBox>(f, "numericUpDownAddVSIF")->setValue(7);
    QCOMPARE(Written(f), QStringLiteral("EA 20 40 07 AA BB 07 44 11 22 09"));
    Select(f, 0);
    Get<QPushButton>(f, "buttonRemove")->click();
    QCOMPARE(Written(f), QStringLiteral("E9 20 40 07 AA BB 44 11 22 09"));
  }

  void bitsAndLengthsTheEditorDoesNotShowStayThroughItsEdits() {
    // The processing descriptor's low bits, and a payload the block's end cut short (its length
    // as read is written while it stays last, its true length once a descriptor follows).
    Window f(ImageWith({0xE4, 0x20, 0x05, 0x00, 0x02}, 3));
    Get<QSpinBox>(f, "numericUpDownAddVSIF")->setValue(3);
    QCOMPARE(Written(f), QStringLiteral("E4 20 05 03 02"));
    Window g(ImageWith({0xE6, 0x20, 0x00, 0x00, 0xE4, 0x01, 0x02}, 3));
    QCOMPARE(Entries(g), QStringList{QStringLiteral("Audio")});
    Get<QSpinBox>(g, "numericUpDownAddVSIF")->setValue(2);
    QCOMPARE(Written(g), QStringLiteral("E6 20 00 02 E4 01 02"));
    Add(g, 1);
    QCOMPARE(Written(g), QStringLiteral("E7 20 00 02 44 01 02 02"));
    Select(g, 1);
    Get<QPushButton>(g, "buttonRemove")->click();
    QCOMPARE(Written(g), QStringLiteral("E6 20 00 02 E4 01 02"));
    QVERIFY(f.dialogs.shown.isEmpty() && g.dialogs.shown.isEmpty());
  }

  void aBlockWithoutItsFixedBytesGetsThemWhenAFieldNeedsThem() {
    // Read as the extended tag alone: the editor shows 0 VSIFs and writes nothing until set.
    Window f(ImageWith({0xE1, 0x20, 0x41, 0x10}, 3));
    QCOMPARE(Get<QSpinBox>(f, "numericUpDownAddVSIF")->value(), 0);
    QVERIFY(Entries(f).isEmpty());
    QVERIFY(!f.form.isModified());
    Get<QSpinBox>(f, "numericUpDownAddVSIF")->setValue(1);
    QCOMPARE(Hex(f.dataBlocks()), QStringLiteral("41 10 E3 20 00 01"));
    Get<QSpinBox>(f, "numericUpDownAddVSIF")->setValue(0);
    QCOMPARE(Hex(f.dataBlocks()), QStringLiteral("41 10 E1 20"));
  }

  void theTwentyNinthDescriptorAndTheLengthLimit() {
    Bytes full = {0xFF, 0x20, 0x00, 0x00};
    full.insert(full.end(), 28, 0x04);
    Window f(ImageWith(full, 3));
    const auto before = f.block();
    Add(f, 3);
    QCOMPARE(f.block(), before);
    // 26 one-byte descriptors leave room for one more byte only: no Vendor-Specific.
    Bytes nearly = {0xFD, 0x20, 0x00, 0x00};
    nearly.insert(nearly.end(), 26, 0x04);
    Window g(ImageWith(nearly, 3));
    Add(g, 0, QStringLiteral("ABCDEF"));
    QCOMPARE(Entries(g).size(), 26);
    Add(g, 1);
    QCOMPARE(Written(g).left(2), QStringLiteral("FE"));
    QCOMPARE(f.dialogs.texts(), QStringList{kNoSpace});
    QCOMPARE(g.dialogs.shown.size(), 1);
  }
};

QTEST_MAIN(InfoFrameEditorTest)
#include "infoframe_editor_test.moc"
