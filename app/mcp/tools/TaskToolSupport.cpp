#include "mcp/tools/TaskToolSupport.h"

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "utils/IsoDateTime.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex::TaskTools {

namespace {

TaskBlock liveBlockOrRefuse(TaskRepository& repository, const QString& id) {
  auto row = valueOrThrow(repository.tasks().getBlock(id));
  if (row && !row->deleted) return *row;
  throw RpcInvalidParams(QStringLiteral("No task with id \"%1\". Use list_tasks or search_tasks "
                                        "to find one.")
                             .arg(id));
}

// The first of the names that equals the text exactly, or the refusal listing them all.
template <class Enum, size_t N>
Enum oneOf(const EnumNames<Enum, N>& names, const QString& text, const char* key) {
  for (Enum value : names.values()) {
    if (names.nameOf(value) == text) return value;
  }
  QStringList all;
  for (Enum value : names.values()) all << names.nameOf(value);
  throw RpcInvalidParams(
      QStringLiteral("\"%1\" must be one of: %2").arg(QLatin1String(key), all.join(", ")));
}

}  // namespace

TaskBlock requireBlock(TaskRepository& repository, const Json& args) {
  return liveBlockOrRefuse(repository, requiredString(args, "id"));
}

std::optional<TaskBlock> optionalBlock(TaskRepository& repository, const Json& args) {
  const auto id = optionalString(args, "id");
  if (!id) return std::nullopt;
  return liveBlockOrRefuse(repository, *id);
}

QString describe(const TaskBlock& task, bool withTime) {
  const QString title = task.title.trimmed();
  const QString when =
      withTime && !task.unscheduled
          ? formatDateYear(task.start) + QLatin1Char(' ') + formatTimeRange(task.start, task.end)
          : QStringLiteral("no time yet");
  const TaskPriority priority = TaskBlockX::taskPriority(task);
  const QString priorityPart = priority == TaskPriority::none
                                   ? QString()
                                   : QStringLiteral(" · ") + TaskPriorityX::name(priority);
  return (title.isEmpty() ? QStringLiteral("(untitled)") : title) + QStringLiteral(" — ") + when +
         QStringLiteral(" · ") + BlockStateX::name(TaskBlockX::blockState(task)) + priorityPart +
         QStringLiteral("  [") + task.id + QLatin1Char(']');
}

std::optional<QDateTime> optionalDate(const Json& args, const char* key) {
  const auto found = args.find(key);
  if (found == args.end() || found->is_null()) return std::nullopt;
  const QString text =
      found->is_string() ? fromUtf8(found->get<std::string>()).trimmed() : QString();
  if (text.isEmpty()) {
    throw RpcInvalidParams(
        QStringLiteral("\"%1\" must be an ISO 8601 date string").arg(QLatin1String(key)));
  }
  const auto read = readIsoDateTime(text);
  if (!read) {
    throw RpcInvalidParams(QStringLiteral("\"%1\" is not a readable date. Use ISO 8601, e.g. "
                                          "2026-08-17T09:00:00.")
                               .arg(QLatin1String(key)));
  }
  return read->toLocalTime();
}

std::optional<BlockState> optionalState(const Json& args) {
  const auto text = optionalString(args, "state");
  if (!text) return std::nullopt;
  return oneOf(kBlockStateNames, *text, "state");
}

std::optional<TaskPriority> optionalPriority(const Json& args) {
  const auto text = optionalString(args, "priority");
  if (!text) return std::nullopt;
  return oneOf(kTaskPriorityNames, *text, "priority");
}

}  // namespace nolvex::TaskTools
