#pragma once
// Cloud sync's reads and writes of task rows: adopting a pulled page and reading the rows to push.

#include <QHash>
#include <QString>
#include <vector>

#include "core/Json.h"
#include "data/SyncRowQueries.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class SyncStore : private StoreBase {
 public:
  SyncStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
      : StoreBase(std::move(core), repository) {}

  // Adopts the rows of one pulled page in one write step that records no undo step, so no edit
  // can land between a row's read and its write: a remote row is taken when it names its own id,
  // has a start and an end and is newer than the stored row (a deleted row this device never
  // had is not inserted). Answers the adopted ids with the updated_at adopted; a failing
  // statement writes nothing of the page. The change notice of a page may wait for the pages
  // that follow, so watches re-run once for several pages.
  Result<QHash<QString, qint64>> adoptPulledPage(const Json& rows);
  // The pass is over: what its pages changed is told on the next turn of the event loop.
  void tellAdoptedChanges();
  // The rows to push after the mark (updatedAt, afterId) and before the second `before`, in
  // (updated_at, id) order, at most `limit`.
  Result<std::vector<SyncRow>> readPushBatch(qint64 updatedAt, const QString& afterId,
                                             qint64 before, int limit);
};

}  // namespace nolvex
