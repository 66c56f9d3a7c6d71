/*
 * Drives the detailed timing editor through a page window and, in the last test, on its own, and
 * compares the 18 bytes of a descriptor slot with the text, labels and buttons on screen. Most
 * tests load a whole image with chosen slot bytes, act on named widgets, then read the slot back.
 * The tests with a matching _data slot run once per row of that table. Windows are built afresh
 * inside each run, so the constant 1080p bytes are the only data the tests share.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "PageTestSupport.h"
#include "pages/base/DetailedTimingEditor.h"
#include "widgets/InputValidation.h"
#include "widgets/SharedToolTip.h"

namespace {

using Field = DetailedTimingEditor::Field;

// The common 1080p timing: 148.50 MHz, 1920 x 1080, blanking 280 / 45.
const std::vector<uint8_t> k1080p = {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58,
                                     0x2C, 0x45, 0x00, 0x56, 0x50, 0x21, 0x00, 0x00, 0x1E};

std::vector<uint8_t> WithSlot(int n, const std::vector<uint8_t>& slot) { return PageWindow::WithSlot(n, slot); }

}  // namespace

class DetailedTimingTest : public QObject {
  Q_OBJECT

private slots:
  // Every box's check at both bounds and one step past each; non-whole text in an integer box.
  void checks_data() {
    // Each row must stream its values in this column order and with these types, because checks()
    // fetches them by name and type. The field travels as an int and is cast back there.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    // max is the largest accepted value, and message is the text expected for every kind of
    // refusal of that box.
    struct Row {
      Field field;
      int max;
      const char* message;
    };
    // The limits follow the bits a field has in the descriptor: 12 bits give 4095, 10 give 1023, 8
    // give 255 and 6 give 63.
    const Row rows[] = {
        {Field::HActPxl, 4095, "Horizontal Active Pixels must be in the range of 0 to 4095"},
        {Field::HBlank, 4095, "Horizontal Blanking must be in the range of 0 to 4095"},
        {Field::HFPorch, 1023, "Horizontal Front Porch must be in the range of 0 to 1023"},
        {Field::HSyncWidth, 1023, "Horizontal Sync Width must be in the range of 0 to 1023"},
        {Field::HImSize, 4095, "Horizontal Image Size must be in the range of 0 to 4095"},
        {Field::HBorder, 255, "Horizontal Border must be in the range of 0 to 255"},
        {Field::VActPxl, 4095, "Vertical Active Pixels must be in the range of 0 to 4095"},
        {Field::VBlank, 4095, "Vertical Blanking must be in the range of 0 to 4095"},
        {Field::VFPorch, 63, "Vertical Front Porch must be in the range of 0 to 63"},
        {Field::VSyncWidth, 63, "Vertical Sync Width must be in the range of 0 to 63"},
        {Field::VImSize, 4095, "Vertical Image Size must be in the range of 0 to 4095"},
        {Field::VBorder, 255, "Vertical Border must be in the range of 0 to 255"},
    };
    // Each box yields seven rows, and the field number in front keeps their names apart. For the
    // vertical front porch, 0 and 63 pass while 64, -1, 12.5, 1e2 and empty text are refused.
    for (const Row& r : rows) {
      const QByteArray name = QByteArray::number(int(r.field));
      QTest::newRow(name + " 0") << int(r.field) << "0" << true << QString();
      QTest::newRow(name + " max") << int(r.field) << QString::number(r.max) << true << QString();
      QTest::newRow(name + " past max") << int(r.field) << QString::number(r.max + 1) << false << r.message;
      QTest::newRow(name + " negative") << int(r.field) << "-1" << false << r.message;
      QTest::newRow(name + " fraction") << int(r.field) << "12.5" << false << r.message;
      // 1e2 equals 100, which lies inside a range such as 0 to 4095, so there the refusal must
      // come from the notation and not from the value.
      QTest::newRow(name + " exponent") << int(r.field) << "1e2" << false << r.message;
      QTest::newRow(name + " empty") << int(r.field) << "" << false << r.message;
    }
    // The clock is stored in 10 kHz units in 16 bits: 655.35 is 65535 units and just fits, while
    // 655.36 would need 65536. 0.015 is one and a half units, so it is refused rather than
    // rounded.
    const QString clock = "Pixel Clock must be in the range of 0.01 MHz to 655.35 MHz in 10 kHz steps";
    QTest::newRow("clock 0.01") << int(Field::PxlClk) << "0.01" << true << QString();
    // 2.01 and 32.30 have no exact binary form, so a check that multiplies by 100 and expects a
    // whole number could wrongly refuse them.
    QTest::newRow("clock 2.01") << int(Field::PxlClk) << "2.01" << true << QString();
    QTest::newRow("clock 32.30") << int(Field::PxlClk) << "32.30" << true << QString();
    QTest::newRow("clock 655.35") << int(Field::PxlClk) << "655.35" << true << QString();
    QTest::newRow("clock 655.36") << int(Field::PxlClk) << "655.36" << false << clock;
    QTest::newRow("clock 0.00") << int(Field::PxlClk) << "0.00" << false << clock;
    QTest::newRow("clock 1.234") << int(Field::PxlClk) << "1.234" << false << clock;
    QTest::newRow("clock 0.015") << int(Field::PxlClk) << "0.015" << false << clock;
    QTest::newRow("clock empty") << int(Field::PxlClk) << "" << false << clock;
  }
  void checks() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    // Validate is called without an editor object, so these rows test the rule alone, with no box
    // or image involved.
    const InputCheck verdict = DetailedTimingEditor::Validate(static_cast<Field>(field), text);
    QCOMPARE(verdict.accepted, accepted);
    // Accepted rows carry an empty QString, so this also proves that a passing check brings no
    // message.
    QCOMPARE(verdict.message, message);
    if (!accepted) {
      QCOMPARE(verdict.caption, QString("Format error"));
      QVERIFY(!verdict.newText.has_value());  // the box gets its committed text back
    }
  }

  // Typed into the page, the 1080p timing gives its well-known bytes and read-outs.
  void entering1080p() {
    PageWindow w(PageWindow::Template());
    const std::pair<const char*, const char*> inputs[] = {
        {"textBoxPxlClk", "148.50"}, {"textBoxHActPxl", "1920"}, {"textBoxHBlank", "280"},
        {"textBoxVActPxl", "1080"},  {"textBoxVBlank", "45"},    {"textBoxHFPorch", "88"},
        {"textBoxHSyncWidth", "44"}, {"textBoxVFPorch", "4"},    {"textBoxVSyncWidth", "5"},
        {"textBoxHImSize", "598"},   {"textBoxVImSize", "336"}};
    // The box name is passed as the failure text, since the loop would otherwise not show which
    // input was refused.
    for (const auto& [box, text] : inputs) QVERIFY2(w.type(box, text), box);
    // Separate digital sync puts 3 in bits 4 and 3 of the last byte (0x18), and the two options
    // add 0x06, which gives 0x1E.
    w.setChecked("radioButtonDigitSeparateDef", true);
    w.setChecked("checkBoxSyncOption1", true);
    w.setChecked("checkBoxSyncOption2", true);
    // 148.50 MHz is 14850 units, 0x3A02, stored low byte first. 1920 is 0x780 and 280 is 0x118, so
    // their low bytes are 0x80 and 0x18 and their high digits share 0x71. The borders are not
    // typed, so bytes 15 and 16 must already be zero in the template.
    QCOMPARE(w.slot(1), (std::vector<uint8_t>{0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58, 0x2C, 0x45, 0x00,
                                              0x56, 0x50, 0x21, 0x00, 0x00, 0x1E}));
    // 148.50 MHz over 1920 + 280 = 2200 pixels gives 67.50 kHz, and that over 1080 + 45 = 1125
    // lines gives 60.00 Hz.
    QCOMPARE(w.find<QLabel>("labelHClockValue")->text(), QString("67.50 kHz"));
    QCOMPARE(w.find<QLabel>("labelVClockValue")->text(), QString("60.00 Hz"));
    QVERIFY(w.dialogs.shown.isEmpty());
  }

  void pixelClockBytes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("units");
    QTest::newRow("2.01") << "2.01" << 201;
    QTest::newRow("655.35") << "655.35" << 65535;
    QTest::newRow("32.30") << "32.30" << 3230;
    QTest::newRow("0.01") << "0.01" << 1;
    QTest::newRow("74.25") << "74.25" << 7425;
  }
  void pixelClockBytes() {
    QFETCH(QString, text);
    QFETCH(int, units);
    PageWindow w(PageWindow::Template());
    QVERIFY(w.enter("textBoxPxlClk", text));
    // The shift binds tighter than the or, so this is the low byte plus the high byte times 256.
    // 74.25 MHz is 7425 units, stored as 0x01 then 0x1D: 1 + 29 * 256 = 7425. A conversion that
    // cut 200.99 down to 200 would fail the 2.01 row.
    QCOMPARE(w.slot(1)[0] | w.slot(1)[1] << 8, units);
  }

  void readouts_data() {
    QTest::addColumn<QString>("hActive");
    QTest::addColumn<QString>("hBlank");
    QTest::addColumn<QString>("vActive");
    QTest::addColumn<QString>("vBlank");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("v");
    QTest::newRow("1080p") << "1920" << "280" << "1080" << "45" << "67.50 kHz" << "60.00 Hz";
    // With a horizontal total of zero there is no line rate, and so no frame rate either, even
    // though the vertical total is 1125. A zero vertical total takes away only the frame rate.
    QTest::newRow("no H total") << "0" << "0" << "1080" << "45" << "-" << "-";
    QTest::newRow("no V total") << "1920" << "280" << "0" << "0" << "67.50 kHz" << "-";
  }
  void readouts() {
    QFETCH(QString, hActive);
    QFETCH(QString, hBlank);
    QFETCH(QString, vActive);
    QFETCH(QString, vBlank);
    QFETCH(QString, h);
    QFETCH(QString, v);
    // The pixel clock stays at the loaded 148.50 MHz, so the expected rates depend only on the
    // four values entered.
    PageWindow w(WithSlot(1, k1080p));
    QVERIFY(w.enter("textBoxHActPxl", hActive));
    QVERIFY(w.enter("textBoxHBlank", hBlank));
    QVERIFY(w.enter("textBoxVActPxl", vActive));
    QVERIFY(w.enter("textBoxVBlank", vBlank));
    QCOMPARE(w.find<QLabel>("labelHClockValue")->text(), h);
    QCOMPARE(w.find<QLabel>("labelVClockValue")->text(), v);
  }

  // A refused box keeps nothing: 64 puts the stored 4 back; committing the box then writes 4 again.
  void refusedFrontPorch() {
    PageWindow w(WithSlot(1, k1080p));
    const auto before = w.image();
    // 64 needs a seventh bit while the field has six, so writing it unchecked would spill over or
    // wrap to 0.
    QVERIFY(!w.enter("textBoxVFPorch", "64"));
    QCOMPARE(w.dialogs.texts(), QStringList{"Vertical Front Porch must be in the range of 0 to 63"});
    QCOMPARE(w.text("textBoxVFPorch"), QString("4"));
    QCOMPARE(w.image(), before);
    QVERIFY(w.form.validation().validate(w.box("textBoxVFPorch")));
    QCOMPARE(w.image(), before);
  }

  // The sync kind relabels its two options and writes d17 bits 4 and 3.
  void syncKinds_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("option1");
    QTest::addColumn<QString>("option2");
    QTest::newRow("analog") << "radioButtonAnalogDef" << 0 << "Serrations" << "On RGB";
    QTest::newRow("bipolar") << "radioButtonBipAnalogDef" << 1 << "Serrations" << "On RGB";
    QTest::newRow("digital composite") << "radioButtonDigitalDef" << 2 << "Serrations" << "H. Sync Polarity (+)";
    QTest::newRow("digital separate") << "radioButtonDigitSeparateDef" << 3 << "V. Sync Polarity (+)"
                                      << "H. Sync Polarity (+)";
  }
  void syncKinds() {
    QFETCH(QString, button);
    QFETCH(int, kind);
    QFETCH(QString, option1);
    QFETCH(QString, option2);
    auto slot = k1080p;
    // 0x0E is kind 1 in bits 4 and 3 with both option flags set. The other kinds must therefore
    // change the kind bits and keep both flags: separate digital ends with 0x1E, plain analog with
    // 0x06.
    slot[17] = 0x0E;  // bipolar analog, serrations and sync on RGB
    PageWindow w(WithSlot(1, slot));
    w.setChecked(button, true);
    QCOMPARE(w.find<QCheckBox>("checkBoxSyncOption1")->text(), option1);
    QCOMPARE(w.find<QCheckBox>("checkBoxSyncOption2")->text(), option2);
    // The shift is done before the mask, so this isolates bits 4 and 3 as a number from 0 to 3.
    QCOMPARE(w.slot(1)[17] >> 3 & 3, kind);
    // The two option boxes, ticked, go to the kind's own two flags.
    QCOMPARE(w.slot(1)[17] & 0x06, 0x06);
  }

  void stereo_data() {
    // The stereo mode is split over bits 6, 5 and 0 of byte 17, hence the mask 0x61 in stereo().
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("bits");
    QTest::newRow("none") << "radioButtonNoStereo" << 0x00;
    QTest::newRow("FS R") << "radioButtonFSR" << 0x20;
    QTest::newRow("FS L") << "radioButtonFSL" << 0x40;
    QTest::newRow("2-way R") << "radioButton2WayR" << 0x21;
    QTest::newRow("2-way L") << "radioButton2WayL" << 0x41;
    QTest::newRow("4-way") << "radioButton4Way" << 0x60;
    QTest::newRow("side by side") << "radioButtonSBS" << 0x61;
  }
  void stereo() {
    QFETCH(QString, button);
    QFETCH(int, bits);
    auto slot = k1080p;
    // Starting with every stereo bit set means a mode must clear bits as well as set them. For
    // 2-way R the byte goes from 0x7F to 0x3F, and the sync bits under 0x1E must survive.
    slot[17] = 0x1E | 0x61;
    PageWindow w(WithSlot(1, slot));
    w.setChecked(button, true);
    QCOMPARE(w.slot(1)[17] & 0x61, bits);
    QCOMPARE(w.slot(1)[17] & 0x1E, 0x1E);
  }

  // Slot 1 holding a display descriptor is turned into a 1.00 MHz timing when it is shown.
  void slotOneConversion() {
    // Two leading zero bytes, a pixel clock of zero, mark a display descriptor. 0xFC in byte 3
    // makes it a name, with its text ended by 0x0A and padded with spaces.
    std::vector<uint8_t> name = {0x00, 0x00, 0x00, 0xFC, 0x00, 'M', 'O', 'N', 0x0A, 0x20,
                                 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
    PageWindow w(WithSlot(1, name));
    // Nothing has been clicked yet, so the message and the conversion come from building the
    // window with this image.
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown[0].caption, QString("Compatibility"));
    QCOMPARE(w.dialogs.shown[0].text,
             QString("The first Block is not a Detailed Timing Descriptor and can't be read.\n\nTo stay compatible "
                     "with EDID 1.3 and higher,\nthe first block will be convert to Detailed Timing Descriptor."));
    std::vector<uint8_t> converted(18, 0);
    // 0x64 is 100 units of 10 kHz, or 1.00 MHz. A clock other than zero is what makes the slot
    // count as a timing; all other bytes are cleared.
    converted[0] = 0x64;
    QCOMPARE(w.slot(1), converted);
    QCOMPARE(w.text("textBoxPxlClk"), QString("1.00"));
    QCOMPARE(w.text("textBoxHActPxl"), QString("0"));
    QVERIFY(w.isChecked("radioButtonNoStereo"));
    QVERIFY(w.isChecked("radioButtonAnalogDef"));
    QVERIFY(w.form.isModified());
    // The conversion changes bytes the checksum covers, so the checksum has to be updated along
    // with it.
    QCOMPARE(VerifyChecksum(w.form.mpTable, w.form.mTableSize_UL), 0);
  }

  // Block 1 is always a timing; blocks 2 to 4 show what their first two bytes say.
  void blockSelection() {
    auto bytes = PageWindow::Template();
    PageWindow::PutSlot(bytes, 3, k1080p);
    PageWindow w(bytes);
    auto* type = w.find<QGroupBox>("groupBoxBlockType");
    QVERIFY(!type->isEnabled());
    w.setChecked("radioButtonBlock3", true);
    QVERIFY(type->isEnabled());
    QVERIFY(w.isChecked("radioButtonDetTiming"));
    QCOMPARE(w.text("textBoxHActPxl"), QString("1920"));
    QCOMPARE(w.find<QGroupBox>("groupBoxBlockDetailedTiming")->title(), QString("Block 3 -  Preferred Timing mode"));
    // Slot 2 is left as the template has it, and the page must recognise it as a dummy display
    // descriptor.
    w.setChecked("radioButtonBlock2", true);
    QVERIFY(w.isChecked("radioButtonDisplay"));
    QVERIFY(w.isChecked("radioButtonDummy"));
    QCOMPARE(w.find<QGroupBox>("groupBoxBlockDisplayDescr")->title(), QString("Block 2 -  Display Descriptor"));
    w.setChecked("radioButtonBlock1", true);
    QVERIFY(!type->isEnabled());
    QVERIFY(w.dialogs.shown.isEmpty());
  }

  // Switching a slot's type writes at once: a timing becomes the dummy descriptor, and back.
  void switchingType() {
    auto bytes = PageWindow::Template();
    PageWindow::PutSlot(bytes, 3, k1080p);
    PageWindow w(bytes);
    // Block 3 has to be selected first, because the type buttons are disabled while block 1 is
    // shown.
    w.setChecked("radioButtonBlock3", true);
    w.setChecked("radioButtonDisplay", true);
    std::vector<uint8_t> dummy(18, 0);
    // In a display descriptor byte 3 holds the tag, and 0x10 is the tag of a dummy.
    dummy[3] = 0x10;
    QCOMPARE(w.slot(3), dummy);
    w.setChecked("radioButtonDetTiming", true);
    // The slot was overwritten by the dummy, so the identical bytes can only come back from timing
    // values kept outside the slot.
    QCOMPARE(w.slot(3), k1080p);
    QVERIFY(w.dialogs.shown.isEmpty());
  }

  // Real timings show as edid-decode decodes them, and re-committing one box keeps the slot.
  void refreshFromCorpus_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("BenQ 2560x1440") << "BNQ78D6-07DCE6E7B027.bin";
    QTest::newRow("LG 1920x1080 533 MHz") << "LGD066E-9033ECD59E34.bin";
    QTest::newRow("Acer") << "ACR0739-658956F71D7D.bin";
  }
  void refreshFromCorpus() {
    QFETCH(QString, file);
    const QString decoded = EdidDecode(qPrintable(file));
    QVERIFY2(!decoded.isEmpty(), "edid-decode gave no output (tools/packages.txt installs it)");
    PageWindow w(PageWindow::Corpus(qPrintable(file)));
    // Captures 1 and 2 are the active size, 3 the line rate in kHz, 4 the clock in MHz, 5 and 6
    // the image size in mm, 7 and 8 the horizontal porch and sync, 9 and 10 the vertical ones.
    const QRegularExpression dtd(QStringLiteral(
        "DTD 1: +(\\d+)x(\\d+)i? +[0-9.]+ Hz +\\S+ +([0-9.]+) kHz +([0-9.]+) MHz \\((\\d+) mm x (\\d+) mm\\)\\n"
        " +Hfront +(\\d+) Hsync +(\\d+).*\\n +Vfront +(\\d+) Vsync +(\\d+)"));
    const auto m = dtd.match(decoded);
    QVERIFY(m.hasMatch());
    QCOMPARE(w.text("textBoxHActPxl"), m.captured(1));
    QCOMPARE(w.text("textBoxVActPxl"), m.captured(2));
    // Compared as numbers, so a different count of decimals in the two texts does not matter.
    QCOMPARE(w.text("textBoxPxlClk").toDouble(), m.captured(4).toDouble());
    QCOMPARE(w.text("textBoxHImSize"), m.captured(5));
    QCOMPARE(w.text("textBoxVImSize"), m.captured(6));
    QCOMPARE(w.text("textBoxHFPorch"), m.captured(7));
    QCOMPARE(w.text("textBoxHSyncWidth"), m.captured(8));
    QCOMPARE(w.text("textBoxVFPorch"), m.captured(9));
    QCOMPARE(w.text("textBoxVSyncWidth"), m.captured(10));
    const double kHz = w.find<QLabel>("labelHClockValue")->text().split(' ')[0].toDouble();
    // The label shows two decimals, so rounding alone can put it 0.005 away from the decoded rate.
    QVERIFY(std::abs(kHz - m.captured(3).toDouble()) < 0.006);
    const auto before = w.image();
    // Committing unchanged text still passes through the box's commit, so an equal image shows
    // that reading and writing the slot loses nothing.
    QVERIFY(w.enter("textBoxHBlank", w.text("textBoxHBlank")));
    QCOMPARE(w.image(), before);
  }

  // The field editor stands alone (the CEA extension's detailed timing tab hosts it too).
  void editorStandsAlone() {
    // The editor takes both helpers in its constructor, so they are declared first and destroyed
    // after it.
    InputValidation validation;
    SharedToolTip toolTip;
    DetailedTimingEditor editor(validation, toolTip);
    QSignalSpy edited(&editor, &DetailedTimingEditor::edited);
    _DETAILEDTIMING in{};
    DecodeDetailedTiming18(k1080p.data(), &in);
    editor.showTiming(in);
    QCOMPARE(editor.box(Field::PxlClk)->text(), QString("148.50"));
    // A separate, zeroed struct makes sure the encoded bytes come from the editor's boxes and not
    // from the decoded input.
    _DETAILEDTIMING out{};
    editor.readTiming(out);
    std::vector<uint8_t> bytes(18);
    EncodeDetailedTiming18(&out, bytes.data());
    QCOMPARE(bytes, k1080p);
    // Signals sent while the timing was being shown are dropped, so the count covers just the
    // border edit.
    edited.clear();
    editor.box(Field::VBorder)->setText("7");
    QVERIFY(validation.validate(editor.box(Field::VBorder)));
    QCOMPARE(edited.count(), 1);
  }
};

// The moc file is included below because the class with Q_OBJECT is defined in a source file, not
// in a header.
QTEST_MAIN(DetailedTimingTest)
#include "detailedtiming_test.moc"
