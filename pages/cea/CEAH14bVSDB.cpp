/*
 * Edits one HDMI vendor-specific data block through a decoded set of fields rather than its raw
 * bytes. A widget signal becomes a small edit function, which ApplyEdit runs on a copy of the
 * fields; the copy is measured, encoded into the record's element and only then kept. Afterwards
 * the widgets are filled again from the fields, so the fields are the one source and the widgets
 * merely mirror them. Because filling widgets fires the same signals as a user's click,
 * mEvenDisabled_b has to be set during a refill.
 */
#include "pages/cea/CEAH14bVSDB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "pages/cea/CEAH14bVSDBFieldTable.h"
#include "widgets/FlagGuard.h"

namespace {

// Bits 4 and 3 of Video_UB. The combo box index is the stored code itself, so its entries must
// stay in code order: index 2 is stored as 0x10.
constexpr uint8_t kImageSizeMask = 0x18;
// Bits 6 and 5 of Video_UB, used here with three codes: 0 for no 3D_Structure_ALL, 1 (0x20) for
// the flags alone, 2 (0x40) for the flags with the mask.
constexpr uint8_t kMultiMask = 0x60;

// HDMI VIC codes without a name keep a line of their own, so the list and the box stay in step.
QString HDMIVICText(uint8_t code) {
  // The range test comes before the subtraction: code 0 would otherwise index before the array and
  // code 5 past its end. Code 5 reads "HDMI VIC 5".
  if (code >= 1 && code <= 4) return QString::fromLatin1(kH14bHDMIVICTexts[code - 1]);
  return QStringLiteral("HDMI VIC %1").arg(code);
}

// Order 2 with structure 6 reads "VIC 2 Top-and-Bottom". A structure code that the table doesn't
// name is shown by its number, so every entry still gets its list line.
QString Entry3DText(const H14b3DEntry& entry) {
  for (const H14bStructureText& s : kH14bStructures) {
    if (s.Code == entry.Structure()) return QStringLiteral("VIC %1 %2").arg(entry.Order()).arg(QLatin1String(s.Text));
  }
  return QStringLiteral("VIC %1 Structure %2").arg(entry.Order()).arg(entry.Structure());
}

void SetChecked(QCheckBox* box, bool on) { box->setChecked(on); }

}  // namespace

CEAH14bVSDB::CEAH14bVSDB(const CEAEditorArgs& args, QWidget* parent) : CEABlockEditor(args, parent) {
  // The pages come first, because ConnectFields dereferences the boxes and indexes both box
  // vectors by table row.
  BuildPages();
  ConnectFields();
  // A new editor stands for the default element (65 03 0C 00 00 00) until it is refreshed.
  _CEAVENDORSPECBLOCK fresh{};
  DefaultH14bVendorSpecBlock(&fresh);
  mFields_X = DecodeH14bVSDB(fresh);
  // The signals are already connected, so without the guard the first fill would run the edit
  // handlers.
  const FlagGuard silent(mEvenDisabled_b);
  ShowFields();
}

void CEAH14bVSDB::ConnectFields() {
  // The table boxes: each edits its own bits.
  for (std::size_t i = 0; i < kH14bValues.size(); ++i) {
    // The lambda keeps a reference to the row past the end of the loop. That holds because the
    // table has static storage; a copy local to the loop would dangle.
    const H14bValueRow& row = kH14bValues[i];
    connect(mValueBoxes_O[i], &QSpinBox::valueChanged, this, [this, &row](int value) {
      if (mEvenDisabled_b) return;
      ApplyEdit([&row, value](H14bVSDBFields& f) {
        // The mask limits the write to this box's bits: address box B, mask 0x0F, leaves A in the
        // upper half of the same byte.
        SetVSDBBits(H14bByteOf(f, row.Byte), row.Mask, static_cast<uint8_t>(value));
      });
    });
  }
  for (std::size_t i = 0; i < kH14bFlags.size(); ++i) {
    const H14bFlagRow& row = kH14bFlags[i];
    connect(mFlagBoxes_O[i], &QCheckBox::toggled, this, [this, &row](bool on) {
      if (mEvenDisabled_b) return;
      ApplyEdit([&row, on](H14bVSDBFields& f) { SetVSDBBit(H14bByteOf(f, row.Byte), row.Mask, on); });
    });
  }
  connect(comboBoxImageSize, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Qt reports index -1 when a combo box loses its selection; cast to uint8_t it would become
    // 255.
    if (mEvenDisabled_b || index < 0) return;
    ApplyEdit([index](H14bVSDBFields& f) { SetVSDBBits(f.Video_UB, kImageSizeMask, static_cast<uint8_t>(index)); });
  });

  ConnectCheck(checkBoxMisc1, &CEAH14bVSDB::checkBoxMisc1_CheckedChanged);
  ConnectCheck(checkBoxTMDS, &CEAH14bVSDB::checkBoxTMDS_CheckedChanged);
  ConnectCheck(checkBoxMisc2, &CEAH14bVSDB::checkBoxMisc2_CheckedChanged);
  ConnectCheck(checkBoxLatency, &CEAH14bVSDB::checkBoxLatency_CheckedChanged);
  ConnectCheck(checkBoxInterlacedLatency, &CEAH14bVSDB::checkBoxInterlacedLatency_CheckedChanged);
  ConnectCheck(checkBoxHDMIVideo, &CEAH14bVSDB::checkBoxHDMIVideo_CheckedChanged);
  ConnectCheck(checkBox3DPresent, &CEAH14bVSDB::checkBox3DPresent_CheckedChanged);
  ConnectCheck(checkBox3DStructPresent, &CEAH14bVSDB::checkBox3DStructPresent_CheckedChanged);
  ConnectCheck(checkBox3DMaskPresent, &CEAH14bVSDB::checkBox3DMaskPresent_CheckedChanged);
  connect(buttonAddHDMIVIC, &QPushButton::clicked, this, &CEAH14bVSDB::buttonAddHDMIVIC_Click);
  connect(buttonRemoveHDMIVIC, &QPushButton::clicked, this, &CEAH14bVSDB::buttonRemoveHDMIVIC_Click);
  connect(buttonADDVIC, &QPushButton::clicked, this, &CEAH14bVSDB::buttonADDVIC_Click);
  connect(buttonRemoveVIC3D, &QPushButton::clicked, this, &CEAH14bVSDB::buttonRemoveVIC3D_Click);
  // Connected directly, not through a guarded lambda, so the handler tests mEvenDisabled_b itself.
  connect(textBox3DMask, &QLineEdit::textChanged, this, &CEAH14bVSDB::textBox3DMask_TextChanged);
}

// Puts the test for silent refills in one place for the nine presence boxes, so their handlers run
// only for real changes.
void CEAH14bVSDB::ConnectCheck(QCheckBox* box, void (CEAH14bVSDB::*handler)(bool)) {
  connect(box, &QCheckBox::toggled, this, [this, handler](bool checked) {
    if (mEvenDisabled_b) return;
    (this->*handler)(checked);
  });
}

void CEAH14bVSDB::FillControls() {
  const _CEAVENDORSPECBLOCK* element = Element(&_CEAEXTENSION::pVendorSpecBlock_X);
  // Without an element the fields, the length and the widgets stay as they were.
  if (element == nullptr) return;
  mFields_X = DecodeH14bVSDB(*element);
  // ApplyEdit passes this length on as the old size of the block, so it has to match the element
  // after each read and write.
  mDataBlockSize_UB = element->Length_UB;
  ShowFields();
}

// Writes the fields, not the widget states, since each accepted edit has already reached the
// fields.
void CEAH14bVSDB::WriteControls() { WriteFields(mFields_X); }

void CEAH14bVSDB::WriteFields(const H14bVSDBFields& fields) {
  _CEAVENDORSPECBLOCK* element = Element(&_CEAEXTENSION::pVendorSpecBlock_X);
  // When encoding fails, the old fields and length are kept, and the refill in ApplyEdit puts the
  // old values back on screen.
  if (element == nullptr || !EncodeH14bVSDB(fields, element)) return;
  mFields_X = fields;
  mDataBlockSize_UB = element->Length_UB;
}

void CEAH14bVSDB::ApplyEdit(const Edit& edit) {
  if (mEvenDisabled_b || Element(&_CEAEXTENSION::pVendorSpecBlock_X) == nullptr) return;
  // The edit works on a copy, so its new length can be measured before anything is written, and a
  // refusal has nothing to undo in mFields_X.
  H14bVSDBFields next = mFields_X;
  edit(next);
  // The callback holds `next` by reference and is therefore valid only during this call; it must
  // not be stored or queued.
  RefreshEDIDStructureResized(mDataBlockSize_UB, H14bVSDBLength(next), kH14bEditorMaxLength,
                              [this, &next] { WriteFields(next); });
  // The widgets follow the fields: a refused box is unchecked again, cascades show.
  const FlagGuard silent(mEvenDisabled_b);
  ShowFields();
}

// Needs mEvenDisabled_b set while it runs, or each box it changes would start an edit of its own.
void CEAH14bVSDB::ShowFields() {
  const H14bVSDBFields& f = mFields_X;
  ShowPart(H14bPart::Address);
  SetChecked(checkBoxMisc1, f.Misc1_b);
  // Each presence box also needs those before it, so a part never shows as present behind an
  // absent one.
  SetChecked(checkBoxTMDS, f.Misc1_b && f.TMDS_b);
  SetChecked(checkBoxMisc2, f.Misc1_b && f.TMDS_b && f.Misc2_b);
  ShowPart(H14bPart::Misc1);
  ShowPart(H14bPart::TMDS);
  ShowPart(H14bPart::ContentType);
  SetChecked(checkBoxLatency, f.Latency());
  SetChecked(checkBoxInterlacedLatency, VSDBBit(f.Misc2_UB, kH14bInterlacedLatencyBit));
  ShowPart(H14bPart::Latency);
  ShowPart(H14bPart::InterlacedLatency);
  SetChecked(checkBoxHDMIVideo, f.HDMIVideo());
  SetChecked(checkBox3DPresent, VSDBBit(f.Video_UB, kH14b3DPresentBit));
  comboBoxImageSize->setCurrentIndex(VSDBBits(f.Video_UB, kImageSizeMask));
  // The list is rebuilt in vector order, so a list row is also the index that the remove handler
  // erases. The rebuild drops the current row, and the user has to select again after an edit.
  listBoxHDMIVIC->clear();
  for (uint8_t code : f.HDMIVIC) listBoxHDMIVIC->addItem(HDMIVICText(code));
  SetChecked(checkBox3DStructPresent, f.Structure3DAllPresent());
  ShowPart(H14bPart::Structure3DAll);
  SetChecked(checkBox3DMaskPresent, f.Mask3DPresent());
  // The first byte is the high one: 0x12 and 0x34 give 0x1234.
  const uint32_t mask = (static_cast<uint32_t>(f.Mask3D_UB[0]) << 8) | f.Mask3D_UB[1];
  bool ok = false;
  // The box keeps what is being typed while its value is the field's.
  if (textBox3DMask->text().toUInt(&ok, 16) != mask || !ok || textBox3DMask->text().isEmpty()) {
    // Typing "1F" already equals the field value 0x001F and is left alone; rewriting it as "001F"
    // at every key would disturb the typing.
    textBox3DMask->setText(QStringLiteral("%1").arg(mask, 4, 16, QLatin1Char('0')).toUpper());
  }
  listBoxVIC3D->clear();
  for (const H14b3DEntry& entry : f.Entries3D) listBoxVIC3D->addItem(Entry3DText(entry));
  // Has to come last, as it reads the check boxes set above.
  UpdateEnabling();
}

void CEAH14bVSDB::ShowPart(H14bPart part) {
  const H14bVSDBFields& f = mFields_X;
  for (std::size_t row : H14bRowsOf(kH14bValues, part)) {
    // Table row and box vector share one index, so the boxes must be built in table order.
    mValueBoxes_O[row]->setValue(VSDBBits(H14bByteOf(f, kH14bValues[row].Byte), kH14bValues[row].Mask));
  }
  for (std::size_t row : H14bRowsOf(kH14bFlags, part)) {
    SetChecked(mFlagBoxes_O[row], VSDBBit(H14bByteOf(f, kH14bFlags[row].Byte), kH14bFlags[row].Mask));
  }
}

void CEAH14bVSDB::EnablePart(H14bPart part, bool on) {
  for (std::size_t row : H14bRowsOf(kH14bValues, part)) mValueBoxes_O[row]->setEnabled(on);
  for (std::size_t row : H14bRowsOf(kH14bFlags, part)) mFlagBoxes_O[row]->setEnabled(on);
}

// Follows the chain Misc1, TMDS, Misc2, latency, interlaced latency: each step is on only if the
// one before it is. With TMDS unchecked, Misc2 and both latency parts are disabled and the video
// tab is hidden, whatever their own boxes say.
void CEAH14bVSDB::UpdateEnabling() {
  const bool misc1 = checkBoxMisc1->isChecked();
  const bool tmds = misc1 && checkBoxTMDS->isChecked();
  const bool misc2 = tmds && checkBoxMisc2->isChecked();
  const bool latency = misc2 && checkBoxLatency->isChecked();
  EnablePart(H14bPart::Misc1, misc1);
  checkBoxTMDS->setEnabled(misc1);
  EnablePart(H14bPart::TMDS, tmds);
  checkBoxMisc2->setEnabled(tmds);
  tabControlH14b->setTabVisible(tabControlH14b->indexOf(tabPageHDMIVideo), misc2);
  groupBoxLatency->setEnabled(misc2);
  EnablePart(H14bPart::ContentType, misc2);
  EnablePart(H14bPart::Latency, latency);
  groupBoxInterlacedLatency->setEnabled(latency);
  EnablePart(H14bPart::InterlacedLatency, latency && checkBoxInterlacedLatency->isChecked());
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
    // Both bits go in one mask and are cleared together, since the latency parts depend on the
    // Misc2 part.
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
    // Interlaced latency can't be declared without the plain latency fields.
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
  // Read before the edit, so that switching the structures on takes the mask box into account:
  // code 2 if it is checked, else 1.
  const bool mask = checkBox3DMaskPresent->isChecked();
  ApplyEdit([checked, mask](H14bVSDBFields& f) {
    SetVSDBBits(f.Video_UB, kMultiMask, static_cast<uint8_t>(checked ? (mask ? 2 : 1) : 0));
  });
}

void CEAH14bVSDB::checkBox3DMaskPresent_CheckedChanged(bool checked) {
  ApplyEdit([checked](H14bVSDBFields& f) {
    // Has no effect while the code is 0, so the mask can't be declared without the structure
    // flags.
    if (f.Structure3DAllPresent()) SetVSDBBits(f.Video_UB, kMultiMask, static_cast<uint8_t>(checked ? 2 : 1));
  });
}

void CEAH14bVSDB::textBox3DMask_TextChanged(const QString& text) {
  if (mEvenDisabled_b) return;
  if (text.isEmpty()) {
    // Setting the text fires this handler again; the guard makes that inner call return at once,
    // and the outer one goes on to store 0.
    const FlagGuard silent(mEvenDisabled_b);
    textBox3DMask->setText(QStringLiteral("0000"));
  }
  bool ok = false;
  // Reads the box rather than `text`, which is still the empty string when the box was just reset.
  const uint32_t mask = textBox3DMask->text().toUInt(&ok, 16);
  if (!ok) return;
  ApplyEdit([mask](H14bVSDBFields& f) {
    f.Mask3D_UB[0] = static_cast<uint8_t>(mask >> 8);
    f.Mask3D_UB[1] = static_cast<uint8_t>(mask & 0xFF);
  });
}

void CEAH14bVSDB::buttonAddHDMIVIC_Click() {
  // The list has a limit of its own, tested here apart from the block length that ApplyEdit
  // checks.
  if (mFields_X.HDMIVIC.size() >= kH14bMaxHDMIVIC) {
    ShowNoEmptySpace();
    return;
  }
  // Codes start at 1 while the index starts at 0, so the first entry adds code 1.
  const auto code = static_cast<uint8_t>(comboBoxHDMIVIC->currentIndex() + 1);
  ApplyEdit([code](H14bVSDBFields& f) { f.HDMIVIC.push_back(code); });
}

void CEAH14bVSDB::buttonRemoveHDMIVIC_Click() {
  const int row = listBoxHDMIVIC->currentRow();
  // A list widget can have a current row with nothing selected, so both are tested before the row
  // is used as an index.
  if (row < 0 || listBoxHDMIVIC->selectedItems().isEmpty() || static_cast<std::size_t>(row) >= mFields_X.HDMIVIC.size()) {
    return;
  }
  ApplyEdit([row](H14bVSDBFields& f) { f.HDMIVIC.erase(f.HDMIVIC.begin() + row); });
}

void CEAH14bVSDB::buttonADDVIC_Click() {
  H14b3DEntry entry;
  // The code comes from the item's data because the structure codes (0, 6, 8) don't follow the
  // index.
  const auto structure = static_cast<uint8_t>(comboBoxVICStruct->currentData().toUInt());
  // The order takes the upper four bits and the structure the lower four: order 3 with structure 8
  // gives 0x38.
  entry.Code_UB = static_cast<uint8_t>((numericUpDownVICOrder->value() << 4) | structure);
  // Structures from kH14bDetailStructure upward carry a detail byte, which makes the entry one
  // byte longer in the block.
  entry.HasDetail_b = structure >= kH14bDetailStructure;
  entry.Detail_UB = entry.HasDetail_b ? kH14bNewDetail : 0;
  ApplyEdit([entry](H14bVSDBFields& f) { f.Entries3D.push_back(entry); });
}

void CEAH14bVSDB::buttonRemoveVIC3D_Click() {
  const int row = listBoxVIC3D->currentRow();
  if (row < 0 || listBoxVIC3D->selectedItems().isEmpty() || static_cast<std::size_t>(row) >= mFields_X.Entries3D.size()) {
    return;
  }
  // Later entries move up by one; the refill renumbers the list rows to match.
  ApplyEdit([row](H14bVSDBFields& f) { f.Entries3D.erase(f.Entries3D.begin() + row); });
}
