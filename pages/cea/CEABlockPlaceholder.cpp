/*
 * Shows the encoded bytes of one data block, or of the detailed timings, as hexadecimal text. The
 * text is rebuilt from the current record on each refresh, and no widget is connected to a change
 * handler, so nothing here starts a commit.
 */
#include "CEABlockPlaceholder.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "edid/edid_detailed.h"

namespace {

// Each byte takes two digits with a leading zero, so 10 and 255 give "0A FF"; no bytes give an
// empty string.
QString HexRow(const uint8_t* bytes, std::size_t n) {
  QStringList cells;
  for (std::size_t i = 0; i < n; ++i) cells << QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
  return cells.join(QLatin1Char(' '));
}

}  // namespace

// The fill at the end needs mKind and mpBytes already set. Calling it from a constructor works
// because this class's own FillControls is the one dispatched to.
CEABlockPlaceholder::CEABlockPlaceholder(const CEAEditorArgs& args, std::optional<CEAKind> kind, QWidget* parent)
    : CEABlockEditor(args, parent), mKind(kind) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  auto* label = new QLabel(kind ? QStringLiteral("Bytes of this data block (read only):")
                                : QStringLiteral("Detailed timing descriptors (read only):"),
                           this);
  label->setObjectName(QStringLiteral("labelPlaceholder"));
  mpBytes = new QPlainTextEdit(this);
  mpBytes->setObjectName(QStringLiteral("textBoxBlockBytes"));
  mpBytes->setReadOnly(true);
  mpBytes->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  mpBytes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  layout->addWidget(label);
  layout->addWidget(mpBytes, 1);
  // Read only, so it may show its element at once, also for a block just added.
  RefreshControlsValues();
}

QString CEABlockPlaceholder::shownText() const { return mpBytes->toPlainText(); }

void CEABlockPlaceholder::FillControls() {
  const _CEAEXTENSION* record = Record();
  QStringList lines;
  if (record != nullptr && !mKind) {
    // The stored count is capped by kCEAMaxDTD, so a larger count cannot lead the loop past that
    // many descriptors.
    for (uint8_t i = 0; i < record->DTDNb_UB && i < kCEAMaxDTD; ++i) {
      uint8_t descriptor[kCEADTDSize] = {};
      EncodeDetailedTiming18(&record->DetailedTiming_X[i], descriptor);
      lines << QStringLiteral("%1: ").arg(i + 1) + HexRow(descriptor, kCEADTDSize);
    }
  } else if (record != nullptr) {
    const CEAKindInfo& row = CEAKindRow(*mKind);
    // The index may be stale after a removal, so it is checked against the kind's current count
    // before the element is touched.
    if (mBlockIdx_i >= 0 && static_cast<std::size_t>(mBlockIdx_i) < row.Count(record)) {
      const auto i = static_cast<std::size_t>(mBlockIdx_i);
      // Encode is called only for an element that fits; otherwise a message takes the place of the
      // bytes.
      if (row.Fits(record, i)) {
        std::vector<uint8_t> bytes;
        row.Encode(record, i, bytes);
        lines << HexRow(bytes.data(), bytes.size());
      } else {
        lines << QStringLiteral("This data block is larger than its kind allows.");
      }
    }
  }
  // Also reached without a record or element, in which case the earlier text is cleared.
  mpBytes->setPlainText(lines.join(QLatin1Char('\n')));
}
