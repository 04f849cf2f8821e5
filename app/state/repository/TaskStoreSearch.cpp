/*
 * Finds tasks, attachments, pins, daily notes and board cards by the words of a query. Task
 * searches run in two stages: the words are tested against an in-memory corpus to get ordered
 * rowids, then the rows to show are read for those rowids. The corpus is built on first use and
 * shared by the searches of one store. Sealed tasks are held back by comparing their sealing time
 * with the current time, and the search over everything extends this to their files and board
 * cards. A query without words gives an empty answer before anything is read.
 */
#include <algorithm>

#include "data/AppDatabase.h"
#include "data/TaskSearchQueries.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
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
  // Decides for each item alone, so exact and near matches can stand side by side in one answer,
  // unlike the tasks from searchRowids.
  return containsAll(text, words) || fuzzyContainsAll(text, words);
}

// The sealing moment itself already counts as sealed; an entry without one is not sealed at any
// time.
bool sealedAt(const TaskSearchCorpus::Entry& entry, const QDateTime& at) {
  return entry.sealedFrom && at >= *entry.sealedFrom;
}

QString titleOr(const QString& title, const QString& fallback) {
  const QString trimmed = title.trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

}  // namespace

TaskStore::TaskStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
    : StoreBase(std::move(core), repository) {}

TaskStore::~TaskStore() = default;

// Made on the first search, so a store that is not searched builds no corpus.
TaskSearchCorpus& TaskStore::searchCorpus() {
  if (!searchCorpus_) searchCorpus_ = std::make_unique<TaskSearchCorpus>(*db_);
  return *searchCorpus_;
}

// Gives the rowids of the matching tasks, latest start first, leaving out sealed ones unless the
// options name their id. The words must already be split by searchWords.
Result<std::vector<qint64>> TaskStore::searchRowids(const QStringList& words,
                                                    const SearchOptions& options) {
  using Outcome = Result<std::vector<qint64>>;
  auto corpus = searchCorpus().current();
  if (!corpus) return Outcome::failure(corpus.error());
  const Corpus& entries = **corpus;
  // One moment serves the whole pass, so two entries sealed at the same time are judged alike.
  const QDateTime at = options.now.value_or(now());
  std::vector<size_t> kept;
  kept.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!sealedAt(entries[i], at) || options.unsealedIds.contains(entries[i].id)) {
      kept.push_back(i);
    }
  }
  // Works on indexes into the entries, so sorting moves no texts; both stages share the sealed
  // filter and the order this way.
  auto pick = [&](bool (*test)(const QString&, const QStringList&)) {
    std::vector<size_t> found;
    for (size_t i : kept) {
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
  // Near matches are tried only when no task at all matches exactly: one exact hit keeps every
  // task with a mere typo match out of the answer.
  std::vector<qint64> exact = pick(&containsAll);
  if (!exact.empty()) return Outcome::success(std::move(exact));
  return Outcome::success(pick(&fuzzyContainsAll));
}

Result<TaskBlocks> TaskStore::search(const QString& query, const SearchOptions& options) {
  const QStringList words = SearchTexts::searchWords(query);
  if (words.isEmpty()) return Result<TaskBlocks>::success({});
  auto found = searchRowids(words, options);
  if (!found) return Result<TaskBlocks>::failure(found.error());
  return searchCorpus().wholeRows(*found);
}

Result<TaskStore::SearchPage> TaskStore::searchFirst(const QString& query, qsizetype limit,
                                                     const SearchOptions& options) {
  using Outcome = Result<SearchPage>;
  const QStringList words = SearchTexts::searchWords(query);
  if (words.isEmpty()) return Outcome::success({});
  auto found = searchRowids(words, options);
  if (!found) return Outcome::failure(found.error());
  std::vector<qint64> rowids = std::move(found).value();
  // The total is taken before the cut below, so it counts the matches beyond the limit too.
  SearchPage page{.total = qsizetype(rowids.size())};
  // With 7 matches a limit of 20 keeps 7 and a limit of -1 keeps none. Without the upper bound
  // resize would pad the list with zero rowids.
  rowids.resize(size_t(std::clamp<qsizetype>(limit, 0, page.total)));
  auto shown = searchCorpus().wholeRows(rowids);
  if (!shown) return Outcome::failure(shown.error());
  page.shown = std::move(shown).value();
  return Outcome::success(std::move(page));
}

// Collects the hits kind by kind: tasks, attachments, pins, daily notes, then board cards. A
// failure in one of these reads fails the whole search, dropping the hits gathered so far.
Result<QList<SearchHit>> TaskStore::searchEverything(const QString& query) {
  using Outcome = Result<QList<SearchHit>>;
  const QStringList words = SearchTexts::searchWords(query);
  if (words.isEmpty()) return Outcome::success({});
  QList<SearchHit> hits;
  auto found = searchRowids(words, {});
  if (!found) return Outcome::failure(found.error());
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
  QSet<QString> sealed;
  // Does two jobs in one pass: it lists matching file names and gathers the ids of the sealed
  // tasks, which the board cards further down are checked against. It must therefore run before
  // them and cover the whole corpus.
  for (const TaskSearchCorpus::Entry& entry : **corpus) {
    if (sealedAt(entry, at)) {
      sealed.insert(entry.id);
      continue;
    }
    for (const QString& name : entry.fileNames) {
      if (!itemMatches(name.toLower(), words)) continue;
      // The hit carries the id of the task that holds the file, and a task with two matching files
      // gives two hits.
      hits.append(
          {.kind = SearchHitKind::attachment,
           .title = name,
           .text = QStringLiteral("on ") + titleOr(entry.title, QStringLiteral("an untitled task")),
           .id = entry.id});
    }
  }

  auto pins = db_->getAllPins();
  if (!pins) return Outcome::failure(pins.error());
  for (const Pin& pin : *pins) {
    if (!itemMatches(pin.body.toLower(), words)) continue;
    hits.append({.kind = SearchHitKind::pin,
                 .title = SearchTexts::firstLine(pin.body),
                 .text = SearchTexts::snippet(pin.body)});
  }

  auto notes = db_->getAllDailyNotes();
  if (!notes) return Outcome::failure(notes.error());
  for (const DailyNote& note : *notes) {
    const QString text = (note.description + u' ' + note.checklistJson).toLower();
    if (!itemMatches(text, words)) continue;
    hits.append({.kind = SearchHitKind::dailyNote,
                 .title = SearchTexts::monthDayYear(note.day),
                 .text = SearchTexts::snippet(note.description),
                 .date = note.day});
  }

  auto cards = db_->getBoardItems({.allBoards = true});
  if (!cards) return Outcome::failure(cards.error());
  for (const BoardItem& card : *cards) {
    // A card on a sealed task's board would give away its content, so it is skipped before its
    // text is tested; cards without a task pass.
    if (card.blockId && sealed.contains(*card.blockId)) continue;
    // The space keeps label and content apart: "milk" and "eggs" run together would wrongly match
    // "keg".
    if (!itemMatches((card.label + u' ' + card.content).toLower(), words)) continue;
    const QString label = card.label.trimmed();
    hits.append({.kind = SearchHitKind::boardNote,
                 .title = label.isEmpty() ? SearchTexts::firstLine(card.content) : label,
                 .text = card.blockId ? QStringLiteral("on a task's board")
                                      : QStringLiteral("on the moodboard"),
                 .id = card.blockId});
  }
  return Outcome::success(std::move(hits));
}

}  // namespace nolvex
