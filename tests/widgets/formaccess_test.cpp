// The names a reader of the screen gets for boxes: a label's box is announced by the label
// (also a label alone on the grid row above it), a box with no caption by its place (grid row
// and column captions, else its group's title), and a list always by a name of its own.
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include "widgets/FormAccess.h"

namespace {

// A box in its own group behind a bare "0x", as a byte grid shows each byte.
QLineEdit* ByteInGroup(QWidget* parent, QGridLayout* grid, int n) {
  auto* group = new QGroupBox(QStringLiteral("Byte %1").arg(n), parent);
  auto* row = new QHBoxLayout(group);
  row->addWidget(new QLabel(QStringLiteral("0x"), group));
  auto* box = new QLineEdit(group);
  box->setObjectName(QStringLiteral("byte%1").arg(n));
  row->addWidget(box);
  grid->addWidget(group, 0, n);
  return box;
}

}  // namespace

class FormAccessTest : public QObject {
  Q_OBJECT
private slots:
  void boxesAreNamedByWhatSurroundsThem() {
    QWidget root;
    auto* top = new QVBoxLayout(&root);

    // A table: column captions on row 0, a row caption on column 0 (which introduces the cell
    // beside it as its buddy).
    auto* table = new QGridLayout;
    top->addLayout(table);
    table->addWidget(new QLabel(QStringLiteral("X"), &root), 0, 1);
    table->addWidget(new QLabel(QStringLiteral("Y"), &root), 0, 2);
    table->addWidget(new QLabel(QStringLiteral("Sample 3:"), &root), 1, 0);
    auto* x = new QSpinBox(&root);
    auto* y = new QSpinBox(&root);
    table->addWidget(x, 1, 1);
    table->addWidget(y, 1, 2);
    // A cell with only a column caption above it.
    auto* lone = new QLineEdit(&root);
    table->addWidget(lone, 2, 2);

    auto* bytes = new QGridLayout;
    top->addLayout(bytes);
    QLineEdit* byte5 = ByteInGroup(&root, bytes, 5);

    // Two boxes of one group with a "." between them; two boxes on one form row.
    auto* address = new QGroupBox(QStringLiteral("Physical Address"), &root);
    auto* dotted = new QHBoxLayout(address);
    auto* a = new QSpinBox(address);
    auto* b = new QSpinBox(address);
    dotted->addWidget(a);
    dotted->addWidget(new QLabel(QStringLiteral("."), address));
    dotted->addWidget(b);
    top->addWidget(address);
    auto* versions = new QFormLayout;
    top->addLayout(versions);
    auto* pair = new QHBoxLayout;
    auto* version = new QSpinBox(&root);
    auto* release = new QSpinBox(&root);
    pair->addWidget(version);
    pair->addWidget(release);
    versions->addRow(QStringLiteral("Standard version/release:"), pair);

    // A labelled box keeps its label, a box named before keeps its name, a box with nothing
    // around it stays unnamed.
    auto* form = new QFormLayout;
    top->addLayout(form);
    auto* labelled = new QLineEdit(&root);
    form->addRow(QStringLiteral("Gamma:"), labelled);
    auto* named = new QLineEdit(&root);
    named->setAccessibleName(QStringLiteral("Own name"));
    top->addWidget(named);
    auto* bare = new QLineEdit(&root);
    top->addWidget(bare);

    // A label alone on its grid row over a box; a list behind a label, and one in a group.
    auto* stacked = new QGridLayout;
    top->addLayout(stacked);
    auto* colorType = new QLabel(QStringLiteral("Color Type:"), &root);
    stacked->addWidget(colorType, 0, 0);
    auto* below = new QComboBox(&root);
    stacked->addWidget(below, 1, 0);
    stacked->setColumnStretch(1, 1);
    auto* listRow = new QHBoxLayout;
    top->addLayout(listRow);
    listRow->addWidget(new QLabel(QStringLiteral("Supported &types:"), &root));
    auto* list = new QListWidget(&root);
    listRow->addWidget(list);
    auto* kinds = new QGroupBox(QStringLiteral("Data Block Types"), &root);
    auto* inGroup = new QListWidget(kinds);
    (new QVBoxLayout(kinds))->addWidget(inGroup);
    top->addWidget(kinds);

    FormAccess::Apply(&root);

    const struct {
      QWidget* box;
      const char* name;
    } rows[] = {
        {x, ""},        {y, "Sample 3 Y"},      {lone, "Y"}, {byte5, "Byte 5"},
        {labelled, ""}, {named, "Own name"}, {bare, ""},
        {a, "Physical Address"}, {b, "Physical Address"}, {version, ""}, {release, "Standard version/release"},
        {below, ""}, {list, "Supported types"}, {inGroup, "Data Block Types"},
    };
    for (const auto& row : rows) QCOMPARE(row.box->accessibleName(), QLatin1String(row.name));
    auto* gamma = qobject_cast<QLabel*>(form->itemAt(0, QFormLayout::LabelRole)->widget());
    QCOMPARE(gamma->buddy(), labelled);
    auto* sample = qobject_cast<QLabel*>(table->itemAtPosition(1, 0)->widget());
    QCOMPARE(sample->buddy(), x);
    QCOMPARE(colorType->buddy(), below);
  }

  // Rows built after the first pass get their names when the pass runs again; names already
  // given stay as they were.
  void applyingAgainNamesRowsBuiltLater() {
    QWidget root;
    auto* bytes = new QGridLayout(&root);
    QLineEdit* first = ByteInGroup(&root, bytes, 1);
    FormAccess::Apply(&root);
    first->setAccessibleName(QStringLiteral("Renamed"));
    QLineEdit* later = ByteInGroup(&root, bytes, 2);
    QVERIFY(later->accessibleName().isEmpty());
    FormAccess::Apply(&root);
    QCOMPARE(later->accessibleName(), QStringLiteral("Byte 2"));
    QCOMPARE(first->accessibleName(), QStringLiteral("Renamed"));
  }
};

QTEST_MAIN(FormAccessTest)
#include "formaccess_test.moc"
