/*
 * Decides whether a moment falls in the daily quiet window, and reads and writes that window as
 * JSON. Times are compared as minutes of the local day, with the start included and the end left
 * out.
 */
#include "models/schedule/QuietHours.h"

#include <optional>

namespace nolvex {
namespace {

constexpr int kMinutesPerDay = 24 * 60;

// A whole number of minutes within one day; fractions, texts and out-of-range numbers are not.
std::optional<int> minuteOfDay(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  // Tested apart from signed numbers so that a huge unsigned value is compared as it is, not
  // converted to a negative one first.
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    if (value < kMinutesPerDay) return static_cast<int>(value);
  } else if (it->is_number_integer()) {
    const auto value = it->get<std::int64_t>();
    if (value >= 0 && value < kMinutesPerDay) return static_cast<int>(value);
  }
  return std::nullopt;
}

}  // namespace

bool QuietHours::covers(const QDateTime& time) const {
  // Equal ends mean an empty window, not a whole day.
  if (!on || from == to) return false;
  const QTime local = time.toLocalTime().time();
  const int minute = local.hour() * 60 + local.minute();
  // A window past midnight is two pieces: from 1320 to 480, 23:30 (1410) passes the first test and
  // 07:59 (479) the second, while 08:00 fails both.
  return from < to ? (minute >= from && minute < to) : (minute >= from || minute < to);
}

Json QuietHours::toJson() const {
  return Json{{"from", from}, {"to", to}, {"on", on}};
}

QuietHours QuietHours::fromJson(const Json& value) {
  if (!value.is_object()) return {};
  const auto from = minuteOfDay(value, "from");
  const auto to = minuteOfDay(value, "to");
  if (!from || !to) return {};
  const auto on = value.find("on");
  return {*from, *to, on != value.end() && on->is_boolean() && on->get<bool>()};
}

}  // namespace nolvex
