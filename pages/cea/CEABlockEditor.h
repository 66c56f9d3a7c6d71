#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "cea/codec/cea_extension.h"

class CEAExtension;
class Document;
class QComboBox;
class QLineEdit;
class SharedToolTip;

// What the extension page hands to every editor it builds.
struct CEAEditorArgs {
  int32_t CEAExtensionIdx_i = 0;
  int32_t BlockIdx_i = 0;
  Document* MainForm_O = nullptr;
  const SharedToolTip* toolTipHexa = nullptr;
  CEAExtension* CEAExtension_O = nullptr;
  // True when the page builds its tabs from a loaded record, false for an element just added
  // (the speaker location editor's extra argument).
  bool Loaded_b = true;
};

// The frame of every data-block editor of an extension page (and of the detailed timings):
// it finds the element afresh on every access, suppresses the change handlers while the
// widgets are filled, and commits every change through the one road with its error message.
// An editor builds its widgets in its constructor and implements FillControls/WriteControls.
//
// Adding the editor of a kind: a class Editor : public CEABlockEditor constructed with
// (const CEAEditorArgs&, QWidget* parent), in its own file in pages/cea, and its maker
// &MakeCEAEditor<Editor> in the kind's row of CEAPageKind.cpp (the detailed timing editor:
// kDetailedTimingMaker there). Editors whose element holds descriptors override
// RefreshSelectors; editors that commit otherwise (a "Write" button) call Commit themselves.
class CEABlockEditor : public QWidget {
  Q_OBJECT
public:
  explicit CEABlockEditor(const CEAEditorArgs& args, QWidget* parent = nullptr);
  // Drops what its boxes hold: an editor going never commits.
  ~CEABlockEditor() override;

  // Every widget takes its value from the element, with the change handlers silent.
  void RefreshControlsValues();
  // The selector rebuild of editors whose element holds descriptors (GenerateComboBox...);
  // the page runs it before RefreshControlsValues.
  virtual void RefreshSelectors() {}
  // The change handler of every editing widget: nothing while the widgets are filled,
  // otherwise the widgets are written into the element and the block is rewritten; a refused
  // rewrite puts the record back as it was and refills the widgets.
  void RefreshEDIDStructure();

  void DisableEvent() { mEvenDisabled_b = true; }
  void EnableEvent() { mEvenDisabled_b = false; }
  bool eventsDisabled() const { return mEvenDisabled_b; }

  int32_t blockIdx() const { return mBlockIdx_i; }
  // The page's extension moved to index k (an extension before it was removed).
  void setCEAExtensionIdx(int32_t k) { mCEAExtensionIdx_i = k; }

  static const QString kCEAErrorPrefix;  // "CEA Extension error: "
  static const QString kCTAErrorPrefix;  // "CTA Extension error: " (DisplayID wording)
  // Returned by Commit when the record is gone (the page is about to be rebuilt).
  static constexpr uint8_t kNoRecord = 0xFF;

protected:
  // Fills the widgets from the element; runs with the change handlers silent.
  virtual void FillControls() = 0;
  // Writes the widgets' values into the element (no commit).
  virtual void WriteControls() = 0;

  // The extension's record in the window's current array, or null when the index is stale.
  _CEAEXTENSION* Record() const;
  // The editor's element of the list `List` in the current record, or null.
  template <typename T>
  T* Element(std::vector<T> _CEAEXTENSION::*List) const {
    _CEAEXTENSION* record = Record();
    if (record == nullptr || mBlockIdx_i < 0) return nullptr;
    std::vector<T>& list = record->*List;
    return static_cast<std::size_t>(mBlockIdx_i) < list.size() ? &list[static_cast<std::size_t>(mBlockIdx_i)] : nullptr;
  }

  // Rewrites the block from the record; on a code shows `errorPrefix` + the code, on 0
  // refreshes the hex view. The element keeps the written values either way.
  uint8_t Commit(const QString& errorPrefix = kCEAErrorPrefix);
  // The change handler of an edit that resizes the element from `length` to `newLength` bytes:
  // refused with the free-space message, and nothing written, when the new length is negative,
  // beyond the editor's own limit `maxLength`, or grows past what the extension has free;
  // otherwise `write` puts the edit into the element and the block is rewritten as
  // RefreshEDIDStructure rewrites it.
  void RefreshEDIDStructureResized(int length, int newLength, int maxLength, const std::function<void()>& write);
  // Whether the block can take `needed` more bytes by the empty-space rule.
  bool HasEmptySpace(uint8_t needed) const;
  // "No enough empty space in this CEA extension to proceed..." (CTA wording on request).
  void ShowNoEmptySpace(bool ctaWording = false) const;
  // Registers `text` for `widget` on the window's shared tooltip.
  void SetToolTip(QWidget* widget, const QString& text) const;

  // The descriptor selector rule: keep the position, 0 when none, the last when beyond;
  // nothing selected with no descriptor. Runs with the change handlers silent.
  void RebuildSelector(QComboBox* selector, int count);
  // A hexadecimal byte box (2 digits) or OUI box (6 digits): hexadecimal keys only, upper
  // case, and an emptied box is set to zeros and committed through RefreshEDIDStructure.
  void AttachHexBox(QLineEdit* box, int digits);

  int32_t mCEAExtensionIdx_i;
  int32_t mBlockIdx_i;
  Document* mMainForm_O;
  const SharedToolTip* mtoolTipHexa;
  bool mEvenDisabled_b = false;
  CEAExtension* mCEAExtension_O;

private:
  // `write` puts the widgets' values into the element, then the block is rewritten; see
  // RefreshEDIDStructure for a refusal.
  void Rewrite(const std::function<void()>& write);
};
