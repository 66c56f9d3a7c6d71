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
using Bytes = std::vector<uint8_t>;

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
QCheckBox* FrontCentre(const MainForm& form, int k) {
  CEAExtension* page = form.ceaExtensionPage(k);
  return page != nullptr ? page->findChild<QCheckBox*>(QStringLiteral("checkBoxCEA_SPKALLOC_FC")) : nullptr;
}

// `image` with extension k's speaker allocation "FC" flipped, as the codec writes it.
Bytes WithFrontCentreFlipped(Bytes image, uint8_t k) {
  const auto size = static_cast<uint32_t>(image.size());
  _CEAEXTENSION record;
  GetCEAExtension(image.data(), size, k, &record);
  record.pSpeakerAllocBlock_X.at(0).FC_B ^= 1;
  SetCEAExtension(image.data(), &record, size);
  return image;
}

}  // namespace

class ExtensionPagesOnDemandTest : public QObject {
  Q_OBJECT
private slots:
  void onlyWhatIsShownIsBuiltAndAnEditThereIsSaved() {
    const Bytes image = kestrune::test::RepeatedCTAImage(64);
    if (image.empty()) QSKIP("no corpus");
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm form;
    form.show();
    form.HexaViewer_CheckedChanged(true);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    OpenImage(form, dialogs, dir, image);
    QApplication::processEvents();
    const Bytes loaded = Image(form);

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
    QCOMPARE(form.SaveEDID(false), MainForm::SaveOutcome::Written);
    QCOMPARE(ReadFile(form.fileName()), WithFrontCentreFlipped(loaded, 5));
    QCOMPARE(BuiltPages(form), 2);
    QVERIFY(dialogs.shown.isEmpty());
  }

  void theRoadsGiveTheSameImageWithPagesBuiltOrNot_data() {
    QTest::addColumn<bool>("versionSwitch");
    QTest::newRow("version switch") << true;
    QTest::newRow("removal") << false;
  }

  void theRoadsGiveTheSameImageWithPagesBuiltOrNot() {
    QFETCH(bool, versionSwitch);
    const Bytes image = kestrune::test::RepeatedCTAImage(16);
    if (image.empty()) QSKIP("no corpus");
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainForm unbuilt;
    MainForm built;
    OpenImage(unbuilt, dialogs, dir, image, QStringLiteral("unbuilt.bin"));
    OpenImage(built, dialogs, dir, image, QStringLiteral("built.bin"));
    for (int k = 0; k < 15; ++k) QVERIFY(built.ceaExtensionPage(k) != nullptr);
    QCOMPARE(BuiltPages(unbuilt), 0);

    for (MainForm* form : {&unbuilt, &built}) {
      if (versionSwitch) {
        dialogs.answers.push_back(QMessageBox::Yes);
        Action(*form, "toolStripMenuItem13")->trigger();
      } else {
        form->RemoveCEAExtension(3);
      }
    }
    QVERIFY(dialogs.shown.size() == (versionSwitch ? 2 : 0));
    QCOMPARE(BuiltPages(unbuilt), 0);
    QCOMPARE(Image(unbuilt), Image(built));
    QCOMPARE(TabTexts(unbuilt.tabControlGen()), TabTexts(built.tabControlGen()));
    QCOMPARE(TabNames(unbuilt.tabControlGen()), TabNames(built.tabControlGen()));

    // The pages around and behind the removed one edit their own blocks, whether they were
    // built before the road or only now.
    Bytes expected = Image(built);
    for (int k : {2, 3, 13}) expected = WithFrontCentreFlipped(expected, static_cast<uint8_t>(k));
    for (MainForm* form : {&unbuilt, &built}) {
      for (int k : {2, 3, 13}) {
        QCheckBox* fc = FrontCentre(*form, k);
        QVERIFY(fc != nullptr);
        fc->click();
      }
      QCOMPARE(Image(*form), expected);
    }
    QVERIFY(ChecksumsRight(built));
  }
};

QTEST_MAIN(ExtensionPagesOnDemandTest)
#include "extension_pages_on_demand_test.moc"
