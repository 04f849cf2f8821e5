/*
 * Finds tasks by the words of a query, and for the wider search also attachments, pins, daily
 * notes and board cards. A corpus kept in memory narrows the candidates, the word tests confirm
 * them, and the database then supplies the rows to show. Both corpora are made on first use and
 * kept for later searches. Places returned by the task corpus are indexes into its current
 * entries, so current is called before they are used.
 */
#include <algorithm>

#include "data/AppDatabase.h"
#include "data/TaskSearchQueries.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSearchPreparation.h"
#include "state/repository/TaskSearchStore.h"
#include "state/search/NotesCorpus.h"
#include "state/search/SearchTexts.h"
#include "state/search/TaskSearchCorpus.h"

namespace nolvex {

namespace {

using Corpus = std::vector<TaskSearchCorpus::Entry>;
using SearchTexts::containsAll;
using SearchTexts::fuzzyContainsAll;
using TaskSearchQueries::AnswerColumns;

// The per-item test of the everything-search: every word as a substring, or else within typos.
bool itemMatches(const QString& text, const QStringList& words) {
  return containsAll(text, words) || fuzzyContainsAll(text, words);
}

// The boundary counts as sealed: a task sealed from 12:00 is hidden at 12:00 exactly. An entry
// with no such time is not sealed.
bool sealedAt(const TaskSearchCorpus::Entry& entry, const QDateTime& at) {
  return entry.sealedFrom && at >= *entry.sealedFrom;
}

// A title of nothing but spaces counts as missing, and surrounding spaces are cut from the one
// returned.
QString titleOr(const QString& title, const QString& fallback) {
  const QString trimmed = title.trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

}  // namespace

TaskSearchStore::TaskSearchStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
    : StoreBase(std::move(core), repository) {}

TaskSearchStore::~TaskSearchStore() = default;

// Later calls return the same object, so what prepareTaskSearch gets ready is what the searches
// use.
TaskSearchCorpus& TaskSearchStore::searchCorpus() {
  if (!searchCorpus_) searchCorpus_ = std::make_unique<TaskSearchCorpus>(*db_);
  return *searchCorpus_;
}

void prepareTaskSearch(TaskRepository& repository) {
  repository.taskSearch().searchCorpus().prepare();
}

NotesCorpus& TaskSearchStore::notesCorpus() {
  if (!notesCorpus_) notesCorpus_ = std::make_unique<NotesCorpus>(*db_);
  return *notesCorpus_;
}

// Runs in two passes, exact words first and near words only when the first pass leaves nothing.
// The two are not mixed, so one exact hit is enough to keep near matches out of the answer.
Result<std::vector<qint64>> TaskSearchStore::searchRowids(const QStringList& words,
                                                          const SearchOptions& options) {
  using Outcome = Result<std::vector<qint64>>;
  auto corpus = searchCorpus().current();
  if (!corpus) return Outcome::failure(corpus.error());
  const Corpus& entries = **corpus;
  // Taken once, so that both passes judge seals against the same moment.
  const QDateTime at = options.now.value_or(now());
  // The corpus narrows the tasks to test to those whose texts can match, in corpus order.
  auto pick = [&](const std::vector<size_t>& places,
                  bool (*test)(const QString&, const QStringList&)) {
    std::vector<size_t> found;
    for (size_t i : places) {
      // Sealed tasks drop out before their text is tested. If the only exact match is sealed, the
      // first pass comes out empty and the near pass still runs.
      if (sealedAt(entries[i], at) && !options.unsealedIds.contains(entries[i].id)) continue;
      if (test(entries[i].text, words)) found.push_back(i);
    }
    // Latest start first; ties keep the corpus order.
    std::stable_sort(found.begin(), found.end(),
                     [&](size_t a, size_t b) { return entries[a].start > entries[b].start; });
    std::vector<qint64> rowids;
    rowids.reserve(found.size());
    for (size_t i : found) rowids.push_back(entries[i].rowid);
    return rowids;
  };
  std::vector<qint64> exact = pick(searchCorpus().holdingAll(words), &containsAll);
  if (!exact.empty()) return Outcome::success(std::move(exact));
  return Outcome::success(pick(searchCorpus().nearAll(words), &fuzzyContainsAll));
}

Result<TaskBlocks> TaskSearchStore::search(const QString& query, const SearchOptions& options) {
  const QStringList words = SearchTexts::searchWords(query);
  // A query without words finds nothing rather than every task.
  if (words.isEmpty()) return Result<TaskBlocks>::success({});
  auto found = searchRowids(words, options);
  if (!found) return Result<TaskBlocks>::failure(found.error());
  return searchCorpus().wholeRows(*found);
}

Result<TaskSearchStore::SearchPage> TaskSearchStore::searchFirst(const QString& query,
                                                                 qsizetype limit,
                                                                 const SearchOptions& options) {
  using Outcome = Result<SearchPage>;
  const QStringList words = SearchTexts::searchWords(query);
  if (words.isEmpty()) return Outcome::success({});
  auto found = searchRowids(words, options);
  if (!found) return Outcome::failure(found.error());
  std::vector<qint64> rowids = std::move(found).value();
  // The total is taken before the list is cut, so it counts all matches and not just those shown.
  SearchPage page{.total = qsizetype(rowids.size())};
  // With 12 found, a limit of 5 keeps 5, a limit of 40 keeps 12 and a negative limit keeps none.
  // Without the upper bound, resize would pad the list with rowids of 0.
  rowids.resize(size_t(std::clamp<qsizetype>(limit, 0, page.total)));
  auto shown = searchCorpus().wholeRows(rowids);
  if (!shown) return Outcome::failure(shown.error());
  page.shown = std::move(shown).value();
  return Outcome::success(std::move(page));
}

Result<QList<SearchHit>> TaskSearchStore::searchEverything(const QString& query) {
  using Outcome = Result<QList<SearchHit>>;
  const QStringList words = SearchTexts::searchWords(query);
  if (words.isEmpty()) return Outcome::success({});
  QList<SearchHit> hits;
  // Empty options mean the current time and no opened tasks, so sealed tasks stay out of this
  // search.
  auto found = searchRowids(words, {});
  if (!found) return Outcome::failure(found.error());
  // A hit needs only the id, title and description, so this asks for fewer columns than the whole
  // rows that search returns.
  auto tasks = TaskSearchQueries::liveRowsInOrder(*db_, *found, AnswerColumns::titleAndNotes);
  if (!tasks) return Outcome::failure(tasks.error());
  for (const TaskBlock& row : *tasks) {
    hits.append({.kind = SearchHitKind::task,
                 .title = titleOr(row.title, QStringLiteral("Untitled task")),
                 .text = SearchTexts::snippet(row.description),
                 .id = row.id});
  }

  auto corpus = searchCorpus().current();
  if (!corpus) return Outcome::failure(corpus.error());
  const QDateTime at = now();
  // Ids of the tasks sealed now, kept for the board cards at the end, which know their task only
  // by id.
  QSet<QString> sealed;
  for (const size_t place : searchCorpus().withSeals()) {
    if (sealedAt((**corpus)[place], at)) sealed.insert((**corpus)[place].id);
  }
  // Each result is a pair: the place of the task among the entries, and the place of the file in
  // that task's list of names.
  for (const auto& [place, file] : searchCorpus().filesNear(words)) {
    const TaskSearchCorpus::Entry& entry = (**corpus)[place];
    const QString& name = entry.fileNames[file];
    // Only the tested text is lowercased; the hit shows the name as it is stored. A file on a
    // sealed task stays hidden like the task itself.
    if (sealedAt(entry, at) || !itemMatches(name.toLower(), words)) continue;
    hits.append(
        {.kind = SearchHitKind::attachment,
         .title = name,
         .text = QStringLiteral("on ") + titleOr(entry.title, QStringLiteral("an untitled task")),
         .id = entry.id});
  }

  // Pins, daily notes and cards are taken as near returns them, without a second word test here. A
  // failed read in one of these groups fails the whole search, and the hits gathered so far are
  // dropped.
  auto pins = notesCorpus().pins().near(words);
  if (!pins) return Outcome::failure(pins.error());
  for (const Pin* pin : *pins) {
    hits.append({.kind = SearchHitKind::pin,
                 .title = SearchTexts::firstLine(pin->body),
                 .text = SearchTexts::snippet(pin->body)});
  }

  auto notes = notesCorpus().dailyNotes().near(words);
  if (!notes) return Outcome::failure(notes.error());
  for (const DailyNote* note : *notes) {
    hits.append({.kind = SearchHitKind::dailyNote,
                 .title = SearchTexts::monthDayYear(note->day),
                 .text = SearchTexts::snippet(note->description),
                 .date = note->day});
  }

  auto cards = notesCorpus().cards().near(words);
  if (!cards) return Outcome::failure(cards.error());
  for (const BoardItem* card : *cards) {
    // A card on a sealed task would give away its content, so it is left out. Cards without a task
    // belong to the moodboard and pass.
    if (card->blockId && sealed.contains(*card->blockId)) continue;
    const QString label = card->label.trimmed();
    hits.append({.kind = SearchHitKind::boardNote,
                 .title = label.isEmpty() ? SearchTexts::firstLine(card->content) : label,
                 .text = card->blockId ? QStringLiteral("on a task's board")
                                       : QStringLiteral("on the moodboard"),
                 .id = card->blockId});
  }
  return Outcome::success(std::move(hits));
}

}  // namespace nolvex
