/*
 * Turns tool arguments into checked values and tasks into the one-line text that replies share. An
 * argument that cannot be used ends in RpcInvalidParams with a sentence the caller can act on,
 * while a storage failure ends in ToolStorageError. The lookups by id meet in one function, and
 * both kinds of task row are described by one template, so wording and rules stay the same across
 * tools.
 */
#include "mcp/tools/TaskToolSupport.h"

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "utils/format/CountFormat.h"
#include "utils/format/DateTimeAppend.h"

namespace nolvex::TaskTools {

namespace {

// A missing row and a row marked deleted get the same refusal, so a deleted task looks to the
// caller as if it did not exist. A failed read throws earlier, in valueOrThrow.
TaskBlock liveBlockOrRefuse(TaskRepository& repository, const QString& id) {
  auto row = valueOrThrow(repository.tasks().getBlock(id));
  if (row && !row->deleted) return *row;
  throw RpcInvalidParams(QStringLiteral("No task with id \"%1\". Use list_tasks or search_tasks "
                                        "to find one.")
                             .arg(id));
}

// Whether the end falls on a later day than the start, an end at the midnight that closes the
// start's day and whole days ("All day · 3 days") aside.
bool endsOnAnotherDay(const QDateTime& start, const QDateTime& end) {
  const QTime midnight(0, 0);
  if (start.time().hour() == 0 && start.time().minute() == 0 && end.time().hour() == 0 &&
      end.time().minute() == 0) {
    return false;
  }
  // An end at exactly midnight belongs to the day before: 22:00 on Mar 5 to 00:00 on Mar 6 gives
  // Mar 5 as the last day, so the result is false. An end at 00:30 on Mar 6 gives true.
  const QDate last = end.time() == midnight ? end.date().addDays(-1) : end.date();
  return last > start.date();
}

// "Mar 5, 2025 09:00–10:00", or with both dates when the task ends on another day:
// "Mar 5, 2025 22:00 – Mar 7, 2025 09:00".
void appendTime(QString& out, const QDateTime& start, const QDateTime& end) {
  const QDateTime localStart = start.toLocalTime();
  const QDateTime localEnd = end.toLocalTime();
  // Read once, so that both clock times in the line use the same cycle.
  const ClockCycle cycle = currentClockCycle();
  appendDateYear(out, localStart.date());
  out += QLatin1Char(' ');
  if (!endsOnAnotherDay(start, end)) {
    appendTimeRange(out, localStart, localEnd, cycle);
    return;
  }
  appendClock(out, localStart.time(), cycle);
  out += QStringLiteral(" – ");
  appendDateYear(out, localEnd.date());
  out += QLatin1Char(' ');
  appendClock(out, localEnd.time(), cycle);
}

}  // namespace

TaskBlock requireBlock(TaskRepository& repository, const Json& args) {
  return liveBlockOrRefuse(repository, requiredString(args, "id"));
}

std::optional<TaskBlock> optionalBlock(TaskRepository& repository, const Json& args) {
  const auto id = optionalString(args, "id");
  // Only a missing id yields nothing; one that is given but unknown is refused, not ignored.
  if (!id) return std::nullopt;
  return liveBlockOrRefuse(repository, *id);
}

void writeInOneStep(TaskRepository& repository, const std::function<void()>& writes) {
  okOrThrow(repository.step(QString(), [&](WriteStep&) -> Status {
    // The step reports success whenever the writes return, so a failed write has to leave them as
    // an exception. Wrap each result inside in valueOrThrow or okOrThrow, or its error is lost.
    writes();
    return Status::success();
  }));
}

QString describe(const TaskBlock& task, bool withTime) {
  QString line;
  appendDescription(line, task, withTime);
  return line;
}

namespace {

// Row is a TaskBlock or a TaskLine: the fields read here are named alike in both.
template <class Row>
void appendLineOf(QString& out, const Row& task, bool withTime) {
  const QString title = task.title.trimmed();
  out += title.isEmpty() ? QStringLiteral("(untitled)") : title;
  out += QStringLiteral(" — ");
  if (withTime && !task.unscheduled) {
    appendTime(out, task.start, task.end);
  } else {
    out += QStringLiteral("no time yet");
  }
  out += QStringLiteral(" · ");
  out += BlockStateX::name(BlockStateX::fromName(task.state));
  // A priority of none is left out altogether, so the id follows the state directly.
  if (const TaskPriority priority = TaskPriorityX::fromName(task.priority);
      priority != TaskPriority::none) {
    out += QStringLiteral(" · ");
    out += TaskPriorityX::name(priority);
  }
  out += QStringLiteral("  [");
  out += task.id;
  out += QLatin1Char(']');
}

}  // namespace

void appendDescription(QString& out, const TaskBlock& task, bool withTime) {
  appendLineOf(out, task, withTime);
}

void appendDescription(QString& out, const TaskLine& task, bool withTime) {
  appendLineOf(out, task, withTime);
}

int requirePage(const TaskBlock& task, const Json& args, const QString& hint) {
  const qint64 page = optionalInt(args, "page").value_or(1);
  const int count = TaskBlockX::pageCount(task);
  // Checked while still 64 bits wide, which makes the cast to int below lossless. With 3 pages,
  // both 0 and 4 are refused.
  if (page < 1 || page > count) {
    // Both values go in through one arg call, so a title that itself contains "%2" is not filled
    // in by mistake.
    const QString sentence =
        QStringLiteral("\"%1\" only has %2 page(s).").arg(task.title, QString::number(count));
    throw RpcInvalidParams(hint.isEmpty() ? sentence : sentence + QLatin1Char(' ') + hint);
  }
  return static_cast<int>(page);
}

QPointF startPoint(const Json& args) {
  constexpr double kStartCorner = 40;
  const auto x = optionalDouble(args, "x");
  const auto y = optionalDouble(args, "y");
  if (x.has_value() != y.has_value())
    throw RpcInvalidParams(QStringLiteral("Pass both x and y, or neither."));
  // Testing x alone is enough, since the check above has made sure that y is present exactly when
  // x is.
  return x ? QPointF(*x, *y) : QPointF(kStartCorner, kStartCorner);
}

void requireSpan(const QDateTime& start, const QDateTime& end) {
  if (end <= start) throw RpcInvalidParams(QStringLiteral("end must be after start"));
  const qint64 seconds = start.secsTo(end);
  if (seconds > kMaxTaskMinutes * 60) {
    // Rounds up, so the refusal never quotes the limit itself: 31,536,001 seconds is one over the
    // limit and reads as 525,601 minutes, where plain division would say 525,600.
    const qint64 minutes = (seconds + 59) / 60;
    throw RpcInvalidParams(
        QStringLiteral("A task may last at most 525,600 minutes (365 days); this one would last "
                       "%1 minutes. Shorten it, or split it into several tasks.")
            .arg(formatCount(minutes)));
  }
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
