/*
 * Keeps the entries of the live tasks, ordered by start, and a word index over their texts in step
 * with the database. current() leads: it takes over a worker's reading if one was started, asks
 * the follower what was written since, and then answers the kept entries, patches the named rows
 * or reloads everything. placeEntries() next rebuilds the tables that turn index numbers into
 * places in the list. The lookups rest on those tables, so the places they give hold only until
 * the next current().
 */
#include "state/search/TaskSearchCorpus.h"

#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "core/LocalTimeZone.h"
#include "data/AppDatabase.h"
#include "data/TaskSearchQueries.h"
#include "models/task/TaskBlockX.h"
#include "state/search/SearchTexts.h"

namespace nolvex {

namespace {

const QString kSearchedTable = QStringLiteral("task_blocks");

QString attachedFileName(const QString& path) {
  // Either slash ends a folder: "a/b\c.png" gives "c.png". With neither, both searches give -1 and
  // mid(0) keeps the whole path.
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
  // Both entries must have storedSeconds, which is read unchecked here; patch() makes sure of it
  // before it merges.
  return *a.storedSeconds != *b.storedSeconds ? *a.storedSeconds < *b.storedSeconds
                                              : a.rowid < b.rowid;
}

// Every live task as an entry into empty `entries`, by start, each text numbered in the empty
// index in that order; fails once `stop` is set.
Status readEntries(AppDatabase& db, std::vector<TaskSearchCorpus::Entry>& entries,
                   WordIndex& index, const std::atomic<bool>& stop) {
  const Status read = TaskSearchQueries::forEachSearchRow(
      db, std::nullopt, [&](TaskSearchQueries::SearchRow&& row) {
        // Asked at each row, so that a stop during the read takes effect at the next one. Relaxed
        // order is enough, as the flag guards no other data.
        if (stop.load(std::memory_order_relaxed))
          return Status::failure(QStringLiteral("stopped"));
        entries.push_back(entryOf(std::move(row)));
        return Status::success();
      });
  if (!read) return read;
  // The sort must be stable: tasks with equal starts keep the order in which they were read.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TaskSearchCorpus::Entry& a, const TaskSearchCorpus::Entry& b) {
                     return a.start < b.start;
                   });
  for (TaskSearchCorpus::Entry& entry : entries) entry.number = index.add(entry.text);
  return Status::success();
}

}  // namespace

// What the worker read: the entries and their index, as reload() makes them.
struct TaskSearchCorpus::Reading {
  std::vector<Entry> entries;
  WordIndex index;
};

TaskSearchCorpus::TaskSearchCorpus(AppDatabase& db)
    : db_(db), follower_(db, kSearchedTable) {}

TaskSearchCorpus::~TaskSearchCorpus() {
  // The flag goes up before the wait, so a reading in progress can end early. Without a reading
  // the wait returns at once.
  if (stopReading_) stopReading_->store(true);
  reading_.waitForFinished();
}

void TaskSearchCorpus::prepare() {
  // A second connection does not see what an open transaction has yet to commit, so no reading is
  // started inside one.
  if (read_ || stopReading_ || db_.inTransaction()) return;
  auto connection = db_.openReadConnection();
  if (!connection) return;
  // Every write from here on is named to the follower, so the reading, which sees at least
  // what is committed now, is brought up to date from the rows named.
  const auto catchup = follower_.catchup();
  if (!catchup) return;
  follower_.caughtUp();
  stopReading_ = std::make_shared<std::atomic<bool>>(false);
  // The worker owns its connection and shares just the stop flag, so it touches none of this
  // object's members. A null result stands for a reading that failed or was stopped.
  reading_ = QtConcurrent::run([db = std::move(connection).value(), stop = stopReading_] {
    const LocalTimeZone::Steady steady;
    auto reading = std::make_shared<Reading>();
    if (!readEntries(*db, reading->entries, reading->index, *stop)) reading.reset();
    return reading;
  });
}

void TaskSearchCorpus::takeReading() {
  // stopReading_ doubles as the sign that a reading was started and not yet taken.
  if (!stopReading_ || read_) return;
  reading_.waitForFinished();
  std::shared_ptr<Reading> reading = reading_.result();
  reading_ = {};
  stopReading_.reset();
  // A reading that failed leaves the first current() to read everything itself.
  if (!reading) return;
  entries_ = std::move(reading->entries);
  index_ = std::move(reading->index);
  // Needed here too, because current() returns before its own call when nothing was written since
  // the reading began.
  placeEntries();
  read_ = true;
}

Result<const std::vector<TaskSearchCorpus::Entry>*> TaskSearchCorpus::current() {
  using Outcome = Result<const std::vector<Entry>*>;
  takeReading();
  const auto catchup = follower_.catchup();
  if (!catchup) return Outcome::failure(catchup.error());
  if (read_ && catchup->current) return Outcome::success(&entries_);
  // Dropped whole after any change, since a kept row may be one of those written.
  answered_.clear();
  bool patched = false;
  if (read_ && catchup->rows) {
    const Result<bool> done = patch(*catchup->rows);
    if (!done) return Outcome::failure(done.error());
    patched = *done;
  }
  if (!patched) {
    if (Status read = reload(); !read) return Outcome::failure(read.error());
  }
  placeEntries();
  // A failed patch or reload returns before this point, so its changes are not marked as taken in.
  follower_.caughtUp();
  read_ = true;
  return Outcome::success(&entries_);
}

// Copies the rows known from the last answer and reads the others in one go. For rowids 7, 8 and 9
// with 8 known, missing is 7 and 9, and next walks read[0] and read[1]; this needs one slot for
// each missing rowid, in the same order.
Result<TaskBlocks> TaskSearchCorpus::wholeRows(const std::vector<qint64>& rowids) {
  using Outcome = Result<TaskBlocks>;
  // An answer this large is not kept: holding it would cost what holding every row did.
  constexpr size_t kMostKept = 5000;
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
      // A rowid without a live row is left out, so the answer can be shorter than the request.
      continue;
    }
    if (rowids.size() <= kMostKept) kept.insert(rowid, rows.back());
  }
  // Replaced only after the loop: next stays in step because answered_ still holds what it held
  // when missing was made.
  answered_ = std::move(kept);
  return Outcome::success(std::move(rows));
}

Status TaskSearchCorpus::reload() {
  const std::atomic<bool> going{false};
  // Filled apart from the members, so that a failure half way leaves the old entries and index
  // matching each other.
  Reading reading;
  if (Status read = readEntries(db_, reading.entries, reading.index, going); !read) return read;
  entries_ = std::move(reading.entries);
  index_ = std::move(reading.index);
  return Status::success();
}

void TaskSearchCorpus::placeEntries() {
  // With 1000 entries, 1000 removed texts are still tolerated and the 1001st brings the
  // renumbering, which also sets the removed count back to 0.
  if (index_.removed() > qsizetype(entries_.size())) {
    index_.clear();
    for (Entry& entry : entries_) entry.number = index_.add(entry.text);
  }
  placeOfNumber_.assign(size_t(index_.numbers()), -1);
  withSeals_.clear();
  fileIndex_.clear();
  fileOfNumber_.clear();
  for (size_t place = 0; place < entries_.size(); ++place) {
    const Entry& entry = entries_[place];
    placeOfNumber_[size_t(entry.number)] = qsizetype(place);
    if (entry.sealedFrom) withSeals_.push_back(place);
    for (qsizetype file = 0; file < entry.fileNames.size(); ++file) {
      // The two lists grow in step: the number the index gives a name is the position of its pair
      // in fileOfNumber_.
      fileIndex_.add(entry.fileNames[file].toLower());
      fileOfNumber_.emplace_back(place, file);
    }
  }
}

// File names are numbered afresh in order of place and file, so the ascending numbers need no
// sorting here.
std::vector<std::pair<size_t, qsizetype>> TaskSearchCorpus::filesNear(
    const QStringList& words) const {
  std::vector<std::pair<size_t, qsizetype>> files;
  for (const int number : fileIndex_.nearAll(words)) files.push_back(fileOfNumber_[size_t(number)]);
  return files;
}

std::vector<size_t> TaskSearchCorpus::placesOf(const std::vector<int>& numbers) const {
  std::vector<size_t> places;
  places.reserve(numbers.size());
  for (const int number : numbers) {
    const qsizetype place = placeOfNumber_[size_t(number)];
    if (place >= 0) places.push_back(size_t(place));
  }
  // A patched text gets a new, higher number wherever its task lies: in a fresh list of 10, the
  // task at place 2 goes from number 2 to 10. Ascending numbers therefore need not give ascending
  // places.
  std::sort(places.begin(), places.end());
  return places;
}

std::vector<size_t> TaskSearchCorpus::holdingAll(const QStringList& words) const {
  return placesOf(index_.holdingAll(words));
}

std::vector<size_t> TaskSearchCorpus::nearAll(const QStringList& words) const {
  return placesOf(index_.nearAll(words));
}

Result<bool> TaskSearchCorpus::patch(const QSet<qint64>& named) {
  if (named.isEmpty()) return Result<bool>::success(true);
  // Past half the list, reading each named row costs more than reading them all.
  if (named.size() * 2 > qsizetype(entries_.size())) return Result<bool>::success(false);
  const auto wholeSeconds = [](const Entry& entry) { return entry.storedSeconds.has_value(); };
  // An entry without whole seconds has nothing for storedBefore() to compare.
  if (!std::all_of(entries_.begin(), entries_.end(), wholeSeconds)) {
    return Result<bool>::success(false);
  }
  std::vector<Entry> fresh;
  const Status read = TaskSearchQueries::forEachSearchRow(
      db_, named, [&](TaskSearchQueries::SearchRow&& row) {
        fresh.push_back(entryOf(std::move(row)));
        return Status::success();
      });
  if (!read) return Result<bool>::failure(read.error());
  // Nothing kept has changed up to here, so the caller can still fall back on a reload.
  if (!std::all_of(fresh.begin(), fresh.end(), wholeSeconds)) return Result<bool>::success(false);

  // With every start in whole seconds, the order by start equals the order by stored start and
  // rowid, so the fresh rows (read in that order) merge in.
  for (Entry& entry : fresh) entry.number = index_.add(entry.text);
  std::vector<Entry> merged;
  merged.reserve(entries_.size() + fresh.size());
  auto next = fresh.begin();
  for (Entry& kept : entries_) {
    // The old entry of a named row goes even if the task was deleted and has no fresh one. With
    // starts 10, 20 and 30 and the first moved to 25, 10 is dropped, 20 is kept, and 25 enters
    // before 30.
    if (named.contains(kept.rowid)) {
      index_.remove(kept.number);
      continue;
    }
    while (next != fresh.end() && storedBefore(*next, kept)) merged.push_back(std::move(*next++));
    merged.push_back(std::move(kept));
  }
  // Fresh entries that sort after the last kept one are still waiting and go to the end.
  std::move(next, fresh.end(), std::back_inserter(merged));
  entries_ = std::move(merged);
  return Result<bool>::success(true);
}

}  // namespace nolvex
