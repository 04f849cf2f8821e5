/*
 * Stores pins, daily notes and saved selections, and turns a saved selection into tasks. Pin edits
 * write a single column, but a daily note is written as a whole row, so each of its two setters
 * first reads the stored note to carry over the half it does not change. A saved selection holds
 * either a list of task ids or an encoded rule. For a rule, resolveSelection lets SQL narrow the
 * rows through sieveFor and then applies the rule itself, so the sieve may let too much through
 * but must not drop a row the rule would accept.
 */
#include <algorithm>

#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "data/SavedListQueries.h"
#include "data/TaskSubsetQueries.h"
#include "models/filter/FilterRule.h"
#include "models/filter/SelectionIds.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskEnums.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

namespace {

// Names of the chosen values, or none when the choice includes the value unknown names read as
// (then a stored name cannot rule a row out).
template <class Value, class Names>
QStringList namesUnlessFallback(const QList<Value>& chosen, const Names& names) {
  QStringList picked;
  for (const Value value : chosen) {
    // Names gathered so far are dropped as well. A row with an unknown stored name reads as this
    // value and can pass the rule, yet a comparison by name would miss it. An empty list therefore
    // stands for no bound, just as when nothing was chosen.
    if (value == names.parse(std::nullopt)) return {};
    picked << names.nameOf(value);
  }
  return picked;
}

// Beyond this many days a filter's reach in time rules out no stored task, so no bound is set
// (and none can overflow).
constexpr qint64 kWidestSievedDays = 1'000'000;

// What a row needs to have any chance of passing the rule at `at`.
TaskSubsetQueries::TaskSieve sieveFor(const FilterRule& rule, const QDateTime& at) {
  // Each bound set here must be at least as wide as the rule's own test: resolveSelection can
  // remove a row too many, but it cannot bring back one that was not read.
  TaskSubsetQueries::TaskSieve sieve;
  sieve.trayToo = rule.tray;
  sieve.trackId = rule.track;
  sieve.stateNames = namesUnlessFallback(rule.states, kBlockStateNames);
  sieve.priorityNames = namesUnlessFallback(rule.priorities, kTaskPriorityNames);
  if (rule.within && *rule.within < kWidestSievedDays) {
    // Whole days truncated toward zero: a start less than within + 1 days away, a second of
    // slack either side for the part of a second now holds.
    const qint64 reach = (std::max<qint64>(*rule.within, -1) + 1) * 86400 + 1;
    // A within of 7 reaches 8 * 86400 + 1 = 691201 seconds either way. Anything below -1 is raised
    // to -1 and leaves a reach of 1, so the span's start stays before its end.
    const qint64 nowSecs = at.toSecsSinceEpoch();
    sieve.scheduledStarts = TaskSubsetQueries::SecondsSpan{nowSecs - reach, nowSecs + reach};
  }
  sieve.normalTags = rule.tags;
  return sieve;
}

// Drops the number the update gives: the pin setters report success whatever it is and pass on
// just a failure.
Status writtenStatus(const Result<int>& written) {
  return written ? Status::success() : Status::failure(written.error());
}

}  // namespace

Result<Pin> MarkerStore::addPin(const QString& body, std::optional<quint32> color) {
  auto pins = db_->getAllPins();
  if (!pins) return Result<Pin>::failure(pins.error());
  Pin pin;
  pin.id = newId();
  pin.body = body;
  pin.colorValue = color.value_or(repository_.tasks().nextAutoColor());
  pin.collapsed = false;
  pin.position = 0;
  // One past the highest position in use, so the new pin comes last: positions 0, 1 and 4 give 5,
  // and no pins give 0. Gaps are not filled.
  for (const Pin& other : *pins) pin.position = std::max(pin.position, other.position + 1);
  pin.createdAt = now();
  if (Status saved = db_->upsertPin(pin.toCompanion()); !saved) {
    return Result<Pin>::failure(saved.error());
  }
  return Result<Pin>::success(pin);
}

Status MarkerStore::setPinText(const QString& id, const QString& text) {
  PinsCompanion fields;
  fields.body = text;
  return writtenStatus(db_->updatePinFields(id, fields));
}

Status MarkerStore::setPinColor(const QString& id, quint32 color) {
  PinsCompanion fields;
  // A qint64 holds every quint32 without a change of sign: 0xFF000000 stays 4278190080.
  fields.colorValue = static_cast<qint64>(color);
  return writtenStatus(db_->updatePinFields(id, fields));
}

Status MarkerStore::setPinCollapsed(const QString& id, bool collapsed) {
  PinsCompanion fields;
  fields.collapsed = collapsed;
  return writtenStatus(db_->updatePinFields(id, fields));
}

Status MarkerStore::deletePin(const QString& id) {
  return db_->deletePinRow(id);
}

DatabaseWatch MarkerStore::watchPins(WatchReceiver<Pins> receiver) {
  return db_->watchPins(std::move(receiver));
}

Status MarkerStore::setDailyNote(const QString& text, const QDateTime& day) {
  // The hook, when set, gets the text before the database is touched, so it has seen the text even
  // if the write then fails. The key is the note's own date, such as note:2025-03-09.
  if (companion().sawText) {
    companion().sawText(text, QStringLiteral("note:") + day.date().toString(Qt::ISODate));
  }
  auto stored = db_->getDailyNote(day);
  // A failed read must stop here. Going on as if there were no note would overwrite the stored
  // checklist with an empty one.
  if (!stored) return Status::failure(stored.error());
  DailyNotesCompanion note;
  note.day = dailyNoteDay(day);
  note.description = text;
  note.checklistJson = *stored ? (*stored)->checklistJson : QStringLiteral("[]");
  note.updatedAt = now();
  return db_->upsertDailyNote(note);
}

Status MarkerStore::setDailyNoteChecklist(const QList<ChecklistItem>& items, const QDateTime& day) {
  // The mirror of setDailyNote: the stored description is read so that writing the whole row keeps
  // it, and a failed read writes nothing.
  auto stored = db_->getDailyNote(day);
  if (!stored) return Status::failure(stored.error());
  DailyNotesCompanion note;
  note.day = dailyNoteDay(day);
  note.description = *stored ? (*stored)->description : QString();
  note.checklistJson = encodeChecklist(items);
  note.updatedAt = now();
  return db_->upsertDailyNote(note);
}

DatabaseWatch MarkerStore::watchDailyNote(const QDateTime& day,
                                          WatchReceiver<std::optional<DailyNote>> receiver) {
  return db_->watchDailyNote(day, std::move(receiver));
}

// The rule is left unset here; the ids are what resolveSelection uses when no rule decodes.
Result<SavedSelection> MarkerStore::saveSelection(const QString& name, const QStringList& ids) {
  SavedSelection row;
  row.id = newId();
  row.name = name;
  row.blockIdsJson = encodeSelectionIds(ids);
  row.createdAt = now();
  if (Status saved = db_->upsertSavedSelection(row.toCompanion()); !saved) {
    return Result<SavedSelection>::failure(saved.error());
  }
  return Result<SavedSelection>::success(row);
}

Result<SavedSelection> MarkerStore::saveFilter(const QString& name, const FilterRule& rule,
                                               const std::optional<ViewLens>& lens) {
  SavedSelection row;
  row.id = newId();
  row.name = name;
  // A filter names no ids, so if its rule cannot be decoded, resolveSelection ends with an empty
  // list and not with unrelated tasks.
  row.blockIdsJson = QStringLiteral("[]");
  row.createdAt = now();
  row.ruleJson = rule.encode();
  if (lens) row.lensJson = lens->encode();
  if (Status saved = db_->upsertSavedSelection(row.toCompanion()); !saved) {
    return Result<SavedSelection>::failure(saved.error());
  }
  return Result<SavedSelection>::success(row);
}

Status MarkerStore::setSelectionLens(const SavedSelection& selection, const ViewLens& lens) {
  // The whole row is written from the caller's copy, so its name, ids and rule must be current:
  // they are stored again along with the lens.
  SavedSelection row = selection;
  row.lensJson = lens.encode();
  return db_->upsertSavedSelection(row.toCompanion());
}

Result<TaskBlocks> MarkerStore::resolveSelection(const SavedSelection& selection) {
  const auto rule = FilterRule::decode(selection.ruleJson);
  if (!rule) {
    // An unreadable list names no task.
    return TaskSubsetQueries::rowsWithIds(
        *db_, decodeSelectionIds(selection.blockIdsJson).value_or(QStringList()));
  }
  // SQL reads the rows that can pass; the rule itself decides.
  const QDateTime at = now();
  auto candidates = TaskSubsetQueries::rowsThroughSieve(*db_, sieveFor(*rule, at));
  if (!candidates) return candidates;
  TaskBlocks kept = std::move(candidates).value();
  // Removes in place, so the tasks left keep the order in which they were read.
  std::erase_if(kept, [&](const TaskBlock& row) { return !rule->matches(row, at); });
  return Result<TaskBlocks>::success(std::move(kept));
}

Status MarkerStore::deleteSavedSelection(const QString& id) {
  return db_->deleteSavedSelection(id);
}

DatabaseWatch MarkerStore::watchSavedSelections(WatchReceiver<SavedSelections> receiver) {
  return db_->watchSavedSelections(std::move(receiver));
}

Result<std::optional<DailyNote>> MarkerStore::getDailyNote(const QDateTime& day) {
  return db_->getDailyNote(day);
}

}  // namespace nolvex
