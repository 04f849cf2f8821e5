/*
 * Maps application-wide events to an input kind and stores it in inputKindProvider: a navigation
 * key press gives Keyboard, a pointer event the kind of its device.
 */
#include "widgets/common/InputModeScope.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointerEvent>

#include "state/shell/InputMode.h"

namespace nolvex {

InputModeScope::InputModeScope(Container& container, QObject* parent)
    : QObject(parent), container_(container) {
  QCoreApplication::instance()->installEventFilter(this);
}

InputModeScope::~InputModeScope() {
  // The application object may be gone by now, and its filter list with it.
  if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool InputModeScope::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Auto-repeats are skipped, so a held key writes only once.
      if (!key->isAutoRepeat() && isNavigationKey(key->key())) {
        container_.set(inputKindProvider, InputKind::Keyboard);
      }
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::TabletMove: {
      const auto* pointer = static_cast<QPointerEvent*>(event);
      if (const auto* device = pointer->pointingDevice()) {
        // A device type without a kind leaves the last recorded one in place.
        if (auto kind = inputKindForDevice(device->type())) container_.set(inputKindProvider, *kind);
      }
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace nolvex
