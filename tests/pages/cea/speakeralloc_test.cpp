// The speaker allocation editor: eighteen boxes shown from the three payload bytes, the bit
// each box writes, and the bits without a box dropped on the first edit.
#include <QCheckBox>
#include <QGroupBox>

#include "CEATestSupport.h"
#include "CEASpeakerAlloc.h"

namespace {

// Clicks the check boxes of the editor named SpeakerAllocControl0 and compares the data block
// bytes that result. One table pairs each box with the payload it writes alone; the tests walk it
// to read a loaded block, to write one bit at a time and to check a new block. The block's header
// is 83: tag 4 in the top three bits, length 3 in the low five. The lookup gives null when the
// editor or the box is missing.
QCheckBox* Box(const BlockEditorHarness& h, const QString& speaker) {
  auto* editor = h.find<CEASpeakerAlloc>(QStringLiteral("SpeakerAllocControl0"));
  return editor != nullptr ? editor->findChild<QCheckBox*>(QStringLiteral("checkBoxCEA_SPKALLOC_") + speaker) : nullptr;
}

// Name ends the object name of the box; Bytes is the payload after the header when this box alone
// is checked.
struct Speaker {
  const char* Name;
  uint8_t Bytes[3];
};

// Bit 0x40 of the first byte and bits 0xF8 of the third have no row: 7 + 8 + 3 boxes leave six of
// the 24 bits without one.
const Speaker kSpeakers[] = {
    {"FLwFRw", {0x80, 0, 0}},   {"FLcFRc", {0x20, 0, 0}},   {"BC", {0x10, 0, 0}},         {"BLBR", {0x08, 0, 0}},
    {"FC", {0x04, 0, 0}},       {"LFE1", {0x02, 0, 0}},     {"FLFR", {0x01, 0, 0}},       {"TpFLTpFR", {0, 0x01, 0}},
    {"TpC", {0, 0x02, 0}},      {"TpFC", {0, 0x04, 0}},     {"LSRS", {0, 0x08, 0}},       {"LFE2", {0, 0x10, 0}},
    {"TpBC", {0, 0x20, 0}},     {"SiLSiR", {0, 0x40, 0}},   {"TpSiLTpSiR", {0, 0x80, 0}}, {"TpBLTpBR", {0, 0, 0x01}},
    {"BtFC", {0, 0, 0x02}},     {"BtFLBtFR", {0, 0, 0x04}},
};

}  // namespace

class SpeakerAllocTest : public QObject {
  Q_OBJECT
private slots:
  void everyFlagIsShownAndTheBitsWithoutABoxStayOnAnEdit() {
    BlockEditorHarness h({0x83, 0xFF, 0xFF, 0x07});
    for (const Speaker& s : kSpeakers) QVERIFY2(Box(h, s.Name)->isChecked(), s.Name);
    QVERIFY(!h.form.isModified());
    // Off and on again takes FF to FE and back. Bytes built from the boxes alone would lose 0x40
    // and give BF.
    Box(h, "FLFR")->click();
    Box(h, "FLFR")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("83 FF FF 07"));

    // The reverse case: just the six bits without a box are set, so no box may be checked.
    BlockEditorHarness none({0x83, 0x40, 0x00, 0xF8});
    for (const Speaker& s : kSpeakers) QVERIFY2(!Box(none, s.Name)->isChecked(), s.Name);
    Box(none, "FC")->click();
    // 0x40 | 0x04 = 0x44: the edit adds its own bit and keeps the rest, F8 in the third byte
    // included.
    QCOMPARE(Hex(none.dataBlocks()), QStringLiteral("83 44 00 F8"));
  }

  void eachBoxWritesItsBit_data() {
    QTest::addColumn<QString>("speaker");
    QTest::addColumn<QString>("payload");
    for (const Speaker& s : kSpeakers)
      QTest::newRow(s.Name) << QString::fromLatin1(s.Name)
                            << Hex({s.Bytes[0], s.Bytes[1], s.Bytes[2]});
  }
  void eachBoxWritesItsBit() {
    QFETCH(QString, speaker);
    QFETCH(QString, payload);
    // An audio block before it and a video capability block after it stay as they are.
    BlockEditorHarness h({0x23, 0x09, 0x07, 0x07, 0x83, 0x00, 0x00, 0x00, 0xE2, 0x00, 0x33});
    Box(h, speaker)->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("23 09 07 07 83 ") + payload + QStringLiteral(" E2 00 33"));
    QVERIFY(CEATest::ChecksumsRight(h.form));
  }

  void captionsGroupsAndTooltips() {
    BlockEditorHarness h({0x83, 0x00, 0x00, 0x00});
    QCOMPARE(Box(h, "TpFLTpFR")->text(), QStringLiteral("TpFL/TpFr"));
    // The group is read as the box's direct parent; a container put between the two would make the
    // cast give null.
    QCOMPARE(qobject_cast<QGroupBox*>(Box(h, "TpSiLTpSiR")->parentWidget())->title(), QStringLiteral("Top"));
    QCOMPARE(qobject_cast<QGroupBox*>(Box(h, "LFE2")->parentWidget())->title(),
             QStringLiteral("Low Frequency Effects"));
    QCOMPARE(qobject_cast<QGroupBox*>(Box(h, "BtFC")->parentWidget())->title(), QStringLiteral("Bottom"));
    QCOMPARE(Box(h, "FLcFRc")->toolTip(), QStringLiteral("Front Left of Center / Front Right of Center"));
    QCOMPARE(Box(h, "BtFLBtFR")->toolTip(), QStringLiteral("Bottom Front Left / Bottom Front Right"));
    QVERIFY(Box(h, "FLwFRw")->toolTip().isEmpty());
  }

  void aBlockAddedOnThePageIsWrittenClear() {
    BlockEditorHarness h({});
    h.page()->AddDataBlock(2);
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("83 00 00 00"));
    for (const Speaker& s : kSpeakers) QVERIFY2(!Box(h, s.Name)->isChecked(), s.Name);
    Box(h, "BtFLBtFR")->click();
    QCOMPARE(Hex(h.dataBlocks()), QStringLiteral("83 00 00 04"));
  }
};

QTEST_MAIN(SpeakerAllocTest)
#include "speakeralloc_test.moc"
