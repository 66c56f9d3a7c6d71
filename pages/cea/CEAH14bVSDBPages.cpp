// The HDMI 1.4b editor's two levels of tab pages and the widgets on them.
#include "pages/cea/CEAH14bVSDB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "pages/cea/CEAH14bVSDBFieldTable.h"
#include "widgets/Builders.h"
#include "widgets/KeyFilter.h"
#include "widgets/PageLayout.h"

namespace {

// The texts go into the image size list without item data, so position alone tells them apart:
// "Correct sizes" is index 2. Reordering them would change which index each text stands for.
const char* const kImageSizeTexts[] = {"No information", "Correct aspect ratio", "Correct sizes", "Correct sizes/5"};

}  // namespace

// The box is stored in mFlagBoxes_O under its own table row, so one row number finds both the
// description in kH14bFlags and the widget. BuildPages has to size the list first, since the index
// is not checked here. Placing the box in a layout is left to the caller.
QCheckBox* CEAH14bVSDB::FlagBox(QWidget* parent, std::size_t row) {
  QCheckBox* box = Builders::Check(parent, kH14bFlags[row].Name, kH14bFlags[row].Caption);
  SetToolTip(box, QString::fromLatin1(kH14bFlags[row].ToolTip));
  mFlagBoxes_O[row] = box;
  return box;
}

// Works like FlagBox, with kH14bValues and mValueBoxes_O sharing the row number. The upper limit
// is taken from the row's mask by running 0xFF through VSDBBits, so the range follows the table
// and a changed mask needs no second edit here.
QSpinBox* CEAH14bVSDB::ValueBox(QWidget* parent, std::size_t row) {
  const H14bValueRow& value = kH14bValues[row];
  QSpinBox* box = Builders::Number(parent, QLatin1String(value.Name), 0, VSDBBits(0xFF, value.Mask));
  SetToolTip(box, QString::fromLatin1(value.ToolTip));
  mValueBoxes_O[row] = box;
  return box;
}

// Creates the widgets from the outside in: tab control, page, group, then the table-driven boxes.
// It must run once per editor, before anything reads the widget members, because a QWidget takes a
// single layout and a second run would leave the first set of widgets behind.
void CEAH14bVSDB::BuildPages() {
  // Sized to the tables before the first FlagBox or ValueBox call, which write by index. A row
  // whose part is not placed on a page below keeps a null pointer.
  mFlagBoxes_O.assign(kH14bFlags.size(), nullptr);
  mValueBoxes_O.assign(kH14bValues.size(), nullptr);
  auto* layout = new QVBoxLayout(this);
  tabControlH14b = new QTabWidget(this);
  tabControlH14b->setObjectName(QStringLiteral("tabControlH14b"));
  layout->addWidget(tabControlH14b);

  // Page "General": identification, address, the optional bytes 6 to 8 and the latencies.
  tabPageGeneral = new QWidget;
  tabPageGeneral->setObjectName(QStringLiteral("tabPageGeneral"));
  auto* general = new QGridLayout(tabPageGeneral);

  auto* ieee = Builders::Group(tabPageGeneral, "groupBoxIEEEId", "IEEE ID");
  auto* ieeeLayout = new QHBoxLayout(ieee);
  textBoxIEEEId = new QLineEdit(QStringLiteral("0x000C03"), ieee);
  textBoxIEEEId->setObjectName(QStringLiteral("textBoxIEEEId"));
  textBoxIEEEId->setReadOnly(true);
  SetToolTip(textBoxIEEEId, QStringLiteral("24-bit IEEE Registration Identifier (0x000C03)"));
  ieeeLayout->addWidget(textBoxIEEEId);
  general->addWidget(ieee, 0, 0);

  auto* address = Builders::Group(tabPageGeneral, "groupBoxPhysicalAddress", "Physical Address");
  auto* addressLayout = new QHBoxLayout(address);
  // The order in which H14bRowsOf returns the rows decides which box becomes A and which D, both
  // on screen and in the accessible names.
  const std::vector<std::size_t> addressRows = H14bRowsOf(kH14bValues, H14bPart::Address);
  QChar part = QLatin1Char('A');
  for (std::size_t row : addressRows) {
    // A dot goes before each box but the first, so four rows give A.B.C.D with three dots and none
    // at the ends.
    if (row != addressRows.front()) addressLayout->addWidget(new QLabel(QStringLiteral("."), address));
    QWidget* box = ValueBox(address, row);
    // The four parts A.B.C.D share one caption; a reader of the screen tells them apart by name.
    box->setAccessibleName(QStringLiteral("Physical Address ") + part);
    part = QChar(part.unicode() + 1);
    addressLayout->addWidget(box);
  }
  addressLayout->addStretch();
  // Two columns wide, to lie over the two latency groups placed in columns 1 and 2 below.
  general->addWidget(address, 0, 1, 1, 2);

  auto* presence = Builders::Group(tabPageGeneral, "groupBoxExtensionFields", "Extension Fields Presence");
  auto* presenceLayout = new QHBoxLayout(presence);
  checkBoxMisc1 = Builders::Check(presence, "checkBoxMisc1", "Misc. 1");
  checkBoxTMDS = Builders::Check(presence, "checkBoxTMDS", "TMDS");
  checkBoxMisc2 = Builders::Check(presence, "checkBoxMisc2", "Misc. 2");
  for (QCheckBox* b : {checkBoxMisc1, checkBoxTMDS, checkBoxMisc2}) presenceLayout->addWidget(b);
  presenceLayout->addStretch();
  general->addWidget(presence, 1, 0);

  auto* misc = Builders::Group(tabPageGeneral, "groupBoxMisc", "Misc");
  auto* miscLayout = new QGridLayout(misc);
  // Fills the grid three to a row: the fifth flag has cell 4 and lands in row 1, column 1.
  int cell = 0;
  for (std::size_t row : H14bRowsOf(kH14bFlags, H14bPart::Misc1)) {
    miscLayout->addWidget(FlagBox(misc, row), cell / 3, cell % 3);
    ++cell;
  }
  auto* tmdsRow = new QHBoxLayout;
  for (std::size_t row : H14bRowsOf(kH14bValues, H14bPart::TMDS)) {
    tmdsRow->addWidget(new QLabel(QString::fromLatin1(kH14bValues[row].Label), misc));
    tmdsRow->addWidget(ValueBox(misc, row));
  }
  tmdsRow->addStretch();
  // The TMDS row sits in grid row 2, so the flags above may take six cells at most, in rows 0 and
  // 1. A seventh Misc1 flag would land in the same place as this row.
  miscLayout->addLayout(tmdsRow, 2, 0, 1, 3);
  auto* contentRow = new QHBoxLayout;
  for (std::size_t row : H14bRowsOf(kH14bFlags, H14bPart::ContentType)) contentRow->addWidget(FlagBox(misc, row));
  contentRow->addStretch();
  miscLayout->addLayout(contentRow, 3, 0, 1, 3);
  general->addWidget(misc, 2, 0);

  // A latency group: its "Present" box, then one labelled row per value of `part`.
  auto latencyGroup = [&](const char* name, const char* title, const char* check, H14bPart part, QGroupBox** outGroup,
                          QCheckBox** outCheck) {
    QGroupBox* g = Builders::Group(tabPageGeneral, name, title);
    auto* form = new QFormLayout(g);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    *outCheck = Builders::Check(g, check, "Present");
    const std::vector<std::size_t> rows = H14bRowsOf(kH14bValues, part);
    std::vector<QSpinBox*> values;
    // values[i] belongs to rows[i], which lets the loop below pair each box with its label by
    // index. The boxes are created in table order right after the "Present" box, and Qt's default
    // Tab order follows creation.
    for (std::size_t row : rows) values.push_back(ValueBox(g, row));
    form->addRow(*outCheck);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      form->addRow(QString::fromLatin1(kH14bValues[rows[i]].Label), values[i]);
    }
    *outGroup = g;
    return g;
  };
  // Spans grid rows 1 and 2, beside the presence and Misc groups; aligned to the top, the group
  // keeps its own height instead of stretching over both rows. The call also fills groupBoxLatency
  // and checkBoxLatency through the pointers.
  general->addWidget(latencyGroup("groupBoxLatency", "Latency", "checkBoxLatency", H14bPart::Latency,
                                  &groupBoxLatency, &checkBoxLatency),
                     1, 1, 2, 1, Qt::AlignTop);
  general->addWidget(latencyGroup("groupBoxInterlacedLatency", "Interlaced Latency", "checkBoxInterlacedLatency",
                                  H14bPart::InterlacedLatency, &groupBoxInterlacedLatency, &checkBoxInterlacedLatency),
                     1, 2, 2, 1, Qt::AlignTop);
  // The empty row 3 takes the spare height, which keeps the groups together at the top.
  general->setRowStretch(3, 1);
  // The page was created without a parent; addTab hands it to the tab widget, which owns it from
  // here on. The HDMI Video page and its two inner pages follow the same pattern.
  tabControlH14b->addTab(tabPageGeneral, QStringLiteral("General"));

  // Page "HDMI Video", with its inner pages "Misc." and "3D".
  tabPageHDMIVideo = new QWidget;
  tabPageHDMIVideo->setObjectName(QStringLiteral("tabPageHDMIVideo"));
  auto* video = new QVBoxLayout(tabPageHDMIVideo);
  auto* videoChecks = new QHBoxLayout;
  checkBoxHDMIVideo = Builders::Check(tabPageHDMIVideo, "checkBoxHDMIVideo", "HDMI Video info");
  checkBox3DPresent = Builders::Check(tabPageHDMIVideo, "checkBox3DPresent", "3D info");
  videoChecks->addWidget(checkBoxHDMIVideo);
  videoChecks->addWidget(checkBox3DPresent);
  videoChecks->addStretch();
  video->addLayout(videoChecks);
  tabControlHDMIVideo = new QTabWidget(tabPageHDMIVideo);
  tabControlHDMIVideo->setObjectName(QStringLiteral("tabControlHDMIVideo"));
  video->addWidget(tabControlHDMIVideo);

  tabPageMisc = new QWidget;
  tabPageMisc->setObjectName(QStringLiteral("tabPageMisc"));
  auto* miscPage = new QVBoxLayout(tabPageMisc);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(new QLabel(QStringLiteral("Image size:"), tabPageMisc));
  comboBoxImageSize = Builders::List(tabPageMisc, QStringLiteral("comboBoxImageSize"));
  for (const char* t : kImageSizeTexts) comboBoxImageSize->addItem(QLatin1String(t));
  SetToolTip(comboBoxImageSize,
             QStringLiteral("Indicates additional properties of the values in the Image Size area in the EDID"));
  sizeRow->addWidget(comboBoxImageSize);
  sizeRow->addStretch();
  miscPage->addLayout(sizeRow);
  auto* vicGroup = Builders::Group(tabPageMisc, "groupBoxHDMIVIC", "HDMI VIC");
  auto* vicLayout = new QHBoxLayout(vicGroup);
  comboBoxHDMIVIC = Builders::List(vicGroup, QStringLiteral("comboBoxHDMIVIC"));
  // As with the image sizes, the items carry no data, so an entry is known by its position in
  // kH14bHDMIVICTexts.
  for (const char* t : kH14bHDMIVICTexts) comboBoxHDMIVIC->addItem(QLatin1String(t));
  buttonAddHDMIVIC = new QPushButton(QStringLiteral("Add ->"), vicGroup);
  buttonAddHDMIVIC->setObjectName(QStringLiteral("buttonAddHDMIVIC"));
  listBoxHDMIVIC = new QListWidget(vicGroup);
  listBoxHDMIVIC->setObjectName(QStringLiteral("listBoxHDMIVIC"));
  SetToolTip(listBoxHDMIVIC, QStringLiteral("Video formats list which are supported by the Sink"));
  buttonRemoveHDMIVIC = new QPushButton(QStringLiteral("Remove"), vicGroup);
  buttonRemoveHDMIVIC->setObjectName(QStringLiteral("buttonRemoveHDMIVIC"));
  auto* vicLeft = new QVBoxLayout;
  vicLeft->addWidget(comboBoxHDMIVIC);
  vicLeft->addWidget(buttonAddHDMIVIC);
  vicLeft->addStretch();
  auto* vicRight = new QVBoxLayout;
  vicRight->addWidget(listBoxHDMIVIC);
  vicRight->addWidget(buttonRemoveHDMIVIC);
  vicLayout->addLayout(vicLeft);
  vicLayout->addLayout(vicRight);
  miscPage->addWidget(vicGroup);
  miscPage->addStretch();
  tabControlHDMIVideo->addTab(tabPageMisc, QStringLiteral("Misc."));

  tabPage3D = new QWidget;
  tabPage3D->setObjectName(QStringLiteral("tabPage3D"));
  auto* page3D = new QGridLayout(tabPage3D);
  auto* all = Builders::Group(tabPage3D, "groupBox3DStructAll", "3D Structure All");
  auto* allLayout = new QHBoxLayout(all);  // the flags beside "Present", so that the 3D page fits the tab
  checkBox3DStructPresent = Builders::Check(all, "checkBox3DStructPresent", "Present");
  allLayout->addWidget(checkBox3DStructPresent);
  // Nested in the "3D Structure All" group but separate from its "Present" box, so the flags can
  // be enabled or disabled together without touching that box.
  groupBox3DFlags = Builders::Group(all, "groupBox3DFlags", "Flags");
  auto* flagsLayout = new QHBoxLayout(groupBox3DFlags);  // one row, so that the 3D page fits the tab
  for (std::size_t row : H14bRowsOf(kH14bFlags, H14bPart::Structure3DAll)) {
    flagsLayout->addWidget(FlagBox(groupBox3DFlags, row));
  }
  allLayout->addWidget(groupBox3DFlags);
  page3D->addWidget(all, 0, 0, 1, 2);
  groupBox3DMask = Builders::Group(tabPage3D, "groupBox3DMask", "3D Mask");
  auto* maskLayout = new QVBoxLayout(groupBox3DMask);
  checkBox3DMaskPresent = Builders::Check(groupBox3DMask, "checkBox3DMaskPresent", "Present");
  maskLayout->addWidget(checkBox3DMaskPresent);
  auto* maskRow = new QHBoxLayout;
  maskRow->addWidget(new QLabel(QStringLiteral("0x"), groupBox3DMask));
  textBox3DMask = new QLineEdit(QStringLiteral("0000"), groupBox3DMask);
  textBox3DMask->setObjectName(QStringLiteral("textBox3DMask"));
  // Four hexadecimal digits are 16 bits, so the largest entry is FFFF.
  textBox3DMask->setMaxLength(4);
  // Measured in the widget's own font, so the room for four digits, with one wide letter to spare,
  // grows with the font size.
  textBox3DMask->setFixedWidth(textBox3DMask->fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")));
  installKeyFilter(textBox3DMask, KeyFilterKind::Hexa);
  // The pattern ends in * and so accepts an empty box and short entries: code that reads the text
  // must cope with "" and with "1F" for 001F. The validator also holds for pasted text, and its
  // parent is the line edit because setValidator does not take ownership.
  textBox3DMask->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]*")), textBox3DMask));
  SetToolTip(textBox3DMask, QStringLiteral("Where a bit is set in the mask, for the corresponding VIC within the first "
                                           "16 entries in the EDID, the Sink indicates 3D support as designated by "
                                           "the 3D Structure All field"));
  maskRow->addWidget(textBox3DMask);
  maskRow->addStretch();
  maskLayout->addLayout(maskRow);
  maskLayout->addStretch();
  page3D->addWidget(groupBox3DMask, 1, 1);
  auto* entries = Builders::Group(tabPage3D, "groupBox3DStructVIC", "3D Structure VIC");
  auto* entriesLayout = new QHBoxLayout(entries);
  auto* entriesLeft = new QFormLayout;
  entriesLeft->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  comboBoxVICStruct = Builders::List(entries, QStringLiteral("comboBoxVICStruct"));
  for (const H14bStructureText& s : kH14bStructures) {
    // Here the structure code travels as item data, so a reader has to take the current data and
    // not the index; the codes may then have gaps.
    comboBoxVICStruct->addItem(QLatin1String(s.Text), s.Code);
  }
  // Sixteen positions, 0 to 15, the same number as the bits in the mask's four digits.
  numericUpDownVICOrder = Builders::Number(entries, QStringLiteral("numericUpDownVICOrder"), 0, 15);
  SetToolTip(numericUpDownVICOrder,
             QStringLiteral("The value of this field is a pointer to a particular VIC in the EDID based on the order "
                            "in which the VICs are stored in the EDID.\nThe value 0 corresponds to the first VCI in the "
                            "EDID, and the remaining values point to the rest of the first 15 VIC entries in the EDID "
                            "in corresponding order"));
  buttonADDVIC = new QPushButton(QStringLiteral("Add ->"), entries);
  buttonADDVIC->setObjectName(QStringLiteral("buttonADDVIC"));
  entriesLeft->addRow(comboBoxVICStruct);
  entriesLeft->addRow(QStringLiteral("VIC order:"), numericUpDownVICOrder);
  entriesLeft->addRow(buttonADDVIC);
  listBoxVIC3D = new QListWidget(entries);
  listBoxVIC3D->setObjectName(QStringLiteral("listBoxVIC3D"));
  SetToolTip(listBoxVIC3D, QStringLiteral("3D capability list for the corresponding VIC code"));
  buttonRemoveVIC3D = new QPushButton(QStringLiteral("Remove"), entries);
  buttonRemoveVIC3D->setObjectName(QStringLiteral("buttonRemoveVIC3D"));
  auto* entriesRight = new QVBoxLayout;
  entriesRight->addWidget(listBoxVIC3D);
  entriesRight->addWidget(buttonRemoveVIC3D);
  entriesLayout->addLayout(entriesLeft);
  entriesLayout->addLayout(entriesRight);
  page3D->addWidget(entries, 1, 0);
  tabControlHDMIVideo->addTab(tabPage3D, QStringLiteral("3D"));
  // Added once its inner tabs are complete; being second, the page gets index 1, after "General"
  // at 0.
  tabControlH14b->addTab(tabPageHDMIVideo, QStringLiteral("HDMI Video"));
  layout->addStretch();
  // Tight margins and spacing, so that every page fits the tab without scrolling.
  PageLayout::TightAll(this, 3, 2);
}
