/*
 * Runs imports against a real repository and database and checks the stored tasks, their history
 * and the undo stack. Calendar text is built by small helpers, imported under a source name, and
 * matched to earlier tasks by that source and the event's UID, which is what makes a repeated
 * import an update. Further tests cover challenge packs in both directions, the list of adopted
 * inbox ids and the full wipe. Tasks read back are copies, so a test that edits one must store it
 * before the next import can see the change.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <limits>

#include "RepositoryFixture.h"
#include "data/AppStatsQueries.h"
#include "data/DatabaseProvider.h"
#include "models/task/TaskBlockX.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/repository/ImportStore.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

class Imports : public RepositoryFixture {
 protected:
  // All five values go into a single arg call, so a percent sign and digit inside a title is not
  // replaced again. Extra properties must be complete lines with their own line ends, as they are
  // placed directly before END:VEVENT.
  static QString event(const QString& uid, const QString& title, const QString& start,
                       const QString& end, const QString& extra = {}) {
    return QStringLiteral(
               "BEGIN:VEVENT\r\nUID:%1\r\nSUMMARY:%2\r\nDTSTART:%3\r\nDTEND:%4\r\n%5"
               "END:VEVENT\r\n")
        .arg(uid, title, start, end, extra);
  }
  static QString calendar(const QString& events) {
    return QStringLiteral("BEGIN:VCALENDAR\r\n") + events + QStringLiteral("END:VCALENDAR\r\n");
  }
  // A failed import is recorded as a test failure and an empty summary is returned, so the caller
  // keeps running. The error text is only read when the check fails.
  IcsImportSummary import(const QString& text, const QString& source = QStringLiteral("cal.ics")) {
    auto summary = repo().imports().importIcs(text, source);
    EXPECT_TRUE(summary) << summary.error().toStdString();
    return summary.valueOr({});
  }
  // Reads the tasks afresh on each call and looks only at those from cal.ics. If none matches, the
  // failure is recorded and a default task is returned.
  TaskBlock ofUid(const QString& uid) {
    for (const TaskBlock& row :
         repo().imports().blocksFromSource(QStringLiteral("cal.ics")).valueOr({})) {
      if (row.externalUid == uid) return row;
    }
    ADD_FAILURE() << "no task for " << uid.toStdString();
    return {};
  }
};

TEST_F(Imports, ImportingTheSameFileTwiceChangesNothingTheSecondTime) {
  const QString text = calendar(event("e1", "Standup", "20250610T090000", "20250610T093000",
                                      "LOCATION: Room 4 \r\nDESCRIPTION: Agenda \r\n") +
                                event("e2", "Review", "20250610T110000", "20250610T120000"));
  const IcsImportSummary first = import(text);
  EXPECT_EQ(first.added, 2);
  // Both tasks came from one import and share one undo step.
  EXPECT_EQ(undo().undoCount(), 1);
  EXPECT_EQ(undo().state().undoLabel, "Import cal.ics");
  const TaskBlock standup = ofUid("e1");
  // Location and description are trimmed and joined with a blank line between them. The second
  // event has neither, so its description is empty.
  EXPECT_EQ(standup.description, "Room 4\n\nAgenda");
  EXPECT_EQ(standup.externalSource, "cal.ics");
  EXPECT_EQ(standup.originalPlannedSeconds, 1800);
  EXPECT_EQ(TaskBlockX::history(standup).first().detail, "Imported from cal.ics");
  EXPECT_FALSE(standup.unscheduled);
  EXPECT_EQ(ofUid("e2").description, "");

  const IcsImportSummary second = import(text);
  EXPECT_EQ(second.added, 0);
  EXPECT_EQ(second.updated, 0);
  EXPECT_EQ(second.unchanged, 2);
  // An import that changes nothing must not add an undo step, or the next undo would appear to do
  // nothing.
  EXPECT_EQ(undo().undoCount(), 1);

  ASSERT_TRUE(undo().undo());
  EXPECT_TRUE(repo().imports().blocksFromSource(QStringLiteral("cal.ics")).valueOr({}).empty());
}

TEST_F(Imports, OwnExportedTasksAreSkippedWhileTheyLive) {
  // The exported UID is the task's id followed by "@tarpin". The live task is recognised and
  // counted as unchanged, whereas the deleted one is added again. A bare "@tarpin" carries no id
  // and is treated as an ordinary foreign event, which makes two added.
  const TaskBlock mine = task(QStringLiteral("default"), at(9), at(10));
  const TaskBlock deleted = task(QStringLiteral("default"), at(11), at(12), false, true);
  const IcsImportSummary summary =
      import(calendar(event(mine.id + "@tarpin", "Mine", "20250610T090000", "20250610T100000") +
                      event(deleted.id + "@tarpin", "Gone", "20250610T110000", "20250610T120000") +
                      event("@tarpin", "Bare", "20250610T130000", "20250610T140000")));
  EXPECT_EQ(summary.added, 2);
  EXPECT_EQ(summary.unchanged, 1);
}

TEST_F(Imports, ChangedEventsMoveOrRenameTheirTasks) {
  import(calendar(event("e1", "Standup", "20250610T090000", "20250610T093000") +
                  event("e2", "Done", "20250610T100000", "20250610T103000")));
  TaskBlock done = ofUid("e2");
  // A completed task is left alone by later imports, so e2 counts as unchanged below although both
  // its title and its time differ.
  done.state = QStringLiteral("completed");
  ASSERT_TRUE(db().upsertBlock(done.toCompanion()));
  // Occupies the default lane from 14:00 to 15:00, exactly where the next import wants to move the
  // standup.
  task(QStringLiteral("default"), at(14), at(15));

  const IcsImportSummary moved =
      import(calendar(event("e1", "Standup", "20250610T140000", "20250610T143000") +
                      event("e2", "Done later", "20250610T160000", "20250610T163000")));
  EXPECT_EQ(moved.updated, 1);
  EXPECT_EQ(moved.unchanged, 1);
  TaskBlock standup = ofUid("e1");
  EXPECT_EQ(standup.start, at(14));
  // The new time is taken over, but with the only lane busy the task ends up unscheduled.
  EXPECT_TRUE(standup.unscheduled);
  EXPECT_EQ(TaskBlockX::history(standup).last().detail, "Moved by cal.ics");
  EXPECT_EQ(ofUid("e2").title, "Done");

  // Put back on the schedule by hand so that the next move starts from a scheduled task. The
  // second lane then offers a free place at 14:15, where the default lane is still busy.
  standup.unscheduled = false;
  ASSERT_TRUE(db().upsertBlock(standup.toCompanion()));
  lane(QStringLiteral("two"), QStringLiteral("Lane 2"), 1);
  import(calendar(event("e1", "Standup", "20250610T141500", "20250610T144500")));
  standup = ofUid("e1");
  EXPECT_EQ(standup.trackId, "two");
  EXPECT_FALSE(standup.unscheduled);

  import(calendar(event("e1", "Stand-up", "20250610T141500", "20250610T144500")));
  // The time is the same as in the previous import and only the title differs, so the history
  // speaks of a rename and not a move.
  EXPECT_EQ(TaskBlockX::history(ofUid("e1")).last().detail, "Renamed by cal.ics");
}

TEST_F(Imports, ChallengePacksRoundTripThroughTasks) {
  QDateTime may3(QDate(2025, 5, 3), QTime(7, 30));
  // Stored with equal start and end, a task of no length, to reach the lower limit of one minute.
  TaskBlock first = task(QStringLiteral("default"), may3, may3);
  first.title = QStringLiteral("   ");
  first.checklistJson = QStringLiteral(R"([{"id":"x","text":"Read","done":false}])");
  // The task helper has already stored the block, so the blank title and the checklist need a
  // second write before the pack is built.
  ASSERT_TRUE(db().upsertBlock(first.toCompanion()));
  QDateTime may5(QDate(2025, 5, 5), QTime(8, 0));
  const TaskBlock second = task(QStringLiteral("default"), may5, may5.addSecs(30 * 3600));
  // The ids are passed out of order and with one that matches no task. The pack is sorted by start
  // and leaves the unknown id out.
  auto pack = repo().imports().buildPackFrom({second.id, QStringLiteral("ghost"), first.id},
                                             QStringLiteral("Reading"));
  ASSERT_TRUE(pack);
  ASSERT_EQ(pack->days.size(), 2);
  // Days count from the earliest task, so 3 May is day 0 and 5 May is day 2. Times are minutes
  // after midnight: 07:30 gives 450 and 08:00 gives 480.
  EXPECT_EQ(pack->days[0].day, 0);
  EXPECT_EQ(pack->days[0].at, 450);
  EXPECT_EQ(pack->days[0].minutes, 1);
  EXPECT_EQ(pack->days[0].title, "Untitled");
  EXPECT_EQ(pack->days[0].steps, QStringList({"Read"}));
  EXPECT_EQ(pack->days[1].day, 2);
  EXPECT_EQ(pack->days[1].at, 480);
  // The task lasts 30 hours, or 1800 minutes, and is capped at one day.
  EXPECT_EQ(pack->days[1].minutes, 1440);
}

TEST_F(Imports, ImportedPackTasksShareAStreakGroupAndUndoWithTheirSteps) {
  ChallengePack pack{.name = QStringLiteral("Run"),
                     .days = {{.day = 0,
                               .title = QStringLiteral("Jog"),
                               .minutes = 30,
                               .steps = {QStringLiteral("Warm up"), QStringLiteral("Go")}},
                              {.day = 2, .title = QStringLiteral("Rest"), .minutes = 20}}};
  auto made =
      repo().imports().importChallengePack(pack, QDateTime(QDate(2025, 6, 12), QTime(9, 15)));
  ASSERT_TRUE(made) << made.error().toStdString();
  ASSERT_EQ(made->size(), 2u);
  const TaskBlock& jog = (*made)[0];
  EXPECT_EQ(jog.start, QDateTime(QDate(2025, 6, 12), QTime(9, 15)));
  EXPECT_EQ((*made)[1].start, QDateTime(QDate(2025, 6, 14), QTime(9, 15)));
  EXPECT_TRUE(jog.streakGroupId);
  EXPECT_EQ(jog.streakGroupId, (*made)[1].streakGroupId);
  const auto steps = TaskBlockX::checklist(jog);
  ASSERT_EQ(steps.size(), 2);
  // Step ids are the task's id plus the position counted from zero, so the second step ends in
  // "-s1".
  EXPECT_EQ(steps[1].id, jog.id + "-s1");
  // Unlike a calendar import, a pack adds one undo step for each task.
  EXPECT_EQ(undo().undoCount(), 2);
  ASSERT_TRUE(undo().undo());
  ASSERT_TRUE(undo().undo());
  // Undo goes from newest to oldest, so jog was the last one removed and a single redo brings it
  // back. It must return with its steps and streak group, not just its title and time.
  ASSERT_TRUE(undo().redo());
  EXPECT_EQ(stored(jog.id).checklistJson, jog.checklistJson);
  EXPECT_EQ(stored(jog.id).streakGroupId, jog.streakGroupId);
}

TEST_F(Imports, PackEntriesBeyondTheStorableDatesAreLeftOut) {
  const ChallengePack pack{
      .name = QStringLiteral("Odd"),
      .days = {{.day = 3, .title = QStringLiteral("Kept"), .minutes = 5000},
               {.day = std::numeric_limits<qint64>::max(), .title = QStringLiteral("Far")},
               {.day = 1, .title = QStringLiteral("Endless"),
                .minutes = std::numeric_limits<qint64>::max()},
               {.day = 1, .title = QStringLiteral("Early"), .at = -30}}};
  auto made =
      repo().imports().importChallengePack(pack, QDateTime(QDate(2025, 6, 12), QTime(9, 15)));
  ASSERT_TRUE(made) << made.error().toStdString();
  ASSERT_EQ(made->size(), 2u);
  EXPECT_EQ((*made)[0].title, "Kept");
  EXPECT_EQ((*made)[0].end, QDateTime(QDate(2025, 6, 15), QTime(9, 15)).addSecs(5000 * 60));
  EXPECT_EQ((*made)[1].title, "Early");
  EXPECT_EQ((*made)[1].start, QDateTime(QDate(2025, 6, 12), QTime(23, 30)));
}

TEST_F(Imports, AdoptedInboxIdsKeepTheLast500) {
  // Before anything is remembered the list is empty, and reading it is no error.
  auto none = repo().imports().inboxAdopted();
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->isEmpty());
  QStringList ids;
  for (int i = 0; i < 499; ++i) ids << QString::number(i);
  ASSERT_TRUE(repo().imports().rememberAdopted(ids));
  // The 499 stored ids gain three new ones, since "5" is already known. That makes 502, so the two
  // oldest, "0" and "1", fall out and "2" becomes the first.
  ASSERT_TRUE(repo().imports().rememberAdopted({"a", "5", "b", "c"}));
  auto kept = repo().imports().inboxAdopted();
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->size(), 500);
  EXPECT_EQ(kept->first(), "2");
  EXPECT_EQ(kept->last(), "c");

  AppStatsCompanion broken;
  broken.id = QString::fromLatin1(kAppStatsId);
  broken.inboxAdoptedJson = QStringLiteral("{\"not\":\"a list\"}");
  ASSERT_TRUE(db().upsertAppStats(broken));
  // Valid JSON that is not a list reads as empty. The fallback holds an entry, so a failed read
  // would not pass for an empty list.
  EXPECT_TRUE(repo().imports().inboxAdopted().valueOr({"x"}).isEmpty());
}

TEST_F(Imports, WipeLeavesOnlyTheDefaultLaneAndNoHistory) {
  auto support = container().read(appFoldersProvider)->applicationSupport();
  ASSERT_TRUE(support);
  for (const char* folder : {"attachments/t1", "voice"}) {
    ASSERT_TRUE(QDir(*support).mkpath(QString::fromLatin1(folder)));
  }
  QFile file(QDir(*support).filePath(QStringLiteral("attachments/t1/a.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Closed before the wipe, because some platforms refuse to delete a file that is still open.
  file.close();
  lane(QStringLiteral("two"), QStringLiteral("Lane 2"), 1);
  ASSERT_TRUE(repo().tasks().createBlock(at(9), at(10)));
  ASSERT_TRUE(repo().tasks().createBlock(at(11), at(12)));
  // Two creations and one undo leave an entry on each side of the history, so the zero counts at
  // the end show that both were cleared.
  ASSERT_TRUE(undo().undo());
  auto pin = repo().markers().addPin(QStringLiteral("x"));
  ASSERT_TRUE(pin);
  // The pin is added and deleted before the wipe, as the tombstone table must be empty afterwards.
  ASSERT_TRUE(repo().markers().deletePin(pin->id));

  ASSERT_TRUE(repo().imports().wipeAllData(*container().read(appFoldersProvider)));
  // The fallback holds one task, so a failed query cannot look like an empty table.
  EXPECT_TRUE(db().getAllBlocks().valueOr({TaskBlock{}}).empty());
  const Tracks left = lanes();
  // Checked with ASSERT because front() on an empty list is undefined.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left.front().id, "default");
  EXPECT_EQ(db().selectValue(QStringLiteral("SELECT COUNT(*) FROM sync_tombstones"))
                .valueOr({})
                .toInteger(),
            0);
  EXPECT_FALSE(QDir(*support).exists(QStringLiteral("attachments")));
  EXPECT_FALSE(QDir(*support).exists(QStringLiteral("voice")));
  EXPECT_EQ(undo().undoCount(), 0);
  EXPECT_EQ(undo().redoCount(), 0);
}

}  // namespace
}  // namespace nolvex::testing
