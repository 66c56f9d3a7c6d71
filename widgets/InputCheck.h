#pragma once

#include <QMessageBox>
#include <QString>
#include <optional>

// The verdict of one input check (a "_Validating" handler) on a box's text. Checks are pure
// functions of the text, so tests run them without widgets; InputValidation applies the verdict.
struct InputCheck {
  bool accepted = true;
  // Shown before anything else when not empty (OK button).
  QString message;
  QString caption = QStringLiteral("Format error");
  QMessageBox::Icon icon = QMessageBox::Warning;
  // Put into the box: the default after a refusal, or a normalised text on acceptance.
  std::optional<QString> newText;

  static InputCheck accept() { return {}; }
  static InputCheck acceptAs(const QString& text) {
    InputCheck c;
    c.newText = text;
    return c;
  }
  static InputCheck refuse(const QString& message, const QString& defaultText,
                           const QString& caption = QStringLiteral("Format error")) {
    InputCheck c;
    c.accepted = false;
    c.message = message;
    c.caption = caption;
    c.newText = defaultText;
    return c;
  }
  // Says why the text was replaced, then goes on as if the replacement had been typed.
  static InputCheck replaceAndAccept(const QString& message, const QString& newText,
                                     const QString& caption = QStringLiteral("Format error")) {
    InputCheck c = refuse(message, newText, caption);
    c.accepted = true;
    return c;
  }
};
