/*
 * Takes the height of a visible on-screen keyboard off the window's height: 800 less 300 gives
 * 500, while 250 less 300 is held at 0.
 */
#include "widgets/common/UsableHeight.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>
#include <algorithm>

namespace nolvex {

double usableHeight(const QWidget& view) {
  const QWidget* window = view.window();
  const QInputMethod* input = QGuiApplication::inputMethod();
  const double keyboard = input && input->isVisible() ? input->keyboardRectangle().height() : 0.0;
  return std::max(0.0, window->height() - keyboard);
}

}  // namespace nolvex
