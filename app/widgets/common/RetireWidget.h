#pragma once
// Removing a widget that may be the one answering the event being handled.

class QWidget;

namespace nolvex {

// Takes the widget off the screen and out of its parent at once, and deletes it once the event
// being handled has returned: it may be the control whose tap or click led here.
void retireWidget(QWidget* widget);

}  // namespace nolvex
