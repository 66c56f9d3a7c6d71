// The window's size and place on its screen: the fixed sizes of the design where they fit,
// and a window that fits a smaller screen.
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>
#include <algorithm>

#include "app/MainForm.h"

namespace {

// A window squeezed onto a small screen can be made smaller still, down to this.
constexpr QSize kSmallestFittedSize(480, 320);

}  // namespace

void MainForm::FitWindowToScreen(bool centre) {
  const bool hex = hexViewOn();
  const QSize least(kWidth, hex ? kHeightHexOn : kHeightHexOff);
  const QSize most(kWidth, hex ? kHeightHexOnMax : kHeightHexOff);
  // The screen that holds the window's centre: where it was put, or where it starts.
  const QScreen* on = QGuiApplication::screenAt(geometry().center());
  if (on == nullptr) on = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  const QRect area = on != nullptr ? on->availableGeometry() : QRect();
  // The window system's frame; until it is known, room for a title bar.
  QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  if (frame.isNull()) frame.setTop(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
  const QSize room = area.isValid() ? area.size().shrunkBy(frame) : most;

  if (room.width() >= least.width() && room.height() >= least.height()) {
    setMinimumSize(least);
    setMaximumSize(most.boundedTo(room).expandedTo(least));
    resize(least);
  } else {
    const QSize fitted = least.boundedTo(room);
    setMinimumSize(kSmallestFittedSize.boundedTo(fitted));
    setMaximumSize(most);
    resize(fitted);
  }
  if (!area.isValid()) return;

  // pos() of a top-level window is where its frame starts.
  QRect outer(pos(), size().grownBy(frame));
  if (centre) outer.moveCenter(area.center());
  const int x = std::clamp(outer.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
  const int y = std::clamp(outer.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
  if (QPoint(x, y) != pos()) move(x, y);
}

void MainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The screen the window appears on, and its frame, are known now.
  if (!mShownOnce && !event->spontaneous()) {
    mShownOnce = true;
    FitWindowToScreen(true);
  }
}
