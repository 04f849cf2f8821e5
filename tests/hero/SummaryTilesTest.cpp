/*
 * Checks the summary tiles of the dashboard on two levels: the functions that turn tasks into a
 * title, rows and an idle message, and the widgets that show them. The first three tests call the
 * functions directly with hand-built tasks and a fixed present moment. The tests on the fixture
 * override providers in its container, build a widget on that container and read back its title,
 * caption or chart values. Where values must arrive one after another, the override stores the
 * provider's emitter in an optional, and the test pushes through it once the provider's factory
 * has run.
 */
#include <gtest/gtest.h>

#include "data/SharedTaskList.h"
#include "models/task/HistoryEvent.h"
#include "platform/PlatformCells.h"
#include "state/board/BoardCells.h"
#include "state/focus/TimerNotifier.h"
#include "state/media/MediaCells.h"
#include "state/repository/TaskCells.h"
#include "state/shell/InsightCells.h"
#include "support/AppFixture.h"
#include "support/FakeMedia.h"
#include "widgets/hero/ActivityGraphViews.h"
#include "widgets/hero/HeroTileContent.h"
#include "widgets/hero/SummaryTiles.h"

namespace nolvex {
namespace {

// Task starts, update times and labels such as "2 weeks ago" are all measured from this moment, so
// the results don't depend on the day the tests run.
const QDateTime kSummaryNow(QDate(2026, 5, 6), QTime(10, 0));

// Makes a one-hour task whose events all carry the task's start as their time, so its history
// differs only in the kinds and order of events. The last argument sets how long ago the task was
// updated: 50 gives 09:10 against the fixed 10:00.
TaskBlock summaryTask(const QString& title, const QDateTime& start,
                      const QList<HistoryEventType>& events = {}, int updatedMinutesAgo = 0) {
  TaskBlock task;
  // Title and minutes together tell tasks apart; two tasks alike in both would share an id.
  task.id = QStringLiteral("t-") + title + QString::number(updatedMinutesAgo);
  task.title = title;
  task.start = start;
  task.end = start.addSecs(3600);
  task.updatedAt = kSummaryNow.addSecs(-60 * updatedMinutesAgo);
  QList<HistoryEvent> history;
  for (HistoryEventType type : events) history.append({start, type, QString()});
  // Without events this still encodes an empty list, which is what the "blank" task of the recent
  // activity test relies on.
  task.historyJson = encodeHistory(history);
  return task;
}

TEST(SummaryTileTexts, EmptyListsKeepTheirIdleTitlesAndMessages) {
  struct Case {
    MiniListContent content;
    const char* title;
    const char* empty;
  };
  const TaskBlocks none;
  const SharedTaskList noTasks;
  // A null pointer stands for a list that isn't there yet and must read the same as an empty one;
  // the first two cases check both forms for one function.
  const std::vector<Case> cases{
      {onThisDayList(nullptr, kSummaryNow), "On this day",
       "Come back once there's some history to look back on."},
      {onThisDayList(&none, kSummaryNow), "On this day",
       "Come back once there's some history to look back on."},
      {pushedList(nullptr), "Kept postponing", "Tasks you keep moving will show up here."},
      {recentActivityList(&noTasks), "Recently", "Nothing has happened yet."},
      {laneList(nullptr), "Today by lane", "Nothing scheduled today."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.content.title, QString::fromUtf8(c.title));
    EXPECT_EQ(c.content.empty, QString::fromUtf8(c.empty));
    EXPECT_TRUE(c.content.entries.empty()) << c.title;
  }
}

TEST(SummaryTileTexts, RowsOfTheFourLists) {
  // A title of two spaces counts as no title and shows as "Untitled". One row is enough to turn
  // the heading from "On this day" into "You finished", and a start 14 days back gives 14 / 7 = 2
  // weeks.
  const TaskBlocks finished{summaryTask(QStringLiteral("  "), kSummaryNow.addDays(-14))};
  const MiniListContent onThisDay = onThisDayList(&finished, kSummaryNow);
  EXPECT_EQ(onThisDay.title, "You finished");
  EXPECT_EQ(onThisDay.entries,
            (std::vector<MiniListEntry>{{"Untitled", QStringLiteral("2 weeks ago")}}));

  const HistoryEventType moved = HistoryEventType::moved;
  // Five events but only four moves: the creation must not be counted, hence "moved 4×".
  const TaskBlocks pushed{summaryTask(QStringLiteral("Tax"), kSummaryNow,
                                      {HistoryEventType::created, moved, moved, moved, moved})};
  const MiniListContent postponed = pushedList(&pushed);
  EXPECT_EQ(postponed.title, "Still want these?");
  EXPECT_EQ(postponed.entries[0], (MiniListEntry{"Tax", QStringLiteral("moved 4×")}));

  // The numbers around a lane's name become the two sides of its fraction, so {1, "Work", 3} reads
  // "1/3". Five lanes go in and four rows come out.
  const std::vector<LaneBreakdown> lanes{{1, "Work", 3}, {0, "Home", 1}, {2, "A", 2},
                                         {0, "B", 1},    {0, "C", 1}};
  const MiniListContent byLane = laneList(&lanes);
  // Stops the test on a wrong count, since the next line indexes into the rows.
  ASSERT_EQ(byLane.entries.size(), 4u);
  EXPECT_EQ(byLane.entries[0], (MiniListEntry{"Work", "1/3"}));
}

TEST(SummaryTileTexts, RecentActivitySkipsAnEmptyHistoryWithoutReplacingIt) {
  // Listed out of order on purpose: by update time they run first (1), blank (2), third (3),
  // fourth (4), fifth (50). The four newest are picked before the blank one is dropped, leaving
  // three rows. Were blank dropped before the pick, "fifth" would move up into a fourth row.
  const TaskBlocks tasks{
      summaryTask("fifth", kSummaryNow, {HistoryEventType::created}, 50),
      summaryTask("first", kSummaryNow, {HistoryEventType::completed}, 1),
      summaryTask("blank", kSummaryNow, {}, 2),
      summaryTask("third", kSummaryNow, {HistoryEventType::ratingSet}, 3),
      summaryTask("fourth", kSummaryNow, {HistoryEventType::moved}, 4),
  };
  const SharedTaskList shared(tasks);
  const MiniListContent recent = recentActivityList(&shared);
  EXPECT_EQ(recent.entries, (std::vector<MiniListEntry>{{"first", "completed"},
                                                        {"third", "ratingSet"},
                                                        {"fourth", "moved"}}));
}

class SummaryTiles : public testing::AppFixture {};

TEST_F(SummaryTiles, DispatchBuildsTheRealTilesAt280) {
  for (HeroTile tile : {HeroTile::onThisDay, HeroTile::pushed, HeroTile::activity,
                        HeroTile::trackBreakdown, HeroTile::trend, HeroTile::heatmap}) {
    FullTile full(container(), tile);
    // A null cast result means the dispatch made a real tile and not the placeholder.
    EXPECT_EQ(dynamic_cast<PendingTilePlaceholder*>(full.content()), nullptr);
    EXPECT_EQ(full.content()->width(), 280);
  }
  for (HeroTile tile : {HeroTile::moodboard, HeroTile::ambientVideo, HeroTile::games}) {
    FullTile full(container(), tile);
    auto* opener = dynamic_cast<OpenerTile*>(full.content());
    ASSERT_NE(opener, nullptr);
    // Mouse events pass through the opener to the widget around it, which can then handle the
    // clicks and drags of the whole tile.
    EXPECT_TRUE(opener->testAttribute(Qt::WA_TransparentForMouseEvents));
  }
}

TEST_F(SummaryTiles, ListFollowsItsCell) {
  container().overrideWith(onThisDayProvider, TaskBlocks{});
  MiniList list(container(), HeroTile::onThisDay);
  EXPECT_EQ(list.content().title, "On this day");
  const int emptyHeight = list.height();
  // The idle message needs room too, so a list without rows must not collapse.
  EXPECT_GT(emptyHeight, 20);
}

TEST_F(SummaryTiles, ChartTitlesAndSeries) {
  // Only the last of the 28 days holds anything, so checking the last value of each chart shows
  // that the days keep their order. Both charts get the same days but read different fields: 90
  // focused minutes for the trend, 3 completed tasks for the heatmap.
  std::vector<DayActivity> days(28);
  days[27].focused = std::chrono::minutes(90);
  days[27].completed = 3;
  container().overrideWith(dailyActivityProvider, days);
  container().overrideWith(heatmapActivityProvider, days);
  WidePanel trend(container(), HeroTile::trend);
  WidePanel heatmap(container(), HeroTile::heatmap);
  EXPECT_EQ(trend.title(), QStringLiteral("Focused time · 4 weeks"));
  EXPECT_EQ(heatmap.title(), "Days you finished something");
  // The casts are unchecked and hold only while the trend draws a Sparkline and the heatmap an
  // ActivityGrid.
  EXPECT_EQ(static_cast<Sparkline*>(trend.chart())->values().back(), 90);
  EXPECT_EQ(static_cast<ActivityGrid*>(heatmap.chart())->counts().back(), 3);
}

TEST_F(SummaryTiles, MoodboardOpenerCountsTheBoardItems) {
  struct Case {
    std::size_t items;
    const char* caption;
  };
  std::optional<Emitter<BoardItems>> items;
  // Emits nothing by itself, so the opener is first seen with no board value at all; its caption
  // must then be the one it has for an empty board.
  container().overrideFactory(boardItemsProvider,
                              [&items](Ref&, Emitter<BoardItems> out) { items = out; });
  OpenerTile opener(container(), HeroTile::moodboard);
  EXPECT_EQ(opener.title(), "Moodboard");
  EXPECT_EQ(opener.caption(), "double-click to open");
  // Nothing else in this test reads the provider, so a stored emitter proves that the opener
  // subscribed while it was built.
  ASSERT_TRUE(items.has_value());
  for (const Case& c : std::vector<Case>{{0, "double-click to open"},
                                         {1, "1 thing on it"},
                                         {2, "2 things on it"}}) {
    // Only the number of items matters here, so they are left default-made. One item takes the
    // singular "1 thing", two the plural.
    items->value(BoardItems(c.items));
    EXPECT_EQ(opener.caption(), QString::fromUtf8(c.caption));
  }
  OpenerTile games(container(), HeroTile::games);
  EXPECT_EQ(games.title(), "Games");
  EXPECT_EQ(games.caption(), "click to play");
}

TEST_F(SummaryTiles, MediaOpenerFollowsThePlayer) {
  // Kept by the test as well as by the registry, so that it can report playback on the very player
  // the controller uses.
  auto media = std::make_shared<testing::FakeMediaPlayer>();
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel), media);
  container().overrideWith(platformRegistryProvider,
                           std::shared_ptr<const PlatformRegistry>(registry));
  std::optional<Emitter<QDateTime>> tick;
  container().overrideFactory(timerTickProvider,
                              [&tick](Ref&, Emitter<QDateTime> out) { tick = out; });
  OpenerTile opener(container(), HeroTile::ambientVideo);
  EXPECT_EQ(opener.title(), "No media set");
  EXPECT_EQ(opener.caption(), "double-click to add");
  // Opening a file is what takes the tile from "No media set" to "Media"; the path is only a label
  // for the fake player.
  container().read(mediaPlayerControllerProvider).openFiles({QStringLiteral("/m/a.mp4")});
  // Reading the provider runs its factory, which fills the emitter; the loop below can't tick
  // without it.
  container().read(timerTickProvider);
  ASSERT_TRUE(tick.has_value());
  // Goes back to playing at the end, so the change is checked in both directions.
  for (const bool playing : {true, false, true}) {
    // The state has to be reported before the tick, so that a tile refreshing on the tick finds
    // the new state and not the previous one.
    media->last().reportPlaying(playing);
    tick->value(kSummaryNow);
    EXPECT_EQ(opener.title(), "Media");
    EXPECT_EQ(opener.caption(), playing ? "playing" : "paused");
    // The icon shows what a click would do, the opposite of the caption: pause while playing, play
    // while paused.
    EXPECT_EQ(opener.icon(), playing ? "pause_circle_filled" : "play_circle_fill");
  }
}

}  // namespace
}  // namespace nolvex
