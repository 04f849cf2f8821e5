/*
 * Builds the tools that reorder the rest of today, bring back or dismiss long-lapsed tasks, and
 * turn challenge packs into tasks and back. The handlers share only the repository and remember
 * nothing from one call to the next, so whatever links two calls travels through the agent. The
 * candidate list prints task ids that the revive and dismiss tools take back, and a pack leaves as
 * JSON text that the import decodes. Handlers that change something do so inside
 * TaskTools::writeInOneStep, after their own checks have passed.
 */
#include "mcp/tools/ExperimentalTools.h"

#include <QStringList>

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "models/challenge/ChallengePack.h"
#include "models/palette/EnergyPlan.h"
#include "state/repository/ImportStore.h"
#include "state/repository/TaskRecipeStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "utils/format/DateTimeFormat.h"
#include "utils/format/NumberFormat.h"

namespace nolvex {

using ToolSchema::property;

namespace ExperimentalTools {

namespace {

using Repository = std::shared_ptr<TaskRepository>;

// Puts the id at the end of a line, as in "Read  [a1]", so the agent can pick it out and pass it
// to another tool.
QString taskIdSuffix(const QString& id) {
  return QStringLiteral("  [") + id + QLatin1Char(']');
}

// Only an "s" is added, so the noun must form its plural that way: 1 gives "1 task", 0 gives "0
// tasks".
QString countedNoun(qsizetype count, const char* noun) {
  return formatInteger(count) + QLatin1Char(' ') + QLatin1String(noun) +
         (count == 1 ? QString() : QStringLiteral("s"));
}

Json capsuleIdProperty() {
  return property("string", "The task id, from get_time_capsule_candidates.");
}

// Suggesting and applying both get their plan here and so follow the same rules. Each call works
// it out anew, so a plan applied later can differ from the one the agent was shown.
EnergyPlan freshEnergyPlan(TaskRepository& repository) {
  return valueOrThrow(repository.recipes().suggestEnergyOrder());
}

McpTool suggestEnergyOrder(Repository repository) {
  return McpTool{
      QStringLiteral("suggest_energy_order"),
      QStringLiteral("Suggest a reordering of what is left of today, so heavier tasks land in the "
                     "hours this person has actually finished things in before. A heuristic from "
                     "real history only — no model, no network. Read-only; use "
                     "apply_energy_order to actually move anything."),
      ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
        const EnergyPlan plan = freshEnergyPlan(*repository);
        if (!plan.hasSuggestions()) {
          return QStringLiteral(
              "No suggestions — either not enough history yet, or today is "
              "already in a good order.");
        }
        QStringList lines;
        for (const EnergyMove& move : plan.moves) {
          // A plan may also hold moves that leave a task where it is. They are left out of the
          // list, as they are left out of the count when the plan is applied.
          if (!move.isChange()) continue;
          lines << move.title + QStringLiteral(": ") + formatClock(move.currentStart) +
                       QStringLiteral(" → ") + formatClock(move.suggestedStart) +
                       taskIdSuffix(move.taskId);
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

McpTool applyEnergyOrder(Repository repository) {
  return McpTool{
      QStringLiteral("apply_energy_order"),
      QStringLiteral("Apply the current energy-based reordering suggestion to the rest of today, "
                     "in one undo step. Recomputes the suggestion fresh rather than reusing a "
                     "previous suggest_energy_order call, so check it is still what you want if "
                     "time has passed."),
      ToolSchema::object({}), McpToolAccess::changes, [repository](const Json&) {
        const EnergyPlan plan = freshEnergyPlan(*repository);
        if (!plan.hasSuggestions()) return QStringLiteral("Nothing to reorder.");
        // Counts only the moves that change a start, since the reply is about those. A plan of
        // five moves with two changes is passed on whole but reported as "Reordered 2 tasks."
        const auto changes = std::count_if(plan.moves.begin(), plan.moves.end(),
                                           [](const EnergyMove& move) { return move.isChange(); });
        TaskTools::writeInOneStep(*repository,
                                  [&] { okOrThrow(repository->recipes().applyEnergyPlan(plan)); });
        return QStringLiteral("Reordered %1.").arg(countedNoun(changes, "task"));
      }};
}

McpTool getTimeCapsuleCandidates(Repository repository) {
  return McpTool{
      QStringLiteral("get_time_capsule_candidates"),
      QStringLiteral("List long-lapsed missed or cancelled tasks worth a quiet \"still want "
                     "this?\" — each is offered only once. Use revive_from_capsule to bring one "
                     "back, or dismiss_time_capsule_candidate to wave it away without reviving "
                     "it."),
      ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
        const TaskBlocks candidates = valueOrThrow(repository->recipes().timeCapsuleCandidates());
        if (candidates.empty()) return QStringLiteral("Nothing to resurface.");
        QStringList lines;
        for (const TaskBlock& task : candidates) {
          const QString title = task.title.trimmed();
          lines << (title.isEmpty() ? QStringLiteral("(untitled)") : title) +
                       QStringLiteral(" — last ") + formatDateYear(task.end) +
                       taskIdSuffix(task.id);
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

McpTool reviveFromCapsule(Repository repository) {
  return McpTool{
      QStringLiteral("revive_from_capsule"),
      QStringLiteral("Bring a long-lapsed task back onto the schedule right now, as a fresh "
                     "duplicate, and stop offering it as a capsule candidate."),
      ToolSchema::object({{"id", capsuleIdProperty()}}, {"id"}), McpToolAccess::changes,
      [repository](const Json& args) {
        const QString id = requiredString(args, "id");
        // The lookup can end in three ways: a failed read throws, an unknown id is refused as a
        // bad argument, and a found block goes on to the trash check.
        const std::optional<TaskBlock> stored = valueOrThrow(repository->tasks().getBlock(id));
        if (!stored) throw RpcInvalidParams(QStringLiteral("No task with id \"%1\".").arg(id));
        // A copy is only made of a live task: one in the trash is put back first.
        if (stored->deleted) {
          throw RpcInvalidParams(
              QStringLiteral("\"%1\" is in the trash. Restore it before reviving it.")
                  .arg(stored->title));
        }
        // Declared outside the lambda because the reply needs it after the write. It holds the
        // fresh duplicate, so the id reported is the new task's and not the one the agent sent.
        TaskBlock revived;
        TaskTools::writeInOneStep(*repository, [&] {
          revived = valueOrThrow(repository->recipes().reviveFromCapsule(id));
        });
        return QStringLiteral("Revived \"%1\", scheduled now").arg(revived.title) +
               taskIdSuffix(revived.id) + QLatin1Char('.');
      }};
}

McpTool dismissTimeCapsuleCandidate(Repository repository) {
  return McpTool{
      QStringLiteral("dismiss_time_capsule_candidate"),
      QStringLiteral("Wave away a long-lapsed task without reviving it — it stops being offered "
                     "as a candidate, but is otherwise untouched."),
      ToolSchema::object({{"id", capsuleIdProperty()}}, {"id"}), McpToolAccess::changes,
      [repository](const Json& args) {
        const QString id = requiredString(args, "id");
        // The id is not looked up first, unlike in the revive tool; what happens with an unknown
        // one is up to markResurfaced.
        TaskTools::writeInOneStep(*repository,
                                  [&] { okOrThrow(repository->recipes().markResurfaced(id)); });
        return QStringLiteral("Dismissed.");
      }};
}

McpTool importChallengePack(Repository repository) {
  return McpTool{
      QStringLiteral("import_challenge_pack"),
      QStringLiteral("Lay a named multi-day plan (a \"30-day reading challenge\"-style pack) onto "
                     "the timeline, starting on a given date. Every day in the pack shares one "
                     "streak, the same as a repeating task. Give the pack as the JSON text "
                     "build_pack_from produces, or one a person shared."),
      ToolSchema::object({{"pack", property("string", "The pack, as JSON text.")},
                          {"from", property("string", "ISO 8601 date to start on.")}},
                         {"pack", "from"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const Result<std::optional<ChallengePack>> decoded =
            ChallengePack::decode(requiredString(args, "pack"));
        // A value of the wrong type makes the text as unreadable as text that is no pack at all.
        if (!decoded || !decoded.value())
          throw RpcInvalidParams(QStringLiteral("That is not a readable challenge pack."));
        // This refers into the decoded result, which must therefore stay in place until the import
        // and the reply are done.
        const ChallengePack& pack = *decoded.value();
        // The pack's bounds are checked before the date is read, so a pack that breaks them is
        // refused for that reason even when the date is bad too.
        _requireLayablePack(pack);
        const QDateTime from = requiredDate(args, "from");
        TaskBlocks laid;
        TaskTools::writeInOneStep(*repository, [&] {
          laid = valueOrThrow(repository->imports().importChallengePack(pack, from));
        });
        // The number of days comes from the blocks laid, not from the pack's own claims: 30 blocks
        // read as "30 days".
        return QStringLiteral("Imported \"%1\": %2 starting %3.")
            .arg(pack.name, countedNoun(static_cast<qsizetype>(laid.size()), "day"),
                 formatDateYear(from));
      }};
}

// The ids as texts: a text item as it is, any other item in its JSON form (42 as "42").
QStringList packIdsOf(const Json& args) {
  const auto found = args.find("ids");
  // A missing "ids", a value that is not an array and an empty array share one refusal, so the
  // caller receives at least one id.
  if (found == args.end() || !found->is_array() || found->empty()) {
    throw RpcInvalidParams(
        QStringLiteral("\"ids\" is required and must be a non-empty array of task ids"));
  }
  QStringList ids;
  // No item is refused for its type, so even a null is passed on, as the text "null". Whether an
  // id belongs to a task is left to the store.
  for (const Json& item : *found)
    ids << (item.is_string() ? fromUtf8(item.get_ref<const std::string&>()) : dumpJson(item));
  return ids;
}

McpTool buildPackFrom(Repository repository) {
  return McpTool{
      QStringLiteral("build_pack_from"),
      QStringLiteral("Turn an existing run of tasks into a shareable challenge pack, returned as "
                     "JSON text — hand it to import_challenge_pack (here or elsewhere) to lay the "
                     "same plan down again."),
      ToolSchema::object(
          {{"ids", ToolSchema::array(ToolSchema::ofType("string"),
                                     "The task ids to include, in any order — they are re-sorted "
                                     "by time.")},
           {"name", property("string", "What to call the pack.")},
           {"description", property("string", "Optional one-line summary.")}},
          {"ids", "name"}),
      McpToolAccess::reads, [repository](const Json& args) {
        const QStringList ids = packIdsOf(args);
        const QString name = requiredString(args, "name");
        // A missing description is passed on as an empty text, so the store call has one form for
        // both cases.
        const QString description = optionalString(args, "description").value_or(QString());
        return valueOrThrow(repository->imports().buildPackFrom(ids, name, description)).encode();
      }};
}

}  // namespace

// Returns quietly when the pack has no refusal. Otherwise the pack's own wording becomes the error
// the agent sees, so that text must make sense to a reader outside the program.
void _requireLayablePack(const ChallengePack& pack) {
  if (const std::optional<QString> refusal = pack.refusal()) throw RpcInvalidParams(*refusal);
}

}  // namespace ExperimentalTools

// The builders sit in an unnamed namespace, so other files can reach them only through this list.
// A new tool has to be added here to be offered at all.
std::vector<McpTool> buildTarpinExperimentalTools(
    const std::shared_ptr<TaskRepository>& repository) {
  using namespace ExperimentalTools;
  return {suggestEnergyOrder(repository),
          applyEnergyOrder(repository),
          getTimeCapsuleCandidates(repository),
          reviveFromCapsule(repository),
          dismissTimeCapsuleCandidate(repository),
          importChallengePack(repository),
          buildPackFrom(repository)};
}

}  // namespace nolvex
