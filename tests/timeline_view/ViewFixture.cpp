/*
 * Fills the database of the timeline view tests through short helpers and keeps the theme
 * catalogue empty. The constructor replaces the fetch first; each helper then writes one row
 * through the database that the container hands out, so a row and the cells under test meet in the
 * same store. Creation times come from the fixture's clock.
 */
#include "ViewFixture.h"

#include "data/DatabaseProvider.h"
#include "data/tables/Markers.h"
#include "data/tables/TaskBlocks.h"
#include "data/tables/Tracks.h"
#include "support/TaskRows.h"
#include "theme/ThemeCells.h"

namespace nolvex::testing {

ViewFixture::ViewFixture() {
  // The replacement calls done inside the fetch itself, with an empty result, so no test waits for
  // it.
  container().overrideWith(remoteThemesFetchProvider,
                           RemoteThemesFetch([](auto done) { done({}); }));
}

AppDatabase& ViewFixture::db() {
  return *container().read(databaseProvider);
}

void ViewFixture::addLane(const QString& id, int position) {
  // The id is passed twice, so a lane needs no separate text of its own.
  ASSERT_TRUE(db().upsert(TracksCompanion::insert(id, id, position, clock().now())).ok());
}

void ViewFixture::addTask(const QString& id, const QString& lane, const QDateTime& start,
                          const QDateTime& end, const QString& state) {
  TaskBlocksCompanion row = plannedTaskRow(id, lane, start, end);
  // Set after the row is built, so the caller's state replaces whatever the planned row came with.
  row.state = state;
  ASSERT_TRUE(db().insert(row).ok());
}

void ViewFixture::addMarker(const QString& id, const QDateTime& time, const QString& label) {
  MarkersCompanion marker;
  marker.id = id;
  marker.time = time;
  marker.label = label;
  marker.createdAt = clock().now();
  // ASSERT_TRUE needs a void function and returns only from this helper; the calling test goes on
  // after a failure.
  ASSERT_TRUE(db().insert(marker).ok());
}

}  // namespace nolvex::testing
