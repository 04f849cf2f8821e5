/*
 * Stores rewards as a JSON array and reads them back, checking each entry against the rules of the
 * type. Decoding passes each entry to fromJson, which either gives a complete reward or none, so a
 * partly valid entry is dropped whole. Encoding does no such checks: a reward with a blank name or
 * a cost of 0 is written but lost on the next read.
 */
#include "models/palette/Reward.h"

#include <cmath>
#include <limits>

namespace nolvex {

namespace {

// A cost as a whole number truncated toward zero; none for a non-number or one out of range.
std::optional<qint64> truncatedCost(const Json& value) {
  if (value.is_number_integer()) return value.get<qint64>();
  if (!value.is_number_float()) return std::nullopt;
  const double cost = std::trunc(value.get<double>());
  // Converting a double beyond the range of qint64 is undefined, so the limit sits at half the
  // maximum, far from any rounding at the edge.
  if (!std::isfinite(cost) || std::abs(cost) > double(std::numeric_limits<qint64>::max() / 2)) {
    return std::nullopt;
  }
  return static_cast<qint64>(cost);
}

}  // namespace

Json Reward::toJson() const {
  Json json = Json::object();
  json["id"] = toUtf8(id);
  json["name"] = toUtf8(name);
  json["cost"] = cost;
  return json;
}

std::optional<Reward> Reward::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  const auto id = json.find("id");
  if (id == json.end() || !id->is_string() || id->get<std::string>().empty()) return std::nullopt;
  QString name;
  if (const auto stored = json.find("name"); stored != json.end()) {
    if (!stored->is_string()) return std::nullopt;
    name = fromUtf8(stored->get<std::string>()).trimmed();
  }
  // Catches a missing name as well as one made up of blanks.
  if (name.isEmpty()) return std::nullopt;
  const auto stored = json.find("cost");
  if (stored == json.end()) return std::nullopt;
  const auto cost = truncatedCost(*stored);
  // Tested after truncation: 2.9 costs 2, while 0.9 becomes 0 and is refused.
  if (!cost || *cost <= 0) return std::nullopt;
  return Reward{fromUtf8(id->get<std::string>()), name, *cost};
}

QString Reward::encode(const QList<Reward>& rewards) {
  Json list = Json::array();
  for (const Reward& reward : rewards) list.push_back(reward.toJson());
  return dumpJson(list);
}

QList<Reward> Reward::decode(const std::optional<QString>& text) {
  QList<Reward> rewards;
  if (!text || text->isEmpty()) return rewards;
  const Json list = parseJson(*text);
  if (!list.is_array()) return rewards;
  for (const Json& entry : list) {
    if (auto reward = fromJson(entry)) rewards.append(std::move(*reward));
  }
  return rewards;
}

}  // namespace nolvex
