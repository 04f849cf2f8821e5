/*
 * Turns a time range into live lists of tasks and markers read from the database. Tasks go through
 * a database watch of their own, while markers go through the generic rangeQuery, which runs its
 * select again on writes. Members of both families are dropped when nobody watches them, so the
 * two RecentRanges cells hold subscriptions that keep lately used ranges open.
 */
#include "state/timeline/VisibleWindow.h"

#include "data/DatabaseProvider.h"
#include "data/WatchCell.h"
#include "state/timeline/TimelineQueries.h"

namespace nolvex {
namespace {

// rangeQuery captures this list by reference, so it must live as long as the providers; a
// temporary would dangle.
const QStringList kMarkerTable{QStringLiteral("markers")};

template <class FamilyT>
std::shared_ptr<RecentRanges> recentRangesOf(Ref& ref, const FamilyT& family) {
  // The container and the family are captured by reference too, and both have to outlive the
  // RecentRanges built here.
  Container& container = ref.container();
  return std::make_shared<RecentRanges>([&container, &family](const BlockRangeKey& key) {
    // The listener ignores the rows: the subscription alone keeps the autoDispose member alive.
    return container.subscribe(family(key), [](const auto&) {});
  });
}

// The live query of one range: the rows the select gives, again after each write to the table.
template <class Row>
auto rangeQuery(const QStringList& tables,
                Result<std::vector<Row>> (*select)(AppDatabase&, qint64, qint64)) {
  return [&tables, select](Ref& ref, Emitter<std::vector<Row>> out, const BlockRangeKey& key) {
    std::shared_ptr<AppDatabase> db = ref.watch(databaseProvider);
    // The query shares ownership of the database and copies the key, so it can run again after
    // this builder has returned.
    watchIntoCell<std::vector<Row>>(
        ref, *db, tables,
        [db, key, select] { return select(*db, key.bucketStartMs, key.bucketEndMs); },
        std::move(out));
  };
}

}  // namespace

// Only the columns the timeline draws; re-run only for writes to tasks that were shown or now
// fall in the range.
const Family<StreamCell<std::vector<TaskBlock>>, BlockRangeKey> visibleBlocksProvider{
    "visibleBlocksProvider",
    [](Ref& ref, Emitter<std::vector<TaskBlock>> out, const BlockRangeKey& key) {
      std::shared_ptr<AppDatabase> db = ref.watch(databaseProvider);
      auto watch = std::make_shared<DatabaseWatch>(db->watchDrawnBlocksMeeting(
          firstStoredSecondFrom(key.bucketStartMs), lastStoredSecondTo(key.bucketEndMs),
          [out](Result<TaskBlocks> result) {
            if (result.ok()) {
              out.value(std::move(result).value());
            } else {
              out.error(result.error());
            }
          }));
      // Once the builder returns, this handler holds the remaining reference to the watch, which
      // ties the watch to the life of the cell.
      ref.onDispose([watch] { watch->cancel(); });
    },
    CellOptions{.autoDispose = true}};

const Family<StreamCell<std::vector<Marker>>, BlockRangeKey> visibleMarkersProvider{
    "visibleMarkersProvider", rangeQuery<Marker>(kMarkerTable, selectMarkersInRange),
    CellOptions{.autoDispose = true}};

const Cell<std::shared_ptr<RecentRanges>> recentBlockRangesProvider{
    "recentBlockRangesProvider",
    [](Ref& ref) { return recentRangesOf(ref, visibleBlocksProvider); }};

const Cell<std::shared_ptr<RecentRanges>> recentMarkerRangesProvider{
    "recentMarkerRangesProvider",
    [](Ref& ref) { return recentRangesOf(ref, visibleMarkersProvider); }};

}  // namespace nolvex
