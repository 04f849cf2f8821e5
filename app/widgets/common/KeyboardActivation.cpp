/*
 * Filters the application's key presses and turns a plain Enter on the focused, enabled button
 * into a click.
 */
#include "widgets/common/KeyboardActivation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace nolvex {

KeyboardActivation::KeyboardActivation(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
}

KeyboardActivation::~KeyboardActivation() {
  if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool KeyboardActivation::eventFilter(QObject* watched, QEvent* event) {
  // An unhandled key is offered to parent widgets too, so only its delivery to the focus widget
  // counts.
  if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget()) {
    return QObject::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  // The Enter key of the keypad carries KeypadModifier, which must not count as a held modifier.
  const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!enter || held != Qt::NoModifier || key->isAutoRepeat() || !button || !button->isEnabled()) {
    return QObject::eventFilter(watched, event);
  }
  button->click();
  return true;
}

}  // namespace nolvex
