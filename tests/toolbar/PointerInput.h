#pragma once
// Pointer input for the toolbar's tests, delivered the way the toolkit delivers it: to the widget
// under the point, passed on to its parents while ignored.

#include <QPoint>
#include <functional>

class QWidget;

namespace nolvex::testing {

// The pointer, no button held, comes to rest at a point of the widget.
void hover(QWidget* widget, QPoint at);
// The pointer leaves the widget.
void leave(QWidget* widget);
void press(QWidget* widget, QPoint at);
// A move with the left button held.
void dragTo(QWidget* widget, QPoint at);
void release(QWidget* widget, QPoint at);
void tap(QWidget* widget, QPoint at);

// Runs the event loop until the condition holds or the time is up; answers the condition.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 3000);

}  // namespace nolvex::testing
