/*
 * Holds the last kind of input and sorts devices and keys into kinds. Nothing here writes the
 * cell: the caller classifies an event first and then sets the result.
 */
#include "state/shell/InputMode.h"

namespace nolvex {

const StateCell<InputKind> inputKindProvider{"inputKindProvider",
                                             [](Ref&) { return InputKind::Mouse; }};

bool usingTouch(Container& container) {
  return container.read(inputKindProvider) == InputKind::Touch;
}

std::optional<InputKind> inputKindForDevice(QInputDevice::DeviceType type) {
  switch (type) {
    case QInputDevice::DeviceType::TouchScreen:
    case QInputDevice::DeviceType::Stylus:
    case QInputDevice::DeviceType::Airbrush:
      return InputKind::Touch;
    case QInputDevice::DeviceType::Mouse:
    case QInputDevice::DeviceType::TouchPad:
    case QInputDevice::DeviceType::Puck:
      return InputKind::Mouse;
    default:
      // No value, rather than Mouse, lets the caller leave the current kind as it is.
      return std::nullopt;
  }
}

bool isNavigationKey(int key) {
  // Qt reports Shift+Tab as Key_Backtab, so it needs its own test.
  return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Up ||
         key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

}  // namespace nolvex
