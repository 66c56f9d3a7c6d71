#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

#include "cea/codec/cea_extension.h"

class CEABlockEditor;
class Document;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class SharedToolTip;
class TabCloseMarks;
struct CEAPageKind;

// The page that edits one CTA extension: its revision, support flags and native count, its
// detailed timing descriptors and its data blocks, each on a tab of its own editor. It keeps
// no copy: it reads and writes record k of the window's array and commits every change.
// The tab bar is complete at once; an editor is built when its tab is first shown (the
// current tab of the page), so that a large image costs one editor per page looked at.
class CEAExtension : public QWidget {
  Q_OBJECT
public:
  CEAExtension(Document* MainForm_O, int32_t CEAExtensionIdx_i, const SharedToolTip* toolTipHexa,
               QWidget* parent = nullptr);
  // Drops what its boxes hold: a page going never commits.
  ~CEAExtension() override;

  // Fills the page and rebuilds every tab from the record.
  void RefreshControlsValue();
  // Writes the revision, the flags and the native count into the record, then commits.
  void RefreshEDIDStructure();
  void DisableEvent() { mEvenDisabled_b = true; }
  void EnableEvent() { mEvenDisabled_b = false; }

  void radioButtonCEAV1_Click();
  void buttonAddDTDesc_Click();
  void buttonRemoveDTDesc_Click();
  void buttonAddDataBlock_Click();
  // The add operation of list entry `row` (0..23).
  void AddDataBlock(int row);
  // Removes element i of the kind whose tabs carry `kind`'s prefix.
  void RemoveDataBlock(const CEAPageKind& kind, int i);
  // A press on the close mark of tab `index`: asks, then removes that data block.
  bool tabControlCEA_MouseDown(int index);

  // The extension moved to index k (one before it was removed): the page and its editors
  // address record k from now on.
  void setCEAExtensionIdx(int32_t k);
  QTabWidget* tabControlCEA() const { return mpTabControlCEA; }
  TabCloseMarks* closeMarks() const { return mpCloseMarks; }
  // The editor on tab `index`, built now if its tab was never shown; null without that tab.
  CEABlockEditor* editorAt(int index) const;
  // The editor on tab `index`, or null while it is not built.
  CEABlockEditor* builtEditorAt(int index) const;
  // Builds the editor of every tab not shown yet (for callers that reach into them).
  void BuildAllEditors() const;
  // The page is about to be destroyed: its pending input is dropped and nothing it holds
  // commits any more.
  void PrepareTeardown();

private:
  _CEAEXTENSION* Record() const;
  // The one road of every change: a command changes a copy of the record and writes it. Only
  // a copy the writer takes becomes the record, so that a refused write (its message shown,
  // `cta` giving the DisplayID wording) leaves the record, the image and the tabs as they were.
  bool Write(const _CEAEXTENSION& candidate, bool cta = false);
  // The written copy becomes the record, and the hex view follows.
  void Adopt(_CEAEXTENSION&& written);
  // Write, then Adopt; false when refused.
  bool Commit(_CEAEXTENSION&& candidate, bool cta = false);
  // The header fields from the widgets, committed; a refusal shows the record's again.
  bool WriteHeader();
  void FillHeader(const _CEAEXTENSION& record);
  void ShowNoEmptySpace(bool cta);
  void BuildControls();
  void SetToolTips();
  void ApplyRevisionGroups(uint8_t revision);
  void ClearTabs();
  // Removes tab `index` and its editor, whose pending input is dropped, never committed.
  void RemoveTab(int index);
  void AddDetailedTimingTab(bool refresh);
  // Appends the tab of element i of `kind`; its editor, built when the tab is first shown,
  // is filled from the element when `refresh` (else it shows its initial state).
  void AddBlockTab(const CEAPageKind& kind, int i, bool refresh, int at = -1);
  // Builds the editor of tab `index` when it has none yet.
  CEABlockEditor* BuildEditor(int index);
  // The editor of tab `index` is filled when built (the refresh it would have had).
  void RefillEditor(int index);
  // Builds the editor, then gives its labels' boxes their names and its radio groups their Tab stop.
  CEABlockEditor* MakeEditor(const CEAPageKind* kind, int i, bool loaded, QWidget* parent);
  CEABlockEditor* CreateEditor(const CEAPageKind* kind, int i, bool loaded, QWidget* parent);
  static void FillEditor(CEABlockEditor* editor);

  int32_t mCEAExtensionIdx_i;
  Document* mMainForm_O;
  const SharedToolTip* mtoolTipHexa;
  bool mEvenDisabled_b = false;
  // True while tabs are added and removed: the editor of the tab shown is built afterwards.
  bool mRestructuring_b = false;

  QGroupBox* groupBoxCEARev = nullptr;
  QRadioButton* radioButtonCEAV1 = nullptr;
  QRadioButton* radioButtonCEAV2 = nullptr;
  QRadioButton* radioButtonCEAV3 = nullptr;
  QGroupBox* groupBoxCEAMonSup = nullptr;
  QCheckBox* checkBoxCEAUnderscan = nullptr;
  QCheckBox* checkBoxCEABasicAudio = nullptr;
  QCheckBox* checkBoxCEAY444 = nullptr;
  QCheckBox* checkBoxCEAY422 = nullptr;
  QGroupBox* groupBoxCEADetailedTiming = nullptr;
  QLabel* labelDT = nullptr;
  QPushButton* buttonAddDtDesc = nullptr;
  QPushButton* buttonRemoveDTDesc = nullptr;
  QLabel* labelNumberNative = nullptr;
  QSpinBox* numericUpDownNumberNative = nullptr;
  QGroupBox* groupBoxCEADataBlock = nullptr;
  QListWidget* listBoxDataBlock = nullptr;
  QPushButton* buttonAddDataBlock = nullptr;
  QTabWidget* mpTabControlCEA = nullptr;
  TabCloseMarks* mpCloseMarks = nullptr;
};
