/*
 * Tests tasks against a stored set of conditions, puts the conditions into words, and carries them
 * to and from JSON text. An unset or empty field is no condition, and a task must pass all that
 * are set. Saving goes through toJson and encode; decode parses the text and hands the object to
 * readRule, whose type errors it turns into an empty result. Blank text counts as unset in
 * matching, describing and saving alike, because all three read it through trimmedText.
 */
#include "models/filter/FilterRule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/JsonRead.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskTag.h"

namespace nolvex {

namespace {

constexpr qint64 kMillisecondsPerDay = 86'400'000;

// Absent, empty and all-space text give the same answer, so callers need only one check before
// using the phrase.
std::optional<QString> trimmedText(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// Longest window worth holding: far beyond any stored start, and safe to convert.
constexpr double kWithinLimit = 1e12;

// The list under key, or nullptr when absent or null; any other type is a type error.
const Json* listMember(const Json& object, const char* key) {
  const Json* value = jsonMember(object, key);
  // Thrown from inside readRule, this ends the whole reading, and decode then returns none.
  if (value && !value->is_array()) throw JsonTypeError(std::string(key) + " is not a list");
  return value;
}

// The elements of a JSON list that name a value exactly, in order and without repeats.
template <class Enum, std::size_t N>
QList<Enum> namedValues(const Json* list, const EnumNames<Enum, N>& names) {
  QList<Enum> values;
  for (const QString& text : textEntries(list)) {
    // A name the table lacks is dropped without failing the rule. If no name is known the list
    // ends up empty, which matches treats as no condition.
    if (!names.has(text)) continue;
    const Enum value = names.fromName(text);
    if (!values.contains(value)) values.append(value);
  }
  return values;
}

// May throw a type error, so it is called only inside the catching wrapper in decode.
FilterRule readRule(const Json& object) {
  FilterRule rule;
  rule.states = namedValues(listMember(object, "states"), kBlockStateNames);
  rule.priorities = namedValues(listMember(object, "priorities"), kTaskPriorityNames);
  rule.track = readText(object, "track");
  if (const auto within = readNumber(object, "within")) {
    // The clamp must come before the cast, since converting a double outside the range of qint64
    // is undefined. 7.9 gives 7, -0.5 gives 0 and 1e30 gives 1e12.
    rule.within = static_cast<qint64>(std::clamp(std::trunc(*within), -kWithinLimit, kWithinLimit));
  }
  rule.text = readText(object, "text");
  const Json* tray = jsonMember(object, "tray");
  rule.tray = tray && tray->is_boolean() && tray->get<bool>();
  if (const Json* tags = listMember(object, "tags")) rule.tags = TaskTag::clean(textEntries(tags));
  return rule;
}

}  // namespace

// States and priorities each accept any one of their values, while tags must all be present. The
// first failed condition ends the test.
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
  // An unscheduled row that got past the tray check is not held to the window. For the others, 0
  // accepts a start less than 24 hours away on either side, and 47 hours counts as 1 day.
  if (within && !row.unscheduled) {
    // Whole days, truncated toward zero; milliseconds divide exactly like microseconds would.
    if (std::llabs(now.msecsTo(row.start) / kMillisecondsPerDay) > *within) return false;
  }
  if (const auto phrase = trimmedText(text)) {
    // Title and description are searched as one lower-cased text, so a phrase may run across the
    // space between them: "buy milk" is found with title "Buy" and description "milk".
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
    // Sorted on a copy, as the method is const, so the wording doesn't depend on the order in
    // which the tags are held.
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
  // The trimmed phrase is stored, so spaces around it don't survive a save and reload.
  if (const auto phrase = trimmedText(text)) object["text"] = toUtf8(*phrase);
  if (tray) object["tray"] = true;
  if (!tags.isEmpty()) {
    // Tags are written sorted, so rules that differ only in tag order encode to the same text.
    // States and priorities keep their own order.
    QStringList sorted = tags;
    std::sort(sorted.begin(), sorted.end());
    Json list = Json::array();
    for (const QString& tag : sorted) list.push_back(toUtf8(tag));
    object["tags"] = std::move(list);
  }
  return object;
}

QString FilterRule::encode() const {
  return dumpJson(toJson());
}

std::optional<FilterRule> FilterRule::decode(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  const Json object = parseJson(*text);
  // A failed parse is recognised by its discarded value; a list or a bare number parses well but
  // can't be a rule.
  if (object.is_discarded() || !object.is_object()) return std::nullopt;
  // This system never writes a known key with another type; such a rule reads like any
  // malformed one, and the saved selection stays a plain list.
  const auto rule = catchJsonTypeErrors<FilterRule>([&] { return readRule(object); });
  if (!rule) return std::nullopt;
  return rule.value();
}

}  // namespace nolvex
