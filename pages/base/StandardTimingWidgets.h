#pragma once

#include <QString>

#include <array>
#include <functional>

#include "edid/edid_timings.h"
#include "widgets/InputCheck.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;
class InputValidation;
class SharedToolTip;

// The widgets of one standard timing, shared by the standard timings page (timings 1 to 8)
// and the standard-timing descriptor (timings 9 to 14): an Enable box, and a panel with the
// H active and refresh boxes and the four aspect-ratio buttons.
struct StandardTimingWidgets {
  QGroupBox* group = nullptr;
  QCheckBox* enable = nullptr;
  QWidget* panel = nullptr;
  QLineEdit* hActive = nullptr;
  QLineEdit* refresh = nullptr;
  QButtonGroup* aspect = nullptr;  // ids are the _ASPECTRATIO codes
  // Set while the widgets show the timing as the image holds it with Enable cleared: such a
  // timing (01 01, but also 01 00, 256 pixels at 75 Hz or anything at 61 Hz) is written back
  // unchanged instead of as the 01 01 its reset boxes stand for.
  bool keepStored = false;

  // Object names and captions of one timing's widgets.
  struct Names {
    QString group, enable, panel, hActive, refresh;
    std::array<QString, 4> aspect;  // by _ASPECTRATIO code: 16:10, 4:3, 5:4, 16:9
    QString hActiveLabel = QStringLiteral("H. Active Pixels");
    bool digitFilter = true;
    bool enableToolTip = true;
    bool boxToolTips = true;
  };

  // Builds the widgets in `group`. The checks go through `validation`; `commit` runs after an
  // accepted text and on every change of a radio button; `onEnable` on every change of Enable.
  void build(QGroupBox* group, const Names& names, InputValidation& validation, const SharedToolTip& toolTip,
             std::function<void()> commit, std::function<void()> onEnable);

  // Shows `timing`; `enabled` decides the Enable box, whose clearing resets the boxes.
  void show(const _STANDARDTIMING& timing, bool enabled);
  // Enable handler: the panel follows the box; clearing it resets the boxes to 256, 61, 16:10.
  void applyEnable();
  // The timing to write for `stored`, the record's current entry.
  _STANDARDTIMING collect(const _STANDARDTIMING& stored) const;

  static InputCheck HActive_Validating(const QString& text);
  static InputCheck Refresh_Validating(const QString& text);
};
