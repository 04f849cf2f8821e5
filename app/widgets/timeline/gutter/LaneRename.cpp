/*
 * Compares exactly after trimming, so changing just the letter case still counts as a rename.
 */
#include "widgets/timeline/gutter/LaneRename.h"

namespace nolvex {

std::optional<QString> laneRenameTarget(const QString& typed, const QString& current) {
  const QString name = typed.trimmed();
  if (name.isEmpty() || name == current) return std::nullopt;
  return name;
}

}  // namespace nolvex
