// The video and YCbCr 4:2:0 video editors: pages of four descriptors, the code box and its
// messages, the native flag, "+" and "-", and the bytes every edit writes.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CEATestSupport.h"
#include "pages/cea/CEAVideo.h"
#include "pages/cea/CEAYcbYcr420.h"

using namespace CEATest;

namespace {

const QString kRange = QStringLiteral("Video ID Code must be in range of 1 to 127 or in range of 193 to 219");

// The editor's widgets of slot s (1..4) and of the page selector.
template <typename T>
T* Child(const QWidget* editor, const QString& name) {
  T* c = Find<T>(editor, name);
  if (c == nullptr) qWarning() << "no widget" << name;
  return c;
}
QLineEdit* Code(const QWidget* e, int s) { return Child<QLineEdit>(e, QStringLiteral("textBoxVIC%1").arg(s)); }
QComboBox* Label(const QWidget* e, int s) { return Child<QComboBox>(e, QStringLiteral("comboBoxVIC%1").arg(s)); }
QCheckBox* Native(const QWidget* e, int s) { return Child<QCheckBox>(e, QStringLiteral("checkBoxNative%1").arg(s)); }
QGroupBox* Group(const QWidget* e, int s) { return Child<QGroupBox>(e, QStringLiteral("groupBoxVideoDesc%1").arg(s)); }
QComboBox* Pages(const QWidget* e) { return Child<QComboBox>(e, QStringLiteral("comboBoxVideoDescNb")); }
QPushButton* AddButton(const QWidget* e) { return Child<QPushButton>(e, QStringLiteral("buttonAddDesc")); }
QPushButton* RemoveButton(const QWidget* e) { return Child<QPushButton>(e, QStringLiteral("buttonremoveDesc")); }
QStringList PageTexts(const QWidget* e) {
  QStringList t;
  for (int i = 0; i < Pages(e)->count(); ++i) t << Pages(e)->itemText(i);
  return t;
}

}  // namespace

class VideoEditorTest : public QObject {
  Q_OBJECT
private slots:
  void loadedDescriptorsAreShownWithTheirFlagsAndLabels() {
    Window w(ImageWith({0x44, 0x90, 0x41, 0xC1, 0x04}));
    CEABlockEditor* e = w.editor("VideoDataTabPage0");
    QVERIFY(e != nullptr);
    QVERIFY(qobject_cast<CEAVideo*>(e) != nullptr);
    QCOMPARE(e->objectName(), QStringLiteral("VideoControl0"));
    QCOMPARE(Code(e, 1)->text(), QStringLiteral("16"));
    QVERIFY(Native(e, 1)->isChecked());
    QCOMPARE(Label(e, 1)->currentText(), QStringLiteral("1920x1080p 60Hz 16:9"));
    QCOMPARE(Code(e, 2)->text(), QStringLiteral("65"));
    QVERIFY(!Native(e, 2)->isEnabled());
    QCOMPARE(Code(e, 3)->text(), QStringLiteral("193"));
    QCOMPARE(Label(e, 3)->currentText(), QStringLiteral("5120x2160p 2x120Hz 64:27"));
    QVERIFY(!Native(e, 4)->isChecked());
    QCOMPARE(PageTexts(e), QStringList{QStringLiteral("1-4")});
    QVERIFY(w.dialogs.shown.isEmpty());
    // Filling never rewrote the block.
    QVERIFY(!w.form.isModified());
    // An edit of slot 4 leaves the others' bytes as they were.
    Native(e, 4)->click();
    QCOMPARE(w.bytes(4, 5), (Bytes{0x44, 0x90, 0x41, 0xC1, 0x84}));
    QVERIFY(w.checksumsRight());
  }

  void editsWriteTheirBytes() {
    struct Case {
      const char* name;
      int slot;
      QString typed;  // into the code box, or empty
      int labelPosition;  // chosen in the label list, or -1
      bool tickNative;
      Bytes expected;  // bytes 4..6 of the block
      QString message;
    };
    const Case cases[] = {
        {"VIC 64 native", 2, QStringLiteral("64"), -1, true, {0x42, 0x90, 0xC0}, {}},
        {"VIC 65 has no flag", 2, QStringLiteral("65"), -1, false, {0x42, 0x90, 0x41}, {}},
        {"label chosen", 2, {}, 96, false, {0x42, 0x90, 0x61}, {}},
        {"Other keeps the code", 1, {}, 154, false, {0x42, 0x10, 0x02}, {}},
        // A refused code writes nothing: the SVD keeps what the keys before it wrote (15, 23),
        // or its stored VIC 2, and the box shows it.
        {"reserved code", 2, QStringLiteral("150"), -1, false, {0x42, 0x90, 0x0F}, QStringLiteral("Invalid VIC")},
        {"above the table", 2, QStringLiteral("230"), -1, false, {0x42, 0x90, 0x17}, kRange},
        {"zero", 2, QStringLiteral("0"), -1, false, {0x42, 0x90, 0x02}, kRange},
    };
    for (const Case& c : cases) {
      Window w(ImageWith({0x42, 0x90, 0x02}));
      CEABlockEditor* e = w.editor("VideoDataTabPage0");
      QVERIFY2(e != nullptr, c.name);
      if (!c.typed.isEmpty()) TypeInto(Code(e, c.slot), c.typed);
      if (c.labelPosition >= 0) Label(e, c.slot)->setCurrentIndex(c.labelPosition);
      if (c.tickNative) Native(e, c.slot)->click();
      QVERIFY2(w.bytes(4, 3) == c.expected, c.name);
      if (c.message.isEmpty()) {
        QVERIFY2(w.dialogs.shown.isEmpty(), c.name);
      } else {
        QVERIFY2(!w.dialogs.shown.isEmpty() && w.dialogs.shown.first().text == c.message, c.name);
        QCOMPARE(w.dialogs.shown.first().caption, QStringLiteral("Error"));
        QCOMPARE(w.dialogs.shown.first().icon, QMessageBox::Warning);
        QCOMPARE(w.dialogs.shown.size(), 1);
        QCOMPARE(Code(e, c.slot)->text(), QString::number(int(c.expected.back())));
      }
      QVERIFY(w.checksumsRight());
    }
  }

  // One more digit after a stored code makes one the box refuses: the message, the stored code
  // back in the box, and no byte of the image changed, also once the box is left.
  void aRefusedCodeWritesNothing() {
    const struct {
      const char* name;
      Bytes block;
      const char* tab;
      QString stored;
      QString message;
    } cases[] = {
        {"video, 230", {0x41, 0x17}, "VideoDataTabPage0", QStringLiteral("23"), kRange},
        {"video, 160", {0x41, 0x10}, "VideoDataTabPage0", QStringLiteral("16"), QStringLiteral("Invalid VIC")},
        {"4:2:0, 160", {0xE2, 0x0E, 0x10}, "YCbCr420VideoTabPage0", QStringLiteral("16"), QStringLiteral("Invalid VIC")},
    };
    for (const auto& c : cases) {
      Window w(ImageWith(c.block));
      CEABlockEditor* e = w.editor(c.tab);
      QVERIFY2(e != nullptr, c.name);
      const Bytes before = w.image();
      QLineEdit* code = Code(e, 1);
      QCOMPARE(code->text(), c.stored);
      BringForward(code);
      ClickInto(code);
      QTest::keyClick(code, Qt::Key_End);
      QTest::keyClick(code, Qt::Key_0);
      QCOMPARE(w.dialogs.texts(), QStringList{c.message});
      QCOMPARE(code->text(), c.stored);
      QVERIFY2(w.image() == before, c.name);
      QTest::keyClick(code, Qt::Key_Tab);
      QVERIFY2(w.image() == before, c.name);
      QVERIFY2(!w.form.isModified(), c.name);
    }
  }

  void storedCodesTheTableDoesNotNameAreShownAndKept() {
    // Bytes 00, 80 (128) and F0 (240) are reserved codes: shown as they are without a message,
    // and written back unchanged by an edit of another descriptor.
    struct Case {
      const char* name;
      Bytes block;
      const char* tab;
      std::size_t at;  // first SVD byte in the block
    };
    const Case cases[] = {
        {"video", {0x44, 0x00, 0x80, 0xF0, 0x90}, "VideoDataTabPage0", 5},
        {"YCbCr 4:2:0 video", {0xE5, 0x0E, 0x00, 0x80, 0xF0, 0x90}, "YCbCr420VideoTabPage0", 6},
    };
    for (const Case& c : cases) {
      Window w(ImageWith(c.block));
      CEABlockEditor* e = w.editor(c.tab);
      QVERIFY2(e != nullptr, c.name);
      QVERIFY2(w.dialogs.shown.isEmpty(), c.name);
      const QString codes[] = {QStringLiteral("0"), QStringLiteral("128"), QStringLiteral("240")};
      for (int s = 1; s <= 3; ++s) {
        QVERIFY2(Code(e, s)->text() == codes[s - 1], c.name);
        QVERIFY2(Label(e, s)->currentText() == QStringLiteral("Reserved (%1)").arg(codes[s - 1]), c.name);
        QVERIFY2(!Native(e, s)->isEnabled(), c.name);
      }
      QVERIFY2(!w.form.isModified(), c.name);
      Native(e, 4)->click();
      QVERIFY2(w.bytes(c.at, 4) == (Bytes{0x00, 0x80, 0xF0, 0x10}), c.name);
      // Choosing a label replaces the stored code, and its entry leaves the list.
      Label(e, 2)->setCurrentIndex(15);
      QVERIFY2(w.bytes(c.at, 4) == (Bytes{0x00, 0x10, 0xF0, 0x10}), c.name);
      QVERIFY2(Label(e, 2)->count() == static_cast<int>(kVICListSize), c.name);
      QVERIFY2(w.dialogs.shown.isEmpty(), c.name);
      QVERIFY(w.checksumsRight());
    }
  }

  void choosingAVICAbove64ClearsTheNativeFlag() {
    Window w(ImageWith({0x41, 0x90}));
    CEABlockEditor* e = w.editor("VideoDataTabPage0");
    QVERIFY(e != nullptr);
    TypeInto(Code(e, 1), QStringLiteral("65"));
    QVERIFY(!Native(e, 1)->isChecked());
    QVERIFY(!Native(e, 1)->isEnabled());
    QCOMPARE(w.bytes(4, 2), (Bytes{0x41, 0x41}));
  }

  void pagesOfFourAndTheButtons() {
    Window w(ImageWith({0x45, 0x01, 0x02, 0x03, 0x04, 0x05}));
    CEABlockEditor* e = w.editor("VideoDataTabPage0");
    QVERIFY(e != nullptr);
    QCOMPARE(PageTexts(e), (QStringList{QStringLiteral("1-4"), QStringLiteral("5-5")}));
    QVERIFY(RemoveButton(e)->isEnabled());
    Pages(e)->setCurrentIndex(1);
    QCOMPARE(Group(e, 1)->title(), QStringLiteral("Video Descriptor 5"));
    QCOMPARE(Code(e, 1)->text(), QStringLiteral("5"));
    QVERIFY(Group(e, 1)->isEnabled());
    QVERIFY(!Group(e, 2)->isEnabled());
    // "-" drops the last one; the list shrinks to one page, shown.
    RemoveButton(e)->click();
    QCOMPARE(PageTexts(e), QStringList{QStringLiteral("1-4")});
    QCOMPARE(Pages(e)->currentIndex(), 0);
    QCOMPARE(Group(e, 1)->title(), QStringLiteral("Video Descriptor 1"));
    QCOMPARE(w.bytes(4, 6), (Bytes{0x44, 0x01, 0x02, 0x03, 0x04, 0x00}));
    // "+" appends VIC 1 and keeps the page.
    AddButton(e)->click();
    QCOMPARE(w.bytes(4, 6), (Bytes{0x45, 0x01, 0x02, 0x03, 0x04, 0x01}));
    QCOMPARE(PageTexts(e), (QStringList{QStringLiteral("1-4"), QStringLiteral("5-5")}));
    QCOMPARE(Pages(e)->currentIndex(), 0);
    QVERIFY(w.dialogs.shown.isEmpty());
  }

  void capacityAndFreeSpace() {
    // A full video block (31) and a full 4:2:0 block (30): "+" is off; pressing it anyway says so.
    Bytes content(32, 0x01);
    content[0] = 0x5F;
    Bytes y420(32, 0x02);
    y420[0] = 0xFF;
    y420[1] = 0x0E;
    content.insert(content.end(), y420.begin(), y420.end());
    Window w(ImageWith(content));
    CEABlockEditor* e = w.editor("VideoDataTabPage0");
    QVERIFY(e != nullptr);
    QVERIFY(!AddButton(e)->isEnabled());
    QCOMPARE(Pages(e)->count(), 8);
    AddButton(e)->setEnabled(true);
    AddButton(e)->click();
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown.first().caption, QStringLiteral("Information"));
    QCOMPARE(w.bytes(4, 1), Bytes{0x5F});
    auto* y = w.editor<CEAYcbYcr420>("YCbCr420VideoTabPage0");
    QVERIFY(y != nullptr);
    QVERIFY(!AddButton(y)->isEnabled());
    QCOMPARE(Find<QLabel>(y, "labelVideoData")->text(), QStringLiteral("YCbCr 4:2:0 Video data"));
  }

  void aYCbCr420BlockWithoutDescriptors() {
    Window w(ImageWith({0xE1, 0x0E, 0x41, 0x10}));
    CEABlockEditor* e = w.editor("YCbCr420VideoTabPage0");
    QVERIFY(e != nullptr);
    QCOMPARE(PageTexts(e), QStringList{QStringLiteral("1-1")});
    QVERIFY(w.dialogs.shown.isEmpty());
    QVERIFY(!RemoveButton(e)->isEnabled());
    AddButton(e)->click();
    // Written in kind order: the video block first, then the 4:2:0 block with its new SVD.
    QCOMPARE(w.bytes(4, 5), (Bytes{0x41, 0x10, 0xE2, 0x0E, 0x01}));
  }

  void anAddedBlockShowsItsDefault() {
    Window w(ImageWith(Bytes{}));
    QVERIFY(w.editor("none") == nullptr);
    CEAExtension* page = w.page();
    QVERIFY(page != nullptr);
    page->AddDataBlock(0);
    QCOMPARE(w.bytes(4, 2), (Bytes{0x41, 0x01}));
    CEABlockEditor* editor = page->editorAt(page->tabControlCEA()->count() - 1);
    QVERIFY(qobject_cast<CEAVideo*>(editor) != nullptr);
    QCOMPARE(Code(editor, 1)->text(), QStringLiteral("1"));
    TypeInto(Code(editor, 1), QStringLiteral("16"));
    QCOMPARE(w.bytes(4, 2), (Bytes{0x41, 0x10}));
  }

};

QTEST_MAIN(VideoEditorTest)
#include "video_editor_test.moc"
