// The video format preference editor: the list read from the block, its texts, the VIC and
// DTD adds with their limits, remove, up and down, and the bytes each writes.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "pages/cea/CEAVideoFormatPref.h"

using namespace CEATest;

namespace {

CEAVideoFormatPref* Editor(const Window& h) { return h.editor<CEAVideoFormatPref>("VFPTabPage0"); }

// The lookup runs again on each call, from the window to the editor to the named child, so the
// tests first check that Editor(h) is not null.
template <typename T>
T* W(const Window& h, const char* name) {
  return Find<T>(Editor(h), name);
}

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
    // 0xE4 is tag 7 with length 4: the extended tag 0x0D and three entries. 0x10 is VIC 16, 0x81
    // is 128 + 1 and so DTD 1, and 0xC1 is VIC 193.
    Window h(ImageWith({0xE4, 0x0D, 0x10, 0x81, 0xC1}));
    QVERIFY(Editor(h) != nullptr);
    auto* list = W<QListWidget>(h, "listBoxVFPDB");
    QCOMPARE(Texts(list), (QStringList{QStringLiteral("1920x1080p 60Hz 16:9"), QStringLiteral("DTD 1"),
                                       QStringLiteral("5120x2160p 2x120Hz 64:27")}));
    QVERIFY(W<QPushButton>(h, "buttonUp")->isEnabled());
    QVERIFY(!h.form.isModified());
    // Up without a selection does nothing.
    W<QPushButton>(h, "buttonUp")->click();
    QCOMPARE(h.bytes(4, 5), (Bytes{0xE4, 0x0D, 0x10, 0x81, 0xC1}));
    list->setCurrentRow(1);
    W<QPushButton>(h, "buttonUp")->click();
    QCOMPARE(h.bytes(4, 5), (Bytes{0xE4, 0x0D, 0x81, 0x10, 0xC1}));
    // The selection has to follow the moved entry, or the next press would move the other one back
    // up.
    QCOMPARE(list->currentRow(), 0);
    W<QPushButton>(h, "buttonUp")->click();  // already first
    QCOMPARE(h.bytes(4, 5), (Bytes{0xE4, 0x0D, 0x81, 0x10, 0xC1}));
    list->setCurrentRow(1);
    W<QPushButton>(h, "buttonDown")->click();
    QCOMPARE(h.bytes(4, 5), (Bytes{0xE4, 0x0D, 0x81, 0xC1, 0x10}));
    // The selection went down with 0x10, so that is the entry removed. The header's length drops
    // from 4 to 3 and the freed last byte reads 0.
    W<QPushButton>(h, "buttonRemove")->click();
    QCOMPARE(h.bytes(4, 5), (Bytes{0xE3, 0x0D, 0x81, 0xC1, 0x00}));
    QVERIFY(h.checksumsRight());
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void unnamedCodesKeepTheirBytes() {
    // 0x96 (150) and 0xE6 (230) lie outside the named codes and show as plain numbers, while 0x00
    // shows as "Other".
    Window h(ImageWith({0xE4, 0x0D, 0x96, 0x00, 0xE6}));
    QVERIFY(Editor(h) != nullptr);
    auto* list = W<QListWidget>(h, "listBoxVFPDB");
    QCOMPARE(Texts(list), (QStringList{QStringLiteral("VIC 150"), QStringLiteral("Other"), QStringLiteral("VIC 230")}));
    W<QSpinBox>(h, "numericUpDownDTD")->setValue(16);
    W<QPushButton>(h, "buttonAddDTD")->click();
    QCOMPARE(list->item(3)->text(), QStringLiteral("DTD 16"));
    // DTD 16 is stored as 128 + 16 = 0x90. The add must append it without normalising the three
    // unnamed codes before it.
    QCOMPARE(h.bytes(4, 6), (Bytes{0xE5, 0x0D, 0x96, 0x00, 0xE6, 0x90}));
  }

  void theVICBoxAndItsLabels() {
    Window h(ImageWith({0xE1, 0x0D}));
    QVERIFY(Editor(h) != nullptr);
    auto* vic = W<QSpinBox>(h, "numericUpDownVIC");
    auto* label = W<QComboBox>(h, "comboBoxVIC");
    // Positions 0 to 126 hold VIC 1 to 127, positions 127 to 153 hold VIC 193 to 219, and position
    // 154 is "Other": 127 + 27 + 1 = 155.
    QCOMPARE(label->count(), 155);
    vic->setValue(16);
    QCOMPARE(label->currentText(), QStringLiteral("1920x1080p 60Hz 16:9"));
    label->setCurrentIndex(127);
    QCOMPARE(vic->value(), 193);
    W<QPushButton>(h, "buttonAddVIC")->click();
    vic->setValue(150);
    // Exactly one message: putting the old value back in the box must not raise a second one.
    QCOMPARE(h.dialogs.shown.size(), 1);
    QCOMPARE(h.dialogs.shown.first().text, QStringLiteral("Invalid VIC"));
    QCOMPARE(h.dialogs.shown.first().caption, QStringLiteral("Error"));
    QCOMPARE(vic->value(), 193);  // the code it held, still named by the label
    QCOMPARE(label->currentIndex(), 127);
    // "Other" keeps the code and names the entry "Other" until the next refresh.
    vic->setValue(5);
    label->setCurrentIndex(154);
    QCOMPARE(vic->value(), 5);
    W<QPushButton>(h, "buttonAddVIC")->click();
    auto* list = W<QListWidget>(h, "listBoxVFPDB");
    QCOMPARE(Texts(list), (QStringList{QStringLiteral("5120x2160p 2x120Hz 64:27"), QStringLiteral("Other")}));
    // The byte is 5 although the list says "Other"; the refresh below names the entry from its
    // stored code again.
    QCOMPARE(h.bytes(4, 4), (Bytes{0xE3, 0x0D, 0xC1, 0x05}));
    Editor(h)->RefreshControlsValues();
    QCOMPARE(list->item(1)->text(), QStringLiteral("1920x1080i 60Hz 16:9"));
  }

  void fullListAndFullBlock() {
    // 30 entries: the adds do nothing and say nothing.
    Bytes full(32, 0x01);
    // 0xFF is tag 7 with the largest length, 31: one byte for the extended tag leaves room for 30
    // entries.
    full[0] = 0xFF;
    full[1] = 0x0D;
    Window h(ImageWith(full));
    QVERIFY(Editor(h) != nullptr);
    W<QPushButton>(h, "buttonAddVIC")->click();
    W<QPushButton>(h, "buttonAddDTD")->click();
    QVERIFY(h.dialogs.shown.isEmpty());
    QCOMPARE(W<QListWidget>(h, "listBoxVFPDB")->count(), 30);

    // A block with no free byte: the free-space message, nothing changes.
    const Bytes packed = ImageLeaving({0xE1, 0x0D}, 0);
    QVERIFY(!packed.empty());
    Window g(packed);
    QVERIFY(Editor(g) != nullptr);
    // With an empty list and no free byte, the refusal can come from the space check alone, not
    // from the limit of 30 entries.
    QCOMPARE(FreeSpace(packed), 0);
    const auto before = g.block();
    W<QPushButton>(g, "buttonAddVIC")->click();
    QCOMPARE(g.dialogs.shown.size(), 1);
    QCOMPARE(g.dialogs.shown.first().caption, QStringLiteral("Information"));
    QVERIFY(g.dialogs.shown.first().text.startsWith(QStringLiteral("No enough empty space")));
    QCOMPARE(g.block(), before);
    QCOMPARE(W<QListWidget>(g, "listBoxVFPDB")->count(), 0);
  }
};

// The widgets need a QApplication, which this macro creates before it runs the slots. The moc
// include must follow the class, because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(VFPEditorTest)
#include "vfp_editor_test.moc"
