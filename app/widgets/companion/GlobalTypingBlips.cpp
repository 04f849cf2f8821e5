#include "widgets/companion/GlobalTypingBlips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <exception>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/companion/CompanionSfx.h"

namespace nolvex {

GlobalTypingBlips::GlobalTypingBlips(Container& container, QObject* parent)
    : QObject(parent), container_(container) {
  setObjectName(QStringLiteral("GlobalTypingBlips"));
  if (qApp) qApp->installEventFilter(this);
}

GlobalTypingBlips::~GlobalTypingBlips() {
  if (qApp) qApp->removeEventFilter(this);
}

bool GlobalTypingBlips::changesText(const QKeyEvent& event) {
  if (event.isAutoRepeat()) return false;
  // Qt gives chords such as Ctrl+S a control character as text, but they are shortcuts.
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) return true;
  return !event.text().isEmpty();
}

bool GlobalTypingBlips::focusTakesText() {
  const QWidget* focus = QApplication::focusWidget();
  if (!focus || !focus->inputMethodQuery(Qt::ImEnabled).toBool()) return false;
  const QVariant readOnly = focus->inputMethodQuery(Qt::ImReadOnly);
  return !(readOnly.isValid() && readOnly.toBool());
}

bool GlobalTypingBlips::eventFilter(QObject* watched, QEvent* event) {
  // A key press reaches the filter once per widget it is offered to; only the focus widget's
  // own delivery counts.
  if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget()) return false;
  try {
    if (changesText(*static_cast<QKeyEvent*>(event)) && focusTakesText()) {
      if (const auto& sfx = container_.read(companionSfxProvider)) sfx->typing();
    }
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not blip for a key"), QString::fromUtf8(error.what()));
  }
  return false;
}

}  // namespace nolvex
