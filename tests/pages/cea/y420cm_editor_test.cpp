// The YCbCr 4:2:0 capability map editor: the positions read from the map, the map rebuilt
// from the list on every add and remove, and the room an add needs.
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "CEAY420CapabilityMap.h"

using namespace VideoEditorsTest;

namespace {

QStringList Texts(const QListWidget* list) {
  QStringList t;
  for (int i = 0; i < list->count(); ++i) t << list->item(i)->text();
  return t;
}

}  // namespace

class Y420CMEditorTest : public QObject {
  Q_OBJECT
private slots:
  void addsAndRemovesRebuildTheMap() {
    Fixture f;
    QVERIFY(f.open(ImageWith({0xE1, 0x0F}), QStringLiteral("Y420CMTabPage0")));
    QVERIFY(qobject_cast<CEAY420CapabilityMap*>(f.editor) != nullptr);
    auto* svd = f.child<QSpinBox>("numericUpDownSVD");
    auto* add = f.child<QPushButton>("buttonAdd");
    auto* remove = f.child<QPushButton>("buttonRemove");
    auto* list = f.child<QListWidget>("listBoxMap");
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
    QVERIFY(CEATest::ChecksumsRight(f.form));
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void aLoadedMapIsListedAndItsLengthRecomputed() {
    Fixture f;
    QVERIFY(f.open(ImageWith({0xE4, 0x0F, 0x01, 0x00, 0x00, 0x41, 0x10}), QStringLiteral("Y420CMTabPage0")));
    auto* list = f.child<QListWidget>("listBoxMap");
    QCOMPARE(Texts(list), QStringList{QStringLiteral("0")});
    QVERIFY(f.child<QPushButton>("buttonRemove")->isEnabled());
    QVERIFY(!f.form.isModified());
    f.child<QSpinBox>("numericUpDownSVD")->setValue(2);
    f.child<QPushButton>("buttonAdd")->click();
    // The video block comes first in the rewritten block, the shorter map after it.
    QCOMPARE(f.bytes(4, 6), (Bytes{0x41, 0x10, 0xE2, 0x0F, 0x05, 0x00}));
  }

  void anAddNeedsTheBytesTheMapGrows() {
    // 16 free bytes: position 128 needs 17 more map bytes; position 120 needs 16.
    std::vector<uint8_t> block = CEATest::CTABlock(3, 111, 0x00);
    std::size_t at = 4;
    for (int i = 0; i < 3; ++i) {
      block[at] = 0x1F;
      at += 32;
    }
    block[at] = 0x08;  // 9 bytes, 100..108
    at += 9;
    block[at] = 0xE1;
    block[at + 1] = 0x0F;
    Fixture f;
    QVERIFY(f.open(CEATest::ImageOf(4, {block}), QStringLiteral("Y420CMTabPage0")));
    QCOMPARE(GetCEAEmptySpace(&f.form.mpCEAExtensionTable_X[0]), uint8_t{16});
    const auto before = CEATest::Block(f.form, 1);
    f.child<QSpinBox>("numericUpDownSVD")->setValue(128);
    f.child<QPushButton>("buttonAdd")->click();
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Information"));
    QCOMPARE(CEATest::Block(f.form, 1), before);
    QCOMPARE(f.child<QListWidget>("listBoxMap")->count(), 0);
    f.child<QSpinBox>("numericUpDownSVD")->setValue(127);
    f.child<QPushButton>("buttonAdd")->click();
    QCOMPARE(f.dialogs.shown.size(), 1);
    // The map comes first; the unrecognised blocks are written back after it.
    QCOMPARE(f.bytes(4, 3), (Bytes{0xF1, 0x0F, 0x00}));
    QCOMPARE(f.bytes(21, 2), (Bytes{0x80, 0x1F}));
    QCOMPARE(f.bytes(2, 1), Bytes{127});
  }
};

QTEST_MAIN(Y420CMEditorTest)
#include "y420cm_editor_test.moc"
