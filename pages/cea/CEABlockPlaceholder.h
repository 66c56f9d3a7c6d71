#pragma once

#include <optional>

#include "CEABlockEditor.h"

class QPlainTextEdit;

// Stands in for a kind whose editor is not built yet: the element's bytes as the block
// writes them, read only, so that the block is seen and can be removed but never changed.
// Without a kind it shows the extension's detailed timing descriptors.
class CEABlockPlaceholder : public CEABlockEditor {
  Q_OBJECT
public:
  CEABlockPlaceholder(const CEAEditorArgs& args, std::optional<CEAKind> kind, QWidget* parent = nullptr);

  QString shownText() const;

protected:
  void FillControls() override;
  void WriteControls() override {}

private:
  std::optional<CEAKind> mKind;
  QPlainTextEdit* mpBytes = nullptr;
};
