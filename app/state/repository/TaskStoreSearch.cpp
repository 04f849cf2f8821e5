#include <algorithm>

#include "data/AppDatabase.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/search/SearchTexts.h"

namespace nolvex {

namespace {

using SearchTexts::containsAll;
using SearchTexts::fuzzyContainsAll;

// The per-item test of the everything-search: every word as a substring, or else within typos.
bool itemMatches(const QString& text, const QStringList& words) {
  return containsAll(text, words) || fuzzyContainsAll(text, words);
}

void sortLatestFirst(TaskBlocks& tasks) {
  std::stable_sort(tasks.begin(), tasks.end(),
                   [](const TaskBlock& a, const TaskBlock& b) { return a.start > b.start; });
}

QString fileNameOf(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return path.mid(cut + 1);
}

QString titleOr(const QString& title, const QString& fallback) {
  const QString trimmed = title.trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

}  // namespace

Result<const TaskStore::SearchCorpus*> TaskStore::searchCorpus() {
  using Outcome = Result<const SearchCorpus*>;
  auto changes = db_->selectValue(QStringLiteral("SELECT total_changes()"));
  if (!changes) return Outcome::failure(changes.error());
  if (changes->toInteger() == searchCorpus_.changes) return Outcome::success(&searchCorpus_);
  auto live = db_->getAllBlocks();
  if (!live) return Outcome::failure(live.error());
  SearchCorpus corpus{.changes = changes->toInteger(), .rows = std::move(live).value()};
  std::stable_sort(corpus.rows.begin(), corpus.rows.end(),
                   [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; });
  corpus.texts.reserve(static_cast<qsizetype>(corpus.rows.size()));
  for (const TaskBlock& row : corpus.rows) corpus.texts << SearchTexts::searchableText(row);
  searchCorpus_ = std::move(corpus);
  return Outcome::success(&searchCorpus_);
}

Result<TaskBlocks> TaskStore::search(const QString& query, const SearchOptions& options) {
  const QStringList words = SearchTexts::searchWords(query);
  if (words.isEmpty()) return Result<TaskBlocks>::success({});
  auto corpus = searchCorpus();
  if (!corpus) return Result<TaskBlocks>::failure(corpus.error());
  const TaskBlocks& rows = (*corpus)->rows;
  const QStringList& texts = (*corpus)->texts;
  const QDateTime at = options.now.value_or(now());
  std::vector<size_t> kept;
  kept.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!TaskBlockX::isSealedAt(rows[i], at) || options.unsealedIds.contains(rows[i].id)) {
      kept.push_back(i);
    }
  }
  auto pick = [&](bool (*test)(const QString&, const QStringList&)) {
    TaskBlocks found;
    for (size_t i : kept) {
      if (test(texts[static_cast<qsizetype>(i)], words)) found.push_back(rows[i]);
    }
    sortLatestFirst(found);
    return found;
  };
  TaskBlocks exact = pick(&containsAll);
  if (!exact.empty()) return Result<TaskBlocks>::success(std::move(exact));
  return Result<TaskBlocks>::success(pick(&fuzzyContainsAll));
}

Result<QList<SearchHit>> TaskStore::searchEverything(const QString& query) {
  using Outcome = Result<QList<SearchHit>>;
  const QStringList words = SearchTexts::searchWords(query);
  if (words.isEmpty()) return Outcome::success({});
  QList<SearchHit> hits;
  auto tasks = search(query);
  if (!tasks) return Outcome::failure(tasks.error());
  for (const TaskBlock& row : *tasks) {
    hits.append({.kind = SearchHitKind::task,
                 .title = titleOr(row.title, QStringLiteral("Untitled task")),
                 .text = SearchTexts::snippet(row.description),
                 .id = row.id});
  }

  auto corpus = searchCorpus();
  if (!corpus) return Outcome::failure(corpus.error());
  const QDateTime at = now();
  QSet<QString> sealed;
  for (const TaskBlock& row : (*corpus)->rows) {
    if (TaskBlockX::isSealedAt(row, at)) {
      sealed.insert(row.id);
      continue;
    }
    for (const QString& path : TaskBlockX::attachments(row)) {
      const QString name = fileNameOf(path);
      if (!itemMatches(name.toLower(), words)) continue;
      hits.append(
          {.kind = SearchHitKind::attachment,
           .title = name,
           .text = QStringLiteral("on ") + titleOr(row.title, QStringLiteral("an untitled task")),
           .id = row.id});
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
    if (card.blockId && sealed.contains(*card.blockId)) continue;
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
