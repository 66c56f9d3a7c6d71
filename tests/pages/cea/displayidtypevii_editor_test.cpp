// The DisplayID type VII editor: raw codes shown and typed, the block's bytes they produce,
// refused text (values past their bytes included), and codes no widget names kept as read.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "CEATestSupport.h"
#include "pages/cea/CEADisplayIDTypeVII.h"

using namespace CEATest;

namespace {

const Bytes kFHD = {0xF6, 0x22, 0x02, 0x13, 0x44, 0x02, 0x04, 0x7F, 0x07, 0x17, 0x01, 0x57,
                    0x80, 0x2B, 0x00, 0x37, 0x04, 0x2C, 0x00, 0x03, 0x80, 0x04, 0x00};

CEADisplayIDTypeVII* Editor(const Window& w) { return w.editor<CEADisplayIDTypeVII>("DisplayIDTypeVIIControl0"); }
QLineEdit* Box(const Window& w, const char* name) { return Find<QLineEdit>(Editor(w), name); }
QRadioButton* Radio(const Window& w, const char* name) { return Find<QRadioButton>(Editor(w), name); }

// The user's typing into a box of the editor: its tab shown, the keys, then Tab.
void Type(QLineEdit* box, const QString& text) {
  BringForward(box);
  TypeAndLeave(box, text);
}

}  // namespace

class DisplayIDTypeVIIEditorTest : public QObject {
  Q_OBJECT
private slots:
  void loadedBlockShowsItsRawCodes() {
    Window f(ImageWith(kFHD));
    QVERIFY(Editor(f) != nullptr);
    QCOMPARE(Box(f, "tb_DisplayIDVII_PixelClock")->text(), QStringLiteral("148499"));
    QCOMPARE(Box(f, "tb_DisplayIDVII_HActivePixels")->text(), QStringLiteral("1919"));
    QCOMPARE(Box(f, "tb_DisplayIDVII_HBlank")->text(), QStringLiteral("279"));
    QCOMPARE(Box(f, "tb_DisplayIDVII_HFrontPorch")->text(), QStringLiteral("87"));
    QCOMPARE(Box(f, "tb_DisplayIDVII_HSyncWidth")->text(), QStringLiteral("43"));
    QCOMPARE(Box(f, "tb_DisplayIDVII_VActiveLines")->text(), QStringLiteral("1079"));
    QCOMPARE(Box(f, "tb_DisplayIDVII_VBlank")->text(), QStringLiteral("44"));
    QCOMPARE(Box(f, "tb_DisplayIDVII_VFrontPorch")->text(), QStringLiteral("3"));
    QCOMPARE(Box(f, "tb_DisplayIDVII_VSyncWidth")->text(), QStringLiteral("4"));
    QCOMPARE(Find<QComboBox>(Editor(f), "cbAspectRatio")->currentText(), QStringLiteral("16:9"));
    QVERIFY(Radio(f, "rb_DisplayIDVII_HSyncPositive")->isChecked());
    QVERIFY(Radio(f, "rb_DisplayIDVII_VSyncPositive")->isChecked());
    QVERIFY(Radio(f, "rb_DisplayIDVII_3DStereoMono")->isChecked());
    QVERIFY(Radio(f, "rb_DisplayIDVII_YCbCr420NoSupport")->isChecked());
    // Filling the editor wrote nothing.
    QVERIFY(f.form.isModified() == false);
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void typingTheCodesOfA1080pTiming() {
    Bytes fresh = {0xF6, 0x22, 0x02};
    fresh.resize(23, 0x00);
    Window f(ImageWith(fresh));
    const std::pair<const char*, const char*> typed[] = {
        {"tb_DisplayIDVII_PixelClock", "148499"}, {"tb_DisplayIDVII_HActivePixels", "1919"},
        {"tb_DisplayIDVII_HBlank", "279"},        {"tb_DisplayIDVII_HFrontPorch", "87"},
        {"tb_DisplayIDVII_HSyncWidth", "43"},     {"tb_DisplayIDVII_VActiveLines", "1079"},
        {"tb_DisplayIDVII_VBlank", "44"},         {"tb_DisplayIDVII_VFrontPorch", "3"},
        {"tb_DisplayIDVII_VSyncWidth", "4"}};
    for (const auto& [name, text] : typed) Type(Box(f, name), QString::fromLatin1(text));
    Find<QComboBox>(Editor(f), "cbAspectRatio")->setCurrentIndex(4);
    Radio(f, "rb_DisplayIDVII_HSyncPositive")->click();
    Radio(f, "rb_DisplayIDVII_VSyncPositive")->click();
    QCOMPARE(f.dataBlocks(), kFHD);
    QVERIFY(f.checksumsRight());
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void aShortBlockKeepsItsLength() {
    Window f(ImageWith({0xE6, 0x22, 0x02, 0x01, 0x02, 0x03, 0x04}));
    QVERIFY(Editor(f) != nullptr);
    Type(Box(f, "tb_DisplayIDVII_PixelClock"), QStringLiteral("5"));
    QCOMPARE(f.dataBlocks(), (Bytes{0xE6, 0x22, 0x02, 0x05, 0x00, 0x00, 0x04}));
    QVERIFY(f.dialogs.shown.isEmpty());
  }

  void eachWidgetSetsItsBits_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::newRow("aspect 8") << "cbAspectRatio" << "8" << 6 << 0x08;
    QTest::newRow("interlaced") << "cb_DisplayIDVII_Interlaced" << "" << 6 << 0x10;
    QTest::newRow("stereo") << "rb_DisplayIDVII_3DStereoStereo" << "" << 6 << 0x20;
    QTest::newRow("mono or stereo") << "rb_DisplayIDVII_3DStereoMonoOrStereo" << "" << 6 << 0x40;
    QTest::newRow("4:2:0") << "rb_DisplayIDVII_YCbCr420Support" << "" << 6 << 0x80;
    QTest::newRow("H sync positive") << "rb_DisplayIDVII_HSyncPositive" << "" << 12 << 0x80;
    QTest::newRow("V front porch 300") << "tb_DisplayIDVII_VFrontPorch" << "300" << 19 << 0x2C;
    QTest::newRow("V front porch high") << "tb_DisplayIDVII_VFrontPorch" << "300" << 20 << 0x01;
    QTest::newRow("largest clock") << "tb_DisplayIDVII_PixelClock" << "16777215" << 5 << 0xFF;
    QTest::newRow("largest H front porch") << "tb_DisplayIDVII_HFrontPorch" << "32767" << 12 << 0x7F;
    QTest::newRow("largest V front porch") << "tb_DisplayIDVII_VFrontPorch" << "32767" << 20 << 0x7F;
  }
  void eachWidgetSetsItsBits() {
    QFETCH(QString, widget);
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, value);
    // Both polarities negative, so that each row sees only its own bits.
    Bytes start = {0xF6, 0x22, 0x02};
    start.resize(23, 0x00);
    start[11] = 0x05;  // an H front porch the V rows must not borrow from
    Window f(ImageWith(start));
    QWidget* w = Editor(f)->findChild<QWidget*>(widget);
    QVERIFY(w != nullptr);
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
      Type(box, text);
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
      list->setCurrentIndex(text.toInt());
    } else {
      static_cast<QAbstractButton*>(w)->click();
    }
    const Bytes blocks = f.dataBlocks();
    QCOMPARE(blocks.size(), std::size_t{23});
    QCOMPARE(int(blocks[static_cast<std::size_t>(offset)]), value);
    // Nothing else moved: header, revision byte and the other fields stay.
    QCOMPARE(int(blocks[2]), 0x02);
    if (offset != 11 && widget != QStringLiteral("tb_DisplayIDVII_HFrontPorch")) QCOMPARE(int(blocks[11]), 0x05);
  }

  // A refused text writes nothing: the box shows what the element holds, which is what the
  // keys before the refused one wrote (each accepted key commits at once).
  void refusedTextKeepsTheElement_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("empty") << "tb_DisplayIDVII_HActivePixels" << "" << "1919";
    QTest::newRow("letters") << "tb_DisplayIDVII_HActivePixels" << "12a" << "12";
    QTest::newRow("beyond 16 bits") << "tb_DisplayIDVII_HActivePixels" << "65536" << "6553";
    // Values past their bytes are refused, not cut: the clock has 24 bits, a porch 15.
    QTest::newRow("clock 99999999") << "tb_DisplayIDVII_PixelClock" << "99999999" << "9999999";
    QTest::newRow("clock 16777216") << "tb_DisplayIDVII_PixelClock" << "16777216" << "1677721";
    QTest::newRow("H front porch 40000") << "tb_DisplayIDVII_HFrontPorch" << "40000" << "4000";
    QTest::newRow("V front porch 32768") << "tb_DisplayIDVII_VFrontPorch" << "32768" << "3276";
  }
  void refusedTextKeepsTheElement() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    Window f(ImageWith(kFHD));
    auto* box = Editor(f)->findChild<QLineEdit*>(name);
    QVERIFY(box != nullptr);
    Type(box, text);
    QCOMPARE(box->text(), kept);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Error"));
    QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("Value must be numbers"));
    QCOMPARE(f.dialogs.shown[0].icon, QMessageBox::Warning);
    // The block is what typing the kept value alone writes (a front porch keeps its polarity bit).
    Window g(ImageWith(kFHD));
    Type(Editor(g)->findChild<QLineEdit*>(name), kept);
    QVERIFY(g.dialogs.shown.isEmpty());
    QCOMPARE(f.dataBlocks(), g.dataBlocks());
    if (text.isEmpty()) QCOMPARE(f.dataBlocks(), kFHD);
  }

  void codesNoWidgetNamesSurviveAnEdit() {
    // Aspect code 11 and 3D code 3 have no entry: an edit of the clock keeps both.
    Bytes odd = kFHD;
    odd[6] = 0x6B;
    Window f(ImageWith(odd));
    QCOMPARE(Find<QComboBox>(Editor(f), "cbAspectRatio")->currentText(), QStringLiteral("Reserved (11)"));
    QVERIFY(Radio(f, "rb_DisplayIDVII_3DStereoReserved")->isChecked());
    QCOMPARE(Editor(f)->Check3DStereoSelection(), uint8_t{0});
    Type(Box(f, "tb_DisplayIDVII_PixelClock"), QStringLiteral("148500"));
    Bytes expected = odd;
    expected[3] = 0x14;
    QCOMPARE(f.dataBlocks(), expected);
  }

  void aNewBlockShowsItsBytes() {
    Window h(ImageWith(Bytes{}));
    h.page()->AddDataBlock(21);
    Bytes fresh = {0xF6, 0x22, 0x02};
    fresh.resize(23, 0x00);
    QCOMPARE(h.dataBlocks(), fresh);
    auto* editor = Editor(h);
    QVERIFY(editor != nullptr);
    // Both polarities are negative in the bytes, and the first change keeps them so.
    QVERIFY(Radio(h, "rb_DisplayIDVII_HSyncNegative")->isChecked());
    QVERIFY(Radio(h, "rb_DisplayIDVII_VSyncNegative")->isChecked());
    Type(Box(h, "tb_DisplayIDVII_VSyncWidth"), QStringLiteral("4"));
    fresh[21] = 0x04;
    QCOMPARE(h.dataBlocks(), fresh);
  }
};

QTEST_MAIN(DisplayIDTypeVIIEditorTest)
#include "displayidtypevii_editor_test.moc"
