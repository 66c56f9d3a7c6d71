// The VESA transfer characteristic editor: samples shown on the 0..1023 scale, written only by
// "Write to data", with its refusals, its free-space rule and the block it gives.
#include <QComboBox>
#include <QPushButton>

#include "CEATestSupport.h"
#include "pages/cea/CEAVESADTC.h"

using namespace CEATest;

namespace {

const Bytes kFresh = {0xA7, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

CEAVESADTC* Editor(const Window& h) { return h.editor<CEAVESADTC>("VESADTCControl0"); }
QLineEdit* Sample(const Window& h, int i) {
  return Editor(h)->findChild<QLineEdit*>(QStringLiteral("textBoxMeasure%1").arg(i));
}
QStringList Samples(const Window& h) {
  QStringList texts;
  for (int i = 0; i < Editor(h)->rowCount(); ++i) texts << Sample(h, i)->text();
  return texts;
}
QComboBox* Count(const Window& h) { return Find<QComboBox>(Editor(h), "comboBoxMeasureNb"); }
void Write(const Window& h) { Find<QPushButton>(Editor(h), "buttonWrite")->click(); }

// Shows the window on the editor's tab, so that the clicks into its boxes move real focus.
void Front(Window& h) {
  QVERIFY(h.show());
  h.form.tabControlGen()->setCurrentWidget(h.page()->parentWidget());
  for (int i = 0; i < h.tabs()->count(); ++i) {
    if (h.page()->editorAt(i) == Editor(h)) h.tabs()->setCurrentIndex(i);
  }
  // Rows made for a new count are shown on the next pass of the event loop.
  QCoreApplication::processEvents();
}

// Types the samples into their boxes, one after the other.
void Type(Window& h, const QStringList& values) {
  Front(h);
  for (int i = 0; i < values.size(); ++i) TypeInto(Sample(h, i), values[i]);
}

}  // namespace

class VESADTCEditorTest : public QObject {
  Q_OBJECT
private slots:
  void aFreshBlockShowsItsRows() {
    Window h(ImageWith(kFresh));
    QVERIFY(Editor(h) != nullptr);
    QCOMPARE(Samples(h), (QStringList{"0", "0", "0", "0", "0", "0", "0", "1023"}));
    QCOMPARE(Count(h)->currentText(), QStringLiteral("8"));
    // Typing writes nothing; only the button does.
    Front(h);
    TypeInto(Sample(h, 3), QStringLiteral("5"));
    QVERIFY(!h.form.isModified());
  }

  void eightSamplesForWhite() {
    Window h(ImageWith(kFresh));
    Type(h, {"0", "100", "200", "300", "400", "500", "600", "700"});
    Write(h);
    QVERIFY(h.dialogs.shown.isEmpty());
    QCOMPARE(h.dataBlocks(), (Bytes{0xA7, 0x00, 0x92, 0x92, 0x92, 0x93, 0x92, 0x92}));
    Find<QPushButton>(Editor(h), "buttonRead")->click();
    QCOMPARE(Samples(h), (QStringList{"0", "146", "292", "438", "585", "731", "877", "1023"}));
    // Writing the shown values again changes nothing.
    const Bytes before = h.dataBlocks();
    Write(h);
    QCOMPARE(h.dataBlocks(), before);
  }

  void redWithAFirstValue() {
    Window h(ImageWith(kFresh));
    Find<QComboBox>(Editor(h), "comboBoxTransferCharact")->setCurrentIndex(1);
    Type(h, {"10", "20", "30", "40", "50", "60", "70", "1023"});
    Write(h);
    QCOMPARE(h.dataBlocks(), (Bytes{0xA7, 0x4A, 10, 10, 10, 10, 10, 10}));
  }

  void refusals_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty box") << QStringList{"0", "1", "", "3", "4", "5", "6", "7"} << "Sample 2 cannot be empty.";
    QTest::newRow("last is 0") << QStringList{"0", "1", "2", "3", "4", "5", "6", "0"} << "Sample 7 cannot be null.";
    QTest::newRow("last is 0.0") << QStringList{"0", "1", "2", "3", "4", "5", "6", "0.0"} << "Sample 7 cannot be null.";
    QTest::newRow("first normalises to 64")
        << QStringList{"64", "100", "200", "300", "400", "500", "600", "1023"} << "Sample 0 must be smaller.";
    QTest::newRow("decreasing") << QStringList{"0", "100", "50", "300", "400", "500", "600", "1023"}
                                << "Error: Sample 2 is smaller than sample 1.";
    QTest::newRow("last pair falls") << QStringList{"0", "100", "200", "300", "400", "500", "600", "590"}
                                     << "Error: Sample 7 is smaller than sample 6.";
    QTest::newRow("step above 255") << QStringList{"0", "300", "400", "500", "600", "700", "800", "1023"}
                                    << "Error: The increment from sample 0 to sample 1 is above 255.";
    QTest::newRow("not a number") << QStringList{"0", "1.2.3", "2", "3", "4", "5", "6", "7"}
                                  << "Error: Sample 1 is not a number.";
    QTest::newRow("first not a number") << QStringList{"..", "1", "2", "3", "4", "5", "6", "7"}
                                        << "Error: Sample 0 is not a number.";
  }
  void refusals() {
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    Bytes loaded = {0xA7, 0x05, 1, 2, 3, 4, 5, 6};
    Window h(ImageWith(loaded));
    Type(h, values);
    Write(h);
    QCOMPARE(h.dialogs.texts(), QStringList{message});
    QCOMPARE(h.dialogs.shown[0].caption, QStringLiteral("Error"));
    QCOMPARE(h.dialogs.shown[0].icon, QMessageBox::Critical);
    QCOMPARE(h.dataBlocks(), loaded);
    QVERIFY(!h.form.isModified());
  }

  void moreSamplesNeedRoom() {
    // The DTC block and three video blocks of 31 codes and one of 6 leave 8 free bytes.
    Bytes blocks = kFresh;
    for (int i = 0; i < 3; ++i) {
      blocks.push_back(0x5F);
      blocks.insert(blocks.end(), 31, 0x01);
    }
    blocks.push_back(0x46);
    blocks.insert(blocks.end(), 6, 0x01);
    Window h(ImageWith(blocks));
    // The writer puts the video blocks first.
    constexpr std::size_t kDTCAt = 3 * 32 + 7;
    QStringList sixteen;
    for (int i = 0; i < 16; ++i) sixteen << QString::number(i * 10);
    Count(h)->setCurrentIndex(1);
    QCOMPARE(Editor(h)->rowCount(), 16);
    Type(h, sixteen);
    Write(h);
    QVERIFY(h.dialogs.shown.isEmpty());
    QCOMPARE(int(h.dataBlocks()[kDTCAt]), 0xAF);
    // 32 samples need 16 more bytes: refused, nothing written.
    Count(h)->setCurrentIndex(2);
    QStringList thirtyTwo;
    for (int i = 0; i < 32; ++i) thirtyTwo << QString::number(i * 10);
    Type(h, thirtyTwo);
    const Bytes before = h.dataBlocks();
    Write(h);
    QCOMPARE(h.dialogs.texts(), QStringList{kNoSpace});
    QCOMPARE(h.dataBlocks(), before);
    // Back to 8 needs none.
    h.dialogs.shown.clear();
    Count(h)->setCurrentIndex(0);
    Type(h, {"0", "100", "200", "300", "400", "500", "600", "700"});
    Write(h);
    QVERIFY(h.dialogs.shown.isEmpty());
    QCOMPARE(int(h.dataBlocks()[kDTCAt]), 0xA7);
  }

  void aBlockOfAnotherLengthGetsItsRows() {
    Window h(ImageWith({0xA4, 0xC3, 0x10, 0x20, 0x30}));
    QCOMPARE(Find<QComboBox>(Editor(h), "comboBoxTransferCharact")->currentText(), QStringLiteral("Blue"));
    QCOMPARE(Samples(h), (QStringList{"3", "19", "51", "99", "1023"}));
    QCOMPARE(Count(h)->currentText(), QStringLiteral("8"));
    // The list asks for 8 samples that the panel does not have.
    Write(h);
    QCOMPARE(h.dialogs.texts(), QStringList{QStringLiteral("Sample 5 cannot be empty.")});
  }
};

QTEST_MAIN(VESADTCEditorTest)
#include "vesadtc_editor_test.moc"
