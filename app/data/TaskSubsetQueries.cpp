#include "data/TaskSubsetQueries.h"

#include <algorithm>

#include "core/Json.h"
#include "data/QuerySupport.h"

namespace nolvex {

namespace TaskSubsetQueries {

namespace {

const QString kByStartInStoredOrder = QStringLiteral(" ORDER BY \"start\", rowid");

// Every tag of a list in this form is in normal form already (decoding leaves it as written, but
// for one longer than a tag may be, cut to the first letters), so the tags it carries can be
// found in its text: a list of plain strings, each only small letters, digits and single
// hyphens, none starting or ending with a hyphen. Any other form (escapes, capitals, gaps,
// other kinds of value, text that is not a list) is left to the caller's decoding.
const QString kPlainNormalTagListSql = QStringLiteral(
    "(substr(\"tags_json\", 1, 2) = '[\"' AND substr(\"tags_json\", -2) = '\"]' AND "
    "replace(substr(\"tags_json\", 3, length(\"tags_json\") - 4), '\",\"', '') "
    "NOT GLOB '*[^a-z0-9-]*' AND instr(\"tags_json\", '\"-') = 0 AND "
    "instr(\"tags_json\", '-\"') = 0 AND instr(\"tags_json\", '--') = 0)");

// The condition that a row may carry the tag bound to its one "?": in a plain list the tag shows
// as a string starting with it (exactly it, or a longer tag cut down to it).
const QString kMayCarryTagSql =
    QStringLiteral("(\"tags_json\" NOT IN ('', '[]') AND (instr(\"tags_json\", ?) > 0 OR NOT ") +
    kPlainNormalTagListSql + QStringLiteral("))");

// The ids as a JSON list, bound where a statement reads them through `json_each(?)`.
QString idsAsJson(const QStringList& ids) {
  Json list = Json::array();
  for (const QString& id : ids) list.push_back(toUtf8(id));
  return dumpJson(list);
}

SqlValue tagNeedle(const QString& normalTag) {
  return QLatin1Char('"') + normalTag;
}

// "column IN (?, ?, …)" with one bind a name.
QString oneOfSql(const char* column, const QStringList& names, SqlBinds& binds) {
  QStringList marks;
  for (const QString& name : names) {
    marks << QStringLiteral("?");
    binds.push_back(name);
  }
  return quoteIdentifier(column) + QStringLiteral(" IN (") + marks.join(u',') + u')';
}

}  // namespace

Result<TaskBlocks> rowsThatMayCarryTag(AppDatabase& db, const QString& normalTag) {
  return selectRowsWhere<TaskBlock>(
      db, QStringLiteral("WHERE \"deleted\" = 0 AND ") + kMayCarryTagSql + kByStartInStoredOrder,
      {tagNeedle(normalTag)});
}

Result<TaskBlocks> rowsWithIds(AppDatabase& db, const QStringList& ids) {
  return selectRowsWhere<TaskBlock>(
      db,
      QStringLiteral("WHERE \"deleted\" = 0 AND \"id\" IN (SELECT \"value\" FROM json_each(?))") +
          kByStartInStoredOrder,
      {idsAsJson(ids)});
}

Result<TaskBlocks> storedRowsWithIds(AppDatabase& db, const QStringList& ids) {
  static const QString sql =
      selectFromSql(TaskBlock::table()) +
      QStringLiteral(" WHERE \"id\" IN (SELECT \"value\" FROM json_each(?))");
  return db.selectRows<TaskBlock>(sql, {idsAsJson(ids)});
}

Result<TaskBlocks> liveIdsAndTitles(AppDatabase& db) {
  return db.selectNarrowRows<TaskBlock>(
      QStringLiteral("SELECT \"id\", \"title\" FROM \"task_blocks\" WHERE \"deleted\" = 0") +
      kByStartInStoredOrder);
}

Result<TaskBlocks> liveRowsToPrint(AppDatabase& db) {
  return db.selectNarrowRows<TaskBlock>(
      QStringLiteral("SELECT \"id\", \"title\", \"start\", \"end\", \"state\", \"rating\", "
                     "\"unscheduled\" FROM \"task_blocks\" WHERE \"deleted\" = 0") +
      kByStartInStoredOrder);
}

Result<TaskBlocks> rowsThroughSieve(AppDatabase& db, const TaskSieve& sieve) {
  QStringList conditions{QStringLiteral("\"deleted\" = 0")};
  SqlBinds binds;
  if (!sieve.trayToo) conditions << QStringLiteral("\"unscheduled\" = 0");
  if (sieve.trackId) {
    conditions << QStringLiteral("\"track_id\" = ?");
    binds.push_back(*sieve.trackId);
  }
  if (!sieve.stateNames.isEmpty()) conditions << oneOfSql("state", sieve.stateNames, binds);
  if (!sieve.priorityNames.isEmpty()) {
    conditions << oneOfSql("priority", sieve.priorityNames, binds);
  }
  if (sieve.scheduledStarts) {
    conditions << QStringLiteral("(\"unscheduled\" != 0 OR \"start\" BETWEEN ? AND ?)");
    binds.push_back(sieve.scheduledStarts->first);
    binds.push_back(sieve.scheduledStarts->second);
  }
  for (const QString& tag : sieve.normalTags) {
    conditions << kMayCarryTagSql;
    binds.push_back(tagNeedle(tag));
  }
  return selectRowsWhere<TaskBlock>(
      db, QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND ")) + kByStartInStoredOrder,
      binds);
}

Result<std::optional<qint64>> earliestCompletedStart(AppDatabase& db) {
  using Outcome = Result<std::optional<qint64>>;
  const auto earliest = db.selectValue(QStringLiteral(
      "SELECT min(\"start\") FROM \"task_blocks\" WHERE \"state\" = 'completed' AND "
      "\"unscheduled\" = 0 AND \"deleted\" = 0"));
  if (!earliest) return Outcome::failure(earliest.error());
  if (earliest->isNull()) return Outcome::success(std::nullopt);
  return Outcome::success(earliest->toInteger());
}

Result<TaskBlocks> completedStartingWithin(AppDatabase& db, std::vector<SecondsSpan> spans) {
  std::sort(spans.begin(), spans.end());
  TaskBlocks found;
  for (const auto& [from, to] : spans) {
    auto rows = selectRowsWhere<TaskBlock>(
        db,
        QStringLiteral("WHERE \"state\" = 'completed' AND \"unscheduled\" = 0 AND "
                       "\"deleted\" = 0 AND \"start\" >= ? AND \"start\" < ?") +
            kByStartInStoredOrder,
        {from, to});
    if (!rows) return rows;
    TaskBlocks read = std::move(rows).value();
    std::move(read.begin(), read.end(), std::back_inserter(found));
  }
  return Result<TaskBlocks>::success(std::move(found));
}

Result<TaskBlocks> scheduledStartingWithin(AppDatabase& db, SecondsSpan span) {
  return selectRowsWhere<TaskBlock>(
      db,
      QStringLiteral("WHERE \"unscheduled\" = 0 AND \"deleted\" = 0 AND \"start\" >= ? AND "
                     "\"start\" < ?") +
          kByStartInStoredOrder,
      {span.first, span.second});
}

Result<TaskBlocks> trayInStoredOrder(AppDatabase& db) {
  // The tray's own index finds its few rows, sorted after: "+" keeps the start index, which
  // would walk every task to give this order, out of it.
  return selectRowsWhere<TaskBlock>(
      db,
      QStringLiteral("WHERE \"deleted\" = 0 AND \"unscheduled\" = 1 ORDER BY +\"start\", rowid"));
}

Result<TaskBlocks> openRowsMovedAtLeast(AppDatabase& db, int moves) {
  // A move is stored as an event whose type is the string "moved"; the quotes of that word inside
  // a detail text are escaped, so each stored move shows the word in quotes once. A history
  // written with escapes in its names is left to the caller's decoding.
  return selectRowsWhere<TaskBlock>(
      db,
      QStringLiteral("WHERE \"deleted\" = 0 AND ifnull(\"state\", '') NOT IN ('completed', "
                     "'cancelled') AND ((length(ifnull(\"history_json\", '')) - "
                     "length(replace(ifnull(\"history_json\", ''), '\"moved\"', ''))) / 7 >= ? "
                     "OR instr(\"history_json\", '\\u') > 0)") +
          kByStartInStoredOrder,
      {moves});
}

bool readsTheSameInJson(const QString& text) {
  return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) {
    return c == QLatin1Char('"') || c == QLatin1Char('\\') || c.unicode() < 0x20;
  });
}

Result<TaskBlocks> rowsWhosePagesMayHold(AppDatabase& db, const QStringList& texts) {
  if (texts.isEmpty()) return Result<TaskBlocks>::success({});
  if (!std::all_of(texts.begin(), texts.end(), &readsTheSameInJson)) {
    return selectRowsWhere<TaskBlock>(db, QStringLiteral("WHERE \"deleted\" = 0") +
                                              kByStartInStoredOrder);
  }
  QStringList holds;
  SqlBinds binds;
  for (const QString& text : texts) {
    holds << QStringLiteral("instr(\"page_blocks_json\", ?) > 0 OR "
                            "instr(\"additional_pages_json\", ?) > 0");
    binds.push_back(text);
    binds.push_back(text);
  }
  return selectRowsWhere<TaskBlock>(db,
                                    QStringLiteral("WHERE \"deleted\" = 0 AND (") +
                                        holds.join(QStringLiteral(" OR ")) + QLatin1Char(')') +
                                        kByStartInStoredOrder,
                                    binds);
}

Status walkLatestFirst(AppDatabase& db, const std::function<bool(TaskBlock&&)>& keepGoing) {
  // Pages grow, so a reader that keeps going over many rows pays for few statements.
  qint64 page = 64;
  for (qint64 offset = 0;; offset += page, page *= 2) {
    auto rows = selectRowsWhere<TaskBlock>(
        db,
        QStringLiteral("WHERE \"deleted\" = 0 ORDER BY \"start\" DESC, rowid DESC "
                       "LIMIT ? OFFSET ?"),
        {page, offset});
    if (!rows) return Status::failure(rows.error());
    TaskBlocks read = std::move(rows).value();
    for (TaskBlock& row : read) {
      if (!keepGoing(std::move(row))) return Status::success();
    }
    if (static_cast<qint64>(read.size()) < page) return Status::success();
  }
}

}  // namespace TaskSubsetQueries

}  // namespace nolvex
