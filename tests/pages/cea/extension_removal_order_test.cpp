// Removing an extension or a data block while one of its boxes holds typed input: the tab and
// its widgets go before the record or element, so the input is dropped and never written into
// the extension or data block that takes the removed one's index.
#include <QLineEdit>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "CEAPageKind.h"

using namespace CEATest;
using namespace WindowTest;

namespace {

constexpr int kFixed = 4;

// Clicks into a spin box and types `text` over its value, leaving it uncommitted.
void TypeInto(QSpinBox* box, const QString& text) {
  QVERIFY(box != nullptr && box->isVisible());
  auto* edit = box->findChild<QLineEdit*>();
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
  QVERIFY(box->hasFocus());
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, text);
}

}  // namespace

class ExtensionRemovalOrderTest : public QObject {
  Q_OBJECT
private slots:
  void removingAnExtensionDropsItsTypedNativeCount() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Two revision 2 extensions told apart by their flags and native counts.
    OpenImage(form, dialogs, dir, ImageOf(4, {CTABlock(2, 0, 0x81), CTABlock(2, 0, 0x43)}));
    const std::vector<uint8_t> survivor = Block(form, 2);
    QTabWidget* tabs = form.tabControlGen();
    tabs->setCurrentIndex(kFixed);
    QApplication::processEvents();
    TypeInto(form.builtCEAExtensionPage(0)->findChild<QSpinBox*>(QStringLiteral("numericUpDownNumberNative")),
             QStringLiteral("9"));

    // The removal goes straight to the record, as the close mark's Yes does.
    form.RemoveCEAExtension(0);
    QApplication::processEvents();
    QCOMPARE(form.mpCEAExtensionTable_X.size(), std::size_t{1});
    QCOMPARE(Block(form, 1), survivor);
    QCOMPARE(form.mpCEAExtensionTable_X[0].NativeDTDNb_UB, uint8_t{3});
    QVERIFY(dialogs.shown.isEmpty());
  }

  void removingADataBlockDropsItsTypedValue() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Two audio blocks: L-PCM with 2 channels, then L-PCM with 6 channels.
    std::vector<uint8_t> block = CTABlock(3, 12, 0x00, {0x23, 0x09, 0x07, 0x07, 0x23, 0x0D, 0x07, 0x07});
    OpenImage(form, dialogs, dir, ImageOf(4, {block}));
    form.tabControlGen()->setCurrentIndex(kFixed);
    QApplication::processEvents();
    CEAExtension* page = form.builtCEAExtensionPage(0);
    QVERIFY(page != nullptr);
    page->tabControlCEA()->setCurrentIndex(0);
    QApplication::processEvents();
    TypeInto(page->editorAt(0)->findChild<QSpinBox*>(QStringLiteral("numericUpDownChannelNb")), QStringLiteral("8"));

    page->RemoveDataBlock(CEAPageKinds()[1], 0);
    QApplication::processEvents();
    // The second block, now the only one, keeps its 6 channels.
    QCOMPARE(CEAEditorTest::DataBlocks(form), (std::vector<uint8_t>{0x23, 0x0D, 0x07, 0x07}));
    QVERIFY(dialogs.shown.isEmpty());
  }
};

QTEST_MAIN(ExtensionRemovalOrderTest)
#include "extension_removal_order_test.moc"
