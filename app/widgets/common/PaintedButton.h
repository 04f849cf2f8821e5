#pragma once
// A painted widget that is pressed like a button without being one (it handles the pointer
// itself) is announced as a button to assistive technology, under its accessible name, is
// reached with Tab, and Enter or Space press it. Marked before anything names it: naming a widget
// makes the toolkit settle its accessible form.

#include <functional>

class QWidget;

namespace nolvex {

void markAsButton(QWidget& widget, std::function<void()> press);

}  // namespace nolvex
