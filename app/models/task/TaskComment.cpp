/*
 * Turns a task's comments into the text of a JSON list and back. Reading works at two levels:
 * decodeComments judges the list as a whole, then fromJson judges each element, and an element it
 * refuses is dropped without harming its neighbours.
 */
#include "models/task/TaskComment.h"

#include "models/task/JsonLists.h"
#include "utils/IsoDateTime.h"

namespace nolvex {

namespace {

// A time member that is present but neither text nor null spoils the whole list.
bool hasBadTimeMember(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && !found->is_string() && !found->is_null();
}

}  // namespace

Json TaskComment::toJson() const {
  Json json = Json::object();
  json["id"] = toUtf8(id);
  json["text"] = toUtf8(text);
  json["at"] = toUtf8(writeIsoDateTime(at));
  if (edited) json["edited"] = toUtf8(writeIsoDateTime(*edited));
  return json;
}

std::optional<TaskComment> TaskComment::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  const QString id = jsonText(json, "id");
  const QString text = jsonText(json, "text");
  if (id.isEmpty() || text.trimmed().isEmpty()) return std::nullopt;
  const auto at = readIsoDateTime(jsonText(json, "at"));
  if (!at) return std::nullopt;
  // An edit time that does not read leaves the comment in place without one, whereas an unreadable
  // "at" above drops it.
  const auto edited = readIsoDateTime(jsonText(json, "edited"));
  return TaskComment{id, text, *at, edited};
}

QString encodeComments(const QList<TaskComment>& comments) {
  return encodeJsonList(comments);
}

QList<TaskComment> decodeComments(const QString& text) {
  if (text.trimmed().isEmpty()) return {};
  const Json list = parseJson(text);
  if (!list.is_array()) return {};
  QList<TaskComment> comments;
  for (const Json& element : list) {
    // This must come before fromJson, which would only skip the element: a 5 under "at" discards
    // even the comments already gathered.
    if (element.is_object() &&
        (hasBadTimeMember(element, "at") || hasBadTimeMember(element, "edited"))) {
      return {};
    }
    if (auto comment = TaskComment::fromJson(element)) comments.append(std::move(*comment));
  }
  return comments;
}

}  // namespace nolvex
