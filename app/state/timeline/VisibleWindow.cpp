#include "state/timeline/VisibleWindow.h"

#include "data/DatabaseProvider.h"
#include "data/WatchCell.h"
#include "state/timeline/TimelineQueries.h"

namespace nolvex {
namespace {

const QStringList kTaskTable{QStringLiteral("task_blocks")};
const QStringList kMarkerTable{QStringLiteral("markers")};
const QStringList kTrackTable{QStringLiteral("tracks")};

template <class FamilyT>
std::shared_ptr<RecentRanges> recentRangesOf(Ref& ref, const FamilyT& family) {
  Container& container = ref.container();
  return std::make_shared<RecentRanges>([&container, &family](const BlockRangeKey& key) {
    return container.subscribe(family(key), [](const auto&) {});
  });
}

}  // namespace

const Family<StreamCell<std::vector<TaskBlock>>, BlockRangeKey> visibleBlocksProvider{
    "visibleBlocksProvider",
    [](Ref& ref, Emitter<std::vector<TaskBlock>> out, const BlockRangeKey& key) {
      std::shared_ptr<AppDatabase> db = ref.watch(databaseProvider);
      watchIntoCell<std::vector<TaskBlock>>(
          ref, *db, kTaskTable,
          [db, key] { return selectBlocksInRange(*db, key.bucketStartMs, key.bucketEndMs); },
          std::move(out));
    },
    CellOptions{.autoDispose = true}};

const Family<StreamCell<std::vector<Marker>>, BlockRangeKey> visibleMarkersProvider{
    "visibleMarkersProvider",
    [](Ref& ref, Emitter<std::vector<Marker>> out, const BlockRangeKey& key) {
      std::shared_ptr<AppDatabase> db = ref.watch(databaseProvider);
      watchIntoCell<std::vector<Marker>>(
          ref, *db, kMarkerTable,
          [db, key] { return selectMarkersInRange(*db, key.bucketStartMs, key.bucketEndMs); },
          std::move(out));
    },
    CellOptions{.autoDispose = true}};

const Cell<std::shared_ptr<RecentRanges>> recentBlockRangesProvider{
    "recentBlockRangesProvider",
    [](Ref& ref) { return recentRangesOf(ref, visibleBlocksProvider); }};

const Cell<std::shared_ptr<RecentRanges>> recentMarkerRangesProvider{
    "recentMarkerRangesProvider",
    [](Ref& ref) { return recentRangesOf(ref, visibleMarkersProvider); }};

const StreamCell<std::vector<Track>> timelineLanesProvider{
    "timelineLanesProvider",
    [](Ref& ref, Emitter<std::vector<Track>> out) {
      std::shared_ptr<AppDatabase> db = ref.watch(databaseProvider);
      watchIntoCell<std::vector<Track>>(
          ref, *db, kTrackTable, [db] { return selectCanvasLanes(*db); }, std::move(out));
    },
    CellOptions{.autoDispose = true}};

const StreamCell<bool> timelineHasBlocksProvider{
    "timelineHasBlocksProvider",
    [](Ref& ref, Emitter<bool> out) {
      std::shared_ptr<AppDatabase> db = ref.watch(databaseProvider);
      watchIntoCell<bool>(
          ref, *db, kTaskTable, [db] { return selectHasAnyBlocks(*db); }, std::move(out));
    },
    CellOptions{.autoDispose = true}};

}  // namespace nolvex
