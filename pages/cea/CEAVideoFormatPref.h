#pragma once

#include <QList>
#include <array>

#include "cea/codec/cea_vic_table.h"
#include "pages/cea/CEABlockEditor.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;

// The editor of a video format preference data block: the short video references in order of
// preference, each a VIC or one of the extension's detailed timings. The working list is the
// source of every write; it is rebuilt from the element at every refresh.
class CEAVideoFormatPref : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEAVideoFormatPref(const CEAEditorArgs& args, QWidget* parent = nullptr);

  void comboBoxVIC_SelectedIndexChanged();
  void numericUpDownVIC_ValueChanged();
  void buttonAddVIC_Click();
  void buttonAddDTD_Click();
  void buttonRemove_Click();
  void buttonUp_Click();
  void buttonDown_Click();

  // The text of an SVR in the list, as the add commands and the refresh give it.
  QString EntryText(int svr) const;

  const std::array<VICListVideoFormats, kVICListSize>& mVICListVideoFormats_array = kVICListVideoFormats;

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  // Appends one SVR with its text unless the list or the block is full; then writes.
  void Append(int svr, const QString& text);
  void Swap(int from, int to);
  void UpdateListButtons();

  QList<int> mVFPList_O;
  QListWidget* mpList = nullptr;
  QPushButton* mpRemove = nullptr;
  QPushButton* mpUp = nullptr;
  QPushButton* mpDown = nullptr;
  QComboBox* mpVICLabel = nullptr;
  QSpinBox* mpVIC = nullptr;
  int mAcceptedVIC_i = 1;  // the last code the VIC box took
  QSpinBox* mpDTD = nullptr;
};
