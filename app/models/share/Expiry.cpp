/*
 * Maps each lifetime choice to its label and its duration; the switches have no default, so a
 * compiler that checks enum switches can point out a choice added later.
 */
#include "models/share/Expiry.h"

namespace nolvex {

QString expiryLabel(Expiry expiry) {
  switch (expiry) {
    case Expiry::hour:
      return QStringLiteral("An hour");
    case Expiry::day:
      return QStringLiteral("A day");
    case Expiry::week:
      return QStringLiteral("A week");
    case Expiry::month:
      return QStringLiteral("A month");
    case Expiry::noEnd:
      break;
  }
  return QStringLiteral("Forever");
}

std::optional<std::chrono::seconds> expiryDuration(Expiry expiry) {
  using std::chrono::hours;
  switch (expiry) {
    case Expiry::hour:
      return hours(1);
    case Expiry::day:
      return hours(24);
    case Expiry::week:
      return hours(24 * 7);
    case Expiry::month:
      // A month is a fixed 30 days, or 720 hours, whatever the calendar says.
      return hours(24 * 30);
    case Expiry::noEnd:
      break;
  }
  return std::nullopt;
}

}  // namespace nolvex
