#include "models/export/JsonExport.h"

#include "models/task/TaskBlockX.h"
#include "utils/export/LocalIsoTime.h"

namespace nolvex {
namespace {

// Appends a key to an object known not to hold it yet: the ordered object's own insert looks
// every key up first, which a row's thirty keys would pay for on every row.
class JsonObjectBuilder {
 public:
  JsonObjectBuilder() : json_(Json::object()), fields_(json_.get_ref<Json::object_t&>()) {}
  explicit JsonObjectBuilder(std::size_t keys) : JsonObjectBuilder() { fields_.reserve(keys); }

  JsonObjectBuilder& add(const char* key, Json value) {
    fields_.emplace_back(key, std::move(value));
    return *this;
  }
  Json take() { return std::move(json_); }

 private:
  Json json_;
  Json::object_t& fields_;
};

Json jsonText(const QString& text) {
  return toUtf8(text);
}

Json jsonIso(const QDateTime& time) {
  return toUtf8(localIsoTime(time));
}

template <class T, class Fn>
Json jsonArrayOf(const T& items, Fn&& toJson) {
  Json list = Json::array();
  auto& elements = list.get_ref<Json::array_t&>();
  elements.reserve(static_cast<std::size_t>(items.size()));
  for (const auto& item : items) elements.push_back(toJson(item));
  return list;
}

Json jsonOptionalText(const std::optional<QString>& text) {
  return text ? jsonText(*text) : Json(nullptr);
}

QString colorHex(qint64 argb) {
  return QStringLiteral("#%1").arg(static_cast<quint32>(argb), 8, 16, QLatin1Char('0'));
}

bool hasText(const std::optional<QString>& text) {
  return text && !text->isEmpty();
}

}  // namespace

Json taskExportObject(const TaskBlock& row) {
  const auto logged = std::chrono::duration_cast<std::chrono::seconds>(
      TaskBlockX::actualDuration(row));
  JsonObjectBuilder task(31);
  task.add("id", jsonText(row.id))
      .add("title", jsonText(row.title))
      .add("description", jsonText(row.description))
      .add("start", jsonIso(row.start))
      .add("end", jsonIso(row.end))
      .add("originalPlannedSeconds", row.originalPlannedSeconds)
      .add("actualDurationSeconds", static_cast<qint64>(logged.count()))
      .add("state", jsonText(BlockStateX::name(TaskBlockX::blockState(row))))
      .add("completion", TaskBlockX::computedProgress(row))
      .add("rating", row.rating ? Json(*row.rating) : Json(nullptr))
      .add("color", jsonText(colorHex(row.colorValue)))
      .add("checklist", jsonArrayOf(TaskBlockX::checklist(row), [](const ChecklistItem& item) {
             return JsonObjectBuilder(2)
                 .add("text", jsonText(item.text))
                 .add("done", item.done)
                 .take();
           }))
      .add("comments", jsonArrayOf(TaskBlockX::comments(row), [](const TaskComment& comment) {
             return JsonObjectBuilder(2)
                 .add("text", jsonText(comment.text))
                 .add("at", jsonIso(comment.at))
                 .take();
           }))
      .add("attachments", jsonArrayOf(TaskBlockX::attachments(row), jsonText))
      .add("hasVoiceNote", hasText(row.voiceNotePath))
      .add("hasCanvas", hasText(row.canvasStrokesJson));
  if (hasText(row.additionalPagesJson)) task.add("pages", jsonText(*row.additionalPagesJson));
  if (hasText(row.pageBlocksJson)) task.add("pageBlocks", jsonText(*row.pageBlocksJson));
  task.add("rootTaskId", jsonText(row.rootTaskId))
      .add("isSplitSegment", TaskBlockX::isSplitSegment(row))
      .add("recurrenceId", jsonOptionalText(row.recurrenceId))
      .add("groupId", jsonOptionalText(row.groupId))
      .add("highFocus", row.highFocus)
      .add("excludeFromLearning", row.excludeFromLearning)
      .add("tags", jsonArrayOf(TaskBlockX::tags(row), jsonText))
      .add("properties", jsonArrayOf(TaskBlockX::properties(row), [](const TaskProperty& field) {
             return JsonObjectBuilder(2)
                 .add("name", jsonText(field.name))
                 .add("value", jsonText(field.value))
                 .take();
           }))
      .add("priority", jsonText(TaskPriorityX::name(TaskBlockX::taskPriority(row))))
      .add("dueAt", row.dueAt ? jsonIso(*row.dueAt) : Json(nullptr))
      .add("history", jsonArrayOf(TaskBlockX::history(row), [](const HistoryEvent& event) {
             return JsonObjectBuilder(3)
                 .add("timestamp", jsonIso(event.timestamp))
                 .add("type", jsonText(kHistoryEventTypeNames.nameOf(event.type)))
                 .add("detail", jsonText(event.detail))
                 .take();
           }))
      .add("createdAt", jsonIso(row.createdAt))
      .add("updatedAt", jsonIso(row.updatedAt));
  return task.take();
}

QString buildJson(const std::vector<TaskBlock>& rows) {
  if (rows.empty()) return QStringLiteral("[]");
  // One row's object at a time, so the whole list never exists as a tree: each object is dumped
  // on its own and moved in by one level. A line break inside a dumped object only ever starts a
  // new line of it, as line feeds within strings are written escaped.
  std::string out = "[\n";
  out.reserve(rows.size() * 4096);
  bool first = true;
  for (const TaskBlock& row : rows) {
    if (!first) out += ",\n";
    first = false;
    const std::string object =
        taskExportObject(row).dump(2, ' ', false, Json::error_handler_t::replace);
    out += "  ";
    for (const char c : object) {
      out += c;
      if (c == '\n') out += "  ";
    }
  }
  out += "\n]";
  return fromUtf8(out);
}

}  // namespace nolvex
