// The General page in the window: refill, the EDID 1.3 / 1.4 rules, commits and the
// focus-leave checks.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "PageTestSupport.h"

using namespace WindowTest;

namespace {

// The page's widget, or the end of the test: every test here needs the widget it names.
template <typename W>
W* Find(const MainForm& form, const char* name) {
  // The leading :: reaches the lookup helper outside this anonymous namespace, which the template
  // of the same name would otherwise hide.
  W* widget = ::Find<W>(form, QLatin1String(name));
  // qFatal ends the whole test program, so callers can use the returned pointer without a null
  // check.
  if (widget == nullptr) qFatal("no widget %s", name);
  return widget;
}

}  // namespace

// Each slot builds its own MainForm, loads a base block with a few bytes changed, drives the named
// widgets and then compares form.mpTable or the whole image with the bytes expected.
// ScriptedDialogs takes the place of the message boxes: it records what was shown and hands out
// answers queued beforehand. Enter returns whether the box accepted its text, which is not the
// same as the codec having written it.
class GeneralPageTest : public QObject {
  Q_OBJECT
private:
  // One directory serves the whole run. Every Load reuses the name page.bin in it, and the
  // directory is removed with the test object.
  QTemporaryDir mDir;

  // The image goes through a real file, so the widgets are filled by the form's own open path and
  // not set by the test.
  void Load(MainForm& form, ScriptedDialogs& dialogs, const std::vector<uint8_t>& image) {
    Open(form, dialogs, WriteFile(mDir, QStringLiteral("page.bin"), image));
  }

private slots:
  // The bytes decode as follows: 0x10AC splits into the five-bit letters 4, 5, 12 (D, E, L); the
  // product and the serial are stored low byte first, so B1 A0 reads A0B1 and 78 56 34 12 reads
  // 0x12345678; the year is 1990 + 25; gamma is (0x78 + 100) / 100 = 2.20.
  void refillShowsTheIdentification() {
    ScriptedDialogs dialogs;
    MainForm form;
    // "DEL", product A0B1, serial 305419896, week 12 of 2015.
    Load(form, dialogs,
         WithBytes(BaseBlock(4), {{8, 0x10}, {9, 0xAC}, {10, 0xB1}, {11, 0xA0}, {12, 0x78}, {13, 0x56}, {14, 0x34},
                                  {15, 0x12}, {16, 12}, {17, 25}, {23, 0x78}}));
    QCOMPARE(Find<QLineEdit>(form, "textBoxManuID")->text(), QStringLiteral("DEL"));
    QCOMPARE(Find<QLineEdit>(form, "textBoxProdID")->text(), QStringLiteral("A0B1"));
    QCOMPARE(Find<QLineEdit>(form, "textBoxSerialNumber")->text(), QStringLiteral("305419896"));
    QCOMPARE(Find<QLineEdit>(form, "textBoxWeek")->text(), QStringLiteral("12"));
    QCOMPARE(Find<QLineEdit>(form, "textBoxYear")->text(), QStringLiteral("2015"));
    QCOMPARE(Find<QLineEdit>(form, "textBoxGamma")->text(), QStringLiteral("2.20"));
    QVERIFY(!form.mLoading);
    QVERIFY(RedBytes(form).empty());
  }

  // Week byte 0xFF marks a model year. Under 1.3 the box still shows that mark but is locked and
  // the week falls back to 1, so the next commit replaces 0xFF with 1. Under 1.4 ticking the box
  // writes 0xFF, and a later edit of the year has to leave a valid checksum.
  void modelYearUnderEachVersion() {
    ScriptedDialogs dialogs;
    MainForm form;
    Load(form, dialogs, WithBytes(BaseBlock(3), {{16, 0xFF}, {17, 20}}));
    auto* model = Find<QCheckBox>(form, "checkBoxModel");
    auto* week = Find<QLineEdit>(form, "textBoxWeek");
    QVERIFY(model->isChecked() && !model->isEnabled());
    QVERIFY(!week->isEnabled());
    QCOMPARE(week->text(), QStringLiteral("1"));
    QVERIFY(Enter(form, "textBoxYear", QStringLiteral("2011")));
    QCOMPARE(form.mpTable[16], uint8_t(0x01));  // no model-year mark under 1.3
    QCOMPARE(form.mpTable[17], uint8_t(21));

    ScriptedDialogs again;
    MainForm v14;
    Load(v14, again, BaseBlock(4));
    Find<QCheckBox>(v14, "checkBoxModel")->setChecked(true);
    QVERIFY(!Find<QLineEdit>(v14, "textBoxWeek")->isEnabled());
    QCOMPARE(v14.mpTable[16], uint8_t(0xFF));
    // 2245 is the last year that fits in the byte: 2245 - 1990 = 255.
    QVERIFY(Enter(v14, "textBoxYear", QStringLiteral("2245")));
    QCOMPARE(v14.mpTable[17], uint8_t(0xFF));
    QCOMPARE(VerifyChecksum(v14.mpTable, 128), 0);
  }

  // A refused box shows the image's value again, never a stand-in the next leave would write.
  void refusedTextsNeverReachTheImage() {
    ScriptedDialogs dialogs;
    MainForm form;
    // "DEL", product A0B1, serial 305419896, week 12 of 2022, 52 x 29 cm, gamma 2.20.
    Load(form, dialogs,
         WithBytes(BaseBlock(4), {{8, 0x10}, {9, 0xAC}, {10, 0xB1}, {11, 0xA0}, {12, 0x78}, {13, 0x56}, {14, 0x34},
                                  {15, 0x12}, {16, 12}, {17, 32}, {21, 52}, {22, 29}, {23, 0x78}}));
    // The rows share one form, so this snapshot is valid for all of them only because no refused
    // text may change the image. A row that wrote something would also fail the rows after it.
    const std::vector<uint8_t> before = Image(form);
    // The values sit just outside each limit where there is one. Gamma 3.55 would encode as 355 -
    // 100 = 255, which is the byte for "Not Defined", so 3.54 is the highest real gamma.
    struct Row {
      const char* box;
      const char* text;
      const char* message;
      const char* shownAfter;
    } rows[] = {
        {"textBoxYear", "2246", "Year must be between 1990 and 2245", "2022"},
        {"textBoxWeek", "0", "Week must be between 1 and 54", "12"},
        {"textBoxWeek", "55", "Week must be between 1 and 54", "12"},
        {"textBoxSerialNumber", "4294967296", "Serial number must be between 0 and 4294967295", "305419896"},
        {"textBoxManuID", "AB", "Manufacturer ID must have 3 characters", "DEL"},
        {"textBoxProdID", "12A", "Product ID must have 4 characters", "A0B1"},
        {"textBoxGamma", "3.55", "Gamma must be 0 (Not Defined) or in the range of 1.00 to 3.54", "2.20"},
        {"textBoxHSize", "256", "Horizontal Size must be in the range of 0 to 255 cm", "52"},
        {"textBoxVSize", "", "Verticalal Size must be in the range of 0 to 255 cm", "29"},
    };
    for (const Row& row : rows) {
      QVERIFY2(!Enter(form, row.box, QString::fromLatin1(row.text)), row.box);
      // Taking the last text ties the message to this row, as the earlier rows' messages are still
      // in the list.
      QCOMPARE(dialogs.texts().last(), QString::fromLatin1(row.message));
      QCOMPARE(Find<QLineEdit>(form, row.box)->text(), QString::fromLatin1(row.shownAfter));
      QCOMPARE(Image(form), before);
    }
    QVERIFY(!form.isModified());
  }

  // The upper limits are accepted and land in the right bytes, which complements the refusals
  // above. The edits accumulate in one form, so the checksum at the end covers all of them
  // together.
  void acceptedTextsAreEncoded() {
    ScriptedDialogs dialogs;
    MainForm form;
    Load(form, dialogs, BaseBlock(4));
    QVERIFY(Enter(form, "textBoxWeek", QStringLiteral("54")));
    QCOMPARE(form.mpTable[16], uint8_t(54));
    QVERIFY(Enter(form, "textBoxSerialNumber", QStringLiteral("4294967295")));
    QCOMPARE(form.mpTable[12], uint8_t(0xFF));
    QCOMPARE(form.mpTable[15], uint8_t(0xFF));
    QVERIFY(Enter(form, "textBoxProdID", QStringLiteral("12AB")));
    // The product ID is typed high byte first but stored low byte first: "12AB" becomes AB 12.
    QCOMPARE(form.mpTable[10], uint8_t(0xAB));
    QCOMPARE(form.mpTable[11], uint8_t(0x12));
    QVERIFY(Enter(form, "textBoxGamma", QStringLiteral("3.54")));
    // 3.54 * 100 - 100 = 254, one below the 0xFF that stands for an undefined gamma.
    QCOMPARE(form.mpTable[23], uint8_t(0xFE));
    QVERIFY(Enter(form, "textBoxGamma", QStringLiteral("2.2")));
    QCOMPARE(form.mpTable[23], uint8_t(0x78));
    // An empty gamma is a valid entry, unlike an empty size: it means the same as 0, and both are
    // shown as "Not Defined".
    QVERIFY(Enter(form, "textBoxGamma", QString()));
    QCOMPARE(Find<QLineEdit>(form, "textBoxGamma")->text(), QStringLiteral("Not Defined"));
    QCOMPARE(form.mpTable[23], uint8_t(0xFF));
    QVERIFY(Enter(form, "textBoxGamma", QStringLiteral("0")));
    QCOMPARE(Find<QLineEdit>(form, "textBoxGamma")->text(), QStringLiteral("Not Defined"));
    QVERIFY(Enter(form, "textBoxHSize", QStringLiteral("50")));
    QVERIFY(Enter(form, "textBoxVSize", QStringLiteral("30")));
    QCOMPARE(form.mpTable[21], uint8_t(50));
    QCOMPARE(form.mpTable[22], uint8_t(30));
    QCOMPARE(VerifyChecksum(form.mpTable, 128), 0);
    QVERIFY(form.isModified());
  }

  // Two checks guard this box. The box's own check only wants three characters, so Enter succeeds;
  // the codec then finds characters that are not letters and reports its own error. The stored 04
  // 21, which is "AAA", must stay and the form must not count as modified.
  void manufacturerTheCodecRefuses() {
    ScriptedDialogs dialogs;
    MainForm form;
    Load(form, dialogs, BaseBlock(4));
    QVERIFY(Enter(form, "textBoxManuID", QString::fromUtf8("\u00C9@Q")));  // pasted; the check counts 3
    QCOMPARE(dialogs.texts().last(), QStringLiteral("ID Manufacturer Name error"));
    QCOMPARE(dialogs.shown.last().caption, QStringLiteral("Error"));
    QCOMPARE(form.mpTable[8], uint8_t(0x04));
    QCOMPARE(form.mpTable[9], uint8_t(0x21));
    QVERIFY(!form.isModified());
  }

  // Bit 7 of byte 8 is no letter's: a commit of the name, changed or not, keeps it.
  void manufacturerKeepsByte8Bit7() {
    ScriptedDialogs dialogs;
    MainForm form;
    Load(form, dialogs, WithBytes(BaseBlock(4), {{8, 0x84}, {9, 0x21}}));
    QCOMPARE(Find<QLineEdit>(form, "textBoxManuID")->text(), QStringLiteral("AAA"));
    const std::vector<uint8_t> before = Image(form);
    QVERIFY(Enter(form, "textBoxManuID", QStringLiteral("AAA")));
    QCOMPARE(Image(form), before);
    QVERIFY(Enter(form, "textBoxManuID", QStringLiteral("AAB")));
    QCOMPARE(form.mpTable[8], uint8_t(0x84));
    QCOMPARE(form.mpTable[9], uint8_t(0x22));
  }

  // A commit that reaches the year box while it cannot be read writes no time at all.
  void unreadableYearWritesNothing() {
    ScriptedDialogs dialogs;
    MainForm form;
    Load(form, dialogs, WithBytes(BaseBlock(4), {{16, 12}, {17, 25}}));
    const std::vector<uint8_t> before = Image(form);
    Find<QLineEdit>(form, "textBoxYear")->setText(QStringLiteral("20x5"));  // pasted, not yet left
    Find<QCheckBox>(form, "checkBoxModel")->setChecked(true);
    QCOMPARE(form.mpTable[16], uint8_t(12));
    QCOMPARE(form.mpTable[17], uint8_t(25));
    QCOMPARE(Image(form), before);
  }

  // A zero in byte 22 means a landscape ratio held in byte 21, (0x16 + 99) / 100 = 1.21. A zero in
  // byte 21 means portrait, with 100 / (byte 22 + 99) as the ratio: 0xFF gives 100 / 354 = 0.28
  // and 0x4F gives 100 / 178 = 0.56.
  void aspectRatioAndOrientation() {
    ScriptedDialogs dialogs;
    MainForm form;
    Load(form, dialogs, WithBytes(BaseBlock(4), {{21, 0x16}, {22, 0x00}}));
    QCOMPARE(Find<QLineEdit>(form, "textBoxAspectRatio")->text(), QStringLiteral("1.21"));
    QVERIFY(Find<QRadioButton>(form, "radioButtonARSize")->isChecked());
    QVERIFY(Find<QRadioButton>(form, "radioButtonLandscape")->isChecked());
    QVERIFY(RedBytes(form).empty());

    // Switching the orientation does not convert the ratio: the image moves to the new
    // orientation's default, 0.28 here and 1.00 (byte 21 = 1) when landscape is chosen again
    // below.
    Find<QRadioButton>(form, "radioButtonPortrait")->setChecked(true);
    QCOMPARE(Find<QLineEdit>(form, "textBoxAspectRatio")->text(), QStringLiteral("0.28"));
    QCOMPARE(form.mpTable[21], uint8_t(0x00));
    QCOMPARE(form.mpTable[22], uint8_t(0xFF));
    QVERIFY(!Enter(form, "textBoxAspectRatio", QStringLiteral("abc")));
    QCOMPARE(dialogs.texts().last(), QStringLiteral("Aspect Ratio is not in the range"));
    QCOMPARE(Find<QLineEdit>(form, "textBoxAspectRatio")->text(), QStringLiteral("0.28"));  // the committed ratio
    QCOMPARE(form.mpTable[22], uint8_t(0xFF));
    Find<QRadioButton>(form, "radioButtonLandscape")->setChecked(true);
    QCOMPARE(form.mpTable[21], uint8_t(0x01));
    QCOMPARE(form.mpTable[22], uint8_t(0x00));

    // A portrait image shows its own ratio, not the default.
    ScriptedDialogs again;
    MainForm portrait;
    Load(portrait, again, WithBytes(BaseBlock(4), {{21, 0x00}, {22, 0x4F}}));
    QCOMPARE(Find<QLineEdit>(portrait, "textBoxAspectRatio")->text(), QStringLiteral("0.56"));
    QVERIFY(Find<QRadioButton>(portrait, "radioButtonPortrait")->isChecked());

    // Under 1.3 the ratio choice is hidden, yet a ratio in the image shows in its group.
    ScriptedDialogs third;
    MainForm v13;
    Load(v13, third, WithBytes(BaseBlock(3), {{21, 0x16}, {22, 0x00}}));
    // isHidden reads the widget's own hidden flag, so the check does not depend on the window
    // being on screen.
    QVERIFY(Find<QRadioButton>(v13, "radioButtonARSize")->isHidden());
    QVERIFY(Find<QGroupBox>(v13, "groupBoxAR")->isEnabled());
  }

  // The same bytes mean different things under 1.4 and 1.3, so changing the revision must refill
  // the page and not just show or hide widgets. Byte 20 = 0xB2 holds bit depth code 3 in bits 6..4
  // and interface code 2 in bits 3..0, and the combo indexes equal those codes.
  void revisionRulesSwitchTheWidgets() {
    ScriptedDialogs dialogs;
    MainForm form;
    Load(form, dialogs, WithBytes(BaseBlock(4), {{20, 0x80 | 0x32}}));  // digital, 10 bits, HDMI-a
    QVERIFY(Find<QRadioButton>(form, "radioButtonDigital")->isChecked());
    QCOMPARE(Find<QComboBox>(form, "comboBoxbitDepth")->currentIndex(), 3);
    QCOMPARE(Find<QComboBox>(form, "comboBoxInterface")->currentIndex(), 2);
    QVERIFY(Find<QCheckBox>(form, "checkBoxDFP")->isHidden());
    QVERIFY(Find<QGroupBox>(form, "groupBoxEncFormat")->isEnabled());
    QVERIFY(!Find<QComboBox>(form, "comboBoxColorType")->isEnabled());
    QCOMPARE(Find<QCheckBox>(form, "checkBoxContFreq")->text(), QStringLiteral("Continuous Frequency"));
    Find<QCheckBox>(form, "checkBoxYCRCB444")->setChecked(true);
    Find<QCheckBox>(form, "checkBoxYCRCB422")->setChecked(true);
    // The two boxes own bits 3 and 4 of byte 24. Setting both gives 3, the value the colour type
    // combo must show after the switch to 1.3 below.
    QCOMPARE((form.mpTable[24] >> 3) & 3, 3);

    // The answer must be queued before the click, because the menu action asks its question while
    // it runs.
    dialogs.answers.push_back(QMessageBox::Yes);
    form.toolStripMenuItem13_Click();
    QCOMPARE(form.mpTable[19], uint8_t(3));
    QVERIFY(!Find<QCheckBox>(form, "checkBoxDFP")->isHidden());
    QVERIFY(Find<QCheckBox>(form, "checkBoxDFP")->isChecked());  // interface code 2 is not 0
    QVERIFY(Find<QComboBox>(form, "comboBoxbitDepth")->isHidden());
    QVERIFY(!Find<QCheckBox>(form, "checkBoxModel")->isEnabled());
    QVERIFY(!Find<QGroupBox>(form, "groupBoxEncFormat")->isEnabled());
    QVERIFY(Find<QComboBox>(form, "comboBoxColorType")->isEnabled());
    QCOMPARE(Find<QCheckBox>(form, "checkBoxContFreq")->text(), QStringLiteral("Default GFT"));
    QCOMPARE(Find<QCheckBox>(form, "checkBoxContFreq")->toolTip(), QStringLiteral("Display Supports GTF Standard"));
    QCOMPARE(Find<QComboBox>(form, "comboBoxColorType")->currentIndex(), 3);  // bits 4..3 read as the colour type
    QVERIFY(!form.mLoading);
  }

  // Neither code has an entry in its combo, so both show index -1. Ticking sRGB commits the page,
  // and byte 20 must come back as 0xFC: encoding the -1, or falling back to entry 0, would lose
  // the stored codes.
  void reservedCodesSurviveACommit() {
    ScriptedDialogs dialogs;
    MainForm form;
    Load(form, dialogs, WithBytes(BaseBlock(4), {{20, 0x80 | 0x70 | 0x0C}}));  // bit depth 7, interface 12
    QVERIFY(!form.mLoading);
    QCOMPARE(Find<QComboBox>(form, "comboBoxbitDepth")->currentIndex(), -1);
    QCOMPARE(Find<QComboBox>(form, "comboBoxInterface")->currentIndex(), -1);
    Find<QCheckBox>(form, "checkBoxSRGB")->setChecked(true);
    QCOMPARE(form.mpTable[20], uint8_t(0xFC));
    QCOMPARE(form.mpTable[24] & 0x04, 0x04);
  }

  // Each box that stands for one bit shows that bit alone and writes it alone: a box wired to
  // a neighbour's field would tick or move the wrong bit.
  void everyBitBoxOwnsItsBit() {
    // Bits 4..0 of byte 20 have these meanings only for an analog input, which is why the images
    // below keep bit 7 of that byte clear.
    const struct Row {
      const char* box;
      int byte;
      uint8_t mask;
    } rows[] = {
        {"checkBoxBlankSetup", 20, 0x10}, {"checkBoxSeparateSync", 20, 0x08}, {"checkBoxComposite", 20, 0x04},
        {"checkBoxSyncGreen", 20, 0x02},  {"checkBoxSerration", 20, 0x01},    {"checkBoxStandby", 24, 0x80},
        {"checkBoxSuspend", 24, 0x40},    {"checkBoxActiveoff", 24, 0x20},    {"checkBoxSRGB", 24, 0x04},
        {"checkBoxPTM", 24, 0x02},        {"checkBoxContFreq", 24, 0x01},
    };
    // Every row gets a fresh form, so no tick carries over. In the image the row's own pair comes
    // last, after the zero for the same byte, and so sets the bit.
    for (const Row& row : rows) {
      ScriptedDialogs dialogs;
      MainForm form;
      // An analog input, every one of these bits clear but this row's.
      Load(form, dialogs, WithBytes(BaseBlock(4), {{20, 0x00}, {24, 0x00}, {row.byte, row.mask}}));
      for (const Row& other : rows) {
        const QString what = QStringLiteral("%1, only the bit of %2 set").arg(QLatin1String(other.box), QLatin1String(row.box));
        // Both loops run over the same array, so comparing addresses is enough to recognise the
        // row's own box.
        QVERIFY2(Find<QCheckBox>(form, other.box)->isChecked() == (&other == &row), qPrintable(what));
      }
      const std::vector<uint8_t> shown = Image(form);
      // The expected image is built without the form: the row's bit was the only one set in its
      // byte, so the byte becomes 0 and the checksum is recomputed. Comparing whole images then
      // also catches a stray write to any other byte.
      std::vector<uint8_t> cleared = shown;
      cleared[row.byte] = 0x00;
      SetChecksum(cleared.data(), static_cast<uint32_t>(cleared.size()));
      Find<QCheckBox>(form, row.box)->setChecked(false);
      QVERIFY2(Image(form) == cleared, row.box);
      // Ticking the box again must restore the loaded image exactly, so the box both clears and
      // sets its bit.
      Find<QCheckBox>(form, row.box)->setChecked(true);
      QVERIFY2(Image(form) == shown, row.box);
    }
  }

  // No text box is left here: a combo, check box or radio button commits as soon as it changes.
  // Signal level 2 goes to bits 6..5 (0x40) and sync on green to bit 1 (0x02), together 0x42.
  void analogInputCommitsOnEveryChange() {
    ScriptedDialogs dialogs;
    MainForm form;
    Load(form, dialogs, BaseBlock(4));
    Find<QComboBox>(form, "comboBoxSignalLevel")->setCurrentIndex(2);
    Find<QCheckBox>(form, "checkBoxSyncGreen")->setChecked(true);
    QCOMPARE(form.mpTable[20], uint8_t(0x42));
    Find<QRadioButton>(form, "radioButtonDigital")->setChecked(true);
    QCOMPARE(form.mpTable[20] & 0x80, 0x80);
    QVERIFY(Find<QWidget>(form, "panelDigit")->isEnabled());
    QVERIFY(!Find<QWidget>(form, "panelAnal")->isEnabled());
  }

  // Unlike the other slots, this one uses real key presses and focus changes, so the window must
  // be shown and active first; without that, hasFocus would not become true.
  void focusLeaveChecksAndKeepsTheFocus() {
    ScriptedDialogs dialogs;
    MainForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    Load(form, dialogs, BaseBlock(4));
    auto* week = Find<QLineEdit>(form, "textBoxWeek");
    auto* year = Find<QLineEdit>(form, "textBoxYear");
    week->setFocus();
    QTRY_VERIFY(week->hasFocus());
    week->selectAll();
    // Selecting everything first makes the typed keys replace the old text. Key filtering stops
    // letters but not values out of range, so 60 gets into the box and is caught only when the
    // focus leaves.
    QTest::keyClicks(week, QStringLiteral("6x0"));  // the letter is swallowed
    QCOMPARE(week->text(), QStringLiteral("60"));
    year->setFocus();
    QCOMPARE(dialogs.texts().last(), QStringLiteral("Week must be between 1 and 54"));
    QCOMPARE(week->text(), QStringLiteral("1"));
    // The focus may come back only after events are processed, hence the polling check.
    QTRY_VERIFY(week->hasFocus());
    QCOMPARE(form.mpTable[16], uint8_t(1));
    // The count taken here shows that leaving with a valid week brings up no further message.
    const int shown = dialogs.shown.size();
    Typed(week, QStringLiteral("33"));
    year->setFocus();
    QTRY_VERIFY(year->hasFocus());
    QCOMPARE(dialogs.shown.size(), shown);
    QCOMPARE(form.mpTable[16], uint8_t(33));

    auto* manu = Find<QLineEdit>(form, "textBoxManuID");
    manu->setFocus();
    manu->selectAll();
    // The digit is dropped and the letters are turned to upper case while typing. Moving on to the
    // gamma box then commits the name, which byte 8 = 0x10 confirms.
    QTest::keyClicks(manu, QStringLiteral("d1el"));
    QCOMPARE(manu->text(), QStringLiteral("DEL"));
    auto* gamma = Find<QLineEdit>(form, "textBoxGamma");
    gamma->setFocus();
    QTRY_VERIFY(gamma->hasFocus());
    QCOMPARE(form.mpTable[8], uint8_t(0x10));
    gamma->selectAll();
    QTest::keyClicks(gamma, QStringLiteral("2,a.4"));
    QCOMPARE(gamma->text(), QStringLiteral("2.4"));
  }
};

// The macro creates the QApplication that widgets need and runs each private slot as a test. The
// .moc include after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(GeneralPageTest)
#include "generalpage_test.moc"
