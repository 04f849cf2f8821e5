#include "state/search/TaskSearchCorpus.h"

#include <QObject>
#include <algorithm>

#include "data/AppDatabase.h"
#include "data/TableChanges.h"
#include "data/TaskSearchQueries.h"
#include "models/task/TaskBlockX.h"
#include "state/search/SearchTexts.h"

namespace nolvex {

namespace {

const QString kSearchedTable = QStringLiteral("task_blocks");

QString attachedFileName(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return path.mid(cut + 1);
}

TaskSearchCorpus::Entry entryOf(TaskSearchQueries::SearchRow&& row) {
  TaskSearchCorpus::Entry entry{.rowid = row.rowid,
                                .storedSeconds = row.storedSeconds,
                                .start = row.task.start,
                                .id = row.task.id,
                                .sealedFrom = TaskBlockX::sealedFrom(row.task),
                                .text = SearchTexts::searchableText(row.task)};
  const QStringList paths = TaskBlockX::attachments(row.task);
  if (!paths.isEmpty()) {
    for (const QString& path : paths) entry.fileNames << attachedFileName(path);
    entry.title = row.task.title;
  }
  return entry;
}

// The order a read by stored start and rowid gives, once every start is stored in whole seconds.
bool storedBefore(const TaskSearchCorpus::Entry& a, const TaskSearchCorpus::Entry& b) {
  return *a.storedSeconds != *b.storedSeconds ? *a.storedSeconds < *b.storedSeconds
                                              : a.rowid < b.rowid;
}

}  // namespace

TaskSearchCorpus::TaskSearchCorpus(AppDatabase& db)
    : db_(db), follower_(std::make_unique<QObject>()) {
  QObject::connect(&db_, &AppDatabase::tablesChanged, follower_.get(),
                   [this](const CommittedChanges& changes) { takeNotice(changes); });
}

TaskSearchCorpus::~TaskSearchCorpus() = default;

void TaskSearchCorpus::takeNotice(const CommittedChanges& changes) {
  const Result<qint64> count = changeCount();
  noticedAt_ = count ? *count : -1;
  // Nothing read yet, or a reading of everything due anyway: there is nothing to patch.
  if (readAt_ < 0 || unnamed_ || !changes.touches(kSearchedTable)) return;
  const std::optional<CommittedChanges::Rows> rows = changes.rowChangesOf(kSearchedTable);
  if (!rows || named_.size() + rows->written.size() + rows->removed.size() >
                   CommittedChanges::kMaxListedRows) {
    unnamed_ = true;
    named_.clear();
    return;
  }
  named_.unite(rows->written);
  named_.unite(rows->removed);
}

Result<qint64> TaskSearchCorpus::changeCount() {
  auto count = db_.selectValue(QStringLiteral("SELECT total_changes()"));
  if (!count) return Result<qint64>::failure(count.error());
  return Result<qint64>::success(count->toInteger());
}

Result<const std::vector<TaskSearchCorpus::Entry>*> TaskSearchCorpus::current() {
  using Outcome = Result<const std::vector<Entry>*>;
  const Result<qint64> count = changeCount();
  if (!count) return Outcome::failure(count.error());
  if (*count == readAt_) return Outcome::success(&entries_);
  // Every write since the last reading has been told when the count is where the last notice
  // left it; otherwise some are still on their way and only a whole reading is sure.
  bool patched = false;
  if (readAt_ >= 0 && *count == noticedAt_ && !unnamed_) {
    const Result<bool> done = patch();
    if (!done) return Outcome::failure(done.error());
    patched = *done;
  }
  if (!patched) {
    if (Status read = reload(); !read) return Outcome::failure(read.error());
  }
  named_.clear();
  unnamed_ = false;
  // Rows read inside a transaction may still be rolled back, which leaves the count as it is.
  readAt_ = db_.inTransaction() ? -1 : *count;
  return Outcome::success(&entries_);
}

Result<TaskBlocks> TaskSearchCorpus::wholeRows(const std::vector<qint64>& rowids) {
  using Outcome = Result<TaskBlocks>;
  // An answer this large is not kept: holding it would cost what holding every row did.
  constexpr size_t kMostKept = 5000;
  if (readAt_ < 0 || answeredAt_ != readAt_) answered_.clear();
  std::vector<qint64> missing;
  for (const qint64 rowid : rowids) {
    if (!answered_.contains(rowid)) missing.push_back(rowid);
  }
  auto fresh = TaskSearchQueries::liveRowsAt(db_, missing,
                                             TaskSearchQueries::AnswerColumns::whole);
  if (!fresh) return Outcome::failure(fresh.error());
  std::vector<std::optional<TaskBlock>> read = std::move(fresh).value();
  QHash<qint64, TaskBlock> kept;
  TaskBlocks rows;
  rows.reserve(rowids.size());
  size_t next = 0;
  for (const qint64 rowid : rowids) {
    const auto known = answered_.constFind(rowid);
    if (known != answered_.cend()) {
      rows.push_back(*known);
    } else if (std::optional<TaskBlock>& row = read[next++]) {
      rows.push_back(std::move(*row));
    } else {
      continue;
    }
    if (rowids.size() <= kMostKept) kept.insert(rowid, rows.back());
  }
  answered_ = std::move(kept);
  answeredAt_ = readAt_;
  return Outcome::success(std::move(rows));
}

Status TaskSearchCorpus::reload() {
  std::vector<Entry> entries;
  const Status read = TaskSearchQueries::forEachSearchRow(
      db_, std::nullopt, [&](TaskSearchQueries::SearchRow&& row) {
        entries.push_back(entryOf(std::move(row)));
        return Status::success();
      });
  if (!read) return read;
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.start < b.start; });
  entries_ = std::move(entries);
  return Status::success();
}

Result<bool> TaskSearchCorpus::patch() {
  if (named_.isEmpty()) return Result<bool>::success(true);
  // Past half the list, reading each named row costs more than reading them all.
  if (named_.size() * 2 > qsizetype(entries_.size())) return Result<bool>::success(false);
  const auto wholeSeconds = [](const Entry& entry) { return entry.storedSeconds.has_value(); };
  if (!std::all_of(entries_.begin(), entries_.end(), wholeSeconds)) {
    return Result<bool>::success(false);
  }
  std::vector<Entry> fresh;
  const Status read = TaskSearchQueries::forEachSearchRow(
      db_, named_, [&](TaskSearchQueries::SearchRow&& row) {
        fresh.push_back(entryOf(std::move(row)));
        return Status::success();
      });
  if (!read) return Result<bool>::failure(read.error());
  if (!std::all_of(fresh.begin(), fresh.end(), wholeSeconds)) return Result<bool>::success(false);

  // With every start in whole seconds, the order by start equals the order by stored start and
  // rowid, so the fresh rows (read in that order) merge in.
  std::vector<Entry> merged;
  merged.reserve(entries_.size() + fresh.size());
  auto next = fresh.begin();
  for (Entry& kept : entries_) {
    if (named_.contains(kept.rowid)) continue;
    while (next != fresh.end() && storedBefore(*next, kept)) merged.push_back(std::move(*next++));
    merged.push_back(std::move(kept));
  }
  std::move(next, fresh.end(), std::back_inserter(merged));
  entries_ = std::move(merged);
  return Result<bool>::success(true);
}

}  // namespace nolvex
