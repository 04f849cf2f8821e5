/*
 * Builds export texts, imports them and compares the reported counts, the stored rows and the undo
 * stack. An entry is matched by its id: an unknown id adds a task and gives it a lane, a known one
 * updates the row, even a trashed one. Entries that can't be used are skipped while the others go
 * in together as a single undo step. That is why many cases note the undo count before importing
 * and expect it to grow by one, or not at all when nothing was written.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/export/JsonExport.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskStore.h"

namespace nolvex::testing {
namespace {

class JsonImportTest : public RepositoryFixture {
 protected:
  // An exported task object at that clock time for an hour.
  static QString entry(const QString& id, int hour, const QString& extra = {}) {
    // Hours are padded to two digits, so hour 9 gives T09:00:00 to T10:00:00; keep the hour at 22
    // or below, as 23 would end at T24. The extra text is raw JSON placed last, which lets a
    // second "title" in it win over the generated one.
    return QStringLiteral(R"({"id":"%1","title":"T %1","start":"2025-06-10T%2:00:00",)"
                          R"("end":"2025-06-10T%3:00:00"%4})")
        .arg(id)
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(hour + 1, 2, 10, QLatin1Char('0'))
        .arg(extra.isEmpty() ? QString() : QStringLiteral(",") + extra);
  }
  static QString list(const QStringList& entries) {
    return QStringLiteral("[") + entries.join(u',') + QStringLiteral("]");
  }
  // A failed import is recorded as a test failure and yields an empty outcome, so a case that
  // expects failure has to call importJson itself.
  ImportOutcome import(const QString& text) {
    auto outcome = repo().imports().importJson(text);
    EXPECT_TRUE(outcome) << outcome.error().toStdString();
    return outcome.valueOr({});
  }
  // Empty when the id is not stored, which lets a test check for absence; a failed read looks the
  // same.
  std::optional<TaskBlock> row(const QString& id) { return db().getBlock(id).valueOr({}); }
};

TEST_F(JsonImportTest, TheAppsOwnExportComesBackAsUpdatesOnly) {
  lane("l2", "Second", 1);
  ASSERT_TRUE(repo().tasks().createBlock(at(9), at(10), {.title = "a"}));
  ASSERT_TRUE(repo().tasks().createBlock(at(9), at(10), {.title = "b"}));
  ASSERT_TRUE(repo().tasks().createUnscheduled("c"));
  const TaskBlocks before = db().getAllBlocks().valueOr({});
  const ImportOutcome outcome = import(buildJson(before));
  // The first two numbers are tasks added and updated: three rows come back under ids that are
  // already stored, so 0 and 3.
  EXPECT_EQ(outcome, (ImportOutcome{0, 3, 0, 0}));
  EXPECT_EQ(outcome.describe(), "3 updated");
  for (const TaskBlock& task : before) {
    const TaskBlock after = stored(task.id);
    EXPECT_EQ(after.title, task.title);
    EXPECT_EQ(after.start, task.start);
    EXPECT_EQ(after.trackId, task.trackId);
    EXPECT_EQ(after.unscheduled, task.unscheduled);
  }
}

TEST_F(JsonImportTest, NewAndKnownTasksUndoAsOneStep) {
  TaskBlock kept = task("default", at(7), at(8));
  // Starts in the trash: an entry with its id has to bring it back and count as an update, not as
  // an addition.
  TaskBlock trashed = task("default", at(6), at(7), false, true);
  ASSERT_TRUE(repo().tasks().createUnscheduled("earlier step"));
  const int stepsBefore = undo().undoCount();

  // Three unknown ids and two known ones give "3 added, 2 updated". The voice note flag adds the
  // closing sentence, since the export says that there was a recording but doesn't contain it.
  const ImportOutcome outcome =
      import(list({entry("n1", 11), entry("n2", 12), entry("n3", 13),
                   entry(kept.id, 7, R"("hasVoiceNote":true)"), entry(trashed.id, 6)}));
  EXPECT_EQ(outcome.describe(),
            "3 added, 2 updated. 1 had a voice note or drawing that a JSON export can't carry.");
  EXPECT_EQ(undo().undoCount(), stepsBefore + 1);
  EXPECT_EQ(undo().state().undoLabel, "Import JSON");
  EXPECT_EQ(stored(kept.id).title, "T " + kept.id);
  EXPECT_FALSE(stored(trashed.id).deleted);

  ASSERT_TRUE(undo().undo());
  for (const char* id : {"n1", "n2", "n3"}) EXPECT_FALSE(row(id)) << id;
  // Undo has to restore the old content of updated rows, including the trashed flag, besides
  // removing the added ones.
  EXPECT_EQ(stored(kept.id).title, "fixture");
  EXPECT_TRUE(stored(trashed.id).deleted);
  EXPECT_EQ(undo().undoCount(), stepsBefore);
}

TEST_F(JsonImportTest, FilesWithoutTasks) {
  const int stepsBefore = undo().undoCount();
  struct Case {
    const char* text;
    const char* message;
  };
  // Text that isn't JSON, a lone object and an empty list all count as holding no tasks. Once
  // there is a list, its unusable entries are counted as skipped: a missing id, an empty id, or a
  // value that isn't an object.
  const Case cases[] = {
      {"not json", "Nothing to import — the file held no tasks."},
      {R"({"id":"x"})", "Nothing to import — the file held no tasks."},
      {"[]", "Nothing to import — the file held no tasks."},
      {R"([{"title":"no id","start":"2025-06-10T09:00:00","end":"2025-06-10T10:00:00"},)"
       R"({"id":"","start":"2025-06-10T09:00:00","end":"2025-06-10T10:00:00"}])",
       "2 skipped"},
      {R"([5, "x", null])", "3 skipped"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(import(QString::fromUtf8(c.text)).describe(), QString::fromUtf8(c.message)) << c.text;
  }
  EXPECT_EQ(undo().undoCount(), stepsBefore);
  EXPECT_TRUE(db().getAllBlocks().valueOr({}).empty());
}

TEST_F(JsonImportTest, NewTasksGoToTheFirstFreeLaneElseUnscheduledOnTheFirst) {
  lane("l2", "Second", 1);
  lane("shared", "Shared", 2, QStringLiteral("space"));
  lane("old", "Old", 3, std::nullopt, true);
  // Takes 09:00 to 10:00 on the first lane, so the first import has to move on to l2. The lane of
  // a space and the archived lane are free at that hour but must not be chosen.
  task("default", at(9), at(10));
  import(list({entry("a", 9)}));
  EXPECT_EQ(stored("a").trackId, "l2");
  EXPECT_FALSE(stored("a").unscheduled);

  // Both usable lanes are busy now, also through the task just imported.
  import(list({entry("b", 9)}));
  EXPECT_EQ(stored("b").trackId, "default");
  EXPECT_TRUE(stored("b").unscheduled);

  // Tasks placed earlier in the same file count, a neighbour that only touches does not.
  import(list({entry("c", 11), entry("d", 11), entry("e", 12)}));
  // c takes 11:00 to 12:00 on default, which sends d to l2. e starts at 12:00, just where c ends,
  // so default is free for it again.
  EXPECT_EQ(stored("c").trackId, "default");
  EXPECT_EQ(stored("d").trackId, "l2");
  EXPECT_EQ(stored("e").trackId, "default");
  EXPECT_FALSE(stored("e").unscheduled);
}

TEST_F(JsonImportTest, TheSameIdTwiceIsAddedThenUpdated) {
  const ImportOutcome outcome =
      import(list({entry("twice", 9), entry("twice", 9, R"("title":"second")")}));
  EXPECT_EQ(outcome, (ImportOutcome{1, 1, 0, 0}));
  EXPECT_EQ(stored("twice").title, "second");
  // One undo removes the row altogether; it doesn't stop at the state after the first of the two
  // entries.
  ASSERT_TRUE(undo().undo());
  EXPECT_FALSE(row("twice"));
}

// The stored rows are read a few hundred entries at a time: rows known before the import are
// found at either edge of a run, and an id the file holds twice is known from its first write on,
// whether its second entry falls in the same run or a later one.
TEST_F(JsonImportTest, ALongExportFindsEveryStoredRowAndEachIdWrittenEarlier) {
  for (const char* id : {"e0", "e255", "e256", "e599"}) {
    // e256 is stored as trashed, so the lookup has to find deleted rows as well.
    TaskBlock known = task("default", at(9), at(10), false, QLatin1String(id) == "e256");
    known.id = QString::fromLatin1(id);
    known.icon = QStringLiteral("star");
    // The fixture has already stored this task under its first id, so the changed id makes a
    // further row.
    ASSERT_TRUE(db().upsertBlock(known.toCompanion()));
  }
  QStringList entries;
  for (int i = 0; i < 600; ++i) {
    // Hours run from 1 to 20, so the latest end is 21:00 and the times stay within the day.
    entries << entry(QStringLiteral("e%1").arg(i), 1 + i % 20);
    if (i == 20) entries << entry("e10", 5, R"("title":"again")");
    if (i == 590) entries << entry("e300", 5, R"("title":"again")");
  }
  // 602 entries hold 600 different ids. Four were stored before, leaving 596 to add; those four
  // and the two repeated entries make 6 updates.
  EXPECT_EQ(import(list(entries)), (ImportOutcome{596, 6, 0, 0}));
  for (const char* id : {"e0", "e255", "e256", "e599"}) {
    const TaskBlock after = stored(QString::fromLatin1(id));
    EXPECT_EQ(after.icon, "star") << id;
    EXPECT_FALSE(after.deleted) << id;
  }
  EXPECT_EQ(stored("e10").title, "again");
  EXPECT_EQ(stored("e300").title, "again");
}

TEST_F(JsonImportTest, AnUpdateKeepsWhatTheExportDoesNotCarry) {
  TaskBlock known = task("default", at(9), at(10));
  known.voiceNotePath = QStringLiteral("voice/a.m4a");
  known.canvasStrokesJson = QStringLiteral("[1]");
  known.completedSegmentsJson =
      QStringLiteral(R"([{"start":"2025-06-10T09:00:00.000","end":"2025-06-10T09:10:00.000"}])");
  known.streakCount = 4;
  known.icon = QStringLiteral("star");
  known.externalSource = QStringLiteral("Work.ics");
  // The entry below has a start time and says nothing about being unscheduled; the update must
  // move the start to 14:00 and still leave this flag set.
  known.unscheduled = true;
  ASSERT_TRUE(db().upsertBlock(known.toCompanion()));

  import(list({entry(known.id, 14, R"("hasVoiceNote":true,"hasCanvas":true)")}));
  const TaskBlock after = stored(known.id);
  EXPECT_EQ(after.start, at(14));
  EXPECT_EQ(after.voiceNotePath, known.voiceNotePath);
  EXPECT_EQ(after.canvasStrokesJson, known.canvasStrokesJson);
  EXPECT_EQ(after.completedSegmentsJson, known.completedSegmentsJson);
  EXPECT_EQ(after.streakCount, 4);
  EXPECT_EQ(after.icon, "star");
  EXPECT_EQ(after.externalSource, "Work.ics");
  EXPECT_TRUE(after.unscheduled);
}

TEST_F(JsonImportTest, AnEntryThatFailsToWriteIsSkippedAndTheRestCommitTogether) {
  // Makes SQLite refuse a single row. ABORT takes back the failing statement but leaves the
  // transaction open with its earlier writes, so "a" survives and "c" can still be written.
  ASSERT_TRUE(db().execute(
      "CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"task_blocks\" WHEN NEW.\"id\" = 'broken' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  const int stepsBefore = undo().undoCount();
  const ImportOutcome outcome = import(list({entry("a", 9), entry("broken", 10), entry("c", 11)}));
  EXPECT_EQ(outcome.describe(), "2 added, 1 skipped");
  EXPECT_FALSE(row("broken"));
  EXPECT_TRUE(row("a"));
  EXPECT_TRUE(row("c"));
  EXPECT_EQ(undo().undoCount(), stepsBefore + 1);
  ASSERT_TRUE(undo().undo());
  EXPECT_FALSE(row("a"));
  EXPECT_FALSE(row("c"));
}

TEST_F(JsonImportTest, AFailureOutsideTheEntriesWritesNothing) {
  task("default", at(9), at(10));
  // Without the lanes table the import fails as a whole and not at one entry, so no row and no
  // undo step may remain.
  ASSERT_TRUE(db().execute("DROP TABLE \"tracks\""));
  const int stepsBefore = undo().undoCount();
  EXPECT_FALSE(repo().imports().importJson(list({entry("a", 9)})));
  EXPECT_FALSE(row("a"));
  EXPECT_EQ(undo().undoCount(), stepsBefore);
}

}  // namespace
}  // namespace nolvex::testing
