#include "CEAH14bVSDB.h"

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
#include <array>

#include "FlagGuard.h"
#include "KeyFilter.h"
#include "PageLayout.h"

namespace {

const char* const kHDMIVICTexts[] = {"4K x 2K 29.97, 30Hz", "4K x 2K 25Hz", "4K x 2K 23.98, 24Hz", "4K x 2K 24Hz"};
const char* const kImageSizeTexts[] = {"No information", "Correct aspect ratio", "Correct sizes", "Correct sizes/5"};

struct StructureText {
  uint8_t Code;
  const char* Text;
};
constexpr std::array<StructureText, 3> kStructures = {{{0, "Frame packing"}, {6, "Top-and-Bottom"}, {8, "Side-by-Side (Half)"}}};

// Byte 6 flags in the order of their boxes.
constexpr std::array<uint8_t, 6> kMisc1Masks = {0x80, 0x40, 0x20, 0x10, 0x08, 0x01};
// Byte 8 content types: Graphics, Photo, Cinema, Game.
constexpr std::array<uint8_t, 4> kContentMasks = {0x01, 0x02, 0x04, 0x08};
constexpr uint8_t kImageSizeMask = 0x18;
constexpr uint8_t kMultiMask = 0x60;

const QString kLatencyTip = QStringLiteral(
    "Value is number of (milliseconds/2)+1 with a maximum allowed value of 251 (indicating 500 millisecond duration)%1.\n"
    "A value of 0 indicates that the field is not valid or that the latency is unknown.\n"
    "A value of 255 indicates that no %2 is supported in this device or downstream.");

// HDMI VIC codes without a name keep a line of their own, so the list and the box stay in step.
QString HDMIVICText(uint8_t code) {
  if (code >= 1 && code <= 4) return QString::fromLatin1(kHDMIVICTexts[code - 1]);
  return QStringLiteral("HDMI VIC %1").arg(code);
}

QString Entry3DText(const H14b3DEntry& entry) {
  for (const StructureText& s : kStructures) {
    if (s.Code == entry.Structure()) return QStringLiteral("VIC %1 %2").arg(entry.Order()).arg(QLatin1String(s.Text));
  }
  return QStringLiteral("VIC %1 Structure %2").arg(entry.Order()).arg(entry.Structure());
}

QSpinBox* Spin(QWidget* parent, const char* name, int max) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setRange(0, max);
  box->setKeyboardTracking(false);
  return box;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* text) {
  auto* box = new QCheckBox(QLatin1String(text), parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

QGroupBox* Group(QWidget* parent, const char* name, const char* title) {
  auto* group = new QGroupBox(QLatin1String(title), parent);
  group->setObjectName(QLatin1String(name));
  return group;
}

void SetChecked(QCheckBox* box, bool on) { box->setChecked(on); }

}  // namespace

CEAH14bVSDB::CEAH14bVSDB(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  auto* layout = new QVBoxLayout(this);
  tabControlH14b = new QTabWidget(this);
  tabControlH14b->setObjectName(QStringLiteral("tabControlH14b"));
  layout->addWidget(tabControlH14b);

  // Page "General": identification, address, the optional bytes 6 to 8 and the latencies.
  tabPageGeneral = new QWidget;
  tabPageGeneral->setObjectName(QStringLiteral("tabPageGeneral"));
  auto* general = new QGridLayout(tabPageGeneral);

  auto* ieee = Group(tabPageGeneral, "groupBoxIEEEId", "IEEE ID");
  auto* ieeeLayout = new QHBoxLayout(ieee);
  textBoxIEEEId = new QLineEdit(QStringLiteral("0x000C03"), ieee);
  textBoxIEEEId->setObjectName(QStringLiteral("textBoxIEEEId"));
  textBoxIEEEId->setReadOnly(true);
  ieeeLayout->addWidget(textBoxIEEEId);
  general->addWidget(ieee, 0, 0);

  auto* address = Group(tabPageGeneral, "groupBoxPhysicalAddress", "Physical Address");
  auto* addressLayout = new QHBoxLayout(address);
  const char* addressNames[] = {"numericUpDownPhysicalAddressA", "numericUpDownPhysicalAddressB",
                                "numericUpDownPhysicalAddressC", "numericUpDownPhysicalAddressD"};
  for (int i = 0; i < 4; ++i) {
    numericUpDownPhysicalAddress[i] = Spin(address, addressNames[i], 15);
    addressLayout->addWidget(numericUpDownPhysicalAddress[i]);
    if (i < 3) addressLayout->addWidget(new QLabel(QStringLiteral("."), address));
  }
  addressLayout->addStretch();
  general->addWidget(address, 0, 1, 1, 2);

  auto* presence = Group(tabPageGeneral, "groupBoxExtensionFields", "Extension Fields Presence");
  auto* presenceLayout = new QHBoxLayout(presence);
  checkBoxMisc1 = Check(presence, "checkBoxMisc1", "Misc. 1");
  checkBoxTMDS = Check(presence, "checkBoxTMDS", "TMDS");
  checkBoxMisc2 = Check(presence, "checkBoxMisc2", "Misc. 2");
  for (QCheckBox* b : {checkBoxMisc1, checkBoxTMDS, checkBoxMisc2}) presenceLayout->addWidget(b);
  presenceLayout->addStretch();
  general->addWidget(presence, 1, 0);

  auto* misc = Group(tabPageGeneral, "groupBoxMisc", "Misc");
  auto* miscLayout = new QGridLayout(misc);
  const char* flagNames[][2] = {{"checkBoxSupportsAI", "Supports AI"}, {"checkBox48Bits", "48 bits"},
                                {"checkBox36Bits", "36 bits"},         {"checkBox30Bits", "30 bits"},
                                {"checkBoxYCbCr444", "YCbCr 4:4:4"},   {"checkBoxDVIDual", "DVI Dual"}};
  for (int i = 0; i < 6; ++i) {
    QCheckBox* box = Check(misc, flagNames[i][0], flagNames[i][1]);
    mMisc1Flags_O.push_back(box);
    miscLayout->addWidget(box, i / 3, i % 3);
  }
  auto* tmdsRow = new QHBoxLayout;
  tmdsRow->addWidget(new QLabel(QStringLiteral("Max TMDS Clock:"), misc));
  numericUpDownMaxTMDSClk = Spin(misc, "numericUpDownMaxTMDSClk", 255);
  tmdsRow->addWidget(numericUpDownMaxTMDSClk);
  tmdsRow->addStretch();
  miscLayout->addLayout(tmdsRow, 2, 0, 1, 3);
  const char* contentNames[][2] = {
      {"checkBoxGraphics", "Graphics"}, {"checkBoxPhoto", "Photo"}, {"checkBoxCinema", "Cinema"}, {"checkBoxGame", "Game"}};
  auto* contentRow = new QHBoxLayout;
  for (const auto& n : contentNames) {
    QCheckBox* box = Check(misc, n[0], n[1]);
    mContentTypes_O.push_back(box);
    contentRow->addWidget(box);
  }
  contentRow->addStretch();
  miscLayout->addLayout(contentRow, 3, 0, 1, 3);
  general->addWidget(misc, 2, 0);

  auto latencyGroup = [&](const char* group, const char* title, const char* check, const char* video,
                          const char* audio, QGroupBox** outGroup, QCheckBox** outCheck, QSpinBox** outVideo,
                          QSpinBox** outAudio) {
    QGroupBox* g = Group(tabPageGeneral, group, title);
    auto* form = new QFormLayout(g);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    *outCheck = Check(g, check, "Present");
    *outVideo = Spin(g, video, 255);
    *outAudio = Spin(g, audio, 255);
    form->addRow(*outCheck);
    form->addRow(QStringLiteral("Video:"), *outVideo);
    form->addRow(QStringLiteral("Audio:"), *outAudio);
    *outGroup = g;
    return g;
  };
  general->addWidget(latencyGroup("groupBoxLatency", "Latency", "checkBoxLatency", "numericUpDownVideoLatency",
                                  "numericUpDownAudioLatency", &groupBoxLatency, &checkBoxLatency,
                                  &numericUpDownVideoLatency, &numericUpDownAudioLatency),
                     1, 1, 2, 1, Qt::AlignTop);
  general->addWidget(latencyGroup("groupBoxInterlacedLatency", "Interlaced Latency", "checkBoxInterlacedLatency",
                                  "numericUpDownVideoIntLatency", "numericUpDownAudioIntLatency",
                                  &groupBoxInterlacedLatency, &checkBoxInterlacedLatency,
                                  &numericUpDownVideoIntLatency, &numericUpDownAudioIntLatency),
                     1, 2, 2, 1, Qt::AlignTop);
  general->setRowStretch(3, 1);
  tabControlH14b->addTab(tabPageGeneral, QStringLiteral("General"));

  // Page "HDMI Video", with its inner pages "Misc." and "3D".
  tabPageHDMIVideo = new QWidget;
  tabPageHDMIVideo->setObjectName(QStringLiteral("tabPageHDMIVideo"));
  auto* video = new QVBoxLayout(tabPageHDMIVideo);
  auto* videoChecks = new QHBoxLayout;
  checkBoxHDMIVideo = Check(tabPageHDMIVideo, "checkBoxHDMIVideo", "HDMI Video info");
  checkBox3DPresent = Check(tabPageHDMIVideo, "checkBox3DPresent", "3D info");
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
  comboBoxImageSize = new QComboBox(tabPageMisc);
  comboBoxImageSize->setObjectName(QStringLiteral("comboBoxImageSize"));
  for (const char* t : kImageSizeTexts) comboBoxImageSize->addItem(QLatin1String(t));
  sizeRow->addWidget(comboBoxImageSize);
  sizeRow->addStretch();
  miscPage->addLayout(sizeRow);
  auto* vicGroup = Group(tabPageMisc, "groupBoxHDMIVIC", "HDMI VIC");
  auto* vicLayout = new QHBoxLayout(vicGroup);
  comboBoxHDMIVIC = new QComboBox(vicGroup);
  comboBoxHDMIVIC->setObjectName(QStringLiteral("comboBoxHDMIVIC"));
  for (const char* t : kHDMIVICTexts) comboBoxHDMIVIC->addItem(QLatin1String(t));
  auto* addVIC = new QPushButton(QStringLiteral("Add ->"), vicGroup);
  addVIC->setObjectName(QStringLiteral("buttonAddHDMIVIC"));
  listBoxHDMIVIC = new QListWidget(vicGroup);
  listBoxHDMIVIC->setObjectName(QStringLiteral("listBoxHDMIVIC"));
  auto* removeVIC = new QPushButton(QStringLiteral("Remove"), vicGroup);
  removeVIC->setObjectName(QStringLiteral("buttonRemoveHDMIVIC"));
  auto* vicLeft = new QVBoxLayout;
  vicLeft->addWidget(comboBoxHDMIVIC);
  vicLeft->addWidget(addVIC);
  vicLeft->addStretch();
  auto* vicRight = new QVBoxLayout;
  vicRight->addWidget(listBoxHDMIVIC);
  vicRight->addWidget(removeVIC);
  vicLayout->addLayout(vicLeft);
  vicLayout->addLayout(vicRight);
  miscPage->addWidget(vicGroup);
  miscPage->addStretch();
  tabControlHDMIVideo->addTab(tabPageMisc, QStringLiteral("Misc."));

  tabPage3D = new QWidget;
  tabPage3D->setObjectName(QStringLiteral("tabPage3D"));
  auto* page3D = new QGridLayout(tabPage3D);
  auto* all = Group(tabPage3D, "groupBox3DStructAll", "3D Structure All");
  auto* allLayout = new QHBoxLayout(all);  // the flags beside "Present", so that the 3D page fits the tab
  checkBox3DStructPresent = Check(all, "checkBox3DStructPresent", "Present");
  allLayout->addWidget(checkBox3DStructPresent);
  groupBox3DFlags = Group(all, "groupBox3DFlags", "Flags");
  auto* flagsLayout = new QHBoxLayout(groupBox3DFlags);  // one row, so that the 3D page fits the tab
  checkBox3DFramePacking = Check(groupBox3DFlags, "checkBox3DFramePacking", "Frame packing");
  checkBox3DTopBottom = Check(groupBox3DFlags, "checkBox3DTopBottom", "Top-and-Bottom");
  checkBox3DSBS = Check(groupBox3DFlags, "checkBox3DSBS", "Side-by-Side(Half)");
  for (QCheckBox* b : {checkBox3DFramePacking, checkBox3DTopBottom, checkBox3DSBS}) flagsLayout->addWidget(b);
  allLayout->addWidget(groupBox3DFlags);
  page3D->addWidget(all, 0, 0, 1, 2);
  groupBox3DMask = Group(tabPage3D, "groupBox3DMask", "3D Mask");
  auto* maskLayout = new QVBoxLayout(groupBox3DMask);
  checkBox3DMaskPresent = Check(groupBox3DMask, "checkBox3DMaskPresent", "Present");
  maskLayout->addWidget(checkBox3DMaskPresent);
  auto* maskRow = new QHBoxLayout;
  maskRow->addWidget(new QLabel(QStringLiteral("0x"), groupBox3DMask));
  textBox3DMask = new QLineEdit(QStringLiteral("0000"), groupBox3DMask);
  textBox3DMask->setObjectName(QStringLiteral("textBox3DMask"));
  textBox3DMask->setMaxLength(4);
  textBox3DMask->setFixedWidth(textBox3DMask->fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")));
  installKeyFilter(textBox3DMask, KeyFilterKind::Hexa);
  textBox3DMask->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]*")), textBox3DMask));
  maskRow->addWidget(textBox3DMask);
  maskRow->addStretch();
  maskLayout->addLayout(maskRow);
  maskLayout->addStretch();
  page3D->addWidget(groupBox3DMask, 1, 1);
  auto* entries = Group(tabPage3D, "groupBox3DStructVIC", "3D Structure VIC");
  auto* entriesLayout = new QHBoxLayout(entries);
  auto* entriesLeft = new QFormLayout;
  entriesLeft->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  comboBoxVICStruct = new QComboBox(entries);
  comboBoxVICStruct->setObjectName(QStringLiteral("comboBoxVICStruct"));
  for (const StructureText& s : kStructures) comboBoxVICStruct->addItem(QLatin1String(s.Text), s.Code);
  numericUpDownVICOrder = Spin(entries, "numericUpDownVICOrder", 15);
  auto* add3D = new QPushButton(QStringLiteral("Add ->"), entries);
  add3D->setObjectName(QStringLiteral("buttonADDVIC"));
  entriesLeft->addRow(comboBoxVICStruct);
  entriesLeft->addRow(QStringLiteral("VIC order:"), numericUpDownVICOrder);
  entriesLeft->addRow(add3D);
  listBoxVIC3D = new QListWidget(entries);
  listBoxVIC3D->setObjectName(QStringLiteral("listBoxVIC3D"));
  auto* remove3D = new QPushButton(QStringLiteral("Remove"), entries);
  remove3D->setObjectName(QStringLiteral("buttonRemoveVIC3D"));
  auto* entriesRight = new QVBoxLayout;
  entriesRight->addWidget(listBoxVIC3D);
  entriesRight->addWidget(remove3D);
  entriesLayout->addLayout(entriesLeft);
  entriesLayout->addLayout(entriesRight);
  page3D->addWidget(entries, 1, 0);
  tabControlHDMIVideo->addTab(tabPage3D, QStringLiteral("3D"));
  tabControlH14b->addTab(tabPageHDMIVideo, QStringLiteral("HDMI Video"));
  layout->addStretch();
  // Tight margins and spacing, so that every page fits the tab without scrolling.
  PageLayout::TightAll(this, 3, 2);

  SetToolTip(textBoxIEEEId, QStringLiteral("24-bit IEEE Registration Identifier (0x000C03)"));
  const char* components = "ABCD";
  for (int i = 0; i < 4; ++i) {
    SetToolTip(numericUpDownPhysicalAddress[i],
               QStringLiteral("%1 component of Source Physical Address (A.B.C.D)").arg(QLatin1Char(components[i])));
  }
  SetToolTip(numericUpDownMaxTMDSClk,
             QStringLiteral("Indicates the maximum TMDS clock rate supported.\nMax rate = Max TMDS Clock * 5MHz"));
  SetToolTip(mMisc1Flags_O[0], QStringLiteral("Indicates if the Sink support at least one function that uses "
                                              "information carried by the ACP, ISRC1 or ISRC2 packets"));
  SetToolTip(mMisc1Flags_O[1], QStringLiteral("48 bits/pixel (16 bits/color) support"));
  SetToolTip(mMisc1Flags_O[2], QStringLiteral("36 bits/pixel (12 bits/color) support"));
  SetToolTip(mMisc1Flags_O[3], QStringLiteral("30 bits/pixel (10 bits/color) support"));
  SetToolTip(mMisc1Flags_O[4], QStringLiteral("YCbCr 4:4:4 in Deep Color modes support"));
  SetToolTip(mMisc1Flags_O[5], QStringLiteral("DVI dual-link operation support"));
  SetToolTip(mContentTypes_O[0], QStringLiteral("The sink device can pass the pixel data without filtering and analog "
                                                "reconstruction because adjacent pixels are completely independent and "
                                                "should not interact"));
  SetToolTip(mContentTypes_O[1], QStringLiteral("The sink device has specific processing for still pictures"));
  SetToolTip(mContentTypes_O[2], QStringLiteral("The sink device has specific processing for cinema content"));
  SetToolTip(mContentTypes_O[3],
             QStringLiteral("The sink device has specific processing mode with low Audio and Video latency"));
  const QString interlaced = QStringLiteral(" when receiving an interlaced video format");
  SetToolTip(numericUpDownVideoLatency, kLatencyTip.arg(QString(), QStringLiteral("video")));
  SetToolTip(numericUpDownAudioLatency, kLatencyTip.arg(QString(), QStringLiteral("audio")));
  SetToolTip(numericUpDownVideoIntLatency, kLatencyTip.arg(interlaced, QStringLiteral("video")));
  SetToolTip(numericUpDownAudioIntLatency, kLatencyTip.arg(interlaced, QStringLiteral("audio")));
  SetToolTip(comboBoxImageSize,
             QStringLiteral("Indicates additional properties of the values in the Image Size area in the EDID"));
  SetToolTip(listBoxHDMIVIC, QStringLiteral("Video formats list which are supported by the Sink"));
  SetToolTip(checkBox3DFramePacking, QStringLiteral("Indicates if the Sink supports Frame packing 3D formats for all "
                                                    "of the VICs listed in the first 16 entries in the EDID"));
  SetToolTip(checkBox3DTopBottom, QStringLiteral("Indicates if the Sink supports Top-and-Bottom 3D formats for all of "
                                                 "the VICs listed in the first 16 entries in the EDID"));
  SetToolTip(checkBox3DSBS, QStringLiteral("Indicates if the Sink supports Side-by-Side (Half) with horizontal "
                                           "sub-sampling 3D formats for all of the VICs listed in the first 16 "
                                           "entries in the EDID"));
  SetToolTip(textBox3DMask, QStringLiteral("Where a bit is set in the mask, for the corresponding VIC within the first "
                                           "16 entries in the EDID, the Sink indicates 3D support as designated by "
                                           "the 3D Structure All field"));
  SetToolTip(numericUpDownVICOrder,
             QStringLiteral("The value of this field is a pointer to a particular VIC in the EDID based on the order "
                            "in which the VICs are stored in the EDID.\nThe value 0 corresponds to the first VCI in the "
                            "EDID, and the remaining values point to the rest of the first 15 VIC entries in the EDID "
                            "in corresponding order"));
  SetToolTip(listBoxVIC3D, QStringLiteral("3D capability list for the corresponding VIC code"));

  // Field widgets: each edits its own bits.
  for (int i = 0; i < 4; ++i) {
    ConnectSpin(numericUpDownPhysicalAddress[i], [i](H14bVSDBFields& f, int v) {
      SetVSDBBits(f.Address_UB[i / 2], (i % 2) == 0 ? 0xF0 : 0x0F, static_cast<uint8_t>(v));
    });
  }
  for (std::size_t i = 0; i < kMisc1Masks.size(); ++i) ConnectFlag(mMisc1Flags_O[i], &H14bVSDBFields::Misc1_UB, kMisc1Masks[i]);
  for (std::size_t i = 0; i < kContentMasks.size(); ++i) {
    ConnectFlag(mContentTypes_O[i], &H14bVSDBFields::Misc2_UB, kContentMasks[i]);
  }
  ConnectSpin(numericUpDownMaxTMDSClk, [](H14bVSDBFields& f, int v) { f.MaxTMDSClock_UB = static_cast<uint8_t>(v); });
  ConnectSpin(numericUpDownVideoLatency, [](H14bVSDBFields& f, int v) { f.Latency_UB[0] = static_cast<uint8_t>(v); });
  ConnectSpin(numericUpDownAudioLatency, [](H14bVSDBFields& f, int v) { f.Latency_UB[1] = static_cast<uint8_t>(v); });
  ConnectSpin(numericUpDownVideoIntLatency,
              [](H14bVSDBFields& f, int v) { f.InterlacedLatency_UB[0] = static_cast<uint8_t>(v); });
  ConnectSpin(numericUpDownAudioIntLatency,
              [](H14bVSDBFields& f, int v) { f.InterlacedLatency_UB[1] = static_cast<uint8_t>(v); });
  connect(comboBoxImageSize, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (mEvenDisabled_b || index < 0) return;
    ApplyEdit([index](H14bVSDBFields& f) { SetVSDBBits(f.Video_UB, kImageSizeMask, static_cast<uint8_t>(index)); });
  });
  ConnectFlag(checkBox3DSBS, nullptr, 0);
  ConnectFlag(checkBox3DTopBottom, nullptr, 0);
  ConnectFlag(checkBox3DFramePacking, nullptr, 0);

  ConnectCheck(checkBoxMisc1, &CEAH14bVSDB::checkBoxMisc1_CheckedChanged);
  ConnectCheck(checkBoxTMDS, &CEAH14bVSDB::checkBoxTMDS_CheckedChanged);
  ConnectCheck(checkBoxMisc2, &CEAH14bVSDB::checkBoxMisc2_CheckedChanged);
  ConnectCheck(checkBoxLatency, &CEAH14bVSDB::checkBoxLatency_CheckedChanged);
  ConnectCheck(checkBoxInterlacedLatency, &CEAH14bVSDB::checkBoxInterlacedLatency_CheckedChanged);
  ConnectCheck(checkBoxHDMIVideo, &CEAH14bVSDB::checkBoxHDMIVideo_CheckedChanged);
  ConnectCheck(checkBox3DPresent, &CEAH14bVSDB::checkBox3DPresent_CheckedChanged);
  ConnectCheck(checkBox3DStructPresent, &CEAH14bVSDB::checkBox3DStructPresent_CheckedChanged);
  ConnectCheck(checkBox3DMaskPresent, &CEAH14bVSDB::checkBox3DMaskPresent_CheckedChanged);
  connect(addVIC, &QPushButton::clicked, this, &CEAH14bVSDB::buttonAddHDMIVIC_Click);
  connect(removeVIC, &QPushButton::clicked, this, &CEAH14bVSDB::buttonRemoveHDMIVIC_Click);
  connect(add3D, &QPushButton::clicked, this, &CEAH14bVSDB::buttonADDVIC_Click);
  connect(remove3D, &QPushButton::clicked, this, &CEAH14bVSDB::buttonRemoveVIC3D_Click);
  connect(textBox3DMask, &QLineEdit::textChanged, this, &CEAH14bVSDB::textBox3DMask_TextChanged);

  // A new editor stands for the default element (65 03 0C 00 00 00) until it is refreshed.
  _CEAVENDORSPECBLOCK fresh{};
  DefaultH14bVendorSpecBlock(&fresh);
  mFields_X = DecodeH14bVSDB(fresh);
  const FlagGuard silent(mEvenDisabled_b);
  ShowFields();
}

void CEAH14bVSDB::ConnectCheck(QCheckBox* box, void (CEAH14bVSDB::*handler)(bool)) {
  connect(box, &QCheckBox::toggled, this, [this, handler](bool checked) {
    if (mEvenDisabled_b) return;
    (this->*handler)(checked);
  });
}

void CEAH14bVSDB::ConnectFlag(QCheckBox* box, uint8_t H14bVSDBFields::*byte, uint8_t mask) {
  connect(box, &QCheckBox::toggled, this, [this, box, byte, mask](bool on) {
    if (mEvenDisabled_b) return;
    if (byte != nullptr) {
      ApplyEdit([byte, mask, on](H14bVSDBFields& f) { SetVSDBBit(f.*byte, mask, on); });
    } else if (box == checkBox3DSBS) {
      ApplyEdit([on](H14bVSDBFields& f) { SetVSDBBit(f.Structure3DAll_UB[0], 0x01, on); });
    } else if (box == checkBox3DTopBottom) {
      ApplyEdit([on](H14bVSDBFields& f) { SetVSDBBit(f.Structure3DAll_UB[1], 0x40, on); });
    } else {
      ApplyEdit([on](H14bVSDBFields& f) { SetVSDBBit(f.Structure3DAll_UB[1], 0x01, on); });
    }
  });
}

void CEAH14bVSDB::ConnectSpin(QSpinBox* box, const std::function<void(H14bVSDBFields&, int)>& set) {
  connect(box, &QSpinBox::valueChanged, this, [this, set](int value) {
    if (mEvenDisabled_b) return;
    ApplyEdit([set, value](H14bVSDBFields& f) { set(f, value); });
  });
}

void CEAH14bVSDB::FillControls() {
  const _CEAVENDORSPECBLOCK* element = Element(&_CEAEXTENSION::pVendorSpecBlock_X);
  if (element == nullptr) return;
  mFields_X = DecodeH14bVSDB(*element);
  mDataBlockSize_UB = element->Length_UB;
  ShowFields();
}

void CEAH14bVSDB::WriteControls() {
  _CEAVENDORSPECBLOCK* element = Element(&_CEAEXTENSION::pVendorSpecBlock_X);
  if (element == nullptr) return;
  H14bVSDBFields next = mFields_X;
  if (mPendingEdit_O) mPendingEdit_O(next);
  if (!EncodeH14bVSDB(next, element)) return;
  mFields_X = next;
  mDataBlockSize_UB = element->Length_UB;
}

void CEAH14bVSDB::ApplyEdit(const Edit& edit) {
  if (mEvenDisabled_b || Element(&_CEAEXTENSION::pVendorSpecBlock_X) == nullptr) return;
  H14bVSDBFields next = mFields_X;
  edit(next);
  const int length = H14bVSDBLength(next);
  const int growth = length - mDataBlockSize_UB;
  if (length < 0 || (growth > 0 && (length > kH14bEditorMaxLength || !HasEmptySpace(static_cast<uint8_t>(growth))))) {
    ShowNoEmptySpace();
  } else {
    mPendingEdit_O = edit;
    RefreshEDIDStructure();
    mPendingEdit_O = nullptr;
  }
  // The widgets follow the fields: a refused box is unchecked again, cascades show.
  const FlagGuard silent(mEvenDisabled_b);
  ShowFields();
}

void CEAH14bVSDB::ShowFields() {
  const H14bVSDBFields& f = mFields_X;
  numericUpDownPhysicalAddress[0]->setValue(f.Address_UB[0] >> 4);
  numericUpDownPhysicalAddress[1]->setValue(f.Address_UB[0] & 15);
  numericUpDownPhysicalAddress[2]->setValue(f.Address_UB[1] >> 4);
  numericUpDownPhysicalAddress[3]->setValue(f.Address_UB[1] & 15);
  SetChecked(checkBoxMisc1, f.Misc1_b);
  SetChecked(checkBoxTMDS, f.Misc1_b && f.TMDS_b);
  SetChecked(checkBoxMisc2, f.Misc1_b && f.TMDS_b && f.Misc2_b);
  for (std::size_t i = 0; i < kMisc1Masks.size(); ++i) SetChecked(mMisc1Flags_O[i], VSDBBit(f.Misc1_UB, kMisc1Masks[i]));
  numericUpDownMaxTMDSClk->setValue(f.MaxTMDSClock_UB);
  for (std::size_t i = 0; i < kContentMasks.size(); ++i) {
    SetChecked(mContentTypes_O[i], VSDBBit(f.Misc2_UB, kContentMasks[i]));
  }
  SetChecked(checkBoxLatency, f.Latency());
  SetChecked(checkBoxInterlacedLatency, VSDBBit(f.Misc2_UB, kH14bInterlacedLatencyBit));
  numericUpDownVideoLatency->setValue(f.Latency_UB[0]);
  numericUpDownAudioLatency->setValue(f.Latency_UB[1]);
  numericUpDownVideoIntLatency->setValue(f.InterlacedLatency_UB[0]);
  numericUpDownAudioIntLatency->setValue(f.InterlacedLatency_UB[1]);
  SetChecked(checkBoxHDMIVideo, f.HDMIVideo());
  SetChecked(checkBox3DPresent, VSDBBit(f.Video_UB, kH14b3DPresentBit));
  comboBoxImageSize->setCurrentIndex(VSDBBits(f.Video_UB, kImageSizeMask));
  listBoxHDMIVIC->clear();
  for (uint8_t code : f.HDMIVIC) listBoxHDMIVIC->addItem(HDMIVICText(code));
  SetChecked(checkBox3DStructPresent, f.Structure3DAllPresent());
  SetChecked(checkBox3DSBS, VSDBBit(f.Structure3DAll_UB[0], 0x01));
  SetChecked(checkBox3DTopBottom, VSDBBit(f.Structure3DAll_UB[1], 0x40));
  SetChecked(checkBox3DFramePacking, VSDBBit(f.Structure3DAll_UB[1], 0x01));
  SetChecked(checkBox3DMaskPresent, f.Mask3DPresent());
  const uint32_t mask = (static_cast<uint32_t>(f.Mask3D_UB[0]) << 8) | f.Mask3D_UB[1];
  bool ok = false;
  // The box keeps what is being typed while its value is the field's.
  if (textBox3DMask->text().toUInt(&ok, 16) != mask || !ok || textBox3DMask->text().isEmpty()) {
    textBox3DMask->setText(QStringLiteral("%1").arg(mask, 4, 16, QLatin1Char('0')).toUpper());
  }
  listBoxVIC3D->clear();
  for (const H14b3DEntry& entry : f.Entries3D) listBoxVIC3D->addItem(Entry3DText(entry));
  UpdateEnabling();
}

void CEAH14bVSDB::UpdateEnabling() {
  const bool misc1 = checkBoxMisc1->isChecked();
  const bool tmds = misc1 && checkBoxTMDS->isChecked();
  const bool misc2 = tmds && checkBoxMisc2->isChecked();
  const bool latency = misc2 && checkBoxLatency->isChecked();
  for (QCheckBox* b : mMisc1Flags_O) b->setEnabled(misc1);
  checkBoxTMDS->setEnabled(misc1);
  numericUpDownMaxTMDSClk->setEnabled(tmds);
  checkBoxMisc2->setEnabled(tmds);
  tabControlH14b->setTabVisible(tabControlH14b->indexOf(tabPageHDMIVideo), misc2);
  groupBoxLatency->setEnabled(misc2);
  for (QCheckBox* b : mContentTypes_O) b->setEnabled(misc2);
  numericUpDownVideoLatency->setEnabled(latency);
  numericUpDownAudioLatency->setEnabled(latency);
  groupBoxInterlacedLatency->setEnabled(latency);
  const bool interlaced = latency && checkBoxInterlacedLatency->isChecked();
  numericUpDownVideoIntLatency->setEnabled(interlaced);
  numericUpDownAudioIntLatency->setEnabled(interlaced);
  const bool video = checkBoxHDMIVideo->isChecked();
  tabControlHDMIVideo->setEnabled(video);
  checkBox3DPresent->setEnabled(video);
  tabControlHDMIVideo->setTabVisible(tabControlHDMIVideo->indexOf(tabPage3D), checkBox3DPresent->isChecked());
  const bool all = checkBox3DStructPresent->isChecked();
  groupBox3DFlags->setEnabled(all);
  groupBox3DMask->setEnabled(all);
  textBox3DMask->setEnabled(all && checkBox3DMaskPresent->isChecked());
}

// Switching a part off unchecks the parts that stand behind it; their values stay for later.
void CEAH14bVSDB::checkBoxMisc1_CheckedChanged(bool checked) {
  ApplyEdit([checked](H14bVSDBFields& f) {
    f.Misc1_b = checked;
    if (checked) return;
    f.TMDS_b = f.Misc2_b = false;
    SetVSDBBit(f.Misc2_UB, kH14bLatencyBit | kH14bInterlacedLatencyBit, false);
  });
}

void CEAH14bVSDB::checkBoxTMDS_CheckedChanged(bool checked) {
  ApplyEdit([checked](H14bVSDBFields& f) {
    f.TMDS_b = checked;
    if (checked) return;
    f.Misc2_b = false;
    SetVSDBBit(f.Misc2_UB, kH14bLatencyBit | kH14bInterlacedLatencyBit, false);
  });
}

void CEAH14bVSDB::checkBoxMisc2_CheckedChanged(bool checked) {
  ApplyEdit([checked](H14bVSDBFields& f) {
    f.Misc2_b = checked;
    if (!checked) SetVSDBBit(f.Misc2_UB, kH14bLatencyBit | kH14bInterlacedLatencyBit, false);
  });
}

void CEAH14bVSDB::checkBoxLatency_CheckedChanged(bool checked) {
  ApplyEdit([checked](H14bVSDBFields& f) {
    SetVSDBBit(f.Misc2_UB, kH14bLatencyBit, checked);
    if (!checked) SetVSDBBit(f.Misc2_UB, kH14bInterlacedLatencyBit, false);
  });
}

void CEAH14bVSDB::checkBoxInterlacedLatency_CheckedChanged(bool checked) {
  ApplyEdit([checked](H14bVSDBFields& f) { SetVSDBBit(f.Misc2_UB, kH14bInterlacedLatencyBit, checked); });
}

void CEAH14bVSDB::checkBoxHDMIVideo_CheckedChanged(bool checked) {
  ApplyEdit([checked](H14bVSDBFields& f) { SetVSDBBit(f.Misc2_UB, kH14bHDMIVideoBit, checked); });
}

void CEAH14bVSDB::checkBox3DPresent_CheckedChanged(bool checked) {
  ApplyEdit([checked](H14bVSDBFields& f) { SetVSDBBit(f.Video_UB, kH14b3DPresentBit, checked); });
}

void CEAH14bVSDB::checkBox3DStructPresent_CheckedChanged(bool checked) {
  const bool mask = checkBox3DMaskPresent->isChecked();
  ApplyEdit([checked, mask](H14bVSDBFields& f) {
    SetVSDBBits(f.Video_UB, kMultiMask, static_cast<uint8_t>(checked ? (mask ? 2 : 1) : 0));
  });
}

void CEAH14bVSDB::checkBox3DMaskPresent_CheckedChanged(bool checked) {
  ApplyEdit([checked](H14bVSDBFields& f) {
    if (f.Structure3DAllPresent()) SetVSDBBits(f.Video_UB, kMultiMask, static_cast<uint8_t>(checked ? 2 : 1));
  });
}

void CEAH14bVSDB::textBox3DMask_TextChanged(const QString& text) {
  if (mEvenDisabled_b) return;
  if (text.isEmpty()) {
    const FlagGuard silent(mEvenDisabled_b);
    textBox3DMask->setText(QStringLiteral("0000"));
  }
  bool ok = false;
  const uint32_t mask = textBox3DMask->text().toUInt(&ok, 16);
  if (!ok) return;
  ApplyEdit([mask](H14bVSDBFields& f) {
    f.Mask3D_UB[0] = static_cast<uint8_t>(mask >> 8);
    f.Mask3D_UB[1] = static_cast<uint8_t>(mask & 0xFF);
  });
}

void CEAH14bVSDB::buttonAddHDMIVIC_Click() {
  if (mFields_X.HDMIVIC.size() >= kH14bMaxHDMIVIC) {
    ShowNoEmptySpace();
    return;
  }
  const auto code = static_cast<uint8_t>(comboBoxHDMIVIC->currentIndex() + 1);
  ApplyEdit([code](H14bVSDBFields& f) { f.HDMIVIC.push_back(code); });
}

void CEAH14bVSDB::buttonRemoveHDMIVIC_Click() {
  const int row = listBoxHDMIVIC->currentRow();
  if (row < 0 || listBoxHDMIVIC->selectedItems().isEmpty() || static_cast<std::size_t>(row) >= mFields_X.HDMIVIC.size()) {
    return;
  }
  ApplyEdit([row](H14bVSDBFields& f) { f.HDMIVIC.erase(f.HDMIVIC.begin() + row); });
}

void CEAH14bVSDB::buttonADDVIC_Click() {
  H14b3DEntry entry;
  const auto structure = static_cast<uint8_t>(comboBoxVICStruct->currentData().toUInt());
  entry.Code_UB = static_cast<uint8_t>((numericUpDownVICOrder->value() << 4) | structure);
  entry.HasDetail_b = structure >= kH14bDetailStructure;
  entry.Detail_UB = entry.HasDetail_b ? kH14bNewDetail : 0;
  ApplyEdit([entry](H14bVSDBFields& f) { f.Entries3D.push_back(entry); });
}

void CEAH14bVSDB::buttonRemoveVIC3D_Click() {
  const int row = listBoxVIC3D->currentRow();
  if (row < 0 || listBoxVIC3D->selectedItems().isEmpty() || static_cast<std::size_t>(row) >= mFields_X.Entries3D.size()) {
    return;
  }
  ApplyEdit([row](H14bVSDBFields& f) { f.Entries3D.erase(f.Entries3D.begin() + row); });
}
