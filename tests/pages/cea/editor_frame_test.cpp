// The frame every block editor stands on: the element found afresh through the window's
// records, silent refills, the one commit road and its message, the selector rule, the
// hexadecimal byte boxes, and nothing thrown reaching the event loop.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <stdexcept>

#include "CEATestSupport.h"

using namespace CEATest;
using namespace WindowTest;

namespace {

// A small editor of a video element: SVD 1's code in a byte box, its native flag in a check
// box, and a selector over the SVDs.
class SVDEditor : public CEABlockEditor {
public:
  // Only the check box is connected here. An edit of `code` commits as well, so AttachHexBox has
  // to make that connection itself; its 2 is the number of digits.
  explicit SVDEditor(const CEAEditorArgs& args) : CEABlockEditor(args) {
    native = new QCheckBox(this);
    code = new QLineEdit(this);
    selector = new QComboBox(this);
    AttachHexBox(code, 2);
    connect(native, &QCheckBox::toggled, this, [this] { RefreshEDIDStructure(); });
  }

  // Setting the check box and the text emits their change signals, so a fill that ran with events
  // enabled would commit half-filled controls. `fills` lets a test prove that one refresh fills
  // once.
  void FillControls() override {
    ++fills;
    const _CEAVIDEOBLOCK* e = Element(&_CEAEXTENSION::pVideoBlock_X);
    if (e == nullptr) return;
    native->setChecked(e->SVD_X[0].Native_B != 0);
    code->setText(QStringLiteral("%1").arg(e->SVD_X[0].VIC_UB, 2, 16, QLatin1Char('0')).toUpper());
    RebuildSelector(selector, e->SVDNb_UB);
  }
  void WriteControls() override {
    // Thrown before the record is touched, so the record and the image both still hold the old
    // values when the exception is caught.
    if (throwOnWrite) throw std::runtime_error("write failed");
    _CEAVIDEOBLOCK* e = Element(&_CEAEXTENSION::pVideoBlock_X);
    if (e == nullptr) return;
    e->SVD_X[0].Native_B = native->isChecked() ? 1 : 0;
    // toUInt gives 0 for text that does not parse, and two hexadecimal digits reach at most 0xFF,
    // so the cast loses nothing.
    e->SVD_X[0].VIC_UB = static_cast<uint8_t>(code->text().toUInt(nullptr, 16));
  }

  using CEABlockEditor::Commit;
  using CEABlockEditor::RebuildSelector;

  QCheckBox* native;
  QLineEdit* code;
  QComboBox* selector;
  int fills = 0;
  bool throwOnWrite = false;
};

// The editor gets bare pointers to `form` and its parts, so each test declares its Window before
// the editor: locals are destroyed in reverse order, and the editor goes first.
CEAEditorArgs Args(MainForm& form, int k, int i) {
  CEAEditorArgs a;
  a.CEAExtensionIdx_i = k;
  a.BlockIdx_i = i;
  a.MainForm_O = &form;
  a.toolTipHexa = &form.toolTipHexa;
  a.CEAExtension_O = form.ceaExtensionPage(k);
  return a;
}

// Two extensions, each with a video block of two SVDs (VIC 16 native, VIC 4) and an audio block.
Bytes TwoExtensions() {
  // 0x42 is tag 2 (video) with length 2, and 0x90 is VIC 16 with the native bit 0x80. Behind the 4
  // header bytes the video block's own header is byte 4 and SVD 1 is byte 5, so extension k keeps
  // it at 128 * (k + 1) + 5 of the image.
  const Bytes block = BlockOf(Extension{{0x42, 0x90, 0x04, 0x23, 0x09, 0x07, 0x07}});
  return ImageOf(4, {block, block});
}

}  // namespace

class EditorFrameTest : public QObject {
  Q_OBJECT
private slots:
  void fillingNeverWritesAndEditsReachTheirOwnBlock() {
    Window w(TwoExtensions());
    SVDEditor editor(Args(w.form, 1, 0));
    editor.RefreshControlsValues();
    QCOMPARE(editor.fills, 1);
    QVERIFY(editor.native->isChecked());
    QCOMPARE(editor.code->text(), QStringLiteral("10"));
    QVERIFY(!editor.eventsDisabled());
    QVERIFY(!w.form.isModified());

    editor.native->setChecked(false);
    // Both extensions hold the same bytes, so the pair of checks catches a write to the wrong one:
    // 0x90 loses bit 0x80 and becomes 0x10 in extension 1 alone.
    QCOMPARE(w.form.mpTable[256 + 5], uint8_t{0x10});
    QCOMPARE(w.form.mpTable[128 + 5], uint8_t{0x90});
    QVERIFY(w.checksumsRight());
    QVERIFY(w.form.isModified());
  }

  void theElementIsFoundAfreshAfterTheRecordsMove() {
    Window w(TwoExtensions());
    SVDEditor editor(Args(w.form, 1, 0));
    editor.RefreshControlsValues();
    // Kept for its address alone and never read through, since the array it points into is about
    // to move.
    const _CEAEXTENSION* before = w.form.mpCEAExtensionTable_X.data();
    // Adding extensions reallocates the record array.
    for (int i = 0; i < 8; ++i) Action(w.form, "toolStripButtonCEA")->trigger();
    // The premise of the test: had the array stayed in place, an editor holding on to an old
    // element pointer would pass as well.
    QVERIFY(w.form.mpCEAExtensionTable_X.data() != before);
    editor.code->setText(QStringLiteral("1F"));
    // 0x80 from the check box, which is still checked, plus the typed 0x1F.
    QCOMPARE(w.form.mpTable[256 + 5], uint8_t{0x9F});
    QCOMPARE(w.form.mpTable[128 + 5], uint8_t{0x90});

    // Once its extension is gone, the editor writes nothing and shows nothing.
    w.form.RemoveCEAExtension(1);
    w.form.RemoveCEAExtension(1);
    while (w.form.mpCEAExtensionTable_X.size() > 1) w.form.RemoveCEAExtension(1);
    const auto image = w.image();
    w.dialogs.shown.clear();
    // The toggle takes the signal's road, while Commit below is called directly. Both find no
    // record and must end without a message.
    editor.native->setChecked(!editor.native->isChecked());
    QCOMPARE(editor.Commit(), CEABlockEditor::kNoRecord);
    QVERIFY(w.image() == image);
    QVERIFY(w.dialogs.shown.isEmpty());
  }

  void aRefusedCommitShowsTheCodeAndChangesNothing() {
    Window w(TwoExtensions());
    SVDEditor editor(Args(w.form, 0, 0));
    editor.RefreshControlsValues();
    w.form.mpCEAExtensionTable_X[0].Revision_UB = 9;
    const _CEAEXTENSION record = w.form.mpCEAExtensionTable_X[0];
    const auto image = w.image();
    editor.code->setText(QStringLiteral("01"));
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Error"));
    QCOMPARE(w.dialogs.shown[0].text, QStringLiteral("CEA Extension error: 1"));
    QCOMPARE(w.dialogs.shown[0].icon, QMessageBox::Critical);
    // Record, image and box are as the edit found them.
    QVERIFY(w.image() == image);
    QVERIFY(w.form.mpCEAExtensionTable_X[0] == record);
    QCOMPARE(w.form.mpCEAExtensionTable_X[0].pVideoBlock_X[0].SVD_X[0].VIC_UB, uint8_t{16});
    QCOMPARE(editor.code->text(), QStringLiteral("10"));
    // The next good commit writes its own change only.
    w.form.mpCEAExtensionTable_X[0].Revision_UB = 3;
    editor.native->setChecked(false);
    QCOMPARE(w.form.mpTable[128 + 5], uint8_t{0x10});
  }

  void twoEditorsOfOneExtensionBothStand() {
    Window w(ImageWith({0x41, 0x10, 0x41, 0x04}));
    SVDEditor first(Args(w.form, 0, 0));
    SVDEditor second(Args(w.form, 0, 1));
    first.RefreshControlsValues();
    second.RefreshControlsValues();
    first.code->setText(QStringLiteral("61"));
    second.code->setText(QStringLiteral("62"));
    // The two SVDs are bytes 5 and 7, each behind its own block header. The second editor's commit
    // must not bring back the first block's old 0x10.
    QCOMPARE(w.block(1)[5], uint8_t{0x61});
    QCOMPARE(w.block(1)[7], uint8_t{0x62});
  }

  void silentWhileDisabledAndAnEmptiedByteBoxReadsZero() {
    Window w(TwoExtensions());
    SVDEditor editor(Args(w.form, 0, 0));
    editor.RefreshControlsValues();
    editor.DisableEvent();
    editor.native->setChecked(false);
    QVERIFY(!w.form.isModified());
    editor.EnableEvent();

    editor.code->clear();
    QCOMPARE(editor.code->text(), QStringLiteral("00"));
    QCOMPARE(w.form.mpTable[128 + 5], uint8_t{0x00});  // native cleared and code 0 written together
    // Only hexadecimal digits get in, shown in capitals.
    TypeInto(editor.code, QStringLiteral("zgab"));
    QCOMPARE(editor.code->text(), QStringLiteral("AB"));
  }

  void theSelectorKeepsItsPlaceWithinTheCount() {
    Window w(TwoExtensions());
    SVDEditor editor(Args(w.form, 0, 0));
    // No refresh has run, so the selector is still empty at index -1 and the first rebuild chooses
    // entry 0.
    editor.RebuildSelector(editor.selector, 3);
    QCOMPARE(editor.selector->currentIndex(), 0);
    editor.selector->setCurrentIndex(2);
    editor.RebuildSelector(editor.selector, 4);
    QCOMPARE(editor.selector->currentIndex(), 2);
    QCOMPARE(editor.selector->count(), 4);
    editor.RebuildSelector(editor.selector, 2);
    // Index 2 does not exist among two entries, so the choice falls back to the last one.
    QCOMPARE(editor.selector->currentIndex(), 1);
    editor.RebuildSelector(editor.selector, 0);
    QCOMPARE(editor.selector->currentIndex(), -1);
    QCOMPARE(editor.selector->count(), 0);
    QVERIFY(!editor.eventsDisabled());
  }

  void nothingThrownLeavesTheHandler() {
    Window w(TwoExtensions());
    SVDEditor editor(Args(w.form, 0, 0));
    editor.RefreshControlsValues();
    editor.throwOnWrite = true;
    const auto image = w.image();
    editor.native->setChecked(false);
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Exception"));
    QVERIFY(w.image() == image);
    // Events have to be enabled after a throw too, or the editor would ignore every later edit.
    QVERIFY(!editor.eventsDisabled());
  }
};

// Supplies main with the application object that widgets need before they can be built. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(EditorFrameTest)
#include "editor_frame_test.moc"
