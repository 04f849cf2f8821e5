/*
 * Keeps the one-level hierarchy of tasks, the collections built on it, and the imports that fill
 * them. A collection is a task with collectionJson set, and its rows are ordinary tasks whose
 * parentId names it, so rows and sub-tasks are the same link read in a different order. Creating a
 * child takes two steps, making the task and then filing it, so the methods that do so check the
 * parent first. In the results, a failure is a database error, while an empty optional is a
 * refusal or a missing task. Table import writes the head first, since each line is filed under
 * the collection it returns.
 */
#include <algorithm>

#include "data/AppDatabase.h"
#include "models/collection/ComputedColumns.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "models/task/TaskProperty.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

namespace {

using Row = Result<std::optional<TaskBlock>>;

constexpr qint64 kSubtaskSeconds = 1800;
constexpr qint64 kImportedPageSeconds = 1800;

// The live tasks whose parent is that task, in the order the comparison gives.
template <class Less>
TaskBlocks childrenOf(const TaskBlocks& tasks, const QString& parentId, Less less) {
  TaskBlocks children;
  std::copy_if(tasks.begin(), tasks.end(), std::back_inserter(children),
               [&](const TaskBlock& row) { return row.parentId == parentId; });
  // The sort is stable, so children that compare equal keep the order the database gave them.
  std::stable_sort(children.begin(), children.end(), less);
  return children;
}

}  // namespace

Row PageStore::setCollection(const QString& id, const Collection& collection) {
  const QString encoded = collection.encode();
  return mutate(id, stamped([&](TaskBlock& copy) { copy.collectionJson = encoded; }),
                QStringLiteral("Collection"));
}

Result<TaskBlock> PageStore::createCollection(const QString& title) {
  auto created = repository_.tasks().createUnscheduled(title);
  if (!created) return created;
  // Even an empty Collection matters: it sets collectionJson, without which addRow and
  // importTableRow take no rows.
  auto collected = setCollection(created->id, Collection{});
  if (!collected) return Result<TaskBlock>::failure(collected.error());
  return Result<TaskBlock>::success(collected->value_or(*created));
}

Row PageStore::addField(const QString& collectionId, const QString& name) {
  // Normalised before the lookup below, so that two spellings with the same normalised name count
  // as one field.
  const QString field = TaskProperty::normalizeName(name);
  if (field.isEmpty()) return Row::success(std::nullopt);
  auto stored = db_->getBlock(collectionId);
  if (!stored) return Row::failure(stored.error());
  // Two levels to test: the result itself says whether the read worked, the optional inside it
  // whether the task exists.
  if (!stored.value()) return Row::success(std::nullopt);
  const std::optional<Collection> collection = Collection::decode((*stored)->collectionJson);
  if (!collection) return Row::success(std::nullopt);
  // The field is there already, so the row is returned without a write or an undo step. A table
  // that repeats a column name thus adds it once.
  if (collection->fields.contains(field)) return Row::success(*stored);
  return setCollection(collectionId, collection->copyWith(collection->fields + QStringList{field}));
}

Row PageStore::addComputedColumn(const QString& collectionId, const QString& name,
                                 const QString& formula) {
  const QString column = TaskProperty::normalizeName(name);
  if (column.isEmpty()) return Row::success(std::nullopt);
  auto stored = db_->getBlock(collectionId);
  if (!stored) return Row::failure(stored.error());
  if (!stored.value()) return Row::success(std::nullopt);
  const std::optional<Collection> collection = Collection::decode((*stored)->collectionJson);
  if (!collection || collection->computed.size() >= Collection::kMaxComputed) {
    return Row::success(std::nullopt);
  }
  auto rows = rowsOf(collectionId);
  if (!rows) return Row::failure(rows.error());
  // A formula may use the collection's declared fields and also any property that at least one of
  // its rows carries, declared or not.
  QStringList known = collection->fields;
  for (const TaskBlock& row : *rows) {
    for (const TaskProperty& field : TaskBlockX::properties(row)) known.append(field.name);
  }
  if (!ComputedColumns::valid(formula, known)) return Row::success(std::nullopt);
  QList<ComputedColumn> computed = collection->computed;
  // Taking out the old definition and appending the new one moves a replaced column to the end:
  // redefining a in a, b, c leaves b, c, a.
  computed.removeIf([&](const ComputedColumn& existing) { return existing.name == column; });
  computed.append(ComputedColumn{column, formula.trimmed()});
  return setCollection(collectionId, collection->copyWith(std::nullopt, computed));
}

Row PageStore::addRow(const QString& collectionId, const QString& title) {
  // setParent accepts any task without a parent, so it is here that a task which is not a
  // collection is turned away.
  auto stored = db_->getBlock(collectionId);
  if (!stored) return Row::failure(stored.error());
  // A collection filed under another task cannot hold rows: refuse before making one.
  if (!stored.value() || !(*stored)->collectionJson || (*stored)->parentId) {
    return Row::success(std::nullopt);
  }
  auto created = repository_.tasks().createUnscheduled(title);
  if (!created) return Row::failure(created.error());
  return setParent(created->id, collectionId);
}

Result<TaskBlocks> PageStore::rowsOf(const QString& collectionId) {
  auto tasks = db_->getChildrenOf(collectionId);
  if (!tasks) return tasks;
  return Result<TaskBlocks>::success(
      childrenOf(*tasks, collectionId,
                 [](const TaskBlock& a, const TaskBlock& b) { return a.createdAt < b.createdAt; }));
}

Result<TaskBlocks> PageStore::subtasksOf(const QString& taskId) {
  auto tasks = db_->getChildrenOf(taskId);
  if (!tasks) return tasks;
  return Result<TaskBlocks>::success(childrenOf(
      *tasks, taskId, [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; }));
}

Row PageStore::setParent(const QString& childId, const std::optional<QString>& parentId) {
  // Taking a child out cannot deepen the hierarchy, so none of the checks below apply.
  if (!parentId) {
    return mutate(childId, stamped([&](TaskBlock& copy) { copy.parentId.reset(); }),
                  QStringLiteral("Remove from parent"));
  }
  if (*parentId == childId) return Row::success(std::nullopt);
  auto child = db_->getBlock(childId);
  if (!child) return Row::failure(child.error());
  auto parent = db_->getBlock(*parentId);
  if (!parent) return Row::failure(parent.error());
  // The depth is guarded from both ends, here for the parent and below for the child. With B filed
  // under A, filing C under B is refused because B has a parent, and filing A under C because A
  // has children.
  if (!child.value() || !parent.value() || (*parent)->parentId) return Row::success(std::nullopt);
  auto children = subtasksOf(childId);
  if (!children) return Row::failure(children.error());
  if (!children->empty()) return Row::success(std::nullopt);
  // The new parent and its history event are set on the same copy, so they are stored in one
  // write.
  return mutate(
      childId, [&](const TaskBlock& row) { return filedUnder(row, **parent); },
      QStringLiteral("Set parent"));
}

// Checks nothing itself: callers must have made sure that the parent has no parent and the row no
// children. The title goes into the event as text, so renaming the parent later leaves the event
// as it was; a blank title reads as "a task".
TaskBlock PageStore::filedUnder(const TaskBlock& row, const TaskBlock& parent) const {
  const QString parentTitle = parent.title.trimmed();
  TaskBlock copy = row;
  copy.parentId = parent.id;
  return withHistory(copy, HistoryEventType::moved,
                     QStringLiteral("Filed under ") +
                         (parentTitle.isEmpty() ? QStringLiteral("a task") : parentTitle));
}

Row PageStore::addSubtask(const QString& parentId, const QString& title) {
  auto stored = db_->getBlock(parentId);
  if (!stored) return Row::failure(stored.error());
  // Tested before anything is created, since setParent would refuse such a parent only after the
  // new task had been stored.
  if (!stored.value() || (*stored)->parentId) return Row::success(std::nullopt);
  const TaskBlock& parent = **stored;
  auto children = subtasksOf(parentId);
  if (!children) return Row::failure(children.error());
  QDateTime start = parent.start;
  if (!children->empty()) {
    // The latest end is searched for because the children come by start, and a long early one can
    // end after a later one. In a parent from 9:00 to 11:00 with children ending at 9:30 and
    // 10:00, the new one runs from 10:00 to 10:30.
    start = std::max_element(children->begin(), children->end(),
                             [](const TaskBlock& a, const TaskBlock& b) { return a.end < b.end; })
                ->end;
    // With no room left before the parent's end, the sub-task goes back to the parent's start and
    // may overlap its siblings.
    if (start >= parent.end) start = parent.start;
  }
  const QDateTime end = start.addSecs(kSubtaskSeconds);
  auto lane = repository_.lanes().resolveTrackForRange(start, end, parent.trackId);
  if (!lane) return Row::failure(lane.error());
  // When no lane is found for the range, the sub-task is still made, in the parent's lane but
  // unscheduled.
  auto created = repository_.tasks().createBlock(start, end,
                                                 {.title = title,
                                                  .trackId = lane->value_or(parent.trackId),
                                                  .unscheduled = !lane->has_value()});
  if (!created) return Row::failure(created.error());
  return setParent(created->id, parentId);
}

Result<std::optional<PageStore::SubtaskProgress>> PageStore::subtaskProgress(
    const QString& taskId) {
  using Outcome = Result<std::optional<SubtaskProgress>>;
  auto children = subtasksOf(taskId);
  if (!children) return Outcome::failure(children.error());
  if (children->empty()) return Outcome::success(std::nullopt);
  const auto done = std::count_if(children->begin(), children->end(), [](const TaskBlock& row) {
    return TaskBlockX::blockState(row) == BlockState::completed;
  });
  return Outcome::success(
      SubtaskProgress{static_cast<int>(done), static_cast<int>(children->size())});
}

Result<double> PageStore::rootTaskProgress(const QString& rootTaskId) {
  auto parts = db_->getSegmentsOf(rootTaskId);
  if (!parts) return Result<double>::failure(parts.error());
  // Seconds are summed over all parts before dividing, so long parts weigh more than short ones:
  // 1800 of 3600 and 900 of 900 give 2700 / 4500 = 0.6, not the average of 0.75.
  qint64 planned = 0;
  qint64 worked = 0;
  for (const TaskBlock& part : *parts) {
    planned += part.originalPlannedSeconds;
    worked +=
        std::chrono::duration_cast<std::chrono::seconds>(TaskBlockX::actualDuration(part)).count();
  }
  // Covers a task without parts as well as parts without planned time, and keeps the division
  // below from dividing by zero.
  if (planned <= 0) return Result<double>::success(0);
  // Overtime is capped: 7200 seconds worked on 3600 planned gives 1.
  return Result<double>::success(
      std::clamp(static_cast<double>(worked) / static_cast<double>(planned), 0.0, 1.0));
}

Row PageStore::importTable(const ImportedTable& table) {
  auto collection = importTableHead(table);
  if (!collection) return Row::failure(collection.error());
  for (const ImportedTable::Row& line : table.rows) {
    if (Status added = importTableRow(*collection, table, line); !added) {
      return Row::failure(added.error());
    }
  }
  // Read again because the row the head returned dates from before its fields were added.
  return db_->getBlock(collection->id);
}

Result<TaskBlock> PageStore::importTableHead(const ImportedTable& table) {
  auto collection = createCollection(table.title);
  if (!collection) return collection;
  // The first column is skipped because it supplies the row titles. A column whose name normalises
  // to nothing is refused by addField without a failure, so the import carries on.
  for (qsizetype i = 1; i < table.columns.size(); ++i) {
    if (auto added = addField(collection->id, table.columns[i]); !added) {
      return Result<TaskBlock>::failure(added.error());
    }
  }
  return collection;
}

Status PageStore::importTableRow(const TaskBlock& collection, const ImportedTable& table,
                                 const ImportedTable::Row& line) {
  // Empty for a table without columns, where indexing would be out of range.
  const QString firstColumn = table.columns.value(0);
  QString title;
  for (const auto& [column, value] : line) {
    // If the line names the first column more than once, the last value becomes the title.
    if (column == firstColumn) title = value;
  }
  // As addRow: a collection filed under another task takes no rows.
  if (!collection.collectionJson || collection.parentId) return Status::success();
  auto created = repository_.tasks().createUnscheduled(title);
  if (!created) return Status::failure(created.error());
  // The row as filing it under the collection and then setting each other column as a field
  // (setProperty) leave it, written once: a table of thousands of rows is not written four or
  // five times a row.
  auto filed = mutate(
      created->id,
      [&](const TaskBlock& row) {
        // Filed directly, without setParent's checks: the collection was tested above and a task
        // just created has no children.
        TaskBlock copy = filedUnder(row, collection);
        QList<TaskProperty> fields = TaskBlockX::properties(copy);
        bool set = false;
        for (const auto& [column, value] : line) {
          if (column == firstColumn) continue;
          const QString name = TaskProperty::normalizeName(column);
          if (name.isEmpty()) continue;
          set = true;
          // Columns that normalise to the same name share one field, and the last one in the line
          // decides. A blank last value therefore also removes what an earlier column had set.
          fields.removeIf([&](const TaskProperty& field) {
            return TaskProperty::normalizeName(field.name) == name;
          });
          // Trimming is just for the blank test; the value is stored with its spaces.
          if (!value.trimmed().isEmpty()) fields.append({name, value});
        }
        // Properties are encoded again once a usable column was seen, even if its value was blank;
        // a line with just a title leaves them untouched.
        if (set) copy.propertiesJson = TaskProperty::encode(fields);
        return copy;
      },
      QStringLiteral("Set parent"));
  return filed ? Status::success() : Status::failure(filed.error());
}

Result<TaskBlock> PageStore::importPage(const ImportedPage& page) {
  using Outcome = Result<TaskBlock>;
  // Creating the task and writing its final row share this step, so one undo covers the whole
  // import of the page.
  return inStep(QStringLiteral("Create block"), [&](WriteStep& step) {
    const QDateTime start = now();
    auto created = repository_.tasks().createBlock(start, start.addSecs(kImportedPageSeconds),
                                                   {.title = page.title});
    if (!created) return created;
    TaskBlock row = std::move(created).value();
    // The task is created with a half-hour range from now and then moved to the tray, so it keeps
    // a length without taking up time in the calendar.
    row.unscheduled = true;
    row.pageBlocksJson = encodePageBlocks(page.blocks);
    if (!page.tags.isEmpty()) {
      Json tags = Json::array();
      for (const QString& tag : page.tags) tags.push_back(toUtf8(tag));
      row.tagsJson = dumpJson(tags);
    }
    if (Status saved = writeBlock(step, std::nullopt, row); !saved) {
      return Outcome::failure(saved.error());
    }
    return Outcome::success(row);
  });
}

}  // namespace nolvex
