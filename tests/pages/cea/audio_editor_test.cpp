// The audio editor: the descriptor selector and its buttons, the format list and the groups
// it enables, the bytes each widget writes, and descriptors the list does not name.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "pages/cea/CEAAudio.h"

using namespace CEATest;

namespace {

// Looks only inside the first audio editor of the window, so a test with several audio blocks
// would reach the others by another object name. The lookup runs anew at each call and no pointer
// is kept between steps.
template <typename T>
T* W(const Window& h, const char* name) {
  return Find<T>(h.editor<CEAAudio>("AudioControl0"), name);
}

QComboBox* Selector(const Window& h) { return W<QComboBox>(h, "comboBoxCEAShortAudioBlockNbr"); }
QComboBox* Format(const Window& h) { return W<QComboBox>(h, "comboBoxAudioFormat"); }
QSpinBox* Number(const Window& h, const char* name) { return W<QSpinBox>(h, name); }
QCheckBox* Box(const Window& h, const char* name) { return W<QCheckBox>(h, name); }
// Qt reports a child of a disabled group as disabled too, so a false result can come from the
// widget itself or from the group around it.
bool Enabled(const Window& h, const char* name) { return W<QWidget>(h, name)->isEnabled(); }

QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// Ticks and unticks a box: two writes that must leave the descriptor as it was.
void Toggle(QCheckBox* box) {
  // click() does nothing on a disabled box, so a toggle inside a disabled group causes no write at
  // all. On an enabled box it sends the descriptor through the editor's write path twice.
  box->click();
  box->click();
}

}  // namespace

// The slots share no state: each one opens its own window on an image built for it, drives the
// widgets and compares the data block bytes as hex. Qt Test runs a slot once per row when a slot
// of the same name ending in _data exists.
class AudioEditorTest : public QObject {
  Q_OBJECT
private slots:
  void aLoadedBlockShowsItsFirstDescriptor() {
    // The header 2F is tag 1 with length 15, which makes five descriptors of three bytes. In the
    // first, 09 holds format 1 in bits 3 to 6 and the channel count minus one in the low three
    // bits, so it reads as L-PCM with 2 channels.
    const Bytes loaded = {0x2F, 0x09, 0x07, 0x07, 0x15, 0x07, 0x50, 0x7A, 0x7F, 0x26, 0x3D, 0x1E, 0xC0, 0x57, 0x06, 0x03};
    Window h(ImageWith(loaded));
    QCOMPARE(Items(Selector(h)), (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(Selector(h)->currentIndex(), 0);
    QVERIFY(Enabled(h, "buttonremoveDesc"));
    QVERIFY(Enabled(h, "buttonAddDesc"));
    QCOMPARE(Format(h)->currentText(), QStringLiteral("L-PCM"));
    QCOMPARE(Number(h, "numericUpDownChannelNb")->value(), 2);
    QVERIFY(Box(h, "checkBox48kHz")->isChecked() && Box(h, "checkBox32kHz")->isChecked());
    QVERIFY(!Box(h, "checkBox96kHz")->isChecked());
    QVERIFY(Box(h, "checkBox24bit")->isChecked() && Box(h, "checkBox16bit")->isChecked());
    QVERIFY(Enabled(h, "groupBoxBitDepth"));
    for (const char* g : {"groupBoxBitRate", "groupBoxFormatDependent", "groupBoxProfile", "groupBoxAACFrameLengths",
                          "groupBoxMPEGSurround", "groupBoxMPEGH"})
      QVERIFY2(!Enabled(h, g), g);
    QCOMPARE(Selector(h)->toolTip(), QStringLiteral("Actual Audio Block"));
    QCOMPARE(Number(h, "numericUpDownBitRate")->toolTip(), QStringLiteral("Maximum Bit Rate in kHz, Increments of 8kHZ"));
    // Filling the widgets from the block fires their change signals as an edit would, so this
    // checks that showing a descriptor does not mark the document as changed.
    QVERIFY(!h.form.isModified());

    // The second descriptor: AC-3, 6 channels, 640 kHz.
    Selector(h)->setCurrentIndex(1);
    QCOMPARE(Format(h)->currentText(), QStringLiteral("AC-3"));
    QCOMPARE(Number(h, "numericUpDownChannelNb")->value(), 6);
    // The third byte of this descriptor is 50 hex, or 80, in units of 8 kHz: 80 * 8 = 640.
    QCOMPARE(Number(h, "numericUpDownBitRate")->value(), 640);
    QVERIFY(Enabled(h, "groupBoxBitRate"));
    QVERIFY(!Enabled(h, "groupBoxBitDepth"));
    // The third: MPEG-4 HE AAC with both frame lengths, 3 channels, every rate.
    Selector(h)->setCurrentIndex(2);
    // Format 15 is an escape: the real format is in the upper five bits of the third byte. Here 26
    // hex shifted right by 3 gives 4, HE AAC, and the remaining bits 110 are the two frame
    // lengths.
    QCOMPARE(Format(h)->currentText(), QStringLiteral("MPEG-4 HE AAC"));
    QCOMPARE(Number(h, "numericUpDownChannelNb")->value(), 3);
    QVERIFY(Box(h, "checkBox960")->isChecked() && Box(h, "checkBox1024")->isChecked());
    QVERIFY(Box(h, "checkBox192kHz")->isChecked() && Box(h, "checkBox176kHz")->isChecked());
    Toggle(Box(h, "checkBox96kHz"));
    // The whole block is compared, so a write that landed in one of the four unselected
    // descriptors would fail here too.
    QCOMPARE(Hex(h.dataBlocks()), Hex(loaded));
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void descriptorsAreWrittenBackUnchanged_data() {
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("channels");
    QTest::newRow("L-PCM") << "09 07 07" << "L-PCM" << 2;
    QTest::newRow("AC-3") << "15 07 50" << "AC-3" << 6;
    QTest::newRow("DTS-HD") << "5F 7E 03" << "DTS-HD" << 8;
    QTest::newRow("WMA Pro") << "71 06 05" << "WMA Pro" << 2;
    QTest::newRow("HE AAC") << "7A 7F 26" << "MPEG-4 HE AAC" << 3;
    QTest::newRow("AAC LC + MPS") << "7D 06 57" << "MPEG-4 AAC LC + MPEG Surround" << 6;
    QTest::newRow("DRA") << "7F 06 38" << "DRA" << 8;
    // The low three bits of 7F are all set, yet the editor shows 1 channel for this format. Those
    // bits must still come back as they were loaded.
    QTest::newRow("MPEG-H level 7") << "7F 07 5B" << "MPEG-H 3D Audio" << 1;
    QTest::newRow("AC-4") << "78 56 65" << "AC-4" << 1;
    // This format counts channels in five bits: the low three of the first byte and the top bit of
    // each of the first two bytes. All set gives 31, shown as 32; the next row has them all clear,
    // shown as 1.
    QTest::newRow("L-PCM 3D, 32 channels") << "FF 80 68" << "L-PCM 3D Audio" << 32;
    QTest::newRow("L-PCM 3D, 1 channel") << "78 00 68" << "L-PCM 3D Audio" << 1;
    // Formats the list does not name: no item, and their codes stay.
    QTest::newRow("code 0") << "02 05 00" << "" << 3;
    QTest::newRow("extension 1") << "7F 07 08" << "" << 8;
    // The upper five bits of A0 give extension 20. The expected format text is empty because the
    // list has no item to select.
    QTest::newRow("extension 20") << "7B 05 A0" << "" << 4;
  }
  void descriptorsAreWrittenBackUnchanged() {
    QFETCH(QString, bytes);
    QFETCH(QString, format);
    QFETCH(int, channels);
    // An L-PCM descriptor first, so that a stale format list would recode the second one.
    Bytes blocks = {0x26, 0x09, 0x07, 0x07};
    const Bytes second = HexBytes(bytes.toStdString());
    blocks.insert(blocks.end(), second.begin(), second.end());
    Window h(ImageWith(blocks));
    Selector(h)->setCurrentIndex(1);
    QCOMPARE(Format(h)->currentText(), format);
    QCOMPARE(Number(h, "numericUpDownChannelNb")->value(), channels);
    Toggle(Box(h, "checkBox48kHz"));
    // For a format whose bit depth group is disabled, such as AC-3, this toggle does nothing and
    // the 48 kHz one above is what makes the editor write.
    Toggle(Box(h, "checkBox24bit"));
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("26 09 07 07 ") + bytes);
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void theFormatListRecodesTheDescriptor() {
    // L-PCM with 6 channels, all seven sample rates and all three bit depths, so any bit that a
    // format change drops is visible in the result.
    Window h(ImageWith({0x23, 0x0D, 0x7F, 0x07}));
    Format(h)->setCurrentText(QStringLiteral("AC-4"));
    QVERIFY(!Enabled(h, "checkBox176kHz") && !Enabled(h, "checkBox88kHz") && !Enabled(h, "checkBox32kHz"));
    QVERIFY(!Enabled(h, "numericUpDownChannelNb"));
    QVERIFY(Enabled(h, "groupBoxFormatDependent"));
    // Only the low three bits of the value reach the byte: extension 12 shifted left by 3 is 60
    // hex, and 9 keeps just 1, which gives 61.
    Number(h, "numericUpDownFormatDependent")->setValue(9);
    // AC-4 carries no 176.4, 88.2 or 32 kHz bit whatever their boxes show.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("23 78 56 61"));
    Format(h)->setCurrentText(QStringLiteral("L-PCM"));
    QVERIFY(Enabled(h, "checkBox176kHz") && Enabled(h, "numericUpDownChannelNb"));
    // The channel count, the rates and the bit depths that AC-4 did not carry return, because the
    // widgets kept their values while that format was selected.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("23 0D 7F 07"));
    Format(h)->setCurrentText(QStringLiteral("DRA"));
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("23 7D 7F 38"));
    Format(h)->setCurrentText(QStringLiteral("AC-3"));
    Number(h, "numericUpDownBitRate")->setValue(640);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("23 15 7F 50"));
    // Typed values between the steps: to the nearest unit of 8 kHz, halves to the even one.
    auto* rate = Find<QLineEdit>(Number(h, "numericUpDownBitRate"), "qt_spinbox_lineedit");
    QVERIFY(rate != nullptr);
    // 12 / 8 = 1.5 and 20 / 8 = 2.5 both give 2, while 28 / 8 = 3.5 gives 4. The last pair is the
    // largest value the byte can hold: 255 * 8 = 2040.
    for (auto [kHz, unit] : {std::pair{12, 0x02}, {20, 0x02}, {28, 0x04}, {2040, 0xFF}}) {
      TypeAndLeave(rate, QString::number(kHz));
      QCOMPARE(h.dataBlocks().back(), static_cast<uint8_t>(unit));
    }
  }

  void plusAndMinus() {
    Window h(ImageWith({0x26, 0x09, 0x07, 0x07, 0x15, 0x07, 0x50}));
    Selector(h)->setCurrentIndex(1);
    W<QPushButton>(h, "buttonAddDesc")->click();
    // The new descriptor goes to the end as 08 00 00, which is L-PCM with 1 channel and no rate or
    // depth set, and the header's length grows from 6 to 9. The selection stays on the second
    // descriptor.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("29 09 07 07 15 07 50 08 00 00"));
    QCOMPARE(Items(Selector(h)), (QStringList{"1", "2", "3"}));
    QCOMPARE(Selector(h)->currentIndex(), 1);
    QCOMPARE(Format(h)->currentText(), QStringLiteral("AC-3"));
    // "-" takes the last descriptor whatever is selected; a selection past the end moves back.
    Selector(h)->setCurrentIndex(2);
    W<QPushButton>(h, "buttonremoveDesc")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("26 09 07 07 15 07 50"));
    QCOMPARE(Selector(h)->currentIndex(), 1);
    QCOMPARE(Format(h)->currentText(), QStringLiteral("AC-3"));
    W<QPushButton>(h, "buttonremoveDesc")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("23 09 07 07"));
    // The last remaining descriptor cannot be removed with the button, so the block keeps at least
    // one.
    QVERIFY(!Enabled(h, "buttonremoveDesc"));
    QCOMPARE(Format(h)->currentText(), QStringLiteral("L-PCM"));
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void plusStopsAtTenDescriptorsAndAtAFullBlock() {
    // 3E is tag 1 with length 30. The length field has five bits and ends at 31, so an eleventh
    // descriptor, which needs 33, cannot be stored.
    Bytes ten = {0x3E};
    for (int i = 0; i < 10; ++i) ten.insert(ten.end(), {0x09, 0x07, 0x07});
    Window h(ImageWith(ten));
    QCOMPARE(Selector(h)->count(), 10);
    QVERIFY(!Enabled(h, "buttonAddDesc"));
    // The handler itself refuses too, not only the disabled button.
    h.editor<CEAAudio>("AudioControl0")->buttonAddDesc_Click();
    QCOMPARE(h.dataBlocks().size(), std::size_t{31});

    // One byte free, less than a descriptor: "+" does nothing and says nothing.
    const Bytes full = ImageLeaving({0x23, 0x09, 0x07, 0x07}, 1);
    QVERIFY(!full.empty());
    Window tight(full);
    // Confirms the precondition of the next step: with three or more bytes free, "+" would have
    // room for a descriptor and the test would prove nothing.
    QCOMPARE(GetCEAEmptySpace(&tight.record()), uint8_t{1});
    W<QPushButton>(tight, "buttonAddDesc")->click();
    QCOMPARE(Selector(tight)->count(), 1);
    QVERIFY(!tight.form.isModified());
    QVERIFY(tight.dialogs.shown.isEmpty());
  }

  void aBlockWithoutDescriptorsDisablesTheDetails() {
    // The audio block has two bytes, one short of a descriptor, so the selector stays empty. The
    // block 41 10 after it shows what happens to a neighbour when the audio block grows.
    Window h(ImageWith({0x22, 0xAA, 0xBB, 0x41, 0x10}));
    QCOMPARE(Selector(h)->count(), 0);
    QCOMPARE(Selector(h)->currentIndex(), -1);
    QVERIFY(!Enabled(h, "groupBoxAudioDetails"));
    QVERIFY(!Enabled(h, "buttonremoveDesc"));
    W<QPushButton>(h, "buttonAddDesc")->click();
    // The two bytes of the partial descriptor stay after the new one.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 25 08 00 00 AA BB"));
    QVERIFY(Enabled(h, "groupBoxAudioDetails"));
    QCOMPARE(Selector(h)->currentIndex(), 0);
  }

  void aBlockAddedOnThePageShowsItsDescriptor() {
    Window h(ImageWith(Bytes{}));
    // The argument is a row in the page's list of block kinds, so the test depends on audio being
    // at row 1.
    h.page()->AddDataBlock(1);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("23 08 00 00"));
    QCOMPARE(Format(h)->currentText(), QStringLiteral("L-PCM"));
    QCOMPARE(Number(h, "numericUpDownChannelNb")->value(), 1);
    QVERIFY(!Enabled(h, "buttonremoveDesc"));
    QVERIFY(Enabled(h, "groupBoxBitDepth") && !Enabled(h, "groupBoxBitRate"));
    Number(h, "numericUpDownChannelNb")->setValue(8);
    // 8 channels are stored as 7 in the low bits: 08 | 07 = 0F.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("23 0F 00 00"));
  }

};

QTEST_MAIN(AudioEditorTest)
#include "audio_editor_test.moc"
