#pragma once
// The rule of committing a lane rename: what, if anything, gets written.

#include <QString>
#include <optional>

namespace nolvex {

// The typed text without surrounding white space; none when that is empty or the current name,
// in which case the field shows the current name again.
std::optional<QString> laneRenameTarget(const QString& typed, const QString& current);

}  // namespace nolvex
