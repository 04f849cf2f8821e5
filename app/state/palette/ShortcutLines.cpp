/*
 * Collects the distinct groups with a linear search per line, keeping first-seen order: lines
 * grouped B, A, B give B, A.
 */
#include "state/palette/ShortcutLines.h"

namespace nolvex {

QStringList shortcutLineGroups(const std::vector<ShortcutLine>& lines) {
  QStringList groups;
  for (const ShortcutLine& line : lines) {
    if (!groups.contains(line.group)) groups.append(line.group);
  }
  return groups;
}

const StateCell<std::vector<ShortcutLine>> shortcutLinesProvider{
    "shortcutLinesProvider", [](Ref&) { return std::vector<ShortcutLine>(); }};

}  // namespace nolvex
