/*
 * Asks the lane store for a place for a time range and checks the lane and times it answers with.
 * A range keeps its length: it takes a usable lane that is free at the wanted time, or else the
 * lane where it can start soonest, with ties settled by lane order. Other cases cover how lanes
 * are named, removed and reopened, and a redo that must place its task anew. Lanes and tasks are
 * written through the fixture first, as a placement depends on what is stored at that moment.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

class LanePlacement : public RepositoryFixture {
 protected:
  // Wants the first lane unless told otherwise. The excluded id is a task whose own range must not
  // block, as when it is being moved.
  TaskLaneStore::Placement place(const QDateTime& start, const QDateTime& end,
                                 const QString& wanted = "default",
                                 std::optional<QString> exclude = std::nullopt) {
    auto placed = repo().lanes().placeRange(start, end, wanted, exclude);
    EXPECT_TRUE(placed) << placed.error().toStdString();
    return placed.valueOr({});
  }
};

TEST_F(LanePlacement, PushesLaterOnTheOnlyLaneAndPrefersAFreeOne) {
  task("default", at(10), at(11));
  auto pushed = place(at(10, 30), at(11));
  EXPECT_EQ(pushed.trackId, "default");
  // The wanted 10:30 falls inside the task, so the range starts at its end and keeps its 30
  // minutes: 11:00 to 11:30.
  EXPECT_EQ(pushed.start, at(11));
  EXPECT_EQ(pushed.end, at(11, 30));

  lane("L2", "Lane 2", 1);
  auto other = place(at(10, 30), at(11));
  // A lane that is free at the wanted time wins over starting later on the wanted lane.
  EXPECT_EQ(other.trackId, "L2");
  EXPECT_EQ(other.start, at(10, 30));
}

TEST_F(LanePlacement, TouchingRangesShareALaneAndNonBlockersAreIgnored) {
  const TaskBlock own = task("default", at(10), at(11));
  task("default", at(11), at(12), /*unscheduled=*/true);
  task("default", at(11), at(12), false, /*deleted=*/true);
  // The unscheduled and the trashed task cover just this hour but don't block it, and the live
  // task ends as the range begins.
  EXPECT_EQ(place(at(11), at(12)).start, at(11));
  EXPECT_EQ(place(at(9), at(10)).start, at(9));
  EXPECT_EQ(place(at(10), at(11), "default", own.id).start, at(10));
}

TEST_F(LanePlacement, CandidateMovesPastEveryOverlap) {
  // Stored latest first on purpose: 10:30 is pushed to 11:00 by one task and then to 12:00 by the
  // other, whatever order they were written in.
  task("default", at(11), at(12));
  task("default", at(10), at(11));
  auto placed = place(at(10, 30), at(11, 30));
  EXPECT_EQ(placed.start, at(12));
  EXPECT_EQ(placed.end, at(13));
}

TEST_F(LanePlacement, EarliestPushedStartWinsAndTiesGoToTheOrder) {
  lane("L2", "Lane 2", 1);
  lane("L3", "Lane 3", 2);
  task("default", at(10), at(12));
  task("L2", at(10), at(11));
  task("L3", at(10), at(11));
  auto earliest = place(at(10), at(11));
  // Default is free from 12:00, L2 and L3 from 11:00, so the tie is between those two and L2 comes
  // first.
  EXPECT_EQ(earliest.trackId, "L2");
  EXPECT_EQ(earliest.start, at(11));
  // Wanting L3: L3 is tried first and wins the tie with L2.
  EXPECT_EQ(place(at(10), at(11), "L3").trackId, "L3");
}

TEST_F(LanePlacement, LaneOrderRotatesAroundTheWantedLaneWithinItsSpace) {
  lane("L2", "Lane 2", 1);
  lane("L3", "Lane 3", 2);
  lane("S1", "Shared", 3, QStringLiteral("space"));
  lane("A1", "Archived", 4, std::nullopt, /*archived=*/true);
  task("L2", at(10), at(11));
  // The search goes on from the wanted lane, so L3 comes before default although both are free.
  EXPECT_EQ(place(at(10), at(11), "L2").trackId, "L3");
  // An unknown lane starts the search at the first one, as does the archived lane below. S1 stays
  // in its own space.
  EXPECT_EQ(place(at(10), at(11), "nowhere").trackId, "default");
  EXPECT_EQ(place(at(10), at(11), "S1").trackId, "S1");
  EXPECT_EQ(place(at(10), at(11), "A1").trackId, "default");
}

TEST_F(LanePlacement, AddsALaneOnlyWhenTheSpaceHasNone) {
  ASSERT_TRUE(db().execute("DELETE FROM \"tracks\""));
  lane("X", "Lane 7", 3, std::nullopt, /*archived=*/true);
  auto placed = place(at(10), at(11));
  const Tracks all = lanes();
  ASSERT_EQ(all.size(), 2u);
  // The archived lane can't take the task, yet its number and position still count: 7 leads to
  // "Lane 8" and 3 to 4.
  EXPECT_EQ(all.back().name, "Lane 8");
  EXPECT_EQ(all.back().position, 4);
  EXPECT_EQ(placed.trackId, all.back().id);
}

TEST_F(LanePlacement, NextLaneNames) {
  // The new number is one above the highest in use, not the first gap: 1, 2 and 7 give 8, and
  // "Lane 09" counts as 9. The last case is too long for a 64-bit integer and must still count up
  // correctly.
  const struct {
    QStringList names;
    const char* expected;
  } cases[] = {
      {{}, "Lane 1"},
      {{"Lane 1", "Lane 2", "Lane 7"}, "Lane 8"},
      {{"lane 5", "Lane 5x", " Lane 6", "Lane 09"}, "Lane 10"},
      {{"Lane 99999999999999999999999"}, "Lane 100000000000000000000000"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(db().execute("DELETE FROM \"tracks\""));
    for (int i = 0; i < c.names.size(); ++i) lane(QString("t%1").arg(i), c.names[i], i);
    auto added = repo().lanes().addNextTrack();
    ASSERT_TRUE(added) << c.expected;
    EXPECT_EQ(added->name, c.expected);
    EXPECT_EQ(added->position, c.names.size());
  }
}

TEST_F(LanePlacement, DeleteIfEmptyRenameAndSharedLanes) {
  lane("L2", "Lane 2", 1);
  lane("L3", "Lane 3", 2);
  task("L2", at(10), at(11), /*unscheduled=*/true);
  task("L3", at(10), at(11), false, /*deleted=*/true);
  // An unscheduled task still occupies its lane, while a trashed one doesn't. The default lane
  // stays even though it holds no task.
  EXPECT_FALSE(repo().lanes().deleteTrackIfEmpty("L2").value());
  EXPECT_TRUE(repo().lanes().deleteTrackIfEmpty("L3").value());
  EXPECT_FALSE(repo().lanes().deleteTrackIfEmpty("default").value());
  EXPECT_EQ(lanes().size(), 2u);
  auto tombstones = db().selectValue("SELECT COUNT(*) FROM \"sync_tombstones\"");
  // Just the lane that was really deleted leaves a tombstone; the two refusals leave none.
  EXPECT_EQ(tombstones->toInteger(), 1);

  ASSERT_TRUE(repo().lanes().renameTrack("L2", ""));
  EXPECT_EQ(lanes()[1].name, "");

  auto made = repo().lanes().ensureClanLane("space");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->name, "My lane");
  EXPECT_EQ(made->position, 2);
  // Archives the lane behind the store's back: asking again must reopen this same lane and not add
  // a second one for the space.
  ASSERT_TRUE(db().upsertTrack(made->copyWith({.archivedAt = at(9)}).toCompanion()));
  auto reopened = repo().lanes().ensureClanLane("space");
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->id, made->id);
  EXPECT_FALSE(reopened->archivedAt);
}

TEST_F(LanePlacement, SharedGroupId) {
  TaskBlock a = task("default", at(10), at(11));
  TaskBlock b = task("default", at(11), at(12));
  TaskBlock c = task("default", at(12), at(13));
  for (TaskBlock* row : {&a, &b}) {
    row->groupId = QStringLiteral("g");
    ASSERT_TRUE(db().upsertBlock(row->toCompanion()));
  }
  EXPECT_EQ(repo().lanes().sharedGroupId({a.id, b.id}).value(), QString("g"));
  // One task without the group, or one unknown id, is enough for there to be no shared group.
  EXPECT_FALSE(repo().lanes().sharedGroupId({a.id, c.id}).value());
  EXPECT_FALSE(repo().lanes().sharedGroupId({a.id, "missing"}).value());
  EXPECT_FALSE(repo().lanes().sharedGroupId({}).value());
}

TEST_F(LanePlacement, ATaskComingBackToADeletedLaneIsPlacedAgain) {
  lane("L2", "Lane 2", 1);
  task("default", at(10), at(11));
  auto created = repo().tasks().createBlock(at(10), at(11), {.trackId = "L2"});
  ASSERT_TRUE(created);
  ASSERT_EQ(created->trackId, "L2");
  ASSERT_TRUE(undo().undo());
  // The undo took the task away, which leaves L2 empty and lets it be deleted. The redo then finds
  // its lane gone and has to place the task among what is there: default is busy until 11:00.
  ASSERT_TRUE(repo().lanes().deleteTrackIfEmpty("L2").value());
  ASSERT_TRUE(undo().redo());
  const TaskBlock back = stored(created->id);
  EXPECT_EQ(back.trackId, "default");
  EXPECT_EQ(back.start, at(11));
}

}  // namespace
}  // namespace nolvex::testing
