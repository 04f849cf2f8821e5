#pragma once
// The theme picker's user actions: install a pack from a folder the user picks, remove one.

#include <QString>
#include <QWidget>
#include <functional>

#include "theme/ThemePack.h"

namespace nolvex {

class Container;

// Shows a short message to the user (the picker's snack bar).
using ShowSnack = std::function<void(const QString& message)>;

// Asks for a folder, installs it, refreshes the installed packs and makes the pack the chosen
// one. Messages are shown only while view is still shown.
void installThemePack(Container& container, QWidget* view, ShowSnack showSnack);

// Removes an installed pack; when it was the chosen one, the choice falls back to the default.
void removeThemePack(Container& container, QWidget* view, const ThemePack& pack, bool isChosen,
                     ShowSnack showSnack);

}  // namespace nolvex
