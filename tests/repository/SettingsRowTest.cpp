/*
 * Checks the single row of app statistics and settings, and the SettingsStore methods that write
 * it. Most tests seed the row directly with writeRow(), call one store method and read the row
 * back with row(), so they see the stored columns and not a cached copy. The companion settings
 * are the exception: the store also caches them, and what a write keeps depends on whether that
 * cache is filled. Day counts come from the fixture's clock, which starts on 2025-06-10.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "RepositoryFixture.h"
#include "data/AppStatsQueries.h"
#include "models/shell/Quote.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/settings/AppStatsCells.h"

namespace nolvex::testing {
namespace {

class SettingsRow : public RepositoryFixture {
 protected:
  // The query can fail, or succeed without finding a row. Either one is reported, and a default
  // AppStat is returned so that the caller's comparisons can still run.
  AppStat row() {
    auto stat = db().getAppStats();
    EXPECT_TRUE(stat && stat.value());
    return stat && stat.value() ? **stat : AppStat{};
  }
  // Writes around the store, so a test can plant broken or old values. A failed ASSERT leaves this
  // helper but not the test that called it.
  void writeRow(AppStatsCompanion columns) {
    columns.id = QString::fromLatin1(kAppStatsId);
    ASSERT_TRUE(db().upsertAppStats(columns));
  }
  // Settings in which the bond, a routine, music and onboarding are all set, so a test can tell
  // kept values from those of a freshly made CompanionSettings.
  static CompanionSettings bonded() {
    CompanionSettings stored;
    stored.bond = CompanionBond{};
    stored.routines = {
        CompanionRoutine{.name = "morning", .steps = {RoutineStep{.text = "Stretch"}}}};
    stored.music = true;
    stored.onboarding.step = OnboardingStep::settled;
    return stored;
  }
};

TEST_F(SettingsRow, RecordAppOpenCountsOncePerDay) {
  ASSERT_TRUE(repo().settings().recordAppOpen());
  EXPECT_EQ(row().openStreak, 1);
  EXPECT_EQ(row().bestOpenStreak, 1);
  EXPECT_EQ(row().totalOpenDays, 1);
  EXPECT_EQ(row().showUpDaysJson, std::optional<QString>(R"(["2025-06-10"])"));
  const AppStat first = row();
  clock().advanceSeconds(3600);
  ASSERT_TRUE(repo().settings().recordAppOpen());
  // An hour later on the same day the whole row must be unchanged, not just the counters.
  EXPECT_EQ(row(), first);
}

TEST_F(SettingsRow, RecordAppOpenStreaks) {
  struct Case {
    int lastOpenedDaysAgo;
    qint64 streak;
    qint64 best;
  };
  // The row starts with a streak of 4 and a best of 6. Opened yesterday, the streak becomes 5 and
  // the best stays 6; after a gap of two days it restarts at 1. A last day of -1 lies in the
  // future, as when the clock is set back, and restarts the streak too.
  for (const Case c : {Case{1, 5, 6}, Case{2, 1, 6}, Case{-1, 1, 6}}) {
    AppStatsCompanion columns;
    columns.lastOpenedDay = QDate(2025, 6, 10).addDays(-c.lastOpenedDaysAgo).startOfDay();
    columns.openStreak = 4;
    columns.bestOpenStreak = 6;
    columns.totalOpenDays = 10;
    // An unreadable list of days must not stop the open from being counted.
    columns.showUpDaysJson = QStringLiteral("not json");
    writeRow(columns);
    ASSERT_TRUE(repo().settings().recordAppOpen());
    EXPECT_EQ(row().openStreak, c.streak) << c.lastOpenedDaysAgo;
    EXPECT_EQ(row().bestOpenStreak, c.best);
    EXPECT_EQ(row().totalOpenDays, 11);
    EXPECT_EQ(row().lastOpenedDay, QDate(2025, 6, 10).startOfDay());
  }
}

TEST_F(SettingsRow, RecordAppOpenCountsCalendarDaysAcrossADaylightSavingChange) {
  const QByteArray zone = qgetenv("TZ");
  qputenv("TZ", "Europe/Berlin");
  // The C library rereads TZ here. This has to come before the dates below are built, because
  // startOfDay() works in local time.
  tzset();
  // The clocks went forward on 2025-03-30, a day of 23 hours.
  AppStatsCompanion columns;
  columns.lastOpenedDay = QDate(2025, 3, 30).startOfDay();
  columns.openStreak = 2;
  columns.bestOpenStreak = 2;
  writeRow(columns);
  clock().set(QDateTime(QDate(2025, 3, 31), QTime(9, 0)));
  ASSERT_TRUE(repo().settings().recordAppOpen());
  // From midnight to midnight is 82800 seconds, which divided by 86400 rounds down to 0 days. The
  // streak goes from 2 to 3 only if calendar days are compared.
  EXPECT_EQ(row().openStreak, 3);
  qputenv("TZ", zone);
  tzset();
}

TEST_F(SettingsRow, ShowUpDaysKeepTheNewest550) {
  QStringList days;
  // These 600 days run from 2023-01-01 to 2024-08-22, so today is not among them and becomes entry
  // 601.
  for (int i = 0; i < 600; ++i) {
    days.append('"' + QDate(2023, 1, 1).addDays(i).toString(Qt::ISODate) + '"');
  }
  AppStatsCompanion columns;
  columns.showUpDaysJson = '[' + days.join(',') + ']';
  writeRow(columns);
  ASSERT_TRUE(repo().settings().recordAppOpen());
  const QString stored = *row().showUpDaysJson;
  // ISO dates contain no commas, so 549 commas mean 550 entries: 51 of the 601 were dropped, and
  // today is kept at the end.
  EXPECT_EQ(stored.count(','), 549);
  EXPECT_TRUE(stored.endsWith(R"("2025-06-10"])"));
}

TEST_F(SettingsRow, ClampedAndPlainColumns) {
  // Values out of range are moved to the nearest limit and the call still succeeds: volume to 0
  // and 1, shuffle hours to 1 and 168, pomodoro minutes to at least 1.
  ASSERT_TRUE(repo().settings().setAmbientVolume(1.5));
  EXPECT_EQ(row().ambientVolume, 1.0);
  ASSERT_TRUE(repo().settings().setAmbientVolume(-0.2));
  EXPECT_EQ(row().ambientVolume, 0.0);
  ASSERT_TRUE(repo().settings().setQuoteShuffleHours(0));
  EXPECT_EQ(row().quoteShuffleHours, 1);
  ASSERT_TRUE(repo().settings().setQuoteShuffleHours(500));
  EXPECT_EQ(row().quoteShuffleHours, 168);
  ASSERT_TRUE(repo().settings().setPomodoro(true, 0, -5));
  EXPECT_EQ(row().pomodoroWorkMinutes, 1);
  EXPECT_EQ(row().pomodoroBreakMinutes, 1);
  ASSERT_TRUE(repo().settings().setClearAttachmentsPolicy(ClearAttachmentsPolicy::After24h));
  EXPECT_EQ(row().clearAttachmentsPolicy, "after24h");
  ASSERT_TRUE(repo().settings().setAmbientSound(AmbientSound::rain));
  EXPECT_EQ(row().ambientSoundId, std::optional<QString>("rain"));
  // Passing no sound clears the column.
  ASSERT_TRUE(repo().settings().setAmbientSound(std::nullopt));
  EXPECT_FALSE(row().ambientSoundId);
  ASSERT_TRUE(repo().settings().setSecondClockOffset(-90));
  EXPECT_EQ(row().secondClockOffsetMinutes, -90);
  // Each write leaves the other columns alone.
  EXPECT_EQ(row().quoteShuffleHours, 168);
  EXPECT_TRUE(row().pomodoroEnabled);
  // None of the settings writes above leaves a step to undo.
  EXPECT_FALSE(undo().state().canUndo);

  // The sync state is empty until it is first set, and then comes back as the same string.
  EXPECT_FALSE(repo().settings().cloudSyncState().value());
  ASSERT_TRUE(repo().settings().setCloudSyncState(R"({"v":1})"));
  EXPECT_EQ(repo().settings().cloudSyncState().value(), std::optional<QString>(R"({"v":1})"));
  ASSERT_TRUE(repo().settings().recordExport());
  EXPECT_EQ(row().lastExportedAt, clock().now());
}

TEST_F(SettingsRow, NudgeMemoryAndQuietHoursFallBackToTheirDefaults) {
  EXPECT_EQ(repo().settings().nudgeMemory().value(), NudgeMemory{});
  EXPECT_EQ(repo().settings().quietHours().value(), QuietHours{});
  AppStatsCompanion columns;
  columns.nudgeJson = QStringLiteral("{broken");
  // This is well-formed JSON, unlike the nudge column, yet it too is read as the default, so the
  // values are checked after parsing.
  columns.quietHoursJson = QStringLiteral(R"({"from":60,"to":1500,"on":true})");
  writeRow(columns);
  EXPECT_EQ(repo().settings().nudgeMemory().value(), NudgeMemory{});
  EXPECT_EQ(repo().settings().quietHours().value(), QuietHours{});

  const NudgeMemory memory = NudgeMemory{}.sent(clock().now());
  ASSERT_TRUE(repo().settings().setNudgeMemory(memory));
  EXPECT_EQ(repo().settings().nudgeMemory().value(), memory);
}

TEST_F(SettingsRow, CompanionSettingsBeforeTheCacheKeepTheStoredBond) {
  AppStatsCompanion columns;
  columns.companionJson = bonded().encode();
  writeRow(columns);
  CompanionSettings change;
  change.visible = false;
  // The cache is still empty, so the store has to merge with the row: visible comes from the
  // change, while the bond, music, routines and onboarding come from what was stored. Without the
  // merge, a write made early after start would wipe them.
  ASSERT_TRUE(repo().settings().setCompanionSettings(change));
  const CompanionSettings stored = CompanionSettings::decode(*row().companionJson, clock().now());
  EXPECT_FALSE(stored.visible);
  EXPECT_TRUE(stored.bond);
  EXPECT_TRUE(stored.music);
  ASSERT_EQ(stored.routines.size(), 1u);
  EXPECT_EQ(stored.onboarding.step, OnboardingStep::settled);
  EXPECT_EQ(repo().settings().cachedCompanionSettings(), stored);
  // Recording undo steps keeps the same repository, and with it the cache.
  ASSERT_TRUE(repo().tasks().createBlock(at(9), at(10)));
  EXPECT_EQ(repo().settings().cachedCompanionSettings(), stored);

  // With the cache filled, the settings passed are stored, but never an earlier onboarding.
  ASSERT_TRUE(repo().settings().setCompanionSettings(change));
  const CompanionSettings plain = CompanionSettings::decode(*row().companionJson, clock().now());
  // The same change object kept the bond the first time. Now that the cache is filled, its missing
  // bond is taken as intended, and onboarding alone is held at settled.
  EXPECT_FALSE(plain.bond);
  EXPECT_EQ(plain.onboarding.step, OnboardingStep::settled);
}

TEST_F(SettingsRow, TheWatchedRowFillsTheCacheOnce) {
  AppStatsCompanion columns;
  columns.companionJson = bonded().encode();
  writeRow(columns);
  EXPECT_FALSE(repo().settings().cachedCompanionSettings());
  // The subscription keeps the provider alive while the row arrives through the event loop. The
  // cache is filled after drainEvents(), not by the read itself.
  auto subscription = container().subscribe(appStatsProvider, [](const auto&) {});
  container().read(appStatsProvider);
  drainEvents();
  ASSERT_TRUE(repo().settings().cachedCompanionSettings());
  EXPECT_TRUE(repo().settings().cachedCompanionSettings()->music);

  CompanionSettings mine = bonded();
  mine.music = false;
  ASSERT_TRUE(repo().settings().setCompanionSettings(mine));
  columns.companionJson = bonded().encode();
  // This puts music back to true in the row behind the store's back. The cache must stay at false,
  // or a late row from the watcher could overwrite the user's newer settings.
  writeRow(columns);
  drainEvents();
  EXPECT_FALSE(repo().settings().cachedCompanionSettings()->music);
}

TEST_F(SettingsRow, QuotesKeepOrderAndTranslation) {
  AppStatsCompanion columns;
  // The second entry has an empty id and is skipped on decoding, which leaves q1 and q2. With the
  // added quote that makes three.
  columns.userQuotesJson = QStringLiteral(
      R"([{"id":"q1","text":"One","author":"A","ja":"ichi"},{"id":"","text":"skip"},)"
      R"({"id":"q2","text":"Two"}])");
  writeRow(columns);
  // The arguments are author, id and text. The translation stored under "ja" stays as it was
  // although the text changes.
  ASSERT_TRUE(repo().settings().updateQuote("B", "q1", "Uno"));
  ASSERT_TRUE(repo().settings().addQuote("", "Three"));
  const QList<Quote> quotes = decodeQuotes(row().userQuotesJson);
  ASSERT_EQ(quotes.size(), 3);
  EXPECT_EQ(quotes[0], (Quote{"q1", "Uno", "B", "ichi"}));
  EXPECT_EQ(quotes[1], (Quote{"q2", "Two", "", std::nullopt}));
  EXPECT_EQ(quotes[2].text, "Three");
  EXPECT_FALSE(quotes[2].id.isEmpty());

  const std::optional<QString> before = row().userQuotesJson;
  // An id that is not found counts as success and leaves the column as it was.
  ASSERT_TRUE(repo().settings().updateQuote("B", "nobody", "x"));
  EXPECT_EQ(row().userQuotesJson, before);
  ASSERT_TRUE(repo().settings().removeQuote("q2"));
  EXPECT_EQ(decodeQuotes(row().userQuotesJson).size(), 2);
}

TEST_F(SettingsRow, AmbientScenesAndTheSceneShown) {
  ASSERT_TRUE(repo().settings().addAmbientScene("video", "/a.mp4", true, "/a.png"));
  // The kind is compared with its case, so "Video" is stored as "image". Passing false leaves the
  // first scene shown, and the missing thumbnail is left out of the JSON.
  ASSERT_TRUE(repo().settings().addAmbientScene("Video", "/b.mp4", false));
  EXPECT_EQ(row().ambientScenesJson,
            std::optional<QString>(R"([{"path":"/a.mp4","kind":"video","thumbPath":"/a.png"},)"
                                   R"({"path":"/b.mp4","kind":"image"}])"));
  EXPECT_EQ(row().ambientActiveScenePath, std::optional<QString>("/a.mp4"));
  ASSERT_TRUE(repo().settings().removeAmbientScene("/b.mp4"));
  EXPECT_EQ(row().ambientActiveScenePath, std::optional<QString>("/a.mp4"));
  // Removing the scene being shown also clears the active path, so it does not point to a scene
  // that has gone. The emptied list is stored as "[]", not as null.
  ASSERT_TRUE(repo().settings().removeAmbientScene("/a.mp4"));
  EXPECT_FALSE(row().ambientActiveScenePath);
  EXPECT_EQ(row().ambientScenesJson, std::optional<QString>("[]"));
}

}  // namespace
}  // namespace nolvex::testing
