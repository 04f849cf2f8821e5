/*
 * Reads and writes checklist steps as JSON, singly or as a list. One throwing reader does the work
 * for both fromJson and decodeChecklist, and each wraps it so that type errors come back as a
 * failed Result. Writing omits an unset effort, parent or target time, which the reader takes as
 * the defaults.
 */
#include "models/task/ChecklistItem.h"

#include "core/JsonRead.h"
#include "utils/IsoDateTime.h"

namespace nolvex {

namespace {

ChecklistItem readItem(const Json& value) {
  if (!value.is_object()) throw JsonTypeError("a checklist item must be an object");
  const auto id = readText(value, "id");
  // The id has no fallback, since nested steps name their parent by it; a missing text or done
  // flag gets a default instead.
  if (!id) throw JsonTypeError("\"id\" must be a text");
  ChecklistItem item;
  item.id = *id;
  item.text = readText(value, "text").value_or(QString());
  item.done = readBool(value, "done").value_or(false);
  item.effort = TaskEffortX::parse(readText(value, "effort"));
  item.parentId = readText(value, "parentId");
  const Json* target = jsonMember(value, "targetAt");
  // A target time of another type is ignored, and an unreadable one leaves the field unset, so a
  // bad time does not cost the user the step.
  if (target && target->is_string()) {
    item.targetAt = readIsoDateTime(fromUtf8(target->get_ref<const std::string&>()));
  }
  return item;
}

}  // namespace

Json ChecklistItem::toJson() const {
  Json json = {{"id", toUtf8(id)}, {"text", toUtf8(text)}, {"done", done}};
  if (effort != TaskEffort::none) json["effort"] = toUtf8(TaskEffortX::name(effort));
  if (parentId) json["parentId"] = toUtf8(*parentId);
  if (targetAt) json["targetAt"] = toUtf8(writeIsoDateTime(*targetAt));
  return json;
}

Result<ChecklistItem> ChecklistItem::fromJson(const Json& value) {
  return catchJsonTypeErrors<ChecklistItem>([&] { return readItem(value); });
}

ChecklistItem ChecklistItem::copyWith(const ChecklistItemChanges& changes) const {
  ChecklistItem copy = *this;
  if (changes.done) copy.done = *changes.done;
  if (changes.effort) copy.effort = *changes.effort;
  if (changes.parentId) copy.parentId = changes.parentId;
  // Runs after the assignment above so that the clear flag wins when both are given. The flag is
  // needed because an empty optional already means "keep the old parent".
  if (changes.clearParent) copy.parentId.reset();
  if (changes.targetAt) copy.targetAt = changes.targetAt;
  if (changes.clearTarget) copy.targetAt.reset();
  return copy;
}

QString encodeChecklist(const QList<ChecklistItem>& items) {
  Json array = Json::array();
  for (const ChecklistItem& item : items) array.push_back(item.toJson());
  return dumpJson(array);
}

Result<QList<ChecklistItem>> decodeChecklist(const QString& text) {
  using Items = QList<ChecklistItem>;
  auto parsed = parseStoredJson(text);
  if (!parsed) return Result<Items>::failure(parsed.error());
  return catchJsonTypeErrors<Items>([&] {
    if (!parsed->is_array()) throw JsonTypeError("a checklist must be an array");
    Items items;
    // One entry that does not read throws out of the loop, so the whole list fails and no
    // shortened list is returned.
    for (const Json& entry : *parsed) items.append(readItem(entry));
    return items;
  });
}

}  // namespace nolvex
