#pragma once

#include <QHash>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

#include "widgets/InputCheck.h"


class QTabBar;
class QWidget;

// The pending-input rule of the window: the box that holds typed text (a text box or a number
// box of any page or editor) is checked and committed when it loses the focus, and before any
// command works on the document (validatePending). A box whose text the user did not change
// is neither checked nor committed, so a value read from the image stays as it was read. A
// refusal shows the message, gives the box back the text it showed before the user typed
// (the value last committed) and the focus, and commits nothing; an accepted text is
// committed by the box's handler. Focus lost to a menu, a popup or another window does not
// validate (the message box itself would re-trigger it): the box stays pending until the
// command asks. A box being torn down never commits (DropPendingInput).
class InputValidation : public QObject {
  Q_OBJECT
public:
  using Check = std::function<InputCheck(const QString& text)>;
  using Commit = std::function<void()>;

  // The boxes followed are those of `parent`'s window (every box when there is no parent).
  explicit InputValidation(QObject* parent = nullptr);

  // `check` may be empty (nothing to refuse); `commit` runs after every accepted check.
  void attach(QLineEdit* box, Check check, Commit commit);
  // Runs `onLeave` whenever `widget` loses the focus for another widget of the window.
  void attachLeave(QWidget* widget, Commit onLeave);
  // A press on `bar` (which takes no focus) first validates the pending input; a refusal
  // keeps the page and the focus where they are.
  void guardTabBar(QTabBar* bar);

  // Validates and commits the box that holds the pending input (the last box of the window
  // that took the focus), if the user changed its text. False when its check refused the text.
  bool validatePending();
  // Runs the check and commit of one attached box now, whether or not its text was typed.
  bool validate(QLineEdit* box);
  // True while a followed box holds text the user typed and no check has taken yet.
  bool holdsTypedText() const;
  // True from a refusal until its box has the focus back: a commit by another widget then
  // must not write what the refused box shows.
  bool refusalUnderWay() const { return mRefusing; }

  // Every box under `root` (root included) stops committing: its typed text is dropped and
  // its change signals are silenced. For a page, editor or window about to be destroyed.
  static void DropPendingInput(QWidget* root);
  // Drops the boxes and leave handlers inside `going`, which is about to be destroyed, with
  // any input pending there: nothing of it is checked or committed any more.
  void forget(const QWidget* going);

signals:
  // The user changed the text of a box that holds it until it is checked (typed, pasted, undone).
  void typed();
  // A box's typed text was checked (committed or refused), or the pending box was left
  // untouched: whether text waits uncommitted may have changed.
  void settled();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct Entry {
    Check check;
    Commit commit;
    // What the box showed before the user typed: the text a refusal puts back.
    QString committed;
  };
  void FocusChanged(QWidget* now);
  bool Followed(const QWidget* widget) const;
  void FollowTyping(QLineEdit* edit);
  // Whether the box holds text the user typed that differs from what it showed before.
  bool Touched(const QLineEdit* edit) const;
  bool Run(QLineEdit* box);
  void Restore(QLineEdit* box);

  QHash<QObject*, Entry> mEntries;
  QHash<QObject*, Commit> mLeaves;
  QSet<QObject*> mTyping;  // the boxes whose edits are reported by typed()
  QPointer<QWidget> mPending;
  QPointer<QLineEdit> mRefused;  // the last box that refused its text, and the text it got
  QString mRefusedText;
  bool mRefusing = false;  // a refusal's message or refocus is under way
};
