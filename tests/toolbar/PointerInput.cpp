/*
 * Turns simple gestures into Qt mouse events and sends them to the given widget at once, without
 * the event queue. The gestures share one helper and one clock, and a tap is a press followed by a
 * release at the same point.
 */
#include "PointerInput.h"
#include "support/EventLoopWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

namespace nolvex::testing {
namespace {

// Starts at 1001 and grows by one, so no two events share a time.
ulong nextStamp() {
  static ulong stamp = 1000;
  return ++stamp;
}

// The first button is the one that changed, the second those held afterwards: a release passes
// left, then none.
void send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons,
                    Qt::NoModifier);
  event.setTimestamp(nextStamp());
  QApplication::sendEvent(widget, &event);
}

}  // namespace

void hover(QWidget* widget, QPoint at) {
  send(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

void leave(QWidget* widget) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(widget, &event);
}

void press(QWidget* widget, QPoint at) {
  send(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

void dragTo(QWidget* widget, QPoint at) {
  send(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}

void release(QWidget* widget, QPoint at) {
  send(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void tap(QWidget* widget, QPoint at) {
  press(widget, at);
  release(widget, at);
}

bool waitUntil(const std::function<bool()>& condition, int milliseconds) {
  return pumpUntil(condition, milliseconds);
}

}  // namespace nolvex::testing
