#pragma once

#include <QMessageBox>
#include <QString>
#include <optional>

// The verdict of one input check (a "_Validating" handler) on a box's text. Checks are pure
// functions of the text, so tests run them without widgets; InputValidation applies the verdict.
// A refused box gets back the text it showed before the user typed (the value last committed),
// so a refusal never leaves a stand-in value that the next leave would commit.
struct InputCheck {
  bool accepted = true;
  // Shown before anything else when not empty (OK button).
  QString message;
  QString caption = QStringLiteral("Format error");
  QMessageBox::Icon icon = QMessageBox::Warning;
  // A refused box takes the focus back, unless the check lets the user move on.
  bool keepFocus = true;
  // Put into the box on acceptance: a normalised form of the text.
  std::optional<QString> newText;

  static InputCheck accept() { return {}; }
  static InputCheck acceptAs(const QString& text) {
    InputCheck c;
    c.newText = text;
    return c;
  }
  static InputCheck refuse(const QString& message, const QString& caption = QStringLiteral("Format error")) {
    InputCheck c;
    c.accepted = false;
    c.message = message;
    c.caption = caption;
    return c;
  }
  // Refused as above, but the focus goes where the user sent it.
  static InputCheck refuseAndMoveOn(const QString& message, const QString& caption = QStringLiteral("Format error")) {
    InputCheck c = refuse(message, caption);
    c.keepFocus = false;
    return c;
  }
};
