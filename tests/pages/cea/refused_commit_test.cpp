// A commit the writer refuses changes nothing the user sees: the tabs, the record and the image
// stay as the command found them, and the message says why. A removal in front of bytes that
// only the checksum keeps from reading as a timing is written, and nothing else moves.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "CEATestSupport.h"

using namespace CEATest;

namespace {

using Command = std::function<void(Window&)>;

// The close mark of tab `index` pressed with the mouse, the question answered Yes.
void PressCloseMark(Window& w, int index) {
  w.dialogs.answers.push_back(QMessageBox::Yes);
  QTest::mouseClick(w.tabs()->tabBar(), Qt::LeftButton, {}, CloseBoxCentre(w.tabs(), index));
}

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }

// A video block, an audio block and two timings; the tabs hold every editor already built.
Bytes VideoAudioTwoTimings() {
  return ImageWith(Extension{{0x42, 0x10, 0x04, 0x23, 0x09, 0x07, 0x07}, TimingDescriptors(2)});
}

// Three timings ending at byte 110, then seventeen bytes up to byte 126 that would read as a
// timing's first bytes but for the checksum; in front, `blocks` (52 bytes) of which some have a tab.
Bytes BeforeAPinnedTail(const Bytes& blocks) {
  Bytes timings = TimingDescriptors(3);
  const Bytes tail = HexBytes("24 85 85 85 85 0E 0F 07 23 24 05 94 13 12 11 1D 1A");
  timings.insert(timings.end(), tail.begin(), tail.end());
  return ImageWith(Extension{blocks, timings});
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Unrecognised blocks of 32 and 19 bytes (no tab), and 17 of tag 0 with 16 payload bytes.
const Bytes kU32 = Join({{0x1F}, Bytes(31, 0x5A)});
const Bytes kU19 = Join({{0x12}, Bytes(18, 0x5B)});
const Bytes kU17 = Join({{0x10}, Bytes(16, 0x5C)});

}  // namespace

Q_DECLARE_METATYPE(Command)

class RefusedCommitTest : public QObject {
  Q_OBJECT
private slots:
  void aRefusedCommandChangesNothing_data() {
    QTest::addColumn<Command>("command");
    QTest::newRow("close mark of the video block") << Command([](Window& w) { PressCloseMark(w, 1); });
    QTest::newRow("Add of a video block") << Command([](Window& w) {
      auto* list = w.find<QListWidget>("listBoxDataBlock");
      list->setCurrentItem(list->findItems(QStringLiteral("Video"), Qt::MatchExactly).first());
      Click(w.find<QPushButton>("buttonAddDataBlock"));
    });
    QTest::newRow("timing +") << Command([](Window& w) { Click(w.find<QPushButton>("buttonAddDtDesc")); });
    QTest::newRow("timing -") << Command([](Window& w) { Click(w.find<QPushButton>("buttonRemoveDTDesc")); });
    QTest::newRow("Underscan") << Command([](Window& w) { Click(w.find<QCheckBox>("checkBoxCEAUnderscan")); });
    QTest::newRow("Version 2") << Command([](Window& w) { Click(w.find<QRadioButton>("radioButtonCEAV2")); });
    QTest::newRow("a code typed into the video editor") << Command([](Window& w) {
      auto* box = w.editor("VideoDataTabPage0")->findChild<QLineEdit*>(QStringLiteral("textBoxVIC1"));
      BringForward(box);
      TypeAndLeave(box, QStringLiteral("5"));
    });
  }
  void aRefusedCommandChangesNothing() {
    QFETCH(Command, command);
    Window w(VideoAudioTwoTimings());
    QVERIFY(w.show());
    w.form.tabControlGen()->setCurrentIndex(4);
    w.page()->BuildAllEditors();
    w.tabs()->setCurrentIndex(1);
    QApplication::processEvents();
    // The record holds a first timing the writer refuses (a width of 5000): every commit of
    // this extension answers 3.
    w.record().DetailedTiming_X[0].HActive_UW = 5000;
    const _CEAEXTENSION record = w.record();
    const Bytes image = w.image();
    const QStringList tabs = TabNames(w.tabs());
    const QString vic = w.editor("VideoDataTabPage0")->findChild<QLineEdit*>(QStringLiteral("textBoxVIC1"))->text();

    command(w);
    QApplication::processEvents();
    QVERIFY(!w.dialogs.shown.isEmpty());
    QCOMPARE(w.dialogs.shown.back().text, QStringLiteral("CEA Extension error: 3"));
    QCOMPARE(TabNames(w.tabs()), tabs);
    QVERIFY(w.record() == record);
    QCOMPARE(w.record().DTDNb_UB, uint8_t{2});
    QVERIFY(w.image() == image);
    // The header and the editor show the record.
    QVERIFY(!w.find<QCheckBox>("checkBoxCEAUnderscan")->isChecked());
    QVERIFY(w.find<QRadioButton>("radioButtonCEAV3")->isChecked());
    QVERIFY(w.find<QPushButton>("buttonRemoveDTDesc")->isEnabled());
    QCOMPARE(w.editor("VideoDataTabPage0")->findChild<QLineEdit*>(QStringLiteral("textBoxVIC1"))->text(), vic);
  }

  void aRemovalInFrontOfAPinnedTailIsWritten_data() {
    QTest::addColumn<Bytes>("blocks");
    QTest::addColumn<Command>("command");
    QTest::addColumn<Bytes>("written");  // the data blocks after the command
    QTest::newRow("a one-byte block") << Join({{0x40}, kU32, kU19}) << Command([](Window& w) { PressCloseMark(w, 1); })
                                      << Join({kU32, kU19, {0x00}});
    QTest::newRow("one SVD") << Join({{0x42, 0x10, 0x04}, kU32, kU17}) << Command([](Window& w) {
      auto* minus = w.editor("VideoDataTabPage0")->findChild<QPushButton*>(QStringLiteral("buttonremoveDesc"));
      BringForward(minus);
      Click(minus);
    }) << Join({{0x41, 0x10}, kU32, kU17, {0x00}});
  }
  void aRemovalInFrontOfAPinnedTailIsWritten() {
    QFETCH(Bytes, blocks);
    QFETCH(Command, command);
    QFETCH(Bytes, written);
    const Bytes loaded = BeforeAPinnedTail(blocks);
    Window w(loaded);
    QVERIFY(w.show());
    w.form.tabControlGen()->setCurrentIndex(4);
    w.page()->BuildAllEditors();
    QApplication::processEvents();

    command(w);
    QApplication::processEvents();
    for (const auto& shown : w.dialogs.shown) QCOMPARE(shown.caption, QStringLiteral("Confirm"));
    // The collection keeps its end: a zero closes it; the timings and the bytes after them stay.
    QCOMPARE(Hex(w.dataBlocks()), Hex(written));
    QCOMPARE(Hex(w.bytes(56, 71)), Hex(Bytes(loaded.begin() + 128 + 56, loaded.begin() + 128 + 127)));
    QVERIFY(w.checksumsRight());
    // The record is what the image holds, with the room the image has, and the next commit works.
    Bytes again = w.image();
    QCOMPARE(SetCEAExtension(again.data(), &w.record(), static_cast<uint32_t>(again.size())), kCEAOk);
    QVERIFY(again == w.image());
    QCOMPARE(FreeSpace(w.image()), int{GetCEAEmptySpace(&w.record())});
    Click(w.find<QCheckBox>("checkBoxCEAUnderscan"));
    for (const auto& shown : w.dialogs.shown) QCOMPARE(shown.caption, QStringLiteral("Confirm"));
    QCOMPARE(w.block()[3], uint8_t{0x80});
  }
};

QTEST_MAIN(RefusedCommitTest)
#include "refused_commit_test.moc"
