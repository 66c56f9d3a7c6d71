#pragma once

#include "pages/cea/CEABlockEditor.h"

class QListWidget;
class QPushButton;
class QSpinBox;

// The editor of a YCbCr 4:2:0 capability map data block: the positions of the SVDs that also
// support YCbCr 4:2:0, listed as numbers. The list is the source of every write: the map is
// rebuilt from it, and the list from the map at every refresh.
class CEAY420CapabilityMap : public CEABlockEditor {
  Q_OBJECT
public:
  explicit CEAY420CapabilityMap(const CEAEditorArgs& args, QWidget* parent = nullptr);

  void buttonAdd_Click();
  void buttonRemove_Click();

protected:
  void FillControls() override;
  void WriteControls() override;

private:
  // The map bytes the listed positions need: 0 for none, else (largest) / 8 + 1.
  int MapLengthOfList(int extra) const;

  QSpinBox* mpSVD = nullptr;
  QListWidget* mpList = nullptr;
  QPushButton* mpRemove = nullptr;
};
