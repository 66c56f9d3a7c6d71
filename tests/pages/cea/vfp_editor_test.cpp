// The video format preference editor: the list read from the block, its texts, the VIC and
// DTD adds with their limits, remove, up and down, and the bytes each writes.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "CEAVideoFormatPref.h"

using namespace VideoEditorsTest;

namespace {

QStringList Texts(const QListWidget* list) {
  QStringList t;
  for (int i = 0; i < list->count(); ++i) t << list->item(i)->text();
  return t;
}

}  // namespace

class VFPEditorTest : public QObject {
  Q_OBJECT
private slots:
  void loadedListAndMovingAnEntry() {
    Fixture f;
    QVERIFY(f.open(ImageWith({0xE4, 0x0D, 0x10, 0x81, 0xC1}), QStringLiteral("VFPTabPage0")));
    QVERIFY(qobject_cast<CEAVideoFormatPref*>(f.editor) != nullptr);
    auto* list = f.child<QListWidget>("listBoxVFPDB");
    QCOMPARE(Texts(list), (QStringList{QStringLiteral("1920x1080p 60Hz 16:9"), QStringLiteral("DTD 1"),
                                       QStringLiteral("5120x2160p 2x120Hz 64:27")}));
    QVERIFY(f.child<QPushButton>("buttonUp")->isEnabled());
    QVERIFY(!f.form.isModified());
    // Up without a selection does nothing.
    f.child<QPushButton>("buttonUp")->click();
    QCOMPARE(f.bytes(4, 5), (Bytes{0xE4, 0x0D, 0x10, 0x81, 0xC1}));
    list->setCurrentRow(1);
    f.child<QPushButton>("buttonUp")->click();
    QCOMPARE(f.bytes(4, 5), (Bytes{0xE4, 0x0D, 0x81, 0x10, 0xC1}));
    QCOMPARE(list->currentRow(), 0);
    f.child<QPushButton>("buttonUp")->click();  // already first
    QCOMPARE(f.bytes(4, 5), (Bytes{0xE4, 0x0D, 0x81, 0x10, 0xC1}));
    list->setCurrentRow(1);
    f.child<QPushButton>("buttonDown")->click();
    QCOMPARE(f.bytes(4, 5), (Bytes{0xE4, 0x0D, 0x81, 0xC1, 0x10}));
    f.child<QPushButton>("buttonRemove")->click();
    QCOMPARE(f.bytes(4, 5), (Bytes{0xE3, 0x0D, 0x81, 0xC1, 0x00}));
    QVERIFY(CEATest::ChecksumsRight(f.form));
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void unnamedCodesKeepTheirBytes() {
    Fixture f;
    QVERIFY(f.open(ImageWith({0xE4, 0x0D, 0x96, 0x00, 0xE6}), QStringLiteral("VFPTabPage0")));
    auto* list = f.child<QListWidget>("listBoxVFPDB");
    QCOMPARE(Texts(list), (QStringList{QStringLiteral("VIC 150"), QStringLiteral("Other"), QStringLiteral("VIC 230")}));
    f.child<QSpinBox>("numericUpDownDTD")->setValue(16);
    f.child<QPushButton>("buttonAddDTD")->click();
    QCOMPARE(list->item(3)->text(), QStringLiteral("DTD 16"));
    QCOMPARE(f.bytes(4, 6), (Bytes{0xE5, 0x0D, 0x96, 0x00, 0xE6, 0x90}));
  }

  void theVICBoxAndItsLabels() {
    Fixture f;
    QVERIFY(f.open(ImageWith({0xE1, 0x0D}), QStringLiteral("VFPTabPage0")));
    auto* vic = f.child<QSpinBox>("numericUpDownVIC");
    auto* label = f.child<QComboBox>("comboBoxVIC");
    QCOMPARE(label->count(), 155);
    vic->setValue(16);
    QCOMPARE(label->currentText(), QStringLiteral("1920x1080p 60Hz 16:9"));
    label->setCurrentIndex(127);
    QCOMPARE(vic->value(), 193);
    f.child<QPushButton>("buttonAddVIC")->click();
    vic->setValue(150);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown.first().text, QStringLiteral("Invalid VIC"));
    QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Error"));
    QCOMPARE(vic->value(), 1);
    // "Other" keeps the code and names the entry "Other" until the next refresh.
    vic->setValue(5);
    label->setCurrentIndex(154);
    QCOMPARE(vic->value(), 5);
    f.child<QPushButton>("buttonAddVIC")->click();
    auto* list = f.child<QListWidget>("listBoxVFPDB");
    QCOMPARE(Texts(list), (QStringList{QStringLiteral("5120x2160p 2x120Hz 64:27"), QStringLiteral("Other")}));
    QCOMPARE(f.bytes(4, 4), (Bytes{0xE3, 0x0D, 0xC1, 0x05}));
    f.editor->RefreshControlsValues();
    QCOMPARE(list->item(1)->text(), QStringLiteral("1920x1080i 60Hz 16:9"));
  }

  void fullListAndFullBlock() {
    // 30 entries: the adds do nothing and say nothing.
    std::vector<uint8_t> full(32, 0x01);
    full[0] = 0xFF;
    full[1] = 0x0D;
    std::vector<uint8_t> block = CEATest::CTABlock(3, 36, 0x00);
    std::copy(full.begin(), full.end(), block.begin() + 4);
    Fixture f;
    QVERIFY(f.open(CEATest::ImageOf(4, {block}), QStringLiteral("VFPTabPage0")));
    f.child<QPushButton>("buttonAddVIC")->click();
    f.child<QPushButton>("buttonAddDTD")->click();
    QVERIFY(f.dialogs.shown.isEmpty());
    QCOMPARE(f.child<QListWidget>("listBoxVFPDB")->count(), 30);

    // A block with no free byte: the free-space message, nothing changes.
    std::vector<uint8_t> packed = CEATest::CTABlock(3, 127, 0x00);
    const uint8_t unknown[] = {0x1F};  // four unrecognised blocks of 31 bytes fill the block
    std::size_t at = 4;
    for (int i = 0; i < 3; ++i) {
      packed[at] = unknown[0];
      at += 32;
    }
    packed[at] = 0x18;  // 24 payload bytes, up to byte 124
    at += 25;
    packed[at] = 0xE1;
    packed[at + 1] = 0x0D;
    Fixture g;
    QVERIFY(g.open(CEATest::ImageOf(4, {packed}), QStringLiteral("VFPTabPage0")));
    const auto before = CEATest::Block(g.form, 1);
    g.child<QPushButton>("buttonAddVIC")->click();
    QCOMPARE(g.dialogs.shown.size(), 1);
    QCOMPARE(g.dialogs.shown.first().caption, QStringLiteral("Information"));
    QVERIFY(g.dialogs.shown.first().text.startsWith(QStringLiteral("No enough empty space")));
    QCOMPARE(CEATest::Block(g.form, 1), before);
    QCOMPARE(g.child<QListWidget>("listBoxVFPDB")->count(), 0);
  }
};

QTEST_MAIN(VFPEditorTest)
#include "vfp_editor_test.moc"
