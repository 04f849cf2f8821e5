/*
 * Gives an MCP client tools for sub-tasks, habit stacks, the rewards shop and the home dashboard's
 * layout. Each builder function returns one McpTool whose handler reads any arguments, calls a
 * store of the shared repository and answers in plain text. Sub-tasks go through the page store
 * and stacks through the habit store, while rewards are read from the settings store but changed
 * through the completion store. Storage failures throw from okOrThrow or valueOrThrow; where a
 * store turns a request down with an empty or false value, the handler converts that to
 * RpcInvalidParams. Ids printed in square brackets by the list tools serve as arguments to the
 * others.
 */
#include "mcp/tools/HabitsTools.h"

#include <QStringList>

#include "data/SavedListQueries.h"
#include "data/TaskQueries.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "models/palette/Reward.h"
#include "models/task/TaskBlockX.h"
#include "state/dashboard/DashboardLayout.h"
#include "state/repository/HabitStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

using ToolSchema::property;

namespace HabitsTools {

namespace {

using Repository = std::shared_ptr<TaskRepository>;

// Gives listings a title that can always be seen: "  Read " becomes "Read", and a title of blanks
// becomes "(untitled)". The stored title is not changed, and the one-task replies in this family
// quote it untrimmed.
QString shownTitle(const TaskBlock& task) {
  const QString title = task.title.trimmed();
  return title.isEmpty() ? QStringLiteral("(untitled)") : title;
}

// Shared by the add, delete and list-tasks tools for stacks, so the client reads the same hint on
// where a stack id comes from.
Json stackIdProperty() {
  return property("string", "The stack id, from list_habit_stacks.");
}

// Shared by the remove and redeem tools, which both need an id printed by list_rewards.
Json rewardIdProperty() {
  return property("string", "The reward id, from list_rewards.");
}

// One tool covers both filing and unfiling, and the presence of parentId decides which. The
// one-level rule is enforced by the page store; the handler only reports the refusal.
McpTool setTaskParent(Repository repository) {
  return McpTool{
      QStringLiteral("set_task_parent"),
      QStringLiteral("File a task under another as its sub-task, or omit \"parentId\" to remove it "
                     "from its parent. Capped at one level — a task that already has children "
                     "cannot itself become a sub-task, and vice versa."),
      ToolSchema::object({{"id", property("string", "The task id.")},
                          {"parentId", property("string",
                                                "The task id to file it under. Omit to remove it "
                                                "from its parent.")}},
                         {"id"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // Leaving parentId out is an instruction, not an error: the empty optional travels on to
        // setParent and takes the task out from under its parent.
        const std::optional<QString> parentId = optionalString(args, "parentId");
        // Two kinds of failure are kept apart here. A storage error throws inside valueOrThrow,
        // while a parent that the store will not accept comes back as a false value and is
        // reported as a bad argument.
        const auto filed = valueOrThrow(repository->pages().setParent(task.id, parentId));
        if (!filed) {
          throw RpcInvalidParams(QStringLiteral(
              "Could not set that parent — check it exists and that neither task already has the "
              "other role (a parent can't also be a sub-task, and vice versa)."));
        }
        // The new parent is named by the id that was passed, because its block is not loaded here.
        // The choice of reply follows parentId, the same value that chose the action.
        return parentId ? QStringLiteral("Filed \"%1\" under [%2].").arg(task.title, *parentId)
                        : QStringLiteral("Removed \"%1\" from its parent.").arg(task.title);
      }};
}

// Makes two reads after finding the parent, one for the children and one for the finished count.
// The order of the lines is the order subtasksOf returns, as nothing is sorted here.
McpTool listSubtasks(Repository repository) {
  return McpTool{
      QStringLiteral("list_subtasks"),
      QStringLiteral("List a task's sub-tasks, soonest first, with how many are finished."),
      ToolSchema::object({{"id", property("string", "The parent task id.")}}, {"id"}),
      McpToolAccess::reads, [repository](const Json& args) {
        const TaskBlock parent = TaskTools::requireBlock(*repository, args);
        const TaskBlocks children = valueOrThrow(repository->pages().subtasksOf(parent.id));
        if (children.empty()) return QStringLiteral("\"%1\" has no sub-tasks.").arg(parent.title);
        const auto progress = valueOrThrow(repository->pages().subtaskProgress(parent.id));
        // The header takes its figures from subtaskProgress and does not count the list. If no
        // progress comes back, three children are shown as "0 of 3 done:".
        QStringList lines{QStringLiteral("%1 of %2 done:")
                              .arg(progress ? progress->done : 0)
                              .arg(progress ? progress->total : children.size())};
        // The state in each line is worked out from the block by TaskBlockX::blockState and then
        // turned into a name. The id closes the line so that the client can pass it to another
        // tool.
        for (const TaskBlock& child : children) {
          lines << QStringLiteral("%1 — %2  [%3]")
                       .arg(shownTitle(child), BlockStateX::name(TaskBlockX::blockState(child)),
                            child.id);
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

// Looks up the parent first, then creates the child inside writeInOneStep. The new block is
// carried out of the callback through a captured optional, because the reply needs its title and
// id.
McpTool addSubtask(Repository repository) {
  return McpTool{
      QStringLiteral("add_subtask"),
      QStringLiteral("Create a new sub-task under a task, scheduled to start inside the parent's "
                     "own span."),
      ToolSchema::object({{"id", property("string", "The parent task id.")},
                          {"title", property("string", "What to call it.")}},
                         {"id"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock parent = TaskTools::requireBlock(*repository, args);
        // The title is optional, and leaving it out hands the store an empty string instead of
        // causing an error.
        const QString title = optionalString(args, "title").value_or(QString());
        std::optional<TaskBlock> made;
        TaskTools::writeInOneStep(*repository, [&] {
          made = valueOrThrow(repository->pages().addSubtask(parent.id, title));
        });
        // An empty result means the store refused the parent, so this test has to come before made
        // is dereferenced. It stands after the write step, not inside the callback.
        if (!made) {
          throw RpcInvalidParams(
              QStringLiteral("\"%1\" cannot take sub-tasks — it is itself a sub-task of something "
                             "else.")
                  .arg(parent.title));
        }
        // Quotes the title of the block that was created rather than the argument, so the reply
        // shows what the store returned.
        return QStringLiteral("Added sub-task \"%1\" under \"%2\"  [%3].")
            .arg(made->title, parent.title, made->id);
      }};
}

// Member count and streak arrive ready in each summary, so the handler makes one read and does no
// streak arithmetic. Having no stacks is a normal answer, not an error.
McpTool listHabitStacks(Repository repository) {
  return McpTool{
      QStringLiteral("list_habit_stacks"),
      QStringLiteral("List named routines — groups of tasks whose parts share one combined streak "
                     "— with their member count and current streak."),
      ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
        const auto summaries = valueOrThrow(repository->habits().stackSummaries());
        if (summaries.empty()) return QStringLiteral("No habit stacks.");
        QStringList lines;
        for (const HabitStore::StackSummary& summary : summaries) {
          lines << QStringLiteral("%1 — %2, %3 streak  [%4]")
                       .arg(summary.stack.name, TaskTools::withCount(summary.members, "task"),
                            TaskTools::withCount(summary.streak, "day"), summary.stack.id);
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

// Checks the shape of the arguments by hand, since ids is a list, then creates the stack inside
// writeInOneStep and reports the id it was given.
McpTool createHabitStack(Repository repository) {
  return McpTool{
      QStringLiteral("create_habit_stack"),
      QStringLiteral("Bind several tasks into a named routine that shares one combined streak."),
      ToolSchema::object(
          {{"name", property("string", "What to call the routine.")},
           {"ids", ToolSchema::array(ToolSchema::ofType("string"), "The task ids to include.")}},
          {"name", "ids"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString name = requiredString(args, "name");
        const auto given = args.find("ids");
        // The comparison with end() must come first, because dereferencing the end iterator is
        // undefined. A single id sent as a bare string is refused here too, as it is not an array.
        if (given == args.end() || !given->is_array())
          throw RpcInvalidParams(QStringLiteral("\"ids\" must be an array of task ids"));
        QStringList ids;
        // An item that is not a string is turned into its JSON text instead of being rejected, so
        // the number 42 is treated as the id "42".
        for (const Json& item : *given) {
          ids << (item.is_string() ? fromUtf8(item.get_ref<const std::string&>())
                                   : fromUtf8(item.dump()));
        }
        // Declared outside the callback so that the reply can use it. The dereference below relies
        // on the callback having run: it either fills the optional or leaves by an exception from
        // valueOrThrow.
        std::optional<HabitStack> stack;
        TaskTools::writeInOneStep(*repository, [&] {
          stack = valueOrThrow(repository->habits().createStack(name, ids));
        });
        return QStringLiteral("Created the habit stack \"%1\" with %2  [%3].")
            .arg(name, TaskTools::withCount(ids.size(), "task"), stack->id);
      }};
}

// stackId is read before the task is looked up, so when both are wrong in the arguments the
// missing stackId is reported first. The task is loaded for its title as well as its id.
McpTool addToHabitStack(Repository repository) {
  return McpTool{QStringLiteral("add_to_habit_stack"),
                 QStringLiteral("Add one more task to an existing habit stack."),
                 ToolSchema::object({{"stackId", stackIdProperty()},
                                     {"id", property("string", "The task id to add.")}},
                                    {"stackId", "id"}),
                 McpToolAccess::changes, [repository](const Json& args) {
                   const QString stackId = requiredString(args, "stackId");
                   const TaskBlock task = TaskTools::requireBlock(*repository, args);
                   okOrThrow(repository->habits().addToStack(stackId, task.id));
                   return QStringLiteral("Added \"%1\" to the habit stack.").arg(task.title);
                 }};
}

// Needs no stack id, because the store finds the stack from the task. The task is loaded first so
// that the reply can name it.
McpTool removeFromHabitStack(Repository repository) {
  return McpTool{
      QStringLiteral("remove_from_habit_stack"),
      QStringLiteral("Remove a task from whichever habit stack it belongs to. The task itself is "
                     "kept."),
      ToolSchema::object({{"id", property("string", "The task id.")}}, {"id"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        okOrThrow(repository->habits().removeFromStack(task.id));
        return QStringLiteral("Removed \"%1\" from its habit stack.").arg(task.title);
      }};
}

// The stack is not loaded beforehand, which is why the reply gives no name. A failed delete throws
// before the reply is reached.
McpTool deleteHabitStack(Repository repository) {
  return McpTool{
      QStringLiteral("delete_habit_stack"),
      QStringLiteral("Delete a habit stack itself. Its tasks are kept — they just stop sharing a "
                     "streak."),
      ToolSchema::object({{"stackId", stackIdProperty()}}, {"stackId"}), McpToolAccess::changes,
      [repository](const Json& args) {
        const QString stackId = requiredString(args, "stackId");
        okOrThrow(repository->habits().deleteStack(stackId));
        return QStringLiteral("Deleted the habit stack.");
      }};
}

// Prints one line per member in the order the store returns them, each ending in the task id that
// add_to_habit_stack and remove_from_habit_stack accept.
McpTool getHabitStackTasks(Repository repository) {
  return McpTool{QStringLiteral("get_habit_stack_tasks"),
                 QStringLiteral("List the tasks belonging to one habit stack."),
                 ToolSchema::object({{"stackId", stackIdProperty()}}, {"stackId"}),
                 McpToolAccess::reads, [repository](const Json& args) {
                   const QString stackId = requiredString(args, "stackId");
                   const TaskBlocks members =
                       valueOrThrow(repository->habits().blocksInStack(stackId));
                   if (members.empty()) return QStringLiteral("No tasks in that habit stack.");
                   QStringList lines;
                   for (const TaskBlock& task : members)
                     lines << shownTitle(task) + QStringLiteral("  [") + task.id + QLatin1Char(']');
                   return lines.join(QLatin1Char('\n'));
                 }};
}

// Both the balance and the rewards come from one appStats read, so the two belong to the same
// moment.
McpTool listRewards(Repository repository) {
  return McpTool{
      QStringLiteral("list_rewards"),
      QStringLiteral("List the rewards set up to spend earned points on, and the current point "
                     "balance."),
      ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
        // Stats may be absent, in which case the balance is shown as 0 and the decoder is given an
        // empty optional.
        const auto stats = valueOrThrow(repository->settings().appStats());
        const qint64 balance = stats ? stats->rewardPoints : 0;
        const QList<Reward> rewards =
            Reward::decode(stats ? std::optional(stats->rewardsJson) : std::nullopt);
        // The balance line is placed before anything else and there is no early return, so an
        // empty shop still tells the client how many points are saved.
        QStringList lines{
            QStringLiteral("Balance: %1.").arg(TaskTools::withCount(balance, "point"))};
        if (rewards.isEmpty()) lines << QStringLiteral("No rewards set up.");
        for (const Reward& reward : rewards) {
          lines << QStringLiteral("%1 — %2  [%3]")
                       .arg(reward.name, TaskTools::withCount(reward.cost, "point"), reward.id);
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

// The reward is written through the completion store, although list_rewards reads the shop from
// the settings store.
McpTool addReward(Repository repository) {
  return McpTool{
      QStringLiteral("add_reward"),
      QStringLiteral("Add something to the rewards shop and what it costs in earned points."),
      ToolSchema::object(
          {{"name", property("string", "What the reward is.")},
           {"cost", property("integer", "How many points it costs. Must be positive.")}},
          {"name", "cost"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString name = requiredString(args, "name");
        const qint64 cost = requiredInt(args, "cost");
        // Refuses 0 and negative costs before the store is called, so a reward added here has a
        // price of at least 1 point.
        if (cost < 1)
          throw RpcInvalidParams(QStringLiteral("\"cost\" must be a positive number of points."));
        okOrThrow(repository->completion().addReward(name, cost));
        return QStringLiteral("Added the reward \"%1\" (%2 points).").arg(name).arg(cost);
      }};
}

// Takes the id alone and does not load the reward, so the reply cannot name what was removed.
McpTool removeReward(Repository repository) {
  return McpTool{QStringLiteral("remove_reward"), QStringLiteral("Remove a reward from the shop."),
                 ToolSchema::object({{"id", rewardIdProperty()}}, {"id"}), McpToolAccess::changes,
                 [repository](const Json& args) {
                   const QString id = requiredString(args, "id");
                   okOrThrow(repository->completion().removeReward(id));
                   return QStringLiteral("Removed the reward.");
                 }};
}

// The balance is not read here; the store decides in the same call that spends the points. A
// storage failure throws, and a false result covers both an unknown reward and too few points,
// which is why the message names the two together.
McpTool redeemReward(Repository repository) {
  return McpTool{QStringLiteral("redeem_reward"),
                 QStringLiteral("Spend the points a reward costs, if there are enough saved up."),
                 ToolSchema::object({{"id", rewardIdProperty()}}, {"id"}), McpToolAccess::changes,
                 [repository](const Json& args) {
                   const QString id = requiredString(args, "id");
                   if (!valueOrThrow(repository->completion().redeemReward(id))) {
                     throw RpcInvalidParams(QStringLiteral(
                         "Could not redeem that reward — either it does not exist or there "
                         "are not enough points saved up."));
                   }
                   return QStringLiteral("Redeemed the reward.");
                 }};
}

// Builds a DashboardLayout over the settings store for this one call and drops it afterwards, so
// no layout object is kept between requests. It takes no arguments and resets the whole
// arrangement.
McpTool resetHeroLayout(Repository repository) {
  return McpTool{
      QStringLiteral("reset_hero_layout"),
      QStringLiteral("Reset the home dashboard's widget arrangement back to its default — every "
                     "widget returns to the dock. Rearranging widgets into place is a visual, "
                     "drag-based action with no tool of its own here; this only covers starting "
                     "over."),
      ToolSchema::object({}), McpToolAccess::changes, [repository](const Json&) {
        okOrThrow(DashboardLayout(repository->settings()).reset());
        return QStringLiteral("Reset the home dashboard to its default layout.");
      }};
}

}  // namespace

}  // namespace HabitsTools

// The handlers capture the shared pointer by value, so the repository lives at least as long as
// the tools in this list.
std::vector<McpTool> buildTarpinHabitsTools(const std::shared_ptr<TaskRepository>& repository) {
  using namespace HabitsTools;
  return {setTaskParent(repository),
          listSubtasks(repository),
          addSubtask(repository),
          listHabitStacks(repository),
          createHabitStack(repository),
          addToHabitStack(repository),
          removeFromHabitStack(repository),
          deleteHabitStack(repository),
          getHabitStackTasks(repository),
          listRewards(repository),
          addReward(repository),
          removeReward(repository),
          redeemReward(repository),
          resetHeroLayout(repository)};
}

}  // namespace nolvex
