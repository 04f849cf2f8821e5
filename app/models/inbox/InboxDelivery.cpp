/*
 * Parses the JSON payload of an inbox item into a form answer or a task, chosen by the prefix of
 * its source. Both overloads of from end in the same path: the item's fields are gathered into one
 * JSON object, a builder reads them, and a result without a title is rejected. Fields that are
 * missing or of the wrong type are left empty rather than failing the whole delivery. Length and
 * count limits are applied while reading, so the structs already hold the shortened texts.
 */
#include "models/inbox/InboxDelivery.h"

namespace nolvex {

namespace {

constexpr qint64 kLongestMinutes = 1440;
// Strangers fill in hosted forms: what they send is capped before it reaches the planner.
constexpr qsizetype kLongestTitle = 200;
constexpr qsizetype kLongestName = 100;
constexpr qsizetype kLongestValue = 2000;
constexpr qsizetype kLongestNotes = 10000;
constexpr size_t kMostValues = 50;
constexpr qsizetype kMostTags = 20;

// Gives an empty text when the key is absent or its value is not a string. Trimming comes before
// the cut, so leading spaces do not use up the allowance.
QString trimmedText(const Json& payload, const char* key, qsizetype longest = kLongestTitle) {
  if (!payload.is_object()) return {};
  const auto found = payload.find(key);
  if (found == payload.end() || !found->is_string()) return {};
  return fromUtf8(found->get<std::string>()).trimmed().left(longest);
}

// The pointer leads into payload and is valid only while that object lives unchanged.
const Json* member(const Json& payload, const char* key) {
  if (!payload.is_object()) return nullptr;
  const auto found = payload.find(key);
  return found == payload.end() ? nullptr : &*found;
}

FormResponse formResponseFrom(const QString& id, const Json& payload) {
  FormResponse answer{.id = id,
                      .formTitle = trimmedText(payload, "formTitle"),
                      .target = trimmedText(payload, "target"),
                      .title = trimmedText(payload, "title")};
  if (const Json* values = member(payload, "values"); values && values->is_object()) {
    for (const auto& [key, value] : values->items()) {
      // Counts the values kept, not the members seen: numbers and nested objects are skipped
      // without using up the limit.
      if (answer.values.size() == kMostValues) break;
      if (value.is_string()) {
        answer.values.emplace_back(fromUtf8(key).left(kLongestName),
                                   fromUtf8(value.get<std::string>()).left(kLongestValue));
      }
    }
  }
  return answer;
}

ApiTask apiTaskFrom(const QString& id, const Json& payload) {
  ApiTask task{.id = id,
               .title = trimmedText(payload, "title"),
               .notes = trimmedText(payload, "notes", kLongestNotes),
               .via = trimmedText(payload, "via")};
  const QString start = trimmedText(payload, "start");
  // A start that does not parse leaves the field unset; the task itself is still accepted.
  if (const QDateTime parsed = QDateTime::fromString(start, Qt::ISODateWithMs); parsed.isValid()) {
    task.start = parsed.toLocalTime();
  }
  if (const Json* minutes = member(payload, "minutes"); minutes && minutes->is_number()) {
    const double value = minutes->get<double>();
    // The range is tested on the double before the cast, so a huge number is never converted. 90.7
    // becomes 90, while 0.5 and 1441 leave the length unset.
    if (value >= 1 && value <= kLongestMinutes) task.minutes = static_cast<qint64>(value);
  }
  if (const Json* tags = member(payload, "tags"); tags && tags->is_array()) {
    for (const Json& tag : *tags) {
      if (task.tags.size() == kMostTags) break;
      if (!tag.is_string()) continue;
      const QString text = fromUtf8(tag.get<std::string>()).trimmed().left(kLongestName);
      // A tag of nothing but spaces is dropped here and does not count towards the limit.
      if (!text.isEmpty()) task.tags << text;
    }
  }
  return task;
}

}  // namespace

FormValues FormResponse::properties() const {
  FormValues kept;
  for (const auto& [name, value] : values) {
    const QString trimmed = value.trimmed();
    // Trimming serves the comparison only; the value is passed on with its spaces. Leaving out the
    // title avoids giving the row the same text twice.
    if (!trimmed.isEmpty() && trimmed != title) kept.emplace_back(name, value);
  }
  return kept;
}

QString InboxDelivery::id() const {
  // Works for both alternatives because each has a member named id.
  return std::visit([](const auto& delivery) { return delivery.id; }, kind);
}

std::optional<InboxDelivery> InboxDelivery::from(const QString& id, const QString& source,
                                                 const Json& payload) {
  if (source.startsWith(QLatin1String("form:"))) {
    FormResponse answer = formResponseFrom(id, payload);
    // The title was trimmed when read, so one made of spaces alone is refused here too.
    if (answer.title.isEmpty()) return std::nullopt;
    return InboxDelivery{std::move(answer)};
  }
  if (source.startsWith(QLatin1String("api:"))) {
    ApiTask task = apiTaskFrom(id, payload);
    if (task.title.isEmpty()) return std::nullopt;
    return InboxDelivery{std::move(task)};
  }
  return std::nullopt;
}

std::optional<InboxDelivery> InboxDelivery::from(const InboxItem& item) {
  Json payload = Json::object();
  for (auto member = item.payload.cbegin(); member != item.payload.cend(); ++member) {
    payload[toUtf8(member.key())] = member.value();
  }
  return from(item.id, item.source, payload);
}

}  // namespace nolvex
