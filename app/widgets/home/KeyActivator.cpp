/*
 * Tests a key event against a stored key and modifiers, then lets the focus widget veto the match.
 */
#include "widgets/home/KeyActivator.h"

#include <QKeyEvent>

#include "widgets/common/TextFields.h"

namespace nolvex {

namespace {

constexpr Qt::KeyboardModifiers kCompared =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

}  // namespace

bool KeyActivator::matches(const QKeyEvent& event) const {
  // Shift+Left fails an activator for plain Left, because Shift survives the mask.
  return event.key() == key && (event.modifiers() & kCompared) == (modifiers & kCompared);
}

bool KeyActivator::accepts(const QKeyEvent& event, const QWidget* focus) const {
  if (!matches(event)) return false;
  return !typingSafe || !isInsideTextField(focus);
}

}  // namespace nolvex
