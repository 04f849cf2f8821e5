/*
 * Reads live rows of the task table for a search in two stages: a walk that hands narrow rows to a
 * callback one by one, and a later read that fetches rows by rowid for the answer. The rowid ties
 * a walked row to its later read. Apart from constant pieces of SQL the functions share no state,
 * and a failed read comes back as the error instead of a partial result.
 */
#include "data/TaskSearchQueries.h"

#include <QHash>

#include "data/AppDatabase.h"
#include "data/TableChanges.h"
#include "data/records/ResultColumns.h"
#include "data/records/SqlText.h"

namespace nolvex {

namespace TaskSearchQueries {

namespace {

// The history decides a seal's start, so only sealed rows carry it.
const QString kSearchColumnsSql = QStringLiteral(
    "SELECT rowid, \"id\", \"title\", \"description\", \"checklist_json\", \"start\", \"end\", "
    "\"state\", \"rating\", \"attachments_json\", \"additional_pages_json\", "
    "\"page_blocks_json\", \"tags_json\", \"seal_code_hash\", \"seal_delay_minutes\", "
    "CASE WHEN \"seal_code_hash\" IS NULL THEN '[]' ELSE \"history_json\" END AS "
    "\"history_json\" FROM \"task_blocks\" WHERE \"deleted\" = 0 ");
// One bind carries the whole list, so the statement text is the same for any number of rowids. The
// IN test promises no row order.
const QString kOfRowidsSql =
    QStringLiteral("AND rowid IN (SELECT \"value\" FROM json_each(?)) ");
const QString kInOrderSql = QStringLiteral("ORDER BY \"start\", rowid");

}  // namespace

Status forEachSearchRow(AppDatabase& db, const std::optional<QSet<qint64>>& rowids,
                        const std::function<Status(SearchRow&&)>& fn) {
  SqlBinds binds;
  QString sql = kSearchColumnsSql;
  // An absent set reads every live row; a set that is given but empty matches none.
  if (rowids) {
    sql += kOfRowidsSql;
    binds.push_back(rowidsAsJson(*rowids));
  }
  sql += kInOrderSql;
  std::optional<ColumnIndexes> indexes;
  int startColumn = -1;
  return db.forEachRow(sql, binds, [&](const SqlStatement& statement) {
    // Column positions are the same for all rows of one statement, so they are looked up on the
    // first row and reused.
    if (!indexes) {
      indexes = resolvePresentColumns(TaskBlock::table(), statement);
      startColumn = statement.columnIndex("start");
    }
    SearchRow row{.rowid = statement.integer(0)};
    const SqlValue start = statement.value(startColumn);
    if (start.kind() == SqlValue::Kind::Integer) row.storedSeconds = start.toInteger();
    // A row that cannot be read returns its error here, before fn sees it.
    if (Status read = TaskBlock::readInto(statement, *indexes, row.task); !read) return read;
    return fn(std::move(row));
  });
}

Result<std::vector<std::optional<TaskBlock>>> liveRowsAt(AppDatabase& db,
                                                         const std::vector<qint64>& rowids,
                                                         AnswerColumns columns) {
  using Outcome = Result<std::vector<std::optional<TaskBlock>>>;
  std::vector<std::optional<TaskBlock>> placed(rowids.size());
  if (rowids.empty()) return Outcome::success(std::move(placed));
  const QString selected = columns == AnswerColumns::whole
                               ? selectListSql(TaskBlock::table())
                               : QStringLiteral("\"id\", \"title\", \"description\"");
  // Rows arrive in no promised order, so each finds its slot through this map. For rowids 7, 3, 9
  // with 3 deleted, slots 0 and 2 are filled and slot 1 stays empty. A repeated rowid keeps only
  // its last place.
  QHash<qint64, size_t> placeOf;
  placeOf.reserve(qsizetype(rowids.size()));
  for (size_t i = 0; i < rowids.size(); ++i) placeOf.insert(rowids[i], i);
  std::optional<ColumnIndexes> indexes;
  const Status walked = db.forEachRow(
      QStringLiteral("SELECT rowid, ") + selected +
          QStringLiteral(" FROM \"task_blocks\" WHERE \"deleted\" = 0 ") + kOfRowidsSql,
      {rowidsAsJson(rowids)}, [&](const SqlStatement& statement) {
        if (!indexes) indexes = resolvePresentColumns(TaskBlock::table(), statement);
        auto& slot = placed[placeOf.value(statement.integer(0))];
        return TaskBlock::readInto(statement, *indexes, slot.emplace());
      });
  if (!walked) return Outcome::failure(walked.error());
  return Outcome::success(std::move(placed));
}

Result<TaskBlocks> liveRowsInOrder(AppDatabase& db, const std::vector<qint64>& rowids,
                                   AnswerColumns columns) {
  auto placed = liveRowsAt(db, rowids, columns);
  if (!placed) return Result<TaskBlocks>::failure(placed.error());
  TaskBlocks rows;
  rows.reserve(rowids.size());
  for (auto& row : *placed) {
    // Skipping empty slots closes the gaps but keeps the order: 7, 3, 9 with 3 deleted gives 7, 9.
    if (row) rows.push_back(std::move(*row));
  }
  return Result<TaskBlocks>::success(std::move(rows));
}

}  // namespace TaskSearchQueries

}  // namespace nolvex
