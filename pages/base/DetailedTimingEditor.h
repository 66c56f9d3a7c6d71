#pragma once

#include <QWidget>

#include <array>

#include "edid/edid_detailed.h"
#include "widgets/InputCheck.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class InputValidation;
class SharedToolTip;

// The fields of one 18-byte detailed timing descriptor: the thirteen boxes with their checks,
// interlace, stereo, the sync kind with its two options and the clock read-outs. It holds no
// data: the host shows a record, reads the widgets back into it when `edited` fires, and owns
// the commit (the base block's descriptor page, the detailed timings of a CEA extension).
class DetailedTimingEditor : public QWidget {
  Q_OBJECT
public:
  // The thirteen boxes, in the order of their table.
  enum Field {
    PxlClk,
    HActPxl,
    HBlank,
    HFPorch,
    HSyncWidth,
    HImSize,
    HBorder,
    VActPxl,
    VBlank,
    VFPorch,
    VSyncWidth,
    VImSize,
    VBorder,
    FieldCount
  };

  DetailedTimingEditor(InputValidation& validation, const SharedToolTip& toolTip, QWidget* parent = nullptr);

  // The check of a box (textBoxPxlClk_Validating and its siblings).
  static InputCheck Validate(Field field, const QString& text);

  // Shows the record; the caller keeps its own commits off meanwhile.
  void showTiming(const _DETAILEDTIMING& timing);
  // Copies the widgets into the record: the thirteen values, interlace, stereo, the sync kind and
  // the two flags of that kind (the other two sync flags keep their values).
  void readTiming(_DETAILEDTIMING& timing) const;
  // The H. Clock and V. Clock read-outs from the pixel-clock box and the record's totals.
  void updateClockReadouts(const _DETAILEDTIMING& timing);

  QLineEdit* box(Field field) const { return mBoxes[static_cast<size_t>(field)]; }

signals:
  // An accepted text was left, or a check box or radio button changed.
  void edited();

private:
  void syncKindChanged(int kind);

  std::array<QLineEdit*, FieldCount> mBoxes{};
  QCheckBox* mInterlaced = nullptr;
  QButtonGroup* mStereo = nullptr;
  QButtonGroup* mSync = nullptr;
  QCheckBox* mSyncOption1 = nullptr;
  QCheckBox* mSyncOption2 = nullptr;
  QLabel* mHClock = nullptr;
  QLabel* mVClock = nullptr;
  const SharedToolTip& mToolTip;
};
