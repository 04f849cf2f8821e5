#pragma once
// The local midnight that starts the Monday-to-Sunday week holding a moment.

#include <QDateTime>

namespace nolvex {

// Counted in calendar days, so a week with a daylight-saving change still starts at midnight.
QDateTime weekStart(const QDateTime& time);

}  // namespace nolvex
