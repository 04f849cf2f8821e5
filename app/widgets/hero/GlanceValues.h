#pragma once
// The one-line value an icon tile shows for its kind, read live from the state cells, and the
// cells each kind follows.

#include <QString>
#include <functional>
#include <optional>

#include "models/dashboard/HeroTile.h"

class QObject;

namespace nolvex {

class Container;

// None where the kind shows only its icon (nothing loaded, nothing to count).
std::optional<QString> _glanceValue(Container& container, HeroTile tile);

// Calls changed after every change of a cell the kind's value reads, for as long as the receiver
// lives.
void watchGlanceCells(Container& container, HeroTile tile, QObject* receiver,
                      std::function<void()> changed);

}  // namespace nolvex
