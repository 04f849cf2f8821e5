/*
 * Checks the texts that the hero stat tiles derive from their cells, first as functions and then
 * as widgets. The table tests put fixed values into a bare Container through Bound and read either
 * the full face (figure, caption, colour, stars, progress) or the short glance value. The tests on
 * AppFixture use the application's container where a timer, a media player or stored settings have
 * to change between reads. Time is pinned throughout, because several figures are computed from
 * the clock or the timer tick.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QMouseEvent>
#include "core/Clock.h"
#include "platform/PlatformCells.h"
#include "state/board/BoardCells.h"
#include "state/focus/TimerNotifier.h"
#include "state/media/MediaCells.h"
#include "state/repository/NoteCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskFocusStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "state/shell/InsightCells.h"
#include "state/shell/StatisticsCells.h"
#include "support/AppFixture.h"
#include "support/FakeMedia.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/hero/GlanceValues.h"
#include "widgets/hero/HeroStyle.h"
#include "widgets/hero/ShowUpStarsView.h"
#include "widgets/hero/StatTiles.h"

namespace nolvex {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

// The second clock cases are worked out from this time: 10:15 with an offset of -480 minutes reads
// 02:15.
const QDateTime kStatNow(QDate(2025, 6, 10), QTime(10, 15));

// A container whose cells hold what the case gives, read once.
struct Bound {
  // May be left empty. The cases given as {} then read their tile from cells that nothing has
  // filled, which is how the "unknown" and "loading" rows are made.
  std::function<void(Container&)> bind;

  // Builds a new container on each call, so no case can see a value left by another. The overrides
  // are all in place before the tile's cells are read for the first time.
  StatPillFace face(HeroTile tile) const {
    Container container;
    container.overrideWith(clockProvider,
                           std::shared_ptr<const Clock>(std::make_shared<FixedClock>(kStatNow)));
    container.overrideWith(timerTickProvider, kStatNow);
    if (bind) bind(container);
    return statTileFace(container, tile);
  }
  // Same set-up as face(), but for the short form. An empty optional means that the tile has
  // nothing to show, which is different from showing a zero.
  std::optional<QString> glance(HeroTile tile) const {
    Container container;
    container.overrideWith(clockProvider,
                           std::shared_ptr<const Clock>(std::make_shared<FixedClock>(kStatNow)));
    container.overrideWith(timerTickProvider, kStatNow);
    if (bind) bind(container);
    return _glanceValue(container, tile);
  }
};

// Captures by value, as do the helpers below, because the returned Bound is run long after the
// arguments have gone.
Bound load(InsightDuration duration, bool over) {
  return {[=](Container& c) { c.overrideWith(todayLoadProvider, TodayLoad{duration, over}); }};
}

// Also fixes the combined streak at 7. The figure comes from that cell and the caption from the
// best streak, so 7 and 12 in one face show that the two are not mixed up.
Bound bestStreak(std::optional<HabitStore::BestStreak> best) {
  return {[=](Container& c) {
    c.overrideWith(bestStreakProvider, best);
    c.overrideWith(combinedTaskStreakProvider, 7);
  }};
}

Bound lastFinished(std::optional<TaskBlock> task) {
  return {[=](Container& c) { c.overrideWith(lastCompletedProvider, task); }};
}

// Inside this function the parameter hides std::chrono::minutes. Null stands for a row that exists
// but has no offset, not for a row that is absent.
Bound offset(std::optional<qint64> minutes) {
  return {[=](Container& c) {
    AppStat row;
    row.secondClockOffsetMinutes = minutes;
    c.overrideWith(appStatsProvider, std::optional<AppStat>(row));
  }};
}

TEST(StatTilesTest, FiguresAndCaptionsPerKind) {
  // The padded title has to come out trimmed, and the title made only of spaces has to become
  // "Untitled".
  TaskBlock rated;
  rated.title = QStringLiteral("  Write the report ");
  rated.rating = 3;
  TaskBlock blank;
  blank.title = QStringLiteral("   ");
  struct Case {
    const char* name;
    HeroTile tile;
    Bound bound;
    QString figure;
    std::optional<QString> caption;
  };
  // Load keeps one decimal below ten hours and drops it from ten on: 9 h 40 min is 9.67 and reads
  // "9.7h", while ten hours reads "10h". The caption follows the flag passed to load() and does
  // not come from the hours. A ratio is rounded to a whole percent, so 0.826 gives "83%".
  const Case cases[] = {
      {"load 9.5", HeroTile::dayLoad, load(hours(9) + minutes(30), false), "9.5h", "scheduled"},
      {"load 9:40", HeroTile::dayLoad, load(hours(9) + minutes(40), false), "9.7h", "scheduled"},
      {"load 10", HeroTile::dayLoad, load(hours(10), false), "10h", "scheduled"},
      {"load 11", HeroTile::dayLoad, load(hours(11), true), "11h", "more than fits"},
      {"load unknown", HeroTile::dayLoad, {}, "0.0h", "scheduled"},
      {"best Read", HeroTile::taskStreaks, bestStreak(HabitStore::BestStreak{12, "Read"}), "7",
       QStringLiteral("best 12 · Read")},
      {"best untitled", HeroTile::taskStreaks, bestStreak(HabitStore::BestStreak{12, ""}), "7",
       QStringLiteral("best 12 · Untitled")},
      {"no best", HeroTile::taskStreaks, bestStreak(std::nullopt), "7", "all repeats combined"},
      {"streak unknown", HeroTile::taskStreaks, {}, "0", "all repeats combined"},
      {"rated", HeroTile::lastCompleted, lastFinished(rated), "Write the report", std::nullopt},
      {"blank title", HeroTile::lastCompleted, lastFinished(blank), "Untitled", std::nullopt},
      {"nothing done", HeroTile::lastCompleted, lastFinished(std::nullopt), "Nothing yet",
       std::nullopt},
      {"no ratio",
       HeroTile::consistency,
       {[](Container& c) { c.overrideWith(consistencyProvider, std::optional<double>()); }},
       QStringLiteral("—"),
       "no results yet"},
      {"ratio",
       HeroTile::consistency,
       {[](Container& c) { c.overrideWith(consistencyProvider, std::optional<double>(0.826)); }},
       "83%",
       "last 30 days"},
      {"no best day",
       HeroTile::personalBest,
       {[](Container& c) { c.overrideWith(personalBestProvider, std::optional<BestDay>()); }},
       QStringLiteral("—"),
       "no focus logged yet"},
      {"no session",
       HeroTile::sessionRing,
       {[](Container& c) {
         // The cell has loaded and holds no session, which gives a dash and its own caption
         // instead of "0/0".
         c.overrideWith(liveSessionProvider, std::optional<TaskFocusStore::LiveFocusSession>());
       }},
       QStringLiteral("—"),
       "none running"},
      {"session",
       HeroTile::sessionRing,
       {[](Container& c) {
         // The figure takes the first number over the last, 2 of 4; the name "Deep" appears in
         // neither text.
         c.overrideWith(liveSessionProvider,
                        std::optional(TaskFocusStore::LiveFocusSession{2, "Deep", 4}));
       }},
       "2/4",
       "rounds done"},
      {"no offset", HeroTile::secondClock, offset(std::nullopt), "10:15", "tap to set an offset"},
      {"west", HeroTile::secondClock, offset(-480), "02:15", "-8h from here"},
      {"focused",
       HeroTile::focused,
       {[](Container& c) {
         // The first duration is the figure and the second the caption. 90 minutes reads "1.5h",
         // and three whole hours keep their decimal as "3.0h".
         c.overrideWith(focusStatsProvider, FocusStats{hours(3), minutes(90)});
       }},
       "3.0h",
       "today 1.5h"},
      {"daily without row",
       HeroTile::dailyStreak,
       {[](Container& c) { c.overrideWith(appStatsProvider, std::optional<AppStat>()); }},
       "0",
       "best 0"},
  };
  for (const Case& c : cases) {
    const StatPillFace face = c.bound.face(c.tile);
    EXPECT_EQ(face.figure, c.figure) << c.name;
    EXPECT_EQ(face.caption, c.caption) << c.name;
  }
}

TEST(StatTilesTest, WarningColourStarsAndLevelBar) {
  // The colour is optional and is set only when the day is over its limit; otherwise the pill is
  // left without one.
  EXPECT_EQ(load(hours(11), true).face(HeroTile::dayLoad).captionColor, HeroStyle::kWarningColor);
  EXPECT_FALSE(load(hours(10), false).face(HeroTile::dayLoad).captionColor);

  TaskBlock rated;
  rated.title = QStringLiteral("Read");
  rated.rating = 3;
  EXPECT_EQ(lastFinished(rated).face(HeroTile::lastCompleted).stars, QStringLiteral("★★★"));
  // lastFinished copies the task, so the rating has to be cleared before the call for the face to
  // see it. No rating means no star text at all, not an empty string.
  rated.rating.reset();
  EXPECT_FALSE(lastFinished(rated).face(HeroTile::lastCompleted).stars);
  EXPECT_EQ(statTileWidth(HeroTile::lastCompleted), 168);

  LevelProgress level;
  level.level = 3;
  level.into = 1;
  level.span = 4;
  const StatPillFace face =
      Bound{[=](Container& c) { c.overrideWith(levelProgressProvider, level); }}.face(
          HeroTile::level);
  EXPECT_EQ(face.figure, "Lv 3");
  ASSERT_TRUE(face.progress);
  // Compared with the model's own fraction, so this pins down where the bar gets its value and
  // leaves the formula to LevelProgress.
  EXPECT_DOUBLE_EQ(*face.progress, level.fractionToNext());
}

// The glance differs from the face for the same cells. A load of 9 h 40 min rounds to "10h" here
// against "9.7h" there, and a load of zero gives no value where the face shows "0.0h".
TEST(StatTilesTest, GlanceValuesFollowTheirCells) {
  struct Case {
    const char* name;
    HeroTile tile;
    Bound bound;
    std::optional<QString> value;
  };
  DailyNote written;
  written.description = QStringLiteral("plan the week");
  DailyNote blank;
  // Spaces and a line break count as nothing written, so this note gets no tick.
  blank.description = QStringLiteral("  \n ");
  LevelProgress level;
  level.level = 4;
  // Empty lists give no value instead of "0", just like a list that is still loading. Pins(2) and
  // BoardItems(2) hold default items, since only their number matters.
  const Case cases[] = {
      {"level unloaded",
       HeroTile::level,
       {[](Container& c) {
         // The factory never emits, so the cell stays without a value and the tile falls back to
         // level 1.
         c.overrideFactory(levelProgressProvider, [](Ref&, Emitter<LevelProgress>) {});
       }},
       "L1"},
      {"level",
       HeroTile::level,
       {[=](Container& c) { c.overrideWith(levelProgressProvider, level); }},
       "L4"},
      {"no ratio",
       HeroTile::consistency,
       {[](Container& c) { c.overrideWith(consistencyProvider, std::optional<double>()); }},
       QStringLiteral("—")},
      {"session",
       HeroTile::sessionRing,
       {[](Container& c) {
         c.overrideWith(liveSessionProvider,
                        std::optional(TaskFocusStore::LiveFocusSession{2, "Deep", 4}));
       }},
       "2/4"},
      {"load rounded", HeroTile::dayLoad, load(hours(9) + minutes(40), false), "10h"},
      {"no load", HeroTile::dayLoad, load(InsightDuration(0), false), std::nullopt},
      {"note written",
       HeroTile::dailyNote,
       {[=](Container& c) { c.overrideWith(dailyNoteProvider, std::optional(written)); }},
       QStringLiteral("✓")},
      {"note blank",
       HeroTile::dailyNote,
       {[=](Container& c) { c.overrideWith(dailyNoteProvider, std::optional(blank)); }},
       std::nullopt},
      {"no pins",
       HeroTile::pins,
       {[](Container& c) { c.overrideWith(pinsProvider, Pins{}); }},
       std::nullopt},
      {"two pins",
       HeroTile::pins,
       {[](Container& c) { c.overrideWith(pinsProvider, Pins(2)); }},
       "2"},
      {"moodboard loading", HeroTile::moodboard, {}, std::nullopt},
      {"moodboard empty",
       HeroTile::moodboard,
       {[](Container& c) { c.overrideWith(boardItemsProvider, BoardItems{}); }},
       std::nullopt},
      {"moodboard with items",
       HeroTile::moodboard,
       {[](Container& c) { c.overrideWith(boardItemsProvider, BoardItems(2)); }},
       "2"},
      {"idle timer", HeroTile::timer, {}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bound.glance(c.tile), c.value) << c.name;
}

class StatTileViewsTest : public testing::AppFixture {};

TEST_F(StatTileViewsTest, TimerGlanceShowsMinutesFromTheFirstSecond) {
  // The tick is one second ahead of the clock that the timer starts from, so a running timer has
  // one second elapsed. That is shown as "0m", while an idle timer shows nothing.
  container().overrideWith(timerTickProvider, clock().now().addSecs(1));
  EXPECT_EQ(_glanceValue(container(), HeroTile::timer), std::nullopt);
  container().read(timerProvider).start();
  EXPECT_EQ(_glanceValue(container(), HeroTile::timer), QStringLiteral("0m"));
  // Leaves no timer running when the fixture is torn down.
  container().read(timerProvider).stop();
}

TEST_F(StatTileViewsTest, ShowUpTileLinesAndLadder) {
  // Three of five days leave "2 more days", and the partial count of 2 becomes "2/5 weeks". A
  // single star takes the singular "1 star".
  ShowUpProgress progress;
  progress.stars = 1;
  progress.points = 7;
  progress.partial = 2;
  progress.daysThisWeek = 3;
  container().overrideWith(showUpProgressProvider, progress);
  ShowUpTile tile(container());
  EXPECT_EQ(tile.box().size(), QSize(204, 66));
  EXPECT_EQ(tile.stars().size(), QSize(44, 44));
  EXPECT_EQ(tile.starsLine(), "1 star");
  EXPECT_EQ(tile.weeksLine(), QStringLiteral("3/5 this week · 2/5 weeks"));
  EXPECT_EQ(tile.captionLine(), "2 more days this week");
  EXPECT_EQ(_glanceValue(container(), HeroTile::companion), QStringLiteral("1★"));
}

TEST_F(StatTileViewsTest, MediaGlanceShowsWhetherTheQueuePlays) {
  auto media = std::make_shared<testing::FakeMediaPlayer>();
  auto registry = std::make_shared<PlatformRegistry>();
  // The fake has to be registered and the registry overridden before the first read below, so that
  // the controller finds it under the channel name.
  registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel), media);
  container().overrideWith(platformRegistryProvider,
                           std::shared_ptr<const PlatformRegistry>(registry));
  EXPECT_EQ(_glanceValue(container(), HeroTile::ambientVideo), std::nullopt);
  container().read(mediaPlayerControllerProvider).openFiles({QStringLiteral("/m/a.mp4")});
  // The glance follows what the player reports, not the fact that files were opened. A paused
  // queue keeps a mark of its own and does not go back to showing nothing.
  media->last().reportPlaying(true);
  EXPECT_EQ(_glanceValue(container(), HeroTile::ambientVideo), QStringLiteral("▶"));
  media->last().reportPlaying(false);
  EXPECT_EQ(_glanceValue(container(), HeroTile::ambientVideo), QStringLiteral("❚❚"));
}

TEST_F(StatTileViewsTest, SecondClockTapsStoreTheNextOffset) {
  // Holds the tick still, so the time on the tile changes only through the offset.
  container().overrideWith(timerTickProvider, clock().now());
  SettingsStore& settings = container().read(taskRepositoryProvider)->settings();
  StatTile tile(container(), HeroTile::secondClock);
  // Sends a full press and release at one point inside the tile, then returns the offset read back
  // from the store. The release carries NoButton as its held buttons, as Qt does once the last
  // button is up. An offset that is not set and an offset of zero both come back as 0.
  const auto tap = [&] {
    const QPointF at(40, 30);
    QMouseEvent press(QEvent::MouseButtonPress, at, tile.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&tile, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, tile.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&tile, &release);
    testing::drainEvents();
    auto row = settings.appStats();
    return row && *row ? (*row)->secondClockOffsetMinutes.value_or(0) : 0;
  };
  // Lets the stored row load before the first caption is read.
  testing::drainEvents();
  EXPECT_EQ(tile.body().face().caption, "tap to set an offset");
  QList<qint64> stored;
  for (int i = 0; i < 8; ++i) stored.append(tap());
  // Starting without an offset, the first tap gives -480 and each further one moves to the next
  // entry. The eighth comes back to 0, so the tap after it starts again at -480, or "-8h".
  EXPECT_EQ(stored, (QList<qint64>{-480, -300, -60, 60, 330, 480, 540, 0}));
  tap();
  EXPECT_EQ(tile.body().face().caption, "-8h from here");
  EXPECT_EQ(tile.body().face().figure, formatClock(clock().now().addSecs(-8 * 3600)));
  // 100 is not one of the entries that tapping steps through. From such a value the next tap goes
  // to 0 and not to the nearest entry.
  ASSERT_TRUE(settings.setSecondClockOffset(100));
  testing::drainEvents();
  EXPECT_EQ(tap(), 0);
}

}  // namespace
}  // namespace nolvex
