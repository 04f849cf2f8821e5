#include "data/TaskQueries.h"

#include "data/AppDatabase.h"

namespace nolvex {

namespace {

const QString kLive = QStringLiteral(R"(SELECT * FROM "task_blocks" WHERE "deleted" = 0)");
const QString kTrash =
    QStringLiteral(R"(SELECT * FROM "task_blocks" WHERE "deleted" = 1 ORDER BY "updated_at" DESC)");
const QString kById = QStringLiteral(R"(SELECT * FROM "task_blocks" WHERE "id" = ?)");

const QStringList kTaskTable{QStringLiteral("task_blocks")};

}  // namespace

AppDatabase& TaskQueries::db() { return static_cast<AppDatabase&>(*this); }

Result<std::optional<TaskBlock>> TaskQueries::getBlock(const QString& id) {
  return db().selectFirst<TaskBlock>(kById, {id});
}

Result<TaskBlocks> TaskQueries::getAllBlocks() {
  return db().selectRows<TaskBlock>(kLive + QStringLiteral(R"( ORDER BY "start")"));
}

Result<TaskBlocks> TaskQueries::getDeletedBlocks() { return db().selectRows<TaskBlock>(kTrash); }

Result<int> TaskQueries::countBlocksInTrack(const QString& trackId) {
  auto count = db().selectValue(
      QStringLiteral(R"(SELECT COUNT(*) FROM "task_blocks" WHERE "deleted" = 0 AND "track_id" = ?)"),
      {trackId});
  if (!count) return Result<int>::failure(count.error());
  return Result<int>::success(static_cast<int>(count->toInteger()));
}

Status TaskQueries::upsertBlock(const TaskBlocksCompanion& row) { return db().upsert(row); }

Result<int> TaskQueries::hardDeleteBlock(const QString& id) {
  return db().execute(QStringLiteral(R"(DELETE FROM "task_blocks" WHERE "id" = ?)"), {id});
}

DatabaseWatch TaskQueries::watchAll(WatchReceiver<TaskBlocks> receiver) {
  return db().watch<TaskBlocks>(
      kTaskTable, [this] { return getAllBlocks(); }, std::move(receiver));
}

DatabaseWatch TaskQueries::watchBlock(const QString& id,
                                      WatchReceiver<std::optional<TaskBlock>> receiver) {
  return db().watch<std::optional<TaskBlock>>(
      kTaskTable, [this, id] { return getBlock(id); }, std::move(receiver));
}

DatabaseWatch TaskQueries::watchBlocksInRange(const QDateTime& from, const QDateTime& to,
                                              WatchReceiver<TaskBlocks> receiver) {
  const SqlBinds binds{to.toSecsSinceEpoch(), from.toSecsSinceEpoch()};
  return db().watch<TaskBlocks>(
      kTaskTable,
      [this, binds] {
        return db().selectRows<TaskBlock>(
            kLive + QStringLiteral(R"( AND "unscheduled" = 0 AND "start" <= ? AND "end" >= ?)"
                                   R"( ORDER BY "start")"),
            binds);
      },
      std::move(receiver));
}

DatabaseWatch TaskQueries::watchUnscheduled(WatchReceiver<TaskBlocks> receiver) {
  return db().watch<TaskBlocks>(
      kTaskTable,
      [this] {
        return db().selectRows<TaskBlock>(
            kLive + QStringLiteral(R"( AND "unscheduled" = 1 ORDER BY "created_at")"));
      },
      std::move(receiver));
}

DatabaseWatch TaskQueries::watchDeletedBlocks(WatchReceiver<TaskBlocks> receiver) {
  return db().watch<TaskBlocks>(
      kTaskTable, [this] { return getDeletedBlocks(); }, std::move(receiver));
}

DatabaseWatch TaskQueries::watchBlocksWithBoards(WatchReceiver<QSet<QString>> receiver) {
  return db().watch<QSet<QString>>(
      {QStringLiteral("board_items")},
      [this] {
        QSet<QString> ids;
        const Status walked = db().forEachRow(
            QStringLiteral(R"(SELECT "block_id" FROM "board_items" WHERE "block_id" IS NOT NULL)"),
            {}, [&](const SqlStatement& row) {
              ids.insert(row.value(0).toText());
              return Status::success();
            });
        if (!walked) return Result<QSet<QString>>::failure(walked.error());
        return Result<QSet<QString>>::success(std::move(ids));
      },
      std::move(receiver));
}

}  // namespace nolvex
