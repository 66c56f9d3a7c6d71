// The video and YCbCr 4:2:0 video editors: pages of four descriptors, the code box and its
// messages, the native flag, "+" and "-", and the bytes every edit writes.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CEATestSupport.h"
#include "CEAVideo.h"
#include "CEAYcbYcr420.h"

using namespace CEATest;
using namespace WindowTest;

namespace {

const QString kRange = QStringLiteral("Video ID Code must be in range of 1 to 127 or in range of 193 to 253");

template <typename T>
T* Child(QWidget* w, const QString& name) {
  T* c = w->findChild<T*>(name);
  if (c == nullptr) qWarning() << "no widget" << name;
  return c;
}

struct Fixture {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  MainForm form;
  CEABlockEditor* editor = nullptr;

  // Opens the image and finds the editor on the tab `tab` of extension 0.
  bool open(const std::vector<uint8_t>& image, const QString& tab) {
    OpenImage(form, dialogs, dir, image);
    CEAExtension* page = form.ceaExtensionPage(0);
    if (page == nullptr) return false;
    for (int i = 0; i < page->tabControlCEA()->count(); ++i) {
      if (page->tabControlCEA()->widget(i)->objectName() == tab) editor = page->editorAt(i);
    }
    return editor != nullptr;
  }
  QLineEdit* code(int s) { return Child<QLineEdit>(editor, QStringLiteral("textBoxVIC%1").arg(s)); }
  QComboBox* label(int s) { return Child<QComboBox>(editor, QStringLiteral("comboBoxVIC%1").arg(s)); }
  QCheckBox* native(int s) { return Child<QCheckBox>(editor, QStringLiteral("checkBoxNative%1").arg(s)); }
  QGroupBox* group(int s) { return Child<QGroupBox>(editor, QStringLiteral("groupBoxVideoDesc%1").arg(s)); }
  QComboBox* pages() { return Child<QComboBox>(editor, QStringLiteral("comboBoxVideoDescNb")); }
  QPushButton* add() { return Child<QPushButton>(editor, QStringLiteral("buttonAddDesc")); }
  QPushButton* remove() { return Child<QPushButton>(editor, QStringLiteral("buttonremoveDesc")); }
  std::vector<uint8_t> bytes(std::size_t from, std::size_t n) {
    const auto b = Block(form, 1);
    return std::vector<uint8_t>(b.begin() + static_cast<std::ptrdiff_t>(from),
                                b.begin() + static_cast<std::ptrdiff_t>(from + n));
  }
  QStringList pageTexts() {
    QStringList t;
    for (int i = 0; i < pages()->count(); ++i) t << pages()->itemText(i);
    return t;
  }
};

using Bytes = std::vector<uint8_t>;

}  // namespace

class VideoEditorTest : public QObject {
  Q_OBJECT
private slots:
  void loadedDescriptorsAreShownWithTheirFlagsAndLabels() {
    Fixture f;
    QVERIFY(f.open(ImageWith({0x44, 0x90, 0x41, 0xC1, 0x04}), QStringLiteral("VideoDataTabPage0")));
    QVERIFY(qobject_cast<CEAVideo*>(f.editor) != nullptr);
    QCOMPARE(f.editor->objectName(), QStringLiteral("VideoControl0"));
    QCOMPARE(f.code(1)->text(), QStringLiteral("16"));
    QVERIFY(f.native(1)->isChecked());
    QCOMPARE(f.label(1)->currentText(), QStringLiteral("1920x1080p 60Hz 16:9"));
    QCOMPARE(f.code(2)->text(), QStringLiteral("65"));
    QVERIFY(!f.native(2)->isEnabled());
    QCOMPARE(f.code(3)->text(), QStringLiteral("193"));
    QCOMPARE(f.label(3)->currentText(), QStringLiteral("5120x2160p 2x120Hz 64:27"));
    QVERIFY(!f.native(4)->isChecked());
    QCOMPARE(f.pageTexts(), QStringList{QStringLiteral("1-4")});
    QVERIFY(f.dialogs.shown.isEmpty());
    // Filling never rewrote the block.
    QVERIFY(!f.form.isModified());
    // An edit of slot 4 leaves the others' bytes as they were.
    f.native(4)->click();
    QCOMPARE(f.bytes(4, 5), (Bytes{0x44, 0x90, 0x41, 0xC1, 0x84}));
    QVERIFY(ChecksumsRight(f.form));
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
        {"reserved code", 2, QStringLiteral("150"), -1, false, {0x42, 0x90, 0x01}, QStringLiteral("Invalid VIC")},
        {"above the table", 2, QStringLiteral("230"), -1, false, {0x42, 0x90, 0x01}, kRange},
        {"zero", 2, QStringLiteral("0"), -1, false, {0x42, 0x90, 0x01}, kRange},
    };
    for (const Case& c : cases) {
      Fixture f;
      QVERIFY(f.open(ImageWith({0x42, 0x90, 0x02}), QStringLiteral("VideoDataTabPage0")));
      if (!c.typed.isEmpty()) f.code(c.slot)->setText(c.typed);
      if (c.labelPosition >= 0) f.label(c.slot)->setCurrentIndex(c.labelPosition);
      if (c.tickNative) f.native(c.slot)->click();
      QVERIFY2(f.bytes(4, 3) == c.expected, c.name);
      if (c.message.isEmpty()) {
        QVERIFY2(f.dialogs.shown.isEmpty(), c.name);
      } else {
        QVERIFY2(!f.dialogs.shown.isEmpty() && f.dialogs.shown.first().text == c.message, c.name);
        QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Error"));
        QCOMPARE(f.dialogs.shown.first().icon, QMessageBox::Warning);
        QCOMPARE(f.code(c.slot)->text(), QStringLiteral("1"));
      }
      QVERIFY(ChecksumsRight(f.form));
    }
  }

  void storedCodesTheTableDoesNotNameAreShownAndKept() {
    // Bytes 00, 80 (128) and F0 (240) are reserved codes: shown as they are without a message,
    // and written back unchanged by an edit of another descriptor.
    struct Case {
      const char* name;
      Bytes block;
      QString tab;
      std::size_t at;  // first SVD byte in the block
    };
    const Case cases[] = {
        {"video", {0x44, 0x00, 0x80, 0xF0, 0x90}, QStringLiteral("VideoDataTabPage0"), 5},
        {"YCbCr 4:2:0 video", {0xE5, 0x0E, 0x00, 0x80, 0xF0, 0x90}, QStringLiteral("YCbCr420VideoTabPage0"), 6},
    };
    for (const Case& c : cases) {
      Fixture f;
      std::vector<uint8_t> block(128, 0);
      block[0] = 0x02;
      block[1] = 0x03;
      block[2] = static_cast<uint8_t>(4 + c.block.size());
      std::copy(c.block.begin(), c.block.end(), block.begin() + 4);
      QVERIFY2(f.open(ImageOf(4, {block}), c.tab), c.name);
      QVERIFY2(f.dialogs.shown.isEmpty(), c.name);
      const QString codes[] = {QStringLiteral("0"), QStringLiteral("128"), QStringLiteral("240")};
      for (int s = 1; s <= 3; ++s) {
        QVERIFY2(f.code(s)->text() == codes[s - 1], c.name);
        QVERIFY2(f.label(s)->currentText() == QStringLiteral("Reserved (%1)").arg(codes[s - 1]), c.name);
        QVERIFY2(!f.native(s)->isEnabled(), c.name);
      }
      QVERIFY2(!f.form.isModified(), c.name);
      f.native(4)->click();
      QVERIFY2(f.bytes(c.at, 4) == (Bytes{0x00, 0x80, 0xF0, 0x10}), c.name);
      // Choosing a label replaces the stored code, and its entry leaves the list.
      f.label(2)->setCurrentIndex(15);
      QVERIFY2(f.bytes(c.at, 4) == (Bytes{0x00, 0x10, 0xF0, 0x10}), c.name);
      QVERIFY2(f.label(2)->count() == static_cast<int>(kVICListSize), c.name);
      QVERIFY2(f.dialogs.shown.isEmpty(), c.name);
      QVERIFY(ChecksumsRight(f.form));
    }
  }

  void choosingAVICAbove64ClearsTheNativeFlag() {
    Fixture f;
    QVERIFY(f.open(ImageWith({0x41, 0x90}), QStringLiteral("VideoDataTabPage0")));
    f.code(1)->setText(QStringLiteral("65"));
    QVERIFY(!f.native(1)->isChecked());
    QVERIFY(!f.native(1)->isEnabled());
    QCOMPARE(f.bytes(4, 2), (Bytes{0x41, 0x41}));
  }

  void pagesOfFourAndTheButtons() {
    Fixture f;
    QVERIFY(f.open(ImageWith({0x45, 0x01, 0x02, 0x03, 0x04, 0x05}), QStringLiteral("VideoDataTabPage0")));
    QCOMPARE(f.pageTexts(), (QStringList{QStringLiteral("1-4"), QStringLiteral("5-5")}));
    QVERIFY(f.remove()->isEnabled());
    f.pages()->setCurrentIndex(1);
    QCOMPARE(f.group(1)->title(), QStringLiteral("Video Descriptor 5"));
    QCOMPARE(f.code(1)->text(), QStringLiteral("5"));
    QVERIFY(f.group(1)->isEnabled());
    QVERIFY(!f.group(2)->isEnabled());
    // "-" drops the last one; the list shrinks to one page, shown.
    f.remove()->click();
    QCOMPARE(f.pageTexts(), QStringList{QStringLiteral("1-4")});
    QCOMPARE(f.pages()->currentIndex(), 0);
    QCOMPARE(f.group(1)->title(), QStringLiteral("Video Descriptor 1"));
    QCOMPARE(f.bytes(4, 6), (Bytes{0x44, 0x01, 0x02, 0x03, 0x04, 0x00}));
    // "+" appends VIC 1 and keeps the page.
    f.add()->click();
    QCOMPARE(f.bytes(4, 6), (Bytes{0x45, 0x01, 0x02, 0x03, 0x04, 0x01}));
    QCOMPARE(f.pageTexts(), (QStringList{QStringLiteral("1-4"), QStringLiteral("5-5")}));
    QCOMPARE(f.pages()->currentIndex(), 0);
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void capacityAndFreeSpace() {
    // A full video block (31) and a full 4:2:0 block (30): "+" is off; pressing it anyway says so.
    std::vector<uint8_t> video(32, 0x01);
    video[0] = 0x5F;
    std::vector<uint8_t> content = video;
    std::vector<uint8_t> y420(32, 0x02);
    y420[0] = 0xFF;
    y420[1] = 0x0E;
    content.insert(content.end(), y420.begin(), y420.end());
    std::vector<uint8_t> block(128, 0);
    block[0] = 0x02;
    block[1] = 0x03;
    block[2] = static_cast<uint8_t>(4 + content.size());
    std::copy(content.begin(), content.end(), block.begin() + 4);
    Fixture f;
    QVERIFY(f.open(ImageOf(4, {block}), QStringLiteral("VideoDataTabPage0")));
    QVERIFY(!f.add()->isEnabled());
    QCOMPARE(f.pages()->count(), 8);
    f.add()->setEnabled(true);
    f.add()->click();
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Information"));
    QCOMPARE(f.bytes(4, 1), Bytes{0x5F});
    CEAExtension* page = f.form.ceaExtensionPage(0);
    CEABlockEditor* y = nullptr;
    for (int i = 0; i < page->tabControlCEA()->count(); ++i) {
      if (page->tabControlCEA()->widget(i)->objectName() == QStringLiteral("YCbCr420VideoTabPage0")) y = page->editorAt(i);
    }
    QVERIFY(qobject_cast<CEAYcbYcr420*>(y) != nullptr);
    QVERIFY(!y->findChild<QPushButton*>(QStringLiteral("buttonAddDesc"))->isEnabled());
    QCOMPARE(y->findChild<QLabel*>(QStringLiteral("labelVideoData"))->text(), QStringLiteral("YCbCr 4:2:0 Video data"));
  }

  void aYCbCr420BlockWithoutDescriptors() {
    Fixture f;
    QVERIFY(f.open(ImageWith({0xE1, 0x0E, 0x41, 0x10}), QStringLiteral("YCbCr420VideoTabPage0")));
    QCOMPARE(f.pageTexts(), QStringList{QStringLiteral("1-1")});
    QVERIFY(f.dialogs.shown.isEmpty());
    QVERIFY(!f.remove()->isEnabled());
    f.add()->click();
    // Written in kind order: the video block first, then the 4:2:0 block with its new SVD.
    QCOMPARE(f.bytes(4, 5), (Bytes{0x41, 0x10, 0xE2, 0x0E, 0x01}));
  }

  void anAddedBlockShowsItsDefault() {
    Fixture f;
    QVERIFY(f.open(ImageWith({}), QStringLiteral("none")) == false);
    CEAExtension* page = f.form.ceaExtensionPage(0);
    QVERIFY(page != nullptr);
    page->AddDataBlock(0);
    QCOMPARE(f.bytes(4, 2), (Bytes{0x41, 0x01}));
    CEABlockEditor* editor = page->editorAt(page->tabControlCEA()->count() - 1);
    QVERIFY(qobject_cast<CEAVideo*>(editor) != nullptr);
    QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("textBoxVIC1"))->text(), QStringLiteral("1"));
    editor->findChild<QLineEdit*>(QStringLiteral("textBoxVIC1"))->setText(QStringLiteral("16"));
    QCOMPARE(f.bytes(4, 2), (Bytes{0x41, 0x10}));
  }
};

QTEST_MAIN(VideoEditorTest)
#include "video_editor_test.moc"
