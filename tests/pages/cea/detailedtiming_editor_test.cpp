// The detailed timing tab of an extension: the selector over the extension's descriptors,
// field edits through their checks, the page's "+" and "-", and the bytes each writes.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "CEATestSupport.h"
#include "pages/base/DetailedTimingEditor.h"
#include "pages/cea/CEADetailedTiming.h"

using namespace CEATest;

namespace {

const Bytes k1080p = {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58,
                      0x2C, 0x45, 0x00, 0x0F, 0x48, 0x42, 0x00, 0x00, 0x1E};
const Bytes k720p = {0x01, 0x1D, 0x00, 0x72, 0x51, 0xD0, 0x1E, 0x20, 0x6E,
                     0x28, 0x55, 0x00, 0x0F, 0x48, 0x42, 0x00, 0x00, 0x1E};

// A revision 2 extension (no data blocks) whose descriptors start at byte 4.
Bytes ImageWithTimings(std::initializer_list<Bytes> dtds, uint8_t revision = 2) {
  Extension e{{}, {}, revision};
  for (const Bytes& d : dtds) e.timings.insert(e.timings.end(), d.begin(), d.end());
  return ImageWith(e);
}

CEADetailedTiming* Editor(const Window& w) { return w.editor<CEADetailedTiming>("DTTabPage"); }
QLineEdit* Box(const Window& w, const char* name) { return Find<QLineEdit>(Editor(w), name); }
template <typename T>
T* Child(const Window& w, const char* name) {
  return Find<T>(Editor(w), name);
}

// Types `text` into the box and leaves it with Tab; false when its check refused the text.
bool Enter(Window& w, const char* name, const QString& text) {
  const auto shown = w.dialogs.shown.size();
  TypeAndLeave(Box(w, name), text);
  return w.dialogs.shown.size() == shown;
}

}  // namespace

class DetailedTimingEditorTest : public QObject {
  Q_OBJECT
private slots:
  void theSelectorShowsEachDescriptor() {
    Window f(ImageWithTimings({k1080p, k720p}));
    QVERIFY(Editor(f) != nullptr);
    QCOMPARE(Editor(f)->objectName(), QStringLiteral("DTControl"));
    QComboBox* selector = Editor(f)->selector();
    QCOMPARE(selector->count(), 2);
    QCOMPARE(selector->currentIndex(), 0);
    QCOMPARE(Box(f, "textBoxPxlClk")->text(), QStringLiteral("148.50"));
    QCOMPARE(Box(f, "textBoxHActPxl")->text(), QStringLiteral("1920"));
    QCOMPARE(Child<QLabel>(f, "labelHClockValue")->text(), QStringLiteral("67.50 kHz"));
    QCOMPARE(Child<QLabel>(f, "labelVClockValue")->text(), QStringLiteral("60.00 Hz"));
    QCOMPARE(Child<QCheckBox>(f, "checkBoxSyncOption1")->text(), QStringLiteral("V. Sync Polarity (+)"));
    selector->setCurrentIndex(1);
    QCOMPARE(Box(f, "textBoxPxlClk")->text(), QStringLiteral("74.25"));
    QCOMPARE(Box(f, "textBoxHActPxl")->text(), QStringLiteral("1280"));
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
      Window f(ImageWithTimings({k1080p, k720p}));
      QVERIFY2(Editor(f) != nullptr, c.name);
      Editor(f)->selector()->setCurrentIndex(1);
      QVERIFY2(Enter(f, c.box, c.text), c.name);
      QVERIFY2(f.bytes(4, 18) == k1080p, c.name);
      QVERIFY2(f.bytes(22 + c.offset, c.expected.size()) == c.expected, c.name);
      QVERIFY(f.checksumsRight());
      QVERIFY2(f.dialogs.shown.isEmpty(), c.name);
    }
  }

  // A refused box shows the descriptor's value again, and leaving it then writes nothing.
  void refusedTextsAreResetAndNotWritten() {
    const struct {
      const char* box;
      QString text;
      QString shown;
    } cases[] = {
        {"textBoxPxlClk", QStringLiteral("0.015"), QStringLiteral("148.50")},
        {"textBoxHActPxl", QStringLiteral("5000"), QStringLiteral("1920")},
        {"textBoxVSyncWidth", QStringLiteral("64"), QStringLiteral("5")},
    };
    for (const auto& c : cases) {
      Window f(ImageWithTimings({k1080p}));
      QVERIFY(Editor(f) != nullptr);
      const auto before = f.block();
      QCOMPARE(Box(f, c.box)->text(), c.shown);
      QVERIFY(!Enter(f, c.box, c.text));
      QCOMPARE(f.dialogs.shown.size(), 1);
      QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Format error"));
      QCOMPARE(Box(f, c.box)->text(), c.shown);
      QCOMPARE(f.block(), before);
      QCoreApplication::processEvents();  // the refused box takes its focus back
      QVERIFY(Box(f, c.box)->hasFocus());
      QTest::keyClick(Box(f, c.box), Qt::Key_Tab);
      QCoreApplication::processEvents();
      QCOMPARE(f.dialogs.shown.size(), 1);
      QCOMPARE(f.block(), before);
    }
  }

  void aClickNeverWritesUncheckedText() {
    Window f(ImageWithTimings({k1080p}));
    QVERIFY(Editor(f) != nullptr);
    const auto before = f.block();
    // Text put in by the program, with the focus elsewhere: no leave checks it before the click.
    Box(f, "textBoxHActPxl")->setText(QStringLiteral("9999"));
    Child<QCheckBox>(f, "checkBoxinterlaced")->click();
    QCOMPARE(f.block(), before);
    QVERIFY(f.dialogs.shown.isEmpty());
    // The widgets show the record again, not a click that was not written.
    QVERIFY(!Child<QCheckBox>(f, "checkBoxinterlaced")->isChecked());
    QCOMPARE(Box(f, "textBoxHActPxl")->text(), QStringLiteral("1920"));
    // With sound text the same click is written.
    Child<QCheckBox>(f, "checkBoxinterlaced")->click();
    QCOMPARE(f.bytes(4 + 17, 1), Bytes{0x9E});
  }

  void aClickRightAfterARefusalWritesNothing() {
    Window f(ImageWithTimings({k1080p}));
    QVERIFY(Editor(f) != nullptr);
    QVERIFY(f.show());
    f.form.tabControlGen()->setCurrentIndex(4);
    const auto before = f.block();
    QLineEdit* active = Box(f, "textBoxHActPxl");
    TypeInto(active, QStringLiteral("5000"));
    QVERIFY(active->hasFocus());
    // The press moves the focus first: the check refuses and resets the box, then the click lands.
    auto* interlaced = Child<QCheckBox>(f, "checkBoxinterlaced");
    interlaced->setFocus(Qt::MouseFocusReason);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Format error"));
    interlaced->click();
    QCOMPARE(f.block(), before);
    QVERIFY(!interlaced->isChecked());
    QCOMPARE(active->text(), QStringLiteral("1920"));
  }

  void theSyncKindSetsTheOptionCaptionsAndCommits() {
    Window f(ImageWithTimings({k1080p}));
    QVERIFY(Editor(f) != nullptr);
    Child<QRadioButton>(f, "radioButtonAnalogDef")->click();
    QCOMPARE(Child<QCheckBox>(f, "checkBoxSyncOption1")->text(), QStringLiteral("Serrations"));
    QCOMPARE(Child<QCheckBox>(f, "checkBoxSyncOption2")->text(), QStringLiteral("On RGB"));
    // Analog; the two option boxes keep their ticks and now mean serrations and sync on RGB.
    QCOMPARE(f.bytes(4 + 17, 1), Bytes{0x06});
  }

  void thePageButtonsKeepTheTabInStep() {
    Window f(ImageWithTimings({k1080p, k720p}));
    QVERIFY(Editor(f) != nullptr);
    auto* remove = f.find<QPushButton>("buttonRemoveDTDesc");
    QVERIFY(remove->isEnabled());
    remove->click();  // the second one goes, although the first is shown
    QCOMPARE(f.bytes(4, 18), k1080p);
    QCOMPARE(f.bytes(22, 18), Bytes(18, 0));
    QCOMPARE(Editor(f)->selector()->count(), 1);
    remove->click();
    QVERIFY(f.editor("DTTabPage") == nullptr);
    QVERIFY(!remove->isEnabled());
    QCOMPARE(f.bytes(2, 1), Bytes{0});
  }

  void aFirstDescriptorAddedIsEditable() {
    Window f(ImageWithTimings({}, 3));
    QVERIFY(f.editor("DTTabPage") == nullptr);
    CEAExtension* page = f.page();
    page->AddDataBlock(0);  // a video block first: the new tab must come last
    f.find<QPushButton>("buttonAddDtDesc")->click();
    QCOMPARE(TabNames(page->tabControlCEA()).last(), QStringLiteral("DTTabPage"));
    QVERIFY(Editor(f) != nullptr);
    QCOMPARE(f.bytes(2, 1), Bytes{6});
    QCOMPARE(f.bytes(6, 3), (Bytes{0x64, 0x00, 0x00}));
    QCOMPARE(Editor(f)->selector()->currentIndex(), 0);
    QCOMPARE(Box(f, "textBoxPxlClk")->text(), QStringLiteral("1.00"));
    QVERIFY(Enter(f, "textBoxHActPxl", QStringLiteral("640")));
    QCOMPARE(f.bytes(6, 5), (Bytes{0x64, 0x00, 0x80, 0x00, 0x20}));
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void aRealDescriptorKeepsEveryOtherBitThroughAnEdit_data() {
    QTest::addColumn<int>("descriptor");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("typed");  // empty: a click
    QTest::addColumn<int>("byte");  // within the descriptor
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("mask");
    QTest::newRow("first, horizontal border") << 0 << "textBoxHBorder" << "2" << 15 << 0x02 << 0xFF;
    QTest::newRow("second, vertical border") << 1 << "textBoxVBorder" << "8" << 16 << 0x08 << 0xFF;
    QTest::newRow("fourth, interlaced") << 3 << "checkBoxinterlaced" << "" << 17 << 0x80 << 0x80;
  }
  void aRealDescriptorKeepsEveryOtherBitThroughAnEdit() {
    // A monitor's extension of four descriptors: one typed field or one click changes that
    // field of the selected descriptor and nothing else the codec would write.
    QFETCH(int, descriptor);
    QFETCH(QString, widget);
    QFETCH(QString, typed);
    QFETCH(int, byte);
    QFETCH(int, value);
    QFETCH(int, mask);
    const Bytes image = CorpusImage("ACI22FD-E83B7B810874");
    Window f(image);
    QVERIFY(Editor(f) != nullptr);
    QCOMPARE(Editor(f)->selector()->count(), 4);
    QVERIFY(!f.form.isModified());
    const std::size_t first = 128 + image[128 + 2] + 18 * static_cast<std::size_t>(descriptor);
    const Bytes loaded(image.begin() + static_cast<std::ptrdiff_t>(first), image.begin() + static_cast<std::ptrdiff_t>(first + 18));
    Editor(f)->selector()->setCurrentIndex(descriptor);
    if (typed.isEmpty()) {
      Child<QCheckBox>(f, qPrintable(widget))->click();
    } else {
      QVERIFY(Enter(f, qPrintable(widget), typed));
    }
    const Bytes expected = RewrittenWithField(image, loaded, byte, value, mask);
    QVERIFY(!expected.empty());
    QCOMPARE(Hex(f.image()), Hex(expected));
    QVERIFY(f.dialogs.shown.isEmpty());
  }
};

QTEST_MAIN(DetailedTimingEditorTest)
#include "detailedtiming_editor_test.moc"
