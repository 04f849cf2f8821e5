/*
 * Checks the cells that turn repository data into what a reader watches: task lists, lanes, a
 * single task, its habit stack, the daily note, and two indexes derived from every task. A test
 * subscribes to a cell, writes through the database or a store, drains the event loop so that the
 * change reaches the cell, and reads it again. Reading before draining could show the value from
 * before the write. The last two tests compare the derived cells with the same result worked out
 * from a fresh read, and check when cells stay alive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "data/SavedListQueries.h"
#include "models/page/PageLayout.h"
#include "models/task/TaskBlockX.h"
#include "repository/RepositoryFixture.h"
#include "state/account/SharedSpaceCells.h"
#include "state/repository/BlockExistenceCells.h"
#include "state/repository/HabitStore.h"
#include "state/repository/LaneCells.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/NoteCells.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/timeline/CanvasLanes.h"
#include "support/PageBlocks.h"

namespace nolvex {
namespace {

class RepositoryCells : public testing::RepositoryFixture {
 protected:
  // Keeps the cell watched and answers its value once the event loop has settled.
  template <class CellT>
  const auto& settled(const CellT& cell) {
    // The subscription is stored because a cell nobody watches can be let go of; held here, it
    // keeps the cell following writes for the rest of the test, so later steps need only drain and
    // read.
    watches_.push_back(container().subscribe(cell, [](const auto&) {}));
    testing::drainEvents();
    return container().read(cell);
  }

  static QStringList namesOf(const Tracks& lanes) {
    QStringList names;
    for (const Track& lane : lanes) names << lane.name;
    return names;
  }

 private:
  // As a member of the derived class it is destroyed before the members of the base fixture.
  std::vector<Subscription> watches_;
};

TEST_F(RepositoryCells, AnyTasksCountsTheTrayButNotTheTrash) {
  EXPECT_FALSE(settled(hasAnyBlocksProvider).value());
  // Only the trash flag is set, so the row would count as a scheduled task if the cell overlooked
  // that flag.
  task("default", at(9), at(10), false, /*deleted=*/true);
  testing::drainEvents();
  EXPECT_FALSE(container().read(hasAnyBlocksProvider).value());
  ASSERT_TRUE(repo().tasks().createUnscheduled(QStringLiteral("Later")).ok());
  testing::drainEvents();
  EXPECT_TRUE(container().read(hasAnyBlocksProvider).value());
  // The tray task is in both lists, while the trashed row is in neither, which is why both hold
  // one.
  EXPECT_EQ(settled(allBlocksProvider).value().size(), 1u);
  EXPECT_EQ(settled(unscheduledProvider).value().size(), 1u);
}

TEST_F(RepositoryCells, LaneCellsTellPersonalFromSharedAndArchived) {
  // After the planner's own first lane.
  lane(QStringLiteral("a"), QStringLiteral("Mine"), 1);
  // A space id made of blanks counts as none, so this lane must come out as personal.
  lane(QStringLiteral("b"), QStringLiteral("Blank space"), 2, QStringLiteral("   "));
  lane(QStringLiteral("c"), QStringLiteral("Team"), 3, QStringLiteral("space-1"));
  lane(QStringLiteral("d"), QStringLiteral("Old"), 4, std::nullopt, /*archived=*/true);

  // An archived lane is still a personal one; only the canvas list below leaves it out.
  EXPECT_EQ(namesOf(settled(personalTracksProvider).value()),
            (QStringList{"Lane 1", "Mine", "Blank space", "Old"}));
  EXPECT_EQ(namesOf(settled(canvasTracksProvider).value()),
            (QStringList{"Lane 1", "Mine", "Blank space"}));

  // With a shared space active and its mode on, the canvas swaps over to that space's lanes alone,
  // and the personal ones, the planner's own first lane included, drop out.
  container().set(activeCospaceIdProvider, std::optional<QString>(QStringLiteral("space-1")));
  container().set(clanModeProvider, true);
  testing::drainEvents();
  EXPECT_EQ(namesOf(container().read(canvasTracksProvider).value()), QStringList{"Team"});
}

TEST_F(RepositoryCells, PersonalTasksLeaveSharedLanesOut) {
  lane(QStringLiteral("a"), QStringLiteral("Mine"), 0);
  lane(QStringLiteral("c"), QStringLiteral("Team"), 1, QStringLiteral("space-1"));
  const TaskBlock mine = task(QStringLiteral("a"), at(9), at(10));
  // Nothing on the task itself says it is shared. The cell can tell only through the lane it lies
  // on, whose space id is set.
  task(QStringLiteral("c"), at(11), at(12));
  const auto& personal = settled(personalBlocksProvider);
  ASSERT_TRUE(personal.hasValue());
  ASSERT_EQ(personal.value().size(), 1u);
  EXPECT_EQ(personal.value().front().id, mine.id);
}

TEST_F(RepositoryCells, OneTaskFollowsItIntoTheTrashAndEndsWhenItIsGone) {
  const TaskBlock created = repo().tasks().createBlock(at(11), at(12)).value();
  const auto& stream = settled(blockStreamProvider(created.id));
  // Two layers are asked here: hasValue says the cell has loaded, and the optional inside says the
  // row exists. A missing task is a loaded cell with an empty optional, not an error.
  ASSERT_TRUE(stream.hasValue() && stream.value());

  ASSERT_TRUE(repo().trash().deleteBlocks({created.id}));
  testing::drainEvents();
  const auto& trashed = container().read(blockStreamProvider(created.id));
  ASSERT_TRUE(trashed.hasValue() && trashed.value());
  // Moving to the trash keeps the row, so the cell goes on giving it, now marked as deleted.
  EXPECT_TRUE(trashed.value()->deleted);

  ASSERT_TRUE(repo().trash().emptyTrash());
  testing::drainEvents();
  // Emptying the trash removes the row itself, and only then does the optional become empty.
  EXPECT_FALSE(container().read(blockStreamProvider(created.id)).value().has_value());
}

TEST_F(RepositoryCells, AStreakGroupWithoutAStackRowHasNoStack) {
  TaskBlock grouped = task(QStringLiteral("default"), at(9), at(10));
  TaskBlock sibling = task(QStringLiteral("default"), at(11), at(12));
  // Goes through pointers so that the two local rows are changed as well as the stored ones.
  for (TaskBlock* row : {&grouped, &sibling}) {
    row->streakGroupId = QStringLiteral("group-without-row");
    ASSERT_TRUE(db().upsertBlock(row->toCompanion()));
  }
  const auto& none = settled(stackForBlockProvider(grouped.id));
  ASSERT_TRUE(none.hasValue());
  // The group id on a task is not enough: without a stack row to match, the answer is loaded but
  // empty.
  EXPECT_FALSE(none.value().has_value());

  const HabitStack stack =
      repo().habits().createStack(QStringLiteral("Mornings"), {grouped.id, sibling.id}).value();
  testing::drainEvents();
  // The cell is still watched from the first check, so it must pick up the new stack without a new
  // subscription. Its member count covers both tasks handed to createStack.
  const auto& found = container().read(stackForBlockProvider(grouped.id));
  ASSERT_TRUE(found.hasValue() && found.value().has_value());
  EXPECT_EQ(found.value()->stack.id, stack.id);
  EXPECT_EQ(found.value()->members, 2);
}

TEST_F(RepositoryCells, TheDailyNoteFollowsTheChosenDay) {
  // Untouched, the chosen day is the test clock's today, held as the start of that day.
  EXPECT_EQ(container().read(dailyNoteDayProvider), QDate(2025, 6, 10).startOfDay());
  // Written for 08:00 while the chosen day is held as midnight, so the note must be found by its
  // day and not by the exact moment.
  ASSERT_TRUE(repo().markers().setDailyNote(QStringLiteral("Dentist at four"), at(8)));
  const auto& today = settled(dailyNoteProvider);
  ASSERT_TRUE(today.hasValue() && today.value());
  EXPECT_EQ(today.value()->description, QStringLiteral("Dentist at four"));

  container().set(dailyNoteDayProvider, QDate(2025, 6, 11).startOfDay());
  testing::drainEvents();
  const auto& tomorrow = container().read(dailyNoteProvider);
  ASSERT_TRUE(tomorrow.hasValue());
  // The note belongs to the day before, so the new day is loaded and has none.
  EXPECT_FALSE(tomorrow.value().has_value());
}

// The field kinds and the synced-block index work out again only the tasks a change wrote; after
// every kind of write they must equal a working out over a fresh read of every task.
TEST_F(RepositoryCells, DerivedCellsEqualAWorkingOutOverEveryTaskAfterEachWrite) {
  // A failed ASSERT leaves only this lambda: the test is marked as failed but runs on. The macro
  // also needs the lambda to return nothing.
  const auto write = [this](TaskBlock row) { ASSERT_TRUE(db().upsertBlock(row.toCompanion())); };
  const auto withFields = [](TaskBlock row, QList<TaskProperty> fields) {
    row.propertiesJson = TaskProperty::encode(fields);
    return row;
  };
  const auto withBlocks = [](TaskBlock row, QList<PageBlock> blocks) {
    PageLayout layout;
    layout.blocks = std::move(blocks);
    row.pageBlocksJson = layout.encode();
    return row;
  };
  const TaskBlock first = withFields(
      withBlocks(task(QStringLiteral("default"), at(9), at(10)),
                 {testing::pageBlockOf("b1", PageBlockKind::text, "one")}),
      {{"Client", "Acme"}, {"Size", "3"}});
  write(first);
  // Stored without fields or page blocks, so the first step is what gives this task its fields.
  const TaskBlock second = task(QStringLiteral("default"), at(11), at(12));
  (void)settled(propertySchemaProvider);
  (void)settled(syncedIndexProvider);

  // Both cells are watched and settled by now, so the steps meet cells that already hold an answer
  // and have to bring it up to date.
  struct Step {
    const char* what;
    std::function<void()> run;
  };
  // The steps run in this order and build on one another. Fields are replaced as a whole list: the
  // second step leaves the first task with Client alone, so Size has to vanish from the schema
  // too.
  const std::vector<Step> steps{
      {"fields on another task", [&] { write(withFields(second, {{"Client", "Beta"}})); }},
      {"a field changed", [&] { write(withFields(stored(first.id), {{"Client", "Gamma"}})); }},
      {"a page block added",
       [&] {
         // Starts from the stored row, not the local copy, which would wipe the fields written by
         // the first step.
         write(withBlocks(stored(second.id),
                          {testing::pageBlockOf("b2", PageBlockKind::heading, "two")}));
       }},
      {"a later task with a block of the same id",
       [&] {
         // Block id b1 now has two homes, the task at nine and this one at fifteen, and the index
         // can name only one of them for the key.
         write(withBlocks(task(QStringLiteral("default"), at(15), at(16)),
                          {testing::pageBlockOf("b1", PageBlockKind::text, "later")}));
       }},
      {"a task moved before every other",
       [&] {
         // Moves the task from eleven to seven, ahead of the one at nine, so an answer that
         // depends on task order has to follow the new order.
         TaskBlock row = stored(second.id);
         row.start = at(7);
         row.end = at(8);
         write(row);
       }},
      {"a task to the trash",
       [&] {
         // This task held the first b1. With it out of the live rows, the later task is the only
         // home left for that id.
         TaskBlock row = stored(first.id);
         row.deleted = true;
         write(row);
       }},
      {"a task deleted for good", [&] { ASSERT_EQ(db().hardDeleteBlock(second.id).value(), 1); }},
  };
  for (const Step& step : steps) {
    step.run();
    testing::drainEvents();
    // Read straight from the database, so the expected values do not pass through the cells under
    // test.
    const TaskBlocks every = db().getAllBlocks().value();
    QList<QList<TaskProperty>> fields;
    for (const TaskBlock& row : every) fields.append(TaskBlockX::properties(row));
    const PropertySchema expected = PropertySchema::from(fields);
    const PropertySchema& schema = container().read(propertySchemaProvider);
    const SyncedIndex& index = container().read(syncedIndexProvider);
    EXPECT_EQ(schema.kinds, expected.kinds) << step.what;
    EXPECT_EQ(schema.options, expected.options) << step.what;
    const SyncedIndex expectedIndex = SyncedBlocks::index(every, clock().now());
    // Equal key counts, together with the check below that each expected key is present, rule out
    // leftover keys as well as missing ones.
    EXPECT_EQ(index.keys().size(), expectedIndex.keys().size()) << step.what;
    for (auto home = expectedIndex.cbegin(); home != expectedIndex.cend(); ++home) {
      ASSERT_TRUE(index.contains(home.key())) << step.what;
      EXPECT_EQ(index[home.key()].taskId, home->taskId) << step.what;
      EXPECT_EQ(index[home.key()].block.body, home->block.body) << step.what;
    }
  }
}

// The field kinds and the synced-block index keep the list of every task alive while watched;
// once their last watcher goes they let go of it, and watched again they work out anew what a
// fresh read of every task gives, writes made meanwhile included.
TEST_F(RepositoryCells, DerivedCellsLetGoOfEveryTaskOnceTheirLastWatcherGoes) {
  const auto write = [this](TaskBlock row) { ASSERT_TRUE(db().upsertBlock(row.toCompanion())); };
  TaskBlock first = task(QStringLiteral("default"), at(9), at(10));
  first.propertiesJson = TaskProperty::encode({{"Client", "Acme"}});
  PageLayout layout;
  layout.blocks = {testing::pageBlockOf("b1", PageBlockKind::text, "one")};
  first.pageBlocksJson = layout.encode();
  write(first);
  testing::drainEvents();
  // The starting point: with no watcher on the derived cells, nothing holds the list of tasks, so
  // being alive later can be put down to them.
  ASSERT_FALSE(container().isAlive(allBlocksProvider));

  struct Case {
    const char* lastToGo;
    bool fieldsFirst;
  };
  // Both orders of leaving are tried, so that either cell has to hold the list by itself once and
  // let go of it once.
  const Case cases[] = {{"the synced index goes last", true}, {"the field kinds go last", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastToGo);
    // Held in an optional so that reset can end one subscription while the other goes on.
    std::optional<Subscription> fields =
        container().subscribe(propertySchemaProvider, [](auto&) {});
    std::optional<Subscription> index = container().subscribe(syncedIndexProvider, [](auto&) {});
    (void)container().read(propertySchemaProvider);
    (void)container().read(syncedIndexProvider);
    testing::drainEvents();
    EXPECT_TRUE(container().isAlive(allBlocksProvider));
    (c.fieldsFirst ? fields : index).reset();
    testing::drainEvents();
    // One watcher is gone and the other remains, which must be enough to keep the shared list.
    EXPECT_TRUE(container().isAlive(allBlocksProvider));
    (c.fieldsFirst ? index : fields).reset();
    testing::drainEvents();
    // With the second watcher gone too, the list and both derived cells must end, not just the
    // cell that was let go last.
    EXPECT_FALSE(container().isAlive(allBlocksProvider));
    EXPECT_FALSE(container().isAlive(propertySchemaProvider));
    EXPECT_FALSE(container().isAlive(syncedIndexProvider));

    // Written while nobody watched.
    TaskBlock later = task(QStringLiteral("default"), at(13), at(14));
    later.propertiesJson = TaskProperty::encode({{"Size", "3"}, {"Client", "Beta"}});
    // The first round adds b2 and the second b3, so the ids stay distinct and the index grows by
    // one key in each round.
    layout.blocks = {testing::pageBlockOf(c.fieldsFirst ? "b2" : "b3", PageBlockKind::text, "x")};
    later.pageBlocksJson = layout.encode();
    write(later);
    testing::drainEvents();
  }
  const TaskBlocks every = db().getAllBlocks().value();
  QList<QList<TaskProperty>> fieldLists;
  for (const TaskBlock& row : every) fieldLists.append(TaskBlockX::properties(row));
  const PropertySchema expected = PropertySchema::from(fieldLists);
  // Watches the cell anew after the second round's write, which no subscription was there to see.
  const PropertySchema& schema = settled(propertySchemaProvider);
  EXPECT_EQ(schema.kinds, expected.kinds);
  EXPECT_EQ(schema.options, expected.options);
  const SyncedIndex expectedIndex = SyncedBlocks::index(every, clock().now());
  const SyncedIndex& index = settled(syncedIndexProvider);
  // One key for b1, b2 and b3. The fixed number keeps the comparison below from passing on two
  // empty indexes.
  ASSERT_EQ(expectedIndex.size(), 3);
  EXPECT_EQ(index.keys().size(), expectedIndex.keys().size());
  for (auto home = expectedIndex.cbegin(); home != expectedIndex.cend(); ++home) {
    ASSERT_TRUE(index.contains(home.key()));
    EXPECT_EQ(index[home.key()].taskId, home->taskId);
  }
}

}  // namespace
}  // namespace nolvex
