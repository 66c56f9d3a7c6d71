// The detailed timing tab of an extension: the selector over the extension's descriptors,
// field edits through their checks, the page's "+" and "-", and the bytes each writes.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "DetailedTimingEditor.h"
#include "CEATestSupport.h"
#include "CEADetailedTiming.h"

using namespace VideoEditorsTest;

namespace {

const Bytes k1080p = {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58,
                      0x2C, 0x45, 0x00, 0x0F, 0x48, 0x42, 0x00, 0x00, 0x1E};
const Bytes k720p = {0x01, 0x1D, 0x00, 0x72, 0x51, 0xD0, 0x1E, 0x20, 0x6E,
                     0x28, 0x55, 0x00, 0x0F, 0x48, 0x42, 0x00, 0x00, 0x1E};

// A revision 2 extension whose descriptors start at byte 4.
std::vector<uint8_t> ImageWithTimings(const std::vector<Bytes>& dtds, uint8_t revision = 2) {
  std::vector<uint8_t> block = CEATest::CTABlock(revision, dtds.empty() ? (revision == 3 ? 4 : 0) : 4, 0x00);
  std::size_t at = 4;
  for (const Bytes& d : dtds) {
    std::copy(d.begin(), d.end(), block.begin() + static_cast<std::ptrdiff_t>(at));
    at += d.size();
  }
  return CEATest::ImageOf(4, {block});
}

struct TimingFixture : Fixture {
  CEADetailedTiming* dt() const { return qobject_cast<CEADetailedTiming*>(editor); }
  QLineEdit* box(const char* name) const { return child<QLineEdit>(name); }
  // Types `text` into the box and leaves it.
  bool enter(const char* name, const QString& text) {
    box(name)->setText(text);
    return form.validation().validate(box(name));
  }
  QPushButton* pageButton(const char* name) const { return page()->findChild<QPushButton*>(QLatin1String(name)); }
};

}  // namespace

class DetailedTimingEditorTest : public QObject {
  Q_OBJECT
private slots:
  void theSelectorShowsEachDescriptor() {
    TimingFixture f;
    QVERIFY(f.open(ImageWithTimings({k1080p, k720p}), QStringLiteral("DTTabPage")));
    QVERIFY(f.dt() != nullptr);
    QCOMPARE(f.editor->objectName(), QStringLiteral("DTControl"));
    QComboBox* selector = f.dt()->selector();
    QCOMPARE(selector->count(), 2);
    QCOMPARE(selector->currentIndex(), 0);
    QCOMPARE(f.box("textBoxPxlClk")->text(), QStringLiteral("148.50"));
    QCOMPARE(f.box("textBoxHActPxl")->text(), QStringLiteral("1920"));
    QCOMPARE(f.child<QLabel>("labelHClockValue")->text(), QStringLiteral("67.50 kHz"));
    QCOMPARE(f.child<QLabel>("labelVClockValue")->text(), QStringLiteral("60.00 Hz"));
    QCOMPARE(f.child<QCheckBox>("checkBoxSyncOption1")->text(), QStringLiteral("V. Sync Polarity (+)"));
    selector->setCurrentIndex(1);
    QCOMPARE(f.box("textBoxPxlClk")->text(), QStringLiteral("74.25"));
    QCOMPARE(f.box("textBoxHActPxl")->text(), QStringLiteral("1280"));
    QVERIFY(!f.form.isModified());
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void editsWriteTheSelectedDescriptorOnly() {
    struct Case {
      const char* name;
      const char* box;
      QString text;
      std::size_t offset;  // within the second descriptor
      Bytes expected;
    };
    const Case cases[] = {
        {"pixel clock", "textBoxPxlClk", QStringLiteral("655.35"), 0, {0xFF, 0xFF}},
        {"active pixels", "textBoxHActPxl", QStringLiteral("1366"), 2, {0x56, 0x72, 0x51}},
        {"vertical porch", "textBoxVFPorch", QStringLiteral("63"), 10, {0xF5}},
        {"border", "textBoxVBorder", QStringLiteral("255"), 16, {0xFF}},
    };
    for (const Case& c : cases) {
      TimingFixture f;
      QVERIFY(f.open(ImageWithTimings({k1080p, k720p}), QStringLiteral("DTTabPage")));
      f.dt()->selector()->setCurrentIndex(1);
      QVERIFY2(f.enter(c.box, c.text), c.name);
      QVERIFY2(f.bytes(4, 18) == k1080p, c.name);
      QVERIFY2(f.bytes(22 + c.offset, c.expected.size()) == c.expected, c.name);
      QVERIFY(CEATest::ChecksumsRight(f.form));
      QVERIFY2(f.dialogs.shown.isEmpty(), c.name);
    }
  }

  void refusedTextsAreResetAndNotWritten() {
    const struct {
      const char* box;
      QString text;
      QString reset;
    } cases[] = {
        {"textBoxPxlClk", QStringLiteral("0.015"), QStringLiteral("1.00")},
        {"textBoxHActPxl", QStringLiteral("5000"), QStringLiteral("0")},
        {"textBoxVSyncWidth", QStringLiteral("64"), QStringLiteral("0")},
    };
    for (const auto& c : cases) {
      TimingFixture f;
      QVERIFY(f.open(ImageWithTimings({k1080p}), QStringLiteral("DTTabPage")));
      const auto before = CEATest::Block(f.form, 1);
      QVERIFY(!f.enter(c.box, c.text));
      QCOMPARE(f.dialogs.shown.size(), 1);
      QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Format error"));
      QCOMPARE(f.box(c.box)->text(), c.reset);
      QCOMPARE(CEATest::Block(f.form, 1), before);
    }
  }

  void aClickNeverWritesUncheckedText() {
    TimingFixture f;
    QVERIFY(f.open(ImageWithTimings({k1080p}), QStringLiteral("DTTabPage")));
    const auto before = CEATest::Block(f.form, 1);
    f.box("textBoxHActPxl")->setText(QStringLiteral("9999"));
    f.child<QCheckBox>("checkBoxinterlaced")->click();
    QCOMPARE(CEATest::Block(f.form, 1), before);
    QVERIFY(f.dialogs.shown.isEmpty());
    // The widgets show the record again, not a click that was not written.
    QVERIFY(!f.child<QCheckBox>("checkBoxinterlaced")->isChecked());
    QCOMPARE(f.box("textBoxHActPxl")->text(), QStringLiteral("1920"));
    // With sound text the same click is written.
    f.child<QCheckBox>("checkBoxinterlaced")->click();
    QCOMPARE(f.bytes(4 + 17, 1), Bytes{0x9E});
  }

  void aClickRightAfterARefusalWritesNothing() {
    TimingFixture f;
    QVERIFY(f.open(ImageWithTimings({k1080p}), QStringLiteral("DTTabPage")));
    f.form.show();
    f.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    f.form.tabControlGen()->setCurrentIndex(4);
    const auto before = CEATest::Block(f.form, 1);
    QLineEdit* active = f.box("textBoxHActPxl");
    active->setFocus(Qt::OtherFocusReason);
    QVERIFY(active->hasFocus());
    active->setText(QStringLiteral("5000"));
    // The press moves the focus first: the check refuses and resets the box, then the click lands.
    auto* interlaced = f.child<QCheckBox>("checkBoxinterlaced");
    interlaced->setFocus(Qt::MouseFocusReason);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Format error"));
    interlaced->click();
    QCOMPARE(CEATest::Block(f.form, 1), before);
    QVERIFY(!interlaced->isChecked());
    QCOMPARE(active->text(), QStringLiteral("1920"));
  }

  void theSyncKindSetsTheOptionCaptionsAndCommits() {
    TimingFixture f;
    QVERIFY(f.open(ImageWithTimings({k1080p}), QStringLiteral("DTTabPage")));
    f.child<QRadioButton>("radioButtonAnalogDef")->click();
    QCOMPARE(f.child<QCheckBox>("checkBoxSyncOption1")->text(), QStringLiteral("Serrations"));
    QCOMPARE(f.child<QCheckBox>("checkBoxSyncOption2")->text(), QStringLiteral("On RGB"));
    // Analog; the two option boxes keep their ticks and now mean serrations and sync on RGB.
    QCOMPARE(f.bytes(4 + 17, 1), Bytes{0x06});
  }

  void thePageButtonsKeepTheTabInStep() {
    TimingFixture f;
    QVERIFY(f.open(ImageWithTimings({k1080p, k720p}), QStringLiteral("DTTabPage")));
    QPushButton* remove = f.pageButton("buttonRemoveDTDesc");
    QVERIFY(remove->isEnabled());
    remove->click();  // the second one goes, although the first is shown
    QCOMPARE(f.bytes(4, 18), k1080p);
    QCOMPARE(f.bytes(22, 18), Bytes(18, 0));
    QCOMPARE(f.dt()->selector()->count(), 1);
    remove->click();
    QVERIFY(f.editorOf(QStringLiteral("DTTabPage")) == nullptr);
    QVERIFY(!remove->isEnabled());
    QCOMPARE(f.bytes(2, 1), Bytes{0});
  }

  void aFirstDescriptorAddedIsEditable() {
    TimingFixture f;
    QVERIFY(!f.open(ImageWithTimings({}, 3), QStringLiteral("DTTabPage")));
    CEAExtension* page = f.page();
    page->AddDataBlock(0);  // a video block first: the new tab must come last
    f.pageButton("buttonAddDtDesc")->click();
    QCOMPARE(CEATest::TabNames(page->tabControlCEA()).last(), QStringLiteral("DTTabPage"));
    f.editor = f.editorOf(QStringLiteral("DTTabPage"));
    QVERIFY(f.dt() != nullptr);
    QCOMPARE(f.bytes(2, 1), Bytes{6});
    QCOMPARE(f.bytes(6, 3), (Bytes{0x64, 0x00, 0x00}));
    QCOMPARE(f.dt()->selector()->currentIndex(), 0);
    QCOMPARE(f.box("textBoxPxlClk")->text(), QStringLiteral("1.00"));
    QVERIFY(f.enter("textBoxHActPxl", QStringLiteral("640")));
    QCOMPARE(f.bytes(6, 5), (Bytes{0x64, 0x00, 0x80, 0x00, 0x20}));
    QVERIFY(f.dialogs.shown.isEmpty());
  }
};

QTEST_MAIN(DetailedTimingEditorTest)
#include "detailedtiming_editor_test.moc"
