// The speaker allocation editor: eighteen boxes shown from the three payload bytes, the bit
// each box writes, and the bits without a box kept through an edit.
#include <QCheckBox>
#include <QGroupBox>

#include "CEATestSupport.h"
#include "pages/cea/CEASpeakerAlloc.h"

using namespace CEATest;

namespace {

// The editor looked up is the one for the first speaker block, so a test image should hold one;
// `speaker` is the tail of the check box's object name.
QCheckBox* Box(const Window& h, const QString& speaker) {
  return Find<QCheckBox>(h.editor<CEASpeakerAlloc>("SpeakerAllocControl0"), QStringLiteral("checkBoxCEA_SPKALLOC_") + speaker);
}

// One check box: the tail of its object name and the mask it owns over the three payload bytes,
// header byte excluded.
struct Speaker {
  const char* Name;
  uint8_t Bytes[3];
};

// The masks cover 0xBF of the first byte, all of the second and 0x07 of the third. That leaves
// 0x40 in the first and 0xF8 in the third without a box, the bits the edit tests watch.
const Speaker kSpeakers[] = {
    {"FLwFRw", {0x80, 0, 0}},   {"FLcFRc", {0x20, 0, 0}},   {"BC", {0x10, 0, 0}},         {"BLBR", {0x08, 0, 0}},
    {"FC", {0x04, 0, 0}},       {"LFE1", {0x02, 0, 0}},     {"FLFR", {0x01, 0, 0}},       {"TpFLTpFR", {0, 0x01, 0}},
    {"TpC", {0, 0x02, 0}},      {"TpFC", {0, 0x04, 0}},     {"LSRS", {0, 0x08, 0}},       {"LFE2", {0, 0x10, 0}},
    {"TpBC", {0, 0x20, 0}},     {"SiLSiR", {0, 0x40, 0}},   {"TpSiLTpSiR", {0, 0x80, 0}}, {"TpBLTpBR", {0, 0, 0x01}},
    {"BtFC", {0, 0, 0x02}},     {"BtFLBtFR", {0, 0, 0x04}},
};

}  // namespace

class SpeakerAllocEditorTest : public QObject {
  Q_OBJECT
private slots:
  void everyFlagIsShownAndTheBitsWithoutABoxStayOnAnEdit() {
    Window h(ImageWith({0x83, 0xFF, 0xFF, 0x07}));
    for (const Speaker& s : kSpeakers) QVERIFY2(Box(h, s.Name)->isChecked(), s.Name);
    QVERIFY(!h.form.isModified());
    // Two clicks take the first byte from FF to FE and back; FF returns only if 0x40 outlives both
    // writes.
    Box(h, "FLFR")->click();
    Box(h, "FLFR")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("83 FF FF 07"));

    // The reverse image: only the bits without a box are set, so no box may be ticked. Ticking FC
    // then adds 0x04 to 0x40 and gives 0x44.
    Window none(ImageWith({0x83, 0x40, 0x00, 0xF8}));
    for (const Speaker& s : kSpeakers) QVERIFY2(!Box(none, s.Name)->isChecked(), s.Name);
    Box(none, "FC")->click();
    QCOMPARE(Hex(none.dataBlocks()), QStringLiteral("83 44 00 F8"));
  }

  void eachBoxWritesItsBit_data() {
    QTest::addColumn<QString>("speaker");
    QTest::addColumn<QString>("payload");
    // The edited block starts all zero, so a box's mask is also the whole payload expected after
    // one click: BC gives "10 00 00".
    for (const Speaker& s : kSpeakers)
      QTest::newRow(s.Name) << QString::fromLatin1(s.Name)
                            << Hex({s.Bytes[0], s.Bytes[1], s.Bytes[2]});
  }
  void eachBoxWritesItsBit() {
    QFETCH(QString, speaker);
    QFETCH(QString, payload);
    // An audio block before it and a video capability block after it stay as they are.
    Window h(ImageWith({0x23, 0x09, 0x07, 0x07, 0x83, 0x00, 0x00, 0x00, 0xE2, 0x00, 0x33}));
    Box(h, speaker)->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("23 09 07 07 83 ") + payload + QStringLiteral(" E2 00 33"));
    QVERIFY(h.checksumsRight());
  }

  void captionsGroupsAndTooltips() {
    Window h(ImageWith({0x83, 0x00, 0x00, 0x00}));
    QCOMPARE(Box(h, "TpFLTpFR")->text(), QStringLiteral("TpFL/TpFr"));
    // The cast also requires the group box to be the direct parent of the check box.
    QCOMPARE(qobject_cast<QGroupBox*>(Box(h, "TpSiLTpSiR")->parentWidget())->title(), QStringLiteral("Top"));
    QCOMPARE(qobject_cast<QGroupBox*>(Box(h, "LFE2")->parentWidget())->title(),
             QStringLiteral("Low Frequency Effects"));
    QCOMPARE(qobject_cast<QGroupBox*>(Box(h, "BtFC")->parentWidget())->title(), QStringLiteral("Bottom"));
    QCOMPARE(Box(h, "FLcFRc")->toolTip(), QStringLiteral("Front Left of Center / Front Right of Center"));
    QCOMPARE(Box(h, "BtFLBtFR")->toolTip(), QStringLiteral("Bottom Front Left / Bottom Front Right"));
    QVERIFY(Box(h, "FLwFRw")->toolTip().isEmpty());
  }

  void aBlockAddedOnThePageIsWrittenClear() {
    Window h(ImageWith(Bytes{}));
    h.page()->AddDataBlock(2);
    // Compared before any click: the header 83 (tag 4, length 3) and three zero bytes are there as
    // soon as the block is added.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("83 00 00 00"));
    for (const Speaker& s : kSpeakers) QVERIFY2(!Box(h, s.Name)->isChecked(), s.Name);
    Box(h, "BtFLBtFR")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("83 00 00 04"));
  }

  void aShortBlockGrowsByTheByteAFlagNeeds_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("speaker");
    QTest::addColumn<QString>("after");
    // The payload 05 is FC and FLFR, so unticking FLFR leaves 04 and the length stays 1.
    QTest::newRow("flag inside the length") << "81 05" << "FLFR" << "81 04";
    QTest::newRow("second byte") << "81 05" << "TpC" << "82 05 02";
    // A flag in the third byte brings the second in as zero, and the header goes from 81 to 83.
    QTest::newRow("third byte") << "81 05" << "BtFC" << "83 05 00 02";
    QTest::newRow("third byte of a two-byte block") << "82 05 10" << "TpBLTpBR" << "83 05 10 01";
    QTest::newRow("empty block") << "80" << "FC" << "81 04";
  }
  void aShortBlockGrowsByTheByteAFlagNeeds() {
    // The block grows by exactly the byte the flag lives in, no further.
    QFETCH(QString, block);
    QFETCH(QString, speaker);
    QFETCH(QString, after);
    // A video block in front puts the speaker block at an offset, and it must come through the
    // growth unchanged.
    Bytes blocks = {0x41, 0x10};
    const Bytes speakers = HexBytes(block.toStdString());
    blocks.insert(blocks.end(), speakers.begin(), speakers.end());
    Window h(ImageWith(blocks));
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 ") + block);
    QVERIFY(!h.form.isModified());
    Box(h, speaker)->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 ") + after);
    QVERIFY(h.checksumsRight());
    // Unticked again, the block is back at the length it was read with.
    Box(h, speaker)->click();
    // For BtFC, 83 05 00 02 shrinks to 81 05, so the bytes added for the flag go again; the empty
    // block returns to a bare 80.
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("41 10 ") + block);
  }

  void aShortBlockWithoutRoomToGrowRefusesTheFlag() {
    // BtFC would take two more payload bytes, and the image is built with none to spare.
    const Bytes image = ImageLeaving({0x81, 0x05}, 0);
    QVERIFY(!image.empty());
    Window h(image);
    const Bytes before = h.image();
    Box(h, "BtFC")->click();
    // The box must fall back to the stored state, or it would show a flag the image lacks.
    QVERIFY(!Box(h, "BtFC")->isChecked());
    QCOMPARE(Hex(h.image()), Hex(before));
    // The count is checked first because a failed comparison leaves the test before the list is
    // indexed.
    QCOMPARE(h.dialogs.shown.size(), 1);
    QVERIFY(h.dialogs.shown[0].text.startsWith(QStringLiteral("No enough empty space")));
    // A flag inside its length needs no room.
    Box(h, "FC")->click();
    // Unticking FC turns 05 into 01 in place; the block starts at byte 4, after the extension's
    // header.
    QCOMPARE(h.bytes(4, 2), (Bytes{0x81, 0x01}));
  }

};

QTEST_MAIN(SpeakerAllocEditorTest)
#include "speakeralloc_editor_test.moc"
