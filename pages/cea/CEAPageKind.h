#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "cea/codec/cea_extension.h"
#include "pages/cea/CEABlockEditor.h"

class QWidget;

// Builds the editor of one element (or of the detailed timings) for the extension page.
using CEAEditorMaker = CEABlockEditor* (*)(const CEAEditorArgs& args, QWidget* parent);

template <typename Editor>
CEABlockEditor* MakeCEAEditor(const CEAEditorArgs& args, QWidget* parent) {
  return new Editor(args, parent);
}

// One entry of the extension page's "CTA Data Block Types" list: what its add operation
// appends, how its tabs are named and captioned, and which editor shows its elements. The
// three vendor-specific entries share the one list of tag-3 blocks.
struct CEAPageKind {
  const char* ListText;
  const char* AddOperation;    // the name the add command goes by, for messages and tests
  const char* TabPrefix;
  const char* Caption;
  const char* ControlPrefix;
  CEAKind Kind;
  bool CTAWording_b;           // the DisplayID kinds say "CTA" in their add and remove messages
  int64_t OUI_l;               // vendor-specific entries chosen by OUI; -1 for any other OUI
  // Appends the entry's default element; null: the kind's own default (kind table).
  bool (*AppendDefault)(_CEAEXTENSION*);
  const char* RemoveQuestion;
  // The editor of the entry's elements.
  CEAEditorMaker Make;

  QString caption() const { return QString::fromLatin1(Caption); }
  // Appends the element the add operation creates; false when the kind's list is full.
  bool AppendElement(_CEAEXTENSION* record) const;
  // The empty space the add asks for: exactly the bytes of the element it appends, since asking
  // for less leaves an element the block cannot hold and asking for more refuses one that fits.
  uint8_t FreeBytesNeeded() const;
};

// The 24 entries, in the order of the list box.
std::span<const CEAPageKind> CEAPageKinds();
// The entry whose editor shows element i of `Kind` in `record` (vendor-specific: by its
// OUI); null for the unrecognised kinds, which get no tab.
const CEAPageKind* CEAPageKindOf(CEAKind Kind, const _CEAEXTENSION& record, std::size_t i);
// The entry whose tab name prefix the tab name carries (prefix then digits), or null.
const CEAPageKind* CEAPageKindOfTab(const QString& tabName);
// The editor of the detailed timing tab.
CEAEditorMaker CEADetailedTimingMaker();
