#include "InputValidation.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>

#include "ExceptionHandler.h"
#include "UserDialogs.h"

namespace {

// Marks a box whose owner is being torn down: it neither validates nor commits any more.
constexpr const char* kDroppedInput = "kestruneDroppedInput";
// Marks a tab bar whose presses first validate the pending input.
constexpr const char* kGuardedTabBar = "kestruneGuardedTabBar";

bool Dropped(const QObject* box) { return box->property(kDroppedInput).toBool(); }

// The box a focused widget belongs to: a number box for its inner text, else the text box.
QWidget* BoxOf(QWidget* widget) {
  if (widget == nullptr) return nullptr;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) return spin;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget->parentWidget()); spin != nullptr && qobject_cast<QLineEdit*>(widget)) {
    return spin;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(widget); edit != nullptr && !edit->isReadOnly()) return edit;
  return nullptr;
}

}  // namespace

InputValidation::InputValidation(QObject* parent) : QObject(parent) {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
  }
}

void InputValidation::attach(QLineEdit* box, Check check, Commit commit) {
  mEntries.insert(box, Entry{std::move(check), std::move(commit)});
  box->installEventFilter(this);
  connect(box, &QObject::destroyed, this, [this](QObject* gone) { mEntries.remove(gone); });
}

void InputValidation::attachLeave(QWidget* widget, Commit onLeave) {
  mLeaves.insert(widget, std::move(onLeave));
  widget->installEventFilter(this);
  connect(widget, &QObject::destroyed, this, [this](QObject* gone) { mLeaves.remove(gone); });
}

void InputValidation::guardTabBar(QTabBar* bar) {
  bar->setProperty(kGuardedTabBar, true);
  bar->installEventFilter(this);
}

bool InputValidation::Followed(const QWidget* widget) const {
  const auto* owner = qobject_cast<const QWidget*>(parent());
  return owner == nullptr || widget->window() == owner->window();
}

void InputValidation::FocusChanged(QWidget* now) {
  QWidget* box = BoxOf(now);
  // Focus that went to a menu, a message box or nowhere leaves the pending box as it was.
  if (box == nullptr || !Followed(box) || Dropped(box)) return;
  mPending = box;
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
  // A box has just refused its text and shows its reset text: the command that comes with
  // that leave (a click on a button) ends with it.
  if (mRefusing && mRefused != nullptr && mRefused == mPending && mRefused->text() == mRefusedText) return false;
  QWidget* box = mPending;
  if (box == nullptr || Dropped(box)) return true;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) {
    // The number box takes its typed text now; its change handler commits it.
    QPointer<QAbstractSpinBox> guard(spin);
    spin->interpretText();
    if (guard == nullptr) return true;
    if (auto* edit = spin->findChild<QLineEdit*>(); edit != nullptr && mEntries.contains(edit)) return validate(edit);
    return true;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(box); edit != nullptr && mEntries.contains(edit)) return validate(edit);
  return true;
}

bool InputValidation::validate(QLineEdit* box) {
  const auto it = mEntries.constFind(box);
  if (it == mEntries.constEnd() || Dropped(box)) return true;
  const Entry entry = *it;  // the commit may rebuild widgets and with them this table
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
    mPending = box;
    mRefused = box;
    mRefusedText = box->text();
    mRefusing = true;
    // The focus may be moving away inside this very event; hand it back once that has settled
    // (and end the refusal also when the box went in the meantime).
    QTimer::singleShot(0, this, [this, guard] {
      if (guard != nullptr) guard->setFocus(Qt::OtherFocusReason);
      mRefusing = false;
    });
    return false;
  }
  if (entry.commit) entry.commit();
  return true;
}

void InputValidation::DropPendingInput(QWidget* root) {
  if (root == nullptr) return;
  const auto drop = [](QWidget* box) {
    box->setProperty(kDroppedInput, true);
    box->blockSignals(true);
  };
  if (BoxOf(root) != nullptr) drop(root);
  for (QAbstractSpinBox* spin : root->findChildren<QAbstractSpinBox*>()) drop(spin);
  for (QLineEdit* edit : root->findChildren<QLineEdit*>()) drop(edit);
}

bool InputValidation::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched->property(kGuardedTabBar).toBool()) {
    bool accepted = true;
    RunGuarded([this, &accepted] { accepted = validatePending(); });
    if (!accepted) return true;
  } else if (event->type() == QEvent::FocusIn) {
    if (auto* box = qobject_cast<QLineEdit*>(watched); box != nullptr && mEntries.contains(box) && !Dropped(box)) {
      mPending = box;
    }
  } else if (event->type() == QEvent::FocusOut && !mRefusing && !Dropped(watched)) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    const bool elsewhere = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                           reason == Qt::MenuBarFocusReason;
    if (!elsewhere) {
      // Runs inside the event loop's dispatch: nothing thrown by a commit may leave here.
      if (auto* box = qobject_cast<QLineEdit*>(watched); box != nullptr && mEntries.contains(box)) {
        RunGuarded([this, box] {
          if (validate(box) && mPending == box) mPending = nullptr;
        });
      } else if (const auto leave = mLeaves.constFind(watched); leave != mLeaves.constEnd()) {
        RunGuarded(*leave);
      }
    }
  }
  return QObject::eventFilter(watched, event);
}
