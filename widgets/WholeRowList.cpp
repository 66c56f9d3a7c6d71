#include "widgets/WholeRowList.h"

#include <QResizeEvent>

WholeRowList::WholeRowList(QWidget* parent) : QListWidget(parent) {
  // The blank strip below the rows looks like the rest of the list.
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
}

void WholeRowList::resizeEvent(QResizeEvent* event) {
  const int row = count() > 0 ? sizeHintForRow(0) : 0;
  if (row > 0) {
    const int frame = 2 * frameWidth();
    const int inside = height() - frame;
    setViewportMargins(0, 0, 0, inside > row ? inside % row : 0);
  }
  QListWidget::resizeEvent(event);
}
