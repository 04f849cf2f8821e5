#pragma once
// What the task tools share: finding the named task, reading dates, states and priorities from
// the arguments, and the one-line description of a task that every reply uses.

#include <QDateTime>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

#include "core/EnumNames.h"
#include "core/Json.h"
#include "core/Result.h"
#include "data/DatabaseWatch.h"
#include "data/TaskListQueries.h"
#include "data/tables/TaskBlocks.h"
#include "mcp/RpcInvalidParams.h"
#include "models/task/TaskEnums.h"

namespace nolvex {

class TaskRepository;

// A database failure inside a tool: not the agent's fault, so it reaches it as an internal error.
class ToolStorageError : public std::runtime_error {
 public:
  explicit ToolStorageError(const QString& error) : std::runtime_error(error.toStdString()) {}
};

template <class T>
T valueOrThrow(Result<T> result) {
  if (!result) throw ToolStorageError(result.error());
  return std::move(result).value();
}
inline void okOrThrow(const Status& status) {
  if (!status) throw ToolStorageError(status.error());
}
template <class T>
void okOrThrow(const Result<T>& result) {
  if (!result) throw ToolStorageError(result.error());
}

// The first result a live query hands over, which it does at once: startWatch takes the receiver
// and answers the watch, which is let go straight after, so nothing listens once this returns.
template <class T, class StartWatch>
T currentResultOf(StartWatch&& startWatch, const char* what) {
  std::optional<Result<T>> first;
  DatabaseWatch watch = startWatch([&first](Result<T> read) {
    if (!first) first.emplace(std::move(read));
  });
  watch.cancel();
  if (!first)
    throw ToolStorageError(QStringLiteral("%1 could not be read").arg(QLatin1String(what)));
  return valueOrThrow(std::move(*first));
}

namespace TaskTools {

// "1 day", "2 days", "-1 days", "0 days": the noun takes "s" unless the count is exactly 1.
inline QString withCount(qint64 count, const char* noun) {
  return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(noun)).arg(count == 1 ? "" : "s");
}

// The first of the values whose name equals the text exactly, or the refusal listing every name
// in order: "\"<key>\" must be one of: a, b, c". Every enum argument is read through it.
template <class Values, class NameOf>
auto oneOf(const Values& values, NameOf nameOf, const QString& text, const char* key) {
  for (const auto value : values) {
    if (nameOf(value) == text) return value;
  }
  QStringList all;
  for (const auto value : values) all << nameOf(value);
  throw RpcInvalidParams(
      QStringLiteral("\"%1\" must be one of: %2").arg(QLatin1String(key), all.join(", ")));
}
template <class Enum, size_t N>
Enum oneOf(const EnumNames<Enum, N>& names, const QString& text, const char* key) {
  return oneOf(
      names.values(), [&names](Enum value) { return names.nameOf(value); }, text, key);
}

// The live task named by "id"; refuses a missing, blank, unknown or deleted one.
TaskBlock requireBlock(TaskRepository& repository, const Json& args);
// As requireBlock when "id" is given (untrimmed); nothing when it is missing.
std::optional<TaskBlock> optionalBlock(TaskRepository& repository, const Json& args);

// "page" (1 when absent) as a page of the task: below 1 or above its page count it is refused with
// "\"<title>\" only has <count> page(s)." and the hint, when one is given, after a blank.
int requirePage(const TaskBlock& task, const Json& args, const QString& hint = {});
// The point to place something at: "x" and "y" together, (40, 40) when neither is given; only
// one of them is refused.
QPointF startPoint(const Json& args);

// Runs the writes of one tool call as one write step: they commit together and undo as one step,
// labelled by the first write; a write that throws leaves nothing written and the exception goes
// on.
void writeInOneStep(TaskRepository& repository, const std::function<void()>& writes);

// "Title — Mar 5, 2025 09:00 – 10:00 · upcoming · high  [id]"; tray tasks (or withTime false)
// say "no time yet" in place of the time.
QString describe(const TaskBlock& task, bool withTime);
// The same line appended to a longer answer, of a whole task or of the fields a list reads.
void appendDescription(QString& out, const TaskBlock& task, bool withTime);
void appendDescription(QString& out, const TaskLine& task, bool withTime);

// The longest task the tools make: a year of minutes.
constexpr qint64 kMaxTaskMinutes = 525600;
// The furthest one call shifts a task (a move, a bulk move, a ripple), either way: a year of
// minutes.
constexpr double kMostShiftMinutes = 525600;
// Refuses an end that is not after the start, and a task longer than kMaxTaskMinutes.
void requireSpan(const QDateTime& start, const QDateTime& end);
// "state" exactly as one of the six state names, or nothing when missing.
std::optional<BlockState> optionalState(const Json& args);
// "priority" exactly as one of the five priority names, or nothing when missing.
std::optional<TaskPriority> optionalPriority(const Json& args);

}  // namespace TaskTools
}  // namespace nolvex
