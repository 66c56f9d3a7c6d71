#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "CEABlockEditor.h"
#include "cea/codec/cea_extension.h"

class QWidget;

// Builds the editor of one element (or of the detailed timings) for the extension page.
using CEAEditorMaker = CEABlockEditor* (*)(const CEAEditorArgs& args, QWidget* parent);

template <typename Editor>
CEABlockEditor* MakeCEAEditor(const CEAEditorArgs& args, QWidget* parent) {
  return new Editor(args, parent);
}

// One entry of the extension page's "CTA Data Block Types" list: what its add operation
// needs, how its tabs are named and captioned, and which editor shows its elements. The
// three vendor-specific entries share the one list of tag-3 blocks.
struct CEAPageKind {
  const char* ListText;
  const char* AddOperation;    // the name the add command goes by, for messages and tests
  uint8_t FreeBytesNeeded_UB;  // the bytes the default block takes: the empty space the add asks for
  const char* TabPrefix;
  const char* Caption;
  int CaptionBlanks;           // blanks the captions once carried for the close mark; the tab bar keeps its room now
  const char* ControlPrefix;
  CEAKind Kind;
  bool CTAWording_b;           // the DisplayID kinds say "CTA" in their add and remove messages
  int64_t OUI_l;               // vendor-specific entries chosen by OUI; -1 for any other OUI
  // Appends the entry's default element; null: the kind's own default (kind table).
  bool (*AppendDefault)(_CEAEXTENSION*);
  const char* RemoveQuestion;
  // The editor; null until the kind has one, and the page shows the bytes read only.
  CEAEditorMaker Make;

  QString caption() const { return QString::fromLatin1(Caption); }
};

// The 24 entries, in the order of the list box.
std::span<const CEAPageKind> CEAPageKinds();
// The entry whose editor shows element i of `Kind` in `record` (vendor-specific: by its
// OUI); null for the unrecognised kinds, which get no tab.
const CEAPageKind* CEAPageKindOf(CEAKind Kind, const _CEAEXTENSION& record, std::size_t i);
// The entry whose tab name prefix the tab name carries (prefix then digits), or null.
const CEAPageKind* CEAPageKindOfTab(const QString& tabName);
// The editor of the detailed timing tab; null until it exists.
CEAEditorMaker CEADetailedTimingMaker();
