#pragma once
// The kind of input used last (mouse, keyboard or touch), which makes some controls roomier.

#include <QInputDevice>
#include <optional>

#include "core/EnumNames.h"
#include "core/cells/Cells.h"

namespace nolvex {

enum class InputKind { Mouse, Keyboard, Touch };
inline constexpr EnumNames<InputKind, 3> kInputKindNames{{"mouse", "keyboard", "touch"},
                                                         InputKind::Mouse};

// Starts as mouse at every start; never stored. Setting the value it holds notifies nobody.
extern const StateCell<InputKind> inputKindProvider;

bool usingTouch(Container& container);

// The kind a pointer device sets: touch screens and styluses mean touch, mice and touchpads
// mean mouse; unknown devices change nothing.
std::optional<InputKind> inputKindForDevice(QInputDevice::DeviceType type);

// True for the keys that switch to keyboard mode: Tab and the four arrows.
bool isNavigationKey(int key);

}  // namespace nolvex
