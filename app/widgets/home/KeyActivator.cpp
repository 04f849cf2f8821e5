#include "widgets/home/KeyActivator.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace nolvex {

namespace {

constexpr Qt::KeyboardModifiers kCompared =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

bool isTextField(const QWidget* widget) {
  if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)) {
    return true;
  }
  if (auto* text = qobject_cast<const QTextEdit*>(widget)) return !text->isReadOnly();
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
  return false;
}

}  // namespace

bool KeyActivator::matches(const QKeyEvent& event) const {
  return event.key() == key && (event.modifiers() & kCompared) == (modifiers & kCompared);
}

bool KeyActivator::accepts(const QKeyEvent& event, const QWidget* focus) const {
  if (!matches(event)) return false;
  return !typingSafe || !isInsideTextField(focus);
}

bool isInsideTextField(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (isTextField(w)) return true;
  }
  return false;
}

}  // namespace nolvex
