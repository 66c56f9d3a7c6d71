/*
 * Watches the focus of attached widgets and runs their check and commit functions when the user
 * leaves them. The event filter records the box that gets the focus as pending and validates it
 * when the focus goes elsewhere in the window. validatePending() runs the same check on demand,
 * for commands that do not move the focus. mRefusing silences the filter while a refusal moves the
 * focus around by itself.
 */
#include "InputValidation.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

#include "ExceptionHandler.h"
#include "UserDialogs.h"

InputValidation::InputValidation(QObject* parent) : QObject(parent) {}

void InputValidation::attach(QLineEdit* box, Check check, Commit commit) {
  mEntries.insert(box, Entry{std::move(check), std::move(commit)});
  box->installEventFilter(this);
  // By the time destroyed is emitted only the QObject part is left, which is why the tables are
  // keyed by QObject pointers.
  connect(box, &QObject::destroyed, this, [this](QObject* gone) { mEntries.remove(gone); });
}

void InputValidation::attachLeave(QWidget* widget, Commit onLeave) {
  mLeaves.insert(widget, std::move(onLeave));
  widget->installEventFilter(this);
  connect(widget, &QObject::destroyed, this, [this](QObject* gone) { mLeaves.remove(gone); });
}

void InputValidation::forget(const QWidget* going) {
  const auto inside = [going](QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    return w != nullptr && (w == going || going->isAncestorOf(w));
  };
  if (mPending != nullptr && inside(mPending)) mPending = nullptr;
  for (auto it = mEntries.begin(); it != mEntries.end();) it = inside(it.key()) ? mEntries.erase(it) : std::next(it);
  for (auto it = mLeaves.begin(); it != mLeaves.end();) it = inside(it.key()) ? mLeaves.erase(it) : std::next(it);
}

bool InputValidation::validatePending() {
  if (mPending == nullptr || !mEntries.contains(mPending)) return true;
  return validate(mPending);
}

bool InputValidation::validate(QLineEdit* box) {
  const auto it = mEntries.constFind(box);
  if (it == mEntries.constEnd()) return true;
  const Entry entry = *it;  // the commit may rebuild widgets and with them this table
  // The message below runs its own event loop, in which the box may be destroyed; the guard then
  // turns null and the box must not be touched.
  QPointer<QLineEdit> guard(box);
  InputCheck verdict = entry.check ? entry.check(box->text()) : InputCheck::accept();
  if (!verdict.message.isEmpty()) {
    mRefusing = true;
    UserDialogs::show(box->window(), verdict.caption, verdict.message, verdict.icon);
    mRefusing = false;
  }
  if (guard == nullptr) return false;
  if (verdict.newText) box->setText(*verdict.newText);
  if (!verdict.accepted) {
    // The refused box stays pending, so a command started before the refocus checks it again.
    // mRefusing stays set until the refocus is done; otherwise taking the focus from the next box
    // would validate that one.
    mPending = box;
    mRefusing = true;
    // The focus is moving away inside this very event; hand it back once that has settled.
    QTimer::singleShot(0, box, [this, box] {
      box->setFocus(Qt::OtherFocusReason);
      mRefusing = false;
    });
    return false;
  }
  if (entry.commit) entry.commit();
  return true;
}

bool InputValidation::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (auto* box = qobject_cast<QLineEdit*>(watched); box != nullptr && mEntries.contains(box)) mPending = box;
  } else if (event->type() == QEvent::FocusOut && !mRefusing) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    const bool elsewhere = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                           reason == Qt::MenuBarFocusReason;
    if (!elsewhere) {
      // Runs inside the event loop's dispatch: nothing thrown by a commit may leave here.
      if (auto* box = qobject_cast<QLineEdit*>(watched); box != nullptr && mEntries.contains(box)) {
        RunGuarded([this, box] {
          // A commit may have moved the focus and made another box pending; that one must not be
          // cleared.
          if (validate(box) && mPending == box) mPending = nullptr;
        });
      } else if (const auto leave = mLeaves.constFind(watched); leave != mLeaves.constEnd()) {
        RunGuarded(*leave);
      }
    }
  }
  return QObject::eventFilter(watched, event);
}
