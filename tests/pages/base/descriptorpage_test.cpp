/*
 * Drives the display descriptor controls of the main window and checks which bytes of the EDID
 * image they change. A test typically builds an 18-byte slot with Descriptor, loads it as slot 2
 * through SlotWindow, works the boxes and buttons, then reads the slot back or takes the set of
 * changed offsets. The image held by the form is the shared state, so the steps of a test build on
 * one another and their order matters. Other tests load real monitor images and compare the boxes
 * with what edid-decode prints. Slot n starts at byte 18 * n + 36, so 72 + k is byte dk of slot 2
 * and 90 + k is byte dk of slot 3.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include "PageTestSupport.h"
#include "pages/base/RangeLimitsEditor.h"

namespace {

// A display descriptor: 00 00 00 tag d4, then the 13 payload bytes d5 to d17.
std::vector<uint8_t> Descriptor(uint8_t tag, std::vector<uint8_t> payload, uint8_t d4 = 0) {
  // Five header bytes and 13 payload bytes give the 18 of a slot. The resize pads a short payload
  // with zeros, so Descriptor(0x10, {}) is a slot of zeros but for its tag, and it would cut a
  // longer payload.
  std::vector<uint8_t> d = {0, 0, 0, tag, d4};
  payload.resize(13, 0);
  d.insert(d.end(), payload.begin(), payload.end());
  return d;
}

// Both ends are included: Bytes(slot, 11, 12) gives the two bytes d11 and d12. The caller keeps
// first and last within the slot, as nothing is checked here.
std::vector<uint8_t> Bytes(const std::vector<uint8_t>& slot, int first, int last) {
  return {slot.begin() + first, slot.begin() + last + 1};
}

// A window showing slot 2 of an image whose slot 2 holds `slot`.
struct SlotWindow : PageWindow {
  // The base class loads the image first, since the slot button can be pressed only once the form
  // holds it. Slot 2 starts at byte 72, which is where the 72 + k offsets in the tests come from.
  explicit SlotWindow(const std::vector<uint8_t>& slot, uint8_t revision = 4)
      : PageWindow(Image(slot, revision)) {
    setChecked("radioButtonBlock2", true);
  }
  // Static because it builds the argument of the base constructor, at a time when no SlotWindow
  // exists yet.
  static std::vector<uint8_t> Image(const std::vector<uint8_t>& slot, uint8_t revision) {
    return WithSlot(2, slot, revision);
  }
  // Selects the kind (the slot is written at once) and returns its group.
  void kind(const char* button) {
    // The slot may hold a detailed timing, as in one row of aSecondImageWritesNothingOfTheFirst,
    // so it is made a display descriptor before its kind is chosen. A button that is already
    // checked emits no toggle, so the tests that write a kind start from a slot of another kind.
    setChecked("radioButtonDisplay", true);
    setChecked(button, true);
  }
};

// From d5 on: vertical 50 to 76 Hz, horizontal 30 to 89 kHz, clock 27 in steps of 10 MHz, so 270
// MHz, then support 0 in d10. The 0A and the spaces from d11 on are fill, and d4 is 0, so no rate
// has an offset.
const std::vector<uint8_t> kRangeLimits14 = Descriptor(0xFD, {50, 76, 30, 89, 27, 0x00, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20});

}  // namespace

// QtTest runs a slot once for each row of the slot that has the same name with _data added. Each
// run builds its own window, so rows share no image and no list of dialogs.
class DescriptorPageTest : public QObject {
  Q_OBJECT

private slots:
  // ---- Text kinds ----
  void texts_data() {
    // The payload column holds all 13 bytes, fill included. A text shorter than 13 characters ends
    // with 0A and is filled with spaces: MONITOR takes 7 bytes, the 0A one and the spaces 5.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("product name") << "radioButtonProdName" << "textBoxproductName" << 0xFC << "MONITOR"
                                  << QByteArray("MONITOR\n     ");
    // Thirteen characters fill the payload, so there is no room for the 0A and none is written.
    QTest::newRow("serial, 13 characters") << "radioButtonSerialNumber" << "textBoxSerialNumber1" << 0xFF
                                           << "ABCDEFGHIJKLM" << QByteArray("ABCDEFGHIJKLM");
    // The fourteenth character, N, is dropped without a message, and the entry still counts as
    // accepted.
    QTest::newRow("pasted 14 are cut") << "radioButtonDataString" << "textBoxAlphaDataString" << 0xFE
                                       << "ABCDEFGHIJKLMN" << QByteArray("ABCDEFGHIJKLM");
    // An empty text is valid too: the 0A comes first and 12 spaces follow.
    QTest::newRow("empty") << "radioButtonProdName" << "textBoxproductName" << 0xFC << ""
                           << QByteArray("\n            ");
    // The accented letter is the single byte C9. The literal is split after it because the c that
    // follows is a hex digit and would otherwise be read as part of the escape.
    QTest::newRow("Latin-1 kept") << "radioButtonProdName" << "textBoxproductName" << 0xFC
                                  << QString::fromUtf8("Écran") << QByteArray("\xC9" "cran\n       ");
    // A character outside Latin-1 becomes one question mark, while ó stays as F3. The emoji takes
    // two UTF-16 units in a QString but still gives one mark, so the text fills 6 bytes, not 7.
    QTest::newRow("beyond Latin-1") << "radioButtonProdName" << "textBoxproductName" << 0xFC
                                    << QString::fromUtf8("Łódź 😀") << QByteArray("?\xF3" "d? ?\n      ");
  }
  void texts() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(int, tag);
    QFETCH(QString, text);
    QFETCH(QByteArray, payload);
    // Tag 0x10 is the unused kind, so choosing any of the text kinds is a real change and writes
    // the new tag.
    SlotWindow w(Descriptor(0x10, {}));
    w.kind(qPrintable(button));
    QVERIFY(w.enter(box, text));
    const auto slot = w.slot(2);
    QCOMPARE(int(slot[3]), tag);
    // The length is given because the payload is raw bytes without a closing zero.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(slot.data()) + 5, 13), payload);
    QVERIFY(w.dialogs.shown.isEmpty());
  }

  // ---- Range limits ----
  void rates_data() {
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("minV");
    QTest::addColumn<QString>("maxV");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("d5");
    QTest::addColumn<int>("d6");
    // The low two bits of d4 say which vertical rate has 255 added to its byte: 0 for none, 2 for
    // the maximum, 3 for both. So 300 is stored as 45 and 400 as 145, and 510 is the most a byte
    // can reach this way.
    QTest::newRow("1.4, maximum above 255") << 4 << "100" << "300" << 2 << 100 << 45;
    QTest::newRow("1.4, both above 255") << 4 << "300" << "400" << 3 << 45 << 145;
    QTest::newRow("1.4, both at 510") << 4 << "510" << "510" << 3 << 255 << 255;
    QTest::newRow("1.4, no offset") << 4 << "48" << "255" << 0 << 48 << 255;
    // 255 still fits the byte and gets no offset; d4 marks the maximum alone, which goes in as 300
    // - 255 = 45.
    QTest::newRow("1.4, minimum exactly 255") << 4 << "255" << "300" << 2 << 255 << 45;
    // EDID 1.3 is held to one plain byte for each rate, so 0 and 255 are the two ends and d4 stays
    // 0.
    QTest::newRow("1.3") << 3 << "0" << "255" << 0 << 0 << 255;
  }
  void rates() {
    QFETCH(int, revision);
    QFETCH(QString, minV);
    QFETCH(QString, maxV);
    QFETCH(int, offset);
    QFETCH(int, d5);
    QFETCH(int, d6);
    SlotWindow w(kRangeLimits14, uint8_t(revision));
    // The maximum first, so that the minimum is never above it on the way.
    QVERIFY(w.enter("textBoxMaxVRate", maxV));
    // The step before this one is accepted as well, since the maximum in each row lies above the
    // loaded minimum of 50.
    QVERIFY(w.enter("textBoxMinVRate", minV));
    const auto slot = w.slot(2);
    QCOMPARE(slot[4] & 3, offset);
    QCOMPARE(int(slot[5]), d5);
    QCOMPARE(int(slot[6]), d6);
    // Bits 2 and 3 are the same flags for the horizontal pair, which was not edited and must not
    // pick up the vertical offset.
    QCOMPARE(slot[4] >> 2 & 3, 0);
    // The refresh fills the boxes from the image again, so the check covers the way back too: byte
    // 45 with its offset flag has to read 300.
    w.form.RefreshControlsValue();
    QCOMPARE(w.text("textBoxMinVRate"), minV);
    QCOMPARE(w.text("textBoxMaxVRate"), maxV);
  }

  void rateChecks_data() {
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // empty: accepted
    // The slot shows V 50-76 Hz and H 30-89 kHz.
    QTest::newRow("1.3 min V 256") << 3 << "textBoxMinVRate" << "256"
                                   << "Minimum Vertical Rate must be in the range of 0 to 255 Hz in EDID V1.3";
    QTest::newRow("1.3 max V 256") << 3 << "textBoxMaxVRate" << "256"
                                   << "Maximum Vertical Rate must be in the range of 0 to 255 Hz in EDID V1.3";
    QTest::newRow("1.3 min H 256") << 3 << "textBoxMinHRate" << "256"
                                   << "Minimum Horizontal Rate must be in the range of 0 to 255 kHz in EDID V1.3";
    QTest::newRow("1.3 max H 256") << 3 << "textBoxMaxHRate" << "256"
                                   << "Maximum Horizontal Rate must be in the range of 0 to 255 kHz in EDID V1.3";
    // One step past the other end of the pair is enough for a refusal, here 77 against 76 and in
    // the next row 29 against 30. The row after that shows that equal rates are allowed.
    QTest::newRow("1.3 min above max") << 3 << "textBoxMinVRate" << "77"
                                       << "Minimum Vertical Rate must be inferior to Maximum Vertical Rate";
    QTest::newRow("1.3 max below min") << 3 << "textBoxMaxHRate" << "29"
                                       << "Maximum Horizontal Rate must be superior to Minimum Horizontal Rate";
    QTest::newRow("1.3 min equal max") << 3 << "textBoxMinVRate" << "76" << "";
    QTest::newRow("1.4 max V 510") << 4 << "textBoxMaxVRate" << "510" << "";
    QTest::newRow("1.4 max V 511") << 4 << "textBoxMaxVRate" << "511"
                                   << "Maximum Vertical Rate must be in the range of 0 to 510 Hz in EDID V1.4";
    // 300 is within the 0 to 510 that EDID 1.4 allows, so this entry gets past the range rule and
    // fails against the loaded maximum of 89.
    QTest::newRow("1.4 min H above max") << 4 << "textBoxMinHRate" << "300"
                                         << "Minimum Horizontal Rate must be inferior to Maximum Horizontal Rate";
    // Empty text is not taken as 0; it is refused with the range message.
    QTest::newRow("1.4 empty") << 4 << "textBoxMinHRate" << ""
                               << "Minimum Horizontal Rate must be in the range of 0 to 510 kHz in EDID V1.4";
    QTest::newRow("clock 170") << 4 << "textBoxMaxPxlClk" << "170" << "";
    // The clock is one byte in steps of 10 MHz, so 255 * 10 = 2550 is the top. 175 lies between
    // two steps and 2560 would need the byte to hold 256.
    QTest::newRow("clock 2550") << 4 << "textBoxMaxPxlClk" << "2550" << "";
    QTest::newRow("clock 175") << 4 << "textBoxMaxPxlClk" << "175"
                               << "Maximum Pixel Clock must be in the range of 0 to 2550 MHz in 10 MHz steps";
    QTest::newRow("clock 2560") << 4 << "textBoxMaxPxlClk" << "2560"
                                << "Maximum Pixel Clock must be in the range of 0 to 2550 MHz in 10 MHz steps";
    QTest::newRow("clock fraction") << 4 << "textBoxMaxPxlClk" << "17.5"
                                    << "Maximum Pixel Clock must be in the range of 0 to 2550 MHz in 10 MHz steps";
  }
  void rateChecks() {
    QFETCH(int, revision);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    SlotWindow w(kRangeLimits14, uint8_t(revision));
    const auto before = w.image();
    // Read before the entry, because after a refusal the box must show this text again.
    const QString shown = w.text(box);
    QCOMPARE(w.enter(box, text), message.isEmpty());
    if (message.isEmpty()) {
      QVERIFY(w.dialogs.shown.isEmpty());
      return;
    }
    QCOMPARE(w.dialogs.texts(), QStringList{message});
    QCOMPARE(w.dialogs.shown[0].caption, QString("Format error"));
    QCOMPARE(w.text(box), shown);  // the descriptor's rate, not a stand-in
    QCOMPARE(w.image(), before);
  }

  void fieldChecks_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // The rows come in pairs around a limit. Start is limited to one byte, M to two bytes, and the
    // precision to the six bits that it has in d12 above two other bits.
    QTest::newRow("start 255") << "textBoxStartFreq" << "255" << true;
    QTest::newRow("start 256") << "textBoxStartFreq" << "256" << false;
    QTest::newRow("M 65535") << "textBoxM" << "65535" << true;
    QTest::newRow("M 65536") << "textBoxM" << "65536" << false;
    QTest::newRow("precision 63") << "textBoxClkPrec" << "63" << true;
    QTest::newRow("precision 64") << "textBoxClkPrec" << "64" << false;
    // The width is stored in units of 8 pixels. 8184 is 1023 * 8, the most ten bits can hold, 8192
    // would need 1024 units, and 1921 is no multiple of 8.
    QTest::newRow("active 8184") << "textBoxMaxActPxl" << "8184" << true;
    QTest::newRow("active 8192") << "textBoxMaxActPxl" << "8192" << false;
    QTest::newRow("active 1921") << "textBoxMaxActPxl" << "1921" << false;
    // Version and revision share d11, four bits each, so 0x11 reads as 1.1. That is why 15 is the
    // limit, and a version of 0 is refused although it would fit.
    QTest::newRow("version 0") << "textBoxCVTVersion1" << "0" << false;
    QTest::newRow("version 15") << "textBoxCVTVersion1" << "15" << true;
    QTest::newRow("revision 16") << "textBoxCVTVersion2" << "16" << false;
    // A typed 0 is refused here, while a 0 already stored in the slot is kept, as
    // storedCvtRefreshZeroKept shows.
    QTest::newRow("refresh 0") << "textBoxCVTPrefVResfresh" << "0" << false;
    QTest::newRow("refresh 255") << "textBoxCVTPrefVResfresh" << "255" << true;
  }
  void fieldChecks() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // The rule is asked directly by box name and text, without a window, so no image or dialog is
    // involved.
    const InputCheck verdict = RangeLimitsEditor::FieldValidating(box, text);
    QCOMPARE(verdict.accepted, accepted);
    // A refusal names its rule and leaves the box to get its committed text back.
    QCOMPARE(verdict.message.isEmpty(), accepted);
    QVERIFY(!verdict.newText.has_value());
  }

  void maxClockAndCVT() {
    SlotWindow w(kRangeLimits14);
    QVERIFY(w.enter("textBoxMaxPxlClk", "170"));
    QCOMPARE(w.slot(2)[9], uint8_t(17));
    // Switching the list to CVT support enables only its group and writes it at once.
    w.find<QComboBox>("comboBoxVideoTimingSup")->setCurrentIndex(3);
    QVERIFY(w.find<QGroupBox>("groupBoxCVT")->isEnabled());
    QVERIFY(!w.find<QGroupBox>("groupBoxSecondaryGTF")->isEnabled());
    // The position in the list is not the stored value: item 3 is stored as 4, while items 0 and 2
    // are stored as 0 and 2.
    QCOMPARE(w.slot(2)[10], uint8_t(4));
    QVERIFY(w.enter("textBoxClkPrec", "2"));
    // The precision is taken off the maximum clock in steps of 0.25 MHz: 170 - 2 * 0.25 = 169.50.
    QCOMPARE(w.find<QLabel>("labelNewClk")->text(), QString("169.50"));
    QVERIFY(w.enter("textBoxMaxActPxl", "1920"));
    QVERIFY(w.enter("textBoxCVTPrefVResfresh", "60"));
    const auto slot = w.slot(2);
    // The precision sits in bits 2 to 7. The two bits below belong to the active width and stay 0,
    // because 1920 / 8 = 240 fits into d13 alone, as F0.
    QCOMPARE(slot[12], uint8_t(2 << 2));
    QCOMPARE(slot[13], uint8_t(0xF0));
    QCOMPARE(slot[17], uint8_t(60));
    // Rereading shows that width, refresh and clock come back from the bytes as they were typed.
    w.form.RefreshControlsValue();
    QCOMPARE(w.text("textBoxMaxActPxl"), QString("1920"));
    QCOMPARE(w.text("textBoxCVTPrefVResfresh"), QString("60"));
    QCOMPARE(w.text("textBoxMaxPxlClk"), QString("170"));
    QVERIFY(w.dialogs.shown.isEmpty());
  }

  void secondaryGTF() {
    SlotWindow w(kRangeLimits14);
    w.find<QComboBox>("comboBoxVideoTimingSup")->setCurrentIndex(2);
    QVERIFY(w.find<QGroupBox>("groupBoxSecondaryGTF")->isEnabled());
    QVERIFY(w.enter("textBoxM", "40000"));
    const auto slot = w.slot(2);
    QCOMPARE(slot[10], uint8_t(2));
    // The loaded slot had the fill byte 0A here. Once the support is secondary GTF the fill must
    // be gone, and d11 has to be 0.
    QCOMPARE(slot[11], uint8_t(0));
    // 40000 is 0x9C40 and is stored low byte first, 40 and then 9C.
    QCOMPARE(slot[14], uint8_t(0x40));
    QCOMPARE(slot[15], uint8_t(0x9C));
  }

  // A reserved rate offset (1) shows the raw bytes and survives a commit of another field.
  void reservedOffsetKept() {
    // The d4 of 0x05 sets the reserved value 1 in both pairs of flags, bits 0 and 1 for vertical
    // and bits 2 and 3 for horizontal.
    SlotWindow w(Descriptor(0xFD, {50, 76, 30, 89, 27, 0x01, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}, 0x05));
    QCOMPARE(w.text("textBoxMinVRate"), QString("50"));
    QCOMPARE(w.text("textBoxMaxHRate"), QString("89"));
    const auto before = w.image();
    QVERIFY(w.enter("textBoxMaxPxlClk", "300"));
    // The clock changes from 27 to 30 in d9. The flags in d4 must not be rewritten by this.
    QCOMPARE(ChangedBytes(before, w.image()), std::set<int>{72 + 9});
    // An edited pair is written afresh: the reserved vertical offset gives way to none.
    QVERIFY(w.enter("textBoxMaxVRate", "80"));
    // 0x04 is what remains of 0x05: the vertical flags are cleared by the edit, and the horizontal
    // ones, whose pair was not touched, keep their reserved value.
    QCOMPARE(w.slot(2)[4], uint8_t(0x04));
    QCOMPARE(w.slot(2)[6], uint8_t(80));
  }

  // A support the list does not name shows no item; other edits keep d10 to d17 as loaded.
  void unnamedSupportKept_data() {
    QTest::addColumn<int>("revision");
    QTest::addColumn<int>("d10");
    // In EDID 1.4 the values 3 and 7 are in no list item. In 1.3 the list has two items, so 1 and
    // 4, which 1.4 does name, are unnamed there as well.
    QTest::newRow("1.4 reserved 3") << 4 << 0x03;
    QTest::newRow("1.4 reserved 7") << 4 << 0x07;
    QTest::newRow("1.3 range limits only") << 3 << 0x01;
    QTest::newRow("1.3 CVT") << 3 << 0x04;
  }
  void unnamedSupportKept() {
    QFETCH(int, revision);
    QFETCH(int, d10);
    // The bytes from d11 on are CVT data rather than fill, so a commit that rebuilt them from the
    // widgets would show up as further changed offsets.
    SlotWindow w(Descriptor(0xFD, {50, 76, 30, 89, 27, uint8_t(d10), 0x11, 0x00, 0xF0, 0xF8, 0x38, 0xF0, 0x3C}),
                 uint8_t(revision));
    auto* list = w.find<QComboBox>("comboBoxVideoTimingSup");
    // An index of -1 means that no item is selected. The later choice of item 0 is therefore a
    // change and triggers the write.
    QCOMPARE(list->currentIndex(), -1);
    QVERIFY(!w.find<QGroupBox>("groupBoxCVT")->isEnabled());
    const auto before = w.image();
    QVERIFY(w.enter("textBoxMaxVRate", "85"));
    QCOMPARE(ChangedBytes(before, w.image()), std::set<int>{72 + 6});
    QVERIFY(w.dialogs.shown.isEmpty());
    // Choosing an item is an edit of the support: it is written from the widgets.
    list->setCurrentIndex(0);
    QCOMPARE(w.slot(2)[10], uint8_t(0));
  }

  // A reserved preferred aspect ratio (5 to 7) selects no button and is written back as it was.
  void reservedCvtAspectKept() {
    // In d15 the top three bits are the preferred ratio and 0x18 the two blanking flags: 0xB8 is 5
    // << 5 | 0x18, and 5 is a reserved ratio.
    SlotWindow w(Descriptor(0xFD, {50, 76, 30, 89, 27, 0x04, 0x11, 0x00, 0xF0, 0xF8, 0xB8, 0xF0, 0x3C}));
    QCOMPARE(w.find<QComboBox>("comboBoxVideoTimingSup")->currentIndex(), 3);
    for (const char* ratio : {"radioButton43AR", "radioButton169AR", "radioButton1610AR", "radioButton54AR",
                              "radioButton159AR"})
      QVERIFY(!w.isChecked(ratio));
    const auto before = w.image();
    QVERIFY(w.enter("textBoxCVTPrefVResfresh", "75"));
    QCOMPARE(ChangedBytes(before, w.image()), std::set<int>{72 + 17});
    w.setChecked("radioButton1610AR", true);
    // Choosing 16:10 puts 2 into the top three bits and leaves the blanking flags alone, so B8
    // becomes 58.
    QCOMPARE(w.slot(2)[15], uint8_t(2 << 5 | 0x18));
  }

  // Real range limits show what edid-decode decodes, and a commit that changes nothing keeps them.
  void rangeLimitsFromCorpus_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("BenQ, CVT") << "BNQ78D6-07DCE6E7B027.bin";
    QTest::newRow("LG, offsets") << "LGD066E-9033ECD59E34.bin";
    QTest::newRow("Samsung, offsets on H") << "SAM105C-E1083D6B721E.bin";
    QTest::newRow("Acer, default GTF, EDID 1.3") << "ACR000D-C447186064A1.bin";
  }
  void rangeLimitsFromCorpus() {
    QFETCH(QString, file);
    const QString decoded = EdidDecode(qPrintable(file));
    // When edid-decode cannot be run the test fails instead of passing with nothing compared.
    QVERIFY2(!decoded.isEmpty(), "edid-decode gave no output (tools/packages.txt installs it)");
    PageWindow w(PageWindow::Corpus(qPrintable(file)));
    // 0 stands for not found yet, and the loop ends at the first slot with tag FD. Slot 1 is not
    // searched.
    int slot = 0;
    for (int n = 2; n <= 4 && slot == 0; ++n)
      if (w.slot(n)[3] == 0xFD) slot = n;
    w.setChecked(QStringLiteral("radioButtonBlock%1").arg(slot), true);
    QVERIFY(w.isChecked("radioButtonRangeLimit"));
    // The captures are the kind of support, the vertical pair, the horizontal pair and the clock,
    // numbered 1 to 6 in that order.
    const auto m = QRegularExpression(QStringLiteral(
                                          "Monitor ranges \\(([^)]+)\\): (\\d+)-(\\d+) Hz V, (\\d+)-(\\d+) kHz H, max "
                                          "dotclock (\\d+) MHz"))
                       .match(decoded);
    QVERIFY(m.hasMatch());
    QCOMPARE(w.text("textBoxMinVRate"), m.captured(2));
    QCOMPARE(w.text("textBoxMaxVRate"), m.captured(3));
    QCOMPARE(w.text("textBoxMinHRate"), m.captured(4));
    QCOMPARE(w.text("textBoxMaxHRate"), m.captured(5));
    QCOMPARE(w.text("textBoxMaxPxlClk"), m.captured(6));
    // Translates the words of edid-decode into the item texts of the list. A kind missing here
    // gives an empty string, which matches the list only when no item is selected.
    const QMap<QString, QString> kinds = {{"GTF", "Default GTF"},
                                          {"Bare Limits", "Range Limits Only"},
                                          {"Secondary GTF", "Secondary GTF"},
                                          {"CVT", "CVT Support"}};
    QCOMPARE(w.find<QComboBox>("comboBoxVideoTimingSup")->currentText(), kinds.value(m.captured(1)));
    if (m.captured(1) == "CVT") {
      QCOMPARE(w.text("textBoxCVTVersion1") + "." + w.text("textBoxCVTVersion2"),
               Capture(decoded, "CVT version (\\d+\\.\\d+)"));
      QCOMPARE(w.text("textBoxMaxActPxl"), Capture(decoded, "Max active pixels per line: (\\d+)"));
      QCOMPARE(w.text("textBoxCVTPrefVResfresh"), Capture(decoded, "Preferred vertical refresh: (\\d+) Hz"));
      // The ratio is printed as 16:9, for example. Without its colon it gives the button name
      // radioButton169AR.
      const QString preferred = Capture(decoded, "Preferred aspect ratio: (\\S+)");
      QVERIFY(w.isChecked("radioButton" + QString(preferred).remove(':') + "AR"));
      QCOMPARE(w.isChecked("checkBoxRedBlank"), decoded.contains("Supports CVT reduced blanking"));
      QCOMPARE(w.isChecked("checkBoxVStretch"), decoded.contains("Vertical stretch"));
    }
    // Entering the shown texts again runs the whole commit, which has to rebuild the same bytes,
    // rate offsets and fill included.
    const auto before = w.image();
    QVERIFY(w.enter("textBoxMaxVRate", w.text("textBoxMaxVRate")));
    QVERIFY(w.enter("textBoxMaxPxlClk", w.text("textBoxMaxPxlClk")));
    QCOMPARE(w.image(), before);
  }

  void textsFromCorpus_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("BenQ") << "BNQ78D6-07DCE6E7B027.bin";
    QTest::newRow("LG, data string") << "LGD066E-9033ECD59E34.bin";
    QTest::newRow("KVM, 13 characters") << "KVM4308-8570837249C5.bin";
  }
  void textsFromCorpus() {
    QFETCH(QString, file);
    const QString decoded = EdidDecode(qPrintable(file));
    QVERIFY2(!decoded.isEmpty(), "edid-decode gave no output (tools/packages.txt installs it)");
    PageWindow w(PageWindow::Corpus(qPrintable(file)));
    const std::pair<const char*, const char*> kinds[] = {{"Display Product Name", "textBoxproductName"},
                                                         {"Display Product Serial Number", "textBoxSerialNumber1"},
                                                         {"Alphanumeric Data String", "textBoxAlphaDataString"}};
    int seen = 0;
    for (int n = 2; n <= 4; ++n) {
      w.setChecked(QStringLiteral("radioButtonBlock%1").arg(n), true);
      for (const auto& [label, box] : kinds) {
        // Capture takes the first match in the whole output, so the comparison relies on the
        // chosen images having one matching text of each kind they contain.
        const QString theirs = Capture(decoded, QString::fromLatin1(label) + ": '([^']*)'");
        const uint8_t tag = w.slot(n)[3];
        // The tag of the current slot decides which of the three boxes shows its text; the other
        // two are skipped for this slot.
        const bool shown = (tag == 0xFC && QLatin1String(box) == "textBoxproductName") ||
                           (tag == 0xFF && QLatin1String(box) == "textBoxSerialNumber1") ||
                           (tag == 0xFE && QLatin1String(box) == "textBoxAlphaDataString");
        if (!shown) continue;
        // edid-decode stops at the first byte outside printable ASCII (LG's 0x80); the box
        // shows every byte as its Latin-1 character, and writes each back as the same byte.
        QVERIFY2(w.text(box).startsWith(theirs) && !theirs.isEmpty(), qPrintable(w.text(box)));
        // When the box shows more than edid-decode printed, the first extra character must be the
        // one that stopped edid-decode, so it lies at 7F or above.
        if (w.text(box).size() > theirs.size()) QVERIFY(w.text(box)[theirs.size()].unicode() >= 0x7F);
        ++seen;
        const auto before = w.image();
        QVERIFY(w.enter(box, w.text(box)));
        QCOMPARE(w.image(), before);
      }
    }
    // Without this the test would pass on an image where no slot holds a text.
    QVERIFY(seen >= 1);
  }

  // ---- Colour points ----
  void colourPoints() {
    // Point 1: index 1, x 0.3125 (320), y 0.329 (337), gamma 2.20; point 2 cleared.
    SlotWindow w(Descriptor(0xFB, {1, 0x01, 80, 84, 120, 0, 0, 0, 0, 0, 0x0A, 0x20, 0x20}));
    // d6 holds the low two bits of both coordinates: its 01 belongs to y, as 84 * 4 + 1 = 337, and
    // x is 80 * 4 + 0 = 320. The gamma byte is a hundred times the gamma, less 100, so 120 reads
    // as 2.20.
    QVERIFY(w.isChecked("checkBoxEnableCP1"));
    QVERIFY(!w.isChecked("checkBoxEnableCP2"));
    QCOMPARE(w.text("textBoxCPIndex1"), QString("1"));
    QCOMPARE(w.text("textBoxCPWhiteX1"), QString("0.313"));
    QCOMPARE(w.text("textBoxCPGamma1"), QString("2.20"));
    const auto before = w.image();
    // A gamma edit writes the gamma alone: the shown 0.313 does not become 321.
    QVERIFY(w.enter("textBoxCPGamma1", "2.30"));
    QCOMPARE(ChangedBytes(before, w.image()), std::set<int>{72 + 9});
    QCOMPARE(w.slot(2)[9], uint8_t(130));
    QCOMPARE(Bytes(w.slot(2), 10, 17), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0x0A, 0x20, 0x20}));
    // An empty gamma is accepted and stored as FF, the mark for a gamma that is not defined. That
    // is one case where empty text has a meaning of its own.
    QVERIFY(w.enter("textBoxCPGamma1", ""));
    QCOMPARE(w.text("textBoxCPGamma1"), QString("Not Defined"));
    QCOMPARE(w.slot(2)[9], uint8_t(0xFF));
    QVERIFY(w.enter("textBoxCPWhiteY1", "0.640"));
    // 0.640 becomes 655, which is 163 * 4 + 3: A3 goes into d8 and the two low bits, both set,
    // into d6.
    QCOMPARE(w.slot(2)[8], uint8_t(0xA3));
    QCOMPARE(w.slot(2)[6] & 3, 3);
    // Typing index 0 clears the point and resets its boxes.
    QVERIFY(w.type("textBoxCPIndex1", "0"));
    QVERIFY(!w.isChecked("checkBoxEnableCP1"));
    QCOMPARE(w.text("textBoxCPWhiteX1"), QString("0.000"));
    // A gamma of 1.00 is what a zero byte stands for, so the reset boxes agree with the cleared
    // bytes.
    QCOMPARE(w.text("textBoxCPGamma1"), QString("1.00"));
    QCOMPARE(Bytes(w.slot(2), 5, 9), (std::vector<uint8_t>{0, 0, 0, 0, 0}));
    // Ticking Enable of the second point gives it index 2.
    w.setChecked("checkBoxEnableCP2", true);
    QCOMPARE(w.slot(2)[10], uint8_t(2));
    QVERIFY(w.dialogs.shown.isEmpty());
  }

  void colourPointIndexKept() {
    // Index 5 at the first point checks that a stored index is not renumbered to 1, and FF in d9
    // that an undefined gamma is kept.
    SlotWindow w(Descriptor(0xFB, {5, 0, 80, 84, 0xFF, 0, 0, 0, 0, 0, 0x0A, 0x20, 0x20}));
    QCOMPARE(w.text("textBoxCPIndex1"), QString("5"));
    QCOMPARE(w.text("textBoxCPGamma1"), QString("Not Defined"));
    const auto before = w.image();
    // The box shows 0.313, which would convert to 321 if taken afresh. Entering the shown text
    // must leave the stored 320.
    QVERIFY(w.enter("textBoxCPWhiteX1", w.text("textBoxCPWhiteX1")));
    QCOMPARE(w.image(), before);
    QVERIFY(!w.enter("textBoxCPIndex2", "256"));
    QCOMPARE(w.dialogs.texts(), QStringList{"White Point Index must be in the range of 0 to 255"});
    QCOMPARE(w.text("textBoxCPIndex2"), QString("0"));  // the second point is not in use
  }

  // ---- Standard timings 9 to 14 ----
  void descriptorStandardTimings() {
    // Timing 9 1920 16:9 60, 10 unused, 11 256 pixels at 60 Hz (01 00), 12 1280 5:4 60.
    SlotWindow w(Descriptor(0xFA, {0xD1, 0xC0, 0x01, 0x01, 0x01, 0x00, 0x81, 0x80, 0x01, 0x01, 0x01, 0x01, 0x0A}));
    // The first byte of an entry gives the width as (byte + 31) * 8: D1 is 1920 and 81 is 1280.
    // The entry 01 00 counts as not enabled, although it is not the usual 01 01.
    QVERIFY(w.isChecked("checkBoxSTD9Enable"));
    QVERIFY(!w.isChecked("checkBoxSTDEnable11"));
    QVERIFY(w.isChecked("checkBoxSTD12Enable"));
    QCOMPARE(w.text("textBoxHAct12"), QString("1280"));
    const auto before = w.image();
    QVERIFY(w.enter("textBoxRefresh9", "75"));
    // The refresh is stored less 60 in the low six bits, so C0 becomes CF and the ratio in the top
    // two bits stays.
    QCOMPARE(ChangedBytes(before, w.image()), std::set<int>{72 + 6});
    // Clearing timing 12 writes 01 01 into its entry.
    w.setChecked("checkBoxSTD12Enable", false);
    QCOMPARE(Bytes(w.slot(2), 11, 12), (std::vector<uint8_t>{0x01, 0x01}));
    // Timing 11 is shown cleared but keeps its loaded 01 00 when its neighbour is rewritten.
    QCOMPARE(Bytes(w.slot(2), 9, 10), (std::vector<uint8_t>{0x01, 0x00}));
    QCOMPARE(w.slot(2)[17], uint8_t(0x0A));
    // The widest entry a byte can hold is (255 + 31) * 8 = 2288, so 2289 is one too many.
    QVERIFY(!w.enter("textBoxHAct9", "2289"));
    QCOMPARE(w.text("textBoxHAct9"), QString("1920"));
    // The view switch shows timings 12 to 14.
    w.setChecked("radioButtonSTD1214", true);
    // The window was never shown, so isVisible would be false for both panels. isVisibleTo asks
    // whether the panel would appear if its group box did.
    QVERIFY(w.find<QWidget>("panelSTD1214")->isVisibleTo(w.find<QWidget>("groupBoxStandardTimings2")));
    QVERIFY(!w.find<QWidget>("panelSTD911")->isVisibleTo(w.find<QWidget>("groupBoxStandardTimings2")));
  }

  // ---- Colour management, CVT codes, established timings III ----
  void colourManagement() {
    SlotWindow w(Descriptor(0x10, {}));
    w.kind("radioButtonColorManag");
    QVERIFY(w.enter("textBoxRedA2", "40000"));
    const auto slot = w.slot(2);
    // A slot that becomes colour management gets version 03 in d5, while a loaded version is kept,
    // as unnamedBytesKept shows.
    QCOMPARE(slot[5], uint8_t(0x03));
    // Red A2 follows red A3, which takes d6 and d7. 40000 is 0x9C40, low byte first.
    QCOMPARE(Bytes(slot, 8, 9), (std::vector<uint8_t>{0x40, 0x9C}));
    QVERIFY(!w.enter("textBoxBlueA3", "65536"));
    QCOMPARE(w.dialogs.texts(), QStringList{"Polynomial Coefficients must be in the range of 0 to 65535"});
    QVERIFY(!w.enter("textBoxBlueA2", "1.5"));
  }

  void cvtCodes() {
    SlotWindow w(Descriptor(0x10, {}));
    w.kind("radioButtonCVT");
    w.setChecked("radioButtonCVTCode2", true);
    // The widget names count from no suffix, so code 2 has the suffix 1 and its three bytes are d9
    // to d11.
    QVERIFY(w.find<QWidget>("groupBoxCVTCodeDesc1")->isVisibleTo(w.find<QWidget>("groupBoxCVTCodes")));
    QVERIFY(w.enter("textBoxVActLine1", "1080"));
    w.setChecked("radioButtonCVT1691", true);
    w.setChecked("radioButtonCVT601", true);
    w.setChecked("checkBoxCVT60Rdc1", true);
    const auto slot = w.slot(2);
    QCOMPARE(slot[5], uint8_t(0x01));
    // The lines are stored as 1080 / 2 - 1 = 539, or 0x21B. The low byte 1B comes first, the 2
    // goes into the top half of d10 beside the 4 for 16:9, and 21 is the preferred 60 Hz with the
    // flag for reduced blanking at 60 Hz.
    QCOMPARE(Bytes(slot, 9, 11), (std::vector<uint8_t>{0x1B, 0x24, 0x21}));
    w.form.RefreshControlsValue();
    QCOMPARE(w.text("textBoxVActLine1"), QString("1080"));
    for (const char* bad : {"1", "8194", "1081", "10.5", ""}) {
      // The dialogs pile up over the loop, so they are cleared to compare one message at a time.
      w.dialogs.shown.clear();
      QVERIFY(!w.enter("textBoxVActLine", bad));
      QCOMPARE(w.dialogs.texts(),
               QStringList{"Vertical Active Line must be in the range of 2 to 8192 in increments of 2 lines"});
      // The first code was never edited, and 2 lines is what its stored zero reads as.
      QCOMPARE(w.text("textBoxVActLine"), QString("2"));
    }
    QVERIFY(w.enter("textBoxVActLine3", "8192"));
    // 8192 / 2 - 1 is 4095, which sets all twelve bits: FF in d15 and F in the top half of d16.
    QCOMPARE(Bytes(w.slot(2), 15, 16), (std::vector<uint8_t>{0xFF, 0xF0}));
  }

  void establishedTimingsIII() {
    SlotWindow w(Descriptor(0x10, {}));
    w.kind("radioButtonESTIII");
    w.setChecked("checkBox1920144075", true);
    // d5 is the revision byte 0A, and the ticked timing is bit 4 of d11. The timings run from bit
    // 7 of d6, where the next box is, down to this last half byte.
    QCOMPARE(Bytes(w.slot(2), 5, 17), (std::vector<uint8_t>{0x0A, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0}));
    w.setChecked("checkBox64035085", true);
    QCOMPARE(w.slot(2)[6], uint8_t(0x80));
    w.setChecked("checkBox128076860RB", true);
    QCOMPARE(w.slot(2)[7], uint8_t(0x80));
  }

  // ---- Version rules and kinds ----
  void rulesOf13() {
    SlotWindow w(Descriptor(0xF8, {0x01, 0x1B, 0x24, 0x21}));
    QVERIFY(w.isChecked("radioButtonCVT"));
    // Taken before the switch, because V13 must change the view without rewriting the slot.
    const auto before = w.image();
    w.form.V13();
    for (const char* kind : {"radioButtonColorManag", "radioButtonCVT", "radioButtonESTIII"})
      QVERIFY(!w.find<QRadioButton>(kind)->isEnabled());
    // The kind on show is no longer available in 1.3, so the view falls back to unused, although
    // the slot still holds its CVT bytes.
    QVERIFY(w.isChecked("radioButtonDummy"));
    QCOMPARE(w.find<QComboBox>("comboBoxVideoTimingSup")->count(), 2);
    // V13 writes the version bytes and nothing else.
    QCOMPARE(ChangedBytes(before, w.image()), std::set<int>{19});
    w.form.V14();
    QVERIFY(w.find<QRadioButton>("radioButtonCVT")->isEnabled());
    QCOMPARE(w.find<QComboBox>("comboBoxVideoTimingSup")->count(), 4);
  }

  // A tag the view has no kind for shows as "Unused" and stays until a commit.
  void unknownTagShowsUnused() {
    SlotWindow w(Descriptor(0x05, {1, 2, 3}));
    QVERIFY(w.isChecked("radioButtonDisplay"));
    QVERIFY(w.isChecked("radioButtonDummy"));
    // Showing the slot as unused is a matter of the view; the loaded tag is still in the image.
    QCOMPARE(w.slot(2)[3], uint8_t(0x05));
    w.kind("radioButtonProdName");
    QCOMPARE(w.slot(2)[3], uint8_t(0xFC));
    w.setChecked("radioButtonDummy", true);
    // Unused is written as a slot of zeros with tag 10, so nothing of the product name chosen
    // before remains.
    std::vector<uint8_t> dummy(18, 0);
    dummy[3] = 0x10;
    QCOMPARE(w.slot(2), dummy);
  }
  // What no widget names (reserved bytes and bits, a support byte's high bits, the fill after an
  // unchanged text or support) is written back as loaded; only the edited byte changes.
  void unnamedBytesKept_data() {
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("text");  // empty: the box's own text, or a check box ticked
    QTest::addColumn<int>("changed");   // -1: nothing
    const auto row = [](const char* name, const std::vector<uint8_t>& slot, const char* widget, const char* text,
                        int changed) {
      // The length of 18 is needed because the slots contain zero bytes, which would end a plain C
      // string.
      QTest::newRow(name) << QByteArray(reinterpret_cast<const char*>(slot.data()), 18) << widget << text << changed;
    };
    row("text: reserved d4, fill of zeros", Descriptor(0xFC, {'A', 'B', 0x0A}, 0x01), "textBoxproductName", "", -1);
    // The high bits of support 0x70 have no widget, nor do those of d4 0xA0. The offset flags in
    // d4 are 0, so 85 goes into d6 as it is.
    row("range limits: support byte 0x70, fill of zeros", Descriptor(0xFD, {50, 76, 30, 89, 27, 0x70}, 0xA0),
        "textBoxMaxVRate", "85", 72 + 6);
    row("range limits: CVT bytes with unnamed bits",
        Descriptor(0xFD, {50, 76, 30, 89, 27, 0x04, 0x11, 0, 0xF0, 0xC7, 0x3F, 0xFF, 60}), "textBoxCVTPrefVResfresh",
        "75", 72 + 17);
    // The last byte is 00 where a newly written slot would have 0A, so a commit that filled it in
    // afresh would change a second byte.
    row("standard timings: d17 00", Descriptor(0xFA, {0xD1, 0xC0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0x00}),
        "textBoxRefresh9", "75", 72 + 6);
    row("colour management: version 02", Descriptor(0xF9, {0x02, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}),
        "textBoxRedA3", "7", 72 + 6);
    // The low half of d11 and the bytes after it lie beyond the last timing, yet they are set here
    // and must survive the tick, which sets bit 7 of d6.
    row("established timings III: bits after the last timing",
        Descriptor(0xF7, {0x0A, 0, 0, 0, 0, 0, 0x1F, 0x01, 0, 0, 0, 0, 0x40}), "checkBox64035085", "", 72 + 6);
  }
  void unnamedBytesKept() {
    QFETCH(QByteArray, slot);
    QFETCH(QString, widget);
    QFETCH(QString, text);
    QFETCH(int, changed);
    SlotWindow w(std::vector<uint8_t>(slot.begin(), slot.end()));
    const auto before = w.image();
    if (widget.startsWith(QLatin1String("checkBox")))
      w.setChecked(widget, true);
    else
      QVERIFY(w.enter(widget, text.isEmpty() ? w.text(widget) : text));
    // Comparing the whole set of offsets also catches a stray change in another slot. Checksum
    // bytes are left out by ChangedBytes.
    QCOMPARE(ChangedBytes(before, w.image()), changed < 0 ? std::set<int>{} : std::set<int>{changed});
    QVERIFY(w.dialogs.shown.isEmpty());
  }

  // CVT range limits stored with a preferred refresh of 0 can be edited: the 0 is written back
  // until the user types a refresh; typing the 0 again changes nothing, and a new zero is refused.
  void storedCvtRefreshZeroKept() {
    SlotWindow w(Descriptor(0xFD, {50, 76, 30, 89, 27, 0x04, 0x11, 0, 0xF0, 0x80, 0x08, 0, 0}));
    QCOMPARE(w.text("textBoxCVTPrefVResfresh"), QString("0"));
    const auto before = w.image();
    // A commit of another field writes the whole slot, refresh included, and must not apply the
    // rule against 0 to a value the user did not type.
    QVERIFY(w.enter("textBoxMaxVRate", "85"));
    w.setChecked("checkBoxHShrink", true);
    QVERIFY(w.dialogs.shown.isEmpty());
    QCOMPARE(ChangedBytes(before, w.image()), (std::set<int>{72 + 6, 72 + 16}));
    QCOMPARE(w.slot(2)[17], uint8_t(0));
    QVERIFY(w.type("textBoxCVTPrefVResfresh", "0"));
    QCOMPARE(w.slot(2)[17], uint8_t(0));
    // 00 is also zero but not the text the box was showing, so it counts as a new entry and is
    // refused.
    QVERIFY(!w.type("textBoxCVTPrefVResfresh", "00"));
    QCOMPARE(w.dialogs.texts(), QStringList{"Preferred Vertical Refresh Rate must be in the range of 1 to 255"});
    QCOMPARE(w.text("textBoxCVTPrefVResfresh"), QString("0"));
    QCOMPARE(w.slot(2)[17], uint8_t(0));
    QVERIFY(w.type("textBoxCVTPrefVResfresh", "60"));
    QCOMPARE(w.slot(2)[17], uint8_t(60));
  }

  // A 00 00 entry reads 248 pixels, which no box accepts: it is shown cleared and written back
  // as it was when another timing is committed.
  void zeroStandardTimingEntryKept() {
    SlotWindow w(Descriptor(0xFA, {0xD1, 0xC0, 0x00, 0x00, 1, 1, 1, 1, 1, 1, 1, 1, 0x0A}));
    QVERIFY(!w.isChecked("checkBoxSTDEnable10"));
    const auto before = w.image();
    QVERIFY(w.enter("textBoxRefresh9", "75"));
    QVERIFY(w.dialogs.shown.isEmpty());
    // A change from 00 00 to the usual 01 01 would show up here as bytes 79 and 80.
    QCOMPARE(ChangedBytes(before, w.image()), std::set<int>{72 + 6});
  }

  // The page keeps the bytes it read of a slot, to write back what no widget names; a second
  // image must not inherit them. Its slot 2 holds what is read without keeping bytes (another
  // maker's tag, a timing), then becomes a product name: the bytes equal those the same steps
  // give in a window that never saw the first image.
  void aSecondImageWritesNothingOfTheFirst_data() {
    QTest::addColumn<QByteArray>("second");
    const auto row = [](const char* name, const std::vector<uint8_t>& slot) {
      QTest::newRow(name) << QByteArray(reinterpret_cast<const char*>(slot.data()), 18);
    };
    row("manufacturer tag", Descriptor(0x05, {1, 2, 3}));
    // The first two bytes, the pixel clock, are not zero, and this marks the slot as a timing
    // rather than a descriptor.
    row("detailed timing", {0x64, 0x00, 0x40, 0x20, 0x00, 0x30, 0x18, 0x00, 0x10, 0x11, 0, 0, 0, 0, 0, 0, 0, 0x18});
  }
  void aSecondImageWritesNothingOfTheFirst() {
    QFETCH(QByteArray, second);
    const std::vector<uint8_t> slot(second.begin(), second.end());
    // The first image's product name carries reserved bytes d2 and d4 and a fill of zeros.
    auto first = Descriptor(0xFC, {'A', 'B', 0x0A}, 0x01);
    // d2 lies outside the payload and no box shows it, so its 5A can reach the second image only
    // through bytes the page has kept.
    first[2] = 0x5A;
    SlotWindow w(first);
    QCOMPARE(w.text("textBoxproductName"), QStringLiteral("AB"));
    // The same window is used again on purpose; a new one would have nothing left over from the
    // first image.
    QVERIFY(w.form.RunLoadRoad(Road::Open, SlotWindow::Image(slot, 4), QStringLiteral("test"), QStringLiteral("second.bin")));
    w.setChecked("radioButtonBlock2", true);
    QCOMPARE(w.slot(2), slot);
    w.kind("radioButtonProdName");
    QVERIFY(w.enter("textBoxproductName", "XY"));
    QVERIFY(w.dialogs.shown.isEmpty());

    // The reference window takes the same steps without the first image, so a difference in any of
    // the 18 bytes points to something carried over.
    SlotWindow fresh(slot);
    fresh.kind("radioButtonProdName");
    QVERIFY(fresh.enter("textBoxproductName", "XY"));
    QCOMPARE(w.slot(2), fresh.slot(2));
    // The timing has 0x40 in d2, so this also checks that a change of kind clears the bytes of the
    // slot's own earlier content.
    QCOMPARE(w.slot(2)[2], uint8_t(0));
    QCOMPARE(w.slot(2)[4], uint8_t(0));
  }

  // Cleared standard timings (base page and 0xFA) and a cleared colour point of a second image
  // loaded into the same window are written back as stored, although loading it clears the
  // Enable boxes that the first image had ticked, which resets their widgets.
  void clearedEntriesOfASecondImageKeepTheirBytes() {
    // Both images have timing 1 in use, so that it can be edited later, and differ in the entry
    // beside it: in use in the first image, shown cleared in the second.
    auto first = PageWindow::Template();
    first[38] = 0xD1, first[39] = 0xC0;  // timing 1: 1920 x 1080
    first[42] = 0x81, first[43] = 0x80;  // timing 3: 1280 x 1024
    PageWindow::PutSlot(first, 2, Descriptor(0xFA, {0xD1, 0xC0, 0x81, 0x80, 1, 1, 1, 1, 1, 1, 1, 1, 0x0A}));
    PageWindow::PutSlot(first, 3, Descriptor(0xFB, {1, 0, 80, 84, 120, 2, 0x05, 81, 85, 130, 0x0A, 0x20, 0x20}));
    auto second = PageWindow::Template();
    second[38] = 0xD1, second[39] = 0xC0;
    // An entry written afresh from cleared widgets would be 01 01, so the 0F tells whether the
    // stored byte was kept.
    second[42] = 0x01, second[43] = 0x0F;  // 256 pixels at 75 Hz: shown cleared
    PageWindow::PutSlot(second, 2, Descriptor(0xFA, {0xD1, 0xC0, 0x01, 0x0F, 1, 1, 1, 1, 1, 1, 1, 1, 0x0A}));
    // The second point has index 0 and counts as cleared, but its coordinates and gamma are not
    // zero. Zeros written from reset boxes would change d11 to d14.
    PageWindow::PutSlot(second, 3, Descriptor(0xFB, {1, 0, 80, 84, 120, 0, 0x05, 81, 85, 130, 0x0A, 0x20, 0x20}));

    PageWindow w(first);
    QVERIFY(w.isChecked("checkBoxEnable2"));
    w.setChecked("radioButtonBlock2", true);
    QVERIFY(w.isChecked("checkBoxSTDEnable10"));
    // Slot 3 is left selected and no slot button is pressed after the load, so the colour point
    // checks that follow rely on it still being shown.
    w.setChecked("radioButtonBlock3", true);
    QVERIFY(w.isChecked("checkBoxEnableCP2"));
    QVERIFY(w.form.RunLoadRoad(Road::Open, second, QStringLiteral("test"), QStringLiteral("second.bin")));
    QVERIFY(!w.isChecked("checkBoxEnable2"));
    QVERIFY(!w.isChecked("checkBoxEnableCP2"));

    auto before = w.image();
    QVERIFY(w.enter("textBoxCPGamma1", "2.30"));
    QCOMPARE(ChangedBytes(before, w.image()), std::set<int>{90 + 9});
    // A fresh copy before each edit keeps the earlier change out of the next comparison.
    before = w.image();
    QVERIFY(w.enter("textBoxRefresh", "75"));  // base timing 1
    // Byte 39 is the second byte of timing 1. Byte 43, the stored 0F of the cleared timing 3, must
    // not be among the changes.
    QCOMPARE(ChangedBytes(before, w.image()), std::set<int>{39});
    w.setChecked("radioButtonBlock2", true);
    QVERIFY(!w.isChecked("checkBoxSTDEnable10"));
    before = w.image();
    QVERIFY(w.enter("textBoxRefresh9", "75"));
    QCOMPARE(ChangedBytes(before, w.image()), std::set<int>{72 + 6});
    QVERIFY(w.dialogs.shown.isEmpty());
  }
};

// Provides main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DescriptorPageTest)
#include "descriptorpage_test.moc"
