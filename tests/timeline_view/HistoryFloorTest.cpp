// How far back the timeline may scroll: two weeks before the first show-up day or the earliest
// task, and the canvas handing that floor to the viewport.

#include <gtest/gtest.h>

#include <QImage>

#include "ViewFixture.h"
#include "data/AppStatsQueries.h"
#include "state/timeline/HistoryFloor.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "widgets/timeline/TimelineCanvas.h"

namespace nolvex::testing {
namespace {

// Checks how the scroll floor of the timeline is worked out and handed on. historyFloorFor is
// tested first with plain dates, then timelineHistoryFloorProvider with rows written to the
// database, and last the canvas, which passes the floor to the viewport notifier. Expected floors
// are local midnight of the earlier day minus 14 times 24 hours.
QDateTime local(int y, int m, int d, int h = 0, int min = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min));
}

TEST(HistoryFloorForTest, TwoWeeksBeforeTheEarlierDayOfEither) {
  const auto floorOf = [](std::optional<QDate> day, std::optional<QDateTime> start) {
    return historyFloorFor(day, start);
  };
  // 1 March 2025 less 336 hours is midnight of 15 February.
  const Instant march1 = startOfLocalDay(QDate(2025, 3, 1)) - std::chrono::hours(14 * 24);
  EXPECT_EQ(floorOf(std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(floorOf(QDate(2025, 3, 1), std::nullopt), march1);
  // The time of day is dropped: a start at 18:30 gives the same floor as the bare date.
  EXPECT_EQ(floorOf(std::nullopt, local(2025, 3, 1, 18, 30)), march1);
  // A show-up day earlier than every task wins; a task earlier than the first day wins.
  EXPECT_EQ(floorOf(QDate(2025, 3, 1), local(2025, 3, 9, 8)), march1);
  EXPECT_EQ(floorOf(QDate(2025, 3, 9), local(2025, 3, 1, 23, 59)), march1);
  // The same day: its midnight either way.
  EXPECT_EQ(floorOf(QDate(2025, 3, 1), local(2025, 3, 1, 9)), march1);
}

class HistoryFloorTest : public ViewFixture {
 protected:
  // Stores the text unparsed in the one stats row, replacing the previous list. The assertion
  // leaves only this helper when it fails, not the calling test.
  void setShowUpDays(const QString& json) {
    AppStatsCompanion row;
    row.showUpDaysJson = json;
    ASSERT_TRUE(
        db().upsertAppStats(AppStatsCompanion::insert(QString::fromLatin1(kAppStatsId), row)));
  }
  // Pending events run first so that database changes can reach the provider before it is read.
  std::optional<Instant> floorNow() {
    drainEvents();
    return container().read(timelineHistoryFloorProvider);
  }
};

TEST_F(HistoryFloorTest, FollowsTasksAndShowUpDaysAndIgnoresAnUnreadableList) {
  Subscription held = container().subscribe(timelineHistoryFloorProvider, [](const auto&) {});
  EXPECT_EQ(floorNow(), std::nullopt);

  addLane("default", 0);
  addTask("a", "default", local(2025, 5, 20, 9), local(2025, 5, 20, 10));
  addTask("b", "default", local(2025, 5, 20, 9), local(2025, 5, 20, 11));
  const Instant may20 = startOfLocalDay(QDate(2025, 5, 20)) - std::chrono::hours(14 * 24);
  EXPECT_EQ(floorNow(), may20);

  // An unreadable list counts as no show-up days, so the tasks alone still set the floor.
  setShowUpDays(QStringLiteral("not a list"));
  EXPECT_EQ(floorNow(), may20);
  // The earliest day in the list, 2 May, lies before the tasks of 20 May, so the floor moves back
  // to 18 April.
  setShowUpDays(QStringLiteral(R"(["2025-05-02","2025-06-01"])"));
  EXPECT_EQ(floorNow(), startOfLocalDay(QDate(2025, 5, 2)) - std::chrono::hours(14 * 24));
}

TEST_F(HistoryFloorTest, TheCanvasReportsTheFloorAfterItsLayout) {
  addLane("default", 0);
  addTask("a", "default", local(2025, 6, 9, 9), local(2025, 6, 9, 10));
  TimelineCanvas canvas(container());
  canvas.resize(900, 300);
  QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  // Events are drained after each rendering, so what one layout reports can settle before the next
  // frame.
  for (int pass = 0; pass < 3; ++pass) {
    canvas.render(&image);
    drainEvents();
  }
  TimelineViewportNotifier& viewport = container().read(timelineViewportProvider);
  const Instant floor = startOfLocalDay(QDate(2025, 6, 9)) - std::chrono::hours(14 * 24);
  EXPECT_EQ(viewport.historyFloor(), floor);
  // Centring two days before the floor of 26 May would start the view even earlier; the viewport
  // stops exactly at the floor.
  viewport.centerOn(floor - std::chrono::hours(48));
  EXPECT_EQ(viewport.state().viewStart, floor);
}

}  // namespace
}  // namespace nolvex::testing
