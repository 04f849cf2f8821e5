#pragma once
// A countdown block's stored target time and the text of the time left.

#include <QDateTime>
#include <QString>
#include <optional>

#include "models/page/PageBlock.h"

namespace nolvex {

namespace PageCountdown {

// The target stored as the block's first link, read as ISO-8601; none when unset or unreadable.
std::optional<QDateTime> at(const PageBlock& block);
// "1d 1h", "1h 2m", "0m 59s", or "Now" with less than a whole second left.
QString remaining(const QDateTime& target, const QDateTime& now);
// The target in UTC as "YYYY-MM-DDTHH:MM:SS.mmmZ", the text the countdown stores.
QString encode(const QDateTime& target);

}  // namespace PageCountdown

}  // namespace nolvex
