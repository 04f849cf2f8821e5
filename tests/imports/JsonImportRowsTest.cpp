/*
 * Checks how one entry of a JSON export becomes a task row, how an import's result is put into
 * words, and which lane a new task gets. The row tests build on rowOf, which adds extra members to
 * a small valid entry and converts it at a fixed import time, so a case differs from the baseline
 * just in what it names. A wrong type costs the whole entry in some members, while in others it
 * gives a default or drops one item.
 */
#include <gtest/gtest.h>

#include "models/imports/ImportOutcome.h"
#include "models/imports/JsonImport.h"
#include "models/imports/NewTaskLanes.h"
#include "models/task/TaskBlockX.h"

namespace nolvex::testing {
namespace {

// Handed in as the time of the import, so the values filled in from it, createdAt and the time of
// an undated comment, can be compared exactly.
const QDateTime kImportMoment(QDate(2025, 6, 10), QTime(10, 15));

// An entry for "t1" from 09:00 to 10:00 local with the extra members.
Json entryWith(const char* extra) {
  // The extra members come last, so a second "start" or "end" stands after the first and has to
  // win for its case to count. The two times are spelled differently, one with a T, the other with
  // a space and a fraction, and both must be read.
  const std::string text =
      std::string(R"({"id":"t1","start":"2025-06-10T09:00:00","end":"2025-06-10 10:00:00.250")") +
      (*extra ? std::string(",") + extra : std::string()) + "}";
  return parseJson(std::string_view(text));
}

// Empty when the entry is skipped, which tells a refused entry from one read with defaults.
std::optional<TaskBlock> rowOf(const char* extra) {
  return JsonImport::toBlock(entryWith(extra), kImportMoment);
}

TEST(JsonImportRows, EntriesThatAreSkipped) {
  // Each of these must be enough by itself to lose the entry. An end equal to the start is refused
  // like an earlier one, and 1e300 is a number but far too large for a count of seconds.
  const char* spoilers[] = {
      R"("end":"2025-06-10T09:00:00")",
      R"("end":"2025-06-10T08:00:00")",
      R"("start":"yesterday")",
      R"("title":5)",
      R"("description":true)",
      R"("originalPlannedSeconds":"90")",
      R"("originalPlannedSeconds":1e300)",
      R"("completion":"half")",
      R"("rating":"5")",
      R"("tags":"a")",
      R"("properties":{})",
      R"("attachments":"a.png")",
      R"("attachments":["a.png",3])",
      R"("checklist":[{"text":5}])",
      R"("history":[{"timestamp":7}])",
      R"("history":[{"timestamp":"2025-06-10T09:00:00","detail":1}])",
      R"("comments":[{"text":"x","at":1}])",
      R"("dueAt":3)",
      R"("rootTaskId":1)",
      R"("createdAt":1)",
  };
  for (const char* spoiler : spoilers) EXPECT_FALSE(rowOf(spoiler)) << spoiler;
  EXPECT_FALSE(JsonImport::toBlock(parseJson(std::string_view(R"({"id":""})")), kImportMoment));
  EXPECT_FALSE(JsonImport::toBlock(Json(5), kImportMoment));
}

TEST(JsonImportRows, DefaultsOfAMinimalEntry) {
  const auto row = rowOf("");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->title, "");
  EXPECT_EQ(row->start, QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
  // From 09:00:00 to 10:00:00.250 is 3600.25 seconds; the fraction is dropped.
  EXPECT_EQ(row->originalPlannedSeconds, 3600);
  EXPECT_EQ(row->colorValue, 0xFF8B5CF6);
  EXPECT_EQ(row->state, "upcoming");
  EXPECT_EQ(row->priority, "none");
  // With no rootTaskId given, the task is its own root.
  EXPECT_EQ(row->rootTaskId, "t1");
  EXPECT_EQ(row->trackId, "default");
  EXPECT_EQ(row->createdAt, kImportMoment);
  EXPECT_EQ(row->completedSegmentsJson, "[]");
  EXPECT_FALSE(row->rating);
  EXPECT_FALSE(row->dueAt);
  EXPECT_FALSE(row->pageBlocksJson);
}

TEST(JsonImportRows, ValuesReadFromTheEntry) {
  struct Case {
    const char* extra;
    std::function<void(const TaskBlock&)> check;
  };
  // Hex colours are taken as written: 2196f3 gets no alpha added and stays 0x002196F3, while a
  // word or a number gives the default. States match by exact case, a completion of 1.5 is capped
  // at 1.0, and a rating of 4.7 loses its fraction.
  const Case cases[] = {
      {R"("color":"#ff2196f3")", [](const TaskBlock& r) { EXPECT_EQ(r.colorValue, 0xFF2196F3); }},
      {R"("color":"2196f3")", [](const TaskBlock& r) { EXPECT_EQ(r.colorValue, 0x002196F3); }},
      {R"("color":"violet")", [](const TaskBlock& r) { EXPECT_EQ(r.colorValue, 0xFF8B5CF6); }},
      {R"("color":12)", [](const TaskBlock& r) { EXPECT_EQ(r.colorValue, 0xFF8B5CF6); }},
      {R"("state":"Completed")", [](const TaskBlock& r) { EXPECT_EQ(r.state, "upcoming"); }},
      {R"("state":"completed")", [](const TaskBlock& r) { EXPECT_EQ(r.state, "completed"); }},
      {R"("completion":1.5)", [](const TaskBlock& r) { EXPECT_EQ(r.completionRatio, 1.0); }},
      {R"("rating":4.7)", [](const TaskBlock& r) { EXPECT_EQ(r.rating, 4); }},
      {R"("originalPlannedSeconds":90)",
       [](const TaskBlock& r) { EXPECT_EQ(r.originalPlannedSeconds, 90); }},
      {R"("highFocus":1,"excludeFromLearning":true)",
       [](const TaskBlock& r) {
         // A flag needs a JSON true; the number 1 leaves it off but keeps the entry.
         EXPECT_FALSE(r.highFocus);
         EXPECT_TRUE(r.excludeFromLearning);
       }},
      {R"("checklist":[{"text":"a"},5,{"text":"b","done":true}])",
       [](const TaskBlock& r) {
         const auto items = TaskBlockX::checklist(r);
         ASSERT_EQ(items.size(), 2);
         EXPECT_EQ(items[0].id, "t1-c0");
         // Ids count places in the source array, dropped items included: the 5 held place 1, so
         // "b" is t1-c2 and not t1-c1.
         EXPECT_EQ(items[1].id, "t1-c2");
         EXPECT_TRUE(items[1].done);
       }},
      {R"("checklist":"none","history":{},"comments":3)",
       [](const TaskBlock& r) { EXPECT_TRUE(TaskBlockX::checklist(r).isEmpty()); }},
      {R"("comments":[{"text":" "},{"text":"hi","at":"2025-06-09T08:00:00"},{"text":"no time"}])",
       [](const TaskBlock& r) {
         const auto comments = TaskBlockX::comments(r);
         ASSERT_EQ(comments.size(), 2);
         // The blank comment at place 0 is dropped, yet its number isn't given to the next one.
         EXPECT_EQ(comments[0].id, "t1-cm1");
         EXPECT_EQ(comments[0].at, QDateTime(QDate(2025, 6, 9), QTime(8, 0)));
         EXPECT_EQ(comments[1].id, "t1-cm2");
         EXPECT_EQ(comments[1].at, kImportMoment);
       }},
      {R"("history":[{"timestamp":"2025-06-09T08:00:00Z","type":"moved","detail":"d"},)"
       R"({"timestamp":"bad"},{"timestamp":"2025-06-09T08:00:00","type":"odd"}])",
       [](const TaskBlock& r) {
         const auto events = TaskBlockX::history(r);
         // Text that is no time loses just its own event, whereas a numeric timestamp, as among
         // the spoilers, loses the entry.
         ASSERT_EQ(events.size(), 2);
         EXPECT_EQ(events[0].type, HistoryEventType::moved);
         EXPECT_EQ(events[0].detail, "d");
         // An unknown type doesn't drop the event; it is read as created.
         EXPECT_EQ(events[1].type, HistoryEventType::created);
       }},
      {R"("tags":["Work", 3, "work", "Deep Focus"],"attachments":["a.png"])",
       [](const TaskBlock& r) {
         // The 3 is dropped and "Work" and "work" count as one tag, which leaves two of the four.
         // Attachments are stricter: a number among them loses the entry.
         EXPECT_EQ(TaskBlockX::tags(r).size(), 2);
         EXPECT_EQ(TaskBlockX::attachments(r), QStringList({"a.png"}));
       }},
      {R"("priority":"high","dueAt":"20250611","recurrenceId":"r","groupId":null,)"
       R"("pageBlocks":"[]","rootTaskId":"root")",
       [](const TaskBlock& r) {
         EXPECT_EQ(r.priority, "high");
         EXPECT_EQ(r.dueAt, QDate(2025, 6, 11).startOfDay());
         EXPECT_EQ(r.recurrenceId, "r");
         EXPECT_FALSE(r.groupId);
         EXPECT_EQ(r.pageBlocksJson, "[]");
         EXPECT_EQ(r.rootTaskId, "root");
       }},
  };
  for (const Case& c : cases) {
    // Names the case in failures raised inside its check. An ASSERT in there leaves just that
    // lambda, so the later cases still run.
    SCOPED_TRACE(c.extra);
    const auto row = rowOf(c.extra);
    ASSERT_TRUE(row);
    c.check(*row);
  }
  EXPECT_TRUE(JsonImport::saidItHadMedia(entryWith(R"("hasCanvas":true)")));
  EXPECT_FALSE(JsonImport::saidItHadMedia(entryWith(R"("hasVoiceNote":1)")));
}

TEST(JsonImportRows, OutcomeSentences) {
  struct Case {
    ImportOutcome outcome;
    const char* text;
  };
  // The numbers are added, updated, skipped and lost media, in that order. Zero counts are left
  // out, and the full stop appears when the media sentence follows.
  const Case cases[] = {
      {{}, "Nothing to import — the file held no tasks."},
      {{3, 2, 0, 1},
       "3 added, 2 updated. 1 had a voice note or drawing that a JSON export can't carry."},
      {{0, 0, 2, 0}, "2 skipped"},
      {{1, 0, 1, 0}, "1 added, 1 skipped"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.outcome.describe(), QString::fromUtf8(c.text));
}

TEST(JsonImportRows, LanesForNewTasks) {
  const auto lane = [](const char* id, qint64 position) {
    Track track;
    track.id = id;
    track.position = position;
    return track;
  };
  const qint64 hour = 3600 * 1000;
  // Lane a is taken from hour 0 to 10 and lane b from 5 to 6; the calls below add to this, so
  // their order matters.
  NewTaskLanes lanes({lane("a", 0), lane("b", 1)},
                     {{"long", "a", 0, 10 * hour}, {"short", "b", 5 * hour, 6 * hour}});
  const auto placed = [&](const char* id, qint64 fromHour, qint64 toHour) {
    TaskBlock row;
    row.id = id;
    row.start = QDateTime::fromMSecsSinceEpoch(fromHour * hour);
    row.end = QDateTime::fromMSecsSinceEpoch(toHour * hour);
    lanes.placeNew(row);
    // Records the placed row, so that the next call finds its hours taken.
    lanes.track(row);
    return row.unscheduled ? QStringLiteral("unscheduled on ") + row.trackId : row.trackId;
  };
  EXPECT_EQ(placed("x", 8, 9), "b");
  // Lane a is still held by "long" and b now by "x", so no lane is free and the task falls back to
  // the first one, unscheduled.
  EXPECT_EQ(placed("y", 8, 9), "unscheduled on a");
  // "long" ends at 10 just as this starts: touching ends don't overlap.
  EXPECT_EQ(placed("z", 10, 11), "a");
  EXPECT_EQ(placed("w", 5, 6), "unscheduled on a");
  // Lane b is free between "short", which ends at 6, and "x", which starts at 8.
  EXPECT_EQ(placed("v", 6, 7), "b");
}

}  // namespace
}  // namespace nolvex::testing
