/*
 * Failures are grouped by identical text, in the order in which each text first came.
 */
#include "BoardFailures.h"

#include <QStringList>

void BoardFailures::Add(ULONG board, const QString& text) {
  ++mCount;
  for (Group& group : mGroups) {
    if (group.text == text) {
      group.boards.append(board);
      return;
    }
  }
  mGroups.append({text, {board}});
}

QString BoardFailures::Text() const {
  // mCount counts failures, not groups, so two boards with the same text still get their board
  // list.
  if (mCount == 1) return mGroups.constFirst().text;
  QStringList lines;
  for (const Group& group : mGroups) {
    // Runs of consecutive boards read "3 to 200".
    QStringList runs;
    // Boards 1, 2, 3, 7 give "1 to 3, 7": j runs to the end of a run and i then jumps past it.
    for (qsizetype i = 0; i < group.boards.size();) {
      qsizetype j = i;
      while (j + 1 < group.boards.size() && group.boards[j + 1] == group.boards[j] + 1) ++j;
      runs << (j == i ? QString::number(group.boards[i])
                      : QStringLiteral("%1 to %2").arg(group.boards[i]).arg(group.boards[j]));
      i = j + 1;
    }
    const QString boards = group.boards.size() == 1 ? QStringLiteral("board ") : QStringLiteral("boards ");
    lines << group.text + QStringLiteral(" (") + boards + runs.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  return lines.join(QLatin1Char('\n'));
}
