#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <variant>

#include "data/AppDatabase.h"
#include "data/TaskQueries.h"
#include "data/TaskSubsetQueries.h"
#include "data/TrackQueries.h"
#include "models/imports/ForeignImport.h"
#include "models/imports/JsonImport.h"
#include "models/imports/NewTaskLanes.h"
#include "models/page/PageBlock.h"
#include "state/repository/ImportStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/RepositoryCore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskTrashStore.h"

namespace nolvex {

namespace {

// The lanes a task arriving by import may go to: the planner's own, not archived, in order.
Tracks importLanes(Tracks lanes) {
  lanes.erase(std::remove_if(lanes.begin(), lanes.end(),
                             [](const Track& lane) { return lane.cospaceId || lane.archivedAt; }),
              lanes.end());
  std::stable_sort(lanes.begin(), lanes.end(),
                   [](const Track& a, const Track& b) { return a.position < b.position; });
  return lanes;
}

QString wikiKey(const QString& title) {
  return title.trimmed().toLower();
}

// How many entries of an export have their stored rows read at once.
constexpr qsizetype kStoredPerRead = 256;

// The stored rows of an export's entries, read a run of entries at a time, in entry order: one
// read a run where each entry used to read its own. A row this import wrote already (an id the
// file holds twice) is read again, as it now stands.
class StoredAhead {
 public:
  explicit StoredAhead(std::shared_ptr<const JsonImport::Rows> rows) : rows_(std::move(rows)) {}

  Result<std::optional<TaskBlock>> rowOf(AppDatabase& db, qsizetype entry) {
    using Outcome = Result<std::optional<TaskBlock>>;
    const QString& id = rows_->entries[size_t(entry)].row.id;
    if (written_.contains(id)) return db.getBlock(id);
    if (from_ < 0 || entry < from_ || entry >= from_ + kStoredPerRead) {
      if (Status read = readRunFrom(db, entry); !read) return Outcome::failure(read.error());
    }
    const auto found = ahead_.constFind(id);
    if (found == ahead_.constEnd()) return Outcome::success(std::nullopt);
    return Outcome::success(*found);
  }

  void wrote(const QString& id) { written_.insert(id); }

 private:
  Status readRunFrom(AppDatabase& db, qsizetype entry) {
    const auto end = std::min(static_cast<qsizetype>(rows_->entries.size()), entry + kStoredPerRead);
    QStringList ids;
    ids.reserve(end - entry);
    for (qsizetype i = entry; i < end; ++i) ids << rows_->entries[size_t(i)].row.id;
    auto stored = TaskSubsetQueries::storedRowsWithIds(db, ids);
    if (!stored) return Status::failure(stored.error());
    ahead_.clear();
    for (TaskBlock& row : std::move(stored).value()) {
      const QString id = row.id;  // the key is taken after the row is moved in
      ahead_.insert(id, std::move(row));
    }
    from_ = entry;
    return Status::success();
  }

  std::shared_ptr<const JsonImport::Rows> rows_;
  qsizetype from_ = -1;  // the first entry of the run read; none yet
  QHash<QString, TaskBlock> ahead_;
  QSet<QString> written_;
};

}  // namespace

Result<ImportOutcome> ImportStore::importJson(const QString& text) {
  using Outcome = Result<ImportOutcome>;
  const std::string utf8 = toUtf8(text);
  ImportReading<JsonImport::Rows> read = JsonImport::readRows(utf8, now());
  if (!read.content) return Outcome::failure(read.detail);
  auto outcome = std::make_shared<ImportOutcome>();
  const auto rows = std::make_shared<const JsonImport::Rows>(std::move(*read.content));
  if (Status written = writeNow(jsonWrite(rows, outcome)); !written) {
    return Outcome::failure(written.error());
  }
  return Outcome::success(*outcome);
}

ImportWrite ImportStore::jsonWrite(std::shared_ptr<const JsonImport::Rows> rows,
                                   std::shared_ptr<ImportOutcome> outcome) {
  outcome->skipped = rows->skipped;
  for (const JsonImport::Rows::Entry& entry : rows->entries) {
    if (entry.saidMedia) ++outcome->lostMedia;
  }
  // Where new tasks go, read once when the write begins and kept up as rows are written.
  auto placing = std::make_shared<std::optional<NewTaskLanes>>();
  const ImportPhase readLanes{[rows] { return rows->entries.empty() ? 0 : 1; },
                              [this, rows, placing](WriteStep&, qsizetype) {
                                auto lanes = db_->getAllTracks();
                                if (!lanes) return Status::failure(lanes.error());
                                auto scheduled = db_->getAllScheduledSpans();
                                if (!scheduled) return Status::failure(scheduled.error());
                                placing->emplace(importLanes(*lanes), *scheduled,
                                                 static_cast<qsizetype>(rows->entries.size()));
                                return Status::success();
                              }};
  auto ahead = std::make_shared<StoredAhead>(rows);
  const ImportPhase entries{[rows] { return static_cast<qsizetype>(rows->entries.size()); },
                            [this, rows, outcome, placing, ahead](WriteStep& step,
                                                                  qsizetype unit) {
                              auto stored = ahead->rowOf(*db_, unit);
                              if (!stored) return Status::failure(stored.error());
                              TaskBlock row = rows->entries[size_t(unit)].row;
                              const bool existed = stored->has_value();
                              if (existed) {
                                row = JsonImport::overStored(row, **stored);
                              } else {
                                (*placing)->placeNew(row);
                              }
                              // One statement: an entry that cannot be written leaves nothing of
                              // itself behind, and is skipped while the rest go in.
                              if (!writeBlock(step, *stored, row)) {
                                ++outcome->skipped;
                                return Status::success();
                              }
                              ahead->wrote(row.id);
                              (*placing)->track(row);
                              ++(existed ? outcome->updated : outcome->added);
                              return Status::success();
                            }};
  return ImportWrite{QStringLiteral("Import JSON"),
                     {readLanes, entries},
                     static_cast<qsizetype>(rows->entries.size())};
}

DatabaseWatch ImportStore::watchImportedSources(WatchReceiver<QStringList> receiver) {
  return db_->watchImportedSources(std::move(receiver));
}

Result<int> ImportStore::forgetSource(const QString& source) {
  return inStep(QStringLiteral("Forget ") + source, [&](WriteStep&) {
    auto tasks = blocksFromSource(source);
    if (!tasks) return Result<int>::failure(tasks.error());
    for (const TaskBlock& task : *tasks) {
      if (Status deleted = repository_.trash().deleteBlock(task.id); !deleted)
        return Result<int>::failure(deleted.error());
    }
    return Result<int>::success(static_cast<int>(tasks->size()));
  });
}

Result<ImportTally> ImportStore::importForeignFiles(const QList<PickedFile>& files) {
  using Outcome = Result<ImportTally>;
  ImportReading<ReadyFiles> read = ForeignImport::readFiles(files);
  if (!read.content) return Outcome::failure(read.detail);
  auto tally = std::make_shared<ImportTally>();
  if (Status written = writeNow(foreignWrite(std::move(*read.content), tally)); !written) {
    return Outcome::failure(written.error());
  }
  return Outcome::success(*tally);
}

ImportWrite ImportStore::foreignWrite(ReadyFiles ready, std::shared_ptr<ImportTally> tally) {
  tally->unreadableFiles = ready.unreadable;
  const QString label = ready.files.size() == 1
                            ? QStringLiteral("Import ") + ready.files.first().name
                            : QStringLiteral("Import %1 files").arg(ready.files.size());
  // A note's page, or a table's head or one of its rows: each is one unit of the write.
  struct Piece {
    qsizetype file;
    qsizetype row;  // -1 for a page or a table's head
  };
  struct MadePage {
    QString id;
    QString title;
    QList<PageBlock> blocks;
  };
  struct Notes {
    ReadyFiles ready;
    std::vector<Piece> pieces;
    // The collection made of each table file, by file; none while not made (or not makeable).
    QHash<qsizetype, TaskBlock> collections;
    QList<MadePage> made;
    WikiTitleMap titles;
  };
  auto notes = std::make_shared<Notes>();
  notes->ready = std::move(ready);
  for (qsizetype f = 0; f < notes->ready.files.size(); ++f) {
    notes->pieces.push_back({f, -1});
    if (const auto* table = std::get_if<ImportedTable>(&notes->ready.files[f].content)) {
      for (qsizetype r = 0; r < table->rows.size(); ++r) notes->pieces.push_back({f, r});
    }
  }

  const ImportPhase files{
      [notes] { return static_cast<qsizetype>(notes->pieces.size()); },
      [this, notes, tally](WriteStep&, qsizetype unit) {
        const Piece piece = notes->pieces[size_t(unit)];
        const ReadyFile& file = notes->ready.files[piece.file];
        if (const auto* table = std::get_if<ImportedTable>(&file.content)) {
          if (piece.row >= 0) {
            const auto collection = notes->collections.constFind(piece.file);
            if (collection == notes->collections.constEnd()) return Status::success();
            return repository_.pages().importTableRow(*collection, *table, table->rows[piece.row]);
          }
          // A table that cannot be made is counted, and the rest go in.
          auto made = inStep(
              QString(), [&](WriteStep&) { return repository_.pages().importTableHead(*table); });
          if (!made) {
            ++tally->unreadableFiles;
            return Status::success();
          }
          notes->collections.insert(piece.file, *made);
          ++tally->tables;
          tally->rows += static_cast<int>(table->rows.size());
          return Status::success();
        }
        const auto& page = std::get<ImportedPage>(file.content);
        auto created =
            inStep(QString(), [&](WriteStep&) { return repository_.pages().importPage(page); });
        if (!created) {
          ++tally->unreadableFiles;
          return Status::success();
        }
        ++tally->pages;
        tally->imagesLeftBehind += page.imagesLeftBehind;
        notes->made.append({created->id, created->title, page.blocks});
        return Status::success();
      }};
  // Every live task's title can be the target of a link; nothing else of them is needed. The
  // notes made here win over older tasks of the same title.
  const ImportPhase titles{[notes] { return notes->made.isEmpty() ? 0 : 1; },
                           [this, notes](WriteStep&, qsizetype) {
                             auto live = TaskSubsetQueries::liveIdsAndTitles(*db_);
                             if (!live) return Status::failure(live.error());
                             for (const TaskBlock& task : *live) {
                               const QString key = wikiKey(task.title);
                               if (!key.isEmpty()) notes->titles.insert(key, {task.id, task.title});
                             }
                             for (const MadePage& page : notes->made) {
                               const QString key = wikiKey(page.title);
                               if (!key.isEmpty()) notes->titles.insert(key, {page.id, page.title});
                             }
                             return Status::success();
                           }};
  const ImportPhase links{[notes] { return notes->made.size(); },
                          [this, notes](WriteStep&, qsizetype unit) {
                            const MadePage& page = notes->made[unit];
                            const QList<PageBlock> resolved =
                                ForeignImport::resolveWikiLinks(page.blocks, notes->titles);
                            if (encodePageBlocks(resolved) == encodePageBlocks(page.blocks))
                              return Status::success();
                            return repository_.pages().setPageBlocks(page.id, 1, resolved);
                          }};
  // About one task row a piece: a page, a table or one of its rows.
  return ImportWrite{label, {files, titles, links}, static_cast<qsizetype>(notes->pieces.size())};
}

}  // namespace nolvex
