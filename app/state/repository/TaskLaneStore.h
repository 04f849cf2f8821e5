#pragma once
// The lanes of the timeline in the repository: finding room for a task, adding, renaming and
// deleting lanes, and the lanes of shared spaces. No lane operation records an undo step.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "data/TrackQueries.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

// Where a task goes: its range and lane.
struct LanePlacement {
  QDateTime start;
  QDateTime end;
  QString trackId;
};

class TaskLaneStore : private StoreBase {
 public:
  TaskLaneStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository);
  ~TaskLaneStore();

  using Placement = LanePlacement;
  // The lane for a range, preferring the wanted lane, then its space's other lanes; when all are
  // busy, the range pushed later (same length) on the lane where it fits soonest.
  Result<Placement> placeRange(const QDateTime& start, const QDateTime& end, const QString& trackId,
                               const std::optional<QString>& excludeBlockId = {});
  // A live task whose lane no longer exists, put back onto an existing lane (scheduled tasks
  // placed anew); any other row unchanged. The undo manager writes rows back through it.
  Result<TaskBlock> onExistingLane(const TaskBlock& row);
  // The first free lane of the order over [start, end), or nothing when all are busy.
  Result<std::optional<QString>> resolveTrackForRange(
      const QDateTime& start, const QDateTime& end, const QString& trackId,
      const std::optional<QString>& excludeBlockId = {});
  Result<Track> addTrack(const QString& name);
  // A lane named "Lane <highest number in use + 1>".
  Result<Track> addNextTrack();
  Status renameTrack(const QString& id, const QString& name);
  // False while a live task (tray included) lies on it; the lane "default" is never deleted.
  Result<bool> deleteTrackIfEmpty(const QString& id);
  // The lane of a shared space: found, un-archived, or made as "My lane".
  Result<Track> ensureClanLane(const QString& cospaceId);
  // The group id all those tasks carry, or nothing.
  Result<std::optional<QString>> sharedGroupId(const QStringList& ids);

 private:
  // The lane order for the wanted lane; a new lane alone when its space has no usable lane.
  Result<Tracks> usableLanes(const QString& trackId);
  Result<QString> nextTrackName();
};

}  // namespace nolvex
