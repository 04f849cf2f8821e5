/*
 * Lets an MCP client log worked time and plan, follow and close focus sessions on the task
 * timeline. Each builder function returns one McpTool: a name, a description, an argument schema,
 * an access level and a handler that answers in plain text. Handlers that touch stored data call
 * the repository's completion or focus store and turn a failed result into an exception through
 * okOrThrow or valueOrThrow. A session starts from a FocusTemplate, built in or custom, and the
 * group id printed when it starts is what the progress tool asks for. Extending, finalizing and
 * discarding work on a single block's task id instead.
 */
#include "mcp/tools/FocusTools.h"

#include <chrono>

#include "core/Clock.h"
#include "data/TaskQueries.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "models/palette/FocusTemplate.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskFocusStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/DateTimeFormat.h"
#include "utils/format/DurationFormat.h"

namespace nolvex {

using ToolSchema::property;

namespace FocusTools {

namespace {

using Repository = std::shared_ptr<TaskRepository>;

// Blocks with exactly this title are left out of the sprint count in startFocusSession, so the
// text has to stay equal to the title the focus store gives its breaks.
const QString kFocusBreakTitle = QStringLiteral("Break");

// Refuses a custom rhythm longer than a day. Each number is held against the limit before any
// product is taken, so nothing here can overflow whatever the agent sent.
void requireRhythmFitsADay(qint64 sprintMinutes, qint64 restMinutes, qint64 rounds) {
  const auto refuse = [] {
    throw RpcInvalidParams(QStringLiteral(
        "A custom rhythm must fit in 24 hours — lower \"sprintMinutes\", \"restMinutes\" or "
        "\"rounds\"."));
  };
  const qint64 limit = kLongestCustomRhythmMinutes;
  // A break lies between two sprints, so a single round has none, and its restMinutes is neither
  // limited nor counted here. For example, a sprint of 50, a rest of 5000 and one round come to a
  // total of 50.
  const bool breaks = rounds > 1 && restMinutes > 0;
  if (sprintMinutes > limit || rounds > limit || (breaks && restMinutes > limit)) refuse();
  // For 4 rounds of 25 minutes with 5-minute breaks this is 25 * 4 + 5 * 3 = 115. With each factor
  // at most 1440, the sum cannot exceed 4,145,760, far inside qint64. A total of exactly 1440 is
  // still accepted.
  const qint64 total = sprintMinutes * rounds + (breaks ? restMinutes * (rounds - 1) : 0);
  if (total > limit) refuse();
}

// The handler holds its own copy of the shared pointer, so the repository stays alive as long as
// the tool does. The task is looked up before the dates are read, and the store is called only
// once both have passed.
McpTool logTime(Repository repository) {
  return McpTool{
      QStringLiteral("log_time"),
      QStringLiteral("Log a span of time actually worked on a task, without necessarily "
                     "completing it — progress is derived from logged segments. Use complete_task "
                     "separately once it's done."),
      ToolSchema::object({{"id", property("string", "The task id.")},
                          {"start", property("string", "ISO 8601 local start of the worked span.")},
                          {"end", property("string", "ISO 8601 local end of the worked span.")}},
                         {"id", "start", "end"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const QDateTime start = requiredDate(args, "start");
        const QDateTime end = requiredDate(args, "end");
        // A span of no length is refused along with a reversed one, so the store is handed only
        // spans that run forward.
        if (end <= start)
          throw RpcInvalidParams(QStringLiteral("\"end\" must be after \"start\"."));
        okOrThrow(repository->completion().logTimeSegment(task.id, start, end));
        // One arg call with two values fills both markers in a single pass, so text such as %1
        // inside a title is left as it is. A span from 09:00 to 10:30 is formatted from 5400
        // seconds.
        return QStringLiteral("Logged %1 on \"%2\".")
            .arg(formatDuration(std::chrono::seconds(start.secsTo(end))), task.title);
      }};
}

// Takes no repository because the presets are built in. The id comes first on each line, since
// _resolveTemplate accepts only an exact match of it.
McpTool listFocusTemplates() {
  return McpTool{
      QStringLiteral("list_focus_templates"),
      QStringLiteral("List the ready-made focus session shapes (Pomodoro and the rest) — their id, "
                     "rhythm, and total length. Use an id with start_focus_session, or build a "
                     "custom rhythm instead."),
      ToolSchema::object({}), McpToolAccess::reads, [](const Json&) {
        QStringList lines;
        for (const FocusTemplate& shape : builtInFocusTemplates()) {
          lines << QStringLiteral("%1: %2 — %3 (%4 total)")
                       .arg(shape.id, shape.name, shape.rhythm(), formatDuration(shape.total()));
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

// Resolves the rhythm and the start before calling the store, so refused arguments lay nothing.
// The reply is composed mainly from the blocks that came back, not from the request.
McpTool startFocusSession(Repository repository) {
  return McpTool{
      QStringLiteral("start_focus_session"),
      QStringLiteral("Lay a focus session onto the timeline as alternating sprint and break "
                     "blocks, all tracked as one group. Either pass a \"templateId\" from "
                     "list_focus_templates, or build a custom rhythm with "
                     "sprintMinutes/restMinutes/rounds."),
      ToolSchema::object(
          {{"templateId", property("string",
                                   "A preset id from list_focus_templates. Leave out to build a "
                                   "custom rhythm instead.")},
           {"sprintMinutes", property("integer",
                                      "Length of one work sprint, in minutes. Required if not "
                                      "using a template.")},
           {"restMinutes", property("integer",
                                    "Length of the break between sprints, in minutes. 0 for "
                                    "none. Defaults to 0.")},
           {"rounds", property("integer", "How many sprints. Required if not using a template.")},
           {"start", property("string", "ISO 8601 local start time. Defaults to now.")},
           {"title",
            property("string", "What the session is for. Defaults to the template's own name.")}}),
      McpToolAccess::changes, [repository](const Json& args) {
        const FocusTemplate shape = _resolveTemplate(args);
        // Only an absent start falls back to the repository's clock; one that is given goes to
        // requiredDate to be read.
        const QDateTime start =
            optionalString(args, "start") ? requiredDate(args, "start") : repository->clock().now();
        // An absent title stays an empty optional, which leaves the default name to the store.
        const std::optional<QString> title = optionalString(args, "title");
        const TaskBlocks tasks =
            valueOrThrow(repository->focus().createFocusSession(start, shape, title));
        // Must come before front() and back() below, which are undefined on an empty container. A
        // call that succeeds but returns no blocks is reported as a storage error.
        if (tasks.empty()) throw ToolStorageError(QStringLiteral("the session laid no tasks"));
        // Sprints are told from breaks by title alone: seven blocks, three of them titled "Break",
        // count as 4 sprints.
        qsizetype sprints = 0;
        for (const TaskBlock& task : tasks) sprints += task.title == kFocusBreakTitle ? 0 : 1;
        // The answer describes the session as laid: placement may have moved it later.
        const QDateTime laidStart = tasks.front().start;
        // The range runs from the first block's start to the last block's end, so it relies on the
        // blocks being in time order. Without a group id the brackets are printed empty.
        return QStringLiteral("Started a %1 session: %2 from %3 %4  [%5].")
            .arg(shape.name, TaskTools::withCount(sprints, "sprint"), formatDateYear(laidStart),
                 formatTimeRange(laidStart, tasks.back().end),
                 tasks.front().groupId.value_or(QString()));
      }};
}

// The group id stands for the whole session, unlike the single block id that the extend, finalize
// and discard tools take.
McpTool getFocusSessionProgress(Repository repository) {
  return McpTool{
      QStringLiteral("get_focus_session_progress"),
      QStringLiteral("How far through a focus session's sprints are completed (breaks not "
                     "counted)."),
      ToolSchema::object(
          {{"groupId", property("string", "The session's group id, from start_focus_session.")}},
          {"groupId"}),
      McpToolAccess::reads, [repository](const Json& args) {
        const QString groupId = requiredString(args, "groupId");
        const auto progress = valueOrThrow(repository->focus().focusSessionProgress(groupId));
        // A total of 0 is taken to mean an unknown group and is answered in words, not as an
        // error, so the reply never reads "0 of 0".
        if (progress.total == 0) return QStringLiteral("No session with that id.");
        return QStringLiteral("%1 of %2 sprints done.").arg(progress.done).arg(progress.total);
      }};
}

// There are three outcomes: a storage failure throws in valueOrThrow, an empty result gives the
// reply that nothing is running, and otherwise the label and counts are printed.
McpTool getLiveFocusSession(Repository repository) {
  return McpTool{QStringLiteral("get_live_focus_session"),
                 QStringLiteral("Whether a focus session is running right now, and how far "
                                "through it is."),
                 ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
                   const auto live = valueOrThrow(repository->focus().liveFocusSession());
                   if (!live) return QStringLiteral("No focus session running right now.");
                   return QStringLiteral("\"%1\" — %2 of %3 sprints done.")
                       .arg(live->label)
                       .arg(live->done)
                       .arg(live->total);
                 }};
}

// Shared by the extend and finalize tools, whose arguments differ only in what the end time means.
// Both fields are required.
Json sessionBlockSchema(const char* endDescription) {
  return ToolSchema::object({{"id", property("string", "The session block's task id.")},
                             {"end", property("string", endDescription)}},
                            {"id", "end"});
}

// Passes the id on as given, with no requireBlock look-up first, so an id that matches no block is
// for the focus store to judge.
McpTool extendFocusSession(Repository repository) {
  return McpTool{
      QStringLiteral("extend_focus_session"),
      QStringLiteral("Push out a running session block's end time — for a live timer that's still "
                     "going. Not undoable, since this is meant to fire repeatedly while a timer "
                     "runs."),
      sessionBlockSchema("New ISO 8601 local end time."), McpToolAccess::changes,
      [repository](const Json& args) {
        const QString id = requiredString(args, "id");
        const QDateTime end = requiredDate(args, "end");
        okOrThrow(repository->focus().extendFocusSession(id, end));
        return QStringLiteral("Extended the session.");
      }};
}

// Closing a block is a single store call; the handler supplies just the block id and the real end
// time and does none of the naming or logging itself.
McpTool finalizeFocusSession(Repository repository) {
  return McpTool{
      QStringLiteral("finalize_focus_session"),
      QStringLiteral("Close out a running session block: pins its real end time, names it with "
                     "how long it actually ran, logs that as worked time, and marks it complete."),
      sessionBlockSchema("The real ISO 8601 local end time."), McpToolAccess::changes,
      [repository](const Json& args) {
        const QString id = requiredString(args, "id");
        const QDateTime end = requiredDate(args, "end");
        okOrThrow(repository->focus().finalizeFocusSession(id, end));
        return QStringLiteral("Finalized the session.");
      }};
}

McpTool discardFocusSession(Repository repository) {
  return McpTool{
      QStringLiteral("discard_focus_session"),
      QStringLiteral("Remove a session block outright rather than completing it — for one stopped "
                     "too early to be worth keeping. Unlike delete_task, this does not go to the "
                     "trash."),
      ToolSchema::object({{"id", property("string", "The session block's task id.")}}, {"id"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString id = requiredString(args, "id");
        okOrThrow(repository->focus().discardFocusSession(id));
        return QStringLiteral("Discarded the session.");
      }};
}

}  // namespace

// A given templateId wins: the custom numbers are then not read at all, and an unknown id throws
// instead of falling through to them. Ids are compared exactly, including case. The custom path
// checks presence, then the lower bounds, then the day limit, and only then converts the numbers.
FocusTemplate _resolveTemplate(const Json& args) {
  if (const auto templateId = optionalString(args, "templateId")) {
    for (const FocusTemplate& shape : builtInFocusTemplates()) {
      if (shape.id == *templateId) return shape;
    }
    throw RpcInvalidParams(
        QStringLiteral("No template \"%1\". Use list_focus_templates to see the options.")
            .arg(*templateId));
  }
  const std::optional<qint64> sprintMinutes = optionalInt(args, "sprintMinutes");
  const std::optional<qint64> rounds = optionalInt(args, "rounds");
  // restMinutes is left out of this test because it has a default.
  if (!sprintMinutes || !rounds) {
    throw RpcInvalidParams(QStringLiteral(
        "Pass \"templateId\", or both \"sprintMinutes\" and \"rounds\" for a custom rhythm."));
  }
  // Runs before the day check, which tests upper limits only and depends on both numbers being at
  // least 1.
  if (*sprintMinutes < 1 || *rounds < 1)
    throw RpcInvalidParams(QStringLiteral("\"sprintMinutes\" and \"rounds\" must be at least 1."));
  const qint64 restMinutes = optionalInt(args, "restMinutes").value_or(0);
  // Must stay ahead of the conversions below: once it has passed, rounds is at most 1440 and fits
  // an int.
  requireRhythmFitsADay(*sprintMinutes, restMinutes, *rounds);
  // A break only counts between two sprints; one round keeps none, whatever its length.
  const qint64 usedRest = *rounds > 1 ? restMinutes : 0;
  // With sprintMinutes 50, restMinutes 10 and rounds 1, this builds 50 minutes, no rest and one
  // round.
  return customFocusTemplate(FocusTemplate::Minutes(*sprintMinutes),
                             FocusTemplate::Minutes(usedRest), static_cast<int>(*rounds));
}

}  // namespace FocusTools

// The handlers that need the repository keep a shared pointer to it, so the returned tools can
// outlive the caller's own reference.
std::vector<McpTool> buildTarpinFocusTools(const std::shared_ptr<TaskRepository>& repository) {
  using namespace FocusTools;
  return {logTime(repository),
          listFocusTemplates(),
          startFocusSession(repository),
          getFocusSessionProgress(repository),
          getLiveFocusSession(repository),
          extendFocusSession(repository),
          finalizeFocusSession(repository),
          discardFocusSession(repository)};
}

}  // namespace nolvex
