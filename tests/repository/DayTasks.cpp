/*
 * Builds tasks on the days around a fixed date and writes them straight to the database, so a test
 * starts with states and worked time already in place.
 */
#include "DayTasks.h"

namespace nolvex::testing {

QDateTime dayAt(int daysFromToday, int hour, int minute) {
  return QDateTime(QDate(2025, 6, 10).addDays(daysFromToday), QTime(hour, minute));
}

TaskBlock DayTasksFixture::with(const QDateTime& start, const QDateTime& end, const QString& state,
                                const QList<CompletedSegment>& segments, const QString& lane,
                                const QString& title) {
  TaskBlock row = task(lane, start, end);
  row.state = state;
  row.title = title;
  row.completedSegmentsJson = encodeCompletedSegments(segments);
  save(row);
  return row;
}

void DayTasksFixture::save(const TaskBlock& row) {
  // EXPECT lets the test run on after a failed write, though it is still reported as failed.
  EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
}

}  // namespace nolvex::testing
