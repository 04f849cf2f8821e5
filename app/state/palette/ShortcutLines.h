#pragma once
// The window's keyboard shortcuts as the shortcut sheet lists them: keys, description, group.

#include <QString>
#include <QStringList>
#include <vector>

#include "core/cells/Cells.h"

namespace nolvex {

struct ShortcutLine {
  QString keys;  // as shown, e.g. "Ctrl+N"
  QString description;
  QString group;  // the heading it is listed under

  bool operator==(const ShortcutLine&) const = default;
};

// The group names in the order of their first line, each once.
QStringList shortcutLineGroups(const std::vector<ShortcutLine>& lines);

// Set at start-up by the screen that binds the shortcuts; empty until then.
extern const StateCell<std::vector<ShortcutLine>> shortcutLinesProvider;

}  // namespace nolvex
