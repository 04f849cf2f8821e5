#pragma once
// Finding tasks in the repository: word and typo search over tasks, and the search over
// everything. Nothing here writes.

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "data/TaskQueries.h"
#include "models/links/SearchHit.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class NotesCorpus;
class TaskSearchCorpus;

class TaskSearchStore : private StoreBase {
 public:
  TaskSearchStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository);
  ~TaskSearchStore();

  struct SearchOptions {
    std::optional<QDateTime> now;  // the current time when absent
    QSet<QString> unsealedIds;     // sealed tasks the user has opened, found like any other
  };
  // Live tasks holding every word of the query, latest start first; only when none does, those
  // within a few typos of every word. Sealed tasks stay out unless unsealed.
  Result<TaskBlocks> search(const QString& query, const SearchOptions& options = {});
  // The first `limit` tasks search finds, read whole, and how many it finds in all.
  struct SearchPage {
    TaskBlocks shown;
    qsizetype total = 0;
  };
  Result<SearchPage> searchFirst(const QString& query, qsizetype limit,
                                 const SearchOptions& options = {});
  // Tasks, then attachments, pins, daily notes and board cards matching the query.
  Result<QList<SearchHit>> searchEverything(const QString& query);

 private:
  // The rowids of the tasks search finds, in its order.
  Result<std::vector<qint64>> searchRowids(const QStringList& words, const SearchOptions& options);
  TaskSearchCorpus& searchCorpus();
  friend void prepareTaskSearch(TaskRepository& repository);
  // Made on the first search: the palette searches on every keystroke, and reading and decoding
  // every task again each time is far slower than matching.
  std::unique_ptr<TaskSearchCorpus> searchCorpus_;
  // The pins, daily notes and cards the everything-search matches, kept likewise.
  NotesCorpus& notesCorpus();
  std::unique_ptr<NotesCorpus> notesCorpus_;
};

}  // namespace nolvex
