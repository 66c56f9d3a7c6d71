#include "app/BoardFailures.h"

#include <QStringList>

#include <algorithm>

namespace {

// More lines than this would put the message box's OK button below a small screen.
constexpr qsizetype kMaxListed = 20;
// A line naming more runs of boards than this would wrap into several.
constexpr qsizetype kMaxRuns = 10;

}  // namespace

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
  if (mCount == 1) return mGroups.constFirst().text;
  QStringList lines;
  for (const Group& group : mGroups.first(std::min(mGroups.size(), kMaxListed))) {
    // Runs of consecutive boards read "3 to 200".
    QStringList runs;
    qsizetype i = 0;
    for (; i < group.boards.size() && runs.size() < kMaxRuns;) {
      qsizetype j = i;
      while (j + 1 < group.boards.size() && group.boards[j + 1] == group.boards[j] + 1) ++j;
      runs << (j == i ? QString::number(group.boards[i])
                      : QStringLiteral("%1 to %2").arg(group.boards[i]).arg(group.boards[j]));
      i = j + 1;
    }
    QString named = runs.join(QStringLiteral(", "));
    if (i < group.boards.size()) named += QStringLiteral(" and %1 more").arg(group.boards.size() - i);
    const QString boards = group.boards.size() == 1 ? QStringLiteral("board ") : QStringLiteral("boards ");
    lines << group.text + QStringLiteral(" (") + boards + named + QLatin1Char(')');
  }
  if (const qsizetype more = mGroups.size() - kMaxListed; more > 0) {
    lines << (more == 1 ? QStringLiteral("... and 1 more failure") : QStringLiteral("... and %1 more failures").arg(more));
  }
  return lines.join(QLatin1Char('\n'));
}
