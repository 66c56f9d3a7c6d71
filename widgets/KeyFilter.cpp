/*
 * Filters the keys typed into a line edit and turns its letters into capitals. KeyFilter's event
 * filter passes a key's text to KeyPasses, which applies the character test of the filter's kind,
 * while capitals come afterwards, from a handler of the box's textEdited signal.
 */
#include "widgets/KeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

}  // namespace

bool hexa_control_KeyPress(QChar c) {
  const char16_t u = c.unicode();
  return isControl(c) || isDigit(c) || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

bool digit_control_KeyPress(QChar c) { return isControl(c) || isDigit(c); }

bool digit_coma_control_KeyPress(QChar c) { return isControl(c) || isDigit(c) || c == QLatin1Char('.'); }

bool letter_control_KeyPress(QChar c) {
  const char16_t u = c.unicode();
  return isControl(c) || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// Empty text passes because there is nothing to refuse. One refused character refuses the whole
// text: "1x" fails for Digit.
bool KeyPasses(KeyFilterKind kind, const QString& typedText) {
  for (const QChar c : typedText) {
    bool pass = false;
    switch (kind) {
      case KeyFilterKind::Hexa: pass = hexa_control_KeyPress(c); break;
      case KeyFilterKind::Digit: pass = digit_control_KeyPress(c); break;
      case KeyFilterKind::DigitComa: pass = digit_coma_control_KeyPress(c); break;
      case KeyFilterKind::Letter: pass = letter_control_KeyPress(c); break;
    }
    if (!pass) return false;
  }
  return true;
}

KeyFilter::KeyFilter(KeyFilterKind kind, QObject* parent) : QObject(parent), mKind(kind) {}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Shortcuts with Ctrl carry control characters or no text at all; both pass.
    if (!KeyPasses(mKind, key->text())) return true;
  }
  return QObject::eventFilter(watched, event);
}

void installKeyFilter(QLineEdit* box, KeyFilterKind kind, bool upperCase) {
  // The box is the filter's parent, so Qt deletes the filter along with it.
  box->installEventFilter(new KeyFilter(kind, box));
  if (upperCase) installUpperCase(box);
}

void installUpperCase(QLineEdit* box) {
  QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
    const QString upper = text.toUpper();
    // Text already in capitals is left alone, which also ends a nested call set off by insert()
    // below.
    if (upper == text) return;
    const int cursor = box->cursorPosition();
    // Replaced as an edit, not set: the box still holds text the user typed.
    box->selectAll();
    box->insert(upper);
    // insert() leaves the cursor after the new text, so it goes back to its old place, capped at
    // the new length.
    box->setCursorPosition(qMin(cursor, int(upper.size())));
  });
}
