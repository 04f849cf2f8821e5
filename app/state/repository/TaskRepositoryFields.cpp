/*
 * Edits the fields that all parts of a split task share: description, checklist, tags and custom
 * properties. Each setter prepares its new value, wraps the edit in stamped() and passes it to
 * mutateSynced, which applies it to the named task and then to the other parts under the same
 * root.
 */
#include "models/task/TaskBlockX.h"
#include "models/task/TaskProperty.h"
#include "models/task/TaskTag.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

// The named task is changed first, and its row gives the root by which the parts are found. The
// result is that task's row, not those of the parts.
Result<std::optional<TaskBlock>> TaskRepository::mutateSynced(
    const QString& id, const std::function<TaskBlock(const TaskBlock&)>& change,
    const QString& label) {
  using Outcome = Result<std::optional<TaskBlock>>;
  return recordedStep(label, [&](ChangeSet& step) {
    auto changed = mutate(id, change, label);
    // On an error or a missing task there is no root to follow, so the parts are left alone.
    if (!changed || !changed->has_value()) return changed;
    auto parts = db_->getSegmentsOf((*changed)->rootTaskId);
    if (!parts) return Outcome::failure(parts.error());
    for (const TaskBlock& part : *parts) {
      // mutate has already written this one; without the skip the change would be applied to it
      // twice.
      if (part.id == id) continue;
      // The change runs on each part's own row, so a part keeps its own times and lane.
      if (Status saved = writeBlock(step, part, change(part)); !saved) {
        return Outcome::failure(saved.error());
      }
    }
    return changed;
  });
}

// Turns an edit in place into a function returning a changed copy with a new updatedAt. The
// setters' edits capture their arguments by reference, so the result must be used within the same
// call and not kept.
TaskRepository::RowChange TaskRepository::stamped(std::function<void(TaskBlock&)> edit) const {
  return [this, edit = std::move(edit)](const TaskBlock& row) {
    TaskBlock copy = row;
    edit(copy);
    copy.updatedAt = now();
    return copy;
  };
}

Result<std::optional<TaskBlock>> TaskRepository::setDescription(const QString& id,
                                                                const QString& text) {
  return mutateSynced(id, stamped([&](TaskBlock& copy) { copy.description = text; }),
                      QStringLiteral("Edit description"));
}

Result<std::optional<TaskBlock>> TaskRepository::setChecklist(const QString& id,
                                                              const QList<ChecklistItem>& items) {
  // Encoded once, outside the edit, so each part receives the same text.
  const QString encoded = encodeChecklist(items);
  return mutateSynced(id, stamped([&](TaskBlock& copy) { copy.checklistJson = encoded; }),
                      QStringLiteral("Edit checklist"));
}

Result<std::optional<TaskBlock>> TaskRepository::setTags(const QString& id,
                                                         const QStringList& tags) {
  const QString encoded = TaskTag::encode(tags);
  return mutateSynced(id, stamped([&](TaskBlock& copy) { copy.tagsJson = encoded; }),
                      QStringLiteral("Set tags"));
}

// A blank value removes the property. Otherwise the old entry is dropped and the new one appended:
// with a=1, b=2, setting a to 3 gives b=2, a=3. A missing task, or a name that normalizes to
// nothing, is a success without a write.
Result<std::optional<TaskBlock>> TaskRepository::setProperty(const QString& id, const QString& name,
                                                             const QString& value) {
  using Outcome = Result<std::optional<TaskBlock>>;
  auto stored = db_->getBlock(id);
  if (!stored) return Outcome::failure(stored.error());
  const QString key = TaskProperty::normalizeName(name);
  if (!stored.value() || key.isEmpty()) return Outcome::success(std::nullopt);
  QList<TaskProperty> fields = TaskBlockX::properties(**stored);
  fields.removeIf([&](const TaskProperty& field) { return field.name == key; });
  if (!value.trimmed().isEmpty()) fields.append(TaskProperty{key, value});
  // The whole list comes from the named task and replaces the list in each part, including
  // properties only that part had.
  const QString encoded = TaskProperty::encode(fields);
  return mutateSynced(id, stamped([&](TaskBlock& copy) { copy.propertiesJson = encoded; }),
                      QStringLiteral("Set field"));
}

}  // namespace nolvex
