#pragma once
// The daily window in which notifications are held back, in minutes after local midnight.

#include <QDateTime>

#include "core/Json.h"

namespace nolvex {

struct QuietHours {
  int from = 22 * 60;  // start, 0 to 1439
  int to = 8 * 60;     // end (exclusive), 0 to 1439; below from when the window wraps midnight
  bool on = false;

  // Whether the local clock time of the moment falls in the window while it is switched on.
  bool covers(const QDateTime& time) const;
  // {"from", "to", "on"} in that order.
  Json toJson() const;
  // The stored window, or the default one for anything that is not a valid stored window.
  static QuietHours fromJson(const Json& value);

  bool operator==(const QuietHours&) const = default;
};

}  // namespace nolvex
