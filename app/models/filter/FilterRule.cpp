#include "models/filter/FilterRule.h"

#include <cstdlib>

#include "models/task/TaskBlockX.h"
#include "models/task/TaskTag.h"

namespace nolvex {

namespace {

constexpr qint64 kMicrosecondsPerDay = 86'400'000'000;

std::optional<QString> trimmedText(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// The elements of a JSON list that name a value exactly, in order and without repeats.
template <class Enum, std::size_t N>
QList<Enum> namedValues(const Json& list, const EnumNames<Enum, N>& names) {
  QList<Enum> values;
  if (!list.is_array()) return values;
  for (const Json& element : list) {
    if (!element.is_string()) continue;
    const QString text = fromUtf8(element.get<std::string>());
    if (!names.has(text)) continue;
    const Enum value = names.fromName(text);
    if (!values.contains(value)) values.append(value);
  }
  return values;
}

}  // namespace

bool FilterRule::matches(const TaskBlock& row, const QDateTime& now) const {
  if (row.unscheduled && !tray) return false;
  if (!states.isEmpty() && !states.contains(TaskBlockX::blockState(row))) return false;
  if (!priorities.isEmpty() && !priorities.contains(TaskBlockX::taskPriority(row))) return false;
  if (track && row.trackId != *track) return false;
  if (!tags.isEmpty()) {
    const QStringList own = TaskBlockX::tags(row);
    for (const QString& tag : tags) {
      if (!own.contains(tag)) return false;
    }
  }
  if (within && !row.unscheduled) {
    const qint64 micros = now.msecsTo(row.start) * 1000;
    if (std::llabs(micros / kMicrosecondsPerDay) > *within) return false;
  }
  if (const auto phrase = trimmedText(text)) {
    const QString haystack = row.title.toLower() + u' ' + row.description.toLower();
    if (!haystack.contains(phrase->toLower())) return false;
  }
  return true;
}

QString FilterRule::describe() const {
  QStringList parts;
  if (!states.isEmpty()) {
    QStringList labels;
    for (BlockState state : states) labels << BlockStateX::label(state).toLower();
    parts << labels.join(QStringLiteral(" or "));
  }
  if (!priorities.isEmpty()) {
    QStringList labels;
    for (TaskPriority priority : priorities) labels << TaskPriorityX::label(priority).toLower();
    parts << labels.join(QStringLiteral(" or "));
  }
  if (within) {
    parts << (*within == 0 ? QStringLiteral("today")
                           : QStringLiteral("within %1 days").arg(*within));
  }
  if (!tags.isEmpty()) {
    QStringList sorted = tags;
    sorted.sort();
    for (QString& tag : sorted) tag.prepend(u'#');
    parts << sorted.join(QStringLiteral(" + "));
  }
  if (const auto phrase = trimmedText(text))
    parts << QStringLiteral("matching \"%1\"").arg(*phrase);
  if (tray) parts << QStringLiteral("including the tray");
  return parts.isEmpty() ? QStringLiteral("Everything") : parts.join(QStringLiteral(" · "));
}

Json FilterRule::toJson() const {
  Json object = Json::object();
  if (!states.isEmpty()) {
    Json list = Json::array();
    for (BlockState state : states) list.push_back(toUtf8(BlockStateX::name(state)));
    object["states"] = std::move(list);
  }
  if (!priorities.isEmpty()) {
    Json list = Json::array();
    for (TaskPriority priority : priorities) list.push_back(toUtf8(TaskPriorityX::name(priority)));
    object["priorities"] = std::move(list);
  }
  if (track) object["track"] = toUtf8(*track);
  if (within) object["within"] = *within;
  if (const auto phrase = trimmedText(text)) object["text"] = toUtf8(*phrase);
  if (tray) object["tray"] = true;
  if (!tags.isEmpty()) {
    QStringList sorted = tags;
    std::sort(sorted.begin(), sorted.end());
    Json list = Json::array();
    for (const QString& tag : sorted) list.push_back(toUtf8(tag));
    object["tags"] = std::move(list);
  }
  return object;
}

QString FilterRule::encode() const {
  return fromUtf8(toJson().dump());
}

std::optional<FilterRule> FilterRule::decode(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  const Json object = Json::parse(toUtf8(*text), nullptr, false);
  if (object.is_discarded() || !object.is_object()) return std::nullopt;
  FilterRule rule;
  if (auto found = object.find("states"); found != object.end()) {
    rule.states = namedValues(*found, kBlockStateNames);
  }
  if (auto found = object.find("priorities"); found != object.end()) {
    rule.priorities = namedValues(*found, kTaskPriorityNames);
  }
  if (auto found = object.find("track"); found != object.end() && found->is_string()) {
    rule.track = fromUtf8(found->get<std::string>());
  }
  if (auto found = object.find("within"); found != object.end() && found->is_number()) {
    rule.within =
        found->is_number_float() ? static_cast<qint64>(found->get<double>()) : found->get<qint64>();
  }
  if (auto found = object.find("text"); found != object.end() && found->is_string()) {
    rule.text = fromUtf8(found->get<std::string>());
  }
  if (auto found = object.find("tray"); found != object.end()) {
    rule.tray = found->is_boolean() && found->get<bool>();
  }
  if (auto found = object.find("tags"); found != object.end() && found->is_array()) {
    QStringList texts;
    for (const Json& element : *found) {
      if (element.is_string()) texts << fromUtf8(element.get<std::string>());
    }
    rule.tags = TaskTag::clean(texts);
  }
  return rule;
}

}  // namespace nolvex
