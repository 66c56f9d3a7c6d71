#include "app/HexaEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>

#include "widgets/UserDialogs.h"

namespace {

constexpr int kBlockSize = 128;
constexpr int kDigitsPerLine = 32;

// Accepts ASCII digits only; QChar's own digit test would also take digits of other scripts.
bool IsHexDigit(QChar ch) {
  const char16_t u = ch.unicode();
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

QFont EditorFont() {
  // Courier New where it exists, else the system's fixed-pitch font.
  QFont font("Courier New");
  font.setPointSizeF(9.75);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  // QFontInfo describes the font the system really matched, not the one requested, so this notices
  // a proportional substitute.
  if (!QFontInfo(font).fixedPitch()) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(9.75);
  }
  return font;
}

// Makes the offending character visible in a message: G appears in quotes, while the control
// character 7 becomes "U+0007".
QString Shown(QChar ch) {
  if (ch.isPrint()) return QString("\"") + ch + "\"";
  return "U+" + QString::number(ch.unicode(), 16).toUpper().rightJustified(4, '0');
}

}  // namespace

// Wraps a callback without an answer into one that reports success, so the dialog closes after
// handing the text over. An empty callback is tolerated.
HexaEditor::HexaEditor(const uint8_t* pTable_UB, uint32_t TableSize_UL,
                       std::function<void(const QString&)> newFromHexEditor, QWidget* parent)
    : HexaEditor(pTable_UB, TableSize_UL,
                 std::function<bool(const QString&)>([take = std::move(newFromHexEditor)](const QString& text) {
                   if (take) take(text);
                   return true;
                 }),
                 parent) {}

HexaEditor::HexaEditor(const uint8_t* pTable_UB, uint32_t TableSize_UL,
                       std::function<bool(const QString&)> newFromHexEditor, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mNewFromHexEditor(std::move(newFromHexEditor)) {
  setObjectName("HexaEditor");
  setWindowTitle("Hexa Editor");
  const QFont font = EditorFont();

  richTextBoxHexa = new QTextEdit(this);
  richTextBoxHexa->setObjectName("richTextBoxHexa");
  // Its captions are "0x" and the column numbers: a reader of the screen needs a name.
  richTextBoxHexa->setAccessibleName(QStringLiteral("EDID image in hexadecimal"));
  richTextBoxHexa->setFont(font);
  richTextBoxHexa->setAcceptRichText(false);
  richTextBoxHexa->setTabChangesFocus(true);
  richTextBoxHexa->setLineWrapMode(QTextEdit::FixedColumnWidth);
  richTextBoxHexa->setLineWrapColumnOrWidth(kDigitsPerLine);
  richTextBoxHexa->setWordWrapMode(QTextOption::WrapAnywhere);
  richTextBoxHexa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  richTextBoxHexa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  richTextBoxHexa->installEventFilter(this);

  QString text;
  if (pTable_UB != nullptr) {
    text.reserve(qsizetype(TableSize_UL) * 2);
    for (uint32_t i = 0; i < TableSize_UL; ++i)
      text += QString::number(pTable_UB[i], 16).toUpper().rightJustified(2, '0');
  }
  richTextBoxHexa->setPlainText(text);

  const QFontMetrics metrics(font);
  const int frame = richTextBoxHexa->frameWidth();
  const int margin = int(richTextBoxHexa->document()->documentMargin());
  const double lineHeight = QFontMetricsF(font).height();
  richTextBoxHexa->setMinimumWidth(metrics.horizontalAdvance(QString(kDigitsPerLine, '0')) + 2 * (frame + margin) +
                                      richTextBoxHexa->verticalScrollBar()->sizeHint().width() + 4);
  richTextBoxHexa->setMinimumHeight(int(std::ceil(kRowsShown * lineHeight)) + 2 * (frame + margin));

  auto* corner = new QLabel("0x", this);
  corner->setObjectName("labelCorner");
  corner->setFont(font);
  auto* columns = new QLabel(" 0 1 2 3 4 5 6 7 8 9 A B C D E F", this);
  columns->setObjectName("labelHorizontal");
  columns->setFont(font);
  // The column numbers stand over the digits, which start inside the frame and margin.
  columns->setContentsMargins(frame + margin, 0, 0, 0);

  labelVertical = new QLabel(this);
  labelVertical->setObjectName("labelVertical");
  labelVertical->setFont(font);
  labelVertical->setAlignment(Qt::AlignTop | Qt::AlignRight);
  // Rows reach 0x7FF at 256 blocks: room for three digits.
  labelVertical->setFixedWidth(metrics.horizontalAdvance("000") + 2);

  buttonOK = new QPushButton("OK", this);
  buttonOK->setObjectName("buttonOK");
  buttonOK->setAutoDefault(false);
  buttonCancel = new QPushButton("Cancel", this);
  buttonCancel->setObjectName("buttonCancel");
  buttonCancel->setAutoDefault(false);
  connect(buttonOK, &QPushButton::clicked, this, &HexaEditor::buttonOK_Click);
  connect(buttonCancel, &QPushButton::clicked, this, &HexaEditor::buttonCancel_Click);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(2);
  grid->setVerticalSpacing(2);
  grid->addWidget(corner, 0, 0, Qt::AlignRight | Qt::AlignBottom);
  grid->addWidget(columns, 0, 1);
  grid->addWidget(labelVertical, 1, 0);
  grid->addWidget(richTextBoxHexa, 1, 1);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(1, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(buttonOK);
  buttons->addWidget(buttonCancel);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(grid, 1);
  layout->addLayout(buttons);

  connect(richTextBoxHexa->verticalScrollBar(), &QScrollBar::valueChanged, this,
          &HexaEditor::richTextBoxHexa_VScroll);
  connect(richTextBoxHexa, &QTextEdit::textChanged, this, &HexaEditor::richTextBoxHexa_VScroll);
  richTextBoxHexa_VScroll();
}

// Blanks are accepted only where the digits so far make whole bytes: "4A 4B" gives "4A4B", but "4
// A" fails at position 2, since one digit stands before the blank. Positions count from 1 in the
// text as typed, blanks included. `error` may be null.
std::optional<QString> HexaEditor::HexDigits(const QString& text, QString* error) {
  static const QString kWhat = "Data must be hexadecimal digits, two per byte.\n";
  QString digits;
  digits.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (IsHexDigit(ch)) {
      digits += ch.toUpper();
    } else if (ch.isSpace()) {
      if (digits.size() % 2 != 0) {
        if (error != nullptr)
          *error = kWhat + QString("A blank or a line break at position %1 cuts a byte in two.").arg(i + 1);
        return std::nullopt;
      }
    } else {
      if (error != nullptr)
        *error = kWhat + QString("%1 at position %2 is not a hexadecimal digit.").arg(Shown(ch)).arg(i + 1);
      return std::nullopt;
    }
  }
  return digits;
}

// Two digits make a byte, so an odd count ends in a half: 257 digits read as 128.5 bytes, 260 as
// 130. The decimal sign follows the user's locale.
QString HexaEditor::SizeWarningText(qsizetype digitCount) {
  // The user's number format, but never a group separator: "100000.5", not "100,000.5".
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  const QString bytes = locale.toString(double(digitCount) * 0.5, 'f', digitCount % 2 != 0 ? 1 : 0);
  return "Data size must be a multiple of 128 bytes.\nActual size is " + bytes + " bytes.";
}

// A row number is the byte offset divided by 16, in hexadecimal: firstRow 16 gives "10" to "1F".
// The label is filled for all visible rows, even past the end of the text.
QString HexaEditor::RowNumbersText(int firstRow) {
  QStringList rows;
  for (int row = firstRow; row < firstRow + kRowsShown; ++row)
    rows << QString::number(row, 16).toUpper().rightJustified(2, '0');
  return rows.join('\n');
}

void HexaEditor::buttonOK_Click() {
  QString error;
  const std::optional<QString> digits = HexDigits(richTextBoxHexa->toPlainText(), &error);
  if (!digits) {
    UserDialogs::show(this, "Warning", error, QMessageBox::Warning);
    return;
  }
  const qsizetype length = digits->size();
  // The odd count must be tested on its own: 257 / 2 is 128 in integer division and would pass as
  // one whole block. Zero needs its own test too, since 0 % 128 is 0. There is no upper limit
  // here; a text that is too long is left to the callback.
  if (length == 0 || length % 2 != 0 || (length / 2) % kBlockSize != 0) {
    UserDialogs::show(this, "Warning", SizeWarningText(length), QMessageBox::Warning);
    return;
  }
  const auto answer = UserDialogs::show(this, "Information", "You will lose unsaved data. Continue?",
                                        QMessageBox::Information,
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // No and Cancel both lead back to the editor with the text untouched.
  if (answer != QMessageBox::Yes) return;
  // A text the road refused stays in the box to be mended.
  if (mNewFromHexEditor && !mNewFromHexEditor(*digits)) return;
  accept();
}

void HexaEditor::buttonCancel_Click() { reject(); }

void HexaEditor::richTextBoxHexa_VScroll() {
  // y is where the text's first line starts in the box, negative once it has scrolled up;
  // the row whose line is nearest the top of the box comes first.
  const QTextLayout* layout = richTextBoxHexa->document()->firstBlock().layout();
  // The first block may have no laid-out line yet; the font's height then stands in, which also
  // keeps the divisor below from depending on a missing line.
  const double lineHeight = (layout != nullptr && layout->lineCount() > 0)
                                ? layout->lineAt(0).height()
                                : QFontMetricsF(richTextBoxHexa->font()).height();
  // A cursor at the document's start gives the first line's position in viewport coordinates,
  // without moving the user's own cursor.
  QTextCursor start(richTextBoxHexa->document());
  const int y = richTextBoxHexa->cursorRect(start).top();
  const int p = y < 0 ? -y : 0;
  const int firstRow = int((p + lineHeight / 2) / lineHeight);
  labelVertical->setText(RowNumbersText(firstRow));
  // Keep each number level with its line, also when the box stops between two lines.
  labelVertical->setContentsMargins(0, richTextBoxHexa->frameWidth() + y + int(firstRow * lineHeight), 0, 0);
}

bool HexaEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched != richTextBoxHexa || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const QString typed = key->text();
  // Keys without text (arrows, Home), control characters (Backspace) and shortcuts such as
  // Ctrl+V, whose text some platforms give as the plain letter, go through.
  if (typed.isEmpty() || (typed.size() == 1 && (typed[0].unicode() < 0x20 || typed[0].unicode() == 0x7F)) ||
      (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
    return false;
  // Typing "A" leaves the text unchanged and the box handles the key itself. For "a" the
  // upper-case form is inserted here, replacing any selection, and the key is swallowed. For "g"
  // or a blank nothing is left, so the key just disappears.
  QString kept;
  for (QChar ch : typed)
    if (IsHexDigit(ch)) kept += ch.toUpper();
  if (kept == typed) return false;
  if (!kept.isEmpty()) richTextBoxHexa->textCursor().insertText(kept);
  return true;
}
