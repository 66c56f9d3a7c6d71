// The YCbCr 4:2:0 capability map editor: the positions read from the map, the map rebuilt
// from the list on every add and remove, and the room an add needs.
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "pages/cea/CEAY420CapabilityMap.h"

using namespace CEATest;

namespace {

QStringList Texts(const QListWidget* list) {
  QStringList t;
  for (int i = 0; i < list->count(); ++i) t << list->item(i)->text();
  return t;
}

template <typename T>
T* Child(const Window& w, const char* name) {
  return Find<T>(w.editor("Y420CMTabPage0"), name);
}

// `blocks` with every header's tag code cleared: reserved tag-0 blocks of the same lengths.
Bytes AsTagZero(Bytes blocks) {
  for (std::size_t at = 0; at < blocks.size(); at += 1 + (blocks[at] & 0x1F)) blocks[at] &= 0x1F;
  return blocks;
}

}  // namespace

class Y420CMEditorTest : public QObject {
  Q_OBJECT
private slots:
  void addsAndRemovesRebuildTheMap() {
    Window f(ImageWith({0xE1, 0x0F}));
    QVERIFY(f.editor<CEAY420CapabilityMap>("Y420CMTabPage0") != nullptr);
    auto* svd = Child<QSpinBox>(f, "numericUpDownSVD");
    auto* add = Child<QPushButton>(f, "buttonAdd");
    auto* remove = Child<QPushButton>(f, "buttonRemove");
    auto* list = Child<QListWidget>(f, "listBoxMap");
    QVERIFY(!remove->isEnabled());
    for (int v : {0, 1, 9}) {
      svd->setValue(v);
      add->click();
    }
    QCOMPARE(f.bytes(4, 4), (Bytes{0xE3, 0x0F, 0x03, 0x02}));
    QVERIFY(remove->isEnabled());
    remove->click();  // no selection: nothing
    QCOMPARE(list->count(), 3);
    list->setCurrentRow(2);
    remove->click();
    QCOMPARE(f.bytes(4, 4), (Bytes{0xE2, 0x0F, 0x03, 0x00}));
    // The same position twice sets one bit; removing one of the two keeps it.
    svd->setValue(1);
    add->click();
    QCOMPARE(f.bytes(4, 3), (Bytes{0xE2, 0x0F, 0x03}));
    list->setCurrentRow(1);
    remove->click();
    QCOMPARE(Texts(list), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    QCOMPARE(f.bytes(4, 3), (Bytes{0xE2, 0x0F, 0x03}));
    list->setCurrentRow(0);
    remove->click();
    list->setCurrentRow(0);
    remove->click();
    QVERIFY(!remove->isEnabled());
    QCOMPARE(f.bytes(4, 3), (Bytes{0xE1, 0x0F, 0x00}));
    QVERIFY(f.checksumsRight());
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void aLoadedMapIsListedAndItsLengthRecomputed() {
    Window f(ImageWith({0xE4, 0x0F, 0x01, 0x00, 0x00, 0x41, 0x10}));
    auto* list = Child<QListWidget>(f, "listBoxMap");
    QVERIFY(list != nullptr);
    QCOMPARE(Texts(list), QStringList{QStringLiteral("0")});
    QVERIFY(Child<QPushButton>(f, "buttonRemove")->isEnabled());
    QVERIFY(!f.form.isModified());
    Child<QSpinBox>(f, "numericUpDownSVD")->setValue(2);
    Child<QPushButton>(f, "buttonAdd")->click();
    // The video block comes first in the rewritten block, the shorter map after it.
    QCOMPARE(f.bytes(4, 6), (Bytes{0x41, 0x10, 0xE2, 0x0F, 0x05, 0x00}));
  }

  void anAddNeedsTheBytesTheMapGrows() {
    // 16 free bytes: position 128 needs 17 more map bytes; position 120 needs 16. Reserved
    // tag-0 blocks before the map fill the rest (read back after it below).
    Bytes blocks = AsTagZero(Filler(105));
    blocks.insert(blocks.end(), {0xE1, 0x0F});
    Window f(ImageWith(blocks));
    QVERIFY(f.editor("Y420CMTabPage0") != nullptr);
    QCOMPARE(GetCEAEmptySpace(&f.record()), uint8_t{16});
    const auto before = f.block();
    Child<QSpinBox>(f, "numericUpDownSVD")->setValue(128);
    Child<QPushButton>(f, "buttonAdd")->click();
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Information"));
    QCOMPARE(f.block(), before);
    QCOMPARE(Child<QListWidget>(f, "listBoxMap")->count(), 0);
    Child<QSpinBox>(f, "numericUpDownSVD")->setValue(127);
    Child<QPushButton>(f, "buttonAdd")->click();
    QCOMPARE(f.dialogs.shown.size(), 1);
    // The map comes first; the unrecognised blocks are written back after it.
    QCOMPARE(f.bytes(4, 3), (Bytes{0xF1, 0x0F, 0x00}));
    QCOMPARE(f.bytes(21, 2), (Bytes{0x80, 0x1F}));
    QCOMPARE(f.bytes(2, 1), Bytes{127});
  }

};

QTEST_MAIN(Y420CMEditorTest)
#include "y420cm_editor_test.moc"
