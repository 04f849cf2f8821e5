#pragma once
// How a page's earlier descriptions are opened from its editor. The version-history sheet binds
// it at start-up; while it is unbound the description's history button is absent.

#include <QString>
#include <functional>

#include "core/cells/Cells.h"

class QWidget;

namespace nolvex {

class Container;

struct VersionHistoryOpener {
  // Opens the history of the task's page next to the anchor; empty while no sheet is bound.
  std::function<void(Container& container, QWidget* anchor, const QString& taskId, int page)> open;
};

extern const Cell<VersionHistoryOpener> versionHistoryOpenerProvider;

}  // namespace nolvex
