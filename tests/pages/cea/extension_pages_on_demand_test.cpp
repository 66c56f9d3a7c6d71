// A large image of real CTA blocks: the extension tabs are all there at once, but a page is
// built only when its tab is shown, and an editor only when its tab in the page is; what the
// user then edits is written as with every page built, and the window's roads (the version
// switch, a removal) give the same image whether the pages were built or not.
#include <QCheckBox>

#include "CEATestSupport.h"
#include "common/repeated_cta.h"

using namespace CEATest;
using namespace WindowTest;

namespace {

constexpr int kFixed = 4;

// The TV's block holds no detailed timing descriptor; its data blocks' tabs, in write order.
const QStringList kTVTabs = {"VideoDataTabPage0",        "AudioTabPage0",           "SpeakerAllocTabPage0",
                             "VendorSpecTabPage0",       "VendorSpecTabPage1",      "VideoCapTabPage0",
                             "VendorSpecVideoTabPage0",  "VendorSpecVideoTabPage1", "ColorimetryTabPage0",
                             "Y420CMTabPage0",           "VendorAudioSpecTabPage0", "HDRStaticMetadataTabPage0"};

int BuiltPages(const MainForm& form) {
  int built = 0;
  for (int k = 0; k < static_cast<int>(form.mpCEAExtensionTable_X.size()); ++k) built += form.builtCEAExtensionPage(k) != nullptr;
  return built;
}

int BuiltEditors(const CEAExtension* page) {
  int built = 0;
  for (int t = 0; t < page->tabControlCEA()->count(); ++t) built += page->builtEditorAt(t) != nullptr;
  return built;
}

int TabOf(const CEAExtension* page, const QString& name) { return TabNames(page->tabControlCEA()).indexOf(name); }

// The speaker allocation block's "FC" box of page k (its editor built if need be).
QCheckBox* FrontCentre(const Window& w, int k) { return w.find<QCheckBox>("checkBoxCEA_SPKALLOC_FC", k); }

// `image` with extension k's speaker allocation "FC" flipped, as the codec writes it.
Bytes WithFrontCentreFlipped(Bytes image, uint8_t k) {
  _CEAEXTENSION record = RecordOf(image, k);
  record.pSpeakerAllocBlock_X.at(0).FC_B ^= 1;
  SetCEAExtension(image.data(), &record, static_cast<uint32_t>(image.size()));
  return image;
}

}  // namespace

class ExtensionPagesOnDemandTest : public QObject {
  Q_OBJECT
private slots:
  void onlyWhatIsShownIsBuiltAndAnEditThereIsSaved() {
    const Bytes image = kestrune::test::RepeatedCTAImage(64);
    QVERIFY(!image.empty());
    Window w;
    MainForm& form = w.form;
    form.show();
    form.HexaViewer_CheckedChanged(true);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    w.open(image);
    QApplication::processEvents();
    const Bytes loaded = w.image();

    // Every tab and caption is there; no page is.
    QTabWidget* tabs = form.tabControlGen();
    QCOMPARE(tabs->count(), kFixed + 63);
    QCOMPARE(tabs->tabText(kFixed), QStringLiteral("CTA Extension 1"));
    QCOMPARE(tabs->tabText(kFixed + 62), QStringLiteral("CTA Extension 63"));
    QCOMPARE(BuiltPages(form), 0);

    // Showing extension 6 builds its page, with its whole tab bar and the first tab's editor.
    tabs->setCurrentIndex(kFixed + 5);
    QApplication::processEvents();
    CEAExtension* page = form.builtCEAExtensionPage(5);
    QVERIFY(page != nullptr);
    QCOMPARE(BuiltPages(form), 1);
    QCOMPARE(TabNames(page->tabControlCEA()), kTVTabs);
    QCOMPARE(BuiltEditors(page), 1);
    QVERIFY(page->builtEditorAt(0) != nullptr);
    // The captions are those of a page built whole.
    QCOMPARE(TabTexts(page->tabControlCEA()), TabTexts(form.ceaExtensionPage(6)->tabControlCEA()));

    // The speaker allocation tab: its editor is built when shown, and a click there is saved.
    const int speakers = TabOf(page, QStringLiteral("SpeakerAllocTabPage0"));
    QVERIFY(page->builtEditorAt(speakers) == nullptr);
    page->tabControlCEA()->setCurrentIndex(speakers);
    QApplication::processEvents();
    QCOMPARE(BuiltEditors(page), 2);
    auto* fc = page->builtEditorAt(speakers)->findChild<QCheckBox*>(QStringLiteral("checkBoxCEA_SPKALLOC_FC"));
    QVERIFY(fc != nullptr && fc->isVisible());
    QTest::mouseClick(fc, Qt::LeftButton, {}, QPoint(fc->height() / 2, fc->height() / 2));
    QCOMPARE(w.save(), WithFrontCentreFlipped(loaded, 5));
    QCOMPARE(BuiltPages(form), 2);
    QVERIFY(w.dialogs.shown.isEmpty());
  }

  void theRoadsGiveTheSameImageWithPagesBuiltOrNot_data() {
    QTest::addColumn<bool>("versionSwitch");
    QTest::newRow("version switch") << true;
    QTest::newRow("removal") << false;
  }

  void theRoadsGiveTheSameImageWithPagesBuiltOrNot() {
    QFETCH(bool, versionSwitch);
    const Bytes image = kestrune::test::RepeatedCTAImage(16);
    QVERIFY(!image.empty());
    Window unbuilt(image, QStringLiteral("unbuilt.bin"));
    Window built(image, QStringLiteral("built.bin"));
    // The window made last holds the dialogs seam: its dialogs answer both windows.
    ScriptedDialogs& dialogs = built.dialogs;
    for (int k = 0; k < 15; ++k) QVERIFY(built.page(k) != nullptr);
    QCOMPARE(BuiltPages(unbuilt.form), 0);

    for (Window* w : {&unbuilt, &built}) {
      if (versionSwitch) {
        dialogs.answers.push_back(QMessageBox::Yes);
        Action(w->form, "toolStripMenuItem13")->trigger();
      } else {
        w->form.RemoveCEAExtension(3);
      }
    }
    QVERIFY(dialogs.shown.size() == (versionSwitch ? 2 : 0));
    QCOMPARE(BuiltPages(unbuilt.form), 0);
    QCOMPARE(unbuilt.image(), built.image());
    QCOMPARE(TabTexts(unbuilt.form.tabControlGen()), TabTexts(built.form.tabControlGen()));
    QCOMPARE(TabNames(unbuilt.form.tabControlGen()), TabNames(built.form.tabControlGen()));

    // The pages around and behind the removed one edit their own blocks, whether they were
    // built before the road or only now.
    Bytes expected = built.image();
    for (int k : {2, 3, 13}) expected = WithFrontCentreFlipped(expected, static_cast<uint8_t>(k));
    for (const Window* w : {&unbuilt, &built}) {
      for (int k : {2, 3, 13}) {
        QCheckBox* fc = FrontCentre(*w, k);
        QVERIFY(fc != nullptr);
        fc->click();
      }
      QCOMPARE(w->image(), expected);
    }
    QVERIFY(built.checksumsRight());
  }
};

QTEST_MAIN(ExtensionPagesOnDemandTest)
#include "extension_pages_on_demand_test.moc"
