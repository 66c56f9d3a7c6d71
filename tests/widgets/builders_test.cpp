// The kit's builders: number boxes show and take numbers as the C locale writes them whatever the
// user's locale, typed digits count on leaving or at every key as asked, and the descriptor
// selector row lays out caption, list, "+" and "-" in that order with "-" off until filled.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include "widgets/Builders.h"

namespace {

// Restores the default locale a test changed, whatever happens in the test.
class DefaultLocale {
public:
  explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~DefaultLocale() { QLocale::setDefault(QLocale::c()); }
  DefaultLocale(const DefaultLocale&) = delete;
  DefaultLocale& operator=(const DefaultLocale&) = delete;
};

// What the row holds, in order: "L" caption, "C" list, "+" and "-", "gap" fixed room, "~" stretch.
QStringList RowItems(QBoxLayout* row) {
  QStringList items;
  for (int i = 0; i < row->count(); ++i) {
    QLayoutItem* item = row->itemAt(i);
    if (qobject_cast<QLabel*>(item->widget()) != nullptr) {
      items << QStringLiteral("L");
    } else if (qobject_cast<QComboBox*>(item->widget()) != nullptr) {
      items << QStringLiteral("C");
    } else if (auto* button = qobject_cast<QPushButton*>(item->widget())) {
      items << button->text();
    } else if (QSpacerItem* spacer = item->spacerItem()) {
      items << (spacer->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed ? QStringLiteral("gap")
                                                                                : QStringLiteral("~"));
    }
  }
  return items;
}

}  // namespace

class BuildersTest : public QObject {
  Q_OBJECT
private slots:
  void numberBoxesWriteAsTheCLocaleDoes_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    // Eastern Arabic digits, a decimal comma, a minus sign other than "-".
    QTest::newRow("Arabic digits") << QLocale(QLocale::Arabic, QLocale::Egypt) << false << 127.0 << "127";
    QTest::newRow("Arabic, negative") << QLocale(QLocale::Arabic, QLocale::Egypt) << false << -128.0 << "-128";
    QTest::newRow("Swedish minus") << QLocale(QLocale::Swedish, QLocale::Sweden) << false << -2.0 << "-2";
    QTest::newRow("German decimal comma") << QLocale(QLocale::German, QLocale::Germany) << true << 1.25 << "1.25";
    QTest::newRow("Arabic decimal") << QLocale(QLocale::Arabic, QLocale::Egypt) << true << 0.5 << "0.50";
  }
  void numberBoxesWriteAsTheCLocaleDoes() {
    QFETCH(QLocale, locale);
    QFETCH(bool, decimal);
    QFETCH(double, value);
    QFETCH(QString, shown);
    const DefaultLocale userLocale(locale);
    QWidget parent;
    QAbstractSpinBox* box = nullptr;
    if (decimal) {
      QDoubleSpinBox* d = Builders::Decimal(&parent, QStringLiteral("decimal"), 0.0, 3.55, 2);
      d->setValue(value);
      box = d;
    } else {
      QSpinBox* n = Builders::Number(&parent, QStringLiteral("number"), -128, 127);
      n->setValue(static_cast<int>(value));
      box = n;
    }
    QCOMPARE(box->text(), shown);
    // What the box shows, typed back, is a number it takes.
    int at = 0;
    QCOMPARE(box->validate(shown, at), QValidator::Acceptable);
  }

  // Typed digits reach the value once the box is left (Enter) or at every key.
  void typedDigitsCountWhenAsked_data() {
    QTest::addColumn<bool>("perKey");
    QTest::addColumn<int>("changesWhileTyping");
    QTest::newRow("on leave") << false << 0;
    QTest::newRow("per key") << true << 2;
  }
  void typedDigitsCountWhenAsked() {
    QFETCH(bool, perKey);
    QFETCH(int, changesWhileTyping);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QSpinBox* box = Builders::Number(&window, QStringLiteral("number"), 0, 255,
                                     perKey ? Builders::Typed::PerKey : Builders::Typed::OnLeave);
    layout->addWidget(box);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy changes(box, &QSpinBox::valueChanged);
    QLineEdit* edit = box->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, edit->height() / 2));
    QVERIFY(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("42"));
    QCOMPARE(changes.count(), changesWhileTyping);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->value(), 42);
    QVERIFY(changes.count() >= 1);
    QCOMPARE(changes.last().at(0).toInt(), 42);
  }

  void selectorRowsLayOutTheirParts_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("gap");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("caption, list, buttons") << "Audio data" << "comboBoxDesc" << 0 << true
                                            << QStringList{"L", "C", "+", "-", "~"};
    QTest::newRow("room before the buttons") << "Pages" << "comboBoxPages" << 12 << true
                                             << QStringList{"L", "C", "gap", "+", "-", "~"};
    QTest::newRow("caption and buttons") << "Descriptors:" << "" << 0 << true << QStringList{"L", "+", "-", "~"};
    QTest::newRow("buttons alone") << "" << "" << 0 << false << QStringList{"+", "-"};
  }
  void selectorRowsLayOutTheirParts() {
    QFETCH(QString, label);
    QFETCH(QString, list);
    QFETCH(int, gap);
    QFETCH(bool, stretch);
    QFETCH(QStringList, items);
    QWidget parent;
    auto* row = new QHBoxLayout(&parent);
    const Builders::SelectorRow built =
        Builders::Selector(&parent, row,
                           {.Label = label, .ListName = list, .AddName = QStringLiteral("add"),
                            .RemoveName = QStringLiteral("remove"), .ButtonWidth = 28, .ButtonGap = gap,
                            .Stretch = stretch});
    QCOMPARE(RowItems(row), items);
    QCOMPARE(built.Label != nullptr, !label.isEmpty());
    if (built.Label != nullptr) QCOMPARE(built.Label->text(), label);
    QCOMPARE(built.List != nullptr, !list.isEmpty());
    if (built.List != nullptr) QCOMPARE(built.List->objectName(), list);
    QCOMPARE(built.Add->objectName(), QStringLiteral("add"));
    QCOMPARE(built.Remove->objectName(), QStringLiteral("remove"));
    QVERIFY(built.Add->isEnabled());
    QVERIFY(!built.Remove->isEnabled());
    for (QPushButton* b : {built.Add, built.Remove}) {
      QCOMPARE(b->minimumWidth(), 28);
      QCOMPARE(b->maximumWidth(), 28);
    }
  }
};

QTEST_MAIN(BuildersTest)
#include "builders_test.moc"
