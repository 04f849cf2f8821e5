#pragma once
// Which widgets take typed text, wherever they sit: in the window itself or in a card laid over
// a canvas through a graphics view; and handing the keyboard to the first of them in a part.

class QWidget;

namespace nolvex {

// True for a field the user types text into: a line, a writable text box, a spin box or an
// editable combo box.
bool isTextField(const QWidget* widget);
// True when the widget, one of its ancestors, or the widget holding the focus inside a graphics
// view it shows, is such a field.
bool isInsideTextField(const QWidget* widget);
// Gives the keyboard to the first text field under root, in the order Tab visits them, that can
// take it, else to the first control there that Tab reaches; answers the one that took it, or
// none.
QWidget* focusFirstField(QWidget* root);

}  // namespace nolvex
