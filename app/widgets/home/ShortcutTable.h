#pragma once
// The window's keyboard shortcuts: 24 rows, each with its keys, description, group and action.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "widgets/home/KeyActivator.h"

namespace nolvex {

class Container;

struct ShortcutEntry {
  KeyActivator activator;
  QString keys;
  QString description;
  QString group;
  // Empty while the operation behind the row is not part of this build; the row is still listed.
  std::function<void(Container&)> action;
};

// The table, built once on first use.
const QVector<ShortcutEntry>& kShortcuts();

// The groups of the table in the order in which they first occur.
QStringList shortcutGroups();

// Clears the selections and closes what Esc closes: the task selection, the selected ping, the
// selected dashboard tile, the moodboard and the game hub.
void deselectEverything(Container& container);

}  // namespace nolvex
