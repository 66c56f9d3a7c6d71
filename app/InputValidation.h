#pragma once

#include <QHash>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <functional>

#include "InputCheck.h"


class QWidget;

// Focus-leave validation for the text boxes of the window's pages: when a box loses the
// focus, its check runs; a refusal shows the message, puts the default text in and gives the
// focus back, and nothing is committed; an accepted text is committed by the box's handler.
// Focus lost to a menu, a popup or another window does not validate (the message box itself
// would re-trigger it); commands call validatePending() instead, as they work on the document.
class InputValidation : public QObject {
  Q_OBJECT
public:
  using Check = std::function<InputCheck(const QString& text)>;
  using Commit = std::function<void()>;

  explicit InputValidation(QObject* parent = nullptr);

  // `check` may be empty (nothing to refuse); `commit` runs after every accepted check.
  void attach(QLineEdit* box, Check check, Commit commit);
  // Runs `onLeave` whenever `widget` loses the focus for another widget of the window.
  void attachLeave(QWidget* widget, Commit onLeave);

  // Validates the box that holds the pending input (the last attached box that took the
  // focus), if any. False when its check refused the text.
  bool validatePending();
  // Runs the check and commit of one attached box now.
  bool validate(QLineEdit* box);
  // The box whose input is pending, or nullptr.
  QLineEdit* pendingBox() const { return mPending; }
  // Drops the boxes and leave handlers inside `going`, which is about to be destroyed, with
  // any input pending there: nothing of it is checked or committed any more.
  void forget(const QWidget* going);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct Entry {
    Check check;
    Commit commit;
  };
  QHash<QObject*, Entry> mEntries;
  QHash<QObject*, Commit> mLeaves;
  QPointer<QLineEdit> mPending;
  bool mRefusing = false;  // a refusal's message or refocus is under way
};
