// The extension page: its header fields, the detailed timing "+" and "-", adding and removing
// data blocks with the free-space rule, the tabs and their names, and the commit messages.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "CEATestSupport.h"
#include "pages/cea/CEAHFVSDB.h"
#include "pages/cea/CEAPageKind.h"
#include "pages/cea/TabCloseMarks.h"

using namespace CEATest;

namespace {


// A 1.4 image of one CTA extension: `dataBlocks`, then `descriptors` detailed
// timings, of `revision` and `flags`.
Bytes OneExtension(const Bytes& dataBlocks, int descriptors = 0, uint8_t flags = 0, uint8_t revision = 3) {
  // flags and revision change places on this line: the helper takes flags first, while Extension
  // takes revision first. Both helper parameters are uint8_t, so a swapped pair still compiles and
  // only shows up as wrong header bytes.
  return ImageWith(Extension{dataBlocks, TimingDescriptors(descriptors), revision, flags});
}

}  // namespace

// Each slot builds its own Window over a small hand-made image, so no tab, record or queued dialog
// answer passes from one test to the next and the slots can run in any order.
class ExtensionPageTest : public QObject {
  Q_OBJECT
private slots:
  // The flags byte 0x52 is 0101 0010 in binary: bit 6 is basic audio, bit 4 is YCbCr 4:2:2 and the
  // low four bits hold the native count 2. Bit 7, underscan, is clear, which is why that one box
  // must be unchecked.
  void aRevisionTwoBlockShowsItsHeader() {
    Window w(OneExtension({}, 1, 0x52, 2));
    QVERIFY(w.page() != nullptr);
    QVERIFY(w.find<QRadioButton>("radioButtonCEAV2")->isChecked());
    QVERIFY(w.find<QWidget>("groupBoxCEAMonSup")->isEnabled());
    QVERIFY(w.find<QWidget>("groupBoxCEADetailedTiming")->isEnabled());
    // Data blocks exist only from revision 3 on, so a revision 2 header leaves this group disabled
    // while the flags and the detailed timings stay editable.
    QVERIFY(!w.find<QWidget>("groupBoxCEADataBlock")->isEnabled());
    QCOMPARE(w.find<QSpinBox>("numericUpDownNumberNative")->value(), 2);
    QVERIFY(w.find<QCheckBox>("checkBoxCEABasicAudio")->isChecked());
    QVERIFY(w.find<QCheckBox>("checkBoxCEAY422")->isChecked());
    QVERIFY(!w.find<QCheckBox>("checkBoxCEAUnderscan")->isChecked());
    QVERIFY(w.find<QPushButton>("buttonRemoveDTDesc")->isEnabled());
    QCOMPARE(TabNames(w.tabs()), QStringList{QStringLiteral("DTTabPage")});
    QCOMPARE(w.tabs()->tabText(0), QStringLiteral("Detailed Timing"));
    QVERIFY(w.page()->findChild<QWidget*>(QStringLiteral("DTControl")) != nullptr);
    // Filling the page wrote nothing.
    QVERIFY(!w.form.isModified());
  }

  // Follows byte 3 of the block through a click, a typed number and a switch to version 1 and
  // back. The image loses the flags and the data block at version 1, so they can only return from
  // the record.
  void headerEditsAndTheVersionSwitch() {
    Window w(OneExtension({0x42, 0x01, 0x02}));
    QVERIFY(w.find<QRadioButton>("radioButtonCEAV3")->isChecked());
    QVERIFY(w.find<QWidget>("groupBoxCEADataBlock")->isEnabled());
    w.find<QCheckBox>("checkBoxCEAY444")->click();
    // A check box writes at once: the flags were 0, and bit 5 for YCbCr 4:4:4 makes them 0x20.
    QCOMPARE(w.block()[3], uint8_t{0x20});
    // The typing below depends on keyboard focus, so the window must be visible and the
    // extension's tab in front.
    QVERIFY(w.show());
    // Four fixed tabs come before the extensions, so index 4 is the first extension.
    w.form.tabControlGen()->setCurrentIndex(4);
    auto* native = w.find<QSpinBox>("numericUpDownNumberNative");
    QVERIFY(TypeNumber(native, QStringLiteral("5")));
    QCOMPARE(native->value(), 5);
    QCOMPARE(w.block()[3], uint8_t{0x20});  // not before the box is left
    // Tab moves the focus out of the spin box, and that is what commits the number: 0x20 with 5 in
    // the low four bits gives 0x25.
    QTest::keyClick(native, Qt::Key_Tab);
    QCOMPARE(w.block()[3], uint8_t{0x25});
    QVERIFY(w.checksumsRight());

    // Version 1: header only, the groups disabled, the data-block tabs stay.
    w.find<QRadioButton>("radioButtonCEAV1")->click();
    // The expected block is all zero but for its tag and revision, so the offset in byte 2 and the
    // flags in byte 3 must be cleared too. The checksum is copied from the block itself, which
    // leaves the comparison to cover the other 127 bytes.
    Bytes v1(128, 0);
    v1[0] = 0x02;
    v1[1] = 0x01;
    v1[127] = w.block(1)[127];
    QVERIFY(w.block(1) == v1);
    QVERIFY(!w.find<QWidget>("groupBoxCEAMonSup")->isEnabled());
    QVERIFY(!w.find<QWidget>("groupBoxCEADataBlock")->isEnabled());
    QCOMPARE(TabNames(w.tabs()), QStringList{QStringLiteral("VideoDataTabPage0")});

    // Back to version 3: the record kept the flags and the data block.
    w.find<QRadioButton>("radioButtonCEAV3")->click();
    // The offset 0x07 is the 4 header bytes plus the 3 bytes of the video block, and 0x25 is the
    // flags value from before the switch.
    QCOMPARE(w.bytes(0, 7), (Bytes{0x02, 0x03, 0x07, 0x25, 0x42, 0x01, 0x02}));
    QVERIFY(w.checksumsRight());
    QVERIFY(w.dialogs.shown.isEmpty());
  }

  void descriptorPlusAndMinus() {
    Window w(OneExtension({}));
    auto* plus = w.find<QPushButton>("buttonAddDtDesc");
    auto* minus = w.find<QPushButton>("buttonRemoveDTDesc");
    QVERIFY(!minus->isEnabled());
    plus->click();
    QVERIFY(minus->isEnabled());
    QCOMPARE(TabNames(w.tabs()), QStringList{QStringLiteral("DTTabPage")});
    // Without data blocks the descriptors start right after the header, at offset 4. The 0x64 is
    // the first byte of the default descriptor and serves below as the sign that one is present.
    QCOMPARE(w.bytes(0, 6), (Bytes{0x02, 0x03, 0x04, 0x00, 0x64, 0x00}));
    plus->click();
    QCOMPARE(w.record().DTDNb_UB, uint8_t{2});
    // A descriptor takes 18 bytes, so the second one starts at byte 22.
    QCOMPARE(w.block()[4 + 18], uint8_t{0x64});
    // All descriptors share one tab, so a second one adds no tab.
    QCOMPARE(TabNames(w.tabs()).size(), 1);
    minus->click();
    QCOMPARE(w.record().DTDNb_UB, uint8_t{1});
    // Removing a descriptor also clears its bytes in the image; lowering the count alone would
    // leave 0x64 here.
    QCOMPARE(w.block()[4 + 18], uint8_t{0x00});
    QVERIFY(minus->isEnabled());
    minus->click();
    QVERIFY(!minus->isEnabled());
    QVERIFY(TabNames(w.tabs()).isEmpty());
    // The offset stays 4 with no descriptor left, and byte 4 is zero padding again.
    QCOMPARE(w.bytes(0, 5), (Bytes{0x02, 0x03, 0x04, 0x00, 0x00}));
    QVERIFY(w.checksumsRight());
  }

  void aSeventhDescriptorFindsNoRoom() {
    Window w(OneExtension({}, 6));
    QCOMPARE(w.record().DTDNb_UB, uint8_t{6});
    // Of the 128 bytes, 4 are header and 1 is the checksum, leaving 123. Six descriptors take 108,
    // so 15 remain, 3 short of another 18.
    QCOMPARE(GetCEAEmptySpace(&w.record()), uint8_t{15});
    const auto before = w.image();
    w.find<QPushButton>("buttonAddDtDesc")->click();
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Information"));
    QCOMPARE(w.dialogs.shown[0].text, kNoSpace);
    QCOMPARE(w.dialogs.shown[0].icon, QMessageBox::Information);
    QVERIFY(w.image() == before);
    QCOMPARE(w.record().DTDNb_UB, uint8_t{6});
    // "-" takes the last one, whichever is shown.
    w.find<QPushButton>("buttonRemoveDTDesc")->click();
    QCOMPARE(w.record().DTDNb_UB, uint8_t{5});
    // Index 4 is now the last descriptor and still has its own HActive of 5, so it was the sixth
    // that went.
    QCOMPARE(w.record().DetailedTiming_X[4].HActive_UW, uint16_t{5});
  }

  // A vendor block's first byte holds tag 3 in its top three bits and the length below: 0x65 is
  // tag 3 with 5 bytes. The OUI follows lowest byte first, so 03 0C 00 reads 00-0C-03. It picks
  // the caption and the editor class, while the tab names share one running number.
  void vendorSpecificTabsFollowTheirOUI() {
    Window w(OneExtension({0x65, 0x03, 0x0C, 0x00, 0x10, 0x00,              // HDMI 1.4b
                           0x67, 0xD8, 0x5D, 0xC4, 0x01, 0x78, 0x00, 0x00,  // HDMI Forum
                           0x64, 0x11, 0x22, 0x33, 0x44}));                 // another vendor
    QCOMPARE(TabNames(w.tabs()), (QStringList{QStringLiteral("VendorSpecTabPage0"), QStringLiteral("VendorSpecTabPage1"),
                                              QStringLiteral("VendorSpecTabPage2")}));
    QCOMPARE(TabTexts(w.tabs()), (QStringList{QStringLiteral("HDMI-14b VSDB"), QStringLiteral("HDMI-Forum VSDB"),
                                              QStringLiteral("Vendor Specific")}));
    QVERIFY(w.page()->findChild<QWidget*>(QStringLiteral("H14bVSDBControl0")) != nullptr);
    QVERIFY(w.page()->findChild<QWidget*>(QStringLiteral("HFVSDBControl1")) != nullptr);
    QVERIFY(w.page()->findChild<QWidget*>(QStringLiteral("VendorSpecControl2")) != nullptr);
    for (int i = 0; i < 3; ++i) {
      // The answer must be queued before the press, because the question is put and answered
      // inside the call. No makes the call return false and keeps the tab.
      w.dialogs.answers.push_back(QMessageBox::No);
      QVERIFY(!w.page()->tabControlCEA_MouseDown(i));
      QCOMPARE(w.dialogs.shown.back().text, QStringLiteral("Would you like to remove this Vendor Specific data block?"));
      QCOMPARE(w.dialogs.shown.back().caption, QStringLiteral("Confirm"));
    }
    QCOMPARE(w.tabs()->count(), 3);
    QVERIFY(!w.form.isModified());
  }

  // Tab order and byte order differ after an add: the new tab goes to the end of the bar, while
  // the block is written beside the others of its kind.
  void anAddedBlockComesLastUntilTheNextFill() {
    Window w(OneExtension({0x41, 0x01, 0x41, 0x02, 0x23, 0x09, 0x07, 0x07}));
    QCOMPARE(TabNames(w.tabs()), (QStringList{QStringLiteral("VideoDataTabPage0"), QStringLiteral("VideoDataTabPage1"),
                                              QStringLiteral("AudioTabPage0")}));
    w.add(QStringLiteral("Video"));
    QCOMPARE(TabNames(w.tabs()).last(), QStringLiteral("VideoDataTabPage2"));
    QCOMPARE(w.tabs()->tabText(3), QStringLiteral("Video"));
    QVERIFY(w.page()->findChild<QWidget*>(QStringLiteral("VideoControl2")) != nullptr);
    // The offset 0x0E is 14: 4 header bytes, three video blocks of 2 and one audio block of 4. The
    // new block, 0x41 0x01, stands before the audio block although its tab stands after it.
    QCOMPARE(w.bytes(2, 13), (Bytes{0x0E, 0x00, 0x41, 0x01, 0x41, 0x02, 0x41, 0x01, 0x23, 0x09, 0x07, 0x07, 0x00}));
    QVERIFY(w.checksumsRight());
    // A refill builds the tabs from the record again, so the third video tab moves ahead of the
    // audio tab.
    w.page()->RefreshControlsValue();
    QCOMPARE(TabNames(w.tabs()), (QStringList{QStringLiteral("VideoDataTabPage0"), QStringLiteral("VideoDataTabPage1"),
                                              QStringLiteral("VideoDataTabPage2"), QStringLiteral("AudioTabPage0")}));
  }

  void everyListEntryAddsItsDefaultBlock() {
    // Each entry on an empty block: the tab named, captioned and holding its editor.
    const auto kinds = CEAPageKinds();
    // A fresh window for each row keeps the index in the names at 0 and the free space at its full
    // size. The rows come from the page kind table, so a kind added there is tested without a
    // change here.
    for (std::size_t row = 0; row < kinds.size(); ++row) {
      Window w(OneExtension({}));
      const CEAPageKind& kind = kinds[row];
      w.add(QLatin1String(kind.ListText));
      QVERIFY2(w.dialogs.shown.isEmpty(), kind.ListText);
      QCOMPARE(w.tabs()->count(), 1);
      QCOMPARE(w.tabs()->widget(0)->objectName(), QLatin1String(kind.TabPrefix) + QStringLiteral("0"));
      QCOMPARE(w.tabs()->tabText(0), kind.caption());
      QVERIFY(w.page()->findChild<QWidget*>(QLatin1String(kind.ControlPrefix) + QStringLiteral("0")) != nullptr);
      // A data block was written.
      QVERIFY2(w.block()[2] > 4, kind.ListText);
      QVERIFY(w.checksumsRight());
      // The next fill shows it under the same entry.
      w.page()->RefreshControlsValue();
      // After a refill the caption is chosen from the stored block, not from the list entry. A
      // default block whose content read as another kind, such as a vendor block with a different
      // OUI, would fail here.
      QCOMPARE(w.tabs()->tabText(0), kind.caption());
    }
  }

  void tooLittleRoomChangesNothing() {
    // Five descriptors and a video block leave 31 bytes: the VESA display device block needs 32.
    Window w(OneExtension({0x41, 0x01}, 5));
    // 123 usable bytes less 90 for five descriptors and 2 for the video block.
    QCOMPARE(GetCEAEmptySpace(&w.record()), uint8_t{31});
    const auto before = w.image();
    w.add(QStringLiteral("VESA Display Device"));
    QCOMPARE(w.dialogs.texts(), QStringList{kNoSpace});
    QVERIFY(w.image() == before);
    QVERIFY(w.record().pVESADDBlock_X.empty());
    QCOMPARE(w.tabs()->count(), 2);  // the video block's tab and the descriptors' only
    w.add(QStringLiteral("DisplayID Type VII Video Timing"));
    // Still the one message from the refusal above: this smaller block fits in the same 31 bytes.
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.record().pDisplayIDTypeVIIBlock_X.size(), std::size_t{1});

    // Six descriptors leave 15: the DisplayID kinds say "CTA".
    Window g(OneExtension({}, 6));
    g.add(QStringLiteral("DisplayID Type VII Video Timing"));
    QCOMPARE(g.dialogs.texts(), QStringList{kNoSpaceCTA});
  }

  void theHDMIForumEntryAsksForTheRoomItsBlockTakes() {
    // 13 free bytes: the HDMI Forum block takes 14, so the entry is refused and nothing changes.
    Window w(OneExtension({0x41, 0x01}, 6));
    // Six descriptors and the video block take 110 of the 123 usable bytes, which gives the 13.
    const auto before = w.image();
    w.add(QStringLiteral("HDMI-Forum Vendor Specific"));
    QCOMPARE(w.dialogs.texts(), QStringList{kNoSpace});
    QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Information"));
    QVERIFY(w.image() == before);
    QVERIFY(w.record().pVendorSpecBlock_X.empty());
    QCOMPARE(w.tabs()->count(), 2);
    // The HDMI 1.4b entry's 6 bytes still fit.
    w.add(QStringLiteral("HDMI-14b Vendor Specific"));
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.record().pVendorSpecBlock_X.size(), std::size_t{1});
    QCOMPARE(w.tabs()->tabText(w.tabs()->count() - 1), QStringLiteral("HDMI-14b VSDB"));
  }

  void aBlockOfAnUnknownRevisionAnswersOne() {
    Window w(OneExtension({}, 0, 0x00, 4));
    QVERIFY(!w.find<QWidget>("groupBoxCEAMonSup")->isEnabled());
    const auto before = w.image();
    // The slot is called directly, so whether the button is enabled plays no part in the result.
    w.page()->buttonAddDTDesc_Click();
    QCOMPARE(w.dialogs.texts(), QStringList{QStringLiteral("CEA Extension error: 1")});
    QVERIFY(w.image() == before);
  }

  // After a removal the later blocks of the same kind move down by one, and the tab names, editor
  // names and block indexes must follow together; an editor left with its old index would address
  // the wrong block.
  void removingAVideoBlockRenumbersTheOthers() {
    Window w(OneExtension({0x41, 0x01, 0x41, 0x02, 0x41, 0x03, 0xE2, 0x00, 0x0F}));
    QCOMPARE(w.tabs()->count(), 4);
    w.dialogs.answers.push_back(QMessageBox::Yes);
    QVERIFY(w.page()->tabControlCEA_MouseDown(0));
    QCOMPARE(w.dialogs.shown.back().text, QStringLiteral("Would you like to remove this Video data block?"));
    QCOMPARE(TabNames(w.tabs()), (QStringList{QStringLiteral("VideoDataTabPage0"), QStringLiteral("VideoDataTabPage1"),
                                              QStringLiteral("VideoCapTabPage0")}));
    QCOMPARE(w.page()->editorAt(0)->blockIdx(), 0);
    QCOMPARE(w.page()->editorAt(1)->blockIdx(), 1);
    QCOMPARE(w.page()->editorAt(1)->objectName(), QStringLiteral("VideoControl1"));
    // The code shows that the content moved along with the number: the block with code 2, once
    // second, is now block 0.
    QCOMPARE(w.page()->editorAt(0)->findChild<QLineEdit*>(QStringLiteral("textBoxVIC1"))->text(), QStringLiteral("2"));
    QCOMPARE(w.page()->editorAt(1)->findChild<QLineEdit*>(QStringLiteral("textBoxVIC1"))->text(), QStringLiteral("3"));
    // The offset falls from 13 to 11, that is 4 + 2 + 2 + 3, and the byte freed at the end of the
    // data is zero.
    QCOMPARE(w.bytes(2, 10),
             (Bytes{0x0B, 0x00, 0x41, 0x02, 0x41, 0x03, 0xE2, 0x00, 0x0F, 0x00}));
    QVERIFY(w.checksumsRight());

    // Removing the last of a kind takes its tab only.
    w.dialogs.answers.push_back(QMessageBox::Yes);
    QVERIFY(w.page()->tabControlCEA_MouseDown(2));
    QCOMPARE(TabNames(w.tabs()), (QStringList{QStringLiteral("VideoDataTabPage0"), QStringLiteral("VideoDataTabPage1")}));
    QCOMPARE(w.block()[2], uint8_t{0x08});
  }

  // The tabs after a removed block were never shown: each one, shown later, edits its own
  // block, not the one its old place named.
  void aLaterTabNeverShownEditsItsOwnBlockAfterARemoval() {
    Window w(OneExtension({0x41, 0x01, 0x41, 0x02, 0x41, 0x03}));
    QVERIFY(w.show());
    CEAExtension* page = w.shownPage();
    QVERIFY(page != nullptr);
    QCOMPARE(TabNames(page->tabControlCEA()), (QStringList{QStringLiteral("VideoDataTabPage0"), QStringLiteral("VideoDataTabPage1"),
                                                           QStringLiteral("VideoDataTabPage2")}));
    // Only the tab in front has an editor. The two behind it answer null, so the removal finds no
    // widget of theirs to renumber and the right index must be given when they are built.
    QVERIFY(page->builtEditorAt(0) != nullptr);
    QVERIFY(page->builtEditorAt(1) == nullptr && page->builtEditorAt(2) == nullptr);
    w.dialogs.answers.push_back(QMessageBox::Yes);
    QVERIFY(page->tabControlCEA_MouseDown(0));
    QCOMPARE(w.bytes(4, 4), (Bytes{0x41, 0x02, 0x41, 0x03}));

    page->tabControlCEA()->setCurrentIndex(0);
    CEABlockEditor* first = page->builtEditorAt(0);
    QVERIFY(first != nullptr);
    QCOMPARE(first->blockIdx(), 0);
    auto* code = first->findChild<QLineEdit*>(QStringLiteral("textBoxVIC1"));
    QCOMPARE(code->text(), QStringLiteral("2"));
    TypeAndLeave(code, QStringLiteral("5"));
    // The two blocks left start at bytes 4 and 6. An editor still holding its old index 1 would
    // have put the 5 in byte 7, over the 3.
    QCOMPARE(w.bytes(4, 4), (Bytes{0x41, 0x05, 0x41, 0x03}));
    page->tabControlCEA()->setCurrentIndex(1);
    QCOMPARE(page->builtEditorAt(1)->findChild<QLineEdit*>(QStringLiteral("textBoxVIC1"))->text(), QStringLiteral("3"));
    QVERIFY(w.dialogs.shown.size() == 1);  // the removal question only
    QVERIFY(w.checksumsRight());
  }

  // A vendor-specific block's editor follows its OUI: after the HDMI 1.4b block before it
  // goes, the built HDMI Forum editor comes back as the HDMI Forum editor.
  void theHDMIForumEditorStaysAfterTheHDMI14bBlockGoes() {
    Window w(OneExtension({0x65, 0x03, 0x0C, 0x00, 0x10, 0x00,                // HDMI 1.4b
                           0x67, 0xD8, 0x5D, 0xC4, 0x01, 0x78, 0x00, 0x00}));  // HDMI Forum
    QVERIFY(w.show());
    CEAExtension* page = w.shownPage();
    QVERIFY(page != nullptr);
    // Showing the tab builds its editor before the removal, so this covers an editor that already
    // exists, unlike the test above.
    page->tabControlCEA()->setCurrentIndex(1);
    QVERIFY(qobject_cast<CEAHFVSDB*>(page->builtEditorAt(1)) != nullptr);
    w.dialogs.answers.push_back(QMessageBox::Yes);
    QVERIFY(page->tabControlCEA_MouseDown(0));
    QCOMPARE(TabNames(page->tabControlCEA()), QStringList{QStringLiteral("VendorSpecTabPage0")});
    QCOMPARE(TabTexts(page->tabControlCEA()), QStringList{QStringLiteral("HDMI-Forum VSDB")});
    // qobject_cast gives null for any other editor class, so this checks the kind of editor and
    // not just its name.
    auto* editor = qobject_cast<CEAHFVSDB*>(page->editorAt(0));
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->objectName(), QStringLiteral("HFVSDBControl0"));
    QCOMPARE(editor->blockIdx(), 0);
    QCOMPARE(w.bytes(4, 8), (Bytes{0x67, 0xD8, 0x5D, 0xC4, 0x01, 0x78, 0x00, 0x00}));
  }

  void theCloseMarkOfTheDescriptorTabNeverAsks() {
    Window w(OneExtension({0x41, 0x01}, 1));
    w.form.show();
    w.form.tabControlGen()->setCurrentIndex(4);
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    QCOMPARE(TabNames(w.tabs()), (QStringList{QStringLiteral("DTTabPage"), QStringLiteral("VideoDataTabPage0")}));
    // The descriptor tab stands for no single data block, so both ways in, the close mark and the
    // page's own handler, return false. No answer is queued because no question may come.
    QVERIFY(!w.page()->closeMarks()->press(CloseBoxCentre(w.tabs(), 0)));
    QVERIFY(!w.page()->tabControlCEA_MouseDown(0));
    QVERIFY(w.dialogs.shown.isEmpty());
    // A press on the caption of a block's tab selects it; on its close box it asks.
    QTabBar* bar = w.tabs()->tabBar();
    // Ten pixels left of the centre lands on the caption, clear of the close box.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center() - QPoint(10, 0));
    QCOMPARE(w.tabs()->currentIndex(), 1);
    QVERIFY(w.dialogs.shown.isEmpty());
    w.dialogs.answers.push_back(QMessageBox::Yes);
    QTest::mouseClick(bar, Qt::LeftButton, {}, CloseBoxCentre(w.tabs(), 1));
    QCOMPARE(TabNames(w.tabs()), QStringList{QStringLiteral("DTTabPage")});
  }

  // 0x05 has tag 0 and 0xE2 0x79 has an extended tag without a page. Neither gets a tab, yet a
  // rewrite must carry their bytes along.
  void unrecognisedBlocksHaveNoTabAndSurviveARewrite() {
    Window w(OneExtension({0x05, 0x11, 0x22, 0x33, 0x44, 0x55, 0x41, 0x01, 0xE2, 0x79, 0xAA}));
    QCOMPARE(TabNames(w.tabs()), QStringList{QStringLiteral("VideoDataTabPage0")});
    // Any header edit writes the whole block again. The video block then comes first and the
    // unrecognised ones follow in their old order; the offset 0x0F is 4 plus the same 11 data
    // bytes.
    w.find<QCheckBox>("checkBoxCEAUnderscan")->click();
    QVERIFY(w.dialogs.shown.isEmpty());
    QCOMPARE(w.bytes(0, 15),
             (Bytes{0x02, 0x03, 0x0F, 0x80, 0x41, 0x01, 0x05, 0x11, 0x22, 0x33, 0x44, 0x55, 0xE2, 0x79, 0xAA}));
  }

  // With no row selected in the list, the click must end without a block, a tab or a message.
  void addWithoutSelectionDoesNothing() {
    Window w(OneExtension({}));
    const auto before = w.image();
    w.find<QPushButton>("buttonAddDataBlock")->click();
    QVERIFY(w.image() == before);
    QCOMPARE(w.tabs()->count(), 0);
    QVERIFY(w.dialogs.shown.isEmpty());
  }
};

// Supplies main with a QApplication, which the widgets need, and runs the slots. The moc file is
// included below it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(ExtensionPageTest)
#include "extension_page_test.moc"
