// The HDR dynamic metadata editor: the supported and available lists built from the block,
// adding and removing types, and descriptors the type table does not describe kept as read.
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "pages/cea/CEAHDRDynamicMetadata.h"

using namespace CEATest;

namespace {

const QString k10 = QStringLiteral("SMPTE ST 2094-10 HDR Dynamic Metadata Set");
const QString k20 = QStringLiteral("SMPTE ST 2094-20 HDR Dynamic Metadata Set");
const QString k30 = QStringLiteral("SMPTE ST 2094-30 HDR Dynamic Metadata Set");
const QString k40 = QStringLiteral("SMPTE ST 2094-40 HDR Dynamic Metadata Set");
const QString kOverlay = QStringLiteral("Graphics Overlay Flag");

template <typename T>
T* W(const Window& h, const char* name) {
  return Find<T>(h.editor<CEAHDRDynamicMetadata>("HDRDynamicMetadataControl0"), name);
}

QListWidget* Available(const Window& h) { return W<QListWidget>(h, "listBoxInfoFrameTypeCodes"); }
QListWidget* Supported(const Window& h) { return W<QListWidget>(h, "listBoxSupportedType"); }

QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

void Select(QListWidget* list, const QString& text) {
  const auto items = list->findItems(text, Qt::MatchExactly);
  QVERIFY2(!items.isEmpty(), qPrintable(text));
  list->setCurrentItem(items.first());
}

void Add(const Window& h, const QString& type) {
  Select(Available(h), type);
  W<QPushButton>(h, "buttonAdd")->click();
}

void Remove(const Window& h, const QString& type) {
  Select(Supported(h), type);
  W<QPushButton>(h, "buttonRemove")->click();
}

}  // namespace

class HDRDynamicMetadataEditorTest : public QObject {
  Q_OBJECT
private slots:
  void aLoadedBlockFillsBothListsAndIsNotRewritten() {
    Window h(ImageWith({0xE8, 0x07, 0x02, 0x03, 0x00, 0x03, 0x04, 0x00, 0x05}));
    QCOMPARE(Texts(Supported(h)), (QStringList{k30, k40}));
    QCOMPARE(Texts(Available(h)), (QStringList{k10, k20, kOverlay}));
    QCOMPARE(W<QSpinBox>(h, "numericUpDownType4Version")->value(), 5);
    for (const char* g : {"groupBoxST209410", "groupBoxST209420", "groupBoxST209440", "groupBoxGraphicsOverlay"})
      QVERIFY2(!W<QGroupBox>(h, g)->isEnabled(), g);
    QVERIFY(!h.form.isModified());
  }

  void removingAndAddingBackGivesTheSameBytes() {
    Window h(ImageWith({0xE5, 0x07, 0x03, 0x01, 0x00, 0x02}));
    QCOMPARE(Texts(Supported(h)), QStringList{k10});
    QCOMPARE(W<QSpinBox>(h, "numericUpDownType1Version")->value(), 2);
    Remove(h, k10);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E1 07"));
    QCOMPARE(Texts(Available(h)).last(), k10);
    Select(Available(h), k10);
    QVERIFY(W<QGroupBox>(h, "groupBoxST209410")->isEnabled());
    QVERIFY(!W<QGroupBox>(h, "groupBoxST209420")->isEnabled());
    W<QPushButton>(h, "buttonAdd")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E5 07 03 01 00 02"));
    QVERIFY(!W<QGroupBox>(h, "groupBoxST209410")->isEnabled());
    QVERIFY(!Texts(Available(h)).contains(k10));
  }

  void aTypeLoadedTwiceIsOfferedOnlyWhenBothAreGone() {
    Window h(ImageWith({0xE7, 0x07, 0x02, 0x03, 0x00, 0x02, 0x03, 0x00}));
    QCOMPARE(Texts(Supported(h)), (QStringList{k30, k30}));
    QVERIFY(!Texts(Available(h)).contains(k30));
    Remove(h, k30);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E4 07 02 03 00"));
    QCOMPARE(Texts(Supported(h)), QStringList{k30});
    QVERIFY(!Texts(Available(h)).contains(k30));
    Remove(h, k30);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E1 07"));
    QCOMPARE(Texts(Available(h)).count(k30), 1);
  }

  void addedTypesTakeTheirFlagsFromTheirBoxes() {
    Window h(ImageWith({0xE1, 0x07}));
    Select(Available(h), k20);
    W<QSpinBox>(h, "numericUpDownSpecVersion")->setValue(3);
    W<QSpinBox>(h, "numericUpDownSLHDRMode")->setValue(2);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E1 07"));  // the boxes do not commit
    W<QPushButton>(h, "buttonAdd")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E5 07 03 02 00 23"));
    Add(h, k30);
    Add(h, kOverlay);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("EC 07 03 02 00 23 02 03 00 03 00 01 00"));
    Remove(h, k30);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E9 07 03 02 00 23 03 00 01 00"));
    // Nothing selected: neither button does anything.
    const Bytes before = h.dataBlocks();
    W<QPushButton>(h, "buttonAdd")->click();
    W<QPushButton>(h, "buttonRemove")->click();
    QCOMPARE(h.dataBlocks(), before);
  }

  void descriptorsOutsideTheTableAreKeptAsRead() {
    // A type the table does not name, a ST 2094-20 byte with version 0, and a ST 2094-10
    // byte with reserved bits: none of them changes when another type is added.
    Window h(ImageWith({0xED, 0x07, 0x03, 0x05, 0x00, 0x77, 0x03, 0x02, 0x00, 0x20, 0x03, 0x01, 0x00, 0xF3}));
    QCOMPARE(Texts(Supported(h)), (QStringList{QStringLiteral("Metadata type 0x0005"), k20, k10}));
    QCOMPARE(W<QSpinBox>(h, "numericUpDownSpecVersion")->value(), 1);
    QCOMPARE(W<QSpinBox>(h, "numericUpDownType1Version")->value(), 3);
    Add(h, k30);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("F0 07 03 05 00 77 03 02 00 20 03 01 00 F3 02 03 00"));
    // The unnamed type leaves the block when removed and goes to no list.
    Remove(h, QStringLiteral("Metadata type 0x0005"));
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("EC 07 03 02 00 20 03 01 00 F3 02 03 00"));
    QCOMPARE(Texts(Available(h)), (QStringList{k40, kOverlay}));
  }

  void aLongerDescriptorAndTheBytesAfterTheDescriptorsStayThroughTheLists() {
    // ST 2094-40 read with a length byte of 4 (one byte past its version), then two bytes no
    // descriptor takes: adding and removing other types moves neither.
    Window h(ImageWith({0xE8, 0x07, 0x04, 0x04, 0x00, 0x04, 0x04, 0x01, 0x01}));
    QCOMPARE(Texts(Supported(h)), QStringList{k40});
    QVERIFY(!h.form.isModified());
    Add(h, k30);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("EB 07 04 04 00 04 04 02 03 00 01 01"));
    Remove(h, k30);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E8 07 04 04 00 04 04 01 01"));
    // Removed, the descriptor takes its extra byte with it; the bytes after it stay.
    Remove(h, k40);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E3 07 01 01"));
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void aTypePastTheBlocksLengthIsRefused() {
    // A descriptor read with 26 bytes after its length byte leaves the 5-bit length room for one
    // descriptor of two bytes (ST 2094-30), not for one of three.
    Bytes block = {0xFC, 0x07, 0x1A, 0x04, 0x00, 0x01};
    block.insert(block.end(), 23, 0x00);
    Window h(ImageWith(block));
    QCOMPARE(Texts(Supported(h)), QStringList{k40});
    Add(h, k10);
    QCOMPARE(h.dialogs.texts(), QStringList{kNoSpaceCTA});
    QVERIFY(!h.form.isModified());
    h.dialogs.shown.clear();
    Add(h, k30);
    QVERIFY(h.dialogs.shown.isEmpty());
    QCOMPARE(h.dataBlocks().size(), std::size_t{32});
    QCOMPARE(h.dataBlocks()[0], uint8_t{0xFF});
  }

  void addingAsksForTheWholeDescriptor() {
    // Unrecognised blocks leave three free bytes: enough for ST 2094-30, not for ST 2094-40.
    const Bytes image = ImageLeaving({0xE1, 0x07}, 3);
    QVERIFY(!image.empty());
    Window h(image);
    QCOMPARE(GetCEAEmptySpace(&h.record()), uint8_t{3});
    Add(h, k40);
    QCOMPARE(h.dialogs.texts(), QStringList{kNoSpaceCTA});
    QVERIFY(Texts(Supported(h)).isEmpty());
    QVERIFY(!h.form.isModified());
    Add(h, k30);
    QCOMPARE(Texts(Supported(h)), QStringList{k30});
    QCOMPARE(h.dialogs.shown.size(), 1);
    QCOMPARE(GetCEAEmptySpace(&h.record()), uint8_t{0});
    QVERIFY(h.form.isModified());
  }

  void aBlockAddedOnThePageOffersEveryType() {
    Window h(ImageWith(Bytes{}));
    h.page()->AddDataBlock(18);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E1 07"));
    QCOMPARE(Texts(Available(h)), (QStringList{k10, k20, k30, k40, kOverlay}));
    QVERIFY(Texts(Supported(h)).isEmpty());
    Add(h, k40);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("E5 07 03 04 00 00"));
  }
};

QTEST_MAIN(HDRDynamicMetadataEditorTest)
#include "hdrdynamicmetadata_editor_test.moc"
