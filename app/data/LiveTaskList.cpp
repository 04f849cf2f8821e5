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
  TaskBlocks fresh;
  std::vector<Place> freshPlaces;
  if (Status read = this->read(kLiveInOrder, {}, fresh, freshPlaces); !read) {
    return Result<bool>::failure(read.error());
  }
  // Both lists are in the same order, so one walk finds each kept row that comes back as it was
  // in its place and keeps sharing it; a row that moved is looked up by rowid.
  const SharedTaskList::Rows& kept = list_.rows();
  SharedTaskList::Rows rows;
  rows.reserve(fresh.size());
  bool changed = fresh.size() != kept.size();
  std::optional<QHash<qint64, size_t>> keptAt;
  size_t old = 0;
  for (size_t j = 0; j < fresh.size(); ++j) {
    while (old < kept.size() && before(places_[old], freshPlaces[j])) ++old;
    if (old < kept.size() && places_[old].rowid == freshPlaces[j].rowid &&
        compareStored(places_[old].start, freshPlaces[j].start) == 0 && *kept[old] == fresh[j]) {
      changed = changed || old != j;
      rows.push_back(kept[old++]);
      continue;
    }
    changed = true;
    if (!keptAt) {
      keptAt.emplace();
      keptAt->reserve(qsizetype(kept.size()));
      for (size_t i = 0; i < kept.size(); ++i) keptAt->insert(places_[i].rowid, i);
    }
    const auto at = keptAt->constFind(freshPlaces[j].rowid);
    if (at != keptAt->cend() && *kept[*at] == fresh[j]) {
      rows.push_back(kept[*at]);
    } else {
      rows.push_back(std::make_shared<const TaskBlock>(std::move(fresh[j])));
    }
  }
  places_ = std::move(freshPlaces);
  if (changed) list_ = SharedTaskList(std::move(rows));
  return Result<bool>::success(changed);
}

Result<bool> LiveTaskList::follow(const CommittedChanges& changes) {
  const std::optional<CommittedChanges::Rows> named = changes.rowChangesOf(kTasks);
  if (!named) return reload();
  QSet<qint64> touched = named->written;
  touched.unite(named->removed);
  if (touched.isEmpty()) return Result<bool>::success(false);
  const SharedTaskList::Rows& kept = list_.rows();
  // Past half the list, reading each named row costs more than reading them all.
  if (touched.size() * 2 > qsizetype(kept.size())) return reload();

  TaskBlocks fresh;
  std::vector<Place> freshPlaces;
  if (!named->written.isEmpty()) {
    const Status read = this->read(kLiveOfRowids, {rowidsAsJson(named->written)}, fresh, freshPlaces);
    if (!read) return Result<bool>::failure(read.error());
  }
  QHash<qint64, size_t> freshAt;
  freshAt.reserve(qsizetype(fresh.size()));
  for (size_t j = 0; j < fresh.size(); ++j) freshAt.insert(freshPlaces[j].rowid, j);

  // A kept row the notice names stays, shared as it is, when it comes back as it was in the
  // same place; otherwise it leaves (and, when it comes back as it was in another place, it is
  // shared there). The list is unchanged when no row leaves and nothing else comes in.
  std::vector<char> leaves(kept.size(), 0);
  std::vector<char> cameBack(fresh.size(), 0);
  std::vector<SharedTaskList::Row> sameRow(fresh.size());
  size_t leaving = 0;
  size_t cameBackCount = 0;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (!touched.contains(places_[i].rowid)) continue;
    const auto at = freshAt.constFind(places_[i].rowid);
    const bool same = at != freshAt.cend() && fresh[*at] == *kept[i];
    if (same && compareStored(freshPlaces[*at].start, places_[i].start) == 0) {
      cameBack[*at] = 1;
      ++cameBackCount;
    } else {
      if (same) sameRow[*at] = kept[i];
      leaves[i] = 1;
      ++leaving;
    }
  }
  if (leaving == 0 && cameBackCount == fresh.size()) return Result<bool>::success(false);

  // The new version shares every row that stays; the other fresh rows are merged into their
  // places.
  SharedTaskList::Rows rows;
  std::vector<Place> places;
  const size_t total = kept.size() - leaving + fresh.size() - cameBackCount;
  rows.reserve(total);
  places.reserve(total);
  size_t old = 0;
  size_t next = 0;
  while (old < kept.size() || next < fresh.size()) {
    if (old < kept.size() && leaves[old]) {
      ++old;
    } else if (next < fresh.size() && cameBack[next]) {
      ++next;
    } else if (next == fresh.size() ||
               (old < kept.size() && !before(freshPlaces[next], places_[old]))) {
      rows.push_back(kept[old]);
      places.push_back(std::move(places_[old++]));
    } else {
      rows.push_back(sameRow[next] ? std::move(sameRow[next])
                                   : std::make_shared<const TaskBlock>(std::move(fresh[next])));
      places.push_back(std::move(freshPlaces[next++]));
    }
  }
  places_ = std::move(places);
  list_ = SharedTaskList(std::move(rows));
  return Result<bool>::success(true);
}

DatabaseWatch watchLiveTasks(AppDatabase& db, WatchReceiver<SharedTaskList> receiver) {
  auto list = std::make_shared<LiveTaskList>(db);
  // Until a read succeeds the list is unknown: the next run reads everything and hands it over.
  auto unknown = std::make_shared<bool>(true);
  auto run = [list, unknown, receiver = std::move(receiver)](const CommittedChanges* changes) {
    const bool wasUnknown = *unknown;
    const Result<bool> changed =
        wasUnknown || !changes ? list->reload() : list->follow(*changes);
    *unknown = !changed.ok();
    if (!changed.ok()) {
      receiver(Result<SharedTaskList>::failure(changed.error()));
    } else if (*changed || wasUnknown) {
      receiver(Result<SharedTaskList>::success(list->tasks()));
    }
  };
  DatabaseWatch handle(&db, {kTasks}, [run](const CommittedChanges& changes) { run(&changes); });
  run(nullptr);
  return handle;
}

}  // namespace nolvex
