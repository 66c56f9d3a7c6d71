// The VESA transfer characteristic editor: samples shown on the 0..1023 scale, written only by
// "Write to data", with its refusals, its free-space rule and the block it gives.
#include <QComboBox>
#include <QPushButton>

#include "CEATestSupport.h"
#include "CEAVESADTC.h"

using namespace CEATest;
using namespace CEAEditorTest;
using namespace WindowTest;

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kFresh = {0xA7, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
const QString kNoRoom = QStringLiteral("No enough empty space in this CEA extension to proceed.\n"
                                       "You have to add a new CEA extension.");

struct Fixture {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  MainForm form;
  CEAVESADTC* editor = nullptr;

  explicit Fixture(const Bytes& blocks) {
    std::vector<uint8_t> block = CTABlock(3, static_cast<uint8_t>(4 + blocks.size()), 0x00);
    std::copy(blocks.begin(), blocks.end(), block.begin() + 4);
    OpenImage(form, dialogs, dir, ImageOf(4, {block}));
    editor = form.ceaExtensionPage(0)->findChild<CEAVESADTC*>(QStringLiteral("VESADTCControl0"));
  }
  QLineEdit* sample(int i) const { return editor->findChild<QLineEdit*>(QStringLiteral("textBoxMeasure%1").arg(i)); }
  QStringList samples() const {
    QStringList texts;
    for (int i = 0; i < editor->rowCount(); ++i) texts << sample(i)->text();
    return texts;
  }
  void type(const QStringList& values) const {
    for (int i = 0; i < values.size(); ++i) sample(i)->setText(values[i]);
  }
  void write() const { Find<QPushButton>(editor, "buttonWrite")->click(); }
  QComboBox* count() const { return Find<QComboBox>(editor, "comboBoxMeasureNb"); }
};

}  // namespace

class VESATransferTest : public QObject {
  Q_OBJECT
private slots:
  void aFreshBlockShowsItsRows() {
    Fixture f(kFresh);
    QVERIFY(f.editor != nullptr);
    QCOMPARE(f.samples(), (QStringList{"0", "0", "0", "0", "0", "0", "0", "1023"}));
    QCOMPARE(f.count()->currentText(), QStringLiteral("8"));
    // Typing writes nothing; only the button does.
    f.sample(3)->setText(QStringLiteral("5"));
    QVERIFY(!f.form.isModified());
  }

  void eightSamplesForWhite() {
    Fixture f(kFresh);
    f.type({"0", "100", "200", "300", "400", "500", "600", "700"});
    f.write();
    QVERIFY(f.dialogs.shown.isEmpty());
    QCOMPARE(DataBlocks(f.form), (Bytes{0xA7, 0x00, 0x92, 0x92, 0x92, 0x93, 0x92, 0x92}));
    Find<QPushButton>(f.editor, "buttonRead")->click();
    QCOMPARE(f.samples(), (QStringList{"0", "146", "292", "438", "585", "731", "877", "1023"}));
    // Writing the shown values again changes nothing.
    const Bytes before = DataBlocks(f.form);
    f.write();
    QCOMPARE(DataBlocks(f.form), before);
  }

  void redWithAFirstValue() {
    Fixture f(kFresh);
    Find<QComboBox>(f.editor, "comboBoxTransferCharact")->setCurrentIndex(1);
    f.type({"10", "20", "30", "40", "50", "60", "70", "1023"});
    f.write();
    QCOMPARE(DataBlocks(f.form), (Bytes{0xA7, 0x4A, 10, 10, 10, 10, 10, 10}));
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
    Fixture f(loaded);
    f.type(values);
    f.write();
    QCOMPARE(f.dialogs.texts(), QStringList{message});
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Error"));
    QCOMPARE(f.dialogs.shown[0].icon, QMessageBox::Critical);
    QCOMPARE(DataBlocks(f.form), loaded);
    QVERIFY(!f.form.isModified());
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
    Fixture f(blocks);
    // The writer puts the video blocks first.
    constexpr std::size_t kDTCAt = 3 * 32 + 7;
    QStringList sixteen;
    for (int i = 0; i < 16; ++i) sixteen << QString::number(i * 10);
    f.count()->setCurrentIndex(1);
    QCOMPARE(f.editor->rowCount(), 16);
    f.type(sixteen);
    f.write();
    QVERIFY(f.dialogs.shown.isEmpty());
    QCOMPARE(int(DataBlocks(f.form)[kDTCAt]), 0xAF);
    // 32 samples need 16 more bytes: refused, nothing written.
    f.count()->setCurrentIndex(2);
    QStringList thirtyTwo;
    for (int i = 0; i < 32; ++i) thirtyTwo << QString::number(i * 10);
    f.type(thirtyTwo);
    const Bytes before = DataBlocks(f.form);
    f.write();
    QCOMPARE(f.dialogs.texts(), QStringList{kNoRoom});
    QCOMPARE(DataBlocks(f.form), before);
    // Back to 8 needs none.
    f.dialogs.shown.clear();
    f.count()->setCurrentIndex(0);
    f.type({"0", "100", "200", "300", "400", "500", "600", "700"});
    f.write();
    QVERIFY(f.dialogs.shown.isEmpty());
    QCOMPARE(int(DataBlocks(f.form)[kDTCAt]), 0xA7);
  }

  void aBlockOfAnotherLengthGetsItsRows() {
    Fixture f({0xA4, 0xC3, 0x10, 0x20, 0x30});
    QCOMPARE(Find<QComboBox>(f.editor, "comboBoxTransferCharact")->currentText(), QStringLiteral("Blue"));
    QCOMPARE(f.samples(), (QStringList{"3", "19", "51", "99", "1023"}));
    QCOMPARE(f.count()->currentText(), QStringLiteral("8"));
    // The list asks for 8 samples that the panel does not have.
    f.write();
    QCOMPARE(f.dialogs.texts(), QStringList{QStringLiteral("Sample 5 cannot be empty.")});
  }
};

QTEST_MAIN(VESATransferTest)
#include "vesa_transfer_test.moc"
