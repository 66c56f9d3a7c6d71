#include "widgets/InputValidation.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>

#include "widgets/ExceptionHandler.h"
#include "widgets/UserDialogs.h"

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

// The text a box holds: its own, or its number box's inner text.
QLineEdit* TextOf(QWidget* box) {
  if (box == nullptr) return nullptr;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) return spin->findChild<QLineEdit*>();
  return qobject_cast<QLineEdit*>(box);
}

}  // namespace

bool InputValidation::Touched(const QLineEdit* edit) const {
  // Qt marks text the user changed since the program last set it; typed back to what it
  // was, the box holds nothing new.
  if (edit == nullptr || !edit->isModified()) return false;
  const auto it = mEntries.constFind(const_cast<QLineEdit*>(edit));
  return it == mEntries.constEnd() || edit->text() != it->committed;
}

InputValidation::InputValidation(QObject* parent) : QObject(parent) {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
  }
}

void InputValidation::attach(QLineEdit* box, Check check, Commit commit) {
  mEntries.insert(box, Entry{std::move(check), std::move(commit), box->text()});
  box->installEventFilter(this);
  // Text the program puts in (a refill, a handler) is the committed value; typed text is not.
  connect(box, &QLineEdit::textChanged, this, [this, box](const QString& text) {
    if (box->isModified()) return;
    if (const auto it = mEntries.find(box); it != mEntries.end()) it->committed = text;
  });
  connect(box, &QObject::destroyed, this, [this](QObject* gone) { mEntries.remove(gone); });
  FollowTyping(box);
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

void InputValidation::FollowTyping(QLineEdit* edit) {
  if (edit == nullptr || mTyping.contains(edit)) return;
  mTyping.insert(edit);
  connect(edit, &QLineEdit::textEdited, this, [this] { emit typed(); });
  connect(edit, &QObject::destroyed, this, [this](QObject* gone) { mTyping.remove(gone); });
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
  // A number box holds its typed text until it is left; other boxes that are not attached
  // commit on every change and hold none.
  if (qobject_cast<QAbstractSpinBox*>(box) != nullptr) FollowTyping(TextOf(box));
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

bool InputValidation::holdsTypedText() const {
  QWidget* box = mPending;
  if (box == nullptr || Dropped(box)) return false;
  QLineEdit* edit = TextOf(box);
  const bool waits = qobject_cast<QAbstractSpinBox*>(box) != nullptr || mEntries.contains(edit);
  return waits && Touched(edit);
}

bool InputValidation::validatePending() {
  // A box has just refused its text and shows its reset text: the command that comes with
  // that leave (a click on a button) ends with it.
  if (mRefusing && mRefused != nullptr && mRefused == mPending && mRefused->text() == mRefusedText) return false;
  QWidget* box = mPending;
  if (box == nullptr || Dropped(box)) return true;
  bool accepted = true;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) {
    QLineEdit* edit = TextOf(spin);
    if (Touched(edit)) {
      // The number box takes its typed text now; its change handler commits it.
      QPointer<QLineEdit> guard(edit);
      spin->interpretText();
      if (guard != nullptr && mEntries.contains(edit)) accepted = Run(edit);
    }
  } else if (auto* edit = qobject_cast<QLineEdit*>(box); edit != nullptr && mEntries.contains(edit) && Touched(edit)) {
    accepted = Run(edit);
  }
  emit settled();
  return accepted;
}

bool InputValidation::validate(QLineEdit* box) {
  const bool accepted = Run(box);
  emit settled();
  return accepted;
}

void InputValidation::Restore(QLineEdit* box) {
  const auto it = mEntries.constFind(box);
  if (it == mEntries.constEnd()) return;
  // setText clears the box's typed mark, so leaving it afterwards commits nothing.
  box->setText(it->committed);
}

bool InputValidation::Run(QLineEdit* box) {
  const auto it = mEntries.constFind(box);
  if (it == mEntries.constEnd() || Dropped(box)) return true;
  const Entry entry = *it;  // the commit may rebuild widgets and with them this table
  QPointer<QLineEdit> guard(box);
  const InputCheck verdict = entry.check ? entry.check(box->text()) : InputCheck::accept();
  if (!verdict.message.isEmpty()) {
    mRefusing = true;
    UserDialogs::show(box->window(), verdict.caption, verdict.message, verdict.icon);
    mRefusing = false;
  }
  if (guard == nullptr) return false;
  if (!verdict.accepted) {
    Restore(box);
    if (!verdict.keepFocus) {
      if (mPending == box) mPending = nullptr;
      return false;
    }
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
  if (verdict.newText) box->setText(*verdict.newText);
  if (entry.commit) entry.commit();
  if (guard == nullptr) return true;
  // What was committed is what a later refusal puts back; the box holds no typed text now.
  box->setModified(false);
  if (const auto after = mEntries.find(box); after != mEntries.end()) after->committed = box->text();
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
          // A box passed through without typing is left as it was read.
          const bool accepted = !Touched(box) || Run(box);
          if (accepted && mPending == box) mPending = nullptr;
          emit settled();
        });
      } else if (const auto leave = mLeaves.constFind(watched); leave != mLeaves.constEnd()) {
        RunGuarded(*leave);
      }
    }
  }
  return QObject::eventFilter(watched, event);
}
