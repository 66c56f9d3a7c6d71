#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTextEdit;

// The hex editor: the whole image as hexadecimal text, two digits per byte, sixteen bytes
// to a line. OK hands the text to the main window's hex-editor road through the callback; the
// dialog closes only when the road took it, and otherwise stays open with the text.
class HexaEditor : public QDialog {
  Q_OBJECT

public:
  HexaEditor(const uint8_t* pTable_UB, uint32_t TableSize_UL, std::function<bool(const QString&)> newFromHexEditor,
             QWidget* parent = nullptr);
  // A road that takes every text.
  HexaEditor(const uint8_t* pTable_UB, uint32_t TableSize_UL, std::function<void(const QString&)> newFromHexEditor,
             QWidget* parent = nullptr);

  // The digits of `text` with the blanks and line breaks between bytes taken out, upper
  // case; empty and a message in `error` when a character is not a hexadecimal digit or a
  // blank cuts a byte in two. An odd number of digits at the end is left to the size check.
  static std::optional<QString> HexDigits(const QString& text, QString* error);
  // The warning for `digitCount` digits that are not a positive number of 128-byte blocks.
  static QString SizeWarningText(qsizetype digitCount);
  // The row label's text from row `firstRow` on.
  static QString RowNumbersText(int firstRow);

public slots:
  void buttonOK_Click();
  void buttonCancel_Click();
  // Follows the text box's vertical position with the row numbers.
  void richTextBoxHexa_VScroll();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  static constexpr int kRowsShown = 16;

  QTextEdit* richTextBoxHexa;
  QLabel* labelVertical;
  QPushButton* buttonOK;
  QPushButton* buttonCancel;
  std::function<bool(const QString&)> mNewFromHexEditor;
};
