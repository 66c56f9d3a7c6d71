#pragma once

#include <QList>
#include <QString>

#include "app/QuillarcDll.h"

// The failures of one pass over the boards, shown together in one message: a thousand failing
// boards must not give a thousand modal boxes.
class BoardFailures {
public:
  void Add(ULONG board, const QString& text);
  bool IsEmpty() const { return mGroups.isEmpty(); }
  // One failure: its own text. Several: each text once, followed by the boards that gave it;
  // past a screenful of texts, how many more there are.
  QString Text() const;

private:
  struct Group {
    QString text;
    QList<ULONG> boards;
  };
  QList<Group> mGroups;
  int mCount = 0;
};
