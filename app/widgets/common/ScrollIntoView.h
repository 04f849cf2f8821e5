#pragma once
// Brings a widget into sight in every scroll area around it, once the layouts have placed it.

class QWidget;

namespace nolvex {

// Scrolls each scroll area that holds the widget, innermost first, so that the widget shows
// (its middle when it is taller than the area). Waits for the next turn of the event loop,
// when pending layouts have given the widget its place; nothing if the widget is gone by then.
void scrollIntoViewSoon(QWidget* widget);

}  // namespace nolvex
