#pragma once
// One key with its modifiers that runs a shortcut; a typing-safe one stays quiet while the
// keyboard focus is inside a text-editing field.

#include <Qt>

class QKeyEvent;
class QWidget;

namespace nolvex {

struct KeyActivator {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  bool typingSafe = false;

  // Same key and exactly the same Control, Shift, Alt and Meta flags; repeats count, and the
  // keypad (Num Lock) flag is ignored.
  bool matches(const QKeyEvent& event) const;
  // matches, and for a typing-safe activator also: focus is not inside a text field.
  bool accepts(const QKeyEvent& event, const QWidget* focus) const;
};

}  // namespace nolvex
