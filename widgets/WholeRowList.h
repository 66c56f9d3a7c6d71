#pragma once

#include <QListWidget>

// A list whose visible area holds whole rows only: the few pixels the layout gives it beyond
// the last whole row stay blank under the rows, so no row ever shows cut at the bottom.
class WholeRowList : public QListWidget {
  Q_OBJECT
public:
  explicit WholeRowList(QWidget* parent = nullptr);

protected:
  void resizeEvent(QResizeEvent* event) override;
};
