// Removing an extension or a data block while one of its boxes holds typed input: the tab and
// its widgets go before the record or element, so the input is dropped and never written into
// the extension or data block that takes the removed one's index.
#include <QLineEdit>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "pages/cea/CEAPageKind.h"

using namespace CEATest;

namespace {

constexpr int kFixed = 4;

}  // namespace

class ExtensionRemovalOrderTest : public QObject {
  Q_OBJECT
private slots:
  void removingAnExtensionDropsItsTypedNativeCount() {
    Window w;
    QVERIFY(w.show());
    // Two revision 2 extensions told apart by their flags and native counts.
    w.open(ImageOf(4, {CTABlock(2, 0, 0x81), CTABlock(2, 0, 0x43)}));
    const Bytes survivor = w.block(2);
    QTabWidget* tabs = w.form.tabControlGen();
    tabs->setCurrentIndex(kFixed);
    QApplication::processEvents();
    auto* native = w.form.builtCEAExtensionPage(0)->findChild<QSpinBox*>(QStringLiteral("numericUpDownNumberNative"));
    QVERIFY(native != nullptr && native->isVisible());
    QVERIFY(TypeNumber(native, QStringLiteral("9")));

    // The removal goes straight to the record, as the close mark's Yes does.
    w.form.RemoveCEAExtension(0);
    QApplication::processEvents();
    QCOMPARE(w.form.mpCEAExtensionTable_X.size(), std::size_t{1});
    QCOMPARE(w.block(1), survivor);
    QCOMPARE(w.record().NativeDTDNb_UB, uint8_t{3});
    QVERIFY(w.dialogs.shown.isEmpty());
  }

  void removingADataBlockDropsItsTypedValue() {
    Window w;
    QVERIFY(w.show());
    // Two audio blocks: L-PCM with 2 channels, then L-PCM with 6 channels.
    w.open(ImageWith({0x23, 0x09, 0x07, 0x07, 0x23, 0x0D, 0x07, 0x07}));
    w.form.tabControlGen()->setCurrentIndex(kFixed);
    QApplication::processEvents();
    CEAExtension* page = w.form.builtCEAExtensionPage(0);
    QVERIFY(page != nullptr);
    page->tabControlCEA()->setCurrentIndex(0);
    QApplication::processEvents();
    auto* channels = page->editorAt(0)->findChild<QSpinBox*>(QStringLiteral("numericUpDownChannelNb"));
    QVERIFY(channels != nullptr && channels->isVisible());
    QVERIFY(TypeNumber(channels, QStringLiteral("8")));

    page->RemoveDataBlock(CEAPageKinds()[1], 0);
    QApplication::processEvents();
    // The second block, now the only one, keeps its 6 channels.
    QCOMPARE(w.dataBlocks(), (Bytes{0x23, 0x0D, 0x07, 0x07}));
    QVERIFY(w.dialogs.shown.isEmpty());
  }
};

QTEST_MAIN(ExtensionRemovalOrderTest)
#include "extension_removal_order_test.moc"
