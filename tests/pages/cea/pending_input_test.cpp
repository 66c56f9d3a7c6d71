// What the user types into any box of any page or editor is never lost: the box is checked and
// committed when it is left, when Save runs and when the window closes, with real focus and
// real keys. The walk covers every text and number box of a window holding every kind of data
// block, so that a box added later without a row here fails the test.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextEdit>
#include <cmath>
#include <memory>

#include "CEATestSupport.h"
#include "app/HexaEditor.h"
#include "pages/cea/CEAPageKind.h"

using namespace CEATest;
using namespace WindowTest;

namespace {

using Bytes = std::vector<uint8_t>;

// How the table treats a box.
enum class Use {
  Values,     // takes the three texts in turn
  Step,       // a number box: each typed value is one step from the shown one
  Setting,    // shown or enabled only by another setting of its editor (not typed here)
  OwnButton,  // committed by its editor's "Write to data" button, never by a command
};

struct Row {
  const char* pattern;  // the box's object name, as a whole-name regular expression
  Use use;
  const char* values[3];
  // The descriptor kind that shows the box in slot 2 of the descriptor page.
  const char* kind = nullptr;
  // Check boxes and buttons of its editor that open the box, pressed in turn until it is open.
  const char* open = nullptr;
  // Only in the editor (an ancestor) whose name matches; null: anywhere.
  const char* in = nullptr;
};

// clang-format off
const Row kRows[] = {
    // General page.
    {"textBoxManuID", Use::Values, {"ABC", "XYZ", "KLM"}},
    {"textBoxProdID", Use::Values, {"1234", "5678", "9ABC"}},
    {"textBoxSerialNumber", Use::Values, {"1000", "2000", "3000"}},
    {"textBoxYear", Use::Values, {"2011", "2012", "2013"}},
    {"textBoxWeek", Use::Values, {"11", "12", "13"}},
    {"textBoxGamma", Use::Values, {"1.50", "1.60", "1.70"}},
    // Written only with both sizes set; the other is 0 in a new image.
    {"textBoxHSize|textBoxVSize", Use::Setting, {}},
    {"textBoxAspectRatio", Use::Setting, {}},
    // Colour and standard timings pages.
    {"textBox(Red|Green|Blue|White)[XY]", Use::Values, {"0.300", "0.310", "0.320"}},
    {"textBoxHActive\\d*", Use::Values, {"1024", "1280", "1600"}, nullptr, "checkBoxEnable%"},
    {"textBoxRefresh\\d?", Use::Values, {"61", "62", "63"}, nullptr, "checkBoxEnable%"},
    // Detailed timing fields, in the base block and in every CTA extension.
    {"textBoxPxlClk", Use::Values, {"100.00", "101.00", "102.00"}},
    {"textBoxHActPxl|textBoxVActPxl", Use::Values, {"1000", "1001", "1002"}},
    {"textBoxHBlank|textBoxVBlank", Use::Values, {"200", "201", "202"}},
    {"textBoxHFPorch|textBoxVFPorch|textBoxHSyncWidth|textBoxVSyncWidth", Use::Values, {"10", "11", "12"}},
    {"textBoxHImSize|textBoxVImSize", Use::Values, {"300", "301", "302"}},
    {"textBoxHBorder|textBoxVBorder", Use::Values, {"1", "2", "3"}},
    // Display descriptor kinds.
    {"textBoxSerialNumber1", Use::Values, {"ABC1", "ABC2", "ABC3"}, "radioButtonSerialNumber"},
    {"textBoxAlphaDataString", Use::Values, {"DATA1", "DATA2", "DATA3"}, "radioButtonDataString"},
    {"textBoxproductName", Use::Values, {"NAME1", "NAME2", "NAME3"}, "radioButtonProdName"},
    // Accepted only below the maximum, which a new descriptor holds as 0.
    {"textBoxMinVRate|textBoxMinHRate", Use::Setting, {}, "radioButtonRangeLimit"},
    {"textBoxMaxVRate|textBoxMaxHRate", Use::Values, {"120", "121", "122"}, "radioButtonRangeLimit"},
    {"textBoxMaxPxlClk", Use::Values, {"200", "210", "220"}, "radioButtonRangeLimit"},
    {"textBoxStartFreq|textBoxC\\d|textBoxM|textBoxK|textBoxJ\\d", Use::Setting, {}, "radioButtonRangeLimit"},
    {"textBoxCVTVersion\\d|textBoxClkPrec|textBoxMaxActPxl|textBoxCVTPrefVResfresh", Use::Setting, {}, "radioButtonRangeLimit"},
    {"textBoxCPIndex\\d", Use::Values, {"2", "3", "4"}, "radioButtonColorPoint"},
    {"textBoxCPWhite[XY]\\d", Use::Values, {"0.300", "0.310", "0.320"}, "radioButtonColorPoint"},
    {"textBoxCPGamma\\d", Use::Values, {"1.50", "1.60", "1.70"}, "radioButtonColorPoint"},
    {"textBoxHAct\\d+|textBoxHACT\\d+", Use::Values, {"1024", "1280", "1600"}, "radioButtonSTD", "checkBoxEnable%"},
    {"textBoxRefresh\\d+", Use::Values, {"61", "62", "63"}, "radioButtonSTD", "checkBoxEnable%"},
    {"textBox(Red|Green|Blue)A\\d", Use::Values, {"100", "101", "102"}, "radioButtonColorManag"},
    {"textBoxVActLine\\d?", Use::Values, {"600", "602", "604"}, "radioButtonCVT"},
    // Data-block editors: byte and OUI boxes, codes, DisplayID timings.
    {"textBoxCEAVendor\\d+|tbByte\\d+", Use::Values, {"5A", "5B", "5C"}},
    // Boxes that only feed an "Add" button of their editor.
    {"textBoxCEAIEE", Use::OwnButton, {}, nullptr, nullptr, "InfoFrameControl\\d+"},
    {"numericUpDownVIC", Use::OwnButton, {}, nullptr, nullptr, "VFPControl\\d+"},
    {"numericUpDownSVD", Use::OwnButton, {}, nullptr, nullptr, "Y420CMControl\\d+"},
    {"numericUpDownDTD", Use::OwnButton, {}, nullptr, nullptr, "VFPControl\\d+"},
    {"textBoxCEAIEE", Use::Values, {"123456", "234567", "345678"}},
    {"textBoxVIC\\d", Use::Values, {"16", "4", "5"}},
    {"tb_DisplayIDVII_\\w+", Use::Values, {"100", "200", "300"}},
    {"tbHActivePixels|tbVActiveLines|tbRefreshRate", Use::Values, {"100", "101", "102"}},
    {"textBox3DMask", Use::Setting, {}},
    {"textBoxMeasure\\d", Use::OwnButton, {}},
    // Number boxes, with what opens those that start closed.
    {"numericUpDownByte5", Use::Step, {}, nullptr, "checkBoxByte5"},
    {"numericUpDownByte6", Use::Step, {}, nullptr, "checkBoxByte5 checkBoxByte6"},
    {"numericUpDownByte7", Use::Step, {}, nullptr, "checkBoxByte5 checkBoxByte6 checkBoxByte7"},
    {"numericUpDownSpeakerCount", Use::Step, {}, nullptr, "checkBoxSpeaker"},
    {"numericUpDown[XYZ]Max", Use::Step, {}, nullptr, "checkBoxSpeaker checkBoxSLD"},
    {"numericUpDownDisplay[XYZ]", Use::Step, {}, nullptr, "checkBoxSpeaker checkBoxDisplay"},
    {"numericUpDown[XYZ]", Use::Step, {}, nullptr, "buttonAddDesc checkBoxCoordinate", "SpeakerLocationControl\\d+"},
    {"numericUpDownChannelNb", Use::Step, {}, nullptr, "buttonAddDesc", "HDMIAudioControl\\d+"},
    {"numericUpDownMaxTMDSClk", Use::Step, {}, nullptr, "checkBoxMisc1 checkBoxTMDS"},
    {"numericUpDown(Video|Audio)Latency", Use::Step, {}, nullptr, "checkBoxMisc1 checkBoxTMDS checkBoxMisc2 checkBoxLatency"},
    {"numericUpDownVRRMin", Use::Step, {}, nullptr, "checkBoxAdditional"},
    {"numericUpDown\\w+", Use::Step, {}},
};
// clang-format on

bool Matches(const char* pattern, const QString& name) {
  return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern))).match(name).hasMatch();
}

const Row* RowOf(const QWidget* box) {
  for (const Row& row : kRows) {
    if (!Matches(row.pattern, box->objectName())) continue;
    if (row.in == nullptr) return &row;
    for (const QWidget* p = box->parentWidget(); p != nullptr; p = p->parentWidget()) {
      if (Matches(row.in, p->objectName())) return &row;
    }
  }
  return nullptr;
}

// Brings every tab page that holds the box to the front.
void ShowTabsOf(QWidget* box) {
  for (QWidget* w = box; w != nullptr && w->parentWidget() != nullptr; w = w->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()); tabs != nullptr && tabs->indexOf(w) >= 0) {
      tabs->setCurrentWidget(w);
    }
  }
}

bool IsOpen(const QWidget* box) { return box->isVisible() && box->isEnabled(); }

// Presses the row's opening buttons in turn (a check box only to check it) until the box opens.
void OpenBox(const Row& row, QWidget* editor, const QString& boxName) {
  if (row.open == nullptr) return;
  // "%" stands for the box's own number ("checkBoxEnable%" of textBoxHActive3 is checkBoxEnable3).
  static const QRegularExpression trailing(QStringLiteral("\\d*$"));
  const QString number = trailing.match(boxName).captured(0);
  for (QString name : QString::fromLatin1(row.open).split(QLatin1Char(' '))) {
    name.replace(QLatin1Char('%'), number);
    QWidget* box = editor->findChild<QWidget*>(boxName);
    if (box == nullptr || IsOpen(box)) return;
    auto* button = editor->findChild<QAbstractButton*>(name);
    if (button == nullptr || !button->isEnabled() || (button->isCheckable() && button->isChecked())) continue;
    button->click();
  }
}

bool IsBox(const QWidget* w) {
  if (qobject_cast<const QAbstractSpinBox*>(w) != nullptr) return true;
  const auto* edit = qobject_cast<const QLineEdit*>(w);
  return edit != nullptr && !edit->isReadOnly() && qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) == nullptr;
}

QList<QWidget*> BoxesIn(QWidget* root) {
  QList<QWidget*> boxes;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (IsBox(w)) boxes << w;
  }
  return boxes;
}

// An image with every kind of data block, each CTA extension with a detailed timing, built
// through the extension page's own add operations.
Bytes BuildRichImage() {
  Window w;
  MainForm& form = w.form;
  New(form, w.dialogs, false);
  int k = -1;
  CEAExtension* page = nullptr;
  const auto newExtension = [&] {
    form.toolStripButtonCEA_Click();
    page = form.ceaExtensionPage(++k);
    page->findChild<QRadioButton*>(QStringLiteral("radioButtonCEAV3"))->click();
    page->buttonAddDTDesc_Click();
  };
  newExtension();
  const int rows = static_cast<int>(CEAPageKinds().size());
  for (int row = 0; row < rows; ++row) {
    const int before = page->tabControlCEA()->count();
    page->AddDataBlock(row);
    if (page->tabControlCEA()->count() == before) {
      newExtension();
      page->AddDataBlock(row);
    }
  }
  return w.image();
}

// Where a group of boxes lives: a fixed page, or an extension page's header or inner tab.
struct Place {
  int top = 0;
  int inner = -1;        // inner tab of extension page top - 4; -1: the page itself
  bool header = false;   // the extension page's own boxes
  QString name;
};

void Activate(MainForm& form) {
  form.show();
  form.activateWindow();
  QCoreApplication::processEvents();
  if (!form.isActiveWindow()) QVERIFY(QTest::qWaitForWindowActive(&form));
}

// Shows the place and gives the widget that holds its boxes.
QWidget* Show(MainForm& form, const Place& place) {
  form.tabControlGen()->setCurrentIndex(place.top);
  if (place.top < 4) return form.tabControlGen()->widget(place.top);
  CEAExtension* page = form.ceaExtensionPage(place.top - 4);
  if (page == nullptr) return nullptr;
  if (place.header) return page->findChild<QWidget*>(QStringLiteral("panelCEAHeader"));
  page->tabControlCEA()->setCurrentIndex(place.inner);
  return page->tabControlCEA()->widget(place.inner);
}

// Clicks into the box and types `text` over what it shows.
void TypeInto(QWidget* box, const QString& text) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  QVERIFY(box->hasFocus());
  // What the box shows is selected, so that the keys replace it (some boxes filter Ctrl+A).
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) spin->selectAll();
  if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
  QTest::keyClicks(QApplication::focusWidget(), text);
}

// The three texts a box takes: the row's, or one step up (or down) at a time from the shown value.
QStringList ValuesFor(const Row& row, QWidget* box) {
  QStringList values;
  if (row.use == Use::Values) {
    for (const char* v : row.values) values << QString::fromLatin1(v);
    return values;
  }
  // Values a third and two thirds into the range, far enough apart for any coding of steps.
  auto* spin = qobject_cast<QSpinBox*>(box);
  if (spin == nullptr) {
    auto* real = qobject_cast<QDoubleSpinBox*>(box);
    const double span = real->maximum() - real->minimum();
    const double lo = real->minimum() + span / 3;
    const double hi = real->minimum() + 2 * span / 3;
    const double first = std::abs(real->value() - hi) > span / 6 ? hi : lo;
    const double second = first == hi ? lo : hi;
    for (double v : {first, second, first}) values << QString::number(v, 'f', real->decimals());
    return values;
  }
  const int span = spin->maximum() - spin->minimum();
  if (span < 3) {
    const int first = spin->value() != spin->maximum() ? spin->maximum() : spin->minimum();
    for (int v : {first, spin->value(), first}) values << QString::number(v);
    return values;
  }
  const int lo = spin->minimum() + span / 3;
  const int hi = spin->minimum() + 2 * span / 3;
  const int first = spin->value() != hi ? hi : lo;
  const int second = first == hi ? lo : hi;
  for (int v : {first, second, first}) values << QString::number(v);
  return values;
}

}  // namespace

class PendingInputTest : public QObject {
  Q_OBJECT

  Bytes mRich;
  QList<Place> mPlaces;
  // The boxes typed into, over the main-window pages walked so far.
  QSet<QString> mTyped;
  QSet<int> mWalked;

  // A window on a file `name` of the rich image, shown and active.
  std::unique_ptr<Window> OpenWindow(const QString& name) {
    auto w = std::make_unique<Window>(mRich, name);
    Activate(w->form);
    return w;
  }

  void BuildPlaces() {
    mRich = BuildRichImage();
    Window w(mRich, QStringLiteral("rich.bin"));
    MainForm& form = w.form;
    // Every kind has its tab somewhere.
    QSet<QString> prefixes;
    for (int k = 0; k < form.mCEAExtentionsNb_UB(); ++k) {
      CEAExtension* page = form.ceaExtensionPage(k);
      mPlaces << Place{4 + k, -1, true, QStringLiteral("CTA %1 header").arg(k)};
      for (int t = 0; t < page->tabControlCEA()->count(); ++t) {
        const QString tab = page->tabControlCEA()->widget(t)->objectName();
        mPlaces << Place{4 + k, t, false, tab + QStringLiteral(" of CTA %1").arg(k)};
        if (const CEAPageKind* kind = CEAPageKindOfTab(tab)) prefixes << QString::fromLatin1(kind->TabPrefix);
      }
    }
    for (const CEAPageKind& kind : CEAPageKinds()) QVERIFY2(prefixes.contains(QString::fromLatin1(kind.TabPrefix)), kind.TabPrefix);
    for (int top = 3; top >= 0; --top) mPlaces.prepend(Place{top, -1, false, QStringLiteral("page %1").arg(top)});
  }

  // Every box of one place, typed in turn in the window `w`, saved to the file it opened.
  void CheckPlace(Window& w, const Place& where) {
    MainForm& form = w.form;
    ScriptedDialogs& dialogs = w.dialogs;
    const QString& path = w.path();
    QWidget* root = Show(form, where);
    QVERIFY(root != nullptr);
    // The boxes by name: a descriptor kind or a commit can rebuild the widgets.
    QStringList names;
    for (QWidget* box : BoxesIn(root)) {
      QVERIFY2(!box->objectName().isEmpty(), qPrintable(where.name + ": a box without a name"));
      QVERIFY2(RowOf(box) != nullptr, qPrintable(where.name + ": no row for " + box->objectName()));
      names << box->objectName();
    }
    names.removeDuplicates();
    int typed = 0;
    QStringList closed;
    for (const QString& boxName : names) {
      const QString what = where.name + " / " + boxName;
      root = Show(form, where);
      QWidget* box = root->findChild<QWidget*>(boxName);
      QVERIFY2(box != nullptr, qPrintable(what));
      const Row& row = *RowOf(box);
      if (row.use == Use::OwnButton) continue;
      if (row.kind != nullptr) {
        root->findChild<QRadioButton*>(QStringLiteral("radioButtonBlock2"))->click();
        root->findChild<QRadioButton*>(QStringLiteral("radioButtonDisplay"))->click();
        root->findChild<QRadioButton*>(QString::fromLatin1(row.kind))->click();
        box = root->findChild<QWidget*>(boxName);
      }
      ShowTabsOf(box);
      OpenBox(row, root, boxName);
      box = root->findChild<QWidget*>(boxName);
      ShowTabsOf(box);
      // A box that another setting of its editor keeps hidden or disabled cannot be typed into.
      if (row.use == Use::Setting || !IsOpen(box)) {
        closed << boxName + (box->isVisible() ? QStringLiteral("(disabled)") : QStringLiteral("(hidden)"));
        continue;
      }
      const QStringList values = ValuesFor(row, box);
      ++typed;

      // (a) Leaving the box with Tab commits it into the record and the image.
      const Bytes before = Image(form);
      TypeInto(box, values[0]);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      const Bytes afterLeave = Image(form);
      QVERIFY2(afterLeave != before, qPrintable(what + ": Tab wrote nothing; " + dialogs.texts().join(" | ")));
      QVERIFY2(form.isModified(), qPrintable(what));
      QVERIFY(ChecksumsRight(form));

      // (b) Save with the typed text still in the box writes it.
      box = Show(form, where)->findChild<QWidget*>(boxName);
      ShowTabsOf(box);
      TypeInto(box, values[1]);
      Action(form, "toolStripButtonSave")->trigger();
      const Bytes saved = ReadFile(path);
      QVERIFY2(saved != afterLeave, qPrintable(what + ": Save wrote the old value"));
      QVERIFY2(saved == Image(form), qPrintable(what));
      QVERIFY2(!form.isModified(), qPrintable(what));

      // (c) Closing with the typed text still in the box asks, and Yes writes it.
      box = Show(form, where)->findChild<QWidget*>(boxName);
      ShowTabsOf(box);
      TypeInto(box, values[2]);
      dialogs.shown.clear();
      dialogs.answers = {QMessageBox::Yes};
      // The first box of each place closes the window for real; the others get the close
      // event alone, which decides the same, without hiding and showing the window again.
      const bool reallyClose = typed == 1;
      QCloseEvent closing;
      if (reallyClose) {
        form.close();
      } else {
        QCoreApplication::sendEvent(&form, &closing);
      }
      QVERIFY2(reallyClose ? !form.isVisible() : closing.isAccepted(), qPrintable(what + ": the window stayed open"));
      QVERIFY2(dialogs.texts() == QStringList{QStringLiteral("Would you like to save changes?")}, qPrintable(what + ": " + dialogs.texts().join(" | ")));
      const Bytes closed = ReadFile(path);
      QVERIFY2(closed != saved, qPrintable(what + ": closing lost the typed value"));
      QVERIFY2(closed == Image(form), qPrintable(what));
      QCOMPARE(dialogs.unexpected, 0);
      if (reallyClose) Activate(form);
    }
    if (!closed.isEmpty()) qInfo().noquote() << where.name << "closed by a setting:" << closed.join(' ');
    for (const QString& boxName : names) {
      if (!closed.contains(boxName + QStringLiteral("(disabled)")) && !closed.contains(boxName + QStringLiteral("(hidden)"))) mTyped << boxName;
    }
  }

  // The main-window pages of the walk: the four fixed ones, then one per extension.
  QList<int> Pages() const {
    QList<int> tops;
    for (const Place& place : mPlaces) {
      if (place.top < 4 || place.header) tops << place.top;
    }
    return tops;
  }

  // Every place of main-window page `top`, in one window of its own.
  void WalkPage(int top) {
    auto w = OpenWindow(QStringLiteral("page%1.bin").arg(top));
    for (const Place& place : mPlaces) {
      if (place.top != top) continue;
      CheckPlace(*w, place);
      if (QTest::currentTestFailed()) return;
    }
    mWalked << top;
  }

private slots:
  void initTestCase() { BuildPlaces(); }

  // One window per page of the main window: its own boxes, then those of each of its tabs.
  void everyBoxCommitsOnLeaveSaveAndClose_data() {
    QTest::addColumn<int>("top");
    for (int top : Pages()) QTest::newRow(qPrintable(QStringLiteral("page %1").arg(top))) << top;
  }

  void everyBoxCommitsOnLeaveSaveAndClose() {
    QFETCH(int, top);
    WalkPage(top);
  }

  // The boxes whose typed value went lost before were all typed into; run alone, it walks the
  // pages itself.
  void theBoxesOnceLostWereTyped() {
    for (int top : Pages()) {
      if (mWalked.contains(top)) continue;
      WalkPage(top);
      if (QTest::currentTestFailed()) return;
    }
    for (const char* name : {"textBoxYear", "numericUpDownByte5", "numericUpDownChannelNb", "numericUpDownSpeakerCount",
                             "numericUpDownX", "numericUpDownMaxTMDS", "numericUpDownAddVSIF",
                             "numericUpDownNumberNative", "numericUpDownHPxlCnt", "textBoxHActPxl"}) {
      QVERIFY2(mTyped.contains(QString::fromLatin1(name)), name);
    }
  }

  // One refused text per kind of checked box; number boxes cannot hold one (their keys are
  // filtered to the range). Save and closing are refused, the box keeps the focus.
  void aRefusedBoxEndsSaveAndClose_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("caption");
    QTest::newRow("general page") << 0 << "textBoxWeek" << "77" << "Warning";
    QTest::newRow("colour page") << 1 << "textBoxRedX" << "5" << "Format error";
    QTest::newRow("base detailed timing") << 3 << "textBoxHActPxl" << "5000" << "Format error";
    QTest::newRow("CTA detailed timing") << 4 << "textBoxHActPxl" << "5000" << "Format error";
  }

  void aRefusedBoxEndsSaveAndClose() {
    QFETCH(int, top);
    QFETCH(QString, boxName);
    QFETCH(QString, refused);
    QFETCH(QString, caption);
    auto w = OpenWindow(QStringLiteral("refused.bin"));
    MainForm& form = w->form;
    ScriptedDialogs& dialogs = w->dialogs;
    const QString path = w->path();
    // A change first, so that closing would ask and Save is enabled.
    Place where{top, top >= 4 ? 0 : -1, false, QString()};
    QWidget* root = Show(form, where);
    form.mpTable[16] = static_cast<uint8_t>(form.mpTable[16] + 1);
    form.UpdateHexaViewer(form.mTableSize_UL);
    QVERIFY(form.isModified());
    const Bytes file = ReadFile(path);
    auto* box = root->findChild<QLineEdit*>(boxName);
    QVERIFY(box != nullptr);
    TypeInto(box, refused);

    dialogs.shown.clear();
    Action(form, "toolStripButtonSave")->trigger();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.first().caption, caption);
    QCOMPARE(ReadFile(path), file);
    QTRY_VERIFY(box->hasFocus());

    TypeInto(box, refused);
    dialogs.shown.clear();
    form.close();
    QVERIFY(form.isVisible());
    QCOMPARE(dialogs.shown.size(), 1);  // the refusal, and no save question
    QCOMPARE(dialogs.shown.first().caption, caption);
    QCOMPARE(ReadFile(path), file);
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(dialogs.unexpected, 0);
  }

  // A window, page or editor going away with a typed number still in a box commits nothing.
  void teardownDropsThePendingInput() {
    auto w = OpenWindow(QStringLiteral("teardown.bin"));
    CEAExtension* page = w->page(0);
    w->form.tabControlGen()->setCurrentIndex(4);
    QSpinBox* box = nullptr;
    for (int t = 0; t < page->tabControlCEA()->count() && box == nullptr; ++t) {
      if (page->tabControlCEA()->widget(t)->objectName() != QStringLiteral("AudioTabPage0")) continue;
      page->tabControlCEA()->setCurrentIndex(t);
      box = page->tabControlCEA()->widget(t)->findChild<QSpinBox*>(QStringLiteral("numericUpDownChannelNb"));
    }
    QVERIFY(box != nullptr);
    QVERIFY(!box->keyboardTracking());
    bool tornDown = false;
    int lateCommits = 0;
    connect(box, &QSpinBox::valueChanged, box, [&] {
      if (tornDown) ++lateCommits;
    });
    TypeInto(box, ValuesFor(kRows[std::size(kRows) - 1], box).first());
    tornDown = true;
    w.reset();
    QCOMPARE(lateCommits, 0);
  }

  // The hex editor keeps its dialog and its text when the road refuses the text.
  void theHexEditorStaysOpenOnARefusedText() {
    Window w(mRich);
    MainForm& form = w.form;
    ScriptedDialogs& dialogs = w.dialogs;
    const Bytes image = w.image();
    const QString tooBig(257 * 256, QLatin1Char('0'));
    int result = -1;
    QString left;
    dialogs.dialogActions.push_back([&](QDialog* dialog) {
      auto* editor = qobject_cast<HexaEditor*>(dialog);
      auto* text = editor->findChild<QTextEdit*>(QStringLiteral("richTextBoxHexa"));
      text->setPlainText(tooBig);
      dialogs.answers = {QMessageBox::Yes};
      editor->buttonOK_Click();
      result = editor->result();
      left = text->toPlainText();
      editor->buttonCancel_Click();
      return editor->result();
    });
    Action(form, "hexaEditorToolStripMenuItem")->trigger();
    QCOMPARE(result, int(QDialog::Rejected));  // not closed by OK
    QCOMPARE(left, tooBig);
    QCOMPARE(Image(form), image);
    QVERIFY(dialogs.shown.size() >= 2);  // the question, then the refusal
  }
};

QTEST_MAIN(PendingInputTest)
#include "pending_input_test.moc"
