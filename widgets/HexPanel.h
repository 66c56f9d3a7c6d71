#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <cstdint>
#include <vector>

// One panel of the hex view: a corner "0x", the column and row labels and one cell per
// byte, painted in one widget (an image can hold 32768 bytes). Only the visible rows are
// drawn. A cell shows its byte as two upper-case hexadecimal digits, black or red.
class HexPanel : public QAbstractScrollArea {
  Q_OBJECT
public:
  // The reference panel names extension bytes differently in its tooltips.
  HexPanel(bool referencePanel, QWidget* parent = nullptr);

  // Drops every cell and makes `count` new ones showing "00" in black.
  void rebuild(uint32_t count);
  uint32_t count() const { return static_cast<uint32_t>(mBytes.size()); }
  // Sets a cell without repainting; call refresh() after a run of them.
  void setByte(uint32_t index, uint8_t value, bool red) {
    mBytes[index] = value;
    mRed[index] = red ? 1 : 0;
  }
  void refresh();

  uint8_t byteAt(uint32_t index) const { return mBytes[index]; }
  const uint8_t* bytes() const { return mBytes.data(); }
  QString text(uint32_t index) const;
  bool isRed(uint32_t index) const { return mRed[index] != 0; }
  QString toolTip(uint32_t index) const;
  QRect cellRect(uint32_t index) const;

signals:
  // HexaViewer_MouseEnter / HexaViewer_MouseLeave of the cells.
  void cellEntered(int index);
  void cellLeft();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

private:
  void updateScrollBars();
  // The content point at the viewport's top left (the vertical bar counts rows).
  QPoint scrollOffset() const;
  void setHovered(int index);
  QPoint toContent(QPoint viewportPoint) const;

  bool mReferencePanel;
  std::vector<uint8_t> mBytes;
  std::vector<uint8_t> mRed;
  int mHovered = -1;
};
