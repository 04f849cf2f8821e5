#include "data/LiveTaskList.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "data/AppDatabase.h"
#include "data/TableChanges.h"
#include "data/records/ResultColumns.h"
#include "data/records/SqlText.h"

namespace nolvex {

namespace {

const QString kTasks = QStringLiteral("task_blocks");
const QString kLiveInOrder =
    QStringLiteral("WHERE \"deleted\" = 0 ORDER BY \"start\", rowid");
// The rowids come as one JSON list, so the statement's text stays the same for any number.
const QString kLiveOfRowids = QStringLiteral(
    "WHERE rowid IN (SELECT \"value\" FROM json_each(?)) AND \"deleted\" = 0 "
    "ORDER BY \"start\", rowid");

// SQLite's order of storage classes: NULL, numbers, text, blobs.
int classRank(SqlValue::Kind kind) {
  switch (kind) {
    case SqlValue::Kind::Null:
      return 0;
    case SqlValue::Kind::Integer:
    case SqlValue::Kind::Real:
      return 1;
    case SqlValue::Kind::Text:
      return 2;
    case SqlValue::Kind::Blob:
      return 3;
  }
  return 0;
}

// Negative, zero or positive as a sorts before, with or after b in SQLite's binary order.
int compareStored(const SqlValue& a, const SqlValue& b) {
  const int rankA = classRank(a.kind());
  const int rankB = classRank(b.kind());
  if (rankA != rankB) return rankA < rankB ? -1 : 1;
  switch (rankA) {
    case 1: {
      if (a.kind() == SqlValue::Kind::Integer && b.kind() == SqlValue::Kind::Integer) {
        const qint64 x = a.toInteger();
        const qint64 y = b.toInteger();
        return x < y ? -1 : (x > y ? 1 : 0);
      }
      const long double x = a.kind() == SqlValue::Kind::Integer ? a.toInteger() : a.toReal();
      const long double y = b.kind() == SqlValue::Kind::Integer ? b.toInteger() : b.toReal();
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2:
    case 3: {
      const QByteArray x = rankA == 2 ? a.toText().toUtf8() : *a.blob();
      const QByteArray y = rankA == 2 ? b.toText().toUtf8() : *b.blob();
      const int common = std::memcmp(x.constData(), y.constData(),
                                     size_t(std::min(x.size(), y.size())));
      if (common != 0) return common;
      return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
    }
    default:
      return 0;
  }
}

QString rowidList(const QSet<qint64>& rowids) {
  QString list = QStringLiteral("[");
  for (const qint64 rowid : rowids) {
    if (list.size() > 1) list += QLatin1Char(',');
    list += QString::number(rowid);
  }
  return list + QLatin1Char(']');
}

}  // namespace

bool LiveTaskList::before(const Place& a, const Place& b) {
  const int byStart = compareStored(a.start, b.start);
  return byStart != 0 ? byStart < 0 : a.rowid < b.rowid;
}

Status LiveTaskList::read(const QString& condition, const SqlBinds& binds, TaskBlocks& rows,
                          std::vector<Place>& places) {
  static const int startColumn = TaskBlock::table().indexOf("start");
  std::optional<ColumnIndexes> indexes;
  return db_.forEachRow(
      QStringLiteral("SELECT rowid, ") + selectListSql(TaskBlock::table()) +
          QStringLiteral(" FROM \"task_blocks\" ") + condition,
      binds, [&](const SqlStatement& statement) {
        if (!indexes) {
          auto resolved = resolveColumns(TaskBlock::table(), statement);
          if (!resolved) return Status::failure(resolved.error());
          indexes = std::move(resolved).value();
        }
        places.push_back(Place{statement.value((*indexes)[startColumn]), statement.integer(0)});
        return TaskBlock::readInto(statement, *indexes, rows.emplace_back());
      });
}

Result<bool> LiveTaskList::reload() {
  TaskBlocks rows;
  std::vector<Place> places;
  if (Status read = this->read(kLiveInOrder, {}, rows, places); !read) {
    return Result<bool>::failure(read.error());
  }
  const bool changed = rows != rows_;
  rows_ = std::move(rows);
  places_ = std::move(places);
  return Result<bool>::success(changed);
}

Result<bool> LiveTaskList::follow(const CommittedChanges& changes) {
  const std::optional<CommittedChanges::Rows> named = changes.rowChangesOf(kTasks);
  if (!named) return reload();
  QSet<qint64> touched = named->written;
  touched.unite(named->removed);
  if (touched.isEmpty()) return Result<bool>::success(false);
  // Past half the list, reading each named row costs more than reading them all.
  if (touched.size() * 2 > qsizetype(rows_.size())) return reload();

  TaskBlocks fresh;
  std::vector<Place> freshPlaces;
  if (!named->written.isEmpty()) {
    const Status read = this->read(kLiveOfRowids, {rowidList(named->written)}, fresh, freshPlaces);
    if (!read) return Result<bool>::failure(read.error());
  }
  QHash<qint64, size_t> freshAt;
  freshAt.reserve(qsizetype(fresh.size()));
  for (size_t j = 0; j < fresh.size(); ++j) freshAt.insert(freshPlaces[j].rowid, j);

  // The kept rows that the notice names leave; the list is unchanged when each comes back as
  // it was, in the same place, and nothing else comes in.
  std::vector<char> leaves(rows_.size(), 0);
  bool changed = false;
  size_t cameBack = 0;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (!touched.contains(places_[i].rowid)) continue;
    leaves[i] = 1;
    const auto at = freshAt.constFind(places_[i].rowid);
    if (at != freshAt.cend() && compareStored(freshPlaces[*at].start, places_[i].start) == 0 &&
        fresh[*at] == rows_[i]) {
      ++cameBack;
    } else {
      changed = true;
    }
  }
  if (!changed && cameBack == fresh.size()) return Result<bool>::success(false);

  // In place, so no second list is made: the leaving rows close up, then the fresh rows are
  // merged in from the back.
  size_t kept = 0;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (leaves[i]) continue;
    if (kept != i) {
      rows_[kept] = std::move(rows_[i]);
      places_[kept] = std::move(places_[i]);
    }
    ++kept;
  }
  const size_t total = kept + fresh.size();
  rows_.resize(total);
  places_.resize(total);
  size_t old = kept;
  size_t next = fresh.size();
  for (size_t to = total; next > 0;) {
    --to;
    if (old > 0 && before(freshPlaces[next - 1], places_[old - 1])) {
      --old;
      rows_[to] = std::move(rows_[old]);
      places_[to] = std::move(places_[old]);
    } else {
      --next;
      rows_[to] = std::move(fresh[next]);
      places_[to] = std::move(freshPlaces[next]);
    }
  }
  return Result<bool>::success(true);
}

DatabaseWatch watchLiveTasks(AppDatabase& db, WatchReceiver<TaskBlocks> receiver) {
  auto list = std::make_shared<LiveTaskList>(db);
  // Until a read succeeds the list is unknown: the next run reads everything and hands it over.
  auto unknown = std::make_shared<bool>(true);
  auto run = [list, unknown, receiver = std::move(receiver)](const CommittedChanges* changes) {
    const bool wasUnknown = *unknown;
    const Result<bool> changed =
        wasUnknown || !changes ? list->reload() : list->follow(*changes);
    *unknown = !changed.ok();
    if (!changed.ok()) {
      receiver(Result<TaskBlocks>::failure(changed.error()));
    } else if (*changed || wasUnknown) {
      receiver(Result<TaskBlocks>::success(list->rows()));
    }
  };
  DatabaseWatch handle(&db, {kTasks}, [run](const CommittedChanges& changes) { run(&changes); });
  run(nullptr);
  return handle;
}

}  // namespace nolvex
