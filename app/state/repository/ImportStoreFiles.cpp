#include <QStringList>
#include <algorithm>
#include <variant>

#include "core/LenientJson.h"
#include "data/AppDatabase.h"
#include "data/TaskSubsetQueries.h"
#include "models/imports/ForeignImport.h"
#include "models/imports/JsonImport.h"
#include "models/imports/NewTaskLanes.h"
#include "models/page/PageBlock.h"
#include "state/repository/ImportStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/RepositoryCore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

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

// A file read and ready to be made: a note's page or a CSV file's table.
struct ReadyFile {
  QString name;
  std::variant<ImportedPage, ImportedTable> content;
};

QString wikiKey(const QString& title) {
  return title.trimmed().toLower();
}

}  // namespace

Result<ImportOutcome> ImportStore::importJson(const QString& text) {
  using Outcome = Result<ImportOutcome>;
  QString error;
  const Json entries = parseLenientJson(text, &error);
  // A file too deep to read is refused outright; other text that is no list holds no tasks.
  if (entries.is_discarded() && error == jsonTooDeepError()) return Outcome::failure(error);
  ImportOutcome outcome;
  if (!entries.is_array()) return Outcome::success(outcome);
  return inStep(QStringLiteral("Import JSON"), [&](WriteStep&) {
    auto lanes = db_->getAllTracks();
    if (!lanes) return Outcome::failure(lanes.error());
    auto scheduled = db_->getAllScheduledSpans();
    if (!scheduled) return Outcome::failure(scheduled.error());
    NewTaskLanes placing(importLanes(*lanes), *scheduled);
    const QDateTime at = now();
    for (const Json& entry : entries) {
      std::optional<TaskBlock> row = JsonImport::toBlock(entry, at);
      if (!row) {
        ++outcome.skipped;
        continue;
      }
      if (JsonImport::saidItHadMedia(entry)) ++outcome.lostMedia;
      bool existed = false;
      // Each entry under its own savepoint: one that fails leaves nothing of itself behind.
      const Status written = inStep(QString(), [&](WriteStep& step) {
        auto stored = db_->getBlock(row->id);
        if (!stored) return Status::failure(stored.error());
        existed = stored->has_value();
        if (existed) {
          row = JsonImport::overStored(*row, **stored);
        } else {
          placing.placeNew(*row);
        }
        return writeBlock(step, *stored, *row);
      });
      if (!written) {
        ++outcome.skipped;
        continue;
      }
      placing.track(*row);
      ++(existed ? outcome.updated : outcome.added);
    }
    return Outcome::success(outcome);
  });
}

DatabaseWatch ImportStore::watchImportedSources(WatchReceiver<QStringList> receiver) {
  return db_->watchImportedSources(std::move(receiver));
}

Result<int> ImportStore::forgetSource(const QString& source) {
  return inStep(QStringLiteral("Forget ") + source, [&](WriteStep&) {
    auto tasks = blocksFromSource(source);
    if (!tasks) return Result<int>::failure(tasks.error());
    for (const TaskBlock& task : *tasks) {
      if (Status deleted = repository_.tasks().deleteBlock(task.id); !deleted)
        return Result<int>::failure(deleted.error());
    }
    return Result<int>::success(static_cast<int>(tasks->size()));
  });
}

Result<ImportTally> ImportStore::importForeignFiles(const QList<PickedFile>& files) {
  using Outcome = Result<ImportTally>;
  ImportTally tally;
  int nextBlock = 0;
  const BlockIdGenerator blockIds = [&nextBlock] {
    return QStringLiteral("i") + QString::number(nextBlock++);
  };
  QList<ReadyFile> ready;
  for (const PickedFile& file : files) {
    if (!file.text) {
      ++tally.unreadableFiles;
      continue;
    }
    if (file.text->trimmed().isEmpty()) continue;
    if (file.name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
      auto table = ForeignImport::readCsv(*file.text, file.name);
      if (!table || table->rows.isEmpty()) {
        ++tally.unreadableFiles;
        continue;
      }
      ready.append({file.name, std::move(*table)});
    } else {
      ready.append({file.name, ForeignImport::readMarkdown(*file.text, file.name, blockIds)});
    }
  }
  if (ready.isEmpty()) return Outcome::success(tally);

  const QString label = ready.size() == 1 ? QStringLiteral("Import ") + ready.first().name
                                          : QStringLiteral("Import %1 files").arg(ready.size());
  return inStep(label, [&](WriteStep&) {
    struct MadePage {
      QString id;
      QString title;
      QList<PageBlock> blocks;
    };
    QList<MadePage> made;
    for (const ReadyFile& file : ready) {
      if (const auto* table = std::get_if<ImportedTable>(&file.content)) {
        auto created = inStep(QString(), [&](WriteStep&) {
          auto collection = repository_.pages().importTable(*table);
          if (collection && !collection->has_value()) {
            return Result<std::optional<TaskBlock>>::failure(QStringLiteral("no collection"));
          }
          return collection;
        });
        if (!created) {
          ++tally.unreadableFiles;
          continue;
        }
        ++tally.tables;
        tally.rows += static_cast<int>(table->rows.size());
        continue;
      }
      const auto& page = std::get<ImportedPage>(file.content);
      auto created =
          inStep(QString(), [&](WriteStep&) { return repository_.pages().importPage(page); });
      if (!created) {
        ++tally.unreadableFiles;
        continue;
      }
      ++tally.pages;
      tally.imagesLeftBehind += page.imagesLeftBehind;
      made.append({created->id, created->title, page.blocks});
    }
    if (made.isEmpty()) return Outcome::success(tally);

    // Every live task's title can be the target of a link; nothing else of them is needed.
    auto live = TaskSubsetQueries::liveIdsAndTitles(*db_);
    if (!live) return Outcome::failure(live.error());
    WikiTitleMap titles;
    for (const TaskBlock& task : *live) {
      const QString key = wikiKey(task.title);
      if (!key.isEmpty()) titles.insert(key, {task.id, task.title});
    }
    for (const MadePage& page : made) {
      const QString key = wikiKey(page.title);
      if (!key.isEmpty()) titles.insert(key, {page.id, page.title});
    }
    for (const MadePage& page : made) {
      const QList<PageBlock> resolved = ForeignImport::resolveWikiLinks(page.blocks, titles);
      if (encodePageBlocks(resolved) == encodePageBlocks(page.blocks)) continue;
      if (Status stored = repository_.pages().setPageBlocks(page.id, 1, resolved); !stored) {
        return Outcome::failure(stored.error());
      }
    }
    return Outcome::success(tally);
  });
}

}  // namespace nolvex
