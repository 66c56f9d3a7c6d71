#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// The key filters shared by every page and editor of the window. A key whose character the
// filter refuses is swallowed; keys without text (arrows, Delete) and control characters
// (Backspace, Ctrl+C/V/X) pass. Pasted text is not filtered: the checks refuse what does not fit.
enum class KeyFilterKind {
  Hexa,       // hexa_control_KeyPress: digits, A to F, a to f
  Digit,      // digit_control_KeyPress: digits
  DigitComa,  // digit_coma_control_KeyPress: digits and the full stop
  Letter,     // letter_control_KeyPress: letters
};

// Whether a typed character passes (ASCII only, as the EDID fields hold ASCII).
bool hexa_control_KeyPress(QChar c);
bool digit_control_KeyPress(QChar c);
bool digit_coma_control_KeyPress(QChar c);
bool letter_control_KeyPress(QChar c);
bool KeyPasses(KeyFilterKind kind, const QString& typedText);

class KeyFilter : public QObject {
  Q_OBJECT
public:
  KeyFilter(KeyFilterKind kind, QObject* parent);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  KeyFilterKind mKind;
};

// Installs the filter on `box`; with `upperCase`, whatever is typed or pasted is shown in
// capitals (the cursor keeps its place).
void installKeyFilter(QLineEdit* box, KeyFilterKind kind, bool upperCase = false);
void installUpperCase(QLineEdit* box);
