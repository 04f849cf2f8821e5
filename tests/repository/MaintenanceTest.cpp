/*
 * Moves a test clock and runs the background passes over stored tasks: changing states as time
 * goes by, clearing attachments and trimming old content. Tasks are written straight to the
 * database, so the undo stacks hold just what a test puts there on purpose. The passes read their
 * settings from the stats row, which is also where missed tasks are remembered as companion
 * episodes. Background runs must leave undo and redo as they were, while the same work confirmed
 * by the user becomes one undoable step. Many checks compare whole rows, so an unexpected change
 * to another field fails them too.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "data/AppStatsQueries.h"
#include "models/companion/CompanionSettings.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/MaintenanceStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex {
namespace {

using testing::RepositoryFixture;

class MaintenanceTest : public RepositoryFixture {
 protected:
  // A task on the default lane, changed and written directly (outside the undo history).
  TaskBlock taskWith(const QDateTime& start, const QDateTime& end,
                     const std::function<void(TaskBlock&)>& change = {}) {
    // The fixture stores the task first and the changed copy is saved over it. The returned copy
    // equals the stored row, so a test can keep it and later compare the two to show that nothing
    // was touched.
    TaskBlock row = task(QStringLiteral("default"), start, end);
    if (change) change(row);
    EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
    return row;
  }

  QString state(const TaskBlock& row) { return stored(row.id).state; }

  // Writes the given fields to the one stats row that the passes read. Tests that don't call this
  // start without a stored policy.
  void setStats(const std::function<void(AppStatsCompanion&)>& change) {
    AppStatsCompanion row;
    change(row);
    ASSERT_TRUE(
        db().upsertAppStats(AppStatsCompanion::insert(QString::fromLatin1(kAppStatsId), row)));
  }

  // Reads what is stored at this moment; without a stats row there are no episodes.
  CompanionEpisodeList episodes() {
    const auto stats = db().getAppStats().valueOr({});
    if (!stats) return {};
    return CompanionSettings::decode(stats->companionJson.value_or(QString()), clock().now())
        .episodes;
  }

  // A user step that was undone, so that a redo is waiting.
  void leaveARedoWaiting() {
    // The undo leaves nothing to undo and one step to redo, provided the stack was empty before. A
    // new step recorded by a background pass would drop that redo, which is what callers look for
    // afterwards.
    ASSERT_TRUE(repo().tasks().createBlock(at(20), at(21), {.title = QStringLiteral("user")}));
    ASSERT_TRUE(undo().undo());
    ASSERT_EQ(undo().redoCount(), 1);
  }

  static QString completedAt(const QDateTime& time) {
    return encodeHistory({HistoryEvent{time, HistoryEventType::completed, QStringLiteral("Done")}});
  }
};

TEST_F(MaintenanceTest, TasksBecomeMissedAtTheirEndPlusTheGraceOfTheirPriority) {
  const TaskBlock plain = taskWith(at(10), at(11));
  const TaskBlock high = taskWith(at(10), at(11), [](TaskBlock& row) { row.priority = "high"; });

  // One minute before the end the task is still active. At 11:00 sharp it is missed, so the end
  // itself already counts.
  clock().set(at(10, 59));
  ASSERT_TRUE(repo().maintenance().syncAutoStates());
  EXPECT_EQ(state(plain), QStringLiteral("active"));

  clock().set(at(11));
  ASSERT_TRUE(repo().maintenance().syncAutoStates());
  EXPECT_EQ(state(plain), QStringLiteral("missed"));
  // High priority adds 30 minutes: the end at 11:00 moves the limit to 11:30, which is why 11:29
  // still reads active.
  EXPECT_EQ(state(high), QStringLiteral("active"));
  const QList<HistoryEvent> history = TaskBlockX::history(stored(plain.id));
  ASSERT_EQ(history.size(), 1);
  EXPECT_EQ(history[0].type, HistoryEventType::missed);
  EXPECT_EQ(history[0].detail, QStringLiteral("11:00"));
  EXPECT_EQ(stored(plain.id).updatedAt, at(11));

  clock().set(at(11, 29));
  ASSERT_TRUE(repo().maintenance().syncAutoStates());
  EXPECT_EQ(state(high), QStringLiteral("active"));
  clock().set(at(11, 30));
  ASSERT_TRUE(repo().maintenance().syncAutoStates());
  EXPECT_EQ(state(high), QStringLiteral("missed"));
}

TEST_F(MaintenanceTest, StartedTasksBecomeActiveWithoutAHistoryEvent) {
  const TaskBlock started = taskWith(at(10), at(12));
  const TaskBlock later = taskWith(at(11), at(12));
  // The clock is left at its starting time, which lies after 10:00 and before 11:00, so one task
  // has begun and the other hasn't.
  ASSERT_TRUE(repo().maintenance().syncAutoStates());
  const TaskBlock row = stored(started.id);
  EXPECT_EQ(row.state, QStringLiteral("active"));
  // Becoming active changes the state and updatedAt but adds no event; becoming missed does add
  // one.
  EXPECT_EQ(row.historyJson, QStringLiteral("[]"));
  EXPECT_EQ(row.updatedAt, clock().now());
  EXPECT_EQ(stored(later.id), later);
}

TEST_F(MaintenanceTest, NeverExpiringTasksStayActiveAndOtherStatesAreLeftAlone) {
  // Thirteen hours past its end when the pass runs at 23:00, and still expected to be active.
  const TaskBlock lasting =
      taskWith(at(9), at(10), [](TaskBlock& row) { row.neverExpires = true; });
  QList<TaskBlock> untouched;
  // These states count as settled, so the pass must not turn them into missed although the end is
  // long past. The unscheduled task added below has no real place in time and is left alone as
  // well.
  for (const char* finished : {"completed", "partial", "cancelled", "missed"}) {
    untouched << taskWith(at(8), at(9), [&](TaskBlock& row) { row.state = finished; });
  }
  untouched << taskWith(at(8), at(9), [](TaskBlock& row) { row.unscheduled = true; });

  clock().set(at(23));
  ASSERT_TRUE(repo().maintenance().syncAutoStates());
  EXPECT_EQ(state(lasting), QStringLiteral("active"));
  for (const TaskBlock& row : untouched) EXPECT_EQ(stored(row.id), row) << row.state.toStdString();
}

TEST_F(MaintenanceTest, MissedTasksAddOneEpisodeEachAndBlankTitlesNone) {
  setStats([](AppStatsCompanion& row) { row.notificationsEnabled = true; });
  taskWith(at(7), at(8), [](TaskBlock& row) { row.title = QStringLiteral(" Gym "); });
  taskWith(at(8), at(9), [](TaskBlock& row) { row.title = QStringLiteral("   "); });
  taskWith(at(9), at(9, 30), [](TaskBlock& row) { row.title = QStringLiteral("Email"); });
  ASSERT_TRUE(repo().maintenance().syncAutoStates());
  const CompanionEpisodeList remembered = episodes();
  // Three tasks are missed but one has a title of spaces, so two episodes remain. Blank is judged
  // without the spaces, yet " Gym " is stored as it was written.
  ASSERT_EQ(remembered.size(), 2);
  EXPECT_EQ(remembered[0].kind, EpisodeKind::taskMissed);
  EXPECT_EQ(remembered[0].subject, QStringLiteral(" Gym "));
  EXPECT_EQ(remembered[0].at, clock().now());
  EXPECT_EQ(remembered[1].subject, QStringLiteral("Email"));

  // Nothing missed any more: nothing added.
  ASSERT_TRUE(repo().maintenance().syncAutoStates());
  EXPECT_EQ(episodes().size(), 2);
}

TEST_F(MaintenanceTest, APassInSlicesActsOnTasksAsTheyStandAndRemembersItsMissesOnce) {
  QList<TaskBlock> late;
  for (const char* title : {"A", "B", "C", "D", "E"}) {
    // Gives A 07:00 to 08:00, B 08:00 to 09:00 and so on up to E at 11:00 to 12:00, so the tasks
    // are handled in this order and all are late by 23:00.
    late << taskWith(at(7 + int(late.size())), at(8 + int(late.size())),
                     [&](TaskBlock& row) { row.title = QString::fromLatin1(title); });
  }
  clock().set(at(23));
  MaintenanceStore& maintenance = repo().maintenance();
  MaintenanceStore::AutoStatePass pass = maintenance.startAutoStates();
  // Handles A and B and leaves the rest for later calls with the same pass object.
  ASSERT_TRUE(maintenance.continueAutoStates(pass, 2));
  EXPECT_FALSE(pass.done);
  EXPECT_EQ(state(late[1]), QStringLiteral("missed"));
  EXPECT_EQ(state(late[2]), QStringLiteral("upcoming"));
  // The misses are gathered in the pass and written when it is finished, so after the first slice
  // none is stored.
  EXPECT_TRUE(episodes().isEmpty());

  // Between slices the user finishes D and the clock moves on: D stays as the user left it, and
  // the rest of the pass still dates its changes at the pass's start.
  TaskBlock done = stored(late[3].id);
  done.state = QStringLiteral("completed");
  ASSERT_TRUE(db().upsertBlock(done.toCompanion()));
  clock().set(at(23, 30));
  while (!pass.done) ASSERT_TRUE(maintenance.continueAutoStates(pass, 2));

  // Each slice must read its tasks afresh: writing from a list loaded at the start would overwrite
  // the user's change.
  EXPECT_EQ(stored(late[3].id), done);
  const TaskBlock last = stored(late[4].id);
  EXPECT_EQ(last.state, QStringLiteral("missed"));
  EXPECT_EQ(last.updatedAt, at(23));
  ASSERT_EQ(TaskBlockX::history(last).size(), 1);
  EXPECT_EQ(TaskBlockX::history(last)[0].timestamp, at(23));
  QStringList subjects;
  for (const CompanionEpisode& episode : episodes()) {
    subjects << episode.subject;
    EXPECT_EQ(episode.at, at(23));
  }
  // D is absent because it was completed before its turn, and the others appear once each although
  // they came from different slices.
  EXPECT_EQ(subjects, (QStringList{"A", "B", "C", "E"}));
}

TEST_F(MaintenanceTest, UnreadableCompanionSettingsAreNotOverwritten) {
  setStats([](AppStatsCompanion& row) { row.companionJson = QStringLiteral("{not json"); });
  const TaskBlock late = taskWith(at(7), at(8));
  // The call reports failure because the episode can't be added to settings that don't decode. The
  // task itself is still marked as missed, and the unreadable text stays for the user to recover.
  EXPECT_FALSE(repo().maintenance().syncAutoStates());
  EXPECT_EQ(state(late), QStringLiteral("missed"));
  EXPECT_EQ(db().getAppStats().valueOr({})->companionJson, QStringLiteral("{not json"));
}

TEST_F(MaintenanceTest, WeeklyClearingCountsFromTheLastCompletion) {
  setStats([](AppStatsCompanion& row) { row.clearAttachmentsPolicy = QStringLiteral("weekly"); });
  // One minute short of a full week, so the first sweep must leave the attachments and the second,
  // 60 seconds later, must clear them.
  const QDateTime lastDone = clock().now().addDays(-7).addSecs(60);
  const TaskBlock reopened = taskWith(at(7), at(8), [&](TaskBlock& row) {
    row.state = QStringLiteral("completed");
    row.attachmentsJson = QStringLiteral("[\"a.pdf\"]");
    // Going by the first completion, 30 days ago, would clear this task at once. The reopening and
    // the later completion start the week again.
    row.historyJson = encodeHistory(
        {HistoryEvent{clock().now().addDays(-30), HistoryEventType::completed, QString()},
         HistoryEvent{clock().now().addDays(-29), HistoryEventType::reopened, QString()},
         HistoryEvent{lastDone, HistoryEventType::completed, QString()}});
  });
  const TaskBlock voice = taskWith(at(7), at(8), [&](TaskBlock& row) {
    row.state = QStringLiteral("completed");
    row.voiceNotePath = QStringLiteral("voice/v.m4a");
    row.historyJson = completedAt(clock().now().addDays(-8));
  });
  // Completed by its state but without a completion in its history, so there is no moment to count
  // from and its attachments stay.
  const TaskBlock neverDone = taskWith(at(7), at(8), [&](TaskBlock& row) {
    row.state = QStringLiteral("completed");
    row.attachmentsJson = QStringLiteral("[\"b.pdf\"]");
  });

  ASSERT_TRUE(repo().maintenance().sweepAttachmentClearing());
  EXPECT_EQ(stored(reopened.id), reopened);
  EXPECT_EQ(stored(neverDone.id), neverDone);
  // Eight days are past the week. Copying the row and changing one field also checks that
  // updatedAt stays as it was, and that the path becomes null and not an empty text.
  TaskBlock cleared = voice;
  cleared.voiceNotePath = std::nullopt;
  EXPECT_EQ(stored(voice.id), cleared);

  clock().advanceSeconds(60);
  ASSERT_TRUE(repo().maintenance().sweepAttachmentClearing());
  EXPECT_EQ(stored(reopened.id).attachmentsJson, QStringLiteral("[]"));
  EXPECT_EQ(stored(reopened.id).updatedAt, reopened.updatedAt);
}

TEST_F(MaintenanceTest, ClearingPolicies) {
  const TaskBlock done = taskWith(at(7), at(8), [&](TaskBlock& row) {
    row.state = QStringLiteral("completed");
    row.attachmentsJson = QStringLiteral("[\"a.pdf\"]");
    // Completed exactly 24 hours ago: enough for the daily policy, which includes its limit, and
    // too recent for the weekly one.
    row.historyJson = completedAt(clock().now().addSecs(-86400));
  });
  EXPECT_TRUE(repo()
                  .maintenance()
                  .attachmentClearCandidates(ClearAttachmentsPolicy::Never)
                  .valueOr({})
                  .empty());
  EXPECT_TRUE(repo()
                  .maintenance()
                  .attachmentClearCandidates(ClearAttachmentsPolicy::Weekly)
                  .valueOr({})
                  .empty());
  EXPECT_EQ(
      repo().maintenance().attachmentClearCandidates(ClearAttachmentsPolicy::After24h).valueOr({}),
      TaskBlocks{done});
  // Without a stored row the policy is never.
  ASSERT_TRUE(repo().maintenance().sweepAttachmentClearing());
  EXPECT_EQ(stored(done.id), done);
}

TEST_F(MaintenanceTest, RetentionTrimsFinishedTasksOnceAndDeletesTheirVersions) {
  setStats([](AppStatsCompanion& row) { row.retentionDays = 30; });
  const QDateTime cutOff = clock().now().addDays(-30);
  // Fills in each field that trimming empties, so that a field left out of the trim shows up in
  // the comparison below.
  auto finished = [&](const char* state, const QDateTime& end) {
    return taskWith(end.addSecs(-3600), end, [&](TaskBlock& row) {
      row.state = state;
      row.description = QStringLiteral("notes");
      row.checklistJson = QStringLiteral("[{\"text\":\"step\"}]");
      row.canvasStrokesJson = QStringLiteral("[]");
      row.additionalPagesJson = QStringLiteral("[]");
      row.attachmentsJson = QStringLiteral("[\"a.pdf\"]");
      row.voiceNotePath = QStringLiteral("v.m4a");
    });
  };
  // Ends exactly at the cut-off and is trimmed, while the task ending 60 seconds later is not.
  const TaskBlock completed = finished("completed", cutOff);
  const TaskBlock missed = finished("missed", cutOff.addDays(-3));
  const TaskBlock cancelled = finished("cancelled", cutOff.addDays(-3));
  const TaskBlock recent = finished("completed", cutOff.addSecs(60));
  // Partial tasks are not trimmed at any age here, and neither is the one that never expires,
  // although it is completed and old enough.
  const TaskBlock partial = finished("partial", cutOff.addDays(-3));
  TaskBlock lasting = finished("completed", cutOff.addDays(-3));
  lasting.neverExpires = true;
  ASSERT_TRUE(db().upsertBlock(lasting.toCompanion()));
  // Old enough but with nothing to remove, so it must not even be stamped as trimmed.
  const TaskBlock titleOnly = taskWith(cutOff.addDays(-4), cutOff.addDays(-3),
                                       [](TaskBlock& row) { row.state = "completed"; });
  ContentVersionsCompanion version;
  version.id = QStringLiteral("v1");
  // An earlier version would keep the old notes readable after the trim, so the versions have to
  // go too, also those of a page other than the first.
  version.blockId = completed.id;
  version.pageIndex = 1;
  version.description = QStringLiteral("old notes");
  version.savedAt = at(8);
  ASSERT_TRUE(db().insertVersion(version));
  leaveARedoWaiting();

  ASSERT_TRUE(repo().maintenance().applyRetention());
  // The expected row is built by hand: the description is emptied, checklist and attachments
  // become empty lists, and strokes, pages and voice note become null. Both timestamps take the
  // time of the pass.
  for (const TaskBlock& row : {completed, missed, cancelled}) {
    TaskBlock trimmed = row;
    trimmed.description.clear();
    trimmed.checklistJson = QStringLiteral("[]");
    trimmed.canvasStrokesJson = std::nullopt;
    trimmed.additionalPagesJson = std::nullopt;
    trimmed.attachmentsJson = QStringLiteral("[]");
    trimmed.voiceNotePath = std::nullopt;
    trimmed.trimmedAt = clock().now();
    trimmed.updatedAt = clock().now();
    EXPECT_EQ(stored(row.id), trimmed) << row.state.toStdString();
  }
  for (const TaskBlock& row : {recent, partial, lasting, titleOnly}) EXPECT_EQ(stored(row.id), row);
  EXPECT_TRUE(db().versionsFor(completed.id, 1).valueOr({}).empty());
  // A background pass leaves the user's history alone.
  EXPECT_EQ(undo().undoCount(), 0);
  EXPECT_EQ(undo().redoCount(), 1);

  // Trimmed once: a later pass finds nothing.
  const TaskBlock once = stored(completed.id);
  clock().advanceSeconds(3600);
  // Only the task that has since grown old enough is left to trim.
  const TaskBlocks left = repo().maintenance().retentionCandidates(30).valueOr({});
  ASSERT_EQ(left.size(), 1u);
  // An hour has passed and this task was 60 seconds inside the limit, so it is now old enough. The
  // trimmed ones don't return, as they already carry trimmedAt.
  EXPECT_EQ(left[0].id, recent.id);
  ASSERT_TRUE(repo().maintenance().applyRetention());
  EXPECT_EQ(stored(completed.id), once);
}

TEST_F(MaintenanceTest, RetentionOffBelowOneDay) {
  taskWith(at(7), at(8), [](TaskBlock& row) {
    row.state = "completed";
    row.description = QStringLiteral("notes");
  });
  // Zero days means that trimming is off, even seen from 400 days ahead. The second call uses the
  // same moment with one day and finds the task, so it is the setting that makes the difference.
  EXPECT_TRUE(
      repo().maintenance().retentionCandidates(0, clock().now().addDays(400)).valueOr({}).empty());
  EXPECT_EQ(
      repo().maintenance().retentionCandidates(1, clock().now().addDays(400)).valueOr({}).size(),
      1u);
}

TEST_F(MaintenanceTest, BackgroundStepsNeverTouchTheUndoOrRedoStacks) {
  setStats([](AppStatsCompanion& row) { row.clearAttachmentsPolicy = QStringLiteral("after24h"); });
  const TaskBlock done = taskWith(at(7), at(8), [&](TaskBlock& row) {
    row.state = QStringLiteral("completed");
    row.attachmentsJson = QStringLiteral("[\"a.pdf\"]");
    row.historyJson = completedAt(clock().now().addDays(-2));
  });
  const TaskBlock late = taskWith(at(7), at(8));
  // Has to come before the passes and after the tasks are stored, as the redo it leaves is what
  // the passes could destroy.
  leaveARedoWaiting();

  ASSERT_TRUE(repo().maintenance().syncAutoStates());
  ASSERT_TRUE(repo().maintenance().sweepAttachmentClearing());
  EXPECT_EQ(state(late), QStringLiteral("missed"));
  EXPECT_EQ(stored(done.id).attachmentsJson, QStringLiteral("[]"));
  EXPECT_EQ(undo().undoCount(), 0);
  EXPECT_EQ(undo().redoCount(), 1);
  // Shows that the waiting step can still be carried out, not just that it is still counted.
  ASSERT_TRUE(undo().redo());
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Create block"));
}

// Confirmed in the settings, trimming and clearing happen at once as one step the user can undo;
// the chosen setting is stored in the same step and stays stored after the undo.
TEST_F(MaintenanceTest, ConfirmedTrimAndClearRunAtOnceAsOneUndoableStep) {
  struct Case {
    const char* label;
    std::function<Status(MaintenanceStore&)> run;
    std::function<bool(const AppStat&)> stored;
  };
  // Both actions run through the same checks, each with its undo label and a test of the setting
  // it should have stored.
  const std::vector<Case> cases{
      {"Trim old tasks", [](MaintenanceStore& store) { return store.trimNow(30); },
       [](const AppStat& row) { return row.retentionDays == 30; }},
      {"Clear old attachments",
       [](MaintenanceStore& store) {
         return store.clearAttachmentsNow(ClearAttachmentsPolicy::After24h);
       },
       [](const AppStat& row) { return row.clearAttachmentsPolicy == QStringLiteral("after24h"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The first case leaves a redo behind; clearing gives each case an empty stack, so that its
    // count of one is its own step.
    undo().clear();
    // 40 days is beyond both limits, 30 days for trimming and 24 hours for clearing, so one task
    // serves both cases.
    const QDateTime end = clock().now().addDays(-40);
    const TaskBlock full = taskWith(end.addSecs(-3600), end, [&](TaskBlock& row) {
      row.state = QStringLiteral("completed");
      row.description = QStringLiteral("notes");
      row.attachmentsJson = QStringLiteral("[\"a.pdf\"]");
      row.historyJson = completedAt(end);
    });
    const TaskBlock other = taskWith(at(7), at(8));

    ASSERT_TRUE(c.run(repo().maintenance()));
    EXPECT_EQ(stored(full.id).attachmentsJson, QStringLiteral("[]"));
    EXPECT_EQ(stored(other.id), other);
    ASSERT_EQ(undo().undoCount(), 1);
    EXPECT_EQ(undo().state().undoLabel, QString::fromLatin1(c.label));
    const auto row = db().getAppStats().valueOr({});
    ASSERT_TRUE(row);
    EXPECT_TRUE(c.stored(*row));

    ASSERT_TRUE(undo().undo());
    TaskBlock back = stored(full.id);
    // A trim taken back stays marked as dealt with (see the test below).
    back.trimmedAt = full.trimmedAt;
    EXPECT_EQ(back, full);
    // The undo brings back the content but not the old setting, so later background passes follow
    // the choice the user confirmed.
    EXPECT_TRUE(c.stored(*db().getAppStats().valueOr({})));
  }
}

// Taking a confirmed trim back keeps that content: the background pass with the same setting
// leaves it, while a task that grows old enough later is still trimmed.
TEST_F(MaintenanceTest, ATrimTakenBackIsNotTrimmedAgainByTheBackgroundPass) {
  const QDateTime end = clock().now().addDays(-40);
  const TaskBlock kept = taskWith(end.addSecs(-3600), end, [&](TaskBlock& row) {
    row.state = QStringLiteral("completed");
    row.description = QStringLiteral("notes I want");
    row.checklistJson = QStringLiteral(R"([{"id":"c","text":"step","done":true}])");
  });
  // Ended about 20 days ago, so the 30-day trim below passes it by.
  const TaskBlock later = taskWith(clock().now().addDays(-20),
                                   clock().now().addDays(-20).addSecs(600), [](TaskBlock& row) {
                                     row.state = QStringLiteral("completed");
                                     row.description = QStringLiteral("later notes");
                                   });

  ASSERT_TRUE(repo().maintenance().trimNow(30));
  ASSERT_TRUE(stored(kept.id).description.isEmpty());
  // The content returns but the task keeps its mark as dealt with. Without that mark the next
  // daily pass would trim it again, since it is still 40 days old and the setting is still 30.
  ASSERT_TRUE(undo().undo());
  ASSERT_EQ(stored(kept.id).description, kept.description);

  for (int day = 0; day < 15; ++day) {
    // One pass a day for 15 days. The later task is 600 seconds short of 30 days after the tenth
    // pass and is trimmed by the eleventh, so the loop has to run beyond that point.
    clock().advanceSeconds(86'400);
    ASSERT_TRUE(repo().maintenance().applyRetention());
    EXPECT_EQ(stored(kept.id).description, kept.description) << day;
    EXPECT_EQ(stored(kept.id).checklistJson, kept.checklistJson) << day;
  }
  // The task that ended after the trim's cut-off has since passed it and is trimmed as usual.
  EXPECT_TRUE(stored(later.id).description.isEmpty());
  // Fifteen background passes, one of which really trimmed a task, have added no step and left the
  // user's redo in place.
  EXPECT_EQ(undo().undoCount(), 0);
  EXPECT_EQ(undo().state().redoLabel, QStringLiteral("Trim old tasks"));
  // Redo still trims what the step trimmed.
  ASSERT_TRUE(undo().redo());
  EXPECT_TRUE(stored(kept.id).description.isEmpty());
}

}  // namespace
}  // namespace nolvex
